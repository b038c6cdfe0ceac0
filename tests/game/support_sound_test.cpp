// The game's sound on the real sound part: music on the first source, effects and jump sounds on
// the others, the music fade and focus mute, and the switches' mixer levels kept in the profile.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/player_servers.h"
#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/audio/audio_mixer.h"
#include "platform/audio/audio_source.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/template.h"
#include "session/register_game.h"
#include "support/game_tools.h"
#include "support/sfx_ctrl.h"

namespace lava::game {
namespace {

// Drives SFXCtrl in a real engine and reads the outcome back from the audio sources, the mixers,
// the list of playing sounds and the saved profile. SoundTest instantiates the sound object afresh
// for each test, after which SFXCtrl::Instance must be set, since the helpers go through it.
// Source 0 carries the music, effects go to the sources behind it, and nowAu tells which one took
// the latest effect. Fades and focus changes need frames to run before they can be checked. Two
// tests do without the fixture: one checks a plain level threshold, the other builds sound objects
// with too few sources.
std::string ClipOf(const AudioSource* source) {
    return source && source->Clip() ? source->Clip()->Path() : "<none>";
}

class SoundTest : public testing::Test {
  protected:
    void SetUp() override {
        // Comes before the engine is built, so that messages logged during construction and
        // registration stay out of stderr too.
        Log::SetEchoToStderr(false);
        engine_ = std::make_unique<Engine>(EngineConfig{});
        session::RegisterGame(*engine_);
        root_ = engine_->GetScene().Instantiate("SceneParts/Sound", {0, 0, 0});
        // A fatal failure in SetUp makes the test framework skip the test body, so the helpers can
        // dereference Instance without checking it.
        ASSERT_NE(root_, nullptr);
        ASSERT_NE(SFXCtrl::Instance, nullptr);
    }
    // Also runs when SetUp has failed, so the global echo switch is restored either way.
    void TearDown() override { Log::SetEchoToStderr(true); }

