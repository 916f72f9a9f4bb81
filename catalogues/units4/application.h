#pragma once
// KVNUnit4.Application: the unit catalogue of the look-up database. It lists unit types, units
// and fieldbus unit texts, looks units up by name or fieldbus unit text, converts values between
// units and hands out the look-up database's unit objects, which every Application of the process
// shares through one cache. Every failure is raised through the diagnostics object, with
// "KVNUnit4_Application." and the procedure names of the chain in front of its source. The
// diagnostics object's warnings use it as their unit catalogue.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "diagnostics/unit_catalogue.h"
#include "framework/application_base.h"

namespace KVNLookupDB {
class Application;
class Component;
}  // namespace KVNLookupDB

namespace KVNUnit4 {

class Application : public framework::ApplicationBase, public KVNDebugDLL::UnitCatalogue {
 public:
  Application();
  ~Application() override;

  // The names of the unit types of a fieldbus sensor type, of the units of a unit type, and the
  // fieldbus unit texts of those units (in the order of the unit names).
  std::vector<std::string> GetListUnitType(const std::string& sFBSensorType);
  std::vector<std::string> GetListFBUnit(const std::string& sUnitTypeName);
  std::vector<std::string> GetListUnit(const std::string& sUnitTypeName);
  // A unit is named by its name or by its fieldbus unit text.
  std::int32_t GetUnitCode(const std::string& sUnitName);
  std::int32_t GetUnitTypeCode(const std::string& sUnitName) override;
  std::string GetUnitType(const std::string& sUnitName);
  // Through the base unit of the units' type; a conversion factor applies to its side when it is
  // above 0 and not 1. Units the type rules do not connect raise user errors 1001 to 1005, a
  // division by zero 1006 or 1007.
  double ConvertUnit(double dValueFrom, const std::string& sUnitFrom, const std::string& sUnitTo,
                     double dConvFactorFrom = 0.0, double dConvFactorTo = 0.0) override;

  // First call after creation: registers ("AppUnit4_" under lParentId), makes the look-up
  // database object and checks the database's version.
  void ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug, std::int32_t lParentId);
  void CreateDebugObject(const std::string& sProductName, const std::string& sAppPath);
  // A Long is a unit code, built anew on every call and kept out of the cache; anything else is
  // the text of a unit name or fieldbus unit text.
  std::shared_ptr<KVNLookupDB::Component> DeprecatedCreate(const automation::Variant& vntUnit);

 private:
  std::string CreateDependencies() override;
  KVNLookupDB::Application& LookupDB() const;
  KVNDebugDLL::Application& Debug() const;
  std::shared_ptr<KVNLookupDB::Component> CreateUnitByName(std::string sName);
  std::shared_ptr<KVNLookupDB::Component> CreateUnitByFind(const std::string& sText);
  std::shared_ptr<KVNLookupDB::Component> CreateUnitByCode(std::int32_t lCode);
  // The unit's unit-type component (element 0 of its "aoUnitType").
  std::shared_ptr<KVNLookupDB::Component> UnitTypeOf(const std::string& sUnitName);

  std::shared_ptr<KVNLookupDB::Application> oLookupDB_;
};

}  // namespace KVNUnit4
