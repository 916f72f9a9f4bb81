// Every class any library of the system registers must be creatable by the name it registered.
// Each library joins this list when it is built.

#include <gtest/gtest.h>

#include "automation/class_registry.h"
#include "bus/facade/register_classes.h"
#include "bus/instruments/register_classes.h"
#include "bus/messaging/register_classes.h"
#include "catalogues/flowconversion/register_classes.h"
#include "catalogues/restriction/register_classes.h"
#include "catalogues/units3/register_classes.h"
#include "catalogues/units4/register_classes.h"
#include "config/multifluidfile/register_classes.h"
#include "config/register_classes.h"
#include "conversion/register_classes.h"
#include "datamodel/register_classes.h"
#include "db/compdb/register_classes.h"
#include "db/compdb/relations/register_classes.h"
#include "db/connection/gen1/register_classes.h"
#include "db/connection/gen2/register_classes.h"
#include "db/lookup/register_classes.h"
#include "diagnostics/register_classes.h"
#include "fieldbus_io/register_classes.h"
#include "fluid/engine/register_classes.h"
#include "fluid/facade/register_classes.h"
#include "fluidobject/oxal2/register_classes.h"
#include "fluidobject/register_classes.h"
#include "math/register_classes.h"
#include "sensor/catalogue/register_classes.h"
#include "sensor/classic/register_classes.h"
#include "sensor/sensor2/register_classes.h"
#include "settings/register_classes.h"
#include "valve/controlvalve/register_classes.h"
#include "valve/controlvalve2/register_classes.h"
#include "valve/valveassy/register_classes.h"

namespace {

// Each constant hands one library's RegisterClasses to a LinkedLibrary. Naming the function also
// makes the linker bring in the code that defines it, which a static library would otherwise leave
// out if nothing else referred to it. The constants sit at namespace scope, so they are built in
// the order written, and the test body relies on their classes being in the registry by the time
// it runs.
const automation::LinkedLibrary kSettingsClasses(&KVNSettings::RegisterClasses);
const automation::LinkedLibrary kDiagnosticsClasses(&KVNDebugDLL::RegisterClasses);
const automation::LinkedLibrary kDataModelClasses(&KVNDataClassic::RegisterClasses);
const automation::LinkedLibrary kBusDriverClasses(&KVNBusComTalnetDLL::RegisterClasses);
const automation::LinkedLibrary kBusFacadeClasses(&KVNBusCom::RegisterClasses);
const automation::LinkedLibrary kInstrumentClasses(&KVNBusInstruments::RegisterClasses);
const automation::LinkedLibrary kFieldbusClasses(&KVNMultiFluidWriteFB::RegisterClasses);
const automation::LinkedLibrary kMathClasses(&KVNMath::RegisterClasses);
// KVNCommonDB2 and KVNCommonDB are separate namespaces with their own register functions, so one
// entry does not cover the other. The same holds for the Sensor, Unit, Fluid and Oxal entries.
const automation::LinkedLibrary kCommonDB2Classes(&KVNCommonDB2::RegisterClasses);
const automation::LinkedLibrary kCommonDBClasses(&KVNCommonDB::RegisterClasses);
const automation::LinkedLibrary kLookupClasses(&KVNLookupDB::RegisterClasses);
const automation::LinkedLibrary kCompDBClasses(&KVNCompDB::RegisterClasses);
const automation::LinkedLibrary kSensor2Classes(&KVNSensor2::RegisterClasses);
const automation::LinkedLibrary kSensorDBClasses(&KVNSensorDB::RegisterClasses);
const automation::LinkedLibrary kSensorClasses(&KVNSensor::RegisterClasses);
// This entry takes KVNControlValve2; KVNControlValve has its own further down, under
// kControlValveClasses. Go by the namespace in the argument, not by the constant's name.
const automation::LinkedLibrary kValveClasses(&KVNControlValve2::RegisterClasses);
const automation::LinkedLibrary kUnit4Classes(&KVNUnit4::RegisterClasses);
const automation::LinkedLibrary kUnit3Classes(&KVNUnit3::RegisterClasses);
const automation::LinkedLibrary kFluid2Classes(&KVNFluid2::RegisterClasses);
const automation::LinkedLibrary kFluidClasses(&KVNFluid::RegisterClasses);
const automation::LinkedLibrary kRelationsClasses(&KVNRelations::RegisterClasses);
const automation::LinkedLibrary kRestrictionClasses(&KVNRestriction::RegisterClasses);
const automation::LinkedLibrary kFlowConversionClasses(&KVNFlowConversion::RegisterClasses);
const automation::LinkedLibrary kOxal3Classes(&Oxal3::RegisterClasses);
const automation::LinkedLibrary kOxal2Classes(&Oxal2::RegisterClasses);
const automation::LinkedLibrary kValveAssyClasses(&KVNValveAssy::RegisterClasses);
const automation::LinkedLibrary kControlValveClasses(&KVNControlValve::RegisterClasses);
const automation::LinkedLibrary kConversionClasses(&KVNMultiFluidDLL::RegisterClasses);
const automation::LinkedLibrary kConfigClasses(&KVNFluidConfigDLL::RegisterClasses);
// A new library needs both its header above and a constant here. Forgetting the constant does not
// make the test fail, since the loop below sees only names that reached the registry.
const automation::LinkedLibrary kFileClasses(&KVNMultiFluidFile::RegisterClasses);

// Walks the names the registry reports rather than a fixed list, so a class added to a library
// already listed above is covered without a change here.
TEST(RegisteredClasses, EveryRegisteredNameCreatesAnObject) {
  const auto& registry = automation::ClassRegistry::Instance();
  const auto names = registry.Names();
  // An empty registry would let the loop pass without checking anything, so the test stops here
  // instead.
  ASSERT_FALSE(names.empty());
  for (const auto& name : names) {
    // Adds the registered name to any failure message inside this pass; without it the output
    // would not show which registered name was being created.
    SCOPED_TRACE(name);
    // Creating an object is not enough: it must also report the class name that ClassNameOf
    // derives from the registered name, which catches a name tied to another class's factory.
    // EXPECT rather than ASSERT lets the loop go on after a mismatch, so one run lists every name
    // that differs.
    EXPECT_EQ(registry.Create(name).ClassName(), automation::ClassRegistry::ClassNameOf(name));
  }
}

}  // namespace
