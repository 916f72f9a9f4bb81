#pragma once
// What the linearisation method objects' tests run in: the fluid-object component's environment
// with two fluids of given properties, a unit object and a flow conversion made by the factory; the
// orchestrator started over the physics layer's double, which hands out those objects and answers
// the conversions as each test sets them; and an instrument data object whose two slots the
// orchestrator is bound to.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "conversion/cls_linearisation.h"
#include "conversion/internal_creators.h"
#include "datamodel/cal_data.h"
#include "datamodel/data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "fluidobject/flow_conversion.h"
#include "fluidobject/unit.h"
#include "tests/conversion/conversion_test_environment.h"
#include "tests/fluidobject/flow_element_test_environment.h"

namespace KVNMultiFluidDLL::testing {

struct TablePoint {
  double x;
  double y;
  friend bool operator==(const TablePoint&, const TablePoint&) = default;
};

class MethodTest : public Oxal3::testing::FlowElementTest {
 public:
  // The points of a fluidset's table.
  static std::vector<TablePoint> TableOf(const KVNDataClassic::FluidSet& fluidSet) {
    std::vector<TablePoint> points;
    for (std::int32_t i = 0; i < fluidSet.lLUTElementCount(); ++i) {
      TablePoint point{};
      std::string sWarning;
      fluidSet.GetLUTElement(i, point.x, point.y, sWarning);
      points.push_back(point);
    }
    return points;
  }

 protected:
  static constexpr std::int32_t kSource = 2;
  static constexpr std::int32_t kDestination = 5;

  MethodTest() {
    journal_->oFluidFrom = GivenFluid("N2", true, {1.0, 1.76e-5, 0.0259, 1.25});
    journal_->oFluidTo = GivenFluid("Ar", true, {2.0, 2.2e-5, 0.0177, 1.78});
    journal_->oUnit = factory->CreateUnit();
    journal_->oFlowConv = factory->CreateFlowConversion();
    journal_->oFlowConv->lFormulaType(0);
    journal_->convertCust2RefFlow = [](double dCust) { return dCust; };
    data_->oInstrData()->lIdentNr = 7;
    for (const std::int32_t lSlot : {kSource, kDestination}) data_->aoFluidSets(lSlot)->lFluidNr = lSlot;
    Source().sLUTUnit = "kg/s";
    Source().lCalibrationMethod = 999;
    Destination().lCalibrationMethod = 999;
    EXPECT_EQ(orchestrator_->ClassInitialize(oDebug), "");
  }
  ~MethodTest() override {
    orchestrator_->TerminateObjects();
    factory->TerminateUnit(journal_->oUnit);
  }

  KVNDataClassic::FluidSet& Source() const { return *data_->aoFluidSets(kSource); }
  KVNDataClassic::FluidSet& Destination() const { return *data_->aoFluidSets(kDestination); }
  KVNDataClassic::CalData& CalFrom() const { return *data_->aoCalData(kSource); }
  KVNDataClassic::CalData& CalTo() const { return *data_->aoCalData(kDestination); }

  // Binds the orchestrator to the two slots (or others) as the data now stand.
  void Bind(std::int32_t lSource = kSource, std::int32_t lDestination = kDestination) {
    std::string sWarning;
    EXPECT_EQ(orchestrator_->SetData(lSource, lDestination, data_, sWarning, false, false), "");
    journal_->calls.clear();
  }

  // The method object of a key, as the orchestrator holds it.
  template <typename Method>
  std::shared_ptr<Method> MethodOf(const char* sKey) const {
    return std::dynamic_pointer_cast<Method>(orchestrator_->colLinearisationTypes()->Item(sKey));
  }

  static void SetTable(KVNDataClassic::FluidSet& fluidSet, const std::vector<TablePoint>& points) {
    fluidSet.ClearLUTElements();
    for (const auto& point : points) {
      std::string sWarning;
      fluidSet.AddLUTElement(point.x, point.y, sWarning);
      EXPECT_EQ(sWarning, "");
    }
  }

  // ConvertRef2CustFlow gives the flows listed (any other flow unchanged) in kg/s, a thousand
  // times that as the customer flow and the mass factor 1.5.
  void ConvertFlows(std::map<double, double> converted) const {
    journal_->convertRef2CustFlow = [converted = std::move(converted)](double dRef, double& dKgs,
                                                                       double& dCust, double& dFactor) {
      const auto found = converted.find(dRef);
      dKgs = found == converted.end() ? dRef : found->second;
      dCust = dKgs * 1000;
      dFactor = 1.5;
    };
  }

  // How often the physics layer was asked for an operation.
  int CallsOf(const std::string& sOperation) const {
    int count = 0;
    for (const auto& call : journal_->calls) {
      if (call.starts_with("clsCalc." + sOperation)) ++count;
    }
    return count;
  }

  std::shared_ptr<Journal> journal_ = std::make_shared<Journal>();
  std::shared_ptr<KVNDataClassic::Data> data_ = std::make_shared<KVNDataClassic::Data>();
  std::shared_ptr<clsLinearisation> orchestrator_ = std::make_shared<clsLinearisation>();

 private:
  ScopedFill<clsCalculations> calculations_{CalculationsCreator(),
                                            [journal = journal_]() -> std::shared_ptr<clsCalculations> {
                                              return std::make_shared<CalculationsDouble>(journal);
                                            }};
  ScopedFill<LinearisationMethod> poly_{MethodClasses()[0].creator,
                                        [journal = journal_]() -> std::shared_ptr<LinearisationMethod> {
                                          return std::make_shared<MethodDouble>(journal, "clsLinPoly");
                                        }};
};

}  // namespace KVNMultiFluidDLL::testing
