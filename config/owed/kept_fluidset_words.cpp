/*
 * Keeps a copy of a fluidset's range method, mixture and curve as the instrument's raw words, to
 * write them back or compare them later. Read gathers the words the instrument has, Write sends
 * them in the order kept, and Differing names those that ReadHeld finds otherwise. RawWord holds
 * each value as its type and bytes, so a number comes back bit for bit. Words in a table are
 * reached by writing a row index first, which SelectRow does and RowSelection spares for the
 * further words of a row. Nothing here selects a fluidset: the words are those the instrument
 * presents at the time of the call.
 */
#include "config/owed/kept_fluidset_words.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <type_traits>

#include "automation/conversions.h"
#include "automation/text.h"
#include "config/engine_numbers.h"
#include "fieldbus_io/capability_word.h"
#include "fieldbus_io/curve_transfer.h"
#include "fieldbus_io/fluidset_parameters.h"
#include "fieldbus_io/given_back_value.h"
#include "fieldbus_io/mix_transfer.h"

namespace KVNFluidConfigDLL {

namespace {

using KVNMultiFluidWriteFB::CapabilityWord;

using KVNMultiFluidWriteFB::MixTransfer;

// The mixture's words outside any table: a Word for one of them has index 0 and row -1.
constexpr std::array<std::int32_t, 3> kMixWords{MixTransfer::kFractionType, MixTransfer::kVolumeTemperature,
                                                MixTransfer::kVolumePressure};

// A table of the fluidset: the parameter that selects a row, its highest row, the words of a row.
struct Table {
  std::int32_t lIndexNr;
  // Rows count from 0 and this one is included, so a table of n rows has n - 1 here.
  std::int32_t lHighestRow;
  std::array<std::int32_t, 2> alWords;
};

constexpr std::array<std::int32_t, 2> kMixComponentWords{MixTransfer::kComponentFraction,
                                                         MixTransfer::kComponentFluidName};
constexpr std::array<std::int32_t, 2> kCurveWords{227, 228};

constexpr Table kMixComponentTable{MixTransfer::kComponentIndex, MixTransfer::kMaxComponents - 1,
                                   kMixComponentWords};
// The highest row follows from the capability bits, so the same instrument properties must be
// passed for the same instrument.
Table CurveTable(std::int32_t lInstrProp) {
  return {kCurveIndexNr, KVNMultiFluidWriteFB::CurveTransfer::HighestRow(lInstrProp), kCurveWords};
}

// Goes through an unsigned type of the same size, so that the shifts work on the plain bit pattern
// of a signed number or a float: the 16-bit number 258 gives 01 02, -2 gives FF FE.
template <typename Number>
std::vector<std::uint8_t> BigEndianBytes(Number number) {
  using Bits = std::conditional_t<sizeof(Number) == 1, std::uint8_t,
                                  std::conditional_t<sizeof(Number) == 2, std::uint16_t, std::uint32_t>>;
  const auto bits = std::bit_cast<Bits>(number);
  std::vector<std::uint8_t> abyBytes(sizeof(Number));
  for (std::size_t i = 0; i < sizeof(Number); ++i)
    abyBytes[i] = static_cast<std::uint8_t>(bits >> (8 * (sizeof(Number) - 1 - i)));
  return abyBytes;
}

// The reverse of BigEndianBytes. It needs exactly sizeof(Number) bytes: with more, the leading
// ones would be shifted out unnoticed, with fewer the number would come out wrong.
template <typename Number>
Number FromBigEndianBytes(const std::vector<std::uint8_t>& abyBytes) {
  using Bits = std::conditional_t<sizeof(Number) == 1, std::uint8_t,
                                  std::conditional_t<sizeof(Number) == 2, std::uint16_t, std::uint32_t>>;
  Bits bits = 0;
  for (const std::uint8_t byt : abyBytes) bits = static_cast<Bits>((bits << 8) | byt);
  return std::bit_cast<Number>(bits);
}

// The row is taken when the instrument reads back the index written; a word without rows needs none.
// An instrument refuses an index past the end of its table (as a smaller table than the largest one
// it may have): that row is not taken. The read back tells a refusal from an instrument that does not
// answer, whose failure is the error.
bool SelectRow(KVNBusComTalnetDLL::IConversation& oCom, std::int32_t lIndexNr, std::int32_t lRow,
               std::string& sError) {
  // The result has three cases: true is a row taken, false with an empty sError a row refused,
  // false with sError set a failed conversation. Callers must test sError to tell the last two
  // apart.
  if (lIndexNr == 0) return true;
  const std::string sWriteError = oCom.WriteParameterDirect(lIndexNr, automation::Variant(lRow));
  const automation::Variant indexRead = oCom.ReadParameterDirect(lIndexNr, sError);
  if (!sError.empty()) {
    // Where both calls fail, the write's error is told, as it came first.
    if (!sWriteError.empty()) sError = sWriteError;
    return false;
  }
  // The index read back decides even if the write reported an error: after asking for row 5, an
  // index still at 4 means that row 5 is not taken.
  return automation::CLng(indexRead) == lRow;
}

// The words of a row follow one another: their row is selected once for all of them, and its
// outcome stands for each.
class RowSelection {
 public:
  explicit RowSelection(KVNBusComTalnetDLL::IConversation& oCom) : oCom_(oCom) {}
  bool Select(std::int32_t lIndexNr, std::int32_t lRow, std::string& sError) {
    // A refusal or failure is remembered like a success, so a second word of that row asks the
    // instrument nothing. This holds only while nothing else moves the index during the life of
    // this object.
    if (!bSelected_ || lIndexNr != lIndexNr_ || lRow != lRow_) {
      bSelected_ = true;
      lIndexNr_ = lIndexNr;
      lRow_ = lRow;
      sError_.clear();
      bTaken_ = SelectRow(oCom_, lIndexNr, lRow, sError_);
    }
    // The caller's sError is overwritten at each call, with an empty text too.
    sError = sError_;
    return bTaken_;
  }

