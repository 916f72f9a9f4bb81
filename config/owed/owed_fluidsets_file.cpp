#include "config/owed/owed_fluidsets_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <system_error>
#include <utility>

#include "automation/bindings.h"
#include "automation/event_pump.h"
#include "config/multifluidfile/file_replacement.h"
#include "config/multifluidfile/fluidset_document.h"
#include "config/multifluidfile/json_reading.h"
#include "config/owed/interrupted_write.h"
#include "datamodel/data.h"
#include "fieldbus_io/cls_fb_instr_data.h"
#include "fieldbus_io/safe_state_word.h"
#include "platform/known_folders.h"

namespace KVNFluidConfigDLL {

namespace {

using KVNMultiFluidFile::ArrayAt;
using KVNMultiFluidFile::Json;
using KVNMultiFluidFile::Member;
using KVNMultiFluidFile::Path;
using KVNMultiFluidFile::Refusal;

constexpr std::string_view kFormat = "Mervane owed fluidsets";
constexpr const char* kExtension = ".json";
// The file whose lock holds an instrument's records, beside them.
constexpr const char* kHeldExtension = ".held";
// Version 1 kept no identity beside the serial number, version 2 not the marks of what a lending
// wrote, version 3 neither the records settled nor those of other instruments of the serial number
// (an earlier program would write the file again without them).
constexpr std::int64_t kVersion = 4;
constexpr std::int64_t kVersionWithIdentity = 2;
constexpr std::int64_t kVersionWithMarks = 3;
// How long a save waits for another copy of the program that holds the folder, and how often it
// looks again.
constexpr std::chrono::seconds kHoldWaitMax{10};
constexpr std::chrono::milliseconds kHoldRetry{20};
constexpr mode_t kFolderMode = 0700;
constexpr std::int32_t kIdentNrMax = std::numeric_limits<std::uint8_t>::max();
// The name a record is set aside under: its own, this, and why.
constexpr const char* kSetAsideMark = " refused (";
// Why a record is not used, as the name it is set aside under says it.
constexpr const char* kUnreadable = "unreadable";
constexpr const char* kLaterVersion = "later version";
constexpr const char* kOthersMayWrite = "others may write it";
constexpr const char* kWordNotKept = "a word not kept";
// What the user is told where the reason lies in the file's content; what failed goes to the log.
constexpr const char* kDamaged =
    "it is damaged, or it is no record the program wrote, so the program cannot tell from it what it owes "
    "the instrument";
constexpr const char* kWritesAValueNotKept =
    "it would write into the instrument a value that the program changes for no calculation";
// The record nests objects and arrays eight deep (a look-up table point of a fluidset a lending wrote); a
// much deeper text is refused while it is parsed, before it can exhaust the stack.
constexpr int kDepthMax = 10;
constexpr std::int32_t kFluidNrMax = KVNDataClassic::Data::kFluidsetIndexMax;

// The types a kept raw word is read as, by the names the record gives them.
struct WordType {
  std::string_view sName;
  automation::VbVarType type;
};
constexpr std::array<WordType, 5> kWordTypes{{{"byte", automation::VbVarType::Byte},
                                              {"integer", automation::VbVarType::Integer},
                                              {"long", automation::VbVarType::Long},
                                              {"single", automation::VbVarType::Single},
                                              {"text", automation::VbVarType::String}}};

[[noreturn]] void Refuse(const std::string& sReason) { throw Refusal(sReason); }
[[noreturn]] void Refuse(const std::string& sReason, const char* sWhy) { throw RefusedRecord(sReason, sWhy); }
[[noreturn]] void Refuse(const char* sReason, const char* sWhy, const std::string& sDetail) {
  throw RefusedRecord(sReason, sWhy, sDetail);
}
[[noreturn]] void Fail(const std::string& sWhat, int error) {
  Refuse(sWhat + " (" + std::strerror(error) + ")");
}

bool KeepsNoLocks(int error) { return error == ENOLCK || error == EOPNOTSUPP || error == ENOSYS; }

[[noreturn]] void RefuseWithoutLocks(const std::string& sFolder, int error) {
  Refuse("its folder " + sFolder + " lies on a file system that keeps no locks (" + std::strerror(error) +
         "), so two copies of the program could write over each other's records there; set " +
         platform::KnownFolders::OverrideVariable(platform::KnownFolders::kLocalAppData) +
         " to a folder on a disk of this computer before starting the program");
}

// How many times the hold is taken again where the name of its file was removed or replaced between
// its open and its lock.
constexpr int kHoldTriesMax = 10;

std::string HeldFileNamed(const std::string& sPath) {
  return sPath + ", the file that holds it against other copies of the program,";
}

// What stands at the name of the file that holds the records, where the program cannot open it as a
// file of its own.
[[noreturn]] void RefuseHeldFile(const std::string& sPath, int error) {
  struct stat status {};
  if (error == ELOOP && ::stat(sPath.c_str(), &status) != 0)
    Refuse(HeldFileNamed(sPath) + " is a link that leads nowhere");
  if (error == ELOOP) Refuse(HeldFileNamed(sPath) + " is a link, which may lead to a file of others");
  if (error == EISDIR) Refuse(HeldFileNamed(sPath) + " is a folder");
  Fail(HeldFileNamed(sPath) + " cannot be opened", error);
}

// A serial number as one file name, without its extension: letters, digits, '-' and '_' as they
// are, every other byte as %XX, so that no serial number can name another folder or a hidden file.
std::string NameOf(const std::string& sSerialNr) {
  std::string sName;
  for (const char ch : sSerialNr) {
    const auto byt = static_cast<unsigned char>(ch);
    if ((byt >= '0' && byt <= '9') || (byt >= 'A' && byt <= 'Z') || (byt >= 'a' && byt <= 'z') ||
        byt == '-' || byt == '_') {
      sName += ch;
    } else {
      char acEscaped[4];
      std::snprintf(acEscaped, sizeof acEscaped, "%%%02X", byt);
      sName += acEscaped;
    }
  }
  return sName;
}

std::string FileNameOf(const std::string& sSerialNr) { return NameOf(sSerialNr) + kExtension; }

// ---- writing

std::string HexOf(const std::vector<std::uint8_t>& abyBytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string sHex;
  for (const std::uint8_t byt : abyBytes) {
    sHex += kDigits[byt >> 4];
    sHex += kDigits[byt & 0x0F];
  }
  return sHex;
}

std::string_view TypeName(automation::VbVarType type) {
  for (const WordType& word : kWordTypes) {
    if (word.type == type) return word.sName;
  }
  throw Refusal("a kept word has no type the record knows");
}

Json WordsOf(const KeptFluidsetWords& words) {
  Json array = Json::array();
  for (const auto& word : words.Words()) {
    array.push_back({{"nr", word.lNr},
                     {"indexNr", word.lIndexNr},
                     {"row", word.lRow},
                     {"type", TypeName(word.raw.Type())},
                     {"bytes", HexOf(word.raw.Bytes())}});
  }
  return array;
}

Json MarksOf(const std::vector<FluidsetMarks>& written) {
  Json array = Json::array();
  for (const FluidsetMarks& marks : written)
    array.push_back(
        {{"fluid", marks.sFluid}, {"formulaType", marks.lFormulaType}, {"calDate", marks.sCalDate}});
  return array;
}

Json FluidSetsOf(const std::vector<std::shared_ptr<KVNDataClassic::FluidSet>>& fluidsets) {
  Json array = Json::array();
  for (const auto& oFluidSet : fluidsets) array.push_back(KVNMultiFluidFile::FluidSetOf(*oFluidSet));
  return array;
}

// Null where the record does not know them.
Json LeftOpenOf(const InitResetNotes& notes) { return notes.alLeftOpen ? Json(*notes.alLeftOpen) : Json(); }

Json LendingJson(const LentFluidset& lending) {
  return {{"fluidNr", lending.lFluidNr},
          {"activeFluidNr", lending.lActiveFluidNr},
          {"givenBack", lending.bGivenBack},
          {"reactivated", lending.bReactivated},
          {"kept", lending.oKept ? KVNMultiFluidFile::FluidSetOf(*lending.oKept) : Json()},
          {"words", WordsOf(lending.words)},
          {"written", MarksOf(lending.written)},
          {"writtenFluidsets", FluidSetsOf(lending.writtenFluidsets)},
          {"conversionSwitchedOn", lending.bConversionSwitchedOn},
          {"madeByEarlierVersion", lending.bMadeByEarlierVersion},
          {"initResetSeenClosed", lending.initReset.bSeenClosed},
          {"initResetLeftOpen", LeftOpenOf(lending.initReset)},
          {"leftForTheNextConnection", lending.bLeftForTheNextConnection},
          {"notCompared", lending.bNotCompared}};
}

Json WriteJson(const InterruptedWrite& write) {
  return {
      {"action", write.sAction},
      {"fluidNr", write.lFluidNr},
      {"activeFluidNr", write.lActiveFluidNr},
      {"written", write.oWritten ? KVNMultiFluidFile::FluidSetOf(*write.oWritten) : Json()},
      {"heldBefore", write.oHeldBefore ? KVNMultiFluidFile::FluidSetOf(*write.oHeldBefore) : Json()},
      {"conversionSwitchedOn", write.bConversionSwitchedOn},
      {"readBack", FluidSetsOf(write.readBack)},
      {"madeByEarlierVersion", write.bMadeByEarlierVersion},
      {"initResetSeenClosed", write.initReset.bSeenClosed},
      {"initResetLeftOpen", LeftOpenOf(write.initReset)},
      {"leftForTheNextConnection", write.bLeftForTheNextConnection},
      {"editedFluidNr", write.lEditedFluidNr ? Json(*write.lEditedFluidNr) : Json()},
      {"writeAhead", write.sWriteAhead.empty() ? Json() : Json(write.sWriteAhead)},
      {"writeAheadFluidset", write.oWriteAhead ? KVNMultiFluidFile::FluidSetOf(*write.oWriteAhead) : Json()}};
}

Json EntryJson(const OwedRecords& records) {
  Json lent = Json::array();
  for (const LentFluidset& lending : records.lent) lent.push_back(LendingJson(lending));
  Json writes = Json::array();
  for (const InterruptedWrite& write : records.writes) writes.push_back(WriteJson(write));
  const Json identity =
      records.identity ? Json{{"model", records.identity->sModel}, {"identNr", records.identity->lIdentNr}}
                       : Json();
  return {{"identity", identity},
          {"lent", std::move(lent)},
          {"interruptedWrites", std::move(writes)},
          {"controlMode", records.lControlMode ? Json(*records.lControlMode) : Json()},
          {"controllerKnownIdle", records.bControllerKnownIdle},
          {"textProbeLeft", records.sTextProbeLeft ? Json(*records.sTextProbeLeft) : Json()},
          // An earlier program of this version reads the marks of records settled, which this one
          // neither keeps nor reads: none, so that it can still read the file.
          {"settled", Json::array()}};
}

// The first instrument's records at the top, as a file of one instrument keeps them; the others'
// beside them.
Json DocumentOf(const std::string& sSerialNr, const std::vector<OwedRecords>& entries) {
  Json document = {{"format", kFormat}, {"version", kVersion}, {"serialNr", sSerialNr}};
  document.update(EntryJson(entries.front()));
  Json others = Json::array();
  for (std::size_t index = 1; index < entries.size(); ++index) others.push_back(EntryJson(entries[index]));
  document["otherInstruments"] = std::move(others);
  return document;
}

// The records of that instrument, or of one that names none, or any where the instrument is not
// known.
bool IsFor(const std::optional<InstrumentIdentity>& identity,
           const std::optional<InstrumentIdentity>& instrument) {
  return !identity || !instrument || identity->IsOf(*instrument);
}

// ---- reading

std::string TextAt(const Json& object, std::string_view sName, const std::string& sWhere) {
  const Json& value = Member(object, sName, sWhere);
  if (!value.is_string()) Refuse(Path(sWhere, sName) + " is not a text");
  return value.get<std::string>();
}

bool FlagAt(const Json& object, std::string_view sName, const std::string& sWhere) {
  const Json& value = Member(object, sName, sWhere);
  if (!value.is_boolean()) Refuse(Path(sWhere, sName) + " is not true or false");
  return value.get<bool>();
}

// A note made since an earlier version: a record without it did not note it (that its work switched
// the instrument's own conversion on, that "InitReset" was seen closed after its work was cut short).
bool NotedAt(const Json& object, std::string_view sName, const std::string& sWhere) {
  return object.contains(sName) && FlagAt(object, sName, sWhere);
}

// A record lacking any of the members sNames, noted since, was made by an earlier version of the
// program; so was one this version saved again with that note.
bool MadeByEarlierVersion(const Json& object, std::initializer_list<const char*> asNames,
                          const std::string& sWhere) {
  if (object.contains("madeByEarlierVersion") && FlagAt(object, "madeByEarlierVersion", sWhere)) return true;
  return std::any_of(asNames.begin(), asNames.end(),
                     [&](const char* sName) { return !object.contains(sName); });
}

// The whole fluidsets at that key; none where the record has no such key (one of an earlier version).
std::vector<std::shared_ptr<KVNDataClassic::FluidSet>> FluidSetsAt(const Json& object, const char* sKey,
                                                                   const std::string& sWhere) {
  std::vector<std::shared_ptr<KVNDataClassic::FluidSet>> fluidsets;
  if (!object.contains(sKey)) return fluidsets;
  const Json& array = ArrayAt(object, sKey, sWhere);
  for (std::size_t index = 0; index < array.size(); ++index) {
    auto oFluidSet = std::make_shared<KVNDataClassic::FluidSet>();
    KVNMultiFluidFile::ReadFluidSet(array[index], *oFluidSet, Path(Path(sWhere, sKey), index));
    fluidsets.push_back(std::move(oFluidSet));
  }
  return fluidsets;
}

std::int32_t IntegerOf(const Json& value, const std::string& sWhere, std::int64_t lMin, std::int64_t lMax) {
  if (!value.is_number_integer()) Refuse(sWhere + " is not a whole number");
  const bool bInRange = value.is_number_unsigned()
                            ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(lMax)
                            : value.get<std::int64_t>() >= lMin && value.get<std::int64_t>() <= lMax;
  if (!bInRange) Refuse(sWhere + " is out of range");
  return static_cast<std::int32_t>(value.get<std::int64_t>());
}

std::int32_t IntegerAt(const Json& object, std::string_view sName, const std::string& sWhere,
                       std::int64_t lMin = std::numeric_limits<std::int32_t>::min(),
                       std::int64_t lMax = std::numeric_limits<std::int32_t>::max()) {
  return IntegerOf(Member(object, sName, sWhere), Path(sWhere, sName), lMin, lMax);
}

std::int32_t FluidNrAt(const Json& object, std::string_view sName, const std::string& sWhere) {
  return IntegerAt(object, sName, sWhere, 0, kFluidNrMax);
}

std::vector<std::uint8_t> BytesOf(const std::string& sHex, const std::string& sWhere) {
  const auto digit = [&](char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    Refuse(sWhere + " is not a row of hexadecimal bytes");
  };
  if (sHex.size() % 2 != 0) Refuse(sWhere + " is not a row of hexadecimal bytes");
  std::vector<std::uint8_t> abyBytes;
  for (std::size_t i = 0; i < sHex.size(); i += 2)
    abyBytes.push_back(static_cast<std::uint8_t>(digit(sHex[i]) * 16 + digit(sHex[i + 1])));
  return abyBytes;
}

KeptFluidsetWords WordsAt(const Json& object, const std::string& sWhere) {
  const Json& array = ArrayAt(object, "words", sWhere);
  std::vector<KeptFluidsetWords::Word> words;
  for (std::size_t index = 0; index < array.size(); ++index) {
    const std::string sWord = Path(Path(sWhere, "words"), index);
    const Json& word = array[index];
    const std::string sType = TextAt(word, "type", sWord);
    const auto type = std::find_if(kWordTypes.begin(), kWordTypes.end(),
                                   [&](const WordType& known) { return known.sName == sType; });
    if (type == kWordTypes.end()) Refuse(Path(sWord, "type") + " is not a type of a word");
    auto raw = RawWord::FromBytes(type->type, BytesOf(TextAt(word, "bytes", sWord), Path(sWord, "bytes")));
    if (!raw) Refuse(Path(sWord, "bytes") + " has not the length of a " + sType);
    KeptFluidsetWords::Word kept{IntegerAt(word, "nr", sWord, 1), IntegerAt(word, "indexNr", sWord, 0),
                                 IntegerAt(word, "row", sWord, -1), std::move(*raw)};
    // What is given back is written while the protected group is open: only the program's own words.
    if (!KeptFluidsetWords::IsKept(kept))
      Refuse(kWritesAValueNotKept, kWordNotKept,
             sWord + " is parameter " + std::to_string(kept.lNr) + " of table " +
                 std::to_string(kept.lIndexNr) + " row " + std::to_string(kept.lRow) +
                 ", which the program keeps for no lending");
    words.push_back(std::move(kept));
  }
  return KeptFluidsetWords(std::move(words));
}

// Noted since: a record without them, or with null, does not know them.
std::optional<std::set<std::int32_t>> LeftOpenAt(const Json& object, const std::string& sWhere) {
  const auto member = object.find("initResetLeftOpen");
  if (member == object.end() || member->is_null()) return std::nullopt;
  const Json& array = ArrayAt(object, "initResetLeftOpen", sWhere);
  std::set<std::int32_t> alLeftOpen;
  for (std::size_t index = 0; index < array.size(); ++index) {
    const std::string sValue = Path(Path(sWhere, "initResetLeftOpen"), index);
    const std::int32_t lValue = IntegerOf(array[index], sValue, std::numeric_limits<std::int32_t>::min(),
                                          std::numeric_limits<std::int32_t>::max());
    if (lValue != KVNMultiFluidWriteFB::kSafeState && lValue != KVNMultiFluidWriteFB::kProtectedGroupOpen)
      Refuse(sValue + " is no value that holds \"InitReset\" open");
    alLeftOpen.insert(lValue);
  }
  return alLeftOpen;
}

std::vector<FluidsetMarks> MarksAt(const Json& object, const std::string& sWhere) {
  const Json& array = ArrayAt(object, "written", sWhere);
  std::vector<FluidsetMarks> written;
  for (std::size_t index = 0; index < array.size(); ++index) {
    const std::string sMarks = Path(Path(sWhere, "written"), index);
    written.push_back(
        {TextAt(array[index], "fluid", sMarks),
         IntegerAt(array[index], "formulaType", sMarks, 0, std::numeric_limits<std::uint16_t>::max()),
         TextAt(array[index], "calDate", sMarks)});
  }
  return written;
}

LentFluidset LendingOf(const Json& object, const std::string& sSerialNr, const std::string& sWhere,
                       std::int32_t lVersion) {
  LentFluidset lending;
  lending.sSerialNr = sSerialNr;
  lending.lFluidNr = FluidNrAt(object, "fluidNr", sWhere);
  lending.lActiveFluidNr = FluidNrAt(object, "activeFluidNr", sWhere);
  lending.bGivenBack = FlagAt(object, "givenBack", sWhere);
  lending.bReactivated = FlagAt(object, "reactivated", sWhere);
  const Json& kept = Member(object, "kept", sWhere);
  if (!kept.is_null()) {
    lending.oKept = std::make_shared<KVNDataClassic::FluidSet>();
    KVNMultiFluidFile::ReadFluidSet(kept, *lending.oKept, Path(sWhere, "kept"));
  }
  // The program marks a lending as owing its give-back only once it kept the fluidset: a give-back
  // without one would write whatever the slot holds at the next connection.
  if (!lending.bGivenBack && !lending.oKept)
    Refuse(sWhere + " owes a give-back but keeps no fluidset to give back");
  lending.words = WordsAt(object, sWhere);
  if (lVersion >= kVersionWithMarks) lending.written = MarksAt(object, sWhere);
  // Noted beside the marks since; a record without them is compared by its marks and kept values.
  lending.writtenFluidsets = FluidSetsAt(object, "writtenFluidsets", sWhere);
  lending.bConversionSwitchedOn = NotedAt(object, "conversionSwitchedOn", sWhere);
  lending.initReset.bSeenClosed = NotedAt(object, "initResetSeenClosed", sWhere);
  lending.initReset.alLeftOpen = LeftOpenAt(object, sWhere);
  lending.bLeftForTheNextConnection = NotedAt(object, "leftForTheNextConnection", sWhere);
  lending.bNotCompared = NotedAt(object, "notCompared", sWhere);
  lending.bMadeByEarlierVersion =
      lVersion < kVersionWithMarks ||
      MadeByEarlierVersion(object, {"writtenFluidsets", "conversionSwitchedOn"}, sWhere);
  return lending;
}

InterruptedWrite WriteOf(const Json& object, const std::string& sSerialNr, const std::string& sWhere) {
  InterruptedWrite write;
  write.sSerialNr = sSerialNr;
  write.sAction = TextAt(object, "action", sWhere);
  if (!IsInterruptibleAction(write.sAction))
    Refuse(Path(sWhere, "action") + " is not a write, activation or read of a fluidset");
  write.lFluidNr = FluidNrAt(object, "fluidNr", sWhere);
  write.lActiveFluidNr = FluidNrAt(object, "activeFluidNr", sWhere);
  // A record of an earlier run may hold no fluidset written: such a write is told, not finished.
  const auto written = object.find("written");
  if (written != object.end() && !written->is_null()) {
    write.oWritten = std::make_shared<KVNDataClassic::FluidSet>();
    KVNMultiFluidFile::ReadFluidSet(*written, *write.oWritten, Path(sWhere, "written"));
  }
  // Noted since: a write without it is compared with what it was to write alone.
  const auto heldBefore = object.find("heldBefore");
  if (heldBefore != object.end() && !heldBefore->is_null()) {
    write.oHeldBefore = std::make_shared<KVNDataClassic::FluidSet>();
    KVNMultiFluidFile::ReadFluidSet(*heldBefore, *write.oHeldBefore, Path(sWhere, "heldBefore"));
  }
  write.bConversionSwitchedOn = NotedAt(object, "conversionSwitchedOn", sWhere);
  write.initReset.bSeenClosed = NotedAt(object, "initResetSeenClosed", sWhere);
  write.initReset.alLeftOpen = LeftOpenAt(object, sWhere);
  write.bLeftForTheNextConnection = NotedAt(object, "leftForTheNextConnection", sWhere);
  write.readBack = FluidSetsAt(object, "readBack", sWhere);
  write.bMadeByEarlierVersion =
      MadeByEarlierVersion(object, {"heldBefore", "conversionSwitchedOn", "readBack"}, sWhere);
  // Noted since: a read of an earlier version's record names no edit.
  const auto edited = object.find("editedFluidNr");
  if (edited != object.end() && !edited->is_null())
    write.lEditedFluidNr = FluidNrAt(object, "editedFluidNr", sWhere);
  // Noted since: a read before a write in an earlier version's record names no write.
  const auto ahead = object.find("writeAhead");
  if (ahead != object.end() && !ahead->is_null()) {
    write.sWriteAhead = TextAt(object, "writeAhead", sWhere);
    if (!IsFluidsetWrite(write.sWriteAhead))
      Refuse(Path(sWhere, "writeAhead") + " is not a write of a fluidset");
  }
  const auto aheadFluidset = object.find("writeAheadFluidset");
  if (aheadFluidset != object.end() && !aheadFluidset->is_null()) {
    write.oWriteAhead = std::make_shared<KVNDataClassic::FluidSet>();
    KVNMultiFluidFile::ReadFluidSet(*aheadFluidset, *write.oWriteAhead, Path(sWhere, "writeAheadFluidset"));
  }
  return write;
}

std::optional<InstrumentIdentity> IdentityAt(const Json& entry, const std::string& sWhere) {
  const Json& identity = Member(entry, "identity", sWhere);
  if (identity.is_null()) return std::nullopt;
  const std::string sIdentity = Path(sWhere, "identity");
  return InstrumentIdentity{TextAt(identity, "model", sIdentity),
                            IntegerAt(identity, "identNr", sIdentity, 0, kIdentNrMax)};
}

// The records of one instrument: at the top of the document (sWhere empty), or beside them.
OwedRecords EntryOf(const Json& entry, const std::string& sSerialNr, const std::string& sWhere,
                    std::int32_t lVersion) {
  if (!entry.is_object()) Refuse(sWhere + " is not an object");
  OwedRecords records;
  // A record of the first version was made by this program for the instrument of that serial
  // number: it is taken without an identity to compare.
  if (lVersion >= kVersionWithIdentity) records.identity = IdentityAt(entry, sWhere);
  const Json& lent = ArrayAt(entry, "lent", sWhere);
  for (std::size_t index = 0; index < lent.size(); ++index)
    records.lent.push_back(LendingOf(lent[index], sSerialNr, Path(Path(sWhere, "lent"), index), lVersion));
  const Json& writes = ArrayAt(entry, "interruptedWrites", sWhere);
  for (std::size_t index = 0; index < writes.size(); ++index)
    records.writes.push_back(
        WriteOf(writes[index], sSerialNr, Path(Path(sWhere, "interruptedWrites"), index)));
  for (LentFluidset& lending : records.lent) lending.identity = records.identity;
  for (InterruptedWrite& write : records.writes) write.identity = records.identity;
  const Json& controlMode = Member(entry, "controlMode", sWhere);
  if (!controlMode.is_null())
    records.lControlMode =
        IntegerOf(controlMode, Path(sWhere, "controlMode"), 0, std::numeric_limits<std::uint8_t>::max());
  // An earlier version kept the mode from before the program held the controller idle as it entered
  // the safe state, and kept it where the program stopped while holding it: no read showed it idle
  // since.
  records.bControllerKnownIdle = NotedAt(entry, "controllerKnownIdle", sWhere);
  // None in a record of an earlier version, which made no note of the probe.
  const auto textProbeLeft = entry.find("textProbeLeft");
  if (textProbeLeft != entry.end() && !textProbeLeft->is_null())
    records.sTextProbeLeft = TextAt(entry, "textProbeLeft", sWhere);
  return records;
}

std::vector<OwedRecords> EntriesOf(const Json& document, const std::string& sSerialNr) {
  const auto format = document.is_object() ? document.find("format") : document.end();
  if (format == document.end() || !format->is_string() || format->get<std::string>() != kFormat)
    Refuse("it is not a record of what the program owes an instrument");
  const std::int32_t lVersion = IntegerAt(document, "version", "");
  if (lVersion < 1 || lVersion > kVersion) {
    Refuse("its format version " + std::to_string(lVersion) + " is not known (this program reads version " +
               std::to_string(kVersion) + ")",
           lVersion > kVersion ? kLaterVersion : kUnreadable);
  }
  const std::string sFileSerialNr = TextAt(document, "serialNr", "");
  if (sFileSerialNr != sSerialNr)
    Refuse("it belongs to the instrument with serial number " + sFileSerialNr, kAnotherInstrument);
  std::vector<OwedRecords> entries{EntryOf(document, sSerialNr, "", lVersion)};
  if (lVersion < kVersion) return entries;
  const Json& others = ArrayAt(document, "otherInstruments", "");
  for (std::size_t index = 0; index < others.size(); ++index)
    entries.push_back(EntryOf(others[index], sSerialNr, Path("otherInstruments", index), lVersion));
  return entries;
}

// The descriptor closed when it goes out of scope.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() { ::close(fd_); }
  int fd() const { return fd_; }

