#pragma once
// The list convention of the data model for numbers: internal slots 0 to n, slot 0 holding 0,
// public index i in slot i + 1. A list that was never cleared has no slots at all and
// reports a subscript error on every use but Clear.

#include <cstdint>
#include <vector>

namespace KVNDataClassic {

class NumberList {
 public:
  std::int32_t Count() const;
  // Point lIndex; 0 outside 0 to n - 1.
  double Item(std::int32_t lIndex) const;
  // Stores point lIndex; ignores an index outside 0 to n - 1.
  void Let(std::int32_t lIndex, double value);
  // Appends a 0 and returns its public index.
  std::int32_t Add();
  void Clear();

 private:
  bool Holds(std::int32_t lIndex) const;

  std::vector<double> slots_;
};

}  // namespace KVNDataClassic
