#include "app/message_copy.h"

#include <QClipboard>
#include <QDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <string>
#include <utility>

#include "app/core/breakable_text.h"

namespace Mervane {

namespace {

// The text without the marks that steer its lines, its lines ended by a line feed alone: a carriage
// return before it shows as "^M" where the text is pasted on Linux, and the clipboard gives Windows
// its own line ends.
QString AsRead(const QString& shown) {
  return QString::fromStdString(WithoutBreakMarks(shown.toStdString()))
      .replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Lives as a child of the box: the key filter on the box and its message, and the clipboard's
// watch, end with it.
class MessageCopy final : public QObject {
 public:
  MessageCopy(QDialog& box, QLabel& message, QString header)
      : QObject(&box), message_(message), header_(std::move(header)) {
    message.setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A key the focused button leaves reaches the box; the message takes its own while focused.
    box.installEventFilter(this);
    message.installEventFilter(this);
    for (const QClipboard::Mode mode : {QClipboard::Clipboard, QClipboard::Selection}) {
      const auto copied =
          mode == QClipboard::Clipboard ? &QClipboard::dataChanged : &QClipboard::selectionChanged;
      connect(QGuiApplication::clipboard(), copied, this, [mode] {
        QClipboard* clipboard = QGuiApplication::clipboard();
        const QString copiedText = clipboard->text(mode);
        const QString read = AsRead(copiedText);
        if (read != copiedText) clipboard->setText(read, mode);
      });
    }
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || !static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy))
      return QObject::eventFilter(watched, event);
    QGuiApplication::clipboard()->setText(AsRead(message_.hasSelectedText() ? message_.selectedText()
                                                 : header_.isEmpty()        ? message_.text()
                                                                     : header_ + "\n\n" + message_.text()));
    event->accept();
    return true;
  }

 private:
  QLabel& message_;
  const QString header_;
};

}  // namespace

void CopyMessageAsRead(QDialog& box, QLabel& message, const QString& header) {
  new MessageCopy(box, message, header);
}

}  // namespace Mervane
