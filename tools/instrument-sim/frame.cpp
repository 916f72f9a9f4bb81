#include "tools/instrument-sim/frame.h"

namespace instrument_sim {
namespace {

void PutStuffed(Bytes& out, std::uint8_t byte) {
  out.push_back(byte);
  if (byte == kDle) out.push_back(kDle);
}

}  // namespace

Bytes EncodeFrame(const Frame& frame, int iLenAdjust) {
  const std::size_t uLen = frame.bStatusOnly ? 0 : frame.abyTelegram.size();
  Bytes out{kDle, kStx};
  PutStuffed(out, frame.bytSeq);
  PutStuffed(out, frame.bytNode);
  PutStuffed(out, static_cast<std::uint8_t>(static_cast<int>(uLen) + iLenAdjust));
  for (std::uint8_t byte : frame.abyTelegram) PutStuffed(out, byte);
  out.push_back(kDle);
  out.push_back(kEtx);
  return out;
}

bool DecodeFrameContent(std::span<const std::uint8_t> content, Frame& frame) {
  if (content.size() < 4) return false;
  frame.bytSeq = content[0];
  frame.bytNode = content[1];
  const std::size_t uLen = content[2];
  const auto data = content.subspan(3);
  frame.bStatusOnly = uLen == 0;
  if (frame.bStatusOnly ? data.size() != 1 : data.size() != uLen) return false;
  frame.abyTelegram.assign(data.begin(), data.end());
  return true;
}

}  // namespace instrument_sim
