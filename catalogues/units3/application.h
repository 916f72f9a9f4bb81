#pragma once
// KVNUnit3.Application: the unit catalogue of the standards database. It hands out unit records
// found by a unit's name, code, component key or fieldbus unit text, lists the unit types of a
// fieldbus sensor type and the units of a unit type in the order of their relations, looks up the
// unit type of a unit and converts values between units. The first Application of the process
// loads the catalogue; all share it. Every method returns "" or an error text.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "catalogues/units3/unit_records.h"
#include "framework/application_base.h"

namespace KVNCompDB {
class Application;
class Component;
class Components;
}  // namespace KVNCompDB

namespace KVNUnit3 {

class Application : public framework::TextApplication {
 public:
  Application();
  ~Application() override;

  // oUnit is emptied first; it receives the new record only on success.
  std::string Create(const automation::Variant& vntKey, std::shared_ptr<Component>& oUnit);
  // A sensor type the catalogue does not hold gives one empty name and a warning.
  std::string GetListUnitType(std::int32_t lFBSensorType, std::vector<std::string>& asUnitTypes);
  std::string GetListFBUnit(const std::string& sUnitType, std::vector<std::string>& asFBUnits);
  void Terminate(std::shared_ptr<Component>& oComp);
  void Terminate(std::shared_ptr<ComponentType>& oComp);
  // The unit type and the conversion are virtual, so that a caller's tests can stand in for the
  // catalogue.
  virtual std::string GetUnitType(const automation::Variant& vntUnit, std::string& sUnitType);
  std::string GetUnitTypeCode(const automation::Variant& vntUnit, std::int32_t& lUnitTypeCode);
  // Through the base unit of the units' type; a conversion value applies to its side when it is
  // above 0 and not 1. What the type rules or the factors refuse comes back in sWarning (which
  // must be empty on entry), with "" as result.
  virtual std::string ConvertUnit(double dValueFrom, const std::string& sUnitFrom, const std::string& sUnitTo,
                                  double& dValueTo, std::string& sWarning, double dConvValFrom = 0.0,
                                  double dConvValTo = 0.0);
  std::string GetListUnit(const std::string& sUnitType, std::vector<std::string>& asUnits,
                          std::vector<std::int32_t>& alUnits);

 protected:
  std::string CreateDependencies() override;

 private:
  std::string LoadCatalogue();
  std::string SelectComponents(std::int32_t lCompTypeCode,
                               std::shared_ptr<KVNCompDB::Components>& oComponents,
                               const std::string& sFilter);
  // The component key of the unit whose fieldbus unit text is sText, searched once.
  std::string ResolveFBUnit(const std::string& sText, automation::Variant& vntKey);
  // The units of a unit type, in relation order, each with its data read.
  std::string UnitsOfType(const char* sProcedure, const std::string& sUnitType,
                          std::vector<std::shared_ptr<KVNCompDB::Component>>& units);
  // Runs `read` on the unit-type record of the unit named by vntUnit.
  std::string ReadUnitType(const char* sProcedure, const automation::Variant& vntUnit,
                           const std::function<void(catalogues::Component&)>& read);

  std::shared_ptr<KVNCompDB::Application> oCompDB_;
};

}  // namespace KVNUnit3
