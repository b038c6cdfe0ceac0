// Audio on the null device: mixer levels, clip lengths ending playback, routing and stopping.
#include "platform/audio/audio.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/audio/detail/audio_device.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "support/program_run.h"

namespace lava {
namespace {

namespace fs = std::filesystem;

// Builds tiny sound files and a mixer setting in a scratch folder, runs an Engine on that folder
// and checks what its audio side reports as playing. The WAV and Ogg writers produce just enough
// bytes to state a known length, so a test can count the frames a clip should last. The fixture
// writes those files before it makes the engine, and each engine test then goes through a source,
// the frames run and the list of playing sounds. Two further tests open the sound card's device
// themselves, and the mixer tests need neither files nor engine.
void PutLittleEndian(std::vector<uint8_t>& out, uint64_t value, int bytes) {
    // The lowest byte goes first and the cast drops the rest: 8000 (0x1F40) in 4 bytes becomes 40
    // 1F 00 00.
    for (int i = 0; i < bytes; ++i) out.push_back(uint8_t(value >> (8 * i)));
}

// An output stream does not create folders, so the parents come first. The stream is a temporary
// that closes at the end of its statement, so the bytes are on disk when this returns.
void WriteFile(const fs::path& file, const std::vector<uint8_t>& bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// A silent mono 16-bit PCM WAV file.
void WriteWav(const fs::path& file, int rate, int samples) {
    std::vector<uint8_t> b;
    uint32_t data = uint32_t(samples) * 2;
    for (char c : std::string("RIFF")) b.push_back(uint8_t(c));
    // The RIFF size leaves out its own first 8 bytes: 36 remaining header bytes plus the samples,
    // 1636 for 800 samples.
    PutLittleEndian(b, 36 + data, 4);
    for (char c : std::string("WAVEfmt ")) b.push_back(uint8_t(c));
    PutLittleEndian(b, 16, 4);
    PutLittleEndian(b, 1, 2);  // PCM
    PutLittleEndian(b, 1, 2);  // mono
    PutLittleEndian(b, uint64_t(rate), 4);
    // Bytes per second, two per mono sample. The two fields after it are the bytes per sample
    // frame and the bits per sample.
    PutLittleEndian(b, uint64_t(rate) * 2, 4);
    PutLittleEndian(b, 2, 2);
    PutLittleEndian(b, 16, 2);
    for (char c : std::string("data")) b.push_back(uint8_t(c));
    PutLittleEndian(b, data, 4);
    // The zeros are the silent samples; their count must match the data size written just before.
    b.resize(b.size() + data, 0);
    WriteFile(file, b);
}

// The two Ogg pages whose headers tell a Vorbis stream's length: the first, with the
// identification packet (sample rate), and the last, whose granule position counts the samples.
void WriteOggHeaders(const fs::path& file, int rate, uint64_t samples) {
    std::vector<uint8_t> b;
    auto page = [&](uint64_t granule, const std::vector<uint8_t>& packet) {
        for (char c : std::string("OggS")) b.push_back(uint8_t(c));
        b.push_back(0);
        b.push_back(0);
        PutLittleEndian(b, granule, 8);
        PutLittleEndian(b, 1, 4);  // stream serial
        PutLittleEndian(b, 0, 4);  // page sequence
        PutLittleEndian(b, 0, 4);  // checksum
        // One segment, so its length must fit in one byte below 255, the value that would mean the
        // packet goes on. The packets here are 30 and 20 bytes.
        b.push_back(1);
        b.push_back(uint8_t(packet.size()));
        b.insert(b.end(), packet.begin(), packet.end());
    };
    std::vector<uint8_t> id{1};
    for (char c : std::string("vorbis")) id.push_back(uint8_t(c));
    PutLittleEndian(id, 0, 4);  // version
    id.push_back(2);            // channels
    PutLittleEndian(id, uint64_t(rate), 4);
    // The fields so far take 16 bytes; zeros fill the identification packet up to its fixed 30.
    id.resize(30, 0);
    page(0, id);
    // With 22050 samples at a rate of 44100 this granule position says 0.5 s; the packet itself
    // carries no sound.
    page(samples, std::vector<uint8_t>(20, 0));
    WriteFile(file, b);
}

// Gives each test a fresh engine over freshly written content. The folder is named by process id,
// so test processes running side by side do not share it.
class AudioTest : public ::testing::Test {
  protected:
    AudioTest() {
        dir_ = fs::temp_directory_path() / ("lava_audio_" + std::to_string(::getpid()));
        WriteWav(dir_ / "Sounds/blip.wav", 8000, 800);            // 0.1 s
        WriteOggHeaders(dir_ / "Sounds/tune.ogg", 44100, 22050);  // 0.5 s
        // This stream creates no folder; it relies on the writers above having made the scratch
        // folder.
        std::ofstream(dir_ / "sfx.mixer.json") << R"({ "decibels": -4 })";
        EngineConfig config;
        config.contentDir = dir_.string();
        engine_ = std::make_unique<Engine>(std::move(config));
    }
    ~AudioTest() override {
        // The engine goes before the folder it was given as content, so it never runs on content
        // already deleted.
        engine_.reset();
        fs::remove_all(dir_);
    }

    // Clips are named by their path without the extension. A clip that cannot be loaded still
    // gives a source, which the missing clip test relies on.
    AudioSource* MakeSource(const std::string& clip, bool loop = false) {
        SceneObject* o = engine_->GetScene().CreateObject("speaker");
        auto* source = o->AddComponent<AudioSource>();
        source->SetClip(engine_->GetAudio().LoadClip(clip));
        source->loop = loop;
        return source;
    }

    fs::path dir_;
    std::unique_ptr<Engine> engine_;
};

TEST(AudioMixerTest, DecibelsBecomeGain) {
    struct Case {
        float decibels;
        float gain;
    };
    // Gain is 10 to the power of decibels / 20, so -20 gives 0.1 and -6 about 0.501. From -80 down
    // it is exactly 0, not the 0.0001 the formula would give.
    for (Case c :
         {Case{0, 1.0f}, Case{-20, 0.1f}, Case{-6, 0.501187f}, Case{-80, 0.0f}, Case{-120, 0.0f}}) {
        AudioMixer mixer("sfx", "sfx");
        ASSERT_TRUE(mixer.SetParameter("sfx", c.decibels));
        EXPECT_NEAR(mixer.Gain(), c.gain, 1e-5) << c.decibels << " dB";
    }
    // The cut to silence sits at -80 itself: -79.9 still gives about 0.0001.
    EXPECT_EQ(DecibelsToGain(-80.0f), 0.0f);
    EXPECT_GT(DecibelsToGain(-79.9f), 0.0f);
}

// A mixer answers only to the parameter name it was made with; another name returns false on
// setting and nothing on reading.
TEST(AudioMixerTest, OnlyItsOwnParameterIsExposed) {
    AudioMixer mixer("music", "music", -1);
    EXPECT_FALSE(mixer.SetParameter("sfx", -80));
    EXPECT_FALSE(mixer.Parameter("sfx").has_value());
    EXPECT_EQ(mixer.Parameter("music"), -1.0f);
    EXPECT_EQ(mixer.Gain(), DecibelsToGain(-1)) << "a parameter refused leaves the level as made";
}

// The card opens on a worker thread; without one (as on CI) the null device stands in.
TEST_F(AudioTest, TheCardOpenedInTheBackgroundPlaysOrLeavesTheNullDevice) {
    auto device = OpenMixerDeviceInBackground();
    device->Advance(0.5);  // before the card may be open: nothing plays, nothing to advance
    // Capture starts before the load, so that a line logged by the load or by the wait for the
    // card is counted.
    Log::StartCapture();
    auto clip = device->Load("Sounds/blip", (dir_ / "Sounds/blip.wav").string());
    bool audible = device->Audible();
    auto lines = Log::TakeCaptured();
    ASSERT_NE(clip, nullptr);
    // Falling back to the null device is reported in one line; an opened card logs nothing.
    EXPECT_EQ(lines.size(), audible ? 0u : 1u);
    VoiceId voice = device->Play(clip, false, 1);
    ASSERT_NE(voice, 0u);
    // What follows moves time by hand with Advance: 0.2 s is well past the 0.1 s clip.
    if (audible) return;
    EXPECT_TRUE(device->Playing(voice));
    device->Advance(0.2);
    EXPECT_FALSE(device->Playing(voice));
}

// SDL_mixer and the libraries it brings come with the sound card, not with the program: a headless
// run never loads them, and the card opened does.
TEST_F(AudioTest, OnlyTheCardLoadsTheMixerLibrary) {
    const fs::path data = dir_ / "data";
    fs::create_directories(data);
    // LD_DEBUG=files makes the dynamic loader list the libraries it loads on stderr, which is
    // joined to the captured output.
    test::Program headless("LD_DEBUG=files " + std::string(LAVA_GAME_BINARY) +
                           " --headless --no-autoplay --frames 30 --data-dir " + data.string() +
                           " 2>&1");
    headless.Finish();
    EXPECT_EQ(headless.exitCode, 0) << headless.out;
    // Finding a library that must be there proves the list was captured; without this, the next
    // check would pass on empty output.
    EXPECT_NE(headless.out.find("libSDL2-2.0.so"), std::string::npos) << "the loader's list";
    EXPECT_EQ(headless.out.find("libSDL2_mixer"), std::string::npos);

    OpenMixerDeviceInBackground()->Audible();  // waits for the card to open, or not
    // The maps file lists the libraries mapped into this process, so the device has to be opened
    // here and not in a child program.
    const std::string mapped = lava::test::ReadFile("/proc/self/maps");
    EXPECT_NE(mapped.find("libSDL2_mixer"), std::string::npos);
}

TEST_F(AudioTest, AClipPlaysForItsLengthUnlessLooping) {
    struct Case {
        const char* clip;
        bool loop;
        // The 0.1 s clip lasts 12 frames and the 0.5 s one 60, so each must still play one frame
        // earlier. The 600 frames of the looping case are 5 s, fifty times through the clip.
        int framesStillPlaying;  // headless frames last 1/120 s
    };
    for (Case c : {Case{"Sounds/blip", false, 11}, Case{"Sounds/tune", false, 59},
                   Case{"Sounds/blip", true, 600}}) {
        AudioSource* source = MakeSource(c.clip, c.loop);
        ASSERT_TRUE(source->Clip()) << c.clip;
        source->Play();
        for (int i = 0; i < c.framesStillPlaying; ++i) engine_->RunFrame();
        EXPECT_TRUE(source->IsPlaying()) << c.clip;
        // Two more frames pass the end by one, which leaves room for rounding in the summed frame
        // times.
        engine_->RunFrame();
        engine_->RunFrame();
        EXPECT_EQ(source->IsPlaying(), c.loop) << c.clip;
        source->Stop();
        EXPECT_FALSE(source->IsPlaying());
    }
}

TEST_F(AudioTest, MixerLevelScalesItsSourcesFromTheNextUpdate) {
    AudioSource* source = MakeSource("Sounds/blip", true);
    source->SetMixer(engine_->GetAudio().LoadMixer("sfx"));
    source->SetVolume(0.5f);
    source->Play();
    auto playing = engine_->GetAudio().Playing();
    ASSERT_EQ(playing.size(), 1u);
    EXPECT_EQ(playing[0].clip, "Sounds/blip");
    // The volume multiplies the mixer's gain, here 0.5 × 0.631, about 0.315. It applies at once on
    // Play, with no frame run.
    EXPECT_NEAR(playing[0].gain, 0.5f * DecibelsToGain(-4), 1e-6);

    // A changed level reaches a sound already playing during a frame, hence the RunFrame before
    // each reading.
    source->Mixer()->SetParameter("sfx", -80);
    engine_->RunFrame();
    EXPECT_EQ(engine_->GetAudio().Playing().at(0).gain, 0.0f);
    source->Mixer()->SetParameter("sfx", -4);
    engine_->RunFrame();
    EXPECT_NEAR(engine_->GetAudio().Playing().at(0).gain, 0.5f * DecibelsToGain(-4), 1e-6)
        << "a level brought back reaches the source again";
    EXPECT_TRUE(source->IsPlaying()) << "a silenced source still plays";
}

TEST_F(AudioTest, PlayRestartsAndHidingStops) {
    AudioSource* source = MakeSource("Sounds/blip");
    source->Play();
    for (int i = 0; i < 8; ++i) engine_->RunFrame();
    source->Play();
    // The two runs make 16 frames, more than the clip's 12, so it can still play only if the
    // second Play began it anew.
    for (int i = 0; i < 8; ++i) engine_->RunFrame();
    EXPECT_TRUE(source->IsPlaying()) << "the second Play starts the clip over";
    // One entry shows that the restart replaced the first voice and did not add a second over it.
    EXPECT_EQ(engine_->GetAudio().Playing().size(), 1u);
    // Hiding the object ends the sound at once; no frame runs before the checks.
    source->Object().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(engine_->GetAudio().Playing().empty());
}

TEST_F(AudioTest, AMissingClipIsSilentAndLoggedOnce) {
    Log::StartCapture();
    AudioSource* source = MakeSource("Sounds/none");
    // A second request for the same missing clip must add no second line to the log.
    MakeSource("Sounds/none");
    source->Play();
    EXPECT_FALSE(source->IsPlaying());
    int lines = 0;
    for (const auto& line : Log::TakeCaptured())
        lines += line.text.find("Sounds/none") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
}  // namespace lava
