#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/base/Bytes.h"

namespace zavolo {

// The coding of the chat's voice clips: speech as narrow-band Speex at 8 kHz, in frames of 20 ms at a constant
// 5.95 kbit/s, so that a clip takes 800 bytes a second and 16 s of speech fit into one chat record. A clip is our own
// small file: "ZVS1", the number of samples (32 bits) and the coding's lead-in to drop (16 bits), little-endian,
// then each frame as its length in one byte and its bytes. Decoding gives back exactly as many samples as went in.
// Any thread.
class SpeexCodec {
public:
    static constexpr int kSampleRate = 8000;
    static constexpr int kQuality = 2;
    static constexpr std::uint8_t kMagic[4] = {'Z', 'V', 'S', '1'};
    static constexpr std::size_t kHeaderSize = 10;

    // Mono 16-bit samples at `sampleRate` Hz, resampled to 8 kHz when they are at another rate. Empty for no samples
    // or a rate that is not positive.
    static engine::Bytes encode(std::span<const std::int16_t> samples, int sampleRate);
    // Mono 16-bit samples at 8 kHz; empty for bytes that are not a clip. A clip cut short gives what its whole
    // frames hold.
    static std::vector<std::int16_t> decode(engine::ByteView clip);
    // The length of the clip's sound, read from its header; 0 when it is not a clip.
    static double seconds(engine::ByteView clip);
};

}  // namespace zavolo
