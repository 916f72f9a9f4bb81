#pragma once
// clsLinearisationKorvex, the KORVEX conversion model: fits the classic sensor model's span and
// factor to the source's calibration on its calibration gas, then writes, for the destination fluid
// at its conditions, the sensor signal at 21 fixed fractions of the sensor's maximum flow as the
// destination's table (signal against kg/s) and as its measure points. The look-up-table method
// makes one object per conversion. Procedures return "" or the error text.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "conversion/cls_calculations.h"

namespace KVNDebugDLL {
class Application;
}

namespace KVNMultiFluidDLL {

class clsLinearisation;

class clsLinearisationKorvex {
 public:
  // The instrument's restriction length (m) as the classic sensor model takes it, read from the
  // restriction where the model needs it.
  using RestrictionLength = std::function<double()>;
  using FlowFractions = std::array<double, 21>;

  clsLinearisationKorvex() = default;
  ~clsLinearisationKorvex();
  clsLinearisationKorvex(const clsLinearisationKorvex&) = delete;
  clsLinearisationKorvex& operator=(const clsLinearisationKorvex&) = delete;

  // Registers as "KorvexConvModel".
  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug);
  const std::shared_ptr<clsLinearisation>& oParent() const { return oParent_; }
  void oParent(std::shared_ptr<clsLinearisation> oParent) { oParent_ = std::move(oParent); }
  // Releases oParent; returns "".
  std::string UnloadMe();

  // The model fitted on the source, then the destination's table and measure points generated. A
  // failed fit leaves the destination as it was; a signal that does not rise ends the table with
  // the data model's refusal, the points before it kept.
  std::string ConvertLUT(const std::shared_ptr<KVNDataClassic::Data>& oData,
                         const clsCalculations::FluidSetRef& oFluidsetSource,
                         const clsCalculations::FluidSetRef& oFluidsetDestination,
                         const clsCalculations::FluidRef& oFluidTo,
                         const clsCalculations::KVNFluidRef& oKVNFluidFrom,
                         const clsCalculations::KVNFluidRef& oKVNFluidTo,
                         const std::shared_ptr<KVNDataClassic::CalData>& oCalDataTo,
                         const RestrictionLength& dRestrictionLengthM);

  // 0, 0.02 ... 1: the shares of the sensor's maximum flow the table is generated at.
  static FlowFractions GetFlowFractions();

 private:
  std::string CalcConversionConstants(const KVNDataClassic::Data& oData,
                                      const KVNDataClassic::FluidSet& source,
                                      const clsCalculations::KVNFluidRef& oKVNFluidFrom,
                                      const RestrictionLength& dRestrictionLengthM, double dTempPotM,
                                      double& dSpanF, double& dFactorA);
  std::string GenerateLut(const KVNDataClassic::Data& oData, KVNDataClassic::FluidSet& destination,
                          KVNDataClassic::CalData& calDataTo, const clsCalculations::FluidRef& oFluidTo,
                          const clsCalculations::KVNFluidRef& oKVNFluidTo,
                          const RestrictionLength& dRestrictionLengthM, double dSpanF, double dFactorA,
                          double dTempPotM);

  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
  std::shared_ptr<clsLinearisation> oParent_;
};

}  // namespace KVNMultiFluidDLL
