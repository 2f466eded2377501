#pragma once

#include <cstdint>
#include <cstring>

#include "protocol/wire/Wire.h"

namespace zavolo {

// The first eight bytes of every frame on the game-server connection; the command's packed record follows. The
// bytes from `mainId` to the end of the frame are mapped on the wire and covered by the check byte.
struct FrameHead {
    std::uint8_t flags = 0;  // bit 0: the bytes from `mainId` on are mapped
    std::uint8_t check = 0;  // makes the 8-bit sum of itself and the plain bytes from `mainId` on come to 0
    WireU16 length;          // the whole frame, head included
    WireU16 mainId;
    WireU16 subId;
};
static_assert(sizeof(FrameHead) == 8);

namespace frame {

// What a reader takes first: flags, check byte and length.
inline constexpr int kPrefixSize = 4;
inline constexpr int kMinSize = sizeof(FrameHead);
inline constexpr int kMaxSize = 16384;
inline constexpr int kMaxPayload = kMaxSize - kMinSize;
inline constexpr int kMaxBody = kMaxSize - kPrefixSize;
inline constexpr std::uint8_t kMappedFlag = 1;

// The frame length that a prefix announces.
inline int lengthOf(const void* prefix) {
    WireU16 length;
    std::memcpy(&length, static_cast<const std::uint8_t*>(prefix) + 2, sizeof length);
    return length;
}

// Writes a frame's head, with these ids, and `len` bytes of `payload` (null when `len` is 0) into `buffer`, which has
// room for kMaxSize bytes, ready for mapping. Answers the frame's length, or −1 when the payload does not fit.
inline int compose(char* buffer, std::uint16_t mainId, std::uint16_t subId, const void* payload, int len) {
    if (len < 0 || len > kMaxPayload || (len > 0 && !payload))
        return -1;
    const FrameHead head{.mainId = mainId, .subId = subId};
    std::memcpy(buffer, &head, sizeof head);
    if (len > 0)
        std::memcpy(buffer + sizeof head, payload, static_cast<std::size_t>(len));
    return len + kMinSize;
}

}  // namespace frame

// Maps bytes 4 to `len` − 1 of `frame` for sending and fills in its flags, check byte and length. `frame` holds the
// ids and the payload from byte 4 on. Always true.
bool Common_MappedBuffer(void* frame, int len);

// Undoes the mapping of a received frame in place. False when the check byte does not match what came; a frame
// that says it is not mapped is taken as it is.
bool Common_unMappedBuffer(void* frame, int len);

// Writes the build identity, 36 characters and a terminating zero, into `buf`. Always true.
bool Common_Compilation(unsigned char* buf);

}  // namespace zavolo
