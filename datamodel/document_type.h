#pragma once
// One document request of a fluidset: type code, ID, quantity and a list of points. A new
// document type has no point list until Clear or ClearPointElements has run; the point
// members then report a subscript error.

#include <cstdint>

#include "datamodel/number_list.h"

namespace KVNDataClassic {

class DocumentType {
 public:
  void Clear();

  std::int32_t lDocumentType = 0;
  std::int32_t lID = 0;
  std::int32_t lQuantity = 0;

  double adPoint(std::int32_t lIndex) const;
  void adPoint(std::int32_t lIndex, double value);
  std::int32_t lPointElementCount() const;
  // Appends a point 0 and returns its public index.
  std::int32_t AddPointElement();
  void ClearPointElements();

 private:
  NumberList points_;
};

}  // namespace KVNDataClassic
