#pragma once
// The tree of live component objects. It belongs to the thread: every diagnostics object of
// a thread shares one tree and one ID counter, and the tree ends with the thread's last
// diagnostics object, so a later one starts again at ID 1.

#include <cstdint>
#include <memory>
#include <string>

#include "automation/keyed_collection.h"
#include "diagnostics/cls_class.h"

namespace KVNDebugDLL {

// An object-tree ID with at least four digits: 7 gives "0007", -1 gives "-0001".
std::string ClassKey(std::int32_t id);

class ObjectTree {
 public:
  // The tree of the calling thread, made when the thread has none alive.
  static std::shared_ptr<ObjectTree> OfThisThread();

  // Hands out the next ID and adds an unregistered node under its key.
  std::shared_ptr<clsClass> NewClassNode();
  // The node under that key; raises the collection's look-up failure when there is none.
  const std::shared_ptr<clsClass>& Node(const std::string& key) const;
  // Removes the node under that key; an object that ends twice leaves the tree as it is.
  void Remove(const std::string& key);
  int Count() const { return nodes_.Count(); }

 private:
  automation::KeyedCollection<std::shared_ptr<clsClass>> nodes_;
  std::int32_t lClassCounter_ = 0;
};

}  // namespace KVNDebugDLL
