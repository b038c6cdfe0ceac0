// Synthesises every sound of the game and writes them as 16-bit mono WAV files under the
// content folder given as the only argument (into its Sounds/ folder). Voices are soft waveforms
// shaped by envelopes; noise comes from a fixed-seed generator, so every run writes the same bytes.
//
// Effects are 44.1 kHz. The music is 22.05 kHz to keep the file small; it is rendered as a circle
// (tails of the last notes and echoes fall back onto the start), so it loops without a seam.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr int kEffectRate = 44100;
constexpr int kMusicRate = 22050;

double MidiToHz(double note) {
    return 440.0 * std::pow(2.0, (note - 69) / 12);
}
double DbToGain(double db) {
    return std::pow(10.0, db / 20);
}

// ---------------------------------------------------------------- sources

// A fixed-seed white noise source in -1..1.
class Noise {
  public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    double Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        return state_ / double(UINT32_MAX) * 2 - 1;
    }

  private:
    uint32_t state_;
};

enum class Wave { Sine, Triangle, SoftSquare, Marimba, Bell, Brass };

// One period of a waveform at phase p (0..1). `age` is the time since the note began, for the
// timbres whose upper partials die away faster than the tone; `hz` keeps partials under the
// Nyquist limit of `rate`.
double WaveAt(Wave wave, double p, double age, double hz, int rate) {
    auto partial = [&](double n) { return n * hz < rate * 0.45 ? std::sin(kTau * p * n) : 0.0; };
    switch (wave) {
        case Wave::Sine:
            return std::sin(kTau * p);
        case Wave::Triangle:
            return 1 - 4 * std::abs(p - std::floor(p + 0.5));
        case Wave::SoftSquare:
            // The first odd harmonics only: the body of a square without its buzz.
            return (partial(1) + partial(3) / 3 * 0.7 + partial(5) / 5 * 0.45 +
                    partial(7) / 7 * 0.25) *
                   0.9;
        case Wave::Marimba:
            // A bar's fourth partial rings briefly over the fundamental, then only the round tone
            // stays.
            return partial(1) + 0.4 * partial(4) * std::exp(-age / 0.035) +
                   0.12 * partial(9.2) * std::exp(-age / 0.012);
        case Wave::Bell:
            return partial(1) + 0.45 * partial(2) * std::exp(-age / 0.25) +
                   0.2 * partial(3.01) * std::exp(-age / 0.12) +
                   0.1 * partial(5.4) * std::exp(-age / 0.05);
        case Wave::Brass: {
            // Harmonics open up as the note swells, like a horn being blown harder.
            double bright = 0.35 + 0.35 * (1 - std::exp(-age / 0.06));
            double sum = 0, k = 1;
            for (int n = 1; n <= 8; ++n, k *= bright) sum += partial(n) * k / n;
            return sum * 0.8;
        }
    }
    return 0;
}

// Attack, decay to a sustain level, hold while the note is held, release after it.
struct Adsr {
    double attack = 0.005, decay = 0.1, sustain = 0.0, release = 0.05;
    double At(double t, double held) const {
        auto level = [&](double u) {
            if (u < attack) return u / attack;
            return sustain + (1 - sustain) * std::exp(-(u - attack) / decay);
        };
        if (t < held) return level(t);
        return level(held) * std::exp(-(t - held) / release);
    }
    double Tail() const { return release * 7; }
};

struct Note {
    double start = 0;  // seconds
    double held = 0.1;
    double hz = 440;
    Wave wave = Wave::Sine;
    Adsr env;
    double gain = 1;
    std::function<double(double t)> bend = nullptr;  // pitch factor over time; none: steady
    double vibratoDepth = 0;                         // fraction of the pitch
    double vibratoHz = 5.5;
};

// A mono buffer that can wrap: writes past the end fall back onto the start when `circular`.
struct Track {
    int rate;
    std::vector<double> s;
    bool circular = false;

    Track(int r, double seconds, bool loop = false)
        : rate(r), s(size_t(seconds * r)), circular(loop) {}
    void Add(long i, double v) {
        long n = long(s.size());
        if (circular) i = ((i % n) + n) % n;
        if (i >= 0 && i < n) s[size_t(i)] += v;
    }
    double Seconds() const { return double(s.size()) / rate; }
};

