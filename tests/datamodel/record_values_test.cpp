// Every record's properties when new and after Clear, against the tables of its class.

#include <gtest/gtest.h>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "datamodel/cal_data.h"
#include "datamodel/cori.h"
#include "datamodel/document_type.h"
#include "datamodel/end_test_data.h"
#include "datamodel/flow_base_data.h"
#include "datamodel/fluid_set.h"
#include "datamodel/instr_data.h"
#include "datamodel/interface.h"
#include "datamodel/io.h"
#include "datamodel/io_capacity_set.h"
#include "datamodel/io_configuration.h"
#include "datamodel/measure_point.h"
#include "datamodel/measure_point_sample.h"
#include "datamodel/mix.h"
#include "datamodel/mix_component.h"
#include "datamodel/order_details.h"
#include "datamodel/ref_data.h"
#include "datamodel/report.h"
#include "tests/datamodel/property_expectations.h"

namespace KVNDataClassic {
namespace {

using testing::Expect;
using testing::Expectations;
using testing::ExpectNewAndClearedValues;

const Expectations kFluidSet{{"sCalCertNr",
                              "sCalDate",
                              "sCapUnit",
                              "sLUTUnit",
                              "sFluid",
                              "sMixInfo",
                              "sInfo",
                              "sRatedAccuracyZeroStabUnit",
                              "dPup",
                              "dPdown",
                              "dPressureCalibratedForBara",
                              "dKp",
                              "dTi",
                              "dKspeed",
                              "dNormMassFlow",
                              "dCapacity",
                              "dCapacity0",
                              "dCapMin",
                              "dCapMax",
                              "dCapMinSensRestr",
                              "dCapMaxSensRestr",
                              "dCapMinValve",
                              "dCapMaxValve",
                              "dFluidTemp",
                              "dTemperatureCalibratedForC",
                              "dThermCond",
                              "dVisco",
                              "dHeatCap",
                              "dSpecifiedFactor",
                              "lFluidNr",
                              "lFluidSetProp",
                              "lFormulaType",
                              "lRangeMethod",
                              "lCalibrationMethod",
                              "lFluidPhase",
                              "bUseZeroPoint",
                              "bShowCertificate",
                              "bDiagnosticBitPresent",
                              "dTempPotM",
                              "dRatedAccuracyRd",
                              "dRatedAccuracyFS",
                              "dRatedAccuracyZeroStab",
                              "dConversionUncertainty",
                              "dFlowUnitTemperature",
                              "dFlowUnitPressure",
                              "dCustPressure",
                              "dCustTemperature",
                              "dTemperatureCalibratedForLo",
                              "dTemperatureCalibratedForHi",
                              "dPressureCalibratedForLo",
                              "dPressureCalibratedForHi",
                              "dPressureInletLo",
                              "dPressureInletHi",
                              "dPressureOutletLo",
                              "dPressureOutletHi",
                              "dTemperatureLo",
                              "dTemperatureHi",
                              "sFlowUnitTemperatureUnit",
                              "sFlowUnitPressureUnit",
                              "sCustPressureUnit",
                              "sCustTemperatureUnit",
                              "sTemperatureCalibratedForUnit",
                              "sPressureCalibratedForUnit",
                              "sCustCapUnit",
                              "lFullScale",
                              "lZeroScale",
                              "lFluidNrPrimary"},
                             {{"lFluidNr", Expect::kZero, Expect::kKept},
                              {"dTempPotM", Expect::kMinusOne, Expect::kMinusOne},
                              {"dCustPressure", Expect::kZero, Expect::kKept},
                              {"dCustTemperature", Expect::kZero, Expect::kKept},
                              {"sCustPressureUnit", Expect::kZero, Expect::kKept},
                              {"sCustTemperatureUnit", Expect::kZero, Expect::kKept},
                              {"sCustCapUnit", Expect::kZero, Expect::kKept}}};

const Expectations kInstrData{{"bThermCondUseDeltaT",
                               "bViscoUseDeltaT",
                               "bHeatCapUseDeltaT",
                               "dMeasuredRestriction",
                               "dPIDTi",
                               "sCustomerModel",
                               "sKVNModel",
                               "sModelDescription",
                               "sManufacturer",
                               "sDeviceType",
                               "sFieldbus",
                               "lFieldbusAddress",
                               "lFieldbusBaudrate",
                               "sSerialNr",
                               "sServiceNr",
                               "sServiceDate",
                               "lSensorType",
                               "lControllerEnabled",
                               "sSeals",
                               "sCurveCorrection",
                               "dOrifice",
                               "lIdentNr",
                               "lActiveFluidNr",
                               "lSensorCode",
                               "lSensorRev",
                               "lValveCode",
                               "lValveRev",
                               "lValveDefault",
                               "lNxP",
                               "lRestrictionCode",
                               "lRestrictionRev",
                               "lInstrProp",
                               "bGasInstrument",
                               "bDigitalInstrument",
                               "bIsMeasPressP1",
                               "bShowOverview",
                               "bytOpenFromZero",
                               "lMonitorMode",
                               "lControlMode",
                               "lAnalogMode",
                               "lADCControlReg",
                               "lIOStatus",
                               "dOutputHi",
                               "dOutputLo",
                               "dSetpointHi",
                               "dSetpointLo",
                               "sOutputAnalogUnit",
                               "dOutputAnalogZero",
                               "dOutputAnalogFull",
                               "sSetpointAnalogUnit",
                               "dSetpointAnalogZero",
                               "dSetpointAnalogFull",
                               "dDynamicDisplayFactor",
                               "dExponentialSmoothing",
                               "dSetpointExponentialSmoothing",
                               "dPIDTd",
                               "dSensInSa",
                               "dSensInZa",
                               "dSensorCalibrationTemperature",
                               "dSensorNominalVoltage",
                               "dSensorTemperatureCompFactor",
                               "dSensorVoltageCompFactor",
                               "dStaticDisplayFactor",
                               "dTdSensorDn",
                               "dTdSensorUp",
                               "dTempInSa",
                               "dTempInZa",
                               "dValveMaximumCurrent",
                               "dValveOpen",
                               "dValveOpenCorrection",
                               "lAlarmInfo",
                               "lAlarmMode",
                               "lArbitrage",
                               "lBus2Mode",
                               "lControllerType",
                               "lContrResp",
                               "lCounterMode",
                               "lHardwareId",
                               "lFirmwareId",
                               "lInstrNode",
                               "lInstrProc",
                               "lLNA",
                               "lMasterNode",
                               "lMasterProc",
                               "lNNA",
                               "lPNA",
                               "lPowerMode",
                               "lRespStable",
                               "lSetpointSlope",
                               "lSNA",
                               "lVlvCrvFactor",
                               "lVlvCrvSignal",
                               "lZeroBridge",
                               "sCounterUnit",
                               "sFirmware",
                               "sProductionDate",
                               "sSensorGroupName",
                               "sUsertag",
                               "sValveMode"},
                              {{"sServiceDate", Expect::kZero, Expect::kKept},
                               {"lActiveFluidNr", Expect::kMinusOne, Expect::kZero},
                               {"bShowOverview", Expect::kZero, Expect::kKept},
                               {"dTempInSa", Expect::kZero, Expect::kMinusOne},
                               {"dTempInZa", Expect::kZero, Expect::kMinusOne},
                               {"lHardwareId", Expect::kZero, Expect::kMinusOne},
                               {"lFirmwareId", Expect::kZero, Expect::kMinusOne}}};

// A calibration record and a measure point clear themselves when made.
const Expectations kCalData{{"bGasInstrument",
                             "bIsMeasPressP1",
                             "bCalibration",
                             "sPrimaryCertNr",
                             "sReferenceFlowUnit",
                             "sCalAppVersion",
                             "sCalDate",
                             "sPelorixVersion",
                             "sPelorixDatabaseVersion",
                             "sCalibrator",
                             "sCalibratorFunction",
                             "dFlowUnitTemperature",
                             "dFlowUnitPressure",
                             "sFlowUnitTemperatureUnit",
                             "sFlowUnitPressureUnit",
                             "sFluid",
                             "dFlow",
                             "sFlowUnit",
                             "sPressureUnit",
                             "sTemperatureUnit",
                             "sAtmPressureUnit",
                             "sRelativeHumidityUnit",
                             "sEnvironmentalTemperatureUnit",
                             "sCalCertNr",
                             "sNote1",
                             "sNote2",
                             "sDensityCalculationMethod",
                             "sCalibrationNotes",
                             "dDensityRefFluidCustFlowUnitCond",
                             "dDensityRefFluidRefFlowUnitCond",
                             "dCapMin",
                             "dCapMax",
                             "dDensityActualIndicated",
                             "dDensityActualCalc",
                             "dLFSpanAdj",
                             "dR1adapted",
                             "dS0adapted",
                             "lCalibrationMethod",
                             "lCompanyCode",
                             "dDensityNormal",
                             "dHeatCap",
                             "dVisco",
                             "dThermCond",
                             "dEquivalentCapacity"}};

const Expectations kRefData{{"bThermCondUseDeltaT",
                             "bViscoUseDeltaT",
                             "bHeatCapUseDeltaT",
                             "lRestrictionCode",
                             "lRestrictionRev",
                             "lSensorCode",
                             "lSensorRev",
                             "bUseV2xx",
                             "sSerialNr",
                             "sModelDescription",
                             "sCustomerModel",
                             "sCertNr",
                             "sCalDate",
                             "dUncertaintyRd",
                             "dMWA",
                             "dMWB",
                             "dMWC",
                             "dMWD",
                             "dMWE",
                             "dMWF",
                             "dMWG",
                             "dMWH",
                             "dMWI",
                             "dMWJ",
                             "dPowA",
                             "dPowB",
                             "dPowC",
                             "dPowD",
                             "dPowE",
                             "dImpulsesPerM3",
                             "lInstrumentType",
                             "lIdentNr",
                             "bVolumeFlow",
                             "sFlowUnit",
                             "bGasInstrument",
                             "sFluid",
                             "dDensityTemp",
                             "sDensityTempUnit",
                             "dDensityPress",
                             "sDensityPressUnit"},
                            {{"bUseV2xx", Expect::kZero, Expect::kTrue}}};

const Expectations kMeasurePoint{{"dTemp",
                                  "dSupplyPress",
                                  "dMassFactor",
                                  "dCustFlow",
                                  "dLutFlowCustFlowCond",
                                  "dNominalPoint",
                                  "dSetPoint",
                                  "dAtmPressure",
                                  "dRelativeHumidity",
                                  "dDensityActual",
                                  "dDensityActualCalc",
                                  "dDutTemperature",
                                  "dEnvironmentalTemperature",
                                  "dReferenceFlow",
                                  "dOutputPercent",
                                  "dDeviationFS",
                                  "dEquivalentDUTMeasure",
                                  "dIndicatedDUTMeasureMaximumAbsoluteDeviationPercentage",
                                  "dIndicatedReferenceMeasureMaximumAbsoluteDeviationPercentage",
                                  "dTotalMeasurementUncertaintyPercentage",
                                  "lRefDataIndex",
                                  "sTemperatureUnit",
                                  "sPressureUnit",
                                  "sMeasureTimeUnit",
                                  "sFrequencyUnit",
                                  "sAtmPressUnit",
                                  "sDutOutputUnit",
                                  "sRefOutputUnit"}};

const Expectations kMix{{"lMixFractionType", "dMixVolumeTemperature", "dMixVolumePressure"},
                        {{"lMixFractionType", Expect::kZero, Expect::kMinusOne},
                         {"dMixVolumeTemperature", Expect::kZero, Expect::kMinusOne},
                         {"dMixVolumePressure", Expect::kZero, Expect::kMinusOne}}};

const Expectations kMixComponent{{"dMixComponentFraction", "sMixComponentFluidName", "lMixComponentIndex"}};

const Expectations kIO{
    {"lParameter", "lSelectedConfiguration", "dFilter", "dParameterCapacity0", "dParameterCapacity"},
    {{"lSelectedConfiguration", Expect::kZero, Expect::kMinusOne}}};

const Expectations kIOConfiguration{
    {"lSelectedCapacitySet", "dZeroAdjust", "dSpanAdjust", "dHardwareCapacityMax"},
    {{"lSelectedCapacitySet", Expect::kZero, Expect::kMinusOne}}};

const Expectations kIOCapacitySet{{"dHardwareCapacity0", "dHardwareCapacity"}};

const Expectations kInterface{
    {"lFieldbus", "lFieldbusAddress", "lFieldbusBaudrate", "lFieldbusParity", "lFieldbusMedium"},
    {{"lFieldbus", Expect::kZero, Expect::kMinusOne},
     {"lFieldbusAddress", Expect::kZero, Expect::kMinusOne},
     {"lFieldbusBaudrate", Expect::kZero, Expect::kMinusOne},
     {"lFieldbusParity", Expect::kZero, Expect::kMinusOne},
     {"lFieldbusMedium", Expect::kZero, Expect::kMinusOne}}};

const Expectations kCori{{"dFrequency", "dTemperature", "dDensity", "dDensityIndicated", "dSpanAdjust"}};

TEST(RecordValues, FluidSet) {
  FluidSet record;
  ExpectNewAndClearedValues(record, kFluidSet);
}

TEST(RecordValues, InstrData) {
  InstrData record;
  ExpectNewAndClearedValues(record, kInstrData);
}

TEST(RecordValues, CalData) {
  CalData record;
  ExpectNewAndClearedValues(record, kCalData);
}

TEST(RecordValues, RefData) {
  RefData record;
  ExpectNewAndClearedValues(record, kRefData);
}

TEST(RecordValues, MeasurePoint) {
  MeasurePoint record;
  ExpectNewAndClearedValues(record, kMeasurePoint);
}

TEST(RecordValues, MixMadeOnItsOwn) {
  Mix record;
  ExpectNewAndClearedValues(record, kMix);
}

TEST(RecordValues, SmallRecords) {
  MixComponent mixComponent;
  ExpectNewAndClearedValues(mixComponent, kMixComponent);
  IO io;
  ExpectNewAndClearedValues(io, kIO);
  IOConfiguration configuration;
  ExpectNewAndClearedValues(configuration, kIOConfiguration);
  IOCapacitySet capacitySet;
  ExpectNewAndClearedValues(capacitySet, kIOCapacitySet);
  Interface interface;
  ExpectNewAndClearedValues(interface, kInterface);
  Cori cori;
  ExpectNewAndClearedValues(cori, kCori);
}

TEST(RecordValues, PropertiesAreFoundByNameWithoutCase) {
  const auto* property = InstrData::Properties().Find("sUserTag");
  ASSERT_NE(property, nullptr);
  EXPECT_EQ(property->name, "sUsertag");
  EXPECT_EQ(FluidSet::Properties().Find("DCAPACITY")->name, "dCapacity");
  EXPECT_EQ(FluidSet::Properties().Find("dCapacityX"), nullptr);
}

TEST(RecordValues, FluidSetOwnMixIsCleared) {
  FluidSet fluidSet;
  const auto mix = fluidSet.oMix();
  ASSERT_NE(mix, nullptr);
  EXPECT_EQ(mix->lMixFractionType, -1);
  EXPECT_EQ(mix->dMixVolumeTemperature, -1);
  EXPECT_EQ(mix->dMixVolumePressure, -1);
  EXPECT_EQ(mix->lMixComponentCount(), 0);
}

TEST(RecordValues, EndTestData) {
  EndTestData record;
  record.dtEndTestDate = automation::Date(45000.5);
  record.sCertNr = "C1";
  record.sApplicationName = "A";
  record.sApplicationVersion = "V";
  record.dDynDispFct = 1;
  record.dStaDispFct = 2;
  record.dContrResp = 3;
  record.sVlvCrvStps = "80,60";
  record.dBurnInTime = 4;
  record.dRespStable = 5;
  record.dRespOpen0 = 6;
  record.dContrType = 7;
  record.dPIDKp = 8;
  record.dPIDTi = 9;
  record.dPIDTd = 10;
  record.dValveOpen = 11;
  record.dProofPressure = 12;
  record.sUsername = "U";
  record.sProofPressureUnit = "bar";
  record.sEndTestResult = "OK";
  record.sPCName = "PC";
  record.sMemo = "M";
  record.Clear();
  EXPECT_EQ(record.dtEndTestDate, automation::Date());
  for (const std::string* text : {&record.sCertNr, &record.sApplicationName, &record.sApplicationVersion,
                                  &record.sVlvCrvStps, &record.sUsername, &record.sProofPressureUnit,
                                  &record.sEndTestResult, &record.sPCName, &record.sMemo}) {
    EXPECT_EQ(*text, "");
  }
  for (const double* number :
       {&record.dDynDispFct, &record.dStaDispFct, &record.dContrResp, &record.dBurnInTime,
        &record.dRespStable, &record.dRespOpen0, &record.dContrType, &record.dPIDKp, &record.dPIDTi,
        &record.dPIDTd, &record.dValveOpen, &record.dProofPressure}) {
    EXPECT_EQ(*number, 0);
  }
}

TEST(RecordValues, EndTestDataLastUpdatedPassesTextAndSurvivesClear) {
  EndTestData record;
  EXPECT_EQ(record.dtLastUpdated(), automation::CStr(automation::Variant(automation::Date())));
  record.dtLastUpdated("2026-12-13 10:30:00");
  EXPECT_EQ(record.dtLastUpdated(), "2026-12-13 10:30:00");
  record.dtEndTestDate = automation::Date::FromParts(2026, 12, 1);
  record.Clear();
  EXPECT_EQ(record.dtLastUpdated(), "2026-12-13 10:30:00");
  EXPECT_EQ(record.dtEndTestDate, automation::Date());

  for (const char* noDate : {"", "yesterday"}) {
    try {
      record.dtLastUpdated(noDate);
      ADD_FAILURE() << "no error for '" << noDate << "'";
    } catch (const automation::RuntimeError& error) {
      EXPECT_EQ(error.Number(), automation::error::kTypeMismatch);
    }
    EXPECT_EQ(record.dtLastUpdated(), "2026-12-13 10:30:00");
  }
}

TEST(RecordValues, EndTestDataPropertiesWithoutStorage) {
  EndTestData record;
  record.sFluid("Air");
  record.dVlvCrvStps(80);
  EXPECT_EQ(record.sFluid(), "");
  EXPECT_EQ(record.dVlvCrvStps(), 0);
}

TEST(RecordValues, FlowBaseDataAndOrderDetailsClearToEmptyTexts) {
  FlowBaseData origin;
  for (std::string* text : {&origin.sComment, &origin.sUsername, &origin.sDate, &origin.sDDE, &origin.sDLL,
                            &origin.sMDB, &origin.sVersion, &origin.sApplicationName}) {
    EXPECT_EQ(*text, "");
    *text = "x";
  }
  origin.Clear();
  EXPECT_EQ(origin.sApplicationName, "");
  EXPECT_EQ(origin.sComment, "");

  OrderDetails order;
  for (std::string* text : {&order.sCustomerCity, &order.sCustomerCountry, &order.sCustomerPostalCode,
                            &order.sCustomerAddress, &order.sCustomerName, &order.sOrderReference}) {
    EXPECT_EQ(*text, "");
    *text = "x";
  }
  order.Clear();
  EXPECT_EQ(order.sCustomerCity, "");
  EXPECT_EQ(order.sOrderReference, "");
}

TEST(RecordValues, NewReportAndSampleHoldZeros) {
  const Report report;
  EXPECT_EQ(report.lReportType, 0);
  EXPECT_EQ(report.sReportAppVersion, "");
  EXPECT_EQ(report.sUser, "");
  EXPECT_FALSE(report.bCopy);
  EXPECT_EQ(report.lResourceCC, 0);
  EXPECT_EQ(report.lBusinessUnitCC, 0);
  EXPECT_EQ(report.sWebsiteURL, "");

  MeasurePointSample sample;
  sample.dTemperature = 1;
  sample.nSensorStop = 3;
  const auto created = sample.Create();
  EXPECT_NE(created.get(), &sample);
  EXPECT_EQ(created->dTemperature, 0);
  EXPECT_EQ(sample.dTemperature, 1);
  sample.Clear();
  EXPECT_EQ(sample.dTemperature, 0);
  EXPECT_EQ(sample.nSensorStop, 0);
}

}  // namespace
}  // namespace KVNDataClassic
