#include "config/fluidset_reads.h"

#include <utility>

namespace KVNFluidConfigDLL {

void FluidsetReads::ForgetAll() {
  abRead_.fill(false);
  readFluidsets_.fill(nullptr);
}

void FluidsetReads::NoteWholeRead(std::int32_t lFluidNr, bool bRead,
                                  std::shared_ptr<KVNDataClassic::FluidSet> oRead) {
  const auto slot = static_cast<std::size_t>(lFluidNr);
  abRead_.at(slot) = bRead;
  readFluidsets_.at(slot) = bRead ? std::move(oRead) : nullptr;
}

void FluidsetReads::ForgetRead(std::int32_t lFluidNr) {
  if (!KVNDataClassic::Data::IsFluidsetIndex(lFluidNr)) return;
  abRead_.at(static_cast<std::size_t>(lFluidNr)) = false;
  readFluidsets_.at(static_cast<std::size_t>(lFluidNr)).reset();
}

void FluidsetReads::BeginReadAhead(std::string_view sWrite) {
  heldBeforeRead_.reset();
  sWriteAhead_ = sWrite;
}

KVNDataClassic::FluidSet& FluidsetReads::HeldBeforeToRead(std::int32_t lFluidNr) {
  heldBeforeRead_ = std::make_shared<KVNDataClassic::FluidSet>();
  heldBeforeRead_->lFluidNr = lFluidNr;
  return *heldBeforeRead_;
}

std::shared_ptr<KVNDataClassic::FluidSet> FluidsetReads::TakeHeldBefore() {
  return std::exchange(heldBeforeRead_, nullptr);
}

}  // namespace KVNFluidConfigDLL
