#pragma once
// What the valve-assembly catalogue's tests run in: the catalogue tests' copies of the sample
// model and relations databases, a way to change either, and an initialised catalogue.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "automation/class_registry.h"
#include "automation/conversions.h"
#include "tests/catalogues/records/catalogue_test_environment.h"
#include "valve/valveassy/application.h"
#include "valve/valveassy/register_classes.h"

namespace valveassy_test {

inline const automation::LinkedLibrary kValveAssyClasses(&KVNValveAssy::RegisterClasses);

class ValveAssyTest : public catalogues_test::CatalogueTest {
 protected:
  std::shared_ptr<KVNValveAssy::Application> NewApplication(std::string* sError = nullptr) const {
    auto application = automation::CreateObject<KVNValveAssy::Application>("KVNValveAssy.Application");
    const std::string sText = application->ClassInitialize(oDebug);
    if (sError != nullptr)
      *sError = sText;
    else
      EXPECT_EQ(sText, "");
    return application;
  }

  void ChangeRelations(const std::string& sSql) const { databases.CreateDatabase("relations.sqlite", sSql); }

  std::shared_ptr<KVNValveAssy::Component> Record(KVNValveAssy::Application& application,
                                                  const std::string& sKey) const {
    std::shared_ptr<KVNValveAssy::Component> oValveAssy;
    EXPECT_EQ(application.Create(automation::Variant(sKey), oValveAssy), "") << sKey;
    return oValveAssy;
  }

  static automation::Variant Value(const KVNValveAssy::Component& oRecord, const char* sKey) {
    const auto item = oRecord.oData(automation::Variant(sKey));
    return item ? item->vntValue() : automation::Variant();
  }
};

}  // namespace valveassy_test
