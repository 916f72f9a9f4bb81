#include "datamodel/document_type.h"

namespace KVNDataClassic {

void DocumentType::Clear() {
  lDocumentType = 0;
  lID = 0;
  lQuantity = 0;
  ClearPointElements();
}

double DocumentType::adPoint(std::int32_t lIndex) const { return points_.Item(lIndex); }

void DocumentType::adPoint(std::int32_t lIndex, double value) { points_.Let(lIndex, value); }

std::int32_t DocumentType::lPointElementCount() const { return points_.Count(); }

std::int32_t DocumentType::AddPointElement() { return points_.Add(); }

void DocumentType::ClearPointElements() { points_.Clear(); }

}  // namespace KVNDataClassic
