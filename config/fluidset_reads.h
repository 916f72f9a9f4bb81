#pragma once
// What the reads of the connected instrument's fluidsets left at this connection: which slots were
// read in full since the connect, a copy of each fluidset as its last whole read gave it until it is
// written, what the read before a write of the user's found and which write it ran before, and the
// fluidset the fluidset editor opens on until its source was read.

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "datamodel/data.h"

namespace KVNFluidConfigDLL {

class FluidsetReads {
 public:
  // The number of fluidset slots of the data object: nine by fluid number and the scratch slot.
  static constexpr std::size_t kSlots = KVNDataClassic::Data::kFluidsetIndexTmp + 1;

  // A new instrument record was read: no fluidset counts as read.
  void ForgetAll();
  // The whole read of slot lFluidNr ended: bRead, it read the fluidset whole, and oRead is a copy of
  // what it read where one could be made.
  void NoteWholeRead(std::int32_t lFluidNr, bool bRead, std::shared_ptr<KVNDataClassic::FluidSet> oRead);
  // The slot no longer counts as read as the instrument holds it; a fluid number outside the
  // instrument's fluidsets was never read.
  void ForgetRead(std::int32_t lFluidNr);
  // Whether slot lFluidNr was read in full since the connect and not written since.
  bool bRead(std::int32_t lFluidNr) const { return abRead_.at(static_cast<std::size_t>(lFluidNr)); }
  const std::array<bool, kSlots>& abRead() const { return abRead_; }
  // The copy of fluidset lFluidNr its last whole read gave; none where it was not read or was
  // written since.
  const std::shared_ptr<KVNDataClassic::FluidSet>& LastRead(std::int32_t lFluidNr) const {
    return readFluidsets_.at(static_cast<std::size_t>(lFluidNr));
  }

  // The read of what a fluidset holds runs now before the write sWrite of the user's, until
  // EndReadAhead: nothing it found before is kept.
  void BeginReadAhead(std::string_view sWrite);
  void EndReadAhead() { sWriteAhead_.clear(); }
  // The write of the user's that the read of what the fluidset holds runs before; empty otherwise.
  const std::string& sWriteAhead() const { return sWriteAhead_; }
  // The fluidset, numbered lFluidNr, that the read before a write fills with what it finds there.
  KVNDataClassic::FluidSet& HeldBeforeToRead(std::int32_t lFluidNr);
  // What that read found, no longer kept here.
  std::shared_ptr<KVNDataClassic::FluidSet> TakeHeldBefore();

  // The fluidset editor opens on fluidset lFluidNr: its source was chosen.
  void EditorOpensOn(std::int32_t lFluidNr) { lEditorOpensOn_ = lFluidNr; }
  // The editor's source was read.
  void EditorSourceRead() { lEditorOpensOn_.reset(); }
  // What a read of the source cut short tells of that edit; none outside an opening.
  std::optional<std::int32_t> lEditorOpensOn() const { return lEditorOpensOn_; }

 private:
  std::array<bool, kSlots> abRead_{};
  // A copy of each fluidset as its last whole read this connection gave it, until it is written.
  std::array<std::shared_ptr<KVNDataClassic::FluidSet>, kSlots> readFluidsets_{};
  // What the read before a write found, taken by TakeHeldBefore.
  std::shared_ptr<KVNDataClassic::FluidSet> heldBeforeRead_;
  std::string sWriteAhead_;
  // The fluidset the fluidset editor opens on, from the choice of its source until the source was
  // read: what a read of the source cut short tells of that edit.
  std::optional<std::int32_t> lEditorOpensOn_;
};

}  // namespace KVNFluidConfigDLL
