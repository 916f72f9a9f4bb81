#include "db/compdb/relations/relation_set.h"

#include "automation/runtime_error.h"

namespace KVNRelations {
namespace {

std::vector<std::string> Split(const std::string& sText) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t comma = sText.find(',', start);
    parts.push_back(sText.substr(start, comma - start));
    if (comma == std::string::npos) return parts;
    start = comma + 1;
  }
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string sText = parts.front();
  for (std::size_t i = 1; i < parts.size(); ++i) sText += "," + parts[i];
  return sText;
}

// The key with its code replaced: "12;3" becomes "NULL;3".
std::string WithoutCode(const std::string& sKey) {
  const std::size_t separator = sKey.find(';');
  if (separator == std::string::npos) {
    throw automation::RuntimeError(automation::error::kInvalidProcedureCall, "clsDatabase.GetParentKey",
                                   "The child key '" + sKey + "' has no revision part.");
  }
  return "NULL" + sKey.substr(separator);
}

}  // namespace

RelationSet::RelationSet(const std::vector<RelationRow>& rows) {
  for (const auto& row : rows) {
    parentKeys_.try_emplace(row.sChildKeys, row.sParentKey);
    childLists_[row.sParentKey].push_back(row.sChildKeys);
  }
}

std::optional<std::string> RelationSet::ParentKey(const std::string& sChildKeys) const {
  if (const auto found = parentKeys_.find(sChildKeys); found != parentKeys_.end()) return found->second;
  std::vector<std::string> keys = Split(sChildKeys);
  for (auto& key : keys) {
    key = WithoutCode(key);
    if (const auto found = parentKeys_.find(Joined(keys)); found != parentKeys_.end()) return found->second;
  }
  return std::nullopt;
}

const std::vector<std::string>* RelationSet::ChildKeys(const std::string& sParentKey) const {
  const auto found = childLists_.find(sParentKey);
  return found == childLists_.end() ? nullptr : &found->second;
}

}  // namespace KVNRelations