 private:
  int fd_;
};

std::string ReadAll(int fd) {
  std::string sText;
  std::array<char, 65536> buffer{};
  for (;;) {
    const ssize_t got = ::read(fd, buffer.data(), buffer.size());
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) Fail("reading it failed", errno);
    if (got == 0) return sText;
    sText.append(buffer.data(), static_cast<std::size_t>(got));
  }
}

bool OthersMayWrite(const struct stat& status) {
  return status.st_uid != ::geteuid() || (status.st_mode & (S_IWGRP | S_IWOTH)) != 0;
}

}  // namespace

// A text that is not UTF-8 cannot be saved, but it can still be told from another.
std::string RecordText(const LentFluidset& lending) {
  return LendingJson(lending).dump(-1, ' ', false, Json::error_handler_t::replace);
}
std::string RecordText(const InterruptedWrite& write) {
  return WriteJson(write).dump(-1, ' ', false, Json::error_handler_t::replace);
}

FolderHold::~FolderHold() {
  if (fd_ >= 0) ::close(fd_);
}

InstrumentHold::~InstrumentHold() {
  if (fd_ >= 0) ::close(fd_);
}

std::optional<std::string> InstrumentHold::Lost() const {
  struct stat locked {};
  struct stat named {};
  if (::fstat(fd_, &locked) != 0 || ::lstat(sPath_.c_str(), &named) != 0)
    return HeldFileNamed(sPath_) + " was removed since this copy of the program held it";
  if (named.st_dev == locked.st_dev && named.st_ino == locked.st_ino) return std::nullopt;
  const char* sBy = S_ISDIR(named.st_mode) ? " by a folder" : (S_ISLNK(named.st_mode) ? " by a link" : "");
  return HeldFileNamed(sPath_) + " was replaced" + sBy + " since this copy of the program held it";
}

