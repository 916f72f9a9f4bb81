// The marks of what a lending wrote into the fluidset it borrowed, noted before each write, and
// compared at the next connection with what the fluidset holds: a fluidset changed by other means
// between the runs is not overwritten with what the program kept of it unless the user says so.
#include <algorithm>
#include <string>

#include "automation/conversions.h"
#include "config/application.h"
#include "config/required_object.h"
#include "framework/text_procedure.h"

namespace KVNFluidConfigDLL {

namespace {

constexpr const char* kModule = "Application";

}  // namespace

std::string Application::NoteLentMarks(std::int32_t lFluidNr) {
  const auto lent = FindLent(lFluidNr);
  if (lent == lent_.end()) return {};
  const FluidsetMarks marks = FluidsetMarks::Of(Slot(lFluidNr));
  if (std::find(lent->written.begin(), lent->written.end(), marks) != lent->written.end()) return {};
  lent->written.push_back(marks);
  return SaveOwedBeforeWork(lent->sSerialNr);
}

// The fluidset is made the active one to be read, as the give-back makes it anyway; where nothing is
// given back, what the user chose activates another.
Application::LentMarksCheck Application::CheckLentMarks(KVNBusComTalnetDLL::IConversation* oCom,
                                                        const LentFluidset& lent) {
  const framework::TextProcedure procedure(oDebug().get(), kModule, "CheckLentMarks");
  LentMarksCheck check;
  framework::Step(
      check.sError,
      [&] {
        auto& oConversation = Required(oCom);
        std::string sWarning;
        check.sError = ActivateForWriting(oConversation, lent.lFluidNr, sWarning);
        if (check.sError.empty()) check.sError = sWarning;
        FluidsetMarks held;
        if (check.sError.empty()) check.sError = held.Read(oConversation);
        if (check.sError.empty() &&
            !MayHaveLeft(FluidsetMarks::Of(Required(lent.oKept.get())), lent.written, held))
          check.heldOtherwise = held;
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return check;
}

}  // namespace KVNFluidConfigDLL
