// A player's cursor in its clip: the wrapped time and the remembered keys must give, to the bit,
// what std::fmod and a search of the keys from the start give, whatever the times do between
// frames: run on, wrap, jump, go back.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/anim/anim_clip.h"
#include "platform/anim/clip_player.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"

namespace lava {
namespace {

uint32_t Bits(float f) {
    return std::bit_cast<uint32_t>(f);
}

// Times as a player may meet them frame after frame.
std::vector<float> PlayedTimes(float length) {
    std::vector<float> times;
    float t = 0;
    for (int i = 0; i < 1000; ++i) {  // frames of 1/120 s: wraps every so many
        t += 1.0f / 120;
        times.push_back(t);
    }
    for (float wraps : {1.0f, 2.0f, 3.0f, 7.0f, 100.0f, 4096.0f, 1e6f}) {
        const float at = wraps * length;  // on a wrap, and a step either side
        times.insert(times.end(), {at, std::nextafter(at, 0.0f), std::nextafter(at, 1e30f)});
    }
    times.insert(times.end(), {5.0f, 0.5f, 0.0f, -0.0f, -1.0f, 3.0f, 2.0f, 1.0f});  // back
    times.insert(times.end(), {1e12f, 3.0f, std::numeric_limits<float>::infinity(), 2.5f});
    return times;
}

TEST(ClipCursor, WrapsALoopingClipAsFmodDoes) {
    for (float length : {1.4f, 0.3f, 1.2f, 0.25f, 1e-3f}) {
        AnimClip clip;
        clip.length = length;
        clip.loop = true;
        ClipCursor cursor;
        for (float played : PlayedTimes(length)) {
            const float expected = std::fmod(std::max(played, 0.0f), length);
            EXPECT_EQ(Bits(clip.ClipTime(played, cursor)), Bits(expected))
                << "length " << length << ", played " << played;
        }
    }
}

TEST(ClipCursor, HoldsAClipThatDoesNotLoop) {
    AnimClip clip;
    clip.length = 0.3f;
    ClipCursor cursor;
    for (float played : PlayedTimes(clip.length))
        EXPECT_EQ(Bits(clip.ClipTime(played, cursor)), Bits(std::clamp(played, 0.0f, 0.3f)))
            << played;
}

// The value at a time by walking the keys from the first.
Vec3 Walked(const AnimCurve& curve, float time) {
    const std::vector<CurveKey>& k = curve.keys;
    if (time <= k.front().time) return k.front().value;
    for (size_t i = 1; i < k.size(); ++i) {
        if (time < k[i].time) {
            if (curve.step) return k[i - 1].value;
            float span = k[i].time - k[i - 1].time;
            return Lerp(k[i - 1].value, k[i].value, (time - k[i - 1].time) / span);
        }
    }
    return k.back().value;
}

TEST(ClipCursor, ARememberedKeySamplesWhatASearchFinds) {
    struct Case {
        const char* what;
        std::vector<CurveKey> keys;
    };
    const Case cases[] = {
        {"one key", {{0.2f, {1, 2, 3}}}},
        {"a turn", {{0, {1, 1, 1}}, {0.35f, {0.15f, 1, 1}}, {0.7f, {1, 1, 1}}, {1.4f, {1, 1, 1}}}},
        {"two keys at one time",
         {{0, {0, 0, 0}}, {0.5f, {1, 0, 0}}, {0.5f, {5, 0, 0}}, {1, {2, 0, 0}}}},
        {"first key late", {{0.4f, {3, 0, 0}}, {0.9f, {-3, 0, 0}}}},
    };
    std::vector<float> times;
    for (float t = -0.1f; t < 1.6f; t += 1.0f / 120) times.push_back(t);                 // on
    for (float t = 1.6f; t > -0.1f; t -= 0.07f) times.push_back(t);                      // back
    times.insert(times.end(), {0.5f, 0.35f, 0.0f, 0.4f, 1.4f, 0.9f, 1.0f, 0.7f, 0.2f});  // keys
    times.insert(times.end(), {1.39f, 0.01f, 1e9f, -1e9f});  // far either way
    times.push_back(std::numeric_limits<float>::quiet_NaN());
    times.push_back(0.36f);
    for (const Case& c : cases) {
        for (bool step : {false, true}) {
            AnimCurve curve;
            curve.keys = c.keys;
            curve.step = step;
            uint32_t hint = 0;
            for (float t : times) {
                const Vec3 got = curve.Sample(t, hint);
                const Vec3 expected = Walked(curve, t);
                EXPECT_EQ(Bits(got.x), Bits(expected.x))
                    << c.what << ", step " << step << ", " << t;
                EXPECT_EQ(Bits(got.y), Bits(expected.y))
                    << c.what << ", step " << step << ", " << t;
                EXPECT_EQ(Bits(got.z), Bits(expected.z))
                    << c.what << ", step " << step << ", " << t;
            }
        }
    }
}

// A coin's turn, played frame after frame by a player, against the same clip written afresh
// each frame with a new cursor onto a twin object.
TEST(ClipCursor, APlayedLoopWritesWhatAFreshCursorWrites) {
    EngineConfig config;
    config.contentDir = LAVA_TEST_DATA;
    Engine engine(std::move(config));
    auto clip = std::make_shared<AnimClip>();
    clip->name = "turn";
    clip->loop = true;
    clip->length = 1.4f;
    AnimCurve scale;
    scale.channel = AnimChannel::Scale;
    scale.keys = {{0, {1, 1, 1}},
                  {0.35f, {0.15f, 1, 1}},
                  {0.7f, {1, 1, 1}},
                  {1.05f, {0.15f, 1, 1}},
                  {1.4f, {1, 1, 1}}};
    AnimCurve position;
    position.keys = {{0, {0, 0, 0}}, {0.7f, {0, 0.12f, 0}}, {1.4f, {0, 0, 0}}};
    clip->curves = {scale, position};
    SceneObject* played = engine.GetScene().CreateObject("played");
    SceneObject* twin = engine.GetScene().CreateObject("twin");
    auto* player = played->AddComponent<ClipPlayer>();
    player->AddClip(clip);
    player->Play();
    for (int frame = 0; frame < 600; ++frame) {
        engine.RunFrame();
        ClipCursor fresh;
        clip->Apply(*twin, clip->ClipTime(player->Time(), fresh), fresh);
        ASSERT_EQ(played->LocalScale(), twin->LocalScale()) << "frame " << frame;
        ASSERT_EQ(played->LocalPosition(), twin->LocalPosition()) << "frame " << frame;
    }
}

}  // namespace
}  // namespace lava
