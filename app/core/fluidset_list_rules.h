#pragma once
// The fluidset list's rules that need no window: the kinds of a fluidset and their pictures, the
// running numbers of the rows (a mixture takes one number per component), the instrument line and
// the texts of the list's questions and refusals.

#include <cstdint>
#include <string>
#include <vector>

namespace Mervane {

// The bits of a fluidset's property word.
inline constexpr std::int32_t kFluidsetInUse = 1;
inline constexpr std::int32_t kFluidsetFactorySet = 2;
inline constexpr std::int32_t kFluidsetActualCalibration = 4;

inline bool HasBits(std::int32_t lFluidSetProp, std::int32_t lBits) {
  return (lFluidSetProp & lBits) == lBits;
}

// The kind shown for a property word: its picture's resource number (0 for none) and its caption.
struct FluidsetKind {
  int iPicture = 0;
  std::string sCaption;
};
FluidsetKind FluidsetKindOf(std::int32_t lFluidSetProp);

// The resource numbers of the pictures of the kinds, in the legend's order.
inline constexpr int kPictureFactoryActual = 103;
inline constexpr int kPictureFactorySet = 104;
inline constexpr int kPictureActual = 105;

// What a row shows in its number column: "3", or "2..4" for a mixture of three components.
// Counts on from the running number n, which it advances.
std::string RunningNumberText(const std::string& sFluid, bool bShowsValues, std::int32_t& n);

// The instrument record's fields that the instrument line names.
struct InstrumentLine {
  std::string sSerialNr;
  std::string sDeviceType;
  std::string sCustomerModel;
  std::string sKVNModel;
  std::string sFieldbus;
  std::int32_t lFieldbusAddress = 0;
};
std::string InstrumentInfoText(const InstrumentLine& line);

// The caution box's text for the program of that name.
std::string CautionText(const std::string& sProductName);
// The caution box's check box: a tick with Yes holds until the program closes, and nothing of it
// is kept for the next start, so the box says as much.
std::string CautionSkipLabel(const std::string& sProductName);
std::string DisabledFluidsetText(std::int32_t iRow);
std::string FactorySetText(const std::string& sVerb);
std::string ActualCalibrationQuestion(const std::string& sVerb);
std::string DiagnosedProblemText(std::int32_t iRow, const std::string& sDiagnostic);
// The fluidset the instrument measures with, in row iRow, holds no fluid the list can show: what the
// connection tells, with what the user can do (write it only where he may write fluidsets), and the
// question before he writes it.
std::string ActiveWithoutFluidText(std::int32_t iRow, bool bMayWrite);
std::string ActiveWithoutFluidWriteQuestion(std::int32_t iRow);
// The fluidset the instrument measures with is none the list shows (sFluidset names it, with what it
// is): what the connection tells, with how the user chooses the fluidset to measure with.
std::string ActiveNotListedText(const std::string& sFluidset);

}  // namespace Mervane
