// The sound card's device on SDL's disk audio driver, whose output is a file that can be read
// back: copies of one clip started in the same frame are heard no louder than one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/detail/audio_device.h"
#include "support/read_file.h"

namespace lava {
namespace {

namespace fs = std::filesystem;

constexpr int kRate = 44100;
constexpr double kToneAmplitude = 0.5;

void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xff));
}

// A fifth of a second of a 440 Hz tone, mono 16-bit.
void WriteTone(const fs::path& file) {
    const int samples = kRate / 5;
    std::ofstream out(file, std::ios::binary);
    out.write("RIFF", 4);
    PutLittleEndian(out, 36 + samples * 2, 4);
    out.write("WAVEfmt ", 8);
    for (auto [value, bytes] : {std::pair{16u, 4},
                                {1u, 2},
                                {1u, 2},
                                {uint32_t(kRate), 4},
                                {uint32_t(kRate * 2), 4},
                                {2u, 2},
                                {16u, 2}})
        PutLittleEndian(out, value, bytes);
    out.write("data", 4);
    PutLittleEndian(out, uint32_t(samples * 2), 4);
    for (int i = 0; i < samples; ++i) {
        const double v = kToneAmplitude * std::sin(2 * std::numbers::pi * 440 * i / kRate);
        PutLittleEndian(out, uint32_t(int16_t(std::lround(v * 32767))) & 0xffffu, 2);
    }
}

// The loudest sample the card wrote, as a fraction of full scale.
double PeakOf(const fs::path& file) {
    const std::string bytes = lava::test::ReadFile(file);
    double peak = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        const int16_t v = int16_t(uint16_t(uint8_t(bytes[i]) | uint8_t(bytes[i + 1]) << 8));
        peak = std::max(peak, std::abs(v) / 32768.0);
    }
    return peak;
}

class AudioCardTest : public testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("lava-audio-card-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
        WriteTone(dir_ / "tone.wav");
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", (dir_ / "out.raw").c_str(), 1);
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Starts `copies` voices of the tone in one frame and returns the peak of what was heard.
    double PeakOfCopies(int copies) {
        std::string error;
        std::unique_ptr<AudioDevice> device = OpenMixerDevice(error);
        if (!device) return -1;
        auto clip = device->Load("Sounds/tone", (dir_ / "tone.wav").string());
        if (!clip) return -1;
        const fs::path out = dir_ / "out.raw";
        auto written = [&] { return fs::exists(out) ? fs::file_size(out) : 0; };
        // The driver writes about as fast as the sound would play; mixing as fast as it can
        // instead would hold the mixer's lock from the thread that closes it.
        const uintmax_t enough = written() + kRate * 4 * 3 / 10;  // 0.3 s of 16-bit stereo
        for (int i = 0; i < copies; ++i) device->Play(clip, false, 1);
        for (int i = 0; i < 500 && written() < enough; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        device.reset();
        return PeakOf(out);
    }

    fs::path dir_;
};

TEST_F(AudioCardTest, CopiesOfAClipStartedTogetherAreNoLouderThanOne) {
    for (int copies : {1, 2, 3}) {
        SCOPED_TRACE(copies);
        const double peak = PeakOfCopies(copies);
        ASSERT_GE(peak, 0) << "the disk audio driver cannot be opened";
        // A mix buffer may pass between two starts; the later copies then trail the first by a
        // buffer at their shared level, which stays under one copy's peak too.
        EXPECT_GT(peak, kToneAmplitude * 0.9);
        EXPECT_LT(peak, kToneAmplitude * 1.03);
    }
}

}  // namespace
}  // namespace lava
