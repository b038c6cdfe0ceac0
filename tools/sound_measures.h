// Measures of sound shared by the session measurement (tools/session_sound_figures.cpp) and the
// check of the synthesised clips (tests/content_sounds_test.cpp): reading our 16-bit mono WAV
// files, levels, the pitch of a note and the steps between samples.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

namespace lava::sound {

inline constexpr double kFullScale = 32768;

inline double Db(double amplitude) {
    return amplitude > 0 ? 20 * std::log10(amplitude) : -200;
}
inline double DbToGain(double db) {
    return std::pow(10.0, db / 20);
}

struct Clip {
    int rate = 0;
    std::vector<double> s;  // -1..1
};

// A 16-bit mono PCM WAV file, as tools/synth_sounds writes them; nothing for any other kind.
inline std::optional<Clip> ReadWav(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    auto byte = [&](size_t at) { return uint32_t(uint8_t(bytes[at])); };
    auto u32 = [&](size_t at) {
        return byte(at) | byte(at + 1) << 8 | byte(at + 2) << 16 | byte(at + 3) << 24;
    };
    if (bytes.size() < 12 || std::string(bytes.data(), 4) != "RIFF") return std::nullopt;
    Clip clip;
    uint32_t channels = 0, bits = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.data() + at, 4);
        const size_t size = u32(at + 4), body = at + 8;
        if (body + size > bytes.size()) return std::nullopt;
        if (id == "fmt " && size >= 16) {
            channels = byte(body + 2);
            clip.rate = int(u32(body + 4));
            bits = byte(body + 14);
        } else if (id == "data" && channels == 1 && bits == 16) {
            for (size_t i = body; i + 1 < body + size; i += 2)
                clip.s.push_back(int16_t(uint16_t(byte(i) | byte(i + 1) << 8)) / kFullScale);
            return clip;
        }
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

// Over `count` frames from `from`, the part outside the samples counting as silence.
inline double Rms(const std::vector<double>& s, long from, long count) {
    double sum = 0;
    for (long i = std::max(0L, from); i < from + count && i < long(s.size()); ++i)
        sum += s[size_t(i)] * s[size_t(i)];
    return count > 0 ? std::sqrt(sum / double(count)) : 0;
}

inline double Peak(const std::vector<double>& s, long from, long count) {
    double peak = 0;
    for (long i = std::max(0L, from); i < from + count && i < long(s.size()); ++i)
        peak = std::max(peak, std::abs(s[size_t(i)]));
    return peak;
}

// The loudest stretch of `count` frames, by its RMS, looked for every quarter of a stretch.
inline double LoudestRms(const std::vector<double>& s, long count) {
    double loudest = 0;
    for (long i = 0; i + count <= long(s.size()); i += std::max(1L, count / 4))
        loudest = std::max(loudest, Rms(s, i, count));
    return loudest;
}

// The fundamental of a note over a tenth of a second from 20 ms after it begins (past the
// attack), by autocorrelation between 150 Hz and 2 kHz.
inline double Pitch(const std::vector<double>& s, int rate) {
    const size_t from = size_t(0.02 * rate), count = size_t(0.1 * rate);
    double bestScore = -1;
    int bestLag = 0;
    for (int lag = rate / 2000; lag <= rate / 150; ++lag) {
        double sum = 0, energy = 0;
        for (size_t i = from; i < from + count && i + size_t(lag) < s.size(); ++i) {
            sum += s[i] * s[i + size_t(lag)];
            energy += s[i + size_t(lag)] * s[i + size_t(lag)];
        }
        const double score = energy > 0 ? sum / std::sqrt(energy) : 0;
        // The first lag near the best wins, so an octave below never takes the note's place.
        if (score > bestScore * 1.02) bestScore = score, bestLag = lag;
    }
    return bestLag ? double(rate) / bestLag : 0;
}

// The largest step from one sample to the next, over the steps into frames at - half to at + half.
inline double LargestStep(const std::vector<double>& s, long at, long half) {
    double step = 0;
    for (long i = std::max(1L, at - half); i <= at + half && i < long(s.size()); ++i)
        step = std::max(step, std::abs(s[size_t(i)] - s[size_t(i - 1)]));
    return step;
}

}  // namespace lava::sound
