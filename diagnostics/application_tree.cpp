// Registration of component objects in the thread's object tree.
#include <charconv>
#include <utility>

#include "diagnostics/application.h"

namespace KVNDebugDLL {

namespace {

std::int32_t ClassIdOf(const clsClass& node) {
  std::int32_t id = 0;
  std::from_chars(node.sID().data(), node.sID().data() + node.sID().size(), id);
  return id;
}

}  // namespace

void Application::SetParentClass(std::int32_t lParentId) {
  oNextClass_ = tree_->NewClassNode();
  const clsClass& parent = *tree_->Node(ClassKey(lParentId));
  const std::string& path = oNextClass_->sParent();
  oNextClass_->sParent(path.empty() ? parent.sPrefix() : path + "." + parent.sPrefix());
}

std::int32_t Application::LogClassInit(const std::string& sPrefix) {
  if (!oNextClass_) oNextClass_ = tree_->NewClassNode();
  const std::shared_ptr<clsClass> node = std::exchange(oNextClass_, nullptr);
  const std::string& parent = node->sParent();
  node->sPrefix((parent.empty() ? std::string() : parent + ".") + sPrefix + node->sID());
  if (IsLogEnabled("ObjTree")) oErrLog_.LogClass(true, node->sID(), *tree_);
  return ClassIdOf(*node);
}

std::int32_t Application::LogClassInit2(const std::string& sPrefix, std::int32_t lParentId) {
  try {
    SetParentClass(lParentId);
  } catch (const automation::RuntimeError&) {
    // A parent that is not in the tree makes the object a root node.
  }
  return LogClassInit(sPrefix);
}

void Application::LogClassTerm(std::int32_t lClassID) {
  const std::string key = ClassKey(lClassID);
  if (IsLogEnabled("ObjTree")) {
    try {
      oErrLog_.LogClass(false, key, *tree_);
    } catch (const automation::RuntimeError&) {
      oErrLog_.LogMsg("ObjTree", "FAILED to terminate class " + key);
    }
  }
  tree_->Remove(key);
}

}  // namespace KVNDebugDLL
