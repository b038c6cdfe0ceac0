// A WAV file's length is read from its headers when SDL would hand its samples back as they are,
// and is then the very length SDL's decode gives; anything else is decoded by SDL as before.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "support/program_run.h"

namespace {

namespace fs = std::filesystem;

// The length as SDL's decode tells it; 0 when SDL cannot read the file.
double DecodedSeconds(const fs::path& file) {
    SDL_AudioSpec decoded;
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    // On failure SDL hands out no buffer, so this early return has nothing to free.
    if (!SDL_LoadWAV(file.c_str(), &decoded, &buffer, &length)) return 0;
    SDL_FreeWAV(buffer);
    // Rate and sample size are those after the decode, not those in the file. The first case below
    // decodes to 88200 bytes at 44100 * 1 * 2 = 88200 bytes a second, so 1 second.
    const double bytesPerSecond =
        double(decoded.freq) * decoded.channels * (SDL_AUDIO_BITSIZE(decoded.format) / 8);
    return bytesPerSecond > 0 ? length / bytesPerSecond : 0;
}

// Lowest byte first, as WAV headers want it: 100 in 4 bytes becomes 100, 0, 0, 0.
void Put(std::string& out, uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xff);
}

// The size written is `sizeSaid`, not the body's own, so a case can claim more than it holds. The
// pad byte after an odd body is not counted: "abc" says 3 and takes 4.
std::string Chunk(const std::string& id, const std::string& body, uint64_t sizeSaid) {
    std::string chunk = id;
    Put(chunk, sizeSaid, 4);
    chunk += body;
    if (body.size() % 2) chunk += '\0';
    return chunk;
}

// The body is 16 bytes plus `extra` zeros. Keep `extra` at 8 or less, since Put shifts a 64-bit
// value by 8 bits for each byte.
std::string Fmt(int format, int channels, int rate, int bits, int extra = 0) {
    std::string body;
    Put(body, format, 2);
    Put(body, channels, 2);
    Put(body, rate, 4);
    Put(body, uint64_t(rate) * channels * bits / 8, 4);
    Put(body, channels * bits / 8, 2);
    Put(body, bits, 2);
    if (extra) Put(body, 0, extra);
    return Chunk("fmt ", body, body.size());
}

std::string Data(size_t bytes, size_t sizeSaid) {
    std::string samples;
    for (size_t i = 0; i < bytes; ++i) samples += char(i * 37);
    return Chunk("data", samples, sizeSaid);
}

std::string Riff(const std::string& chunks) {
    std::string file = "RIFF";
    // The size counts "WAVE" and the chunks, not the 8 bytes of "RIFF" and the size itself.
    Put(file, 4 + chunks.size(), 4);
    return file + "WAVE" + chunks;
}

TEST(AudioClipLengthTest, AWavFileMeasuresAsSdlDecodesIt) {
    const fs::path dir = lava::test::ScratchFolder("clip-length");
    struct Case {
        std::string name;
        std::string bytes;
        bool sound;  // SDL reads it as a sound
    };
    // A whole chunk by hand: its id, the size 4, then one 4-byte value.
    std::string fact = "fact";
    Put(fact, 4, 4);
    Put(fact, 100, 4);
    const std::vector<Case> cases = {
        {"16-bit mono", Riff(Fmt(1, 1, 44100, 16) + Data(88200, 88200)), true},
        {"8-bit stereo", Riff(Fmt(1, 2, 22050, 8) + Data(11026, 11026)), true},
        {"32-bit stereo", Riff(Fmt(1, 2, 48000, 32) + Data(4800, 4800)), true},
        {"a longer fmt chunk, a list chunk of odd size between",
         Riff(Fmt(1, 1, 8000, 16, 2) + Chunk("LIST", "abc", 3) + Data(1000, 1000)), true},
        {"24 bits, which SDL widens", Riff(Fmt(1, 1, 44100, 24) + Data(3000, 3000)), true},
        {"a fact chunk", Riff(Fmt(1, 1, 44100, 16) + fact + Data(4000, 4000)), true},
        {"a data chunk cut short", Riff(Fmt(1, 1, 44100, 16) + Data(4000, 9000)), true},
        {"a part frame at the end", Riff(Fmt(1, 2, 44100, 16) + Data(4002, 4002)), true},
        {"data before its format", Riff(Data(4000, 4000) + Fmt(1, 1, 44100, 16)), false},
        {"not a sound", std::string(64, 'x'), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = dir / "clip.wav";
        // The unnamed stream closes at the end of this statement, so the bytes are in the file
        // before either reader opens it.
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        const double decoded = DecodedSeconds(file);
        // Pins what SDL itself makes of the case; without it two zeros would agree below and hide
        // a case that was built wrong.
        EXPECT_EQ(decoded > 0, c.sound) << SDL_GetError();
        // Compared exactly, with no tolerance: both sides must reach the same double, and 0 where
        // SDL refuses the file.
        EXPECT_EQ(lava::ReadClipFileSeconds(file.string()), decoded);
    }
    // The same check on the real sounds, in this folder only: the iterator does not enter
    // subfolders.
    for (const auto& entry : fs::directory_iterator(fs::path(LAVA_SOURCE_DIR) / "content/Sounds")) {
        if (entry.path().extension() != ".wav") continue;
        SCOPED_TRACE(entry.path().string());
        const double decoded = DecodedSeconds(entry.path());
        EXPECT_GT(decoded, 0);
        EXPECT_EQ(lava::ReadClipFileSeconds(entry.path().string()), decoded);
    }
    fs::remove_all(dir);
}

}  // namespace
