#include "diagnostics/object_tree.h"

#include <cstdlib>

#include "diagnostics/text_routines.h"

namespace KVNDebugDLL {

namespace {
constexpr std::size_t kKeyDigits = 4;
}  // namespace

std::string ClassKey(std::int32_t id) {
  std::string digits = DecimalText(std::abs(static_cast<std::int64_t>(id)));
  if (digits.size() < kKeyDigits) digits.insert(0, kKeyDigits - digits.size(), '0');
  return id < 0 ? "-" + digits : digits;
}

std::shared_ptr<ObjectTree> ObjectTree::OfThisThread() {
  // Weak, so the tree lives exactly as long as the thread's diagnostics objects hold it.
  thread_local std::weak_ptr<ObjectTree> current;
  std::shared_ptr<ObjectTree> tree = current.lock();
  if (!tree) {
    tree = std::make_shared<ObjectTree>();
    current = tree;
  }
  return tree;
}

std::shared_ptr<clsClass> ObjectTree::NewClassNode() {
  auto node = std::make_shared<clsClass>();
  node->sID(ClassKey(++lClassCounter_));
  nodes_.Add(node, node->sID());
  return node;
}

const std::shared_ptr<clsClass>& ObjectTree::Node(const std::string& key) const { return nodes_.Item(key); }

void ObjectTree::Remove(const std::string& key) {
  if (nodes_.Contains(key)) nodes_.Remove(key);
}

}  // namespace KVNDebugDLL
