// The fluidset editor's range display, calculation and writing. Until they are built each answers
// as a member the form does not support, so a load or a choice that reaches one reports that.
#include "app/frm_fluidset_editor.h"
#include "automation/runtime_error.h"

namespace Mervane {

namespace {

[[noreturn]] void NotSupported(const char* sMember) {
  throw automation::RuntimeError(automation::error::kMemberNotFound,
                                 std::string("frmEditFluidset.") + sMember);
}

}  // namespace

std::string frmEditFluidset::CalculateFluidset(std::string&, bool, bool, bool) {
  NotSupported("CalculateFluidset");
}

std::string frmEditFluidset::CalculateNewCapacities(std::string&) { NotSupported("CalculateNewCapacities"); }

void frmEditFluidset::RestoreCapacity(double) { NotSupported("RestoreCapacity"); }

std::string frmEditFluidset::GetCalcInfo(const KVNDataClassic::FluidSet&) { NotSupported("GetCalcInfo"); }

bool frmEditFluidset::IsInstrumentConversion(const KVNDataClassic::FluidSet&) {
  NotSupported("IsInstrumentConversion");
}

bool frmEditFluidset::IsController(const KVNDataClassic::InstrData&) { NotSupported("IsController"); }

void frmEditFluidset::GUI_ShowRanges(const std::string&) { NotSupported("GUI_ShowRanges"); }

void frmEditFluidset::GUI_ShowInfo(const std::string&) { NotSupported("GUI_ShowInfo"); }

std::string frmEditFluidset::GetAccuracyHint() { NotSupported("GetAccuracyHint"); }

void frmEditFluidset::WriteChanges() { NotSupported("WriteChanges"); }

}  // namespace Mervane
