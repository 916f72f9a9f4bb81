// The list convention of the data model: element gets outside the list give a null
// reference or 0, appends return 0, 1, 2, and cleared lists let their elements go without
// invalidating what callers hold.

#include <gtest/gtest.h>

#include "automation/runtime_error.h"
#include "datamodel/cal_data.h"
#include "datamodel/document_type.h"
#include "datamodel/fluid_set.h"
#include "datamodel/measure_point.h"
#include "datamodel/mix.h"

namespace KVNDataClassic {
namespace {

TEST(Lists, MixComponentsFollowTheConvention) {
  Mix mix;
  EXPECT_EQ(mix.aoMixComponent(0), nullptr);
  EXPECT_EQ(mix.AddMixComponent(), 0);
  EXPECT_EQ(mix.AddMixComponent(), 1);
  EXPECT_EQ(mix.AddMixComponent(), 2);
  EXPECT_EQ(mix.lMixComponentCount(), 3);
  EXPECT_NE(mix.aoMixComponent(2), nullptr);
  EXPECT_NE(mix.aoMixComponent(2), mix.aoMixComponent(1));
  EXPECT_EQ(mix.aoMixComponent(3), nullptr);
  EXPECT_EQ(mix.aoMixComponent(-1), nullptr);
}

TEST(Lists, ComponentHeldAcrossClearKeepsItsValues) {
  Mix mix;
  mix.AddMixComponent();
  const auto component = mix.aoMixComponent(0);
  component->dMixComponentFraction = 0.21;
  component->sMixComponentFluidName = "Oxygen";
  mix.ClearMixComponents();
  EXPECT_EQ(mix.lMixComponentCount(), 0);
  EXPECT_EQ(mix.aoMixComponent(0), nullptr);
  EXPECT_EQ(component->dMixComponentFraction, 0.21);
  EXPECT_EQ(component->sMixComponentFluidName, "Oxygen");
}

TEST(Lists, DocumentTypePointsAreANumberList) {
  DocumentType documentType;
  documentType.Clear();
  EXPECT_EQ(documentType.AddPointElement(), 0);
  EXPECT_EQ(documentType.AddPointElement(), 1);
  documentType.adPoint(1, 2.5);
  EXPECT_EQ(documentType.adPoint(1), 2.5);
  EXPECT_EQ(documentType.adPoint(0), 0);
  EXPECT_EQ(documentType.adPoint(2), 0);
  EXPECT_EQ(documentType.adPoint(-1), 0);
  documentType.adPoint(2, 7);
  documentType.adPoint(-1, 7);
  EXPECT_EQ(documentType.lPointElementCount(), 2);
  EXPECT_EQ(documentType.adPoint(2), 0);

  documentType.lDocumentType = 3;
  documentType.lID = 4;
  documentType.lQuantity = 5;
  documentType.Clear();
  EXPECT_EQ(documentType.lPointElementCount(), 0);
  EXPECT_EQ(documentType.lDocumentType, 0);
  EXPECT_EQ(documentType.lID, 0);
  EXPECT_EQ(documentType.lQuantity, 0);
}

TEST(Lists, DocumentTypeWithoutPointListReportsSubscriptError) {
  DocumentType documentType;
  EXPECT_EQ(documentType.lDocumentType, 0);
  for (const auto& use :
       {+[](DocumentType& d) { d.lPointElementCount(); }, +[](DocumentType& d) { d.adPoint(0); },
        +[](DocumentType& d) { d.AddPointElement(); }}) {
    try {
      use(documentType);
      ADD_FAILURE() << "no error";
    } catch (const automation::RuntimeError& error) {
      EXPECT_EQ(error.Number(), automation::error::kSubscriptOutOfRange);
    }
  }
  documentType.ClearPointElements();
  EXPECT_EQ(documentType.lPointElementCount(), 0);
}

TEST(Lists, FluidSetDocumentTypes) {
  FluidSet fluidSet;
  EXPECT_EQ(fluidSet.lDocumentTypeElementCount(), 0);
  EXPECT_EQ(fluidSet.AddDocumentTypeElement(), 0);
  EXPECT_EQ(fluidSet.AddDocumentTypeElement(), 1);
  EXPECT_EQ(fluidSet.lDocumentTypeElementCount(), 2);
  EXPECT_EQ(fluidSet.aoDocumentType(2), nullptr);
  // Every document type handed out has its point list.
  EXPECT_EQ(fluidSet.aoDocumentType(1)->lPointElementCount(), 0);

  const auto all = fluidSet.aoDocumentTypes();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_NE(all[0], nullptr);
  EXPECT_EQ(all[1], fluidSet.aoDocumentType(0));
  EXPECT_EQ(all[2], fluidSet.aoDocumentType(1));

  // The let takes the given array's slot 0 as its placeholder and its last index as the count.
  FluidSet other;
  other.aoDocumentTypes({all[2], all[1]});
  EXPECT_EQ(other.lDocumentTypeElementCount(), 1);
  EXPECT_EQ(other.aoDocumentType(0), all[1]);
}

TEST(Lists, CalDataListsAreIndependent) {
  CalData calData;
  EXPECT_EQ(calData.lRefDataElementCount(), 0);
  EXPECT_EQ(calData.lMeasurePointElementCount(), 0);
  EXPECT_EQ(calData.lMultiPointTableMeasurePointElementCount(), 0);
  EXPECT_EQ(calData.aoMeasurePoint(0), nullptr);

  EXPECT_EQ(calData.AddMeasurePointElement(), 0);
  EXPECT_EQ(calData.AddMeasurePointElement(), 1);
  EXPECT_EQ(calData.AddMultiPointTableMeasurePointElement(), 0);
  EXPECT_EQ(calData.AddRefDataElement(), 0);
  EXPECT_EQ(calData.lMeasurePointElementCount(), 2);
  EXPECT_EQ(calData.aoMeasurePoint(2), nullptr);
  EXPECT_EQ(calData.aoMeasurePoint(-1), nullptr);
  EXPECT_NE(calData.aoMultiPointTableMeasurePoint(0), calData.aoMeasurePoint(0));
  // A reference record comes in uncleared.
  EXPECT_FALSE(calData.aoRefData(0)->bUseV2xx);

  calData.ClearMeasurePointElements();
  EXPECT_EQ(calData.lMeasurePointElementCount(), 0);
  EXPECT_EQ(calData.lRefDataElementCount(), 1);
  EXPECT_EQ(calData.lMultiPointTableMeasurePointElementCount(), 1);

  calData.Clear();
  EXPECT_EQ(calData.lRefDataElementCount(), 0);
  EXPECT_EQ(calData.lMultiPointTableMeasurePointElementCount(), 0);
}

TEST(Lists, ClearingMeasurePointsZeroesHeldPointsButClearDoesNot) {
  CalData calData;
  calData.AddMeasurePointElement();
  calData.AddMeasurePointElement();
  calData.AddMultiPointTableMeasurePointElement();
  const auto last = calData.aoMeasurePoint(1);
  last->dSetPoint = 50;
  last->AddMeasurePointSampleElement();
  const auto tablePoint = calData.aoMultiPointTableMeasurePoint(0);
  tablePoint->dSetPoint = 25;

  calData.ClearMeasurePointElements();
  EXPECT_EQ(last->dSetPoint, 0);
  EXPECT_EQ(last->lMeasurePointSampleElementCount(), 0);

  calData.Clear();
  EXPECT_EQ(tablePoint->dSetPoint, 25);
}

TEST(Lists, MeasurePointSamples) {
  MeasurePoint point;
  EXPECT_EQ(point.lMeasurePointSampleElementCount(), 0);
  EXPECT_EQ(point.aoMeasurePointSample(0), nullptr);
  ASSERT_EQ(point.aoMeasurePointSamples().size(), 1u);
  EXPECT_NE(point.aoMeasurePointSamples()[0], nullptr);

  EXPECT_EQ(point.AddMeasurePointSampleElement(), 0);
  EXPECT_EQ(point.AddMeasurePointSampleElement(), 1);
  EXPECT_EQ(point.AddMeasurePointSampleElement(), 2);
  EXPECT_EQ(point.lMeasurePointSampleElementCount(), 3);
  EXPECT_EQ(point.aoMeasurePointSample(3), nullptr);
  EXPECT_EQ(point.aoMeasurePointSample(-1), nullptr);

  MeasurePoint other;
  other.aoMeasurePointSamples(point.aoMeasurePointSamples());
  other.aoMeasurePointSample(1)->dFrequency = 12.5;
  EXPECT_EQ(point.aoMeasurePointSample(1)->dFrequency, 12.5);

  const auto held = point.aoMeasurePointSample(2);
  held->dPressure = 3;
  point.Clear();
  EXPECT_EQ(point.lMeasurePointSampleElementCount(), 0);
  EXPECT_EQ(held->dPressure, 3);
}

TEST(Lists, SampleArrayWithoutSlotsReportsSubscriptErrorUntilClear) {
  MeasurePoint point;
  point.aoMeasurePointSamples({});
  try {
    point.lMeasurePointSampleElementCount();
    ADD_FAILURE() << "no error";
  } catch (const automation::RuntimeError& error) {
    EXPECT_EQ(error.Number(), automation::error::kSubscriptOutOfRange);
  }
  EXPECT_THROW(point.aoMeasurePointSample(0), automation::RuntimeError);
  EXPECT_THROW(point.AddMeasurePointSampleElement(), automation::RuntimeError);
  point.Clear();
  EXPECT_EQ(point.lMeasurePointSampleElementCount(), 0);
}

}  // namespace
}  // namespace KVNDataClassic
