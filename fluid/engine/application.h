#pragma once
// The fluid-property engine (KVNFluid2.Application): loads the fluid-property library from its
// configured folder, reads its version texts and table of fluid names, opens the look-up database
// (whose fluid records form the local catalogue), answers fluid lists and name searches and makes
// fluid and mixture components by name. Failures are raised through the diagnostics object with
// "Application." and the procedure in front of their source; user errors name KVNFluid2.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "fluid/engine/component.h"
#include "fluid/engine/name_table.h"
#include "framework/application_base.h"
#include "framework/raising_procedure.h"

namespace KVNLookupDB {
class Application;
}

namespace KVNFluid2 {

class PelorixModule;

class Application : public framework::RaisingApplication, public std::enable_shared_from_this<Application> {
 public:
  Application();
  ~Application() override;

  std::string sPelorixVersion() const;
  std::string sPelorixDatabaseVersion() const;
  const std::string& sOxal23PelorixDir() const { return sOxal23PelorixDir_; }

  // A fluid or mixture component. sFluid may be a mixture text (which sets the mixture arguments),
  // "Custom" (any case, blanks around it) or a fluid name, which comes back in the casing of the
  // name table. User errors 615 (not known) and 616 (several names differ only in case).
  std::shared_ptr<Component> CreateName(std::string& sFluid, std::int32_t& lMixType,
                                        std::vector<std::string>& asFluid, std::vector<double>& adFraction,
                                        double& dTempK, double& dPressPa,
                                        const std::string& sCustomName = {});
  std::shared_ptr<Component> CreateName(std::string& sFluid, const std::string& sCustomName = {});
  // CreateName with the custom name, or "Mixture" when it is empty.
  std::shared_ptr<Component> CreateFluid(std::string& sFluid, std::int32_t& lMixType,
                                         std::vector<std::string>& asFluid, std::vector<double>& adFraction,
                                         double& dTempK, double& dPressPa,
                                         const std::string& sCustomName = {});

  std::vector<std::string> GetListFluid();
  std::vector<std::string> GetListLongName(const std::string& sName);
  std::vector<std::string> FindName(const std::string& sFilter, bool bExactMatch);
  void FindLongName(const std::string& sFilter, bool bExactMatch, std::vector<std::string>& asLongName,
                    std::vector<std::string>& asName);

  // The library's counts, -1 without a loaded library.
  std::int32_t GetNrOfPelorixFluidHandles() const;
  std::int32_t GetMaxPelorixFluidHandles() const;

  // For the components: the loaded library, nothing when none is.
  const PelorixModule* Pelorix() const { return pelorix_.get(); }
  bool bNewLayout() const { return bNewLayout_; }

 private:
  KVNDebugDLL::Application& Debug() const;
  KVNLookupDB::Application& LookupDB() const;
  std::string CreateDependencies() override;
  // A public member's failure handler: raised again with "Application." and the procedure.
  template <typename Body>
  auto Procedure(const char* sProcedure, Body&& body) const -> decltype(body()) {
    return framework::RaisingProcedure(oDebug().get(), std::string("Application.") + sProcedure,
                                       std::forward<Body>(body));
  }

  void LoadPelorix();
  // The folder the library is expected in; empty when the program-files folder is not found.
  std::string PelorixFolder();
  void ReadVersions();
  void SetPelorixFluids();

  // CreateName's steps.
  bool FixPelorixFluidCasingAndGetLongNames(std::string& sFluid, std::vector<std::string>& asLongName);
  std::shared_ptr<KVNLookupDB::Component> TryCreateName(const std::string& sFluid);
  std::vector<std::string> FindNamesInTable(const std::string& sFilter, bool bExactMatch) const;

  std::shared_ptr<KVNLookupDB::Application> lookup_;
  std::shared_ptr<PelorixModule> pelorix_;
  bool bNewLayout_ = false;
  std::string sOxal23PelorixDir_;
  NameTable names_;
};

}  // namespace KVNFluid2
