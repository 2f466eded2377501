#include <gtest/gtest.h>

#include <numeric>
#include <vector>

#include "net/socket/Frame.h"

namespace zavolo {
namespace {

using Bytes = std::vector<std::uint8_t>;

struct MappedFrame {
    const char* name;
    Bytes plain;  // bytes 4 on as the sender fills them: main id, sub id, payload
    Bytes wire;   // the whole frame as it goes on the wire
};

// Worked out by hand from the mapping tables.
const MappedFrame kFrames[] = {
    {"heartbeat", {0x00, 0x00, 0x01, 0x00}, {0x01, 0xFF, 0x08, 0x00, 0x69, 0x69, 0x1B, 0x69}},
    {"check-connect", {0x00, 0x00, 0x03, 0x00}, {0x01, 0xFD, 0x08, 0x00, 0x69, 0x69, 0x13, 0x69}},
    {"101/1 with \"abc\"",
     {0x65, 0x00, 0x01, 0x00, 'a', 'b', 'c'},
     {0x01, 0x74, 0x0B, 0x00, 0x21, 0x69, 0x1B, 0x69, 0xC9, 0xCC, 0x99}},
    {"high ids and bytes",
     {0x34, 0x12, 0xCD, 0xAB, 0x00, 0xFF, 0x80},
     {0x01, 0xC3, 0x0B, 0x00, 0x83, 0xCD, 0x9D, 0x74, 0x69, 0x3D, 0x47}},
};

Bytes withRoomForTheHead(const Bytes& plain) {
    Bytes frame(4);
    frame.insert(frame.end(), plain.begin(), plain.end());
    return frame;
}

TEST(Frame, MapsToTheWireBytesAndBack) {
    for (const MappedFrame& example : kFrames) {
        SCOPED_TRACE(example.name);
        Bytes frame = withRoomForTheHead(example.plain);
        ASSERT_TRUE(Common_MappedBuffer(frame.data(), static_cast<int>(frame.size())));
        EXPECT_EQ(frame, example.wire);

        ASSERT_TRUE(Common_unMappedBuffer(frame.data(), static_cast<int>(frame.size())));
        EXPECT_EQ(Bytes(frame.begin() + 4, frame.end()), example.plain);
        // The check byte and the plain bytes from offset 4 sum to 0.
        const int sum = std::accumulate(example.plain.begin(), example.plain.end(), int{example.wire[1]});
        EXPECT_EQ(sum % 256, 0);
    }
}

TEST(Frame, EveryByteValueSurvivesTheRoundTrip) {
    Bytes plain = {0x07, 0x00, 0x09, 0x00};
    for (int value = 0; value < 256; ++value)
        plain.push_back(static_cast<std::uint8_t>(value));
    Bytes frame = withRoomForTheHead(plain);
    Common_MappedBuffer(frame.data(), static_cast<int>(frame.size()));
    EXPECT_EQ(frame::lengthOf(frame.data()), 4 + 260);
    ASSERT_TRUE(Common_unMappedBuffer(frame.data(), static_cast<int>(frame.size())));
    EXPECT_EQ(Bytes(frame.begin() + 4, frame.end()), plain);
}

TEST(Frame, AnyAlteredByteFailsTheCheck) {
    const Bytes& wire = kFrames[2].wire;
    for (std::size_t at = 1; at < wire.size(); ++at) {
        if (at == 2 || at == 3)
            continue;  // the length is not covered; a reader finds it wrong by what follows
        SCOPED_TRACE(at);
        Bytes frame = wire;
        frame[at] ^= 0x10;
        EXPECT_FALSE(Common_unMappedBuffer(frame.data(), static_cast<int>(frame.size())));
    }
}

TEST(Frame, AFrameThatSaysItIsNotMappedIsTakenAsItStands) {
    Bytes frame = {0x00, 0x5A, 0x0B, 0x00, 0x65, 0x00, 0x01, 0x00, 'a', 'b', 'c'};
    const Bytes before = frame;
    EXPECT_TRUE(Common_unMappedBuffer(frame.data(), static_cast<int>(frame.size())));
    EXPECT_EQ(frame, before);
}

}  // namespace
}  // namespace zavolo
