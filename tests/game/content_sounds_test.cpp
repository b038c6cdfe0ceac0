// The synthesised sounds under content/Sounds, checked offline for what a played session shows
// (tools/measure_session_sound.sh measures one): every effect stands out over the music, the
// jump notes climb with the combo, and the music's loop point has no step in it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/sfx_ctrl.h"
#include "tools/sound_measures.h"

namespace lava::game {
namespace {

namespace fs = std::filesystem;
using namespace lava::sound;

const fs::path kContent = fs::path(LAVA_SOURCE_DIR) / "content";

Clip Load(const std::string& name) {
    std::optional<Clip> clip = ReadWav(kContent / "Sounds" / (name + ".wav"));
    EXPECT_TRUE(clip) << name << ".wav cannot be read";
    return clip.value_or(Clip{});
}

// The music source's volume in the scene: the level it plays at outside pauses and the shop.
double SceneMusicVolume() {
    std::ifstream in(kContent / "SceneParts" / "Sound.json");
    const nlohmann::json part = nlohmann::json::parse(in, nullptr, false);
    for (const nlohmann::json& component : part.value("components", nlohmann::json::array()))
        if (component.value("mixer", "") == "music") return component.value("volume", 1.0);
    ADD_FAILURE() << "the sound scene part has no music source";
    return 1;
}

TEST(ContentSounds, EveryEffectBeginsSixDecibelsOverTheLoudestMusic) {
    const Clip music = Load("music");
    const double musicDb = Db(LoudestRms(music.s, long(0.1 * music.rate)) * SceneMusicVolume()) +
                           SFXCtrl::kMusicOnDecibels;
    for (const char* name :
         {"coin_picup", "item_picup", "du", "hitground", "hitwall", "jump_1", "jump_4", "jump_8"}) {
        SCOPED_TRACE(name);
        const Clip effect = Load(name);
        const double effectDb =
            Db(Rms(effect.s, 0, long(0.1 * effect.rate))) + SFXCtrl::kSfxOnDecibels;
        EXPECT_GE(effectDb - musicDb, 6.0) << "effect " << effectDb << " dBFS, music " << musicDb;
    }
}

TEST(ContentSounds, JumpNotesRiseWithTheCombo) {
    double below = 0;
    for (int combo = 1; combo <= 8; ++combo) {
        const Clip jump = Load("jump_" + std::to_string(combo));
        const double hz = Pitch(jump.s, jump.rate);
        EXPECT_GT(hz, below * 1.03) << "jump_" << combo << " is no step above the one before";
        below = hz;
    }
}

TEST(ContentSounds, MusicLoopsWithoutAStep) {
    const Clip music = Load("music");
    ASSERT_GT(music.s.size(), 1000u);
    const long n = long(music.s.size()), near = long(0.002 * music.rate);
    const double seam = std::abs(music.s.front() - music.s.back());
    const double around =
        std::max(LargestStep(music.s, n - 1 - near, near), LargestStep(music.s, near, near));
    EXPECT_LE(seam, around) << "the loop point steps " << Db(seam) << " dBFS, the music around it "
                            << Db(around) << " dBFS";
}

}  // namespace
}  // namespace lava::game
