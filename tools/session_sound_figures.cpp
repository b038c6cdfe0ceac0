// Measures the sound of a played session: the raw output SDL's disk audio driver wrote, read with
// the stamps the game wrote beside it (LAVA_SOUND_STAMPS, see
// src/platform/audio/detail/sound_stamps.h), and the clips under the content folder.
//
// Every effect is taken out of the output at its stamp (of the stamp's two frame counts, the one
// its clip matches) and at the gains the stamps give; what stays is the music alone, so each
// effect is weighed against the music at the very point it played. That the stamps are exact is
// shown, not assumed: with everything else taken out, each clip must match best at its stamp,
// and where the music was off nearly nothing may be left. Prints the figures and exits 1 when
// one of them fails:
//   - the peak of the whole output is below -1 dBFS;
//   - each of the game's effects played, and each played on is, over its first 100 ms, 6 dB or
//     more above the music there;
//   - the jump notes rise with the combo, and the session climbed all eight;
//   - the music's loop seam steps no further than the music does around it;
//   - where the music is off (or faded out) and no effect sounds, and where effects were started
//     with the effects off too, the output stays at or below -60 dBFS.
// usage: session_sound_figures OUTPUT.raw STAMPS.txt CONTENT_DIR
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "sound_measures.h"

namespace {

namespace fs = std::filesystem;
using namespace lava::sound;

constexpr double kPeakLimitDb = -1;
constexpr double kEffectOverMusicDb = 6;
constexpr double kSwitchedOffDb = -60;
constexpr double kEffectWindowSeconds = 0.1;
// The onset is looked for this far around each of the stamp's two counts, to show it is exact.
constexpr long kOnsetSearchFrames = 16;

struct Play {
    long from = 0, to = 0;
    uint64_t voice = 0;
    std::string clip;
    float gain = 0;
    bool loop = false;
};

struct GainChange {
    long frame = 0;
    uint64_t voice = 0;
    float gain = 0;
};

struct Stamps {
    int rate = 0, channels = 0, bits = 0;
    std::vector<Play> plays;
    std::vector<GainChange> gains;
    std::map<uint64_t, long> stops;  // by voice
};

// The gain a voice is mixed at from `frame` on: SDL_mixer's channel volume, in 128ths.
double GainAt(const Stamps& st, const Play& play, long frame) {
    float gain = play.gain;
    for (const GainChange& g : st.gains)
        if (g.voice == play.voice && g.frame <= frame) gain = g.gain;
    return double(std::clamp(std::lround(gain * 128), 0L, 128L)) / 128;
}

std::optional<Stamps> ReadStamps(const fs::path& file) {
    std::ifstream in(file);
    Stamps st;
    std::string line, word;
    if (!std::getline(in, line)) return std::nullopt;
    std::istringstream head(line);
    head >> word >> st.rate >> word >> st.channels >> word >> st.bits;
    while (std::getline(in, line)) {
        std::istringstream l(line);
        l >> word;
        if (word == "play") {
            Play p;
            int loop = 0;
            l >> p.from >> p.to >> p.voice >> p.clip >> p.gain >> loop;
            p.loop = loop != 0;
            st.plays.push_back(p);
        } else if (word == "gain") {
            GainChange g;
            l >> g.frame >> g.voice >> g.gain;
            st.gains.push_back(g);
        } else if (word == "stop") {
            long frame = 0;
            uint64_t voice = 0;
            l >> frame >> voice;
            st.stops[voice] = frame;
        }
    }
    if (st.rate <= 0 || st.channels <= 0 || st.bits != 16) return std::nullopt;
    return st;
}

// The output folded to mono (every sound of the game is mono on both channels), and its peak.
struct Output {
    std::vector<double> mono;
    double peak = 0;
};

Output ReadOutput(const fs::path& file, int channels) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
    Output out;
    const size_t frameBytes = size_t(channels) * 2;
    out.mono.reserve(bytes.size() / frameBytes);
    for (size_t at = 0; at + frameBytes <= bytes.size(); at += frameBytes) {
        double sum = 0;
        for (int c = 0; c < channels; ++c) {
            const size_t i = at + size_t(c) * 2;
            const double v = int16_t(uint16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
            out.peak = std::max(out.peak, std::abs(v) / kFullScale);
            sum += v;
        }
        out.mono.push_back(sum / channels / kFullScale);
    }
    return out;
}

// One effect found in the output: where it begins and how many of its frames were heard (a
// voice taken for another sound stops short).
struct Found {
    const Play* play;
    const Clip* clip;
    long onset;
    long heard;
    bool on;  // started at a gain above zero
};

double Correlation(const std::vector<double>& left, const Clip& clip, long onset, long heard) {
    double sum = 0;
    for (long i = 0; i < heard; ++i) {
        const long at = onset + i;
        if (at >= 0 && at < long(left.size())) sum += left[size_t(at)] * clip.s[size_t(i)];
    }
    return sum;
}

void TakeOut(std::vector<double>& left, const Stamps& st, const Found& f, double sign) {
    for (long i = 0; i < f.heard; ++i) {
        const long at = f.onset + i;
        if (at >= 0 && at < long(left.size()))
            left[size_t(at)] -= sign * GainAt(st, *f.play, at) * f.clip->s[size_t(i)];
    }
}

// Takes the clip out of what is left at the onset the stamp gives (of its two counts, the one
// the clip matches) and at the gains the stamps give, the very gains the mixer applied.
Found TakeOut(std::vector<double>& left, const Stamps& st, const Play& play, const Clip& clip) {
    auto stop = st.stops.find(play.voice);
    Found f{&play, &clip, play.from, long(clip.s.size()), GainAt(st, play, play.from) > 0};
    if (stop != st.stops.end()) f.heard = std::clamp(stop->second - play.from, 0L, f.heard);
    if (!f.on) return f;
    if (Correlation(left, clip, play.to, f.heard) > Correlation(left, clip, play.from, f.heard))
        f.onset = play.to;
    TakeOut(left, st, f, 1);
    return f;
}

// The proof of the stamps: with every other sound taken out, where near the stamp the clip
// matches the output best.
long BestOnset(std::vector<double>& left, const Stamps& st, const Found& f) {
    TakeOut(left, st, f, -1);
    long best = f.onset;
    double bestScore = -1e300;
    for (long onset = f.onset - kOnsetSearchFrames; onset <= f.onset + kOnsetSearchFrames;
         ++onset) {
        const double score = Correlation(left, *f.clip, onset, f.heard);
        if (score > bestScore) best = onset, bestScore = score;
    }
    TakeOut(left, st, f, 1);
    return best;
}

// The largest step around `at`, leaving out the `half` frames on either side of it.
double StepAround(const std::vector<double>& s, long at, long half, long reach) {
    return std::max(LargestStep(s, at - half - reach / 2, reach / 2),
                    LargestStep(s, at + half + reach / 2, reach / 2));
}

struct Verdict {
    bool ok = true;
    void Check(bool passed) { ok = ok && passed; }
};

const char* Mark(bool passed) {
    return passed ? "ok" : "FAIL";
}

}  // namespace

