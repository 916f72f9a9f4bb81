/*
 * Checks the byte framing between host and instrument in both directions. EncodeFrame turns a
 * Frame into bytes that are compared literally, and FrameReader turns bytes back into frames,
 * keeping its state between Feed calls. The shared pair kStuffedFrame and kFrame is one frame in
 * both forms, so the reader tests also use it to prove that a reader still works after noise or a
 * refused frame.
 */
#include "tools/instrument-sim/frame.h"

#include <gtest/gtest.h>

#include "tools/instrument-sim/frame_reader.h"

namespace instrument_sim {
namespace {

// Every 0x10 of SEQ, NODE, LEN and DATA is doubled; DLE STX and DLE ETX are not.
const Bytes kStuffedFrame{0x10, 0x02, 0x10, 0x10, 0x03, 0x05, 0x01, 0x10, 0x10, 0x22, 0x00, 0x0A, 0x10, 0x03};
const Frame kFrame{0x10, 3, {0x01, 0x10, 0x22, 0x00, 0x0A}, false};

TEST(Frame, EncodesWithDoubledDle) {
  EXPECT_EQ(EncodeFrame(kFrame), kStuffedFrame);
  // NODE 0x10 goes out as 0x10 0x10, but LEN 0x03 and the data byte 0x03 stay single, since ETX
  // has a meaning only after a DLE.
  EXPECT_EQ(EncodeFrame({7, 0x10, {0x00, 0x00, 0x03}, false}),
            (Bytes{0x10, 0x02, 0x07, 0x10, 0x10, 0x03, 0x00, 0x00, 0x03, 0x10, 0x03}));
}

TEST(Frame, StatusOnlyFrameHasLenZeroAndOneCode) {
  EXPECT_EQ(EncodeFrame({9, 5, {0x03}, true}), (Bytes{0x10, 0x02, 0x09, 0x05, 0x00, 0x03, 0x10, 0x03}));
  FrameReader reader;
  auto frames = reader.Feed(Bytes{0x10, 0x02, 0x09, 0x05, 0x00, 0x03, 0x10, 0x03});
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], (Frame{9, 5, {0x03}, true}));
}

TEST(Frame, LenAdjustmentLiesAboutTheSize) {
  // The -1 changes only the LEN byte: three data bytes follow a LEN of 2.
  Bytes bytes = EncodeFrame({1, 3, {0x00, 0x00, 0x03}, false}, -1);
  EXPECT_EQ(bytes, (Bytes{0x10, 0x02, 0x01, 0x03, 0x02, 0x00, 0x00, 0x03, 0x10, 0x03}));
}

TEST(FrameReader, ReadsAFrameWholeOrByteByByte) {
  FrameReader whole;
  EXPECT_EQ(whole.Feed(kStuffedFrame), std::vector<Frame>{kFrame});

  FrameReader split;
  std::vector<Frame> frames;
  for (std::uint8_t byte : kStuffedFrame) {
    auto got = split.Feed(Bytes{byte});
    frames.insert(frames.end(), got.begin(), got.end());
  }
  EXPECT_EQ(frames, std::vector<Frame>{kFrame});
}

TEST(FrameReader, ReadsTwoFramesInOneFeedAndSkipsNoiseBetween) {
  Bytes bytes{0x55, 0x10, 0x41, 0x10};  // noise, a lone DLE, then DLE DLE before the start
  bytes.insert(bytes.end(), kStuffedFrame.begin(), kStuffedFrame.end());
  bytes.insert(bytes.end(), {0xAA, 0x03});
  Bytes second = EncodeFrame({2, 4, {0x04, 0x01, 0x00, 0x00, 0x01}, false});
  bytes.insert(bytes.end(), second.begin(), second.end());
  FrameReader reader;
  auto frames = reader.Feed(bytes);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0], kFrame);
  EXPECT_EQ(frames[1].bytSeq, 2);
  // Bytes outside a frame are skipped without counting as a refusal.
  EXPECT_EQ(reader.RefusedCount(), 0u);
}

TEST(FrameReader, RefusesBrokenFramesAndReadsTheNextOne) {
  const Bytes broken[] = {
      {0x10, 0x02, 0x01, 0x03, 0x05, 1, 2, 3, 4, 5, 6, 0x10, 0x03},  // LEN 5 with 6 data bytes
      {0x10, 0x02, 0x01, 0x03, 0x05, 1, 2, 3, 4, 0x10, 0x03},        // LEN 5 with 4 data bytes
      {0x10, 0x02, 0x01, 0x03, 0x10, 0x03},                          // no LEN at all
      {0x10, 0x02, 0x01, 0x03, 0x01, 0x10, 0x07, 0x10, 0x03},        // DLE before a byte that is not special
  };
  for (const Bytes& bytes : broken) {
    FrameReader reader;
    EXPECT_TRUE(reader.Feed(bytes).empty());
    // One refusal per broken frame: the DLE ETX left over after the bad 0x10 0x07 must not count a
    // second time.
    EXPECT_EQ(reader.RefusedCount(), 1u);
    EXPECT_EQ(reader.Feed(kStuffedFrame), std::vector<Frame>{kFrame});
  }
}

TEST(FrameReader, AStartInsideAFrameBeginsAgain) {
  Bytes bytes{0x10, 0x02, 0x01, 0x03};
  bytes.insert(bytes.end(), kStuffedFrame.begin(), kStuffedFrame.end());
  FrameReader reader;
  EXPECT_EQ(reader.Feed(bytes), std::vector<Frame>{kFrame});
  // The refusal is the unfinished frame with SEQ 1, given up when the second DLE STX arrives.
  EXPECT_EQ(reader.RefusedCount(), 1u);
}

TEST(FrameReader, DropsAFrameThatOutgrowsItsBufferWithoutEnd) {
  Bytes bytes{0x10, 0x02};
  // LEN is one byte, so it can announce at most 255 data bytes; 600 bytes exceed that whatever LEN
  // says.
  bytes.insert(bytes.end(), 600, 0x41);
  bytes.insert(bytes.end(), {0x10, 0x03});
  FrameReader reader;
  EXPECT_TRUE(reader.Feed(bytes).empty());
  EXPECT_EQ(reader.RefusedCount(), 1u);
  EXPECT_EQ(reader.Feed(kStuffedFrame), std::vector<Frame>{kFrame});
}

}  // namespace
}  // namespace instrument_sim
