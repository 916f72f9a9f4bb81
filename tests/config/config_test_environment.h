#pragma once
// What the configuration engine's tests put in place of its heavier components: the conversion
// service's private classes filled with the conversion tests' doubles, a fluid facade and a unit
// catalogue that start without their databases, and a fluidset file component that can be told
// to fail its start. Each registers in the object tree under its own key as the real one does.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "automation/class_registry.h"
#include "automation/runtime_error.h"
#include "catalogues/units3/application.h"
#include "config/multifluidfile/file_component.h"
#include "fluid/facade/application.h"
#include "tests/conversion/conversion_test_environment.h"

namespace KVNFluidConfigDLL::testing {

class FluidFacadeDouble : public KVNFluid::Application {
 private:
  std::string CreateDependencies() override { return {}; }
};

class UnitCatalogueDouble : public KVNUnit3::Application {
 protected:
  std::string CreateDependencies() override { return {}; }
};

class FailingUnitCatalogueDouble : public KVNUnit3::Application {
 public:
  static constexpr const char* kInitText = "The unit catalogue cannot start.";

 protected:
  std::string CreateDependencies() override { return kInitText; }
};

class FileComponentDouble : public KVNMultiFluidFile::FileComponent {
 public:
  explicit FileComponentDouble(std::string sInitText) : sInitText_(std::move(sInitText)) {}
  FileComponentDouble(const FileComponentDouble&) = delete;
  FileComponentDouble& operator=(const FileComponentDouble&) = delete;
  ~FileComponentDouble() override {
    if (oDebug_) oDebug_->LogClassTerm(lClassID_);
  }
  std::string ClassInitialize(std::shared_ptr<KVNDebugDLL::Application> oDebug) override {
    oDebug_ = std::move(oDebug);
    lClassID_ = oDebug_->LogClassInit("FileApp");
    return sInitText_;
  }
  // The set-up tests call no file member; a call fails as a member the double lacks.
  std::string ReadData(const std::string& /*sPath*/, const std::string& /*sKey*/,
                       const std::shared_ptr<KVNDataClassic::Data>& /*oData*/) override {
    return automation::StandardDescription(automation::error::kMemberNotFound);
  }
  std::string WriteData(const std::shared_ptr<KVNDataClassic::Data>& /*oData*/, const std::string& /*sPath*/,
                        const std::string& /*sKey*/) override {
    return automation::StandardDescription(automation::error::kMemberNotFound);
  }
  const std::shared_ptr<KVNDebugDLL::Application>& oDebug() const { return oDebug_; }

 private:
  std::string sInitText_;
  std::shared_ptr<KVNDebugDLL::Application> oDebug_;
  std::int32_t lClassID_ = 0;
};

// Replaces the class registered under `sName` by `Double`, created as `Base`, for its lifetime.
template <typename Base, typename Double>
automation::ScopedRegistration Replaced(const std::string& sName) {
  return {sName,
          automation::ScopedRegistration::Double<Base>(sName, [] { return std::make_shared<Double>(); })};
}

// The conversion service's private classes and the fluid facade as doubles.
struct ConversionDoubles {
  using Journal = KVNMultiFluidDLL::testing::Journal;
  using Method = KVNMultiFluidDLL::LinearisationMethod;
  using MethodDouble = KVNMultiFluidDLL::testing::MethodDouble;

  std::shared_ptr<Journal> journal = std::make_shared<Journal>();
  KVNMultiFluidDLL::ScopedFill<KVNMultiFluidDLL::clsCalculations> calculations{
      KVNMultiFluidDLL::CalculationsCreator(),
      [j = journal] { return std::make_shared<KVNMultiFluidDLL::testing::CalculationsDouble>(j); }};
  KVNMultiFluidDLL::ScopedFill<Method> poly{KVNMultiFluidDLL::MethodClasses()[0].creator, [j = journal] {
                                              return std::make_shared<MethodDouble>(j, "clsLinPoly");
                                            }};
  KVNMultiFluidDLL::ScopedFill<Method> lut{KVNMultiFluidDLL::MethodClasses()[1].creator, [j = journal] {
                                             return std::make_shared<MethodDouble>(j, "clsLinLut");
                                           }};
  KVNMultiFluidDLL::ScopedFill<Method> freq{KVNMultiFluidDLL::MethodClasses()[2].creator, [j = journal] {
                                              return std::make_shared<MethodDouble>(j, "clsLinFreq");
                                            }};
  automation::ScopedRegistration fluidFacade =
      Replaced<KVNFluid::Application, FluidFacadeDouble>("KVNFluid.Application");
};

// The object-tree paths in log messages of the "ObjTree" category ("Init MervaneDLL3.MFDLL4"), in
// log order, of the entries that began (bInit) or ended, each without the ID digits of its keys.
inline std::vector<std::string> TreePaths(const std::vector<std::string>& asMessages, bool bInit) {
  const std::string marker = bInit ? "Init " : "Term ";
  std::vector<std::string> paths;
  for (const auto& sMessage : asMessages) {
    const auto at = sMessage.find(marker);
    if (at == std::string::npos) continue;
    std::string sPath;
    for (const char c : sMessage.substr(at + marker.size())) {
      if (c == '\r' || c == ' ') break;
      if (c < '0' || c > '9') sPath += c;
    }
    paths.push_back(sPath);
  }
  return paths;
}

}  // namespace KVNFluidConfigDLL::testing