void Play(Track& tr, const Note& n) {
    const double length = n.held + n.env.Tail();
    const long first = long(n.start * tr.rate);
    const long count = long(length * tr.rate);
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        double t = double(i) / tr.rate;
        double hz = n.hz * (n.bend ? n.bend(t) : 1.0);
        hz *= 1 + n.vibratoDepth * std::sin(kTau * n.vibratoHz * t) * std::min(1.0, t / 0.15);
        tr.Add(first + i, WaveAt(n.wave, phase, t, hz, tr.rate) * n.env.At(t, n.held) * n.gain);
        phase += hz / tr.rate;
        phase -= std::floor(phase);
    }
}

// Noise through a band-pass whose centre and width may move over time (whooshes, taps, hats).
struct NoiseBurst {
    double start = 0, held = 0.05;
    Adsr env;
    double gain = 1;
    std::function<double(double t)> centreHz = nullptr;
    double q = 1;
    uint32_t seed = 1;
};

void Play(Track& tr, const NoiseBurst& b) {
    Noise noise(b.seed);
    const long first = long(b.start * tr.rate);
    const long count = long((b.held + b.env.Tail()) * tr.rate);
    double z1 = 0, z2 = 0, x1 = 0, x2 = 0;
    for (long i = 0; i < count; ++i) {
        double t = double(i) / tr.rate;
        // A band-pass biquad with constant peak gain, recomputed each sample for the sweep.
        double w = kTau * std::min(b.centreHz(t), tr.rate * 0.45) / tr.rate;
        double alpha = std::sin(w) / (2 * b.q);
        double a0 = 1 + alpha;
        double x = noise.Next();
        double y = (alpha * x - alpha * x2 - (-2 * std::cos(w)) * z1 - (1 - alpha) * z2) / a0;
        x2 = x1;
        x1 = x;
        z2 = z1;
        z1 = y;
        tr.Add(first + i, y * b.env.At(t, b.held) * b.gain);
    }
}

// A feedback echo; on a circular track it runs round the loop until the tails have settled, so the
// echoes of the last bar sound over the first.
void Echo(Track& tr, double delaySeconds, double feedback, double mix) {
    const size_t n = tr.s.size();
    const size_t d = size_t(delaySeconds * tr.rate);
    std::vector<double> line(d, 0.0);
    std::vector<double> wet(n, 0.0);
    const int passes = tr.circular ? 4 : 1;
    size_t at = 0;
    for (int pass = 0; pass < passes; ++pass) {
        for (size_t i = 0; i < n; ++i) {
            double out = line[at];
            line[at] = tr.s[i] + out * feedback;
            at = (at + 1) % d;
            wet[i] = out;
        }
    }
    for (size_t i = 0; i < n; ++i) tr.s[i] += wet[i] * mix;
}

// Scales the clip so its loudest sample sits at `peakDb` below full scale, and eases the first
// and last few milliseconds of a one-shot clip so it starts and stops without a click.
void Finish(Track& tr, double peakDb) {
    double peak = 0;
    for (double v : tr.s) peak = std::max(peak, std::abs(v));
    const double k = peak > 0 ? DbToGain(peakDb) / peak : 0;
    for (double& v : tr.s) v *= k;
    if (tr.circular) return;
    const size_t in = size_t(0.002 * tr.rate), out = size_t(0.012 * tr.rate);
    for (size_t i = 0; i < in && i < tr.s.size(); ++i) tr.s[i] *= double(i) / in;
    for (size_t i = 0; i < out && i < tr.s.size(); ++i)
        tr.s[tr.s.size() - 1 - i] *= double(i) / out;
}

// ---------------------------------------------------------------- effects

// The effects played in a run peak here: a jump, its landing, a coin and two bumps into a wall can
// start within a tenth of a second of one another, and on the music they must still stay below
// -1 dBFS once mixed at the effects' level (tools/measure_session_sound.sh measures it).
constexpr double kEffectPeakDb = -8;

