#include "bus/instruments/register_classes.h"

#include <gtest/gtest.h>

#include <string>

#include "automation/class_registry.h"
#include "tests/framework/known_folders_fixture.h"

namespace {

const automation::LinkedLibrary kInstrumentClasses(&KVNBusInstruments::RegisterClasses);

class InstrumentLibraryClassesTest : public mervane_test::KnownFoldersTest {};

TEST_F(InstrumentLibraryClassesTest, EveryPublicClassIsCreatableByName) {
  for (const char* sName :
       {"KVNBusInstruments.Application", "KVNBusInstruments.Instrument", "KVNBusInstruments.IInstrument",
        "KVNBusInstruments.QWZW", "KVNBusInstruments.QWZK", "KVNBusInstruments.ZHH"}) {
    const auto object = automation::ClassRegistry::Instance().Create(sName);
    EXPECT_FALSE(object.IsNothing()) << sName;
  }
}

}  // namespace
