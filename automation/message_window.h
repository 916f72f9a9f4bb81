#pragma once
// Windows that other threads post messages to, as PostMessage posts to a window handle: a
// message posted to a window's handle runs the window's handler from inside the event handling
// of the event pump bound at the time of posting (on the thread that processes its events). A
// message posted to a window that is gone, or that goes before the message is handled, is
// dropped.

#include <cstdint>
#include <functional>
#include <memory>

namespace automation {

struct WindowMessage {
  std::uint32_t message = 0;
  std::int32_t wParam = 0;
  std::int32_t lParam = 0;
};

class MessageWindow {
 public:
  using Handler = std::function<void(const WindowMessage&)>;
  // What a posted message reaches: the handler, while the window is open.
  struct Target;

  explicit MessageWindow(Handler handler);
  // Made and destroyed on the thread that handles its messages.
  ~MessageWindow();
  MessageWindow(const MessageWindow&) = delete;
  MessageWindow& operator=(const MessageWindow&) = delete;

  // Never 0, which names no window.
  std::int32_t Handle() const { return handle_; }

 private:
  std::int32_t handle_;
  std::shared_ptr<Target> target_;
};

// Posts to the window of that handle; false when there is none. Safe from any thread.
bool PostWindowMessage(std::int32_t window, const WindowMessage& message);

}  // namespace automation