// Eight steps of the major scale from C5: each combo step bounces one note higher.
Track JumpSound(int step) {
    static constexpr std::array<int, 8> kScale{0, 2, 4, 5, 7, 9, 11, 12};
    Track tr(kEffectRate, 0.32);
    const double hz = MidiToHz(72 + kScale[size_t(step)]);
    // The pitch springs up to the note with a quick wobble that settles: the "boing".
    auto spring = [](double t) {
        return (0.72 + 0.28 * (1 - std::exp(-t / 0.022))) *
               (1 + 0.025 * std::sin(kTau * 16 * t) * std::exp(-t / 0.06));
    };
    Play(tr, {.start = 0,
              .held = 0.02,
              .hz = hz,
              .wave = Wave::Sine,
              .env = {0.003, 0.09, 0.0, 0.06},
              .gain = 1.0,
              .bend = spring});
    Play(tr, {.start = 0,
              .held = 0.02,
              .hz = hz * 2,
              .wave = Wave::Triangle,
              .env = {0.002, 0.04, 0.0, 0.03},
              .gain = 0.22,
              .bend = spring});
    Play(tr, {.start = 0,
              .held = 0.01,
              .hz = hz / 2,
              .wave = Wave::Sine,
              .env = {0.002, 0.03, 0.0, 0.02},
              .gain = 0.35});
    Echo(tr, 0.07, 0.2, 0.18);
    Finish(tr, kEffectPeakDb);
    return tr;
}

Track HitGround() {
    Track tr(kEffectRate, 0.24);
    auto drop = [](double t) { return 1.6 * std::exp(-t / 0.03) + 1; };
    // The thud holds for most of its first tenth of a second, so it is heard over the music's kick.
    Play(tr, {.start = 0,
              .held = 0.03,
              .hz = 70,
              .wave = Wave::Sine,
              .env = {0.002, 0.08, 0.3, 0.04},
              .gain = 1,
              .bend = drop});
    Play(tr, NoiseBurst{.start = 0,
                        .held = 0.01,
                        .env = {0.001, 0.025, 0, 0.02},
                        .gain = 1.2,
                        .centreHz = [](double) { return 400.0; },
                        .q = 0.7,
                        .seed = 7});
    Finish(tr, kEffectPeakDb - 1);
    return tr;
}

Track HitWall() {
    Track tr(kEffectRate, 0.16);
    // A knock on hollow wood: the body rings for most of a tenth of a second, so a bump is heard
    // over the music and not only ticked.
    Play(tr, {.start = 0,
              .held = 0.04,
              .hz = 520,
              .wave = Wave::Sine,
              .env = {0.001, 0.06, 0.3, 0.03},
              .gain = 0.8,
              .bend = [](double t) { return 1 + 0.3 * std::exp(-t / 0.01); }});
    Play(tr, {.start = 0,
              .held = 0.01,
              .hz = 260,
              .wave = Wave::Triangle,
              .env = {0.002, 0.05, 0, 0.03},
              .gain = 0.5});
    Play(tr, {.start = 0,
              .held = 0.003,
              .hz = 1390,
              .wave = Wave::Sine,
              .env = {0.001, 0.012, 0, 0.01},
              .gain = 0.35});
    Play(tr, NoiseBurst{.start = 0,
                        .held = 0.004,
                        .env = {0.0005, 0.008, 0, 0.006},
                        .gain = 0.9,
                        .centreHz = [](double) { return 2500.0; },
                        .q = 1.2,
                        .seed = 11});
    Finish(tr, kEffectPeakDb);
    return tr;
}

Track CoinPickup() {
    Track tr(kEffectRate, 0.5);
    const std::array<std::pair<double, double>, 2> notes{
        {{0, MidiToHz(83)}, {0.075, MidiToHz(88)}}};
    for (auto [at, hz] : notes) {
        Play(tr, {.start = at,
                  .held = at == 0 ? 0.06 : 0.1,
                  .hz = hz,
                  .wave = Wave::Bell,
                  .env = {0.002, 0.16, 0.0, 0.09},
                  .gain = at == 0 ? 0.7 : 1.0});
        Play(tr, {.start = at,
                  .held = 0.03,
                  .hz = hz,
                  .wave = Wave::SoftSquare,
                  .env = {0.002, 0.05, 0.0, 0.03},
                  .gain = 0.18});
    }
    Echo(tr, 0.09, 0.25, 0.2);
    Finish(tr, kEffectPeakDb);
    return tr;
}

