#pragma once
// The numbers a form put into its boxes, kept exactly. A box whose text is still the one the form
// gave it reads back that number, so an untouched value is neither rounded to its shown digits nor
// written back rounded; once the user changes the text, the text counts.

#include <QLineEdit>
#include <QString>
#include <map>
#include <optional>
#include <utility>

namespace Mervane {

class ShownNumbers {
 public:
  // Kept before the text is set, because setting it runs handlers that read the box.
  void Show(QLineEdit* box, const QString& sText, double dValue) {
    shown_[box] = {sText, dValue};
    box->setText(sText);
  }

  // The number shown in the box while its text is still the one shown.
  std::optional<double> Kept(const QLineEdit* box) const {
    const auto shown = shown_.find(box);
    if (shown == shown_.end() || shown->second.first != box->text()) return std::nullopt;
    return shown->second.second;
  }

 private:
  std::map<const QLineEdit*, std::pair<QString, double>> shown_;
};

}  // namespace Mervane
