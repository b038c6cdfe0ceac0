// Particle effects from content: emission, their children, run-time colours, world rotation
// and repeatable randomness.
#include "platform/render/particles.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/scene/scene_object.h"
#include "support/component_copies.h"

namespace lava {
namespace {

EngineConfig TestContent(uint64_t seed = 1) {
    EngineConfig config;
    config.contentDir = LAVA_TEST_DATA;
    config.seed = seed;
    return config;
}

// The same, its frames drawn offscreen: where nothing is ever drawn, particles only age.
EngineConfig DrawnContent(uint64_t seed = 1) {
    EngineConfig config = TestContent(seed);
    BackendConfig backend;
    backend.offscreenRendering = true;
    config.backend = MakeHeadlessBackend(backend);
    return config;
}

class EffectTest : public ::testing::Test {
  protected:
    EffectTest()
        : engine(TestContent()),
          root(engine.GetScene().Instantiate("Prefab/Effect", {1, 2, 0})),
          parent(root->GetComponent<Particles>()),
          child(root->FindChild("ring")->GetComponent<Particles>()) {}

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }

    Engine engine;
    SceneObject* root;
    Particles* parent;
    Particles* child;
};

TEST_F(EffectTest, PlayStopAndClearReachTheChildEffects) {
    ASSERT_NE(child, nullptr);
    Frames(2);
    EXPECT_FALSE(parent->IsPlaying());  // the preset does not play on its own
    EXPECT_EQ(parent->ParticleCount(), 0u);
    parent->Play();
    EXPECT_TRUE(child->IsPlaying());
    Frames(1);
    EXPECT_EQ(parent->ParticleCount(), 10u);
    EXPECT_EQ(child->ParticleCount(), 5u);  // its own field over the preset's burst
    EXPECT_EQ(parent->SortingOrder(), 3);
    parent->Stop();
    EXPECT_FALSE(parent->IsPlaying());
    EXPECT_FALSE(child->IsPlaying());
    Frames(1);
    EXPECT_EQ(parent->ParticleCount(), 10u);  // stopping lets what is out live on
    parent->Clear();
    EXPECT_EQ(parent->ParticleCount(), 0u);
    EXPECT_EQ(child->ParticleCount(), 0u);
}

TEST_F(EffectTest, AOneShotEndsAfterItsDurationAndPlaysAgainFromTheStart) {
    parent->Play();
    Frames(1);
    parent->Play();  // still emitting: no second burst
    Frames(1);
    EXPECT_EQ(parent->ParticleCount(), 10u);
    Frames(12);  // past the 0.1 s duration
    EXPECT_FALSE(parent->IsPlaying());
    parent->Play();
    Frames(1);
    EXPECT_EQ(parent->ParticleCount(), 20u);
    Frames(130);  // lifetimes are at most 1 s
    EXPECT_EQ(parent->ParticleCount(), 0u);
}

TEST_F(EffectTest, StartColourSetAtRunTimeColoursOnlyNewParticles) {
    parent->Play();
    Frames(1);
    const Rgba skin{0.95686275f, 0.8784314f, 0.36078432f, 1};
    parent->SetStartColour(skin);
    parent->SetTrailColour(skin);
    EXPECT_EQ(parent->TrailColour(), skin);
    Frames(12);
    parent->Play(false);
    Frames(1);
    ASSERT_EQ(parent->ParticleCount(), 20u);
    EXPECT_EQ(parent->Live().front().colour, Rgba::White());
    EXPECT_EQ(parent->Live().back().colour, skin);
    EXPECT_EQ(child->ParticleCount(), 5u);  // Play(false) left the child alone
}

TEST(Particles, EmitAlongTheObjectsWorldRotation) {
    struct Case {
        Vec3 euler;
        Vec2 heading;
    };
    const float s16 = std::sin(16.0f * 3.14159265f / 180.0f),
                c16 = std::cos(16.0f * 3.14159265f / 180.0f);
    const Case cases[] = {
        {{0, 0, 0}, {0, 1}},   {{0, 0, -16}, {s16, c16}}, {{0, 0, 16}, {-s16, c16}},
        {{0, 0, 90}, {-1, 0}}, {{0, 180, 0}, {0, 1}},     {{0, 180, -16}, {-s16, c16}},
    };
    for (const Case& c : cases) {
        Engine engine(TestContent());
        SceneObject* holder = engine.GetScene().CreateObject("Anim");
        holder->SetLocalEulerAngles({0, c.euler.y, 0});
        SceneObject* o = engine.GetScene().CreateObject("Eff_jump", holder);
        o->SetLocalEulerAngles({c.euler.x, 0, c.euler.z});
        auto* p = o->AddComponent<Particles>();
        ParticleSettings& s = p->Settings();
        s.rate = 0;
        s.bursts = {{0, 4}};
        s.angle = 0;
        s.speed = {2, 2};
        p->Play();
        engine.RunFrame();
        ASSERT_EQ(p->ParticleCount(), 4u);
        for (const Particle& particle : p->Live()) {
            EXPECT_NEAR(particle.velocity.x, 2 * c.heading.x, 1e-4f)
                << c.euler.y << " " << c.euler.z;
            EXPECT_NEAR(particle.velocity.y, 2 * c.heading.y, 1e-4f)
                << c.euler.y << " " << c.euler.z;
        }
    }
}

// Whatever makes an effect emit, its particles are born where the emitter stands in that frame,
// however far it has gone since it last emitted.
TEST(Particles, EmitWhereTheEmitterStandsInTheFrameItEmits) {
    struct Case {
        const char* what;
        float rate;
        float ratePerUnit;
        float duration;
        std::vector<ParticleBurst> bursts;
        size_t atLeast;  // born over the frames below
    };
    constexpr int kFrames = 48;
    constexpr float kStep = 0.25f;  // along x in each frame
    const Case cases[] = {
        // 30 a second at 120 frames a second: one in about every fourth frame.
        {"by rate", 30, 0, 1, {}, kFrames / 4 - 1},
        // Two at each start of a loop of 0.1 s (twelve frames), the first loop's in the first
        // frame.
        {"by bursts as it loops", 0, 0, 0.1f, {{0, 2}}, 2 * 3},
        // Two a unit from the second frame on, a unit being four frames.
        {"by distance", 0, 2, 1, {}, (kFrames - 1) / 2},
    };
    for (const Case& c : cases) {
        Engine engine(TestContent());
        SceneObject* holder = engine.GetScene().CreateObject("holder");
        holder->SetLocalEulerAngles({0, 0, 30});
        SceneObject* o = engine.GetScene().CreateObject("emitter", holder);
        auto* p = o->AddComponent<Particles>();
        ParticleSettings& s = p->Settings();
        s.rate = c.rate;
        s.ratePerUnit = c.ratePerUnit;
        s.duration = c.duration;
        s.bursts = c.bursts;
        s.speed = {0, 0};
        s.lifetime = {10, 10};
        p->Play();
        std::vector<Vec2> places;
        for (int i = 0; i < kFrames; ++i) {
            holder->SetLocalPosition({kStep * float(i), 1, 0});
            engine.RunFrame();
            places.push_back(o->WorldPosition().XY());
        }
        EXPECT_GE(p->ParticleCount(), c.atLeast) << c.what;
        // Born in order, each on a place the emitter stood, never on one before the last's.
        size_t at = 0;
        for (const Particle& particle : p->Live()) {
            while (at < places.size() && !(places[at] == particle.position)) ++at;
            EXPECT_LT(at, places.size()) << c.what << ": a particle born off the emitter's path";
        }
    }
}

// A trail holds the points its particle left within the trail's lifetime, oldest first and
// the newest where the particle is, up to the most a trail keeps.
TEST(Particles, TrailsKeepThePointsOfTheirLifetimeOldestFirst) {
    struct Case {
        float lifetime;
        size_t points;  // at 120 frames a second, one point a frame
    };
    for (Case c : {Case{0.02f, 3}, Case{0.105f, 13}, Case{0.3f, 24}}) {
        Engine engine(DrawnContent());
        SceneObject* o = engine.GetScene().CreateObject("emitter");
        auto* p = o->AddComponent<Particles>();
        ParticleSettings& s = p->Settings();
        s.rate = 0;
        s.bursts = {{0, 3}};
        s.speed = {2, 2};
        s.lifetime = {10, 10};
        s.trail.enabled = true;
        s.trail.lifetime = c.lifetime;
        s.trail.minDistance = 0;
        p->Play();
        for (int i = 0; i < 40; ++i) engine.RunFrame();
        ASSERT_EQ(p->ParticleCount(), 3u) << c.lifetime;
        for (const Particle& particle : p->Live()) {
            const std::vector<TrailPoint>& trail = particle.trail;
            ASSERT_EQ(trail.size(), c.points) << c.lifetime;
            EXPECT_EQ(trail.back().position, particle.position) << c.lifetime;
            EXPECT_EQ(trail.back().age, 0.0f) << c.lifetime;
            for (size_t i = 0; i < trail.size(); ++i) {
                EXPECT_LE(trail[i].age, c.lifetime) << c.lifetime << " point " << i;
                if (i > 0) {
                    EXPECT_GT(trail[i - 1].age, trail[i].age) << c.lifetime;
                }
            }
        }
    }
}

// Left undrawn, an effect emits as many particles at the same moments, with the same random draws,
// and lets them go at the same ages as one that is drawn: a run plays the same either way.
TEST(Particles, UndrawnTheyEmitAndDieAsDrawnOnesDo) {
    struct Seen {
        std::vector<size_t> counts;
        int nextDraw = 0;
    };
    auto play = [](EngineConfig config) {
        Engine engine(std::move(config));
        SceneObject* o = engine.GetScene().CreateObject("emitter");
        auto* p = o->AddComponent<Particles>();
        ParticleSettings& s = p->Settings();
        s.rate = 30;
        s.bursts = {{0, 5}};
        s.lifetime = {0.1f, 0.6f};
        s.trail.enabled = true;
        s.looping = true;
        p->Play();
        Seen seen;
        for (int i = 0; i < 240; ++i) {
            engine.RunFrame();
            seen.counts.push_back(p->ParticleCount());
        }
        seen.nextDraw = engine.GetRandom().Below(1 << 30);
        return seen;
    };
    const Seen undrawn = play(TestContent());
    const Seen drawn = play(DrawnContent());
    EXPECT_EQ(undrawn.counts, drawn.counts);
    EXPECT_EQ(undrawn.nextDraw, drawn.nextDraw);
}

std::vector<Vec2> PositionsAfter(uint64_t seed, int frames) {
    Engine engine(TestContent(seed));
    SceneObject* root = engine.GetScene().Instantiate("Prefab/Effect", {0, 0, 0});
    auto* effect = root->GetComponent<Particles>();
    effect->Settings().looping = true;
    effect->Settings().rate = 60;
    effect->Play();
    for (int i = 0; i < frames; ++i) engine.RunFrame();
    std::vector<Vec2> out;
    for (const Particle& p : effect->Live()) out.push_back(p.position);
    return out;
}

// The first copy of a template reads an effect's entry, over its preset, for every copy: each
// copy still holds what its entry says, and a broken entry is reported on every copy.
TEST(Particles, EveryCopyOfATemplateHoldsWhatItsEntrySays) {
    struct Case {
        const char* fields;  // of the effect's entry, beside its type
        int sortingOrder;
        bool looping;
        int maxParticles;
        float rate;
        size_t bursts, colourKeys;
        Range lifetime, speed;
        EmitShape shape;
        bool worldSpace, trail;
        float trailWidth;
        std::vector<std::string> errors;
    };
    const Case cases[] = {
        {R"(, "preset": "Effects/sparkle", "sortingOrder": 3, "rate": 5)",
         3,
         false,
         200,
         5,
         1,
         2,
         {0.5f, 1},
         {1, 2},
         EmitShape::Circle,
         true,
         false,
         0.1f,
         {}},
        {R"(, "lifetime": 2, "speed": [3, 4], "shape": "box", "space": "local",
              "trail": {"width": 0.3}, "colourOverLife": [[1, 0, 0, 0, 1], [0, 1, 1, 1, 1]])",
         0,
         true,
         200,
         10,
         0,
         2,
         {2, 2},
         {3, 4},
         EmitShape::Box,
         false,
         true,
         0.3f,
         {}},
        {R"(, "maxParticles": 2.5, "bursts": 3, "lifetime": "long", "shape": "star",
              "trail": 1, "looping": false)",
         0,
         false,
         200,
         10,
         0,
         0,
         {1, 1},
         {1, 1},
         EmitShape::Cone,
         true,
         false,
         0.1f,
         {"Effects: top: field maxParticles must be a whole number that fits 32 bits",
          "particle field bursts must be [[time, count], ...]",
          "Effects: top: field lifetime must be a list of numbers",
          "particle field lifetime must be n or [min, max]",
          "particle field shape must be cone, circle or box",
          "particle field trail must be an object"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Engine engine(TestContent());
        const std::string entry = std::string(R"({"type": "Particles")") + c.fields + "}";
        test::CheckEachCopy<Particles>(engine, "Effects", entry, c.errors, [&](Particles& effect) {
            const ParticleSettings& s = effect.Settings();
            EXPECT_EQ(effect.SortingOrder(), c.sortingOrder);
            EXPECT_EQ(s.looping, c.looping);
            EXPECT_EQ(s.maxParticles, c.maxParticles);
            EXPECT_FLOAT_EQ(s.rate, c.rate);
            EXPECT_EQ(s.bursts.size(), c.bursts);
            ASSERT_EQ(s.colourOverLife.size(), c.colourKeys);
            for (size_t k = 1; k < s.colourOverLife.size(); ++k)
                EXPECT_LE(s.colourOverLife[k - 1].t, s.colourOverLife[k].t);
            EXPECT_FLOAT_EQ(s.lifetime.min, c.lifetime.min);
            EXPECT_FLOAT_EQ(s.lifetime.max, c.lifetime.max);
            EXPECT_FLOAT_EQ(s.speed.min, c.speed.min);
            EXPECT_FLOAT_EQ(s.speed.max, c.speed.max);
            EXPECT_EQ(s.shape, c.shape);
            EXPECT_EQ(s.worldSpace, c.worldSpace);
            EXPECT_EQ(s.trail.enabled, c.trail);
            EXPECT_FLOAT_EQ(s.trail.width, c.trailWidth);
        });
    }
}

TEST(Particles, ASeededRunRepeatsExactly) {
    auto first = PositionsAfter(7, 40);
    ASSERT_GT(first.size(), 20u);
    EXPECT_EQ(PositionsAfter(7, 40), first);
    EXPECT_NE(PositionsAfter(8, 40), first);
}

}  // namespace
}  // namespace lava
