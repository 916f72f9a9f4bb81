#include "platform/ini_document.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

using Names = std::vector<std::string>;

constexpr const char* kSample =
    "; settings of the test\r\n"
    "[Log Settings]\r\n"
    "Enable = TRUE \r\n"
    "LogDir=\"C:/quoted path\"\r\n"
    "Single='x'\r\n"
    "Unbalanced=\"x'\r\n"
    "Inner=a \"b\" c\r\n"
    "; a comment with = inside\r\n"
    "enable=second\r\n"
    "Bare\r\n"
    "\r\n"
    "[ Program Settings ]\r\n"
    "Customer=Acme=1\r\n"
    "[log settings]\r\n"
    "Hidden=1\r\n";

TEST(IniDocument, ReadsValuesWithProfileRules) {
  const IniDocument document = IniDocument::Parse(kSample);
  struct Case {
    const char* section;
    const char* key;
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"Log Settings", "Enable", "TRUE"},            // trimmed, first occurrence wins
      {"LOG SETTINGS", "enable", "TRUE"},            // names match without case
      {"Log Settings", "LogDir", "C:/quoted path"},  // one pair of quotes stripped
      {"Log Settings", "Single", "x"},
      {"Log Settings", "Unbalanced", "\"x'"},
      {"Log Settings", "Inner", "a \"b\" c"},
      {"Log Settings", "Bare", ""},                  // a line without '=' is a key without value
      {"Log Settings", "Hidden", std::nullopt},      // a repeated section is not read
      {" Program Settings ", "Customer", "Acme=1"},  // the value runs from the first '='
      {"Program Settings", "Missing", std::nullopt},
      {"Missing", "Enable", std::nullopt},
      {"Log Settings", "; a comment with ", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(document.Value(c.section, c.key), c.value) << c.section << "/" << c.key;
  }
}

TEST(IniDocument, ListsSectionsAndKeysOnceInFileOrder) {
  const IniDocument document = IniDocument::Parse(kSample);
  EXPECT_EQ(document.SectionNames(), (Names{"Log Settings", "Program Settings"}));
  EXPECT_EQ(document.KeyNames("log settings"),
            (Names{"Enable", "LogDir", "Single", "Unbalanced", "Inner", "Bare"}));
  EXPECT_EQ(document.KeyNames("Missing"), std::nullopt);
}

TEST(IniDocument, KeepsTextByteForByte) {
  for (const std::string& text :
       {std::string(kSample), std::string("\xEF\xBB\xBF[a]\nb=c"), std::string("x\n\n;y"), std::string("")}) {
    EXPECT_EQ(IniDocument::Parse(text).Text(), text);
  }
}

TEST(IniDocument, ChangesOnlyTheLinesItMust) {
  IniDocument document = IniDocument::Parse("; top\r\n[A]\r\nx=1\r\n; keep\r\n\r\n[B]\r\ny=2");
  document.SetValue("a", "X", "10");
  document.SetValue("A", "z", "3");
  document.SetValue("B", "w", "4");
  document.SetValue("C", "v", "5");
  EXPECT_EQ(document.Text(),
            "; top\r\n[A]\r\nx=10\r\nz=3\r\n; keep\r\n\r\n[B]\r\ny=2\r\nw=4\r\n\r\n[C]\r\nv=5\r\n");
}

TEST(IniDocument, DeletesKeysAndSections) {
  IniDocument document = IniDocument::Parse("[A]\nx=1\nX=2\ny=3\n[B]\nx=4\n[a]\nz=5\n");
  EXPECT_TRUE(document.DeleteKey("a", "x"));
  EXPECT_FALSE(document.DeleteKey("A", "x"));
  EXPECT_EQ(document.Text(), "[A]\ny=3\n[B]\nx=4\n[a]\nz=5\n");
  EXPECT_TRUE(document.DeleteSection("A"));
  EXPECT_FALSE(document.DeleteSection("A"));
  EXPECT_EQ(document.Text(), "[B]\nx=4\n");
}

TEST(IniDocument, RefusesTextThatWouldChangeTheFileStructure) {
  EXPECT_EQ(IniDocument::WhyNotStorable("A", "k", "plain value ; with = signs"), "");
  EXPECT_EQ(IniDocument::WhyNotStorable("A", "k", "one\r\n[B]"),
            "The value \"one\\r\\n[B]\" cannot be stored in an INI file: it contains \"\\r\".");
  const std::tuple<const char*, const char*, std::string> refused[] = {
      {"A", "k", "one\ntwo"},
      {"A", "k", "one\r[B]"},
      {"A]x", "k", "v"},
      {"A", "k=j", "v"},
      {"A", ";k", "v"},
      {"A", "[k", "v"},
      {"A", "k", std::string("a\0b", 3)},
  };
  for (const auto& [section, key, value] : refused) {
    EXPECT_NE(IniDocument::WhyNotStorable(section, key, value), "") << section << "/" << key;
  }
}

}  // namespace
}  // namespace platform
