/*
 * Codes voice clips to Speex and back, and lends both directions to Java as byte and short arrays.
 * Encoding brings the sound to 8 kHz, writes a header and then codes padded whole frames; decoding
 * checks the header, decodes the frames and cuts away the lead-in and the padding. The header's
 * sample count and lead-in are what let the two directions agree, so a change to either side's
 * layout has to be made in both. Each call makes its own Speex state and shares none.
 */
#include "platform/SpeexCodec.h"

#include <speex/speex.h>
#include <speex/speex_resampler.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include "platform/JavaExport.h"

namespace zavolo {
namespace {

constexpr int kResamplerQuality = SPEEX_RESAMPLER_QUALITY_VOIP;
// The longest frame that the one length byte in front of it can state.
constexpr std::size_t kLongestFrame = 255;
// Sixteen minutes of sound at most: more is not a voice clip.
constexpr std::uint32_t kMostSamples = 16 * 60 * SpeexCodec::kSampleRate;

// Lowest byte first, whatever the machine's own order: the 16-bit value 0x0150 is written as 0x50,
// 0x01.
template <class T>
void put(engine::Bytes& bytes, T value) {
    for (std::size_t i = 0; i < sizeof(T); ++i)
        bytes.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// The reverse of put. It does not check the range, so the caller makes sure beforehand that the
// bytes from `at` on are there.
template <class T>
T take(engine::ByteView bytes, std::size_t at) {
    T value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value = static_cast<T>(value | (static_cast<T>(bytes[at + i]) << (8 * i)));
    return value;
}

// The samples at 8 kHz: as many as the input's length at that rate.
std::vector<std::int16_t> toCodecRate(std::span<const std::int16_t> samples, int sampleRate) {
    if (sampleRate == SpeexCodec::kSampleRate)
        return {samples.begin(), samples.end()};
    int error = 0;
    const auto rate = static_cast<spx_uint32_t>(sampleRate);
    std::unique_ptr<SpeexResamplerState, void (*)(SpeexResamplerState*)> resampler(
        speex_resampler_init(1, rate, SpeexCodec::kSampleRate, kResamplerQuality, &error), speex_resampler_destroy);
    if (!resampler)
        return {};
    // Skips the filter's delay at the start, so that the first output sample belongs to the first
    // input sample.
    speex_resampler_skip_zeros(resampler.get());
    // For example, 1000 samples at 44100 Hz give 181.4, so 181. Reckoning in double keeps the
    // product from overflowing.
    const auto wanted = static_cast<std::size_t>(
        std::lround(static_cast<double>(samples.size()) * SpeexCodec::kSampleRate / sampleRate));
    // Silence after the input pushes its last samples out of the resampler's delay.
    std::vector<std::int16_t> input(samples.begin(), samples.end());
    input.resize(input.size() + static_cast<std::size_t>(speex_resampler_get_input_latency(resampler.get())) + 1);
    std::vector<std::int16_t> output(wanted + 16);
    auto inputLength = static_cast<spx_uint32_t>(input.size());
    auto outputLength = static_cast<spx_uint32_t>(output.size());
    speex_resampler_process_int(resampler.get(), 0, input.data(), &inputLength, output.data(), &outputLength);
    // Cut to what was really written, then brought to the wanted length; a shortfall is filled
    // with zeros, which is silence.
    output.resize(std::min<std::size_t>(outputLength, wanted));
    output.resize(wanted);
    return output;
}

// How many samples late the sound comes out of the decoder: the encoder's look-ahead and the decoder's.
int codecDelay(void* encoder) {
    int encoding = 0;
    int decoding = 0;
    speex_encoder_ctl(encoder, SPEEX_GET_LOOKAHEAD, &encoding);
    // Made only to be asked for its look-ahead, as the encoder knows just its own.
    void* decoder = speex_decoder_init(&speex_nb_mode);
    speex_decoder_ctl(decoder, SPEEX_GET_LOOKAHEAD, &decoding);
    speex_decoder_destroy(decoder);
    return encoding + decoding;
}

}  // namespace

engine::Bytes SpeexCodec::encode(std::span<const std::int16_t> samples, int sampleRate) {
    if (samples.empty() || sampleRate <= 0)
        return {};
    std::vector<std::int16_t> sound = toCodecRate(samples, sampleRate);
    // Cuts at 7,680,000 samples, the same limit above which decode turns a clip down.
    sound.resize(std::min<std::size_t>(sound.size(), kMostSamples));

    void* encoder = speex_encoder_init(&speex_nb_mode);
    int quality = kQuality;
    int frameSize = 0;
    speex_encoder_ctl(encoder, SPEEX_SET_QUALITY, &quality);
    speex_encoder_ctl(encoder, SPEEX_GET_FRAME_SIZE, &frameSize);
    const int lookahead = codecDelay(encoder);

    engine::Bytes clip(std::begin(kMagic), std::end(kMagic));
    // The length before padding: decode needs it to tell the sound from the silence added below.
    put(clip, static_cast<std::uint32_t>(sound.size()));
    put(clip, static_cast<std::uint16_t>(lookahead));
    // The lead-in is dropped again on decoding, so the sound neither starts late nor loses its end.
    const std::size_t coded = sound.size() + static_cast<std::size_t>(lookahead);
    const std::size_t frame = static_cast<std::size_t>(frameSize);
    // The encoder reads a whole frame at a time, so the length is rounded up and filled with
    // silence. With frames of 160, 1000 samples and a lead-in of 80 give 1080, which becomes 7
    // frames or 1120 samples.
    sound.resize((coded + frame - 1) / frame * frame);

    SpeexBits bits;
    speex_bits_init(&bits);
    char written[kLongestFrame];
    for (std::size_t at = 0; at < sound.size(); at += frame) {
        // Without the reset each frame would be written with the bits of those before it.
        speex_bits_reset(&bits);
        speex_encode_int(encoder, sound.data() + at, &bits);
        // A 20 ms frame at 5.95 kbit/s is 119 bits, written as 15 bytes; with its length byte it
        // takes 16.
        const int length = speex_bits_write(&bits, written, static_cast<int>(kLongestFrame));
        clip.push_back(static_cast<std::uint8_t>(length));
        clip.insert(clip.end(), written, written + length);
    }
    speex_bits_destroy(&bits);
    speex_encoder_destroy(encoder);
    return clip;
}

std::vector<std::int16_t> SpeexCodec::decode(engine::ByteView clip) {
    if (clip.size() < kHeaderSize || !std::equal(std::begin(kMagic), std::end(kMagic), clip.begin()))
        return {};
    const auto count = take<std::uint32_t>(clip, 4);
    const auto lead = take<std::uint16_t>(clip, 8);
    // Also bounds the memory that a header can make the decoding use.
    if (count > kMostSamples)
        return {};

    void* decoder = speex_decoder_init(&speex_nb_mode);
    int frameSize = 0;
    int enhance = 1;
    speex_decoder_ctl(decoder, SPEEX_GET_FRAME_SIZE, &frameSize);
    speex_decoder_ctl(decoder, SPEEX_SET_ENH, &enhance);
    std::vector<std::int16_t> sound;
    std::vector<std::int16_t> frame(static_cast<std::size_t>(frameSize));
    SpeexBits bits;
    speex_bits_init(&bits);
    // The lead-in is decoded as well, since it is dropped only afterwards.
    const std::size_t wanted = static_cast<std::size_t>(count) + lead;
    for (std::size_t at = kHeaderSize; at < clip.size() && sound.size() < wanted;) {
        const std::size_t length = clip[at++];
        // A frame that is empty or runs past the end stops the loop, and the frames before it are
        // kept. `at` is at most the size here, so the subtraction cannot wrap.
        if (length == 0 || length > clip.size() - at)
            break;
        char frameBytes[kLongestFrame];
        std::memcpy(frameBytes, clip.data() + at, length);
        at += length;
        speex_bits_read_from(&bits, frameBytes, static_cast<int>(length));
        // Not zero means the end of the stream or a damaged frame; what came before is kept.
        if (speex_decode_int(decoder, &bits, frame.data()) != 0)
            break;
        sound.insert(sound.end(), frame.begin(), frame.end());
    }
    speex_bits_destroy(&bits);
    speex_decoder_destroy(decoder);
    // With the example from encode, 1120 decoded samples lose 80 and are then cut to the 1000 of
    // the header. Both minimums matter for a clip cut short: it may hold less than the lead-in,
    // and it is not padded up to the count.
    sound.erase(sound.begin(), sound.begin() + static_cast<std::ptrdiff_t>(std::min<std::size_t>(lead, sound.size())));
    sound.resize(std::min<std::size_t>(sound.size(), count));
    return sound;
}

double SpeexCodec::seconds(engine::ByteView clip) {
    if (clip.size() < kHeaderSize || !std::equal(std::begin(kMagic), std::end(kMagic), clip.begin()))
        return 0;
    return static_cast<double>(take<std::uint32_t>(clip, 4)) / kSampleRate;
}

}  // namespace zavolo

// The coding that the desktop's Java recorder asks for: it records and plays PCM, the clips are Speex.
extern "C" {

// A null array gives null, while no samples or a rate that is not positive give an empty array.
JNIEXPORT jbyteArray JNICALL Java_com_vemlo_recorder_SpeexCodec_encode(JNIEnv* env, jclass, jshortArray samples,
                                                                       jint sampleRate) {
    jbyteArray result = nullptr;
    zavolo::runJavaExport("SpeexCodec::encode", [&] {
        if (!samples)
            return;
        std::vector<std::int16_t> sound(static_cast<std::size_t>(env->GetArrayLength(samples)));
        env->GetShortArrayRegion(samples, 0, static_cast<jsize>(sound.size()), sound.data());
        const engine::Bytes clip = zavolo::SpeexCodec::encode(sound, sampleRate);
        result = env->NewByteArray(static_cast<jsize>(clip.size()));
        if (result)
            env->SetByteArrayRegion(result, 0, static_cast<jsize>(clip.size()),
                                    reinterpret_cast<const jbyte*>(clip.data()));
    });
    return result;
}

// Bytes that are not a clip come back as an empty array; null is answered for a null array.
JNIEXPORT jshortArray JNICALL Java_com_vemlo_recorder_SpeexCodec_decode(JNIEnv* env, jclass, jbyteArray clip) {
    jshortArray result = nullptr;
    zavolo::runJavaExport("SpeexCodec::decode", [&] {
        if (!clip)
            return;
        engine::Bytes bytes(static_cast<std::size_t>(env->GetArrayLength(clip)));
        env->GetByteArrayRegion(clip, 0, static_cast<jsize>(bytes.size()), reinterpret_cast<jbyte*>(bytes.data()));
        const std::vector<std::int16_t> sound = zavolo::SpeexCodec::decode(bytes);
        result = env->NewShortArray(static_cast<jsize>(sound.size()));
        if (result)
            env->SetShortArrayRegion(result, 0, static_cast<jsize>(sound.size()), sound.data());
    });
    return result;
}

}  // extern "C"
