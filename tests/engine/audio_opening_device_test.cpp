// The sound card while it opens: what the game loads and plays before the card is open waits, and
// reaches the card in order once it is; sounds that ended meanwhile are dropped; a card that
// cannot be opened leaves the null device. The card here is a stand-in that writes down what it
// is told.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <future>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "platform/audio/audio_clip.h"
#include "platform/audio/detail/opening_audio_device.h"
#include "platform/core/log.h"

namespace lava {
namespace {

namespace fs = std::filesystem;

// A silent mono 16-bit WAV file of that many seconds at 8000 Hz.
void WriteWav(const fs::path& file, double seconds) {
    // Whole samples first, then two bytes each, so the size is never odd: 0.1 s is 800 samples and
    // 1600 bytes, 0.5 s is 8000 bytes.
    const uint32_t data = uint32_t(seconds * 8000) * 2;
    std::ofstream out(file, std::ios::binary);
    auto put = [&](uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.put(char((value >> (8 * i)) & 0xff));
    };
    out.write("RIFF", 4);
    // 36 is what stands between this field and the samples: 4 for "WAVE", 24 for the fmt chunk, 8
    // for the data chunk's header.
    put(36 + data, 4);
    out.write("WAVEfmt ", 8);
    put(16, 4);
    put(1, 2);  // PCM
    put(1, 2);  // mono
    put(8000, 4);
    put(16000, 4);
    put(2, 2);
    put(16, 2);
    out.write("data", 4);
    put(data, 4);
    for (uint32_t i = 0; i < data; ++i) out.put(0);
}

// The card: every call written down as a line; its voices play until stopped.
class RecordingCard final : public AudioDevice {
  public:
    // The lines belong to the fixture and are held by reference, so the card must be gone before
    // they are.
    explicit RecordingCard(std::vector<std::string>& lines) : lines_(lines) {}

    // The line is written before the refusal, so a load that fails is seen too. The answer hangs
    // on the file's name alone; the file is not opened.
    std::shared_ptr<AudioClip> Load(const std::string& path, const std::string& file) override {
        lines_.push_back("load " + path);
        if (file.ends_with("unreadable.wav")) return nullptr;
        return std::make_shared<AudioClip>(path, kCardLength, nullptr);
    }
    VoiceId Play(const std::shared_ptr<AudioClip>& clip, bool loop, float gain) override {
        // Numbers start at 1, so a voice here never gets 0, which the tests take as no voice.
        const VoiceId id = next_++;
        lines_.push_back("play " + clip->Path() + (loop ? " loop" : "") + " gain " + Text(gain) +
                         " as " + std::to_string(id));
        sounding_[id] = {clip->Path(), gain, loop};
        return id;
    }
    void Stop(VoiceId voice) override {
        lines_.push_back("stop " + std::to_string(voice));
        sounding_.erase(voice);
    }
    bool Playing(VoiceId voice) const override { return sounding_.contains(voice); }
    // Only written down: the gain that Playing() reports stays the one the voice started with.
    void SetGain(VoiceId voice, float gain) override {
        lines_.push_back("gain " + std::to_string(voice) + " " + Text(gain));
    }
    void Advance(double) override {}
    std::vector<PlayingSound> Playing() const override {
        std::vector<PlayingSound> out;
        for (const auto& [id, sound] : sounding_) out.push_back(sound);
        return out;
    }

    // Unlike the 0.1 and 0.5 seconds of the test files, so a clip's length tells whether its
    // headers or the card measured it.
    static constexpr double kCardLength = 7.0;  // what the card measures any clip it loads as

  private:
    // Whole percent, cut and not rounded, which keeps the expected lines free of float digits:
    // 0.25 gives "25%".
    static std::string Text(float gain) { return std::to_string(int(gain * 100)) + "%"; }

    std::vector<std::string>& lines_;
    std::map<VoiceId, PlayingSound> sounding_;
    VoiceId next_ = 1;
};

// Holds the device under test and decides when its card answers. The opening blocks on a future
// until Answer() fills the promise, so a test can act before, during and after it.
class OpeningAudioDeviceTest : public testing::Test {
  protected:
    OpeningAudioDeviceTest()
        : dir_(fs::temp_directory_path() / ("lava-opening-audio-" + std::to_string(::getpid()))) {
        fs::create_directories(dir_);
        WriteWav(dir_ / "short.wav", 0.1);
        WriteWav(dir_ / "long.wav", 0.5);
        WriteWav(dir_ / "unreadable.wav", 0.5);  // the card refuses it; its headers are fine
        std::ofstream(dir_ / "noise.wav") << "not a sound";
        // Runs on another thread than the test, hence the atomic counter. The count goes up before
        // the wait, so a test can see that the opening has begun while it is still unanswered. A
        // future gives its value once, so this can serve one opening only.
        device_ = MakeOpeningAudioDevice([this] {
            ++opens_;
            return answer_.get();
        });
    }
    ~OpeningAudioDeviceTest() override {
        // A test that never answered would leave a started opening stuck in get(), and the reset
        // below would wait for it forever.
        if (!answered_) card_.set_value({nullptr, "the test is over"});
        // Must come before the members go: they are destroyed in reverse order, so `lines_` would
        // die before the device whose card writes to it.
        device_.reset();  // waits for the opening, if it started
        fs::remove_all(dir_);
    }

