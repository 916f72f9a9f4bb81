#pragma once
// The words of a fluidset that its record does not hold as the instrument keeps them, kept raw so
// that a fluidset lent to a conversion in the instrument is given back word for word: the range
// method word with its bit 15, the mixture's fraction type and conditions (which a pure fluid's
// record drops), and every row of the mixture's components and of the curve (the record holds only
// the rows before the table's end). Each is read and written by number in the active fluidset.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "automation/variant.h"
#include "bus/messaging/i_conversation.h"

namespace KVNFluidConfigDLL {

// One word as the wire carries it: its bytes (a number most significant first, a text without the
// blanks that pad it to its length) and the type they are read as. A word holds whatever bytes the
// instrument keeps, NaN from erased memory too: it is written back as those bytes and is the same
// word only with the same bytes.
class RawWord {
 public:
  RawWord() = default;
  // The word of a value as a parameter read gives it (byte, integer, single, long or text).
  explicit RawWord(const automation::Variant& value);
  // The word of these bytes read as the type (byte, integer, single, long or text), as a record of
  // it holds them; nothing when so many bytes cannot be of that type.
  static std::optional<RawWord> FromBytes(automation::VbVarType type, std::vector<std::uint8_t> abyBytes);
  // The value that a parameter write puts on the wire as these bytes.
  automation::Variant Value() const;
  automation::VbVarType Type() const { return type_; }
  const std::vector<std::uint8_t>& Bytes() const { return abyBytes_; }
  friend bool operator==(const RawWord&, const RawWord&) = default;

 private:
  automation::VbVarType type_ = automation::VbVarType::Empty;
  std::vector<std::uint8_t> abyBytes_;
};

class KeptFluidsetWords {
 public:
  struct Word {
    std::int32_t lNr;
    std::int32_t lIndexNr;  // the parameter that selects its row; 0 for a word without rows
    std::int32_t lRow;
    RawWord raw;
  };

  KeptFluidsetWords() = default;
  // The words as a record of them holds them.
  explicit KeptFluidsetWords(std::vector<Word> words) : words_(std::move(words)) {}
  const std::vector<Word>& Words() const { return words_; }
  // Whether the program keeps such a word for a lending (its number, the table it is a row of and
  // the row), on any instrument: what names any other word is none of its own.
  static bool IsKept(const Word& word);
  // Whether the word is one of the mixture's: its fraction type, a condition or a row of its components.
  static bool IsMixtureWord(const Word& word);

  // The words the instrument has, as the capability word and the instrument say, read from the
  // active fluidset; the first failure is the error and leaves nothing kept.
  std::string Read(KVNBusComTalnetDLL::IConversation& oCom, std::int32_t lInstrProp);
  // Every kept word written into the active fluidset; a word refused does not stop the others,
  // and each refusal joins asNotTaken as one line naming it. An instrument that no longer answers
  // ends the writes: that failure is the error.
  std::string Write(KVNBusComTalnetDLL::IConversation& oCom, std::vector<std::string>& asNotTaken) const;
  // The kept words read again: the names of those the instrument holds otherwise; a failed read
  // is the error.
  std::string Differing(KVNBusComTalnetDLL::IConversation& oCom, std::vector<std::string>& asDiffering) const;
  // The kept words read again, one for each in its place, nothing where the instrument does not take
  // its row; a failed read is the error.
  std::string ReadHeld(KVNBusComTalnetDLL::IConversation& oCom,
                       std::vector<std::optional<RawWord>>& held) const;
  void Clear() { words_.clear(); }
  // "parameter 350 row 2", as the user is shown a word.
  static std::string NameOf(const Word& word);

 private:
  std::vector<Word> words_;
};

}  // namespace KVNFluidConfigDLL