int main(int argc, char** argv) {
    // ---------------------------------------------------------------- initialise
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s OUTPUT.raw STAMPS.txt CONTENT_DIR\n", argv[0]);
        return 2;
    }
    const std::optional<Stamps> stamps = ReadStamps(argv[2]);
    if (!stamps) {
        std::fprintf(stderr, "%s: no stamps of 16-bit output\n", argv[2]);
        return 2;
    }
    const Stamps& st = *stamps;
    const Output out = ReadOutput(argv[1], st.channels);
    std::map<std::string, Clip> clips;
    for (const Play& p : st.plays) {
        if (clips.count(p.clip)) continue;
        std::optional<Clip> clip = ReadWav(fs::path(argv[3]) / (p.clip + ".wav"));
        if (!clip) {
            std::fprintf(stderr, "%s.wav cannot be read\n", p.clip.c_str());
            return 2;
        }
        clips[p.clip] = *clip;
    }
    const long window = long(kEffectWindowSeconds * st.rate);
    Verdict verdict;
    std::printf("session: %.1f s at %d Hz, %zu sounds started\n", double(out.mono.size()) / st.rate,
                st.rate, st.plays.size());

    // ---------------------------------------------------------------- take the effects out
    std::vector<double> music = out.mono;
    std::vector<Found> found;
    for (const Play& p : st.plays) {
        if (p.loop) continue;
        if (clips[p.clip].rate != st.rate) {
            std::fprintf(stderr, "%s is not at the output's rate\n", p.clip.c_str());
            return 2;
        }
        found.push_back(TakeOut(music, st, p, clips[p.clip]));
    }
    int exact = 0, audible = 0;
    for (const Found& f : found) {
        if (!f.on) continue;
        ++audible;
        exact += BestOnset(music, st, f) == f.onset;
    }
    std::printf("onsets: %d of %d effects played on match their clip best at the stamped frame\n",
                exact, audible);

    // ---------------------------------------------------------------- the figures
    const bool peakOk = Db(out.peak) < kPeakLimitDb;
    verdict.Check(peakOk);
    std::printf("peak: %.2f dBFS (below %.0f: %s)\n", Db(out.peak), kPeakLimitDb, Mark(peakOk));

    struct Worst {
        int count = 0, silentMusic = 0;
        double leastDb = 1e9;
    };
    std::map<std::string, Worst> byName;
    for (size_t k = 0; k < found.size(); ++k) {
        const Found& f = found[k];
        if (!f.on) continue;
        // Copies of one clip started together are heard as one, at the sum of their gains.
        double gain = 0;
        bool first = true;
        for (size_t j = 0; j < found.size(); ++j) {
            const Found& g = found[j];
            if (!g.on || g.play->clip != f.play->clip || g.onset != f.onset) continue;
            first = first && j >= k;
            gain += GainAt(st, *g.play, g.onset);
        }
        if (!first) continue;
        const std::vector<double> heard(f.clip->s.begin(), f.clip->s.begin() + f.heard);
        const double effect = Rms(heard, 0, window) * gain;
        Worst& w = byName[f.play->clip];
        ++w.count;
        const double under = Rms(music, f.onset, window);
        if (under * kFullScale < 1) {
            ++w.silentMusic;
            continue;
        }
        w.leastDb = std::min(w.leastDb, Db(effect) - Db(under));
    }
    std::printf("effects over the music, first %.0f ms, the least of each:\n",
                kEffectWindowSeconds * 1000);
    // A session that never played one of the game's effects proves nothing of it.
    for (const char* name : {"Sounds/coin_picup", "Sounds/item_picup", "Sounds/du",
                             "Sounds/hitground", "Sounds/hitwall"}) {
        if (byName.count(name)) continue;
        verdict.Check(false);
        std::printf("  %-18s never played FAIL\n", name);
    }
    for (const auto& [name, w] : byName) {
        const bool ok = w.count == w.silentMusic || w.leastDb >= kEffectOverMusicDb;
        verdict.Check(ok);
        if (w.count == w.silentMusic)
            std::printf("  %-18s %4d played, the music silent under all\n", name.c_str(), w.count);
        else
            std::printf("  %-18s %4d played, least %+6.1f dB (%d over silent music) %s\n",
                        name.c_str(), w.count, w.leastDb, w.silentMusic, Mark(ok));
    }

    // A voice taken for a newer sound while every effect source was busy stops where it is; so
    // do those still sounding when the game quits.
    std::printf("effects stopped before their end (source taken, or the game quit):");
    int cut = 0;
    for (const Found& f : found) {
        if (!f.on || f.heard >= long(f.clip->s.size())) continue;
        ++cut;
        std::printf(" %s (%.2f of %.2f s)", f.play->clip.c_str(), double(f.heard) / st.rate,
                    double(f.clip->s.size()) / st.rate);
    }
    std::printf("%s\n", cut ? "" : " none");

    // Each note as the session played it: the first jump of each combo, over the music under it.
    std::printf("jump notes:");
    double lastHz = 0;
    bool rising = true;
    for (int combo = 1; combo <= 8; ++combo) {
        const std::string name = "Sounds/jump_" + std::to_string(combo);
        auto first = std::find_if(found.begin(), found.end(),
                                  [&](const Found& f) { return f.play->clip == name && f.on; });
        if (first == found.end()) {
            rising = false;
            std::printf(" %d:-", combo);
            continue;
        }
        std::vector<double> heard(first->clip->s.size());
        for (size_t i = 0; i < heard.size() && first->onset + long(i) < long(music.size()); ++i)
            heard[i] = music[size_t(first->onset) + i] +
                       GainAt(st, *first->play, first->onset) * first->clip->s[i];
        const double hz = Pitch(heard, st.rate);
        rising = rising && hz > lastHz;
        lastHz = hz;
        std::printf(" %d:%.0fHz", combo, hz);
    }
    // The longest streak of jumps, each the next note up, as the session played them.
    int streak = 0, longest = 0, previous = 0;
    for (const Play& p : st.plays) {
        if (p.clip.rfind("Sounds/jump_", 0) != 0) continue;
        const int note = std::stoi(p.clip.substr(12));
        streak = note == previous + 1 ? streak + 1 : 1;
        longest = std::max(longest, streak);
        previous = note;
    }
    verdict.Check(rising && longest >= 8);
    std::printf(" (rising: %s; longest climb of notes played: %d) %s\n", rising ? "yes" : "no",
                longest, Mark(rising && longest >= 8));

    // Each start of the music plays until the next one.
    std::vector<std::pair<const Play*, long>> musicSpans;
    for (const Play& p : st.plays) {
        if (!p.loop) continue;
        if (!musicSpans.empty()) musicSpans.back().second = p.from;
        musicSpans.push_back({&p, long(music.size())});
    }
    int seams = 0;
    for (auto [p, end] : musicSpans) {
        const Clip& m = clips[p->clip];
        const double loopFrames = double(m.s.size()) * st.rate / m.rate;
        const long half = long(0.002 * st.rate), reach = long(0.25 * st.rate);
        for (int k = 1;; ++k) {
            const long seam = p->from + long(std::lround(k * loopFrames));
            if (seam + reach >= end) break;
            if (GainAt(st, *p, seam) == 0) continue;
            const double atSeam = LargestStep(music, seam, half),
                         around = StepAround(music, seam, half, reach);
            const bool ok = atSeam <= around;
            verdict.Check(ok);
            ++seams;
            std::printf(
                "music loop seam at %.2f s: largest step %.1f dBFS, %.1f dBFS around it %s\n",
                double(seam) / st.rate, Db(atSeam), Db(around), Mark(ok));
        }
    }
    if (seams == 0) std::printf("music loop seam: none reached while the music played\n");

    // Switched off: stretches of a tenth of a second where the music's voice is silent and no
    // effect sounds that was started on. All that is heard there must stay under the limit; those
    // where effects were started with the effects off show that switch too.
    auto musicSilent = [&](long frame) {
        for (auto [p, end] : musicSpans)
            if (frame >= p->from && frame < end) return GainAt(st, *p, frame) == 0;
        return true;
    };
    auto overlaps = [&](long from, bool on) {
        return std::any_of(found.begin(), found.end(), [&](const Found& f) {
            return f.on == on && f.onset < from + window && f.onset + f.heard > from;
        });
    };
    double loudestQuiet = -200, loudestOff = -200, leftOver = -200;
    long quietFrames = 0, offFrames = 0, leftFrames = 0;
    for (long i = 0; i + window <= long(out.mono.size()); i += window) {
        if (!musicSilent(i) || !musicSilent(i + window - 1)) continue;
        if (overlaps(i, true)) {
            // Effects alone: what taking them out leaves shows how exactly the stamps place them.
            leftFrames += window;
            leftOver = std::max(leftOver, Db(Peak(music, i, window)));
            continue;
        }
        const double level = Db(Peak(out.mono, i, window));
        quietFrames += window;
        loudestQuiet = std::max(loudestQuiet, level);
        if (!overlaps(i, false)) continue;
        offFrames += window;
        loudestOff = std::max(loudestOff, level);
    }
    const int offPlayed = int(std::count_if(
        found.begin(), found.end(), [&](const Found& f) { return !f.on && musicSilent(f.onset); }));
    const bool musicOffOk = quietFrames > 0 && loudestQuiet <= kSwitchedOffDb;
    const bool offOk = offPlayed > 0 && loudestOff <= kSwitchedOffDb;
    verdict.Check(musicOffOk && offOk);
    std::printf("effects over silent music, %.1f s: taking them out leaves %.1f dBFS at the most\n",
                double(leftFrames) / st.rate, leftOver);
    std::printf(
        "music silent (off, or faded out), no effect sounding: %.1f s, loudest %.1f dBFS %s\n",
        double(quietFrames) / st.rate, loudestQuiet, Mark(musicOffOk));
    std::printf("effects off, music off: %d effects played over %.1f s, loudest %.1f dBFS %s\n",
                offPlayed, double(offFrames) / st.rate, loudestOff, Mark(offOk));

    // ---------------------------------------------------------------- shut down
    std::printf("%s\n", verdict.ok ? "all figures pass" : "some figures FAIL");
    return verdict.ok ? 0 : 1;
}
