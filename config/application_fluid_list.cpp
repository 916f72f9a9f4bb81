// The fluids offered for the connected instrument and the look-up of a name among them.
#include <string>
#include <vector>

#include "automation/runtime_error.h"
#include "config/application.h"
#include "config/fluid_lists.h"
#include "config/required_object.h"
#include "framework/text_procedure.h"

namespace KVNFluidConfigDLL {

automation::Variant Application::GetListFluid(std::int32_t /*lSensorType*/,
                                              std::vector<std::string>& asFluids, std::string& /*sWarning*/,
                                              std::vector<std::string>& sRemovedFluids) {
  const framework::TextProcedure procedure(oDebug().get(), "Application", "GetListFluid");
  std::string sText;
  framework::Step(
      sText,
      [&] {
        const FluidList list = FluidListFor(lInstrProp_, sCustomer_);
        asFluids.assign(list.begin(), list.end());
        sRemovedFluids.assign(1, std::string());
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return sText;
}

// A list that could not be built holds no name, so nothing is on it.
bool Application::IsInFluidList(const std::string& sFluid) {
  const framework::TextProcedure procedure(oDebug().get(), "Application", "IsInFluidList");
  bool bFound = false;
  std::string sText;
  framework::Step(
      sText,
      [&] {
        std::vector<std::string> asFluids;
        std::vector<std::string> asRemoved;
        std::string sWarning;
        GetListFluid(Required(Required(oData_.get()).oInstrData().get()).lSensorType, asFluids, sWarning,
                     asRemoved);
        for (const std::string& sName : asFluids) {
          if (SameFluidName(sName, sFluid)) bFound = true;
        }
      },
      [&](const automation::RuntimeError& failure) { return procedure.Error(failure); });
  return bFound;
}

}  // namespace KVNFluidConfigDLL
