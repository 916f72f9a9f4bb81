#pragma once
// A window's status text: the first line of each status. "Ready" keeps an error in sight while the
// user action that met it runs, whose later steps say "Ready" as well; once the user acts in the
// window again (a key or a mouse button), the error belongs to an earlier action and a later
// success replaces it.

#include <QObject>
#include <QString>
#include <string>

#include "bus/messaging/i_conversation.h"

class QEvent;

namespace Mervane {

class StatusLabel;

class StatusPanel final : public QObject {
 public:
  // The label shows the status; the user's input is watched in the label's window.
  explicit StatusPanel(StatusLabel* label);

  // Shows the status and paints the window at once, before whatever the status announces.
  void Show(const std::string& sStatus);
  // While a bus wait lasts, the panel of every shown window says what it waits for (the
  // instrument's answer, then that the instrument does not answer); when the wait ends, each shows
  // again what it showed before.
  static void ShowWaitingForInstrument(KVNBusComTalnetDLL::InstrumentWait stage);
  ~StatusPanel() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  StatusLabel* label_;
  bool bNewAction_ = false;
  QString sBeforeWaiting_;
};

}  // namespace Mervane