 private:
  KVNBusComTalnetDLL::IConversation& oCom_;
  bool bSelected_ = false;
  std::int32_t lIndexNr_ = 0;
  std::int32_t lRow_ = 0;
  bool bTaken_ = false;
  std::string sError_;
};

}  // namespace

RawWord::RawWord(const automation::Variant& value) : type_(value.Type()) {
  if (const auto* byt = value.If<std::uint8_t>()) {
    abyBytes_ = BigEndianBytes(*byt);
  } else if (const auto* iNumber = value.If<std::int16_t>()) {
    abyBytes_ = BigEndianBytes(*iNumber);
  } else if (const auto* lNumber = value.If<std::int32_t>()) {
    abyBytes_ = BigEndianBytes(*lNumber);
  } else if (const auto* fNumber = value.If<float>()) {
    abyBytes_ = BigEndianBytes(*fNumber);
  } else {
    // An instrument keeps a text padded with blanks to its length: they are no part of its value.
    type_ = automation::VbVarType::String;
    const std::string sValue = automation::CStr(value);
    const std::string_view sText = automation::TrimEnd(sValue);
    abyBytes_.assign(sText.begin(), sText.end());
  }
}

// Builds a word from stored bytes, or nothing where their count does not fit the type: a Long of 3
// bytes is refused. Value relies on this check. A text may have any length and is taken as it
// stands, without the trimming the constructor does.
std::optional<RawWord> RawWord::FromBytes(automation::VbVarType type, std::vector<std::uint8_t> abyBytes) {
  std::size_t uSize = 0;
  switch (type) {
    case automation::VbVarType::Byte:
      uSize = sizeof(std::uint8_t);
      break;
    case automation::VbVarType::Integer:
      uSize = sizeof(std::int16_t);
      break;
    case automation::VbVarType::Long:
      uSize = sizeof(std::int32_t);
      break;
    case automation::VbVarType::Single:
      uSize = sizeof(float);
      break;
    case automation::VbVarType::String:
      uSize = abyBytes.size();
      break;
    default:
      return std::nullopt;
  }
  if (abyBytes.size() != uSize) return std::nullopt;
  RawWord word;
  word.type_ = type;
  word.abyBytes_ = std::move(abyBytes);
  return word;
}

automation::Variant RawWord::Value() const {
  switch (type_) {
    case automation::VbVarType::Byte:
      return automation::Variant(FromBigEndianBytes<std::uint8_t>(abyBytes_));
    case automation::VbVarType::Integer:
      return automation::Variant(FromBigEndianBytes<std::int16_t>(abyBytes_));
    case automation::VbVarType::Long:
      return automation::Variant(FromBigEndianBytes<std::int32_t>(abyBytes_));
    case automation::VbVarType::Single:
      return automation::Variant(FromBigEndianBytes<float>(abyBytes_));
    default:
      return automation::Variant(std::string(abyBytes_.begin(), abyBytes_.end()));
  }
}

// Whether a word is one that Read could have produced, judged by its number, index and row
// together. A word without an index must have row -1; one with an index must belong to that very
// table and lie within its rows.
bool KeptFluidsetWords::IsKept(const Word& word) {
  if (word.lIndexNr == 0) {
    return word.lRow == -1 && (word.lNr == kRangeMethodNr ||
                               std::find(kMixWords.begin(), kMixWords.end(), word.lNr) != kMixWords.end());
  }
  // The curve of the largest table an instrument may have.
  const std::array<Table, 3> tables{kMixComponentTable, CurveTable(CapabilityWord::kCurveTable),
                                    CurveTable(CapabilityWord::kCurveTable | CapabilityWord::kCurveUnitName)};
  return std::any_of(tables.begin(), tables.end(), [&](const Table& table) {
    return word.lIndexNr == table.lIndexNr && word.lRow >= 0 && word.lRow <= table.lHighestRow &&
           std::find(table.alWords.begin(), table.alWords.end(), word.lNr) != table.alWords.end();
  });
}

// Looks at the index alone for a component word, whatever its row; the range method, also without
// an index, is no mixture word.
bool KeptFluidsetWords::IsMixtureWord(const Word& word) {
  return word.lIndexNr == kMixComponentTable.lIndexNr ||
         (word.lIndexNr == 0 && std::find(kMixWords.begin(), kMixWords.end(), word.lNr) != kMixWords.end());
}

std::string KeptFluidsetWords::NameOf(const Word& word) {
  std::string sName = KVNMultiFluidWriteFB::ParameterName(word.lNr);
  if (word.lIndexNr != 0) sName += " row " + std::to_string(word.lRow);
  return sName;
}

std::string KeptFluidsetWords::Read(KVNBusComTalnetDLL::IConversation& oCom, std::int32_t lInstrProp) {
  // Emptied first and filled only at the end, so a failed read leaves no words at all instead of
  // part of them.
  words_.clear();
  std::vector<Word> words;
  if ((lInstrProp & CapabilityWord::kParameter345) != 0) words.push_back({kRangeMethodNr, 0, -1, {}});
  std::vector<Table> tables;
  if (oCom.IsParameterAvailable(MixTransfer::kFractionType)) {
    for (const std::int32_t lNr : kMixWords) words.push_back({lNr, 0, -1, {}});
    tables.push_back(kMixComponentTable);
  }
  if ((lInstrProp & CapabilityWord::kCurveTable) != 0) tables.push_back(CurveTable(lInstrProp));
  std::string sError;
  for (Word& word : words) {
    // After the first error the loop runs out without asking the instrument again.
    if (sError.empty()) word.raw = RawWord(oCom.ReadParameterDirect(word.lNr, sError));
  }
  // A row the instrument does not take is past the end of its table.
  for (const Table& table : tables) {
    for (std::int32_t lRow = 0; sError.empty() && lRow <= table.lHighestRow; ++lRow) {
      // A refused row ends this table only: with row 3 refused, rows 0 to 2 are kept and the next
      // table follows. With an error set, the loop conditions stop the later tables as well.
      if (!SelectRow(oCom, table.lIndexNr, lRow, sError)) break;
      for (const std::int32_t lNr : table.alWords) {
        Word word{lNr, table.lIndexNr, lRow, {}};
        if (sError.empty()) word.raw = RawWord(oCom.ReadParameterDirect(lNr, sError));
        words.push_back(std::move(word));
      }
    }
  }
  if (sError.empty()) words_ = std::move(words);
  return sError;
}

// A row not taken is noted in asNotTaken and the work goes on; an error that remains after
// ValueNotTaken ends it at once, with the words before it already written.
std::string KeptFluidsetWords::Write(KVNBusComTalnetDLL::IConversation& oCom,
                                     std::vector<std::string>& asNotTaken) const {
  RowSelection rows(oCom);
  for (const Word& word : words_) {
    std::string sError;
    if (rows.Select(word.lIndexNr, word.lRow, sError)) {
      sError = oCom.WriteParameterDirect(word.lNr, word.raw.Value());
      if (!sError.empty())
        sError = KVNMultiFluidWriteFB::ValueNotTaken(oCom, NameOf(word), sError, asNotTaken);
    } else if (sError.empty()) {
      asNotTaken.push_back(NameOf(word) + " could not be written: its row is not taken");
    }
    if (!sError.empty()) return sError;
  }
  return {};
}

std::string KeptFluidsetWords::Differing(KVNBusComTalnetDLL::IConversation& oCom,
                                         std::vector<std::string>& asDiffering) const {
  std::vector<std::optional<RawWord>> held;
  const std::string sError = ReadHeld(oCom, held);
  if (!sError.empty()) return sError;
  for (std::size_t i = 0; i < words_.size(); ++i) {
    // A row the instrument did not take is an empty entry in held, which equals no kept word and
    // so counts as differing.
    if (held[i] != words_[i].raw) asDiffering.push_back(NameOf(words_[i]));
  }
  return sError;
}

// On success held has one entry for each kept word, in the same order, which Differing needs to
// pair them by position. After an error it holds only the words read so far.
std::string KeptFluidsetWords::ReadHeld(KVNBusComTalnetDLL::IConversation& oCom,
                                        std::vector<std::optional<RawWord>>& held) const {
  held.clear();
  std::string sError;
  RowSelection rows(oCom);
  for (const Word& word : words_) {
    if (!rows.Select(word.lIndexNr, word.lRow, sError)) {
      if (!sError.empty()) return sError;
      held.emplace_back();
      continue;
    }
    const automation::Variant value = oCom.ReadParameterDirect(word.lNr, sError);
    if (!sError.empty()) return sError;
    held.emplace_back(RawWord(value));
  }
  return sError;
}

}  // namespace KVNFluidConfigDLL
