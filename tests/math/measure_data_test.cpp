// The reference-measurement record and the access by member name that the calculations use, for
// it and for the data model's reference data.

#include "math/measure_data.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <type_traits>
#include <variant>

#include "automation/runtime_error.h"
#include "automation/text.h"
#include "datamodel/ref_data.h"
#include "math/members_of.h"
#include "tests/datamodel/property_expectations.h"

namespace KVNMath {
namespace {

using KVNDataClassic::testing::Filled;

TEST(MeasureData, ANewRecordHoldsZeroEmptyTextAndFalseInItsPropertiesInDispatchOrder) {
  const KVNDataClassic::testing::Expectations expected{.names = {"lInstrumentType",
                                                                 "lMeasure",
                                                                 "sMassFlowUnit",
                                                                 "dMassFlow",
                                                                 "sRefOutput",
                                                                 "sCertNr",
                                                                 "sSerialNr",
                                                                 "sVolumeUnit",
                                                                 "sFrequencyUnit",
                                                                 "sTimeUnit",
                                                                 "sVolumeFlowUnit",
                                                                 "sMassUnit",
                                                                 "sOutputUnit",
                                                                 "sPressureUnit",
                                                                 "sTemperatureUnit",
                                                                 "bAbsolutePress",
                                                                 "dAbsPress",
                                                                 "sAbsPressUnit",
                                                                 "dAtmPress",
                                                                 "sAtmPressUnit",
                                                                 "dVolume",
                                                                 "dFrequency",
                                                                 "dTime",
                                                                 "dPressure",
                                                                 "dVolumeFlow",
                                                                 "dMass",
                                                                 "dOutput",
                                                                 "dTemperature",
                                                                 "lMeasureType",
                                                                 "nSensorStart",
                                                                 "nSensorStop",
                                                                 "dRealMassFlow",
                                                                 "sRealMassFlowUnit",
                                                                 "dNormalVolumeFlow",
                                                                 "sNormalVolumeFlowUnit"}};
  KVNDataClassic::testing::ExpectNamesInOrder<MeasureData>(expected);
  const MeasureData record;
  KVNDataClassic::testing::ExpectValues(record, expected, false);
}

TEST(MeasureData, EveryPropertyIsWrittenAndReadByItsNameInAnyCase) {
  MeasureData record;
  MembersOf members(record);
  const auto& properties = MeasureData::Properties().Properties();
  for (std::size_t position = 0; position < properties.size(); ++position) {
    const std::string name(properties[position].name);
    std::visit(
        [&](auto member) {
          using T = std::remove_reference_t<decltype(record.*member)>;
          const automation::Variant value(Filled<T>(position));
          members.Let(automation::ToUpper(name), value);
          EXPECT_EQ(record.*member, Filled<T>(position)) << name;
          EXPECT_EQ(members.Get(automation::ToLower(name)), value) << name;
        },
        properties[position].member);
  }
}

TEST(MeasureData, TheSixteenBitSensorNumbersRefuseWhatDoesNotFit) {
  MeasureData record;
  MembersOf members(record);
  members.Let("nSensorStop", automation::Variant(std::int32_t{4}));
  EXPECT_EQ(members.Get("nSensorStop"), automation::Variant(std::int16_t{4}));
  EXPECT_THROW(members.Let("nSensorStop", automation::Variant(std::int32_t{32768})),
               automation::RuntimeError);
  EXPECT_EQ(record.nSensorStop, 4);
}

TEST(MeasureData, AMemberTheRecordLacksRaises438FromThisLibrary) {
  MeasureData measure;
  KVNDataClassic::RefData reference;
  MembersOf measureMembers(measure);
  MembersOf referenceMembers(reference);
  for (RecordMembers* members :
       {static_cast<RecordMembers*>(&measureMembers), static_cast<RecordMembers*>(&referenceMembers)}) {
    for (const char* name : {"dMWZ", "", "lInstrumentType "}) {
      for (const bool write : {false, true}) {
        try {
          if (write) {
            members->Let(name, automation::Variant(1.0));
          } else {
            members->Get(name);
          }
          ADD_FAILURE() << name;
        } catch (const automation::RuntimeError& error) {
          EXPECT_EQ(error.Number(), automation::error::kMemberNotFound) << name;
          EXPECT_EQ(error.Source(), "KVNMath") << name;
        }
      }
    }
  }
}

TEST(MeasureData, TheDataModelsReferenceDataAnswersThroughTheSameAccess) {
  KVNDataClassic::RefData reference;
  MembersOf members(reference);
  members.Let("DMWA", automation::Variant(2.5));
  members.Let("buseV2XX", automation::Variant(true));
  EXPECT_EQ(reference.dMWA, 2.5);
  EXPECT_TRUE(reference.bUseV2xx);
  EXPECT_EQ(members.Get("dmwa"), automation::Variant(2.5));
  EXPECT_EQ(members.Get("sFlowUnit"), automation::Variant(""));
}

}  // namespace
}  // namespace KVNMath
