#include "bus/driver/debug_box.h"

#include <cstdio>
#include <mutex>
#include <string>

namespace talnet32 {

namespace {

struct DebugSinkHolder {
  std::mutex lock;
  DebugSink sink;
};

DebugSinkHolder& Holder() {
  static DebugSinkHolder holder;
  return holder;
}

}  // namespace

void ShowDebugBox(std::string_view text, std::string_view caption) {
  DebugSink sink;
  {
    auto& holder = Holder();
    std::lock_guard guard(holder.lock);
    sink = holder.sink;
  }
  if (sink) {
    sink(caption, text);
    return;
  }
  const std::string line = "talnet32 [" + std::string(caption) + "] " + std::string(text) + "\n";
  std::fputs(line.c_str(), stderr);
}

void SetDebugSink(DebugSink sink) {
  auto& holder = Holder();
  std::lock_guard guard(holder.lock);
  holder.sink = std::move(sink);
}

}  // namespace talnet32
