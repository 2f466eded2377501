#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

namespace zavolo {

// Something like speech: a voice whose pitch glides around 140 Hz, shaped by two formants that move as vowels do,
// in syllables of about a quarter of a second with short pauses between them. Mono samples at `sampleRate` Hz.
inline std::vector<std::int16_t> speech(double seconds, int sampleRate) {
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * sampleRate + 0.5));
    double phase = 0;
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const double t = static_cast<double>(i) / sampleRate;
        const double pitch = 140 + 30 * std::sin(2 * std::numbers::pi * 0.7 * t);
        phase += 2 * std::numbers::pi * pitch / sampleRate;
        const double syllable = std::fmod(t, 0.3);
        const double envelope = syllable < 0.25 ? std::sin(std::numbers::pi * syllable / 0.25) : 0;
        const double first = 500 + 300 * std::sin(2 * std::numbers::pi * 1.3 * t);
        const double second = 1500 + 600 * std::sin(2 * std::numbers::pi * 0.9 * t);
        double voice = 0;
        for (int harmonic = 1; harmonic * pitch < 3800; ++harmonic) {
            const double frequency = harmonic * pitch;
            const double shape = std::exp(-std::pow((frequency - first) / 250, 2)) +
                                 0.6 * std::exp(-std::pow((frequency - second) / 350, 2)) + 0.05;
            voice += shape * std::sin(harmonic * phase) / harmonic;
        }
        samples[i] = static_cast<std::int16_t>(std::clamp(9000 * envelope * voice, -32000.0, 32000.0));
    }
    return samples;
}

// A PCM WAV file of 16-bit samples, the same sound in each of `channels` channels.
inline std::string wavFile(const std::vector<std::int16_t>& samples, int sampleRate, int channels) {
    std::string file;
    const auto put = [&](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i)
            file += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2 * static_cast<std::size_t>(channels));
    file += "RIFF";
    put(36 + dataSize, 4);
    file += "WAVEfmt ";
    put(16, 4);
    put(1, 2);
    put(static_cast<std::uint32_t>(channels), 2);
    put(static_cast<std::uint32_t>(sampleRate), 4);
    put(static_cast<std::uint32_t>(sampleRate * 2 * channels), 4);
    put(static_cast<std::uint32_t>(2 * channels), 2);
    put(16, 2);
    file += "data";
    put(dataSize, 4);
    for (const std::int16_t sample : samples)
        for (int channel = 0; channel < channels; ++channel)
            put(static_cast<std::uint16_t>(sample), 2);
    return file;
}

// How alike two sounds are in loudness over time, from -1 to 1: the correlation of their loudness in windows of
// 10 ms at 8 kHz, `b` taken `shift` windows later. A coding that keeps words where they were scores high at 0 only.
inline double loudnessLikeness(const std::vector<std::int16_t>& a, const std::vector<std::int16_t>& b, int shift = 0) {
    constexpr std::size_t kWindow = 80;
    const auto loudness = [](const std::vector<std::int16_t>& sound) {
        std::vector<double> windows;
        for (std::size_t at = 0; at + kWindow <= sound.size(); at += kWindow) {
            double sum = 0;
            for (std::size_t i = at; i < at + kWindow; ++i)
                sum += double(sound[i]) * sound[i];
            windows.push_back(std::sqrt(sum / kWindow));
        }
        return windows;
    };
    const std::vector<double> x = loudness(a);
    const std::vector<double> y = loudness(b);
    const std::size_t skip = static_cast<std::size_t>(std::abs(shift));
    const std::size_t n = std::min(x.size(), y.size()) - skip;
    const auto mean = [n](const std::vector<double>& v, std::size_t from) {
        double sum = 0;
        for (std::size_t i = 0; i < n; ++i)
            sum += v[from + i];
        return sum / static_cast<double>(n);
    };
    const std::size_t fromX = shift < 0 ? skip : 0;
    const std::size_t fromY = shift > 0 ? skip : 0;
    const double mx = mean(x, fromX);
    const double my = mean(y, fromY);
    double xy = 0, xx = 0, yy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double dx = x[fromX + i] - mx;
        const double dy = y[fromY + i] - my;
        xy += dx * dy;
        xx += dx * dx;
        yy += dy * dy;
    }
    return xx > 0 && yy > 0 ? xy / std::sqrt(xx * yy) : 0;
}

}  // namespace zavolo
