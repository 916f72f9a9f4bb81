#pragma once
// The record of the one connected instrument: identity, fieldbus settings, sensor,
// restriction and valve codes, its kind, the active fluidset, and the settings of its
// controller, analog input and output, display and valve. It owns the instrument's three IO
// channels and five fieldbus interfaces.

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "datamodel/interface.h"
#include "datamodel/io.h"
#include "datamodel/property_table.h"

// The stored properties in dispatch order.
#define KVN_DATA_INSTR_DATA_PROPERTIES(P)  \
  P(bool, bThermCondUseDeltaT)             \
  P(bool, bViscoUseDeltaT)                 \
  P(bool, bHeatCapUseDeltaT)               \
  P(double, dMeasuredRestriction)          \
  P(double, dPIDTi)                        \
  P(std::string, sCustomerModel)           \
  P(std::string, sKVNModel)                \
  P(std::string, sModelDescription)        \
  P(std::string, sManufacturer)            \
  P(std::string, sDeviceType)              \
  P(std::string, sFieldbus)                \
  P(std::int32_t, lFieldbusAddress)        \
  P(std::int32_t, lFieldbusBaudrate)       \
  P(std::string, sSerialNr)                \
  P(std::string, sServiceNr)               \
  P(std::string, sServiceDate)             \
  P(std::int32_t, lSensorType)             \
  P(std::int32_t, lControllerEnabled)      \
  P(std::string, sSeals)                   \
  P(std::string, sCurveCorrection)         \
  P(double, dOrifice)                      \
  P(std::int32_t, lIdentNr)                \
  P(std::int32_t, lActiveFluidNr)          \
  P(std::int32_t, lSensorCode)             \
  P(std::int32_t, lSensorRev)              \
  P(std::int32_t, lValveCode)              \
  P(std::int32_t, lValveRev)               \
  P(std::int32_t, lValveDefault)           \
  P(std::int32_t, lNxP)                    \
  P(std::int32_t, lRestrictionCode)        \
  P(std::int32_t, lRestrictionRev)         \
  P(std::int32_t, lInstrProp)              \
  P(bool, bGasInstrument)                  \
  P(bool, bDigitalInstrument)              \
  P(bool, bIsMeasPressP1)                  \
  P(bool, bShowOverview)                   \
  P(std::uint8_t, bytOpenFromZero)         \
  P(std::int32_t, lMonitorMode)            \
  P(std::int32_t, lControlMode)            \
  P(std::int32_t, lAnalogMode)             \
  P(std::int32_t, lADCControlReg)          \
  P(std::int32_t, lIOStatus)               \
  P(double, dOutputHi)                     \
  P(double, dOutputLo)                     \
  P(double, dSetpointHi)                   \
  P(double, dSetpointLo)                   \
  P(std::string, sOutputAnalogUnit)        \
  P(double, dOutputAnalogZero)             \
  P(double, dOutputAnalogFull)             \
  P(std::string, sSetpointAnalogUnit)      \
  P(double, dSetpointAnalogZero)           \
  P(double, dSetpointAnalogFull)           \
  P(double, dDynamicDisplayFactor)         \
  P(double, dExponentialSmoothing)         \
  P(double, dSetpointExponentialSmoothing) \
  P(double, dPIDTd)                        \
  P(double, dSensInSa)                     \
  P(double, dSensInZa)                     \
  P(double, dSensorCalibrationTemperature) \
  P(double, dSensorNominalVoltage)         \
  P(double, dSensorTemperatureCompFactor)  \
  P(double, dSensorVoltageCompFactor)      \
  P(double, dStaticDisplayFactor)          \
  P(double, dTdSensorDn)                   \
  P(double, dTdSensorUp)                   \
  P(double, dTempInSa)                     \
  P(double, dTempInZa)                     \
  P(double, dValveMaximumCurrent)          \
  P(double, dValveOpen)                    \
  P(double, dValveOpenCorrection)          \
  P(std::int32_t, lAlarmInfo)              \
  P(std::int32_t, lAlarmMode)              \
  P(std::int32_t, lArbitrage)              \
  P(std::int32_t, lBus2Mode)               \
  P(std::int32_t, lControllerType)         \
  P(std::int32_t, lContrResp)              \
  P(std::int32_t, lCounterMode)            \
  P(std::int32_t, lHardwareId)             \
  P(std::int32_t, lFirmwareId)             \
  P(std::int32_t, lInstrNode)              \
  P(std::int32_t, lInstrProc)              \
  P(std::int32_t, lLNA)                    \
  P(std::int32_t, lMasterNode)             \
  P(std::int32_t, lMasterProc)             \
  P(std::int32_t, lNNA)                    \
  P(std::int32_t, lPNA)                    \
  P(std::int32_t, lPowerMode)              \
  P(std::int32_t, lRespStable)             \
  P(std::int32_t, lSetpointSlope)          \
  P(std::int32_t, lSNA)                    \
  P(std::int32_t, lVlvCrvFactor)           \
  P(std::int32_t, lVlvCrvSignal)           \
  P(std::int32_t, lZeroBridge)             \
  P(std::string, sCounterUnit)             \
  P(std::string, sFirmware)                \
  P(std::string, sProductionDate)          \
  P(std::string, sSensorGroupName)         \
  P(std::string, sUsertag)                 \
  P(std::string, sValveMode)

namespace KVNDataClassic {

class InstrData {
 public:
  InstrData();

  // Back to the cleared values; sServiceDate and bShowOverview are kept. Clears the IO
  // channels and interfaces too.
  void Clear();

  KVN_DATA_INSTR_DATA_PROPERTIES(KVN_DATA_DECLARE_PROPERTY)

  // IO channel 0 to 2 or interface 0 to 4; a null reference outside.
  std::shared_ptr<IO> aoIO(std::int32_t lIndex) const;
  std::shared_ptr<Interface> aoInterface(std::int32_t lIndex) const;

  static const PropertyTable<InstrData>& Properties();

 private:
  std::array<std::shared_ptr<IO>, 3> io_;
  std::array<std::shared_ptr<Interface>, 5> interfaces_;
};

}  // namespace KVNDataClassic
