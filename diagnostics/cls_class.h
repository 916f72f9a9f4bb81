#pragma once
// One node of the tree of live component objects.

#include <string>
#include <utility>

namespace KVNDebugDLL {

class clsClass {
 public:
  // The node's key: its ID with at least four digits.
  const std::string& sID() const { return sID_; }
  void sID(std::string value) { sID_ = std::move(value); }
  // Path of the parent; empty for a root node.
  const std::string& sParent() const { return sParent_; }
  void sParent(std::string value) { sParent_ = std::move(value); }
  // The node's own path: parent path, ".", registration key and ID.
  const std::string& sPrefix() const { return sPrefix_; }
  void sPrefix(std::string value) { sPrefix_ = std::move(value); }

 private:
  std::string sID_;
  std::string sParent_;
  std::string sPrefix_;
};

}  // namespace KVNDebugDLL
