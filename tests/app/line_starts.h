#pragma once
// Where the program's text, laid out as a box or a window's label lays it out, starts its lines, and
// which of its terms a line ends inside: the judge of where the program's texts wrap.

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QRegularExpression>
#include <QTextLayout>
#include <map>
#include <string>
#include <vector>

namespace Mervane::testing {

// Where a text laid out at the width given starts a new line: the offsets in the text as the program
// wrote it, past the characters the box or label alone holds to mark where it may or may not break.
// A line feed ends a line as it does in a label.
inline std::vector<int> LineStarts(const QString& shown, const QFont& font, int iWidth) {
  QString laidOut = shown;
  laidOut.replace(QChar('\n'), QChar::LineSeparator);
  QTextLayout layout(laidOut, font);
  QTextOption wrapping;
  wrapping.setWrapMode(QTextOption::WordWrap);
  layout.setTextOption(wrapping);
  std::vector<int> aiShownStarts;
  layout.beginLayout();
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(iWidth);
    aiShownStarts.push_back(line.textStart());
  }
  layout.endLayout();
  std::vector<int> aiStarts;
  int iWritten = 0;
  for (int i = 0, iNext = 0; i < shown.size(); ++i) {
    if (iNext < static_cast<int>(aiShownStarts.size()) &&
        aiShownStarts[static_cast<std::size_t>(iNext)] == i) {
      aiStarts.push_back(iWritten);
      ++iNext;
    }
    if (shown[i] != QChar(0x2060) && shown[i] != QChar(0x200B)) ++iWritten;
  }
  return aiStarts;
}

// Each number of the text with the unit or sign after it ("50.2729 °C", "4.9 bar (a)", "100 %"),
// and each quantity's name with its per cent sign ("Mole %"), as written.
inline std::vector<QString> QuantitiesOf(const QString& written) {
  static const QRegularExpression quantity(
      QString::fromUtf8(R"((-?\d+(?:[.,]\d+)?(?:E[-+]?\d+)?|Volume|Mass|Mole) (°C|K|%|bar \(a\)|ln/min))"));
  std::vector<QString> terms;
  for (auto match = quantity.globalMatch(written); match.hasNext();) terms.push_back(match.next().captured());
  return terms;
}

// The terms of the written text that a line of the shown text ends inside at some width up to the
// whole text's, each with the first width in pixels that breaks it; none where the text keeps each
// term on one line.
inline std::map<std::string, int> TermsBroken(const QString& shown, const QString& written,
                                              const std::vector<QString>& terms, const QFont& font) {
  std::map<std::string, int> broken;
  for (int iWidth = 20; iWidth <= QFontMetrics(font).horizontalAdvance(written); ++iWidth) {
    for (const int iStart : LineStarts(shown, font, iWidth)) {
      for (const QString& term : terms) {
        for (auto iAt = written.indexOf(term); iAt >= 0; iAt = written.indexOf(term, iAt + 1))
          if (iStart > iAt && iStart < iAt + term.size()) broken.emplace(term.toStdString(), iWidth);
      }
    }
  }
  return broken;
}

}  // namespace Mervane::testing