Track ItemPickup() {
    Track tr(kEffectRate, 0.9);
    const std::array<int, 6> arp{72, 76, 79, 84, 88, 91};
    for (size_t i = 0; i < arp.size(); ++i) {
        Play(tr, {.start = i * 0.045,
                  .held = 0.05,
                  .hz = MidiToHz(arp[i]),
                  .wave = Wave::Bell,
                  .env = {0.002, 0.14, 0.0, 0.12},
                  .gain = 0.85 + 0.03 * i});
    }
    // A thin shimmer gliding up above the arpeggio.
    Play(tr, {.start = 0.05,
              .held = 0.35,
              .hz = MidiToHz(96),
              .wave = Wave::Sine,
              .env = {0.12, 0.3, 0.3, 0.12},
              .gain = 0.12,
              .bend = [](double t) { return 1 + 0.5 * t; },
              .vibratoDepth = 0.02,
              .vibratoHz = 11});
    Echo(tr, 0.11, 0.3, 0.3);
    Finish(tr, kEffectPeakDb);
    return tr;
}

Track DashUp() {
    Track tr(kEffectRate, 1.3);
    // Air rushing past: band-passed noise sweeping up as the flight takes off. It bursts in at
    // once, the take-off, rather than swelling: a swell would be lost under the music at first.
    Play(tr, NoiseBurst{
                 .start = 0,
                 .held = 0.8,
                 .env = {0.03, 0.25, 0.6, 0.18},
                 .gain = 1.6,
                 .centreHz = [](double t) { return 350 * std::pow(9.0, std::min(t / 0.95, 1.0)); },
                 .q = 1.4,
                 .seed = 23});
    Play(tr, {.start = 0,
              .held = 0.85,
              .hz = MidiToHz(55),
              .wave = Wave::Triangle,
              .env = {0.02, 0.4, 0.5, 0.15},
              .gain = 0.35,
              .bend = [](double t) { return std::pow(4.0, std::min(t / 0.9, 1.0)); },
              .vibratoDepth = 0.01,
              .vibratoHz = 7});
    Play(tr, {.start = 0.82,
              .held = 0.05,
              .hz = MidiToHz(91),
              .wave = Wave::Bell,
              .env = {0.002, 0.15, 0, 0.1},
              .gain = 0.3});
    Finish(tr, kEffectPeakDb);
    return tr;
}

Track Click() {
    Track tr(kEffectRate, 0.06);
    Play(tr, {.start = 0,
              .held = 0.002,
              .hz = 1700,
              .wave = Wave::Sine,
              .env = {0.0008, 0.008, 0, 0.006},
              .gain = 1,
              .bend = [](double t) { return 1 - 2 * t; }});
    Play(tr, {.start = 0,
              .held = 0.003,
              .hz = 850,
              .wave = Wave::Triangle,
              .env = {0.001, 0.012, 0, 0.008},
              .gain = 0.4});
    Finish(tr, -8);
    return tr;
}

Track GameOver() {
    Track tr(kEffectRate, 1.9);
    const std::array<std::pair<int, double>, 4> phrase{
        {{76, 0.18}, {72, 0.18}, {67, 0.18}, {64, 0.6}}};
    double at = 0;
    for (size_t i = 0; i < phrase.size(); ++i) {
        auto [note, len] = phrase[i];
        bool last = i + 1 == phrase.size();
        // The last note sags a little, the deflated "aww" of a fall.
        auto sag = [last](double t) {
            return last ? 1 - 0.06 * std::min(1.0, std::max(0.0, t - 0.25) / 0.4) : 1.0;
        };
        Play(tr, {.start = at,
                  .held = len,
                  .hz = MidiToHz(note),
                  .wave = Wave::Triangle,
                  .env = {0.01, 0.25, 0.5, 0.18},
                  .gain = 0.8,
                  .bend = sag,
                  .vibratoDepth = last ? 0.012 : 0.0,
                  .vibratoHz = 5});
        Play(tr, {.start = at,
                  .held = len,
                  .hz = MidiToHz(note - 12),
                  .wave = Wave::Marimba,
                  .env = {0.003, 0.3, 0.0, 0.1},
                  .gain = 0.45});
        at += len + 0.04;
    }
    Echo(tr, 0.15, 0.25, 0.22);
    Finish(tr, -3);
    return tr;
}

