/*
 * Keeps one JSON file per instrument serial number with what the program still owes that
 * instrument: lent fluidsets with their kept contents and raw words, writes cut short, and a
 * control mode. Save turns the records into a document and replaces the file, or removes it when
 * nothing is owed. Load checks who may change the file, parses it and rebuilds the records,
 * refusing the whole file at the first entry that does not fit. The two directions share the
 * member names, the version and the table of word types, so a change to one needs the same change
 * in the other.
 */
#include "config/owed_fluidsets_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <system_error>
#include <utility>

#include "config/interrupted_write.h"
#include "config/multifluidfile/file_replacement.h"
#include "config/multifluidfile/fluidset_document.h"
#include "config/multifluidfile/json_reading.h"
#include "datamodel/data.h"

namespace KVNFluidConfigDLL {

namespace {

using KVNMultiFluidFile::ArrayAt;
using KVNMultiFluidFile::Json;
using KVNMultiFluidFile::Member;
using KVNMultiFluidFile::Path;
using KVNMultiFluidFile::Refusal;

// Compared exactly at loading: with another text here, the files already saved would be refused.
constexpr std::string_view kFormat = "Mervane owed fluidsets";
constexpr const char* kExtension = ".json";
// Loading takes this version alone, so raising it refuses the records already on disk unless
// RecordsOf also learns to read the older form.
constexpr std::int64_t kVersion = 1;
// The record nests objects and arrays seven deep (a look-up table point of a kept fluidset); a much
// deeper text is refused while it is parsed, before it can exhaust the stack.
constexpr int kDepthMax = 10;
constexpr std::int32_t kFluidNrMax = KVNDataClassic::Data::kFluidsetIndexMax;

// The types a kept raw word is read as, by the names the record gives them.
struct WordType {
  std::string_view sName;
  automation::VbVarType type;
};
// These names stand in saved files, so renaming one makes older records that use it unreadable.
// Writing and reading both look types up here, so a new row serves both.
constexpr std::array<WordType, 5> kWordTypes{{{"byte", automation::VbVarType::Byte},
                                              {"integer", automation::VbVarType::Integer},
                                              {"long", automation::VbVarType::Long},
                                              {"single", automation::VbVarType::Single},
                                              {"text", automation::VbVarType::String}}};

// Declared as never returning, so the digit helper in BytesOf can end in a call to it without a
// value to return.
[[noreturn]] void Refuse(const std::string& sReason) { throw Refusal(sReason); }

// A serial number as one file name: letters, digits, '-' and '_' as they are, every other byte as
// %XX, so that no serial number can name another folder or a hidden file.
std::string FileNameOf(const std::string& sSerialNr) {
  std::string sName;
  for (const char ch : sSerialNr) {
    // A signed char would widen to a negative number: 0xC3 would print as FFFFFFC3, which the
    // buffer below cuts to %FF, and different serial numbers would then share one file.
    const auto byt = static_cast<unsigned char>(ch);
    if ((byt >= '0' && byt <= '9') || (byt >= 'A' && byt <= 'Z') || (byt >= 'a' && byt <= 'z') ||
        byt == '-' || byt == '_') {
      sName += ch;
    } else {
      // Room for '%', two digits and the closing zero: '/' becomes %2F. The '%' sign is escaped
      // too, as %25, so an escaped byte cannot be confused with the same characters in a serial
      // number.
      char acEscaped[4];
      std::snprintf(acEscaped, sizeof acEscaped, "%%%02X", byt);
      sName += acEscaped;
    }
  }
  return sName + kExtension;
}

// ---- writing

std::string HexOf(const std::vector<std::uint8_t>& abyBytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string sHex;
  // The high half comes first, so 0x3F becomes "3f". BytesOf accepts these lower-case digits only.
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
  // Thrown while the document is still being built, so Save fails before it replaces the earlier
  // record.
  throw Refusal("a kept word has no type the record knows");
}

// Keeps the raw bytes as text beside their type instead of a printed number, so a single is not
// rounded on its way through the file.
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

Json DocumentOf(const std::string& sSerialNr, const OwedRecords& records) {
  Json lent = Json::array();
  // The serial number of a lending is not repeated here: it stands once at the top of the
  // document, and LendingOf puts it back. A lending without a kept fluidset gets "kept" as null,
  // which the reader takes as none.
  for (const LentFluidset& lending : records.lent) {
    lent.push_back({{"fluidNr", lending.lFluidNr},
                    {"activeFluidNr", lending.lActiveFluidNr},
                    {"givenBack", lending.bGivenBack},
                    {"reactivated", lending.bReactivated},
                    {"kept", lending.oKept ? KVNMultiFluidFile::FluidSetOf(*lending.oKept) : Json()},
                    {"words", WordsOf(lending.words)}});
  }
  Json writes = Json::array();
  for (const InterruptedWrite& write : records.writes) {
    writes.push_back(
        {{"action", write.sAction}, {"fluidNr", write.lFluidNr}, {"activeFluidNr", write.lActiveFluidNr}});
  }
  return {{"format", kFormat},
          {"version", kVersion},
          {"serialNr", sSerialNr},
          {"lent", std::move(lent)},
          {"interruptedWrites", std::move(writes)},
          {"controlMode", records.lControlMode ? Json(*records.lControlMode) : Json()}};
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

std::int32_t IntegerOf(const Json& value, const std::string& sWhere, std::int64_t lMin, std::int64_t lMax) {
  // A number written with a fraction counts as a floating-point one and is refused, even 3.0.
  if (!value.is_number_integer()) Refuse(sWhere + " is not a whole number");
  const bool bInRange = value.is_number_unsigned()
                            ? value.get<std::uint64_t>() <= static_cast<std::uint64_t>(lMax)
                            : value.get<std::int64_t>() >= lMin && value.get<std::int64_t>() <= lMax;
  if (!bInRange) Refuse(sWhere + " is out of range");
  // The narrowing loses nothing, since the bounds that the callers here pass lie within 32 bits.
  return static_cast<std::int32_t>(value.get<std::int64_t>());
}

std::int32_t IntegerAt(const Json& object, std::string_view sName, const std::string& sWhere,
                       std::int64_t lMin = std::numeric_limits<std::int32_t>::min(),
                       std::int64_t lMax = std::numeric_limits<std::int32_t>::max()) {
  return IntegerOf(Member(object, sName, sWhere), Path(sWhere, sName), lMin, lMax);
}

// Fluidset numbers count from 0, so kFluidNrMax is itself a number allowed.
std::int32_t FluidNrAt(const Json& object, std::string_view sName, const std::string& sWhere) {
  return IntegerAt(object, sName, sWhere, 0, kFluidNrMax);
}

std::vector<std::uint8_t> BytesOf(const std::string& sHex, const std::string& sWhere) {
  const auto digit = [&](char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    Refuse(sWhere + " is not a row of hexadecimal bytes");
  };
  // Checked before the loop, which takes two digits at a time and reads sHex[i + 1]. "3f" gives 3
  // * 16 + 15 = 63; an empty text gives no bytes.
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
    // The type has to be known first, because the bytes are judged against it: a row of valid
    // digits can still be refused here as too long or too short for its type.
    auto raw = RawWord::FromBytes(type->type, BytesOf(TextAt(word, "bytes", sWord), Path(sWord, "bytes")));
    if (!raw) Refuse(Path(sWord, "bytes") + " has not the length of a " + sType);
    words.push_back({IntegerAt(word, "nr", sWord, 1), IntegerAt(word, "indexNr", sWord, 0),
                     IntegerAt(word, "row", sWord, -1), std::move(*raw)});
  }
  return KeptFluidsetWords(std::move(words));
}

LentFluidset LendingOf(const Json& object, const std::string& sSerialNr, const std::string& sWhere) {
  LentFluidset lending;
  // Taken from the caller, as the document names it only once; RecordsOf has compared the two
  // before it gets here.
  lending.sSerialNr = sSerialNr;
  lending.lFluidNr = FluidNrAt(object, "fluidNr", sWhere);
  lending.lActiveFluidNr = FluidNrAt(object, "activeFluidNr", sWhere);
  lending.bGivenBack = FlagAt(object, "givenBack", sWhere);
  lending.bReactivated = FlagAt(object, "reactivated", sWhere);
  const Json& kept = Member(object, "kept", sWhere);
  // oKept stays empty for null, which DocumentOf writes again as null, so a lending without a kept
  // fluidset survives saving and loading unchanged.
  if (!kept.is_null()) {
    lending.oKept = std::make_shared<KVNDataClassic::FluidSet>();
    KVNMultiFluidFile::ReadFluidSet(kept, *lending.oKept, Path(sWhere, "kept"));
  }
  lending.words = WordsAt(object, sWhere);
  return lending;
}

InterruptedWrite WriteOf(const Json& object, const std::string& sSerialNr, const std::string& sWhere) {
  InterruptedWrite write;
  write.sSerialNr = sSerialNr;
  write.sAction = TextAt(object, "action", sWhere);
  // An unknown action refuses the whole record, not this entry alone, so the caller never gets a
  // list with a write silently missing.
  if (!IsInterruptibleAction(write.sAction))
    Refuse(Path(sWhere, "action") + " is not a write, read or activation of a fluidset");
  write.lFluidNr = FluidNrAt(object, "fluidNr", sWhere);
  write.lActiveFluidNr = FluidNrAt(object, "activeFluidNr", sWhere);
  return write;
}

OwedRecords RecordsOf(const Json& document, const std::string& sSerialNr) {
  // Format, version and serial number are checked before the contents, so a file of another kind
  // or version is refused for that reason and not for some member it lacks.
  const auto format = document.is_object() ? document.find("format") : document.end();
  if (format == document.end() || !format->is_string() || format->get<std::string>() != kFormat)
    Refuse("it is not a record of what the program owes an instrument");
  const std::int32_t lVersion = IntegerAt(document, "version", "");
  if (lVersion != kVersion) {
    Refuse("its format version " + std::to_string(lVersion) + " is not known (this program reads version " +
           std::to_string(kVersion) + ")");
  }
  // The file name alone does not prove whose record it is: a file copied or renamed would
  // otherwise have its fluidsets written into the wrong instrument.
  const std::string sFileSerialNr = TextAt(document, "serialNr", "");
  if (sFileSerialNr != sSerialNr) Refuse("it belongs to the instrument with serial number " + sFileSerialNr);
  OwedRecords records;
  const Json& lent = ArrayAt(document, "lent", "");
  for (std::size_t index = 0; index < lent.size(); ++index)
    records.lent.push_back(LendingOf(lent[index], sSerialNr, Path("lent", index)));
  const Json& writes = ArrayAt(document, "interruptedWrites", "");
  for (std::size_t index = 0; index < writes.size(); ++index)
    records.writes.push_back(WriteOf(writes[index], sSerialNr, Path("interruptedWrites", index)));
  const Json& controlMode = Member(document, "controlMode", "");
  // The mode must fit in one byte, 0 to 255; null leaves it unset, as DocumentOf writes it where
  // none is owed.
  if (!controlMode.is_null())
    records.lControlMode = IntegerOf(controlMode, "controlMode", 0, std::numeric_limits<std::uint8_t>::max());
  return records;
}

}  // namespace

// Within the class this name hides the Path used by the readers above, which names a place in the
// document and not a file.
std::string OwedFluidsetsFile::Path(const std::string& sSerialNr) const {
  return (std::filesystem::path(sFolder_) / FileNameOf(sSerialNr)).string();
}

void OwedFluidsetsFile::Save(const std::string& sSerialNr, const OwedRecords& records) const {
  const std::string sPath = Path(sSerialNr);
  // Nothing owed is kept as no file at all: Load then returns nothing, and HoldsAny does not count
  // the instrument.
  if (records.empty()) {
    KVNMultiFluidFile::RemoveFile(sPath);
    return;
  }
  std::error_code failure;
  const bool bMade = std::filesystem::create_directories(sFolder_, failure);
  if (failure) Refuse("its folder cannot be made (" + failure.message() + ")");
  // A new folder is an entry in its parent, so until the parent has reached the disk a power cut
  // could take the folder away together with the record in it. For a folder that was already there
  // this is skipped.
  if (bMade) KVNMultiFluidFile::WriteFolderToDisk(std::filesystem::path(sFolder_).parent_path().string());
  std::string sText;
  try {
    // The whole text is made before the file is touched, so a failure here leaves the earlier
    // record as it was. dump throws this type_error when it meets a text that is not valid UTF-8.
    sText = DocumentOf(sSerialNr, records).dump(2) + "\n";
  } catch (const Json::type_error& notUtf8) {
    Refuse(std::string("a text in it is not UTF-8 (") + notUtf8.what() + ")");
  }
  KVNMultiFluidFile::ReplaceFile(sPath, sText, KVNMultiFluidFile::FileAccess::kOwnerOnly);
}

std::optional<OwedRecords> OwedFluidsetsFile::Load(const std::string& sSerialNr) const {
  const std::string sPath = Path(sSerialNr);
  std::error_code unknown;  // a file that cannot be examined fails at its reading
  // Nothing is returned only where the file is known to be absent. Taking a failed look-up for
  // absence would tell the caller that nothing is owed.
  if (!std::filesystem::exists(sPath, unknown) && !unknown) return std::nullopt;
  // What it holds is written into the instrument: only the user may have written it.
  struct stat file {};
  // 022 masks the write bits of group and others: mode 0644 passes, while 0664 leaves 020 and is
  // refused. Files that Save writes with owner-only access pass.
  if (::stat(sPath.c_str(), &file) == 0 && (file.st_uid != ::geteuid() || (file.st_mode & 022) != 0))
    Refuse("others than the user may change it");
  return RecordsOf(KVNMultiFluidFile::ParsedDocument(KVNMultiFluidFile::ReadWholeFile(sPath), kDepthMax,
                                                     "it nests deeper than such a record does"),
                   sSerialNr);
}

bool OwedFluidsetsFile::HoldsAny() const {
  std::error_code unknown;  // a folder that cannot be listed holds nothing that could be read
  // increment reports a failure through its argument where ++ would throw; the iterator then
  // equals end and the loop stops.
  for (std::filesystem::directory_iterator entry(sFolder_, unknown), end; entry != end;
       entry.increment(unknown)) {
    // Goes by the extension alone and opens nothing, so a record that Load would refuse counts as
    // well.
    if (entry->path().extension() == kExtension) return true;
  }
  return false;
}

}  // namespace KVNFluidConfigDLL
