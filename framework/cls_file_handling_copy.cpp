// clsFileHandling.CopyFile: one file installed with the version-checked install routine, the
// user asked what to do when the install fails in a way that may pass, and the installed file
// counted as a shared file in the registry stand-in when the caller asks for that.

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "automation/conversions.h"
#include "automation/prompter.h"
#include "automation/runtime_error.h"
#include "framework/cls_file_handling.h"
#include "framework/registry_file.h"
#include "framework/version_install.h"

namespace framework {
namespace {

enum Outcome { kUndecided = 0, kInstalled = 1, kNotInstalled = 2, kUpToDate = 3 };

constexpr std::size_t kMaxPath = 260;
constexpr const char* kCopyTitle = "Routine: CopyFile";
constexpr const char* kSharedDLLsKey = R"(SOFTWARE\Microsoft\Windows\CurrentVersion\SharedDLLs)";

// What CopyFile does with a result of the install routine, in the order the bits are tested.
enum class Handling { kRetryForced, kRetryPrompt, kFailure };
struct ResultRule {
  std::uint32_t uBits;
  Handling handling;
  std::int32_t lMessage;
};
constexpr ResultRule kResultRules[] = {
    {install::kDifferentLanguage | install::kDifferentCodePage | install::kDifferentType,
     Handling::kRetryForced, 0},
    {install::kWriteProtected, Handling::kRetryPrompt, 432},
    {install::kFileInUse, Handling::kRetryPrompt, 433},
    {install::kOutOfSpace, Handling::kRetryPrompt, 434},
    {install::kAccessViolation, Handling::kRetryPrompt, 435},
    {install::kSharingViolation, Handling::kRetryPrompt, 436},
    {install::kOutOfMemory, Handling::kRetryPrompt, 437},
    {install::kCannotCreate, Handling::kFailure, 438},
    {install::kCannotDelete, Handling::kFailure, 439},
    {install::kCannotRename, Handling::kFailure, 440},
    {install::kCannotReadSource, Handling::kFailure, 441},
    {install::kCannotReadDestination, Handling::kFailure, 442},
    {install::kBufferTooSmall, Handling::kFailure, 443},
};

ResultRule RuleOf(std::uint32_t uResult) {
  for (const auto& rule : kResultRules) {
    if ((uResult & rule.uBits) != 0) return rule;
  }
  return {uResult, Handling::kFailure, -1};
}

// The leading number of a text as the run time's Val reads it: blanks, tabs and line feeds
// skipped anywhere, "&H" and "&O" for hexadecimal and octal digits, reading stops at the first
// character that cannot continue the number; 0 without one. Rounded half to even.
std::int64_t LeadingNumber(const std::string& sText) {
  std::string sKept;
  for (const char c : sText) {
    if (c != ' ' && c != '\t' && c != '\n') sKept += c;
  }
  if (sKept.size() > 1 && sKept[0] == '&' &&
      (sKept[1] == 'H' || sKept[1] == 'h' || sKept[1] == 'O' || sKept[1] == 'o')) {
    const int base = (sKept[1] == 'H' || sKept[1] == 'h') ? 16 : 8;
    std::int64_t number = 0;
    (void)std::from_chars(sKept.data() + 2, sKept.data() + sKept.size(), number, base);
    return number;
  }
  const char* begin = sKept.data();
  if (!sKept.empty() && sKept[0] == '+') ++begin;
  for (char& c : sKept) {
    if (c == 'D' || c == 'd') c = 'E';
  }
  double number = 0.0;
  (void)std::from_chars(begin, sKept.data() + sKept.size(), number);
  return static_cast<std::int64_t>(automation::RoundHalfEven(number));
}

bool Answered(int answer, automation::PromptAnswer expected) { return answer == static_cast<int>(expected); }

}  // namespace

bool clsFileHandling::CopyFile(const std::string& sSourceDir, const std::string& sDestDir,
                               const std::string& strSrcName, const std::string& strDestName, bool fShared,
                               bool fSystem, bool bForceCopy) {
  std::string sSource = sSourceDir;
  std::string sDest = sDestDir;
  AddDirSep(sSource);
  AddDirSep(sDest);
  if (DetectFile(sSource + strSrcName) == 5) return false;
  if ((sDest + strDestName).size() >= kMaxPath) {
    ShowMessage(LoadMessageText(473) + "\r\n" + sDest + strDestName, automation::msgbox::kOkOnly, kCopyTitle);
    return false;
  }
  if (!MakePath(sDest)) return false;
  (void)automation::Attempt([&] { sDest = GetLongPathName(sDest); });
  AddDirSep(sDest);
  const bool bExisted = FileExists(sDest + strDestName) != 0;

  InstallCall call{bForceCopy ? install::kForceInstall : 0, strSrcName, strDestName, sSource, sDest};
  std::string sTempFile;
  std::string sMessage;
  std::uint32_t uResult = 0;
  Outcome outcome = kUndecided;
  while (outcome == kUndecided) {
    // The install routine expects a destination file to replace.
    if (FileExists(sDest + strDestName) == 0) {
      std::FILE* created = std::fopen((sDest + strDestName).c_str(), "ab");
      if (created != nullptr) std::fclose(created);
    }
    sTempFile.clear();
    uResult = CurrentInstallRoutine()(call, sTempFile);
    if (uResult == 0) {
      outcome = kInstalled;
      break;
    }
    if ((uResult & install::kSourceOld) != 0) {
      outcome = kUpToDate;
      break;
    }
    const ResultRule rule = RuleOf(uResult);
    if (rule.handling == Handling::kRetryForced) {
      call.uFlags = install::kForceInstall;
      continue;
    }
    if (rule.handling == Handling::kFailure) {
      if (rule.lMessage > 0) sMessage = LoadMessageText(rule.lMessage);
      ShowMessage(sMessage + LoadMessageText(444), automation::msgbox::kExclamation, kCopyTitle);
      outcome = kNotInstalled;
      break;
    }
    sMessage = sDest + strDestName + "\r\n\r\n" + LoadMessageText(rule.lMessage);
    if (rule.uBits == install::kOutOfSpace) sMessage += sDest.substr(0, 2);
    const std::string& sTitle = sProductName_;
    int answer = ShowMessage(sMessage,
                             automation::msgbox::kAbortRetryIgnore | automation::msgbox::kExclamation |
                                 automation::msgbox::kDefaultButton2,
                             sTitle);
    if (bNoUserInput_) answer = static_cast<int>(automation::PromptAnswer::Abort);
    if (Answered(answer, automation::PromptAnswer::Abort)) return false;
    if (Answered(answer, automation::PromptAnswer::Ignore)) {
      if (bIgnoreConfirmed_) {
        outcome = kNotInstalled;
      } else {
        bIgnoreConfirmed_ = true;
        const int sure = ShowMessage(
            sMessage + "\r\n\r\n" + LoadMessageText(446),
            automation::msgbox::kYesNo | automation::msgbox::kQuestion | automation::msgbox::kDefaultButton2,
            sTitle);
        if (Answered(sure, automation::PromptAnswer::Yes)) outcome = kNotInstalled;
      }
    }
  }
  if ((uResult & install::kTempFile) != 0 && !sTempFile.empty()) {
    std::error_code error;
    std::filesystem::remove(sTempFile, error);
  }
  if (outcome != kInstalled && outcome != kUpToDate) return false;
  if (fShared || fSystem) IncrementSharedCount(sDest + strDestName, bExisted);
  return true;
}

// A new file starts at 1, a file that was there but not counted at 2, a counted one goes up by 1.
void clsFileHandling::IncrementSharedCount(const std::string& sPath, bool bExisted) {
  std::string sLongPath;
  if (automation::Attempt([&] { sLongPath = GetLongPathName(sPath); })) return;
  if (!RegistryFile::CreateKey(kSharedDLLsKey).empty()) {
    ShowMessage(LoadMessageText(462), automation::msgbox::kExclamation, "Routine: RegCreateKey");
    return;
  }
  std::uint32_t uCount = bExisted ? 1 : 0;
  const RegistryFile::Value value = RegistryFile::Read(kSharedDLLsKey, sLongPath);
  if (value.type == RegistryFile::Type::kDword ||
      (value.type == RegistryFile::Type::kBinary && value.lBytes == 4)) {
    uCount = value.uNumber;
  } else if (value.type == RegistryFile::Type::kText) {
    const std::int64_t lNumber = LeadingNumber(value.sText);
    uCount = lNumber < 0 || lNumber > 0xFFFFFFFE ? 0 : static_cast<std::uint32_t>(lNumber);
  }
  if (!RegistryFile::WriteNumber(kSharedDLLsKey, sLongPath, uCount + 1).empty()) {
    ShowMessage(LoadMessageText(462), automation::msgbox::kExclamation, "Routine: RegSetNumericValue");
  }
}

}  // namespace framework