    SFXCtrl& Sound() { return *SFXCtrl::Instance; }
    AudioSource& Music() { return *Sound().auGroups.at(0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine_->RunFrame();
    }

    std::unique_ptr<Engine> engine_;
    // Points to an object held by the engine's scene; it is not deleted here and must not be used
    // after engine_ is gone.
    SceneObject* root_ = nullptr;
};

TEST_F(SoundTest, TheFirstSourceLoopsTheMusicIntoTheMusicMixer) {
    EXPECT_EQ(SFXCtrl::Instance, root_->GetComponent<SFXCtrl>());
    const std::vector<AudioSource*>& sources = Sound().auGroups;
    ASSERT_GE(sources.size(), 3u) << "the music and at least two effect sources";
    EXPECT_EQ(sources[0], root_->GetComponent<AudioSource>()) << "hierarchy order";
    for (size_t i = 1; i < sources.size(); ++i) {
        // Source 0 sits on the root itself, so the children are one behind: source 1 is on child
        // 0, source 2 on child 1.
        EXPECT_EQ(&sources[i]->Object(), root_->Child(i - 1)) << "hierarchy order";
        ASSERT_NE(sources[i]->Mixer(), nullptr);
        EXPECT_EQ(sources[i]->Mixer(), Sound().sfx);
        EXPECT_FALSE(sources[i]->IsPlaying());
    }
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_TRUE(Music().loop);
    EXPECT_EQ(ClipOf(&Music()), "Sounds/music");
    EXPECT_EQ(Music().Mixer(), Sound().music);
    ASSERT_TRUE(Sound().music && Sound().sfx);
    EXPECT_EQ(Sound().music->Parameter("music"), 0.0f);
    EXPECT_EQ(Sound().sfx->Parameter("sfx"), 0.0f);
}

TEST_F(SoundTest, JumpSoundsFollowTheCombo) {
    struct Case {
        int combo;
        const char* clip;
    };
    // Combo n plays jump_(n+1), held within 1 to 8: 6 gives jump_7, 7 and 40 both give jump_8, and
    // -1 gives jump_1.
    const std::vector<Case> cases = {
        {0, "Sounds/jump_1"}, {1, "Sounds/jump_2"},  {6, "Sounds/jump_7"}, {7, "Sounds/jump_8"},
        {8, "Sounds/jump_8"}, {40, "Sounds/jump_8"}, {-1, "Sounds/jump_1"}};
    for (const Case& c : cases) {
        Sound().PlayJumpComboSound(c.combo);
        ASSERT_NE(Sound().nowAu, nullptr);
        EXPECT_EQ(ClipOf(Sound().nowAu), c.clip) << c.combo;
        EXPECT_TRUE(Sound().nowAu->IsPlaying()) << c.combo;
    }
    EXPECT_EQ(ClipOf(&Music()), "Sounds/music");
}

TEST_F(SoundTest, EffectsNeverTakeTheMusicAndReuseTheOldestWhenAllAreBusy) {
    const std::vector<AudioSource*>& sources = Sound().auGroups;
    const size_t effectSources = sources.size() - 1;
    // No frame runs between these calls, so no effect can finish and free its source before all of
    // them are taken.
    for (size_t i = 1; i <= effectSources; ++i) {
        Sound().PlaySound("coin_picup");
        EXPECT_EQ(Sound().nowAu, sources[i]) << "free sources in hierarchy order";
    }
    Sound().PlaySound("hitwall");
    EXPECT_EQ(Sound().nowAu, sources[1]) << "the effect that started longest ago gives way";
    EXPECT_EQ(ClipOf(sources[1]), "Sounds/hitwall");
    // Source 1 has just been restarted with hitwall, which makes source 2 the one that has played
    // longest.
    Sound().PlayJumpComboSound(2);
    EXPECT_EQ(Sound().nowAu, sources[2]);

    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(ClipOf(&Music()), "Sounds/music");
    int musicVoices = 0;
    for (const PlayingSound& playing : engine_->GetAudio().Playing()) {
        // The comparison adds 1 or 0. A total of exactly 1 shows that the music was neither cut
        // off nor started a second time.
        musicVoices += playing.clip == "Sounds/music";
    }
    EXPECT_EQ(musicVoices, 1);
}

TEST_F(SoundTest, EffectClipsAreLoadedOnceAndAMissingOneIsSilent) {
    GameTools& tools = GameTools::Init();
    Sound().PlaySound("item_picup");
    ASSERT_EQ(tools.gameSounds.count("item_picup"), 1u);
    const std::shared_ptr<AudioClip> first = tools.gameSounds.at("item_picup");
    ASSERT_NE(first, nullptr);
    Sound().PlaySound("item_picup");
    // A size of 1 proves two things: the repeat added no entry, and nothing else had put a clip in
    // the cache before.
    EXPECT_EQ(tools.gameSounds.size(), 1u);
    EXPECT_EQ(Sound().nowAu->Clip(), first);

    const size_t playingBefore = engine_->GetAudio().Playing().size();
    AudioSource* lastUsed = Sound().nowAu;
    // The failed load is remembered as a null entry under its name. No source is claimed for it,
    // so nowAu and the number of playing sounds stay as they were.
    Sound().PlaySound("no_such_sound");
    ASSERT_EQ(tools.gameSounds.count("no_such_sound"), 1u);
    EXPECT_EQ(tools.gameSounds.at("no_such_sound"), nullptr);
    EXPECT_EQ(engine_->GetAudio().Playing().size(), playingBefore);
    EXPECT_EQ(Sound().nowAu, lastUsed);
}

TEST_F(SoundTest, SwitchesSetTheMixersAndSaveTheirLevels) {
    struct Case {
        bool music;  // which switch
        bool on;
        float level;
    };
    // On is -1 for music but -4 for effects, and off is -80 for both. The order matters: music
    // ends switched on and effects end switched off, which gives the -1 and -80 looked for in the
    // saved text.
    const std::vector<Case> cases = {{true, false, -80},
                                     {true, true, -1},
                                     {false, false, -80},
                                     {false, true, -4},
                                     {false, false, -80}};
    PlayerServers& profile = PlayerServers::Init();
    for (const Case& c : cases) {
        if (c.music) {
            Sound().ActiveMusic(c.on);
            EXPECT_EQ(Sound().music->Parameter("music"), c.level);
            EXPECT_EQ(profile.GetMandSVolume(0), c.level);
        } else {
            Sound().ActiveSFX(c.on);
            EXPECT_EQ(Sound().sfx->Parameter("sfx"), c.level);
            EXPECT_EQ(profile.GetMandSVolume(1), c.level);
        }
        EXPECT_EQ(SFXCtrl::IsOnLevel(c.level), c.on);
    }
    const std::string saved = engine_->GetSettings().GetString(PlayerServers::kSaveKey);
    // Matches raw text, so the two levels must be saved side by side, in this order and without
    // decimals.
    EXPECT_NE(saved.find("\"MusicVolume\":-1,\"SFXVolume\":-80"), std::string::npos) << saved;
}

TEST(SoundSwitchTest, AStoredLevelCountsAsOnFromMinusTwentyDecibels) {
    struct Case {
        float decibels;
        bool on;
    };
    // The limit itself counts as on: -20 is on, -21 is off.
    const std::vector<Case> cases = {{-1, true},   {-4, true},   {-20, true},
                                     {-21, false}, {-80, false}, {0, true}};
    for (const Case& c : cases) EXPECT_EQ(SFXCtrl::IsOnLevel(c.decibels), c.on) << c.decibels;
}

TEST_F(SoundTest, TheMusicFadesAndIsMutedWithoutFocus) {
    const float start = Music().Volume();
    Sound().BGMFade(0.3f);
    // Six frames catch the fade part of the way, which needs a starting volume above 0.3; the 40
    // after them let it finish.
    Frames(6);
    EXPECT_LT(Music().Volume(), start);
    EXPECT_GT(Music().Volume(), 0.3f);
    Frames(40);
    EXPECT_FLOAT_EQ(Music().Volume(), 0.3f);

    engine_->InjectEvent({.type = InputEvent::Type::FocusLost});
    // The injected event takes effect when a frame runs, so the mute is checked one frame later.
    Frames(1);
    EXPECT_EQ(Music().Volume(), 0.0f);
    // The fade carries on behind the mute: BgmVolume reaches 0.8 while the source stays at 0.
    // Regaining focus must then bring back 0.8, not the 0.3 from before the loss.
    Sound().BGMFade(0.8f);
    Frames(40);
    EXPECT_EQ(Music().Volume(), 0.0f) << "no focus, no music";
    EXPECT_FLOAT_EQ(Sound().BgmVolume(), 0.8f);
    engine_->InjectEvent({.type = InputEvent::Type::FocusGained});
    Frames(1);
    EXPECT_FLOAT_EQ(Music().Volume(), 0.8f);

    Sound().RePlayBGM();
    EXPECT_TRUE(Music().IsPlaying());
    EXPECT_EQ(ClipOf(&Music()), "Sounds/music");
}

// A sound object with fewer sources than the game expects stays silent instead of failing.
TEST(SoundSourcesTest, WithoutEffectSourcesEverythingIsSilent) {
    Log::SetEchoToStderr(false);
    Engine engine{EngineConfig{}};
    session::RegisterGame(engine);
    struct Case {
        const char* what;
        nlohmann::json components;
    };
    const std::vector<Case> cases = {
        {"music only",
         nlohmann::json::parse(R"([{"type": "AudioSource", "clip": "Sounds/music", "loop": true},
                                   {"type": "SFXCtrl"}])")},
        {"no source", nlohmann::json::parse(R"([{"type": "SFXCtrl"}])")},
    };
    for (const Case& c : cases) {
        const ObjectTemplate part{"test", {{"name", "Sound"}, {"components", c.components}}};
        SceneObject* object = engine.GetScene().Instantiate(&part);
        ASSERT_NE(object, nullptr) << c.what;
        SFXCtrl& sound = *object->GetComponent<SFXCtrl>();
        // With one source or none there is nowhere to play an effect, so these calls must return
        // without touching nowAu or indexing past the list.
        sound.PlaySound("coin_picup");
        sound.PlayJumpComboSound(3);
        sound.BGMFade(0.2f);
        sound.RePlayBGM();
        engine.RunFrame();
        EXPECT_EQ(sound.nowAu, nullptr) << c.what;
        std::vector<std::string> playing;
        for (const PlayingSound& p : engine.GetAudio().Playing()) playing.push_back(p.clip);
        // The music-only object still plays its music; the object without a source plays nothing.
        EXPECT_EQ(playing, sound.auGroups.empty() ? std::vector<std::string>{}
                                                  : std::vector<std::string>{"Sounds/music"})
            << c.what;
        // Destroyed at once rather than at a later frame, so the instance can be checked here and
        // the next case starts without one.
        engine.GetScene().DestroyNow(object);
        EXPECT_EQ(SFXCtrl::Instance, nullptr) << "a destroyed sound object leaves no instance";
    }
    Log::SetEchoToStderr(true);
}

}  // namespace
}  // namespace lava::game
