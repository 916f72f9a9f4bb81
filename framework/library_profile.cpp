#include "framework/library_profile.h"

#include <array>
#include <string>

#include "automation/runtime_error.h"
#include "automation/text.h"

namespace framework {

namespace {

using B = GeneralBuild;
using C = DoubleComparison;
using E = ErrorInformationLayout;
using G = GeneralCreatedBy;

constexpr std::array kProfiles{
    LibraryProfile{
        .sName = "Mervane", .build = B::kB, .errorInformation = E::kOlder, .bProgramVersionText = true},
    LibraryProfile{.sName = "KVNDataClassic", .build = B::kE, .errorInformation = E::kOlder},
    LibraryProfile{.sName = "KVNBusComTalnetDLL", .build = B::kB},
    LibraryProfile{.sName = "KVNBusCom", .build = B::kB, .bRegistersComponent = true},
    LibraryProfile{.sName = "KVNBusInstruments", .build = B::kB, .bRegistersComponent = true},
    LibraryProfile{.sName = "KVNMultiFluidWriteFB", .build = B::kB, .errorInformation = E::kOlder},
    LibraryProfile{.sName = "KVNCommonDB", .build = B::kC, .bRegistersComponent = true},
    LibraryProfile{.sName = "KVNCommonDB2", .build = B::kE, .generalCreatedBy = G::kFirstClassInitialize},
    LibraryProfile{.sName = "KVNCompDB",
                   .build = B::kD,
                   .errorInformation = E::kOlder,
                   .bRegistersComponent = true,
                   .bHandsOutHeldFileHandling = true},
    LibraryProfile{.sName = "KVNRelations", .build = B::kD, .bRegistersComponent = true},
    LibraryProfile{.sName = "KVNLookupDB",
                   .build = B::kD,
                   .generalCreatedBy = G::kFirstClassInitialize,
                   .bRaisesChainFailure = true},
    LibraryProfile{.sName = "KVNUnit3", .build = B::kB},
    LibraryProfile{.sName = "KVNUnit4",
                   .build = B::kE,
                   .comparison = C::kFifteenDigits,
                   .sApplicationModule = "KVNUnit4_Application"},
    LibraryProfile{.sName = "KVNRestriction", .build = B::kB, .bRegistersComponent = true},
    LibraryProfile{.sName = "KVNFlowConversion", .build = B::kB, .bRegistersComponent = true},
    LibraryProfile{.sName = "KVNFluid2", .build = B::kA, .comparison = C::kTolerance, .dTolerance = 1e-15},
    LibraryProfile{.sName = "KVNFluid", .build = B::kA},
    LibraryProfile{.sName = "KVNSensor2",
                   .build = B::kB,
                   .comparison = C::kTolerance,
                   .dTolerance = 1e-14,
                   .sApplicationModule = "KVNSensor2_Application"},
    LibraryProfile{.sName = "KVNSensor",
                   .build = B::kB,
                   .comparison = C::kFifteenDigits,
                   .bRegistersComponent = true,
                   .sRegisteredExtension = ""},
    LibraryProfile{.sName = "KVNSensorDB", .build = B::kB, .sApplicationModule = "KVNSensorDB_Application"},
    LibraryProfile{
        .sName = "KVNControlValve2", .build = B::kB, .comparison = C::kTolerance, .dTolerance = 3e-9},
    LibraryProfile{.sName = "KVNControlValve",
                   .build = B::kB,
                   .comparison = C::kFifteenDigits,
                   .bRegistersComponent = true,
                   .sRegisteredExtension = ""},
    LibraryProfile{
        .sName = "KVNValveAssy", .build = B::kB, .bRegistersComponent = true, .sRegisteredExtension = ""},
    LibraryProfile{.sName = "KVNMath", .build = B::kE, .bRegistersComponent = true},
    LibraryProfile{.sName = "oxal3",
                   .build = B::kB,
                   .comparison = C::kTolerance,
                   .dTolerance = 1e-9,
                   .errorInformation = E::kOlder,
                   .generalCreatedBy = G::kClassInitializeWhenMissing},
    LibraryProfile{.sName = "KVNMultiFluidDLL", .build = B::kE, .errorInformation = E::kOlder},
    LibraryProfile{.sName = "KVNFluidConfigDLL", .build = B::kE, .errorInformation = E::kOlder},
    LibraryProfile{.sName = "KVNMultiFluidFile", .build = B::kE},
};

}  // namespace

std::span<const LibraryProfile> LibraryProfiles() { return kProfiles; }

const LibraryProfile& LibraryProfileOf(std::string_view sName) {
  for (const auto& profile : kProfiles) {
    if (automation::EqualsNoCase(profile.sName, sName)) return profile;
  }
  throw automation::RuntimeError(automation::error::kInvalidProcedureCall, "LibraryProfileOf",
                                 "No library named '" + std::string(sName) + "'");
}

}  // namespace framework