    std::shared_ptr<AudioClip> Load(const std::string& name) {
        return device_->Load("Sounds/" + name, (dir_ / (name + ".wav")).string());
    }
    // The card's answer, once it is asked to open.
    void Answer(std::unique_ptr<AudioDevice> card, const std::string& error = "") {
        // A promise takes one value, so a test may answer once; a second call would throw.
        card_.set_value({std::move(card), error});
        answered_ = true;
    }
    void OpenCard() { Answer(std::make_unique<RecordingCard>(lines_)); }
    // Frames go on until the card has taken over (bounded: the card may be slow to answer).
    void AdvanceUntilHandedOver() {
        // A time of 0 lets no waiting sound run out during the loop. The sign of the handover is
        // the card's first line, so a clip must have been loaded before; with none the loop runs
        // its full 10 seconds. Running out of time fails nothing here: the caller's checks do
        // that.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (lines_.empty() && std::chrono::steady_clock::now() < end) {
            device_->Advance(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    fs::path dir_;
    std::promise<OpenedAudioDevice> card_;
    // Built from `card_`, which therefore has to be declared above it.
    std::future<OpenedAudioDevice> answer_ = card_.get_future();
    std::unique_ptr<AudioDevice> device_;
    std::vector<std::string> lines_;
    std::atomic<int> opens_{0};
    bool answered_ = false;
};

TEST_F(OpeningAudioDeviceTest, SoundsAskedForBeforeTheCardOpensStartOnItInOrderUnlessEnded) {
    auto shortClip = Load("short");  // 0.1 s
    auto longClip = Load("long");    // 0.5 s
    ASSERT_TRUE(shortClip && longClip);
    EXPECT_DOUBLE_EQ(longClip->LengthSeconds(), 0.5) << "by its headers until the card loads it";
    const VoiceId music = device_->Play(longClip, true, 0.8f);
    const VoiceId blip = device_->Play(shortClip, false, 1.0f);
    const VoiceId chime = device_->Play(longClip, false, 0.5f);
    const VoiceId cut = device_->Play(longClip, false, 1.0f);
    for (VoiceId voice : {music, blip, chime, cut}) {
        EXPECT_NE(voice, 0u);
        EXPECT_TRUE(device_->Playing(voice)) << "plays while the card opens";
    }
    device_->Stop(cut);
    device_->SetGain(chime, 0.25f);
    // 0.2 s is past the blip's 0.1 and short of the chime's 0.5; the music loops, so its length
    // does not end it.
    device_->Advance(0.2);  // the blip has ended; the card is not open yet
    EXPECT_TRUE(lines_.empty());
    EXPECT_FALSE(device_->Playing(blip));
    EXPECT_FALSE(device_->Playing(cut));
    EXPECT_TRUE(device_->Playing(chime));
    ASSERT_EQ(device_->Playing().size(), 2u);

    OpenCard();
    AdvanceUntilHandedOver();
    // Both clips are loaded, even the one whose sound has ended, but only the two living sounds
    // are played. The chime starts at the 25% set while it waited, with no separate gain line, and
    // the card numbers the voices 1 and 2 itself.
    const std::vector<std::string> expected = {
        "load Sounds/short",
        "load Sounds/long",
        "play Sounds/long loop gain 80% as 1",
        "play Sounds/long gain 25% as 2",
    };
    EXPECT_EQ(lines_, expected);
    // The test still holds the clip it got before the card opened: that same object now tells the
    // new length.
    EXPECT_DOUBLE_EQ(longClip->LengthSeconds(), RecordingCard::kCardLength) << "the card's own";
    EXPECT_TRUE(device_->Playing(music));
    EXPECT_TRUE(device_->Playing(chime));
    EXPECT_FALSE(device_->Playing(blip)) << "ended before the card opened: never heard late";

    // The numbers the game holds still reach the card's voices.
    lines_.clear();
    device_->SetGain(music, 0.5f);
    device_->Stop(chime);
    // The blip never had a voice on the card, so stopping it must add no line.
    device_->Stop(blip);
    EXPECT_EQ(lines_, (std::vector<std::string>{"gain 1 50%", "stop 2"}));
    EXPECT_FALSE(device_->Playing(chime));
}

TEST_F(OpeningAudioDeviceTest, OnceTheCardIsOpenEverythingGoesStraightToIt) {
    auto clip = Load("long");
    OpenCard();
    AdvanceUntilHandedOver();
    EXPECT_EQ(lines_, (std::vector<std::string>{"load Sounds/long"}));
    auto later = Load("short");
    ASSERT_TRUE(later);
    // 7 seconds and not 0.1: the card loaded this clip, with no measuring by headers in between.
    EXPECT_DOUBLE_EQ(later->LengthSeconds(), RecordingCard::kCardLength);
    const VoiceId voice = device_->Play(clip, false, 1.0f);
    EXPECT_TRUE(device_->Playing(voice));
    device_->Stop(voice);
    EXPECT_FALSE(device_->Playing(voice));
    // The card wrote its own number and the test compares it with the one it was given, so for a
    // voice started after the handover the two must be equal.
    EXPECT_EQ(lines_.back(), "stop " + std::to_string(voice));
    EXPECT_TRUE(device_->Audible());
}

TEST_F(OpeningAudioDeviceTest, FilesThatAreNoSoundAreRefusedAndOnesTheCardCannotReadAreLogged) {
    EXPECT_EQ(Load("noise"), nullptr) << "refused by its headers, as the card would refuse it";
    EXPECT_EQ(Load("missing"), nullptr);
    // Its headers are sound, so it is accepted now; the refusal comes only when the card loads it.
    auto unreadable = Load("unreadable");
    ASSERT_TRUE(unreadable);
    const VoiceId voice = device_->Play(unreadable, true, 1.0f);
    EXPECT_EQ(device_->Play(nullptr, false, 1.0f), 0u);
    OpenCard();
    // Capture has to begin before Audible(), because that call completes the handover and the
    // error is logged in it.
    Log::StartCapture();
    EXPECT_TRUE(device_->Audible());
    const auto logged = Log::TakeCaptured();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].level, LogLevel::Error);
    EXPECT_NE(logged[0].text.find("unreadable.wav cannot be read"), std::string::npos)
        << logged[0].text;
    // One load and one play: the clip the card refused is still handed to Play, not dropped.
    EXPECT_EQ(lines_.size(), 2u) << "loaded, and played as the card plays a clip without samples";
    device_->Stop(voice);
}

TEST_F(OpeningAudioDeviceTest, ACardThatCannotBeOpenedLeavesTheNullDeviceLoggedOnce) {
    auto clip = Load("long");
    const VoiceId music = device_->Play(clip, true, 1.0f);
    const VoiceId chime = device_->Play(clip, false, 1.0f);
    Answer(nullptr, "no card here");
    // Two calls follow and one message is expected, so the failure must be reported at the
    // handover and not each time it is asked about.
    Log::StartCapture();
    EXPECT_FALSE(device_->Audible());
    EXPECT_FALSE(device_->Audible());
    const auto logged = Log::TakeCaptured();
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_EQ(logged[0].level, LogLevel::Warning);
    EXPECT_NE(logged[0].text.find("no card here"), std::string::npos) << logged[0].text;
    // The numbers given out before the failure go on working on the device that takes over.
    EXPECT_TRUE(device_->Playing(music));
    EXPECT_TRUE(device_->Playing(chime));
    // One second is past the clip's 0.5: the chime ends, while the music, which loops, goes on.
    device_->Advance(1.0);
    EXPECT_TRUE(device_->Playing(music));
    EXPECT_FALSE(device_->Playing(chime)) << "the null device ends it by its length";
    device_->Stop(music);
    EXPECT_FALSE(device_->Playing(music));
    EXPECT_TRUE(device_->Playing().empty());
}

TEST_F(OpeningAudioDeviceTest, TheCardStartsOpeningOnceTheFirstFrameIsOut) {
    const VoiceId music = device_->Play(Load("long"), true, 1.0f);
    device_->Advance(1.0 / 60);  // the first frame, before it is drawn
    // Gives an opening started too early the time to show up in the counter; without the pause the
    // check could pass by luck.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(opens_, 0);
    // The second call is what starts the opening: by then the first frame has been drawn.
    device_->Advance(1.0 / 60);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (opens_ == 0 && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(opens_, 1);
    // The opening is now blocked in its future, so this call would hang the test if Advance waited
    // for the card.
    device_->Advance(1.0 / 60);  // the card has not answered: the frame goes on
    EXPECT_TRUE(lines_.empty());
    OpenCard();
    AdvanceUntilHandedOver();
    EXPECT_EQ(lines_.back(), "play Sounds/long loop gain 100% as 1");
    EXPECT_TRUE(device_->Playing(music));
    EXPECT_EQ(opens_, 1) << "opened once";
}

TEST_F(OpeningAudioDeviceTest, AudibleWaitsForTheCard) {
    auto clip = Load("long");
    const VoiceId voice = device_->Play(clip, true, 1.0f);
    // The answer comes from a second thread because Audible() blocks this one; answering first
    // would not show that it waits.
    std::thread opener([this] {
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        OpenCard();
    });
    EXPECT_TRUE(device_->Audible());
    // Joined before the fixture ends, since the opener still sets `answered_`, a plain bool the
    // destructor reads, after the answer has let Audible() go on.
    opener.join();
    EXPECT_EQ(lines_.size(), 2u) << "the clip and the sound handed over";
    EXPECT_TRUE(device_->Playing(voice));
}

}  // namespace
}  // namespace lava
