#pragma once
// What the user copies from a box of the program reads as the box shows it. Ctrl+C copies the part
// of the message he selected, or with nothing selected the whole message, as the desktop's own boxes
// do; whatever is copied while the box is open (by the message's own menu, or the selection the
// mouse makes) goes without the marks that only steer where its lines end, each line ended by a line
// feed alone.

#include <QString>

class QDialog;
class QLabel;

namespace Mervane {

// For as long as `box` lives; `message` is the label inside it that shows its text, which becomes
// selectable by mouse. A box with a header above its message (the banner of a box that warns of a
// change of the instrument's state) copies it whole as it shows it: the header, an empty line, the
// message.
void CopyMessageAsRead(QDialog& box, QLabel& message, const QString& header = {});

}  // namespace Mervane
