// Feeds arbitrary line bytes, in arbitrary pieces, through the receive state machine and the
// frame decoder: neither may read or write outside its buffers.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

#include "bus/driver/serial_frame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::size_t piece = data[0] % 64 + 1;
  const std::vector<std::uint8_t> line(data + 1, data + size);
  talnet32::FrameReceiver receiver;
  for (std::size_t at = 0; at < line.size(); at += piece) {
    std::vector<std::uint8_t> input(line.begin() + at, line.begin() + std::min(line.size(), at + piece));
    while (true) {
      receiver.Feed(input);
      if (!receiver.HasFrame()) break;
      const std::vector<std::uint8_t> frame(receiver.Frame().begin(), receiver.Frame().end());
      if (frame.size() > talnet32::kMaxFrameBytes) std::abort();
      talnet32::Protocol answer;
      std::uint8_t node = 0;
      std::uint8_t sequence = 0;
      talnet32::ReadAnswerHeader(frame, node, sequence);
      talnet32::DecodeFrame(frame, answer, node);
      receiver.Reset();
      if (!receiver.HasCarryOver()) break;
      input = receiver.TakeCarryOver();
    }
  }
  return 0;
}