std::string HeldByAnotherCopyText(const std::string& sSerialNr) {
  return "Another copy of the program is connected to the instrument with serial number " + sSerialNr +
         " and holds what is owed to it, so this one does not connect to it. Disconnect it there, or close "
         "that copy of the program, then connect again.";
}

std::string InstrumentIdentity::Named() const {
  return "model " + sModel + ", ident " + std::to_string(lIdentNr);
}

bool InstrumentIdentity::IsOf(const InstrumentIdentity& instrument) const {
  const auto cut = [](const std::string& sModel) {
    return sModel.substr(0, KVNMultiFluidWriteFB::clsFBInstrData::kShortModel);
  };
  return lIdentNr == instrument.lIdentNr &&
         (sModel == instrument.sModel || sModel == cut(instrument.sModel) ||
          cut(sModel) == instrument.sModel);
}

std::string OwedFluidsetsFile::Path(const std::string& sSerialNr) const {
  return (std::filesystem::path(sFolder_) / FileNameOf(sSerialNr)).string();
}

FolderHold OwedFluidsetsFile::Hold() const {
  MakeFolder();
  const int fd = ::open(sFolder_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) Fail("its folder cannot be opened", errno);
  FolderHold held(fd);
  const auto clock = automation::Current<automation::Clock>();
  const auto deadline = clock->Now() + kHoldWaitMax;
  while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    const int error = errno;
    if (KeepsNoLocks(error)) RefuseWithoutLocks(sFolder_, error);
    if (error != EWOULDBLOCK && error != EINTR)
      Fail("its folder cannot be held against other copies of the program", error);
    if (clock->Now() >= deadline) {
      Refuse("another copy of the program has been writing in its folder for " +
             std::to_string(kHoldWaitMax.count()) + " seconds; try again once it is done");
    }
    clock->SleepFor(kHoldRetry);
    // The window that waits for the other copy keeps drawing and answering meanwhile.
    automation::ProcessPendingEvents();
  }
  return held;
}