Track Record() {
    Track tr(kEffectRate, 2.2);
    const std::array<std::pair<int, double>, 4> calls{
        {{72, 0.0}, {76, 0.13}, {79, 0.26}, {84, 0.42}}};
    for (size_t i = 0; i < calls.size(); ++i) {
        auto [note, at] = calls[i];
        bool last = i + 1 == calls.size();
        Play(tr, {.start = at,
                  .held = last ? 0.9 : 0.1,
                  .hz = MidiToHz(note),
                  .wave = Wave::Brass,
                  .env = {0.015, 0.2, 0.65, 0.25},
                  .gain = 0.7,
                  .vibratoDepth = last ? 0.01 : 0.0,
                  .vibratoHz = 5.5});
    }
    for (int note : {64, 67, 72}) {
        Play(tr, {.start = 0.42,
                  .held = 0.9,
                  .hz = MidiToHz(note),
                  .wave = Wave::Brass,
                  .env = {0.03, 0.3, 0.55, 0.3},
                  .gain = 0.3});
    }
    for (int i = 0; i < 6; ++i) {
        Play(tr, {.start = 0.45 + i * 0.07,
                  .held = 0.04,
                  .hz = MidiToHz(96 + (i % 3) * 4),
                  .wave = Wave::Bell,
                  .env = {0.002, 0.12, 0, 0.1},
                  .gain = 0.12});
    }
    Echo(tr, 0.13, 0.3, 0.25);
    Finish(tr, -3);
    return tr;
}

// ---------------------------------------------------------------- music

// 128 beats a minute, sixteen bars of 4/4: an easy bounce that loops every 30 seconds.
constexpr double kBeat = 60.0 / 128;
constexpr double kEighth = kBeat / 2;
constexpr int kBars = 16;

