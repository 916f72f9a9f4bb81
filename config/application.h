#pragma once
// KVNFluidConfigDLL.Application, the fluidset configuration engine that the main program and the
// fluidset editor talk to. It chooses the application variant, creates the components of that
// variant (the engine component with the instrument data object, the fieldbus fluidset reader and
// writer, and, by variant, the fluidset file component, the unit catalogue and the fluid facade),
// reads the instrument's properties and record at connect, passes the unit lists on, lists the
// fluids offered, checks sealing materials and reads and writes fluidset files. Members return ""
// or the error text unless said otherwise.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/variant.h"
#include "bus/messaging/i_conversation.h"
#include "catalogues/units3/application.h"
#include "config/engine_component.h"
#include "config/multifluidfile/file_component.h"
#include "datamodel/data.h"
#include "fieldbus_io/application.h"
#include "fluid/facade/application.h"
#include "framework/application_base.h"

namespace KVNFluidConfigDLL {

class Application : public framework::TextApplication {
 public:
  static constexpr const char* kName = "KVNFluidConfigDLL.Application";
  // The number of fluidset slots of the data object: nine by fluid number and the scratch slot.
  static constexpr std::size_t kFluidsetSlots = 10;

  Application();
  ~Application() override;

  // The application variant: 1 converts fluidsets, 2 reads and writes fluidset files, -1 and 3
  // accept every instrument; 0 until chosen. Only the first non-zero assignment counts.
  void lApp(std::int32_t lValue);
  std::int32_t lApp() const { return lApp_; }
  // The program's certificate text; its first two letters choose the variant left at 0.
  void sCalCertString(const std::string& sValue) { sCalCertString_ = sValue; }
  // The customer word as read; its users compare it trimmed and in upper case.
  const std::string& sCustomer() const { return sCustomer_; }

  const std::shared_ptr<KVNDataClassic::Data>& oData() const { return oData_; }
  // From now on every operation works on the object given, and the release hands it back.
  void oData(std::shared_ptr<KVNDataClassic::Data> oData) { oData_ = std::move(oData); }
  // The conversion service's fluid object in variant 1; nothing in every other variant.
  std::shared_ptr<KVNFluid::Component> oKVNFluid() const;

  // Prepares the conversion for the calculation-method letters, which are kept also after a
  // failure; outside variant 1 the engine component has no such member.
  std::string InitializeConversion(const std::string& sInfo);
  const std::string& sCalcInfo() const { return sCalcInfo_; }

  // At connect, in this order. The first reads "InitReset" (73: the instrument is booting, which
  // comes back as the warning) and has the writer determine the capability word; the second reads
  // the instrument record and marks no fluidset as fully read.
  std::string DetermineInstrumentProperties(KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning);
  std::string ReadInstrumentData(KVNBusComTalnetDLL::IConversation* oCom, std::string& sWarning);
  std::int32_t lInstrProp() const { return lInstrProp_; }
  // The "InitReset" value of the last connect; empty before the first connect and after a failed
  // read, so that a value of 0 read from the instrument stays apart from no value at all.
  std::optional<std::int32_t> lInitResetAtConnect() const { return lInitResetAtConnect_; }
  const std::array<bool, kFluidsetSlots>& abFluidsetRead() const { return abFluidsetRead_; }

  // The unit types allowed for a fieldbus sensor type (its low seven bits); raises its failures.
  std::string GetListUnitType(std::int32_t lSensorType, std::vector<std::string>& asUnitTypes,
                              std::string& sWarning);
  // The fieldbus unit names of a unit type given with or without trailing blanks.
  std::string GetListFBUnit(const std::string& sUnitType, std::vector<std::string>& asFBUnits,
                            std::string& sWarning);
  // The name of the unit type of the unit named sUnit; raises its failures.
  std::string GetUnitType(const automation::Variant& sUnit, std::string& sUnitType);

  // The fluids a fluidset may be converted to on the connected instrument (its properties word and
  // the customer word choose the list); sRemovedFluids comes back as one "". The error text comes
  // in the Variant. The sensor type and sWarning are not used.
  automation::Variant GetListFluid(std::int32_t lSensorType, std::vector<std::string>& asFluids,
                                   std::string& sWarning, std::vector<std::string>& sRemovedFluids);
  // Whether the name, trimmed and in any case, is on that list; False when it cannot be built.
  bool IsInFluidList(const std::string& sFluid);

  // Whether the instrument's sealing materials (sSeals of the instrument record) withstand the
  // fluid at the temperature (°C) and pressure (bar (a)); an incompatible position comes back as
  // the warning, a fluid the table does not know as bKnownFluid False.
  std::string CheckSealingMaterialCompatibility(const std::string& sFluid, double dTemperatureC,
                                                double dPressureBara, std::string& sWarning,
                                                bool& bKnownFluid);

  // Fluidset files, in the variant that has the fluidset file component. ReadFile loads the first
  // fluidset of the file into the scratch slot, as the certificate string's fluidset, when the file
  // belongs to this instrument in its present calibration state (else the warning says why);
  // WriteFile saves the whole data object. sWarning of WriteFile is not used.
  std::string ReadFile(const std::string& sPath, const std::string& sKey, std::string& sWarning);
  std::string WriteFile(const std::string& sPath, const std::string& sKey, std::string& sWarning);

 private:
  std::string CreateDependencies() override;
  std::string Initialize();
  void DetermineAppVariant();
  std::string CustomerWord() const;
  std::string ReadInitReset(KVNBusComTalnetDLL::IConversation& oCom, std::string& sWarning);
  std::string ApplyCustomerPropertiesRule(KVNBusComTalnetDLL::IConversation& oCom);
  std::string GetInstrumentSealingMaterial(std::int32_t lPosition, std::int32_t& lCode);
  std::string GetCompatibleSealingMaterials(std::int32_t lPosition, const std::string& sFluid,
                                            double dTemperatureK, double dPressurePa,
                                            std::vector<std::int32_t>& alCodes);

  std::int32_t lApp_ = 0;
  std::string sCalCertString_;
  std::string sCustomer_;
  std::shared_ptr<KVNDataClassic::Data> oData_;
  std::optional<EngineComponent> oEngine_;
  std::shared_ptr<KVNMultiFluidWriteFB::Application> oWriteFB_;
  std::shared_ptr<KVNMultiFluidFile::FileComponent> oFileComp_;
  std::shared_ptr<KVNUnit3::Application> oUnitComp_;
  std::shared_ptr<KVNFluid::Application> oFluidComp_;
  std::int32_t lInstrProp_ = 0;
  std::optional<std::int32_t> lInitResetAtConnect_;
  std::array<bool, kFluidsetSlots> abFluidsetRead_{};
  std::string sCalcInfo_;
};

}  // namespace KVNFluidConfigDLL
