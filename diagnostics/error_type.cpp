#include "diagnostics/error_type.h"

#include <array>

#include "automation/runtime_error.h"

namespace KVNDebugDLL {

namespace {

struct NumberRange {
  std::int32_t first;
  std::int32_t last;
  std::string_view type;
};

constexpr std::string_view kGeneral = "General run-time";
constexpr std::string_view kFileSystem = "File System (disk, directory or file) access";
constexpr std::string_view kObjectValue = "Form, control, property or object value";
constexpr std::string_view kOle = "Object Linking and Embedding";
constexpr std::string_view kOdbc = "ODBC";
constexpr std::string_view kClipboard = "Clipboard access or format";
constexpr std::string_view kDesignTime = "Design-time";
constexpr std::string_view kDataAccess = "Data Access";
constexpr std::string_view kOdbcNetwork = "ODBC Network";
constexpr std::string_view kReplication = "Replication";
constexpr std::string_view kCommonDialog = "Common Dialog";
constexpr std::string_view kGrid = "Grid control";
constexpr std::string_view kOleContainer = "OLE Container Control";
constexpr std::string_view kCustomControl = "Custom Control or user defined";

constexpr std::array kErrorTypes{
    NumberRange{3, 46, kGeneral},
    NumberRange{47, 49, kFileSystem},
    NumberRange{50, 51, kGeneral},
    NumberRange{52, 69, kFileSystem},
    NumberRange{70, 70, "Network "},
    NumberRange{71, 76, kFileSystem},
    NumberRange{91, 95, "Non-initialzed object or variant"},
    NumberRange{260, 260, kObjectValue},
    NumberRange{280, 298, "Dynamic Data Exchange protocol"},
    NumberRange{320, 394, kObjectValue},
    NumberRange{400, 404, "Form or MDI child form"},
    NumberRange{420, 425, "Object reference"},
    NumberRange{426, 426, "Form or MDI child form"},
    NumberRange{429, 430, kOle},
    NumberRange{432, 432, kOle},
    NumberRange{438, 438, kOle},
    NumberRange{440, 440, kOle},
    NumberRange{442, 443, kOle},
    NumberRange{445, 451, kOle},
    NumberRange{452, 453, kFileSystem},
    NumberRange{454, 455, kGeneral},
    NumberRange{457, 457, kOdbc},
    NumberRange{458, 458, kOle},
    NumberRange{460, 461, kClipboard},
    NumberRange{480, 481, "Picturebox or image control"},
    NumberRange{482, 484, "Printer access"},
    NumberRange{485, 485, "Picturebox or image control"},
    NumberRange{520, 521, kClipboard},
    NumberRange{600, 646, kOdbc},
    NumberRange{708, 708, kFileSystem},
    NumberRange{709, 711, kDesignTime},
    NumberRange{712, 713, kFileSystem},
    NumberRange{714, 715, kDesignTime},
    NumberRange{716, 716, kFileSystem},
    NumberRange{717, 718, kDesignTime},
    NumberRange{719, 719, kFileSystem},
    NumberRange{720, 721, kDesignTime},
    NumberRange{722, 722, kFileSystem},
    NumberRange{723, 724, kDesignTime},
    NumberRange{725, 725, kFileSystem},
    NumberRange{726, 729, kDesignTime},
    NumberRange{730, 731, kFileSystem},
    NumberRange{732, 785, kDesignTime},
    NumberRange{2055, 2055, kDataAccess},
    NumberRange{2390, 2390, kDataAccess},
    NumberRange{2420, 2477, kDataAccess},
    NumberRange{3000, 3005, kDataAccess},
    NumberRange{3006, 3006, kOdbcNetwork},
    NumberRange{3007, 3007, kDataAccess},
    NumberRange{3008, 3009, kOdbcNetwork},
    NumberRange{3010, 3044, kDataAccess},
    NumberRange{3045, 3046, kOdbcNetwork},
    NumberRange{3047, 3049, kDataAccess},
    NumberRange{3050, 3052, kOdbcNetwork},
    NumberRange{3053, 3185, kDataAccess},
    NumberRange{3186, 3189, kOdbcNetwork},
    NumberRange{3190, 3195, kDataAccess},
    NumberRange{3196, 3197, kOdbcNetwork},
    NumberRange{3198, 3210, kDataAccess},
    NumberRange{3211, 3212, kOdbcNetwork},
    NumberRange{3213, 3217, kDataAccess},
    NumberRange{3218, 3218, kOdbcNetwork},
    NumberRange{3219, 3224, kDataAccess},
    NumberRange{3225, 3225, kOdbcNetwork},
    NumberRange{3226, 3259, kDataAccess},
    NumberRange{3260, 3261, kOdbcNetwork},
    NumberRange{3262, 3451, kDataAccess},
    NumberRange{3452, 3453, kReplication},
    NumberRange{3454, 3454, kDataAccess},
    NumberRange{3455, 3461, kReplication},
    NumberRange{3462, 3462, kDataAccess},
    NumberRange{3463, 3463, kReplication},
    NumberRange{3465, 3465, kReplication},
    NumberRange{3472, 3472, kReplication},
    NumberRange{3485, 3492, kReplication},
    NumberRange{3499, 3499, kReplication},
    NumberRange{3510, 3510, kReplication},
    NumberRange{3515, 3515, kReplication},
    NumberRange{3520, 3520, kReplication},
    NumberRange{3532, 3533, kReplication},
    NumberRange{3545, 3546, kReplication},
    NumberRange{3548, 3550, kReplication},
    NumberRange{3552, 3553, kReplication},
    NumberRange{3559, 3561, kReplication},
    NumberRange{3566, 3566, kReplication},
    NumberRange{3569, 3569, kReplication},
    NumberRange{3572, 3572, kReplication},
    NumberRange{3574, 3577, kReplication},
    NumberRange{3584, 3584, kReplication},
    NumberRange{3592, 3595, kReplication},
    NumberRange{3605, 3605, kReplication},
    NumberRange{3607, 3607, kReplication},
    NumberRange{3608, 3622, kDataAccess},
    NumberRange{3626, 3626, kReplication},
    NumberRange{20476, 20478, kCommonDialog},
    NumberRange{24574, 24574, kCommonDialog},
    NumberRange{28660, 28671, kCommonDialog},
    NumberRange{30000, 30019, kGrid},
    NumberRange{31003, 31004, kOleContainer},
    NumberRange{31006, 31009, kOleContainer},
    NumberRange{31017, 31019, kOleContainer},
    NumberRange{31021, 31024, kOleContainer},
    NumberRange{31026, 31029, kOleContainer},
    NumberRange{31031, 31039, kOleContainer},
    NumberRange{31999, 32000, kCustomControl},
    NumberRange{32001, 32015, kGrid},
    NumberRange{32016, 32750, kCustomControl},
    NumberRange{32751, 32766, kCommonDialog},
    NumberRange{32767, 32767, kCustomControl},
    NumberRange{35600, 35618, "Windows 95 Custom Control"},
    NumberRange{40000, 40059, "Remote Data Object (RDO)"},
    NumberRange{40500, 40516, "Remote Data Control (RDC)"},
};

// Bits 31 and 18 together mark the automation user-error range.
constexpr std::uint32_t kUserErrorBits = 0x80040000u;
constexpr std::int32_t kLowestCodeRaisedOnPurpose = 512;

}  // namespace

std::string_view ErrorTypeText(std::int32_t number) {
  if (number < 0) return "Remote OLE Automation";
  for (const auto& range : kErrorTypes) {
    if (number >= range.first && number <= range.last) return range.type;
  }
  return "User defined ";
}

std::int32_t UserErrorNumber(std::int32_t code) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(automation::error::kUserErrorBase) +
                                   static_cast<std::uint32_t>(code));
}

bool PassesUserErrorTest(std::int32_t number) {
  const bool inUserRange = (static_cast<std::uint32_t>(number) & kUserErrorBits) == kUserErrorBits;
  return inUserRange && number > UserErrorNumber(kLowestCodeRaisedOnPurpose);
}

}  // namespace KVNDebugDLL
