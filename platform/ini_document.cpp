#include "platform/ini_document.h"

#include <algorithm>

#include "automation/text.h"

namespace platform {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kBlanks = " \t\r";

std::string_view Trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const auto last = text.find_last_not_of(kBlanks);
  return text.substr(first, last - first + 1);
}

// A value as the profile functions hand it out: trimmed, and one pair of matching enclosing
// quotes removed.
std::string ProfileValue(std::string_view raw) {
  std::string_view value = Trimmed(raw);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

void AddOnce(std::vector<std::string>& names, const std::string& name) {
  const bool known = std::any_of(names.begin(), names.end(), [&](const std::string& known) {
    return automation::EqualsNoCase(known, name);
  });
  if (!known) names.push_back(name);
}

struct Refusal {
  const char* sWhat;
  std::string_view sCharacters;
};

// Characters that would break a line apart or turn it into another kind of line.
constexpr Refusal kSectionRefusal{"section name", std::string_view("\r\n]\0", 4)};
constexpr Refusal kKeyRefusal{"key name", std::string_view("\r\n=\0", 4)};
constexpr Refusal kValueRefusal{"value", std::string_view("\r\n\0", 3)};

// The text as a message can show it: line breaks and NULs written as escapes.
std::string Shown(std::string_view text) {
  std::string shown;
  for (const char c : text) {
    shown += c == '\r'   ? std::string("\\r")
             : c == '\n' ? std::string("\\n")
             : c == '\0' ? std::string("\\0")
                         : std::string(1, c);
  }
  return shown;
}

std::string Refused(const Refusal& refusal, std::string_view text) {
  const auto at = text.find_first_of(refusal.sCharacters);
  if (at == std::string_view::npos) return "";
  return std::string("The ") + refusal.sWhat + " \"" + Shown(text) +
         "\" cannot be stored in an INI file: it contains \"" + Shown(text.substr(at, 1)) + "\".";
}

}  // namespace

IniDocument::Line IniDocument::Classified(std::string sText, std::string sEnding) {
  Line line;
  line.sText = std::move(sText);
  line.sEnding = std::move(sEnding);
  const std::string_view content = Trimmed(line.sText);
  if (content.empty() || content.front() == ';') return line;
  if (content.front() == '[') {
    const auto close = content.find(']');
    line.kind = LineKind::kSection;
    line.sName =
        Trimmed(content.substr(1, close == std::string_view::npos ? std::string_view::npos : close - 1));
    return line;
  }
  const auto equals = content.find('=');
  line.sName = Trimmed(content.substr(0, equals));
  if (line.sName.empty()) return line;
  line.kind = LineKind::kEntry;
  if (equals != std::string_view::npos) line.sRawValue = content.substr(equals + 1);
  return line;
}

IniDocument IniDocument::Parse(std::string_view sText) {
  IniDocument document;
  if (sText.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    document.sPrefix_ = kByteOrderMark;
    sText.remove_prefix(kByteOrderMark.size());
  }
  bool newlineKnown = false;
  while (!sText.empty()) {
    const auto end = sText.find('\n');
    std::string_view text = sText.substr(0, end);
    std::string_view ending;
    if (end != std::string_view::npos) {
      ending = "\n";
      if (!text.empty() && text.back() == '\r') {
        text.remove_suffix(1);
        ending = "\r\n";
      }
      if (!newlineKnown) document.sNewline_ = ending;
      newlineKnown = true;
    }
    document.lines_.push_back(Classified(std::string(text), std::string(ending)));
    sText.remove_prefix(end == std::string_view::npos ? sText.size() : end + 1);
  }
  return document;
}

std::string IniDocument::Text() const {
  std::string text = sPrefix_;
  for (const Line& line : lines_) text += line.sText + line.sEnding;
  return text;
}

std::vector<std::string> IniDocument::SectionNames() const {
  std::vector<std::string> names;
  for (const Line& line : lines_) {
    if (line.kind == LineKind::kSection) AddOnce(names, line.sName);
  }
  return names;
}

std::optional<std::size_t> IniDocument::FindSection(std::string_view sSection) const {
  const std::string_view name = Trimmed(sSection);
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    if (lines_[i].kind == LineKind::kSection && automation::EqualsNoCase(lines_[i].sName, name)) return i;
  }
  return std::nullopt;
}

