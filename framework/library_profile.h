#pragma once
// How the framework is built into each library: which bootstrap chain its general object builds,
// how its modMain compares Doubles and words its error information, and which standard steps its
// Application takes. One row per component library (and the main program), as data.

#include <span>
#include <string_view>

namespace framework {

// The member set and constructor steps of the general object (clsGeneral).
enum class GeneralBuild {
  kA,  // folder, setting, diagnostics object, then the held file-handling object
  kB,  // folder, setting, diagnostics object
  kC,  // folder and setting only
  kD,  // the held file-handling object only
  kE,  // nothing
};

enum class DoubleComparison {
  kNone,           // the library carries no tolerant comparison
  kTolerance,      // a difference strictly below the tolerance counts as 0
  kFifteenDigits,  // both operands rounded to 15 significant digits, then subtracted
};

enum class ErrorInformationLayout {
  kNewer,  // with the "Descr.:" line
  kOlder,  // without it
};

enum class GeneralCreatedBy {
  kFirstConstructor,            // the first Application's constructor
  kFirstClassInitialize,        // the first Application's ClassInitialize
  kClassInitializeWhenMissing,  // any Application's ClassInitialize that finds it missing
};

struct LibraryProfile {
  std::string_view sName;
  GeneralBuild build = GeneralBuild::kE;
  DoubleComparison comparison = DoubleComparison::kNone;
  double dTolerance = 0.0;
  ErrorInformationLayout errorInformation = ErrorInformationLayout::kNewer;
  GeneralCreatedBy generalCreatedBy = GeneralCreatedBy::kFirstConstructor;
  // ClassInitialize registers the library in the application register of its setting object.
  bool bRegistersComponent = false;
  // The extension of the library's key in that register ("" registers the bare name).
  std::string_view sRegisteredExtension = ".dll";
  // oFileHandling hands out the held object instead of a new one on every read.
  bool bHandsOutHeldFileHandling = false;
  // A failure of the build D chain is raised instead of kept in sError.
  bool bRaisesChainFailure = false;
  // The main program: "V", major, ".", two-digit minor and the comments field.
  bool bProgramVersionText = false;
  // The module named in the error information of a raising CreateDebugObject and in the call
  // trace of a text-returning ClassInitialize.
  std::string_view sApplicationModule = "Application";
};

std::span<const LibraryProfile> LibraryProfiles();

// The row of a library, found without case; raises error 5 naming it when there is none.
const LibraryProfile& LibraryProfileOf(std::string_view sName);

}  // namespace framework