std::string OwedFluidsetsFile::HeldPath(const std::string& sSerialNr) const {
  return (std::filesystem::path(sFolder_) / (NameOf(sSerialNr) + kHeldExtension)).string();
}

std::optional<InstrumentHold> OwedFluidsetsFile::HoldInstrument(const std::string& sSerialNr) const {
  // The folder is not made the user's alone here: a record in a folder others may write is refused
  // when it is read, which comes after.
  MadeFolderMode();
  const std::string sPath = HeldPath(sSerialNr);
  // The name removed or replaced between the open and the lock leaves the lock on a file no other
  // copy finds: the hold is taken again on what stands there now.
  for (int iTry = 0; iTry < kHoldTriesMax; ++iTry) {
    // The file stays once made: removed, a copy that opened it before would hold another than the
    // next.
    const int fd = ::open(sPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (fd < 0) RefuseHeldFile(sPath, errno);
    InstrumentHold held(sSerialNr, sPath, fd);
    struct stat status {};
    if (::fstat(fd, &status) != 0) Fail(HeldFileNamed(sPath) + " cannot be examined", errno);
    if (!S_ISREG(status.st_mode)) Refuse(HeldFileNamed(sPath) + " is not a file");
    // Another user's file may be removed or replaced by that user at any time.
    if (status.st_uid != ::geteuid()) Refuse(HeldFileNamed(sPath) + " belongs to another user");
    while (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      if (error == EWOULDBLOCK) return std::nullopt;
      if (KeepsNoLocks(error)) RefuseWithoutLocks(sFolder_, error);
      if (error != EINTR) Fail("it cannot be held against other copies of the program", error);
    }
    if (!held.Lost()) return held;
  }
  Refuse(HeldFileNamed(sPath) + " was removed or replaced each time the program held it");
}

void OwedFluidsetsFile::Save(const std::string& sSerialNr, const OwedRecords& records) const {
  std::vector<OwedRecords> entries;
  if (!records.empty()) {
    MakeFolder();
    entries.push_back(records);
  }
  // Records of no identity are replaced by these: they were taken in as this instrument's. Those of
  // an instrument are kept, unless the records are known to be its.
  for (OwedRecords& entry : Entries(sSerialNr)) {
    const bool bReplaced = !entry.identity || (records.identity && entry.identity->IsOf(*records.identity));
    if (!bReplaced && !entry.empty()) entries.push_back(std::move(entry));
  }
  const std::string sPath = Path(sSerialNr);
  if (entries.empty()) {
    KVNMultiFluidFile::RemoveFile(sPath);
    return;
  }
  std::string sText;
  try {
    sText = DocumentOf(sSerialNr, entries).dump(2) + "\n";
  } catch (const Json::type_error& notUtf8) {
    Refuse(std::string("a text in it is not UTF-8 (") + notUtf8.what() + ")");
  }
  KVNMultiFluidFile::ReplaceFile(sPath, sText, KVNMultiFluidFile::FileAccess::kOwnerOnly);
}

std::optional<OwedRecords> OwedFluidsetsFile::Load(
    const std::string& sSerialNr, const std::optional<InstrumentIdentity>& instrument) const {
  std::vector<OwedRecords> entries = Entries(sSerialNr);
  if (entries.empty()) return std::nullopt;
  OwedRecords records;
  for (OwedRecords& entry : entries) {
    if (!IsFor(entry.identity, instrument)) {
      records.othersWaiting.push_back(*entry.identity);
      continue;
    }
    std::move(entry.lent.begin(), entry.lent.end(), std::back_inserter(records.lent));
    std::move(entry.writes.begin(), entry.writes.end(), std::back_inserter(records.writes));
    if (!records.lControlMode) {
      records.lControlMode = entry.lControlMode;
      records.bControllerKnownIdle = entry.bControllerKnownIdle;
    }
    if (!records.sTextProbeLeft) records.sTextProbeLeft = entry.sTextProbeLeft;
    if (!records.identity) records.identity = entry.identity;
  }
  return records;
}

// What it holds is written into the instrument: only the user may have written it. A link is not
// followed, for it may lead to a file of others, and a record in a folder others may write may have
// been put there by them.
std::vector<OwedRecords> OwedFluidsetsFile::Entries(const std::string& sSerialNr) const {
  const int fd = ::open(Path(sSerialNr).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  // No file, nor one where something else stands in place of its folder: no record is there, and a
  // save says what is wrong with the folder.
  if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) return {};
  if (fd < 0 && errno == ELOOP) Refuse("it is a link, which may lead to a file of others", kOthersMayWrite);
  if (fd < 0) Refuse(std::string("it cannot be opened (") + std::strerror(errno) + ")", kUnreadable);
  const OpenFile file(fd);
  struct stat status {};
  if (::fstat(fd, &status) != 0)
    Refuse(std::string("it cannot be examined (") + std::strerror(errno) + ")", kUnreadable);
  if (S_ISDIR(status.st_mode)) Refuse("it is a folder", kUnreadable);
  if (!S_ISREG(status.st_mode)) Refuse("it is not a file", kUnreadable);
  if (OthersMayWrite(status)) Refuse("others than the user may change it", kOthersMayWrite);
  struct stat folder {};
  if (::lstat(sFolder_.c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode) || OthersMayWrite(folder))
    Refuse("others than the user may write in its folder", kOthersMayWrite);
  try {
    return EntriesOf(
        KVNMultiFluidFile::ParsedDocument(ReadAll(fd), kDepthMax, "it nests deeper than such a record does"),
        sSerialNr);
  } catch (const RefusedRecord&) {
    throw;
  } catch (const Refusal& refusal) {
    Refuse(kDamaged, kUnreadable, refusal.what());
  }
}

std::string OwedFluidsetsFile::SetAside(const std::string& sSerialNr, const std::string& sWhy) const {
  const std::string sPath = Path(sSerialNr);
  constexpr int kNamesMax = 100;
  for (int iName = 1; iName <= kNamesMax; ++iName) {
    std::string sAside = sPath;
    sAside += kSetAsideMark + sWhy + ")";
    if (iName > 1) sAside += " " + std::to_string(iName);
    if (::renameat2(AT_FDCWD, sPath.c_str(), AT_FDCWD, sAside.c_str(), RENAME_NOREPLACE) == 0) {
      KVNMultiFluidFile::WriteFolderToDisk(sFolder_);
      return sAside;
    }
    if (errno != EEXIST) Fail("it cannot be moved aside", errno);
  }
  Refuse("every name it could be moved aside under is taken");
}

void OwedFluidsetsFile::MakeFolder() const {
  const mode_t mode = MadeFolderMode();
  // A folder made by an earlier version of the program, or with a wider umask, becomes the user's alone.
  if (mode != kFolderMode && ::chmod(sFolder_.c_str(), kFolderMode) != 0)
    Fail("its folder cannot be made the user's alone", errno);
}

mode_t OwedFluidsetsFile::MadeFolderMode() const {
  const std::filesystem::path folder(sFolder_);
  std::error_code failure;
  std::filesystem::create_directories(folder.parent_path(), failure);
  if (failure) Refuse("its folder cannot be made (" + failure.message() + ")");
  if (::mkdir(sFolder_.c_str(), kFolderMode) == 0) {
    KVNMultiFluidFile::WriteFolderToDisk(folder.parent_path().string());
  } else if (errno != EEXIST) {
    Fail("its folder cannot be made", errno);
  }
  struct stat status {};
  if (::lstat(sFolder_.c_str(), &status) != 0) Fail("its folder cannot be examined", errno);
  if (!S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
    Refuse("its folder is not a folder of the user's own");
  return status.st_mode & 07777;
}

bool OwedFluidsetsFile::HoldsAny() const {
  std::error_code unknown;  // a folder that cannot be listed holds nothing that could be read
  for (std::filesystem::directory_iterator entry(sFolder_, unknown), end; entry != end;
       entry.increment(unknown)) {
    if (entry->path().extension() == kExtension) return true;
  }
  return false;
}

std::vector<std::string> OwedFluidsetsFile::SetAsideFiles(const std::optional<std::string>& sSerialNr) const {
  const std::string sMark = (sSerialNr ? FileNameOf(*sSerialNr) : std::string(kExtension)) + kSetAsideMark;
  std::vector<std::string> asFiles;
  std::error_code unknown;  // a folder that cannot be listed holds nothing that could be named
  for (std::filesystem::directory_iterator entry(sFolder_, unknown), end; entry != end;
       entry.increment(unknown)) {
    const std::string sName = entry->path().filename().string();
    if (sSerialNr ? sName.starts_with(sMark) : sName.find(sMark) != std::string::npos)
      asFiles.push_back(entry->path().string());
  }
  std::sort(asFiles.begin(), asFiles.end());
  return asFiles;
}

}  // namespace KVNFluidConfigDLL