std::size_t IniDocument::SectionEnd(std::size_t header) const {
  std::size_t end = header + 1;
  while (end < lines_.size() && lines_[end].kind != LineKind::kSection) ++end;
  return end;
}

std::optional<std::vector<std::string>> IniDocument::KeyNames(std::string_view sSection) const {
  const auto header = FindSection(sSection);
  if (!header) return std::nullopt;
  std::vector<std::string> names;
  for (std::size_t i = *header + 1; i < SectionEnd(*header); ++i) {
    if (lines_[i].kind == LineKind::kEntry) AddOnce(names, lines_[i].sName);
  }
  return names;
}

std::optional<std::string> IniDocument::Value(std::string_view sSection, std::string_view sKey) const {
  const auto header = FindSection(sSection);
  if (!header) return std::nullopt;
  const std::string_view key = Trimmed(sKey);
  for (std::size_t i = *header + 1; i < SectionEnd(*header); ++i) {
    if (lines_[i].kind == LineKind::kEntry && automation::EqualsNoCase(lines_[i].sName, key)) {
      return ProfileValue(lines_[i].sRawValue);
    }
  }
  return std::nullopt;
}

std::string IniDocument::WhyNotStorable(std::string_view sSection, std::string_view sKey,
                                        std::string_view sValue) {
  for (const auto& [refusal, text] : {std::pair{kSectionRefusal, sSection}, std::pair{kKeyRefusal, sKey},
                                      std::pair{kValueRefusal, sValue}}) {
    std::string why = Refused(refusal, text);
    if (!why.empty()) return why;
  }
  const std::string_view key = Trimmed(sKey);
  if (!key.empty() && (key.front() == ';' || key.front() == '[')) {
    return "The key name \"" + std::string(sKey) + "\" cannot be stored in an INI file: it starts with \"" +
           key.front() + "\".";
  }
  return "";
}

void IniDocument::EndLastLine() {
  if (!lines_.empty() && lines_.back().sEnding.empty()) lines_.back().sEnding = sNewline_;
}

IniDocument::Line IniDocument::NewLine(std::string sText) const {
  return Classified(std::move(sText), sNewline_);
}

void IniDocument::SetValue(std::string_view sSection, std::string_view sKey, std::string_view sValue) {
  const std::string key(Trimmed(sKey));
  const auto header = FindSection(sSection);
  if (!header) {
    EndLastLine();
    if (!lines_.empty() && !Trimmed(lines_.back().sText).empty()) lines_.push_back(NewLine(""));
    lines_.push_back(NewLine("[" + std::string(Trimmed(sSection)) + "]"));
    lines_.push_back(NewLine(key + "=" + std::string(sValue)));
    return;
  }
  std::size_t insertAfter = *header;
  for (std::size_t i = *header + 1; i < SectionEnd(*header); ++i) {
    if (lines_[i].kind != LineKind::kEntry) continue;
    if (automation::EqualsNoCase(lines_[i].sName, key)) {
      lines_[i] = Classified(lines_[i].sName + "=" + std::string(sValue), lines_[i].sEnding);
      return;
    }
    insertAfter = i;
  }
  if (insertAfter + 1 == lines_.size()) EndLastLine();
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(insertAfter + 1),
                NewLine(key + "=" + std::string(sValue)));
}

bool IniDocument::DeleteKey(std::string_view sSection, std::string_view sKey) {
  const auto header = FindSection(sSection);
  if (!header) return false;
  const std::string_view key = Trimmed(sKey);
  const auto first = lines_.begin() + static_cast<std::ptrdiff_t>(*header + 1);
  const auto last = lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(*header));
  const auto kept = std::remove_if(first, last, [&](const Line& line) {
    return line.kind == LineKind::kEntry && automation::EqualsNoCase(line.sName, key);
  });
  if (kept == last) return false;
  lines_.erase(kept, last);
  return true;
}

bool IniDocument::DeleteSection(std::string_view sSection) {
  bool deleted = false;
  while (const auto header = FindSection(sSection)) {
    lines_.erase(lines_.begin() + static_cast<std::ptrdiff_t>(*header),
                 lines_.begin() + static_cast<std::ptrdiff_t>(SectionEnd(*header)));
    deleted = true;
  }
  return deleted;
}

}  // namespace platform
