// A member of a library's Application called before ClassInitialize has no diagnostics object to
// work with. It must say so, as an error text or a raised run-time error, and never end the
// process: a caller that forgot the initialisation, or whose initialisation failed, gets a message.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "automation/runtime_error.h"
#include "bus/facade/application.h"
#include "bus/facade/register_classes.h"
#include "bus/messaging/application.h"
#include "bus/messaging/register_classes.h"
#include "catalogues/flowconversion/application.h"
#include "catalogues/flowconversion/register_classes.h"
#include "catalogues/restriction/application.h"
#include "catalogues/restriction/register_classes.h"
#include "catalogues/units3/application.h"
#include "catalogues/units3/register_classes.h"
#include "catalogues/units4/application.h"
#include "catalogues/units4/register_classes.h"
#include "datamodel/application.h"
#include "datamodel/register_classes.h"
#include "db/compdb/application.h"
#include "db/compdb/register_classes.h"
#include "db/compdb/relations/application.h"
#include "db/compdb/relations/register_classes.h"
#include "db/connection/gen1/application.h"
#include "db/connection/gen1/register_classes.h"
#include "db/connection/gen2/application.h"
#include "db/connection/gen2/register_classes.h"
#include "db/lookup/application.h"
#include "db/lookup/register_classes.h"
#include "fieldbus_io/application.h"
#include "fieldbus_io/register_classes.h"
#include "fluid/engine/application.h"
#include "fluid/engine/register_classes.h"
#include "fluid/facade/application.h"
#include "fluid/facade/register_classes.h"
#include "fluidobject/oxal2/application.h"
#include "fluidobject/oxal2/register_classes.h"
#include "sensor/catalogue/application.h"
#include "sensor/catalogue/register_classes.h"
#include "sensor/classic/application.h"
#include "sensor/classic/register_classes.h"
#include "sensor/sensor2/application.h"
#include "sensor/sensor2/register_classes.h"
#include "valve/controlvalve/application.h"
#include "valve/controlvalve/register_classes.h"
#include "valve/controlvalve2/application.h"
#include "valve/controlvalve2/register_classes.h"
#include "valve/valveassy/application.h"
#include "valve/valveassy/register_classes.h"

