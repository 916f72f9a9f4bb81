#include <gtest/gtest.h>

#include <string>

#include "bus/instruments/register_classes.h"
#include "framework/automation/class_registry.h"
#include "tests/framework/special_folders_fixture.h"

namespace {

const automation::LinkedLibrary kInstrumentClasses(&KVNBusInstruments::RegisterClasses);

class InstrumentLibraryClassesTest : public mervane_test::SpecialFoldersTest {};

TEST_F(InstrumentLibraryClassesTest, EveryPublicClassIsCreatableByName) {
  for (const char* sName :
       {"KVNBusInstruments.Application", "KVNBusInstruments.Instrument", "KVNBusInstruments.IInstrument",
        "KVNBusInstruments.QWZW", "KVNBusInstruments.QWZK", "KVNBusInstruments.ZHH"}) {
    const auto object = automation::ClassRegistry::Instance().Create(sName);
    EXPECT_FALSE(object.IsNothing()) << sName;
  }
}

}  // namespace
