#pragma once
// VB's Collection: items in insertion order, positions from 1, optional text keys
// compared without case, and VB's errors (5 unknown key, 9 bad position, 457 duplicate key).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "automation/runtime_error.h"
#include "automation/text.h"

namespace automation {

template <typename T>
class KeyedCollection {
 public:
  struct Entry {
    std::optional<std::string> key;
    T item;
  };

  void Add(T item, std::optional<std::string> key = std::nullopt) {
    if (key && Find(*key) != npos) throw RuntimeError(error::kDuplicateKey, "Collection.Add");
    entries_.push_back(Entry{std::move(key), std::move(item)});
  }

  int Count() const { return static_cast<int>(entries_.size()); }
  bool Contains(std::string_view key) const { return Find(key) != npos; }

  T& Item(int position) { return entries_[CheckedIndex(position, "Collection.Item")].item; }
  const T& Item(int position) const { return entries_[CheckedIndex(position, "Collection.Item")].item; }
  T& Item(std::string_view key) { return entries_[CheckedIndex(key, "Collection.Item")].item; }
  const T& Item(std::string_view key) const { return entries_[CheckedIndex(key, "Collection.Item")].item; }

  // The key an item was added with; empty when it has none.
  std::string Key(int position) const {
    return entries_[CheckedIndex(position, "Collection.Key")].key.value_or(std::string());
  }

  void Remove(int position) { Erase(CheckedIndex(position, "Collection.Remove")); }
  void Remove(std::string_view key) { Erase(CheckedIndex(key, "Collection.Remove")); }
  void Clear() { entries_.clear(); }

  auto begin() { return entries_.begin(); }
  auto end() { return entries_.end(); }
  auto begin() const { return entries_.begin(); }
  auto end() const { return entries_.end(); }

 private:
  static constexpr std::size_t npos = static_cast<std::size_t>(-1);

  std::size_t Find(std::string_view key) const {
    for (std::size_t i = 0; i < entries_.size(); ++i) {
      if (entries_[i].key && EqualsNoCase(*entries_[i].key, key)) return i;
    }
    return npos;
  }

  std::size_t CheckedIndex(int position, const char* source) const {
    if (position < 1 || position > Count()) throw RuntimeError(error::kSubscriptOutOfRange, source);
    return static_cast<std::size_t>(position - 1);
  }

  std::size_t CheckedIndex(std::string_view key, const char* source) const {
    const std::size_t index = Find(key);
    if (index == npos) throw RuntimeError(error::kInvalidProcedureCall, source);
    return index;
  }

  void Erase(std::size_t index) { entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index)); }

  std::vector<Entry> entries_;
};

}  // namespace automation