int NoteNumber(const std::string& name) {
    static const std::array<int, 7> kOffsets{9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    int n = kOffsets[size_t(name[0] - 'A')];
    size_t i = 1;
    if (i < name.size() && name[i] == '#') n += 1, ++i;
    return n + 12 * (std::stoi(name.substr(i)) + 1);
}

// A bar written as eight eighth notes: a note name starts a note, "-" holds it, "." rests.
struct Written {
    double start;
    double eighths;
    int note;
};
std::vector<Written> ReadBar(const std::string& bar, int barIndex) {
    std::vector<Written> out;
    std::istringstream in(bar);
    std::string token;
    bool sounding = false;
    for (int slot = 0; in >> token; ++slot) {
        if (token == "-") {
            if (sounding) out.back().eighths += 1;
        } else if (token == ".") {
            sounding = false;
        } else {
            out.push_back({(barIndex * 8 + slot) * kEighth, 1, NoteNumber(token)});
            sounding = true;
        }
    }
    return out;
}

struct Chord {
    std::string root;          // bass root, octave 3
    std::array<int, 3> tones;  // semitones above the root for the off-beat chords
};

Track Music() {
    Track tr(kMusicRate, kBars * 4 * kBeat, true);
    const std::array<std::string, kBars> melody{
        "C5 E5 G5 -  E5 G5 C6 -",  "B5 - G5 -  D5 G5 B5 -", "C6 - A5 -  E5 A5 C6 B5",
        "A5 - F5 -  G5 A5 G5 -",   "E5 - G5 C6  - B5 C6 -", "D6 - B5 G5  - A5 B5 -",
        "C6 - A5 F5  G5 A5 G5 F5", "E5 - D5 -  G5 - . .",   "A5 - C6 -  A5 - G5 F5",
        "G5 - B5 -  D6 - B5 -",    "G5 - E5 -  B5 - G5 E5", "A5 - - -  C6 - E6 -",
        "F6 - E6 D6  C6 - A5 -",   "B5 - D6 -  G5 - B5 D6", "E6 - C6 -  G5 - C6 -",
        "D6 - B5 -  G5 - G4 B4"};
    const std::array<Chord, kBars> chords{{{"C3", {4, 7, 12}},
                                           {"G2", {4, 7, 12}},
                                           {"A2", {3, 7, 12}},
                                           {"F2", {4, 7, 12}},
                                           {"C3", {4, 7, 12}},
                                           {"G2", {4, 7, 12}},
                                           {"F2", {4, 7, 12}},
                                           {"G2", {4, 7, 10}},
                                           {"F2", {4, 7, 12}},
                                           {"G2", {4, 7, 12}},
                                           {"E2", {3, 7, 12}},
                                           {"A2", {3, 7, 12}},
                                           {"F2", {4, 7, 12}},
                                           {"G2", {4, 7, 12}},
                                           {"C3", {4, 7, 12}},
                                           {"G2", {4, 7, 10}}}};

    Track lead(kMusicRate, tr.Seconds(), true);
    for (int bar = 0; bar < kBars; ++bar) {
        for (const Written& w : ReadBar(melody[size_t(bar)], bar)) {
            double held = w.eighths * kEighth * 0.9;
            Play(lead, {.start = w.start,
                        .held = held,
                        .hz = MidiToHz(w.note),
                        .wave = Wave::Marimba,
                        .env = {0.002, 0.28, 0.0, 0.12},
                        .gain = 0.55});
            // A quiet sine an octave down gives the marimba a warmer body on held notes.
            Play(lead, {.start = w.start,
                        .held = held,
                        .hz = MidiToHz(w.note - 12),
                        .wave = Wave::Sine,
                        .env = {0.01, 0.2, 0.25, 0.1},
                        .gain = 0.14,
                        .vibratoDepth = 0.004});
        }
    }
    Echo(lead, kEighth * 3, 0.28, 0.25);

    Track band(kMusicRate, tr.Seconds(), true);
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& c = chords[size_t(bar)];
        const int root = NoteNumber(c.root);
        const double barStart = bar * 4 * kBeat;
        // Bouncing bass: root, octave and fifth on the eighths.
        const std::array<int, 8> bassLine{0, -1, 12, 0, 7, -1, 12, 7};
        for (size_t slot = 0; slot < bassLine.size(); ++slot) {
            if (bassLine[slot] < 0) continue;
            Play(band, {.start = barStart + slot * kEighth,
                        .held = kEighth * 0.7,
                        .hz = MidiToHz(root + bassLine[slot]),
                        .wave = Wave::SoftSquare,
                        .env = {0.004, 0.12, 0.35, 0.05},
                        .gain = slot == 0 ? 0.42 : 0.32});
        }
        // Off-beat chord plucks, soft and short.
        for (int beat = 0; beat < 4; ++beat) {
            for (int tone : c.tones) {
                Play(band, {.start = barStart + (beat + 0.5) * kBeat,
                            .held = kEighth * 0.5,
                            .hz = MidiToHz(root + 12 + tone),
                            .wave = Wave::Triangle,
                            .env = {0.003, 0.07, 0.0, 0.05},
                            .gain = 0.1});
            }
        }
        // Soft percussion: kick on one and three, a brushed snare on two and four, light hats.
        for (int beat = 0; beat < 4; ++beat) {
            const double at = barStart + beat * kBeat;
            if (beat % 2 == 0) {
                Play(band, {.start = at,
                            .held = 0.01,
                            .hz = 48,
                            .wave = Wave::Sine,
                            .env = {0.002, 0.09, 0, 0.05},
                            .gain = 0.75,
                            .bend = [](double t) { return 1 + 1.8 * std::exp(-t / 0.025); }});
            } else {
                Play(band, NoiseBurst{.start = at,
                                      .held = 0.01,
                                      .env = {0.002, 0.07, 0, 0.05},
                                      .gain = 0.28,
                                      .centreHz = [](double) { return 1800.0; },
                                      .q = 0.8,
                                      .seed = uint32_t(100 + bar * 4 + beat)});
            }
            for (int half = 0; half < 2; ++half) {
                Play(band, NoiseBurst{.start = at + half * kEighth,
                                      .held = 0.004,
                                      .env = {0.001, 0.018, 0, 0.012},
                                      .gain = half ? 0.12 : 0.07,
                                      .centreHz = [](double) { return 7500.0; },
                                      .q = 1.5,
                                      .seed = uint32_t(500 + bar * 8 + beat * 2 + half)});
            }
        }
    }
    for (size_t i = 0; i < tr.s.size(); ++i) tr.s[i] = lead.s[i] + band.s[i];
    // Low enough that every effect's first tenth of a second stands 6 dB or more above the music's
    // loudest, and that effects piled on it stay clear of full scale.
    Finish(tr, -18);
    return tr;
}