namespace {

using automation::Variant;

const automation::LinkedLibrary kBusFacadeClasses(&KVNBusCom::RegisterClasses);
const automation::LinkedLibrary kBusDriverClasses(&KVNBusComTalnetDLL::RegisterClasses);
const automation::LinkedLibrary kFlowConversionClasses(&KVNFlowConversion::RegisterClasses);
const automation::LinkedLibrary kRestrictionClasses(&KVNRestriction::RegisterClasses);
const automation::LinkedLibrary kUnit3Classes(&KVNUnit3::RegisterClasses);
const automation::LinkedLibrary kUnit4Classes(&KVNUnit4::RegisterClasses);
const automation::LinkedLibrary kDataModelClasses(&KVNDataClassic::RegisterClasses);
const automation::LinkedLibrary kCompDBClasses(&KVNCompDB::RegisterClasses);
const automation::LinkedLibrary kRelationsClasses(&KVNRelations::RegisterClasses);
const automation::LinkedLibrary kCommonDBClasses(&KVNCommonDB::RegisterClasses);
const automation::LinkedLibrary kCommonDB2Classes(&KVNCommonDB2::RegisterClasses);
const automation::LinkedLibrary kLookupClasses(&KVNLookupDB::RegisterClasses);
const automation::LinkedLibrary kFieldbusClasses(&KVNMultiFluidWriteFB::RegisterClasses);
const automation::LinkedLibrary kFluid2Classes(&KVNFluid2::RegisterClasses);
const automation::LinkedLibrary kFluidClasses(&KVNFluid::RegisterClasses);
const automation::LinkedLibrary kOxal2Classes(&Oxal2::RegisterClasses);
const automation::LinkedLibrary kSensorDBClasses(&KVNSensorDB::RegisterClasses);
const automation::LinkedLibrary kSensorClasses(&KVNSensor::RegisterClasses);
const automation::LinkedLibrary kSensor2Classes(&KVNSensor2::RegisterClasses);
const automation::LinkedLibrary kControlValveClasses(&KVNControlValve::RegisterClasses);
const automation::LinkedLibrary kValveClasses(&KVNControlValve2::RegisterClasses);
const automation::LinkedLibrary kValveAssyClasses(&KVNValveAssy::RegisterClasses);

template <typename T>
std::shared_ptr<T> Fresh(const char* sClassName) {
  return automation::CreateObject<T>(sClassName);
}

// What a member said: its error text, or the description of the error it raised.
std::string Outcome(const std::function<std::string()>& call) {
  std::string sText;
  if (const auto failure = automation::Attempt([&] { sText = call(); })) {
    return "raised " + std::to_string(failure->Number()) + ": " + failure->Description();
  }
  return sText;
}

// A raising member that returns nothing worth keeping.
template <typename Call>
std::function<std::string()> Raising(Call call) {
  return [call] {
    call();
    return std::string();
  };
}

struct MisuseCase {
  const char* sMember;
  std::function<std::string()> call;
};

std::vector<MisuseCase> Cases() {
  return {
      {"KVNCommonDB.Logon",
       [] { return Fresh<KVNCommonDB::Application>("KVNCommonDB.Application")->Logon("a", "b"); }},
      {"KVNCommonDB.ExecuteSQL",
       [] {
         std::shared_ptr<ado::Recordset> rs;
         return Fresh<KVNCommonDB::Application>("KVNCommonDB.Application")->ExecuteSQL(1, "SELECT 1", rs);
       }},
      {"KVNCommonDB2.Logon",
       Raising([] { Fresh<KVNCommonDB2::Application>("KVNCommonDB2.Application")->Logon("a", "b"); })},
      {"KVNCommonDB2.ExecuteSQL", Raising([] {
         Fresh<KVNCommonDB2::Application>("KVNCommonDB2.Application")->ExecuteSQL(1, "SELECT 1");
       })},
      {"KVNCompDB.Logon",
       [] {
         return Fresh<KVNCompDB::Application>("KVNCompDB.Application")->Logon("KVNModelODBC", false, 1, 1);
       }},
      {"KVNCompDB.GetSqlRevision",
       [] {
         std::string sSQL;
         return Fresh<KVNCompDB::Application>("KVNCompDB.Application")->GetSqlRevision(Variant(1), sSQL);
       }},
      {"KVNRelations.Get1DimArray",
       [] {
         std::vector<std::string> asChildKeys;
         return Fresh<KVNRelations::Application>("KVNRelations.Application")
             ->Get1DimArray("Sensor", "Restriction", "1;1", asChildKeys);
       }},
      {"KVNRelations.sDBVersion",
       [] { return Fresh<KVNRelations::Application>("KVNRelations.Application")->sDBVersion(); }},
      {"KVNLookupDB.GetDBVersion",
       [] { return Fresh<KVNLookupDB::Application>("KVNLookupDB.Application")->GetDBVersion(); }},
      {"KVNLookupDB.Create",
       Raising([] { Fresh<KVNLookupDB::Application>("KVNLookupDB.Application")->Create(1, 1, 1); })},
      {"KVNUnit3.Create",
       [] {
         std::shared_ptr<KVNUnit3::Component> oUnit;
         return Fresh<KVNUnit3::Application>("KVNUnit3.Application")->Create(Variant("mbar"), oUnit);
       }},
      {"KVNUnit3.GetListUnitType",
       [] {
         std::vector<std::string> asUnitTypes;
         return Fresh<KVNUnit3::Application>("KVNUnit3.Application")->GetListUnitType(1, asUnitTypes);
       }},
      {"KVNUnit4.ConvertUnit", Raising([] {
         Fresh<KVNUnit4::Application>("KVNUnit4.Application")->ConvertUnit(1.0, "bar", "mbar");
       })},
      {"KVNRestriction.GetListRestriction",
       [] {
         std::vector<std::string> asRestrictions;
         return Fresh<KVNRestriction::Application>("KVNRestriction.Application")
             ->GetListRestriction("LFE", asRestrictions);
       }},
      {"KVNFlowConversion.Create",
       [] {
         std::shared_ptr<catalogues::Component> oFlowConversion;
         return Fresh<KVNFlowConversion::Application>("KVNFlowConversion.Application")
             ->Create("1;1", oFlowConversion);
       }},
      {"KVNDataClassic.CreateData",
       [] {
         std::shared_ptr<KVNDataClassic::Data> oData;
         return Fresh<KVNDataClassic::Application>("KVNDataClassic.Application")->CreateData(oData);
       }},
      {"KVNBusCom.GetListInterfaces",
       [] {
         std::vector<std::string> asInterfaces;
         std::string sWarning;
         return Fresh<KVNBusCom::Application>("KVNBusCom.Application")
             ->GetListInterfaces(asInterfaces, sWarning);
       }},
      {"KVNBusComTalnetDLL.StartCommunication",
       [] {
         std::string sWarning;
         return Fresh<KVNBusComTalnetDLL::Application>("KVNBusComTalnetDLL.Application")
             ->StartCommunication(sWarning);
       }},
      {"KVNMultiFluidWriteFB.ActivateFluidset",
       [] {
         std::string sWarning;
         return automation::CStr(Fresh<KVNMultiFluidWriteFB::Application>("KVNMultiFluidWriteFB.Application")
                                     ->ActivateFluidset(nullptr, 1, sWarning));
       }},
      {"KVNFluid2.GetListFluid",
       Raising([] { Fresh<KVNFluid2::Application>("KVNFluid2.Application")->GetListFluid(); })},
      {"KVNFluid2.CreateName", Raising([] {
         std::string sFluid = "Air";
         Fresh<KVNFluid2::Application>("KVNFluid2.Application")->CreateName(sFluid);
       })},
      {"KVNFluid.GetListFluid",
       [] {
         std::vector<std::string> asFluids;
         return Fresh<KVNFluid::Application>("KVNFluid.Application")->GetListFluid(asFluids);
       }},
      {"Oxal2.CreateFluid",
       Raising([] { Fresh<KVNMath::Oxal2Application>("Oxal2.Application")->CreateFluid(); })},
      {"KVNSensorDB.GetListSensor",
       [] {
         std::vector<std::string> asName;
         std::vector<std::int32_t> alCode;
         return Fresh<KVNSensorDB::Application>("KVNSensorDB.Application")->GetListSensor(asName, alCode);
       }},
      {"KVNSensor.Create",
       [] {
         std::shared_ptr<KVNSensor::Component> oSensor;
         return Fresh<KVNSensor::Application>("KVNSensor.Application")->Create(Variant(1), oSensor);
       }},
      {"KVNSensor2.Create",
       Raising([] { Fresh<KVNSensor2::Application>("KVNSensor2.Application")->Create(1, 1, 1, 1); })},
      {"KVNControlValve.Create",
       [] {
         std::shared_ptr<KVNControlValve::Component> oValve;
         return Fresh<KVNControlValve::Application>("KVNControlValve.Application")
             ->Create(Variant(1), oValve);
       }},
      {"KVNControlValve2.Create",
       Raising([] { Fresh<KVNControlValve2::Application>("KVNControlValve2.Application")->Create(1, 1); })},
      {"KVNValveAssy.GetListValveAssy",
       [] {
         std::vector<std::string> asValveAssies;
         return Fresh<KVNValveAssy::Application>("KVNValveAssy.Application")
             ->GetListValveAssy("Gas", "Control", asValveAssies);
       }},
  };
}

TEST(BeforeClassInitialize, EveryMemberSaysWhatIsMissingInsteadOfEndingTheProcess) {
  for (const auto& misuse : Cases()) {
    SCOPED_TRACE(misuse.sMember);
    EXPECT_NE(Outcome(misuse.call), "");
  }
}

}  // namespace
