// The factory: its start (registration, the catalogue it owns, a failed framework start), the
// valves it makes for the catalogue's records and the lists it passes through.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "framework/cls_general.h"
#include "settings/component_entry.h"
#include "tests/valve/controlvalve/control_valve_test_environment.h"
#include "valve/controlvalve/library.h"
#include "valve/valveassy/register_classes.h"

namespace KVNControlValve::testing {
namespace {

using automation::Variant;

class FactoryTest : public ControlValveTest {};

TEST_F(FactoryTest, RegistersUnderTheBareLibraryNameAndMakesValvesOfTheCatalogueRecords) {
  factory = NewFactory();
  EXPECT_EQ(KVNSettings::ComponentKey(ThisLibrary().sName(),
                                      std::string(ThisLibrary().Profile().sRegisteredExtension)),
            "KVNControlValve");
  const auto valve = Valve("v6,G,c;1");
  ASSERT_TRUE(valve);
  EXPECT_EQ(valve->sKey(), "6;1");
  EXPECT_EQ(automation::CStr(valve->oData(Variant("sConfiguration"))->vntValue()), "Soft seat");
  EXPECT_EQ(valve->oData(Variant("sNothing")), nullptr);
  EXPECT_GT(valve->lCount(), 10);
  EXPECT_EQ(valve->dKv(), -1);
  EXPECT_EQ(valve->dAdvisedOrifice(), -1);
  EXPECT_EQ(valve->dMinFlowKgs(), -1);
  EXPECT_EQ(valve->dMaxFlowKgs(), -1);
}

TEST_F(FactoryTest, CreateReplacesTheCallersValveOnlyWhenItMadeANewOne) {
  factory = NewFactory();
  auto oValve = Valve("V7,g,c;0");
  const std::weak_ptr<Component> first = oValve;
  EXPECT_EQ(factory->Create(Variant("V9,g,c;0"), oValve), "Valve Assy 'V9,g,c;0' does not exist.");
  EXPECT_EQ(oValve, first.lock());
  EXPECT_EQ(factory->Create(Variant("V20,l,c;0"), oValve), "");
  EXPECT_TRUE(first.expired());
  EXPECT_EQ(oValve->sKey(), "20;0");
  factory->Terminate(oValve);
  EXPECT_EQ(oValve, nullptr);
}

TEST_F(FactoryTest, TheListsAreTheCataloguesAnswersUnchanged) {
  factory = NewFactory();
  const auto catalogue = automation::CreateObject<KVNValveAssy::Application>("KVNValveAssy.Application");
  ASSERT_EQ(catalogue->ClassInitialize(oDebug), "");
  std::vector<std::string> asMine;
  std::vector<std::string> asTheirs;
  EXPECT_EQ(factory->GetListValveAssy("g", "c", asMine), catalogue->GetListValveAssy("g", "c", asTheirs));
  EXPECT_EQ(asMine, asTheirs);
  EXPECT_FALSE(asMine.empty());
  EXPECT_EQ(factory->GetListValveAssy("", "c", asMine), catalogue->GetListValveAssy("", "c", asTheirs));
  EXPECT_NE(factory->GetListValveAssy("", "c", asMine), "");
  EXPECT_EQ(factory->GetListValveAssyConfig(Variant("V30,g,c"), asMine),
            catalogue->GetListValveAssyConfig(Variant("V30,g,c"), asTheirs));
  EXPECT_EQ(asMine, asTheirs);
  std::vector<double> adMine;
  std::vector<double> adTheirs;
  std::shared_ptr<KVNValveAssy::Component> oRecord;
  ASSERT_EQ(catalogue->Create(Variant("V6,g,c;0"), oRecord), "");
  EXPECT_EQ(factory->GetListOrifice(adMine, oRecord), catalogue->GetListOrifice(adTheirs, oRecord));
  EXPECT_EQ(adMine, adTheirs);
  EXPECT_EQ(factory->GetListOrifice(adMine), catalogue->GetListOrifice(adTheirs));
  EXPECT_EQ(adMine, adTheirs);
}

TEST_F(FactoryTest, AListBeforeClassInitializeRaises) {
  auto unstarted = automation::CreateObject<Application>("KVNControlValve.Application");
  std::vector<std::string> asList;
  std::vector<double> adList;
  EXPECT_THROW(unstarted->GetListValveAssy("g", "c", asList), automation::RuntimeError);
  EXPECT_THROW(unstarted->GetListValveAssyConfig(Variant("V6,g,c"), asList), automation::RuntimeError);
  EXPECT_THROW(unstarted->GetListOrifice(adList), automation::RuntimeError);
}

TEST_F(FactoryTest, AFrameworkThatFailedToStartKeepsNothingAndEveryLaterCallFails) {
  ASSERT_EQ(ThisLibrary().lInstances(), 0);
  std::shared_ptr<Application> broken;
  {
    automation::ScopedRegistration absent("KVNDebugDLL.Application", nullptr);
    broken = automation::CreateObject<Application>("KVNControlValve.Application");
  }
  const std::string sConstruction = ThisLibrary().General()->sError();
  ASSERT_NE(sConstruction, "");
  std::string sText;
  EXPECT_EQ(broken->ClassInitialize(oDebug), sConstruction);
  EXPECT_EQ(broken->oDebug(), nullptr);
  std::shared_ptr<Component> oValve;
  EXPECT_NE(broken->Create(Variant("V6,g,c;0"), oValve), "");
  EXPECT_EQ(oValve, nullptr);
  std::vector<std::string> asList;
  EXPECT_THROW(broken->GetListValveAssy("g", "c", asList), automation::RuntimeError);
}

}  // namespace
}  // namespace KVNControlValve::testing