// ---------------------------------------------------------------- the run

struct Clip {
    std::string name;
    Track track;
};

std::vector<Clip> SynthesiseEverything() {
    std::vector<Clip> clips;
    for (int step = 0; step < 8; ++step)
        clips.push_back({"jump_" + std::to_string(step + 1), JumpSound(step)});
    clips.push_back({"hitground", HitGround()});
    clips.push_back({"hitwall", HitWall()});
    clips.push_back({"coin_picup", CoinPickup()});
    clips.push_back({"item_picup", ItemPickup()});
    clips.push_back({"du", DashUp()});
    clips.push_back({"click", Click()});
    clips.push_back({"gameover", GameOver()});
    clips.push_back({"record", Record()});
    clips.push_back({"music", Music()});
    return clips;
}

void PutLe(std::ofstream& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char((v >> (8 * i)) & 0xff));
}

bool WriteWav(const Track& tr, const std::filesystem::path& file) {
    std::ofstream out(file, std::ios::binary);
    if (!out) return false;
    const uint32_t dataBytes = uint32_t(tr.s.size() * 2);
    out.write("RIFF", 4);
    PutLe(out, 36 + dataBytes, 4);
    out.write("WAVEfmt ", 8);
    PutLe(out, 16, 4);  // format block size
    PutLe(out, 1, 2);   // PCM
    PutLe(out, 1, 2);   // mono
    PutLe(out, uint32_t(tr.rate), 4);
    PutLe(out, uint32_t(tr.rate * 2), 4);  // bytes per second
    PutLe(out, 2, 2);                      // bytes per frame
    PutLe(out, 16, 2);                     // bits per sample
    out.write("data", 4);
    PutLe(out, dataBytes, 4);
    for (double v : tr.s) {
        long q = std::lround(std::clamp(v, -1.0, 1.0) * 32767);
        PutLe(out, uint32_t(int16_t(q)) & 0xffffu, 2);
    }
    return bool(out);
}

bool Initialise(const std::filesystem::path& soundsDir) {
    std::error_code error;
    std::filesystem::create_directories(soundsDir, error);
    return !error;
}

bool WriteAll(const std::vector<Clip>& clips, const std::filesystem::path& soundsDir) {
    for (const Clip& c : clips) {
        if (!WriteWav(c.track, soundsDir / (c.name + ".wav"))) {
            std::fprintf(stderr, "could not write %s.wav\n", c.name.c_str());
            return false;
        }
    }
    return true;
}

void ShutDown(const std::vector<Clip>& clips, const std::filesystem::path& soundsDir) {
    std::printf("wrote %zu sounds under %s\n", clips.size(), soundsDir.string().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s CONTENT_DIR\n", argv[0]);
        return 2;
    }
    const std::filesystem::path soundsDir = std::filesystem::path(argv[1]) / "Sounds";
    if (!Initialise(soundsDir)) {
        std::fprintf(stderr, "could not create %s\n", soundsDir.string().c_str());
        return 1;
    }
    const std::vector<Clip> clips = SynthesiseEverything();
    const bool written = WriteAll(clips, soundsDir);
    ShutDown(clips, soundsDir);
    return written ? 0 : 1;
}
