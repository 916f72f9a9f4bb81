#include "automation/message_window.h"

#include <limits>
#include <map>
#include <mutex>
#include <utility>

#include "automation/bindings.h"

namespace automation {

struct MessageWindow::Target {
  Handler handler;
  // Cleared when the window goes; read and cleared on the window's own thread only.
  bool bOpen = true;
};

namespace {

struct Windows {
  std::mutex lock;
  std::map<std::int32_t, std::shared_ptr<MessageWindow::Target>> byHandle;
  std::int32_t lastHandle = 0;
};

Windows& TheWindows() {
  static Windows windows;
  return windows;
}

}  // namespace

MessageWindow::MessageWindow(Handler handler)
    : target_(std::make_shared<Target>(Target{std::move(handler)})) {
  Windows& windows = TheWindows();
  std::lock_guard lock(windows.lock);
  do {
    windows.lastHandle =
        windows.lastHandle == std::numeric_limits<std::int32_t>::max() ? 1 : windows.lastHandle + 1;
  } while (windows.byHandle.contains(windows.lastHandle));
  handle_ = windows.lastHandle;
  windows.byHandle.emplace(handle_, target_);
}

MessageWindow::~MessageWindow() {
  {
    Windows& windows = TheWindows();
    std::lock_guard lock(windows.lock);
    windows.byHandle.erase(handle_);
  }
  target_->bOpen = false;
}

bool PostWindowMessage(std::int32_t window, const WindowMessage& message) {
  std::shared_ptr<MessageWindow::Target> target;
  {
    Windows& windows = TheWindows();
    std::lock_guard lock(windows.lock);
    const auto found = windows.byHandle.find(window);
    if (found == windows.byHandle.end()) return false;
    target = found->second;
  }
  Current<EventPump>()->Post([target, message] {
    if (target->bOpen) target->handler(message);
  });
  return true;
}

}  // namespace automation
