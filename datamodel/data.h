#pragma once
// The root of the data tree of one instrument: the instrument record, order, origin, report
// and sensor-curve records, two Coriolis and two Coriolis calibration records, and ten
// fluidset slots (0 to 8 the instrument's fluidsets by fluid number, 9 the scratch slot),
// each with a fluidset, two calibration records and an end-test record. The slot arrays hold
// shared references: a slot may be given another object, a null reference, or the object of
// another slot.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "datamodel/cal_data.h"
#include "datamodel/cori.h"
#include "datamodel/end_test_data.h"
#include "datamodel/flow_base_data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "datamodel/order_details.h"
#include "datamodel/report.h"
#include "datamodel/sensor_data.h"

namespace KVNDataClassic {

class Data {
 public:
  static constexpr std::int32_t kFluidsetIndexMax = 8;
  // Whether lFluidNr names one of the instrument's fluidsets.
  static constexpr bool IsFluidsetIndex(std::int32_t lFluidNr) {
    return lFluidNr >= 0 && lFluidNr <= kFluidsetIndexMax;
  }
  static constexpr std::int32_t kFluidsetIndexTmp = 9;

  Data();

  std::string sUser;
  std::string sUserFunction;
  std::shared_ptr<OrderDetails> oOrderDetails() const { return orderDetails_; }
  std::shared_ptr<InstrData> oInstrData() const { return instrData_; }
  std::shared_ptr<FlowBaseData> oFlowBaseData() const { return flowBaseData_; }
  std::shared_ptr<Report> oReport() const { return report_; }
  std::shared_ptr<SensorData> oSensorData() const { return sensorData_; }

  // Slot gets give a null reference outside the slot range; slot sets outside it do nothing.
  std::shared_ptr<Cori> aoCori(std::int32_t lIndex) const;
  void aoCori(std::int32_t lIndex, std::shared_ptr<Cori> cori);
  std::shared_ptr<Cori> aoCoriCal(std::int32_t lIndex) const;
  void aoCoriCal(std::int32_t lIndex, std::shared_ptr<Cori> cori);
  std::shared_ptr<CalData> aoCalData(std::int32_t lIndex) const;
  void aoCalData(std::int32_t lIndex, std::shared_ptr<CalData> calData);
  std::shared_ptr<CalData> aoCalDataCal(std::int32_t lIndex) const;
  void aoCalDataCal(std::int32_t lIndex, std::shared_ptr<CalData> calData);
  std::shared_ptr<FluidSet> aoFluidSets(std::int32_t lIndex) const;
  void aoFluidSets(std::int32_t lIndex, std::shared_ptr<FluidSet> fluidSet);

  bool bCalibration = false;
  std::int32_t lFluidsetIndexMax() const { return kFluidsetIndexMax; }
  std::int32_t lFluidsetIndexTmp() const { return kFluidsetIndexTmp; }
  bool bRvAvalidation = false;

  // Clears the tree in place (no object is replaced); sUser, sUserFunction, the report
  // settings and the sensor curve keep their values. A slot 0 to 8 (or Coriolis slot) left
  // empty by a caller stops it with a missing-object error; empty entries of slot 9 are skipped.
  void Clear();

  std::shared_ptr<EndTestData> aoEndTestData(std::int32_t lIndex) const;
  void aoEndTestData(std::int32_t lIndex, std::shared_ptr<EndTestData> endTestData);

 private:
  static constexpr std::size_t kCoriSlots = 2;
  static constexpr std::size_t kFluidsetSlots = kFluidsetIndexTmp + 1;

  std::shared_ptr<OrderDetails> orderDetails_;
  std::shared_ptr<InstrData> instrData_;
  std::shared_ptr<FlowBaseData> flowBaseData_;
  std::shared_ptr<SensorData> sensorData_;
  std::shared_ptr<Report> report_;
  std::array<std::shared_ptr<Cori>, kCoriSlots> cori_;
  std::array<std::shared_ptr<Cori>, kCoriSlots> coriCal_;
  std::array<std::shared_ptr<CalData>, kFluidsetSlots> calData_;
  std::array<std::shared_ptr<CalData>, kFluidsetSlots> calDataCal_;
  std::array<std::shared_ptr<FluidSet>, kFluidsetSlots> fluidSets_;
  std::array<std::shared_ptr<EndTestData>, kFluidsetSlots> endTestData_;
};

}  // namespace KVNDataClassic
