/*
 * Steps tweens through counted frames and compares what they write with values worked out by hand.
 * The fixture owns one engine per test and lends out its tween system: a test creates an object,
 * adds a Gauge where it needs a value outside the transform, plays a tween and runs frames. Tests
 * that need the clocks to differ, or a very long run, call Update on the tween system with their
 * own steps. Callbacks hold test locals by reference, so they must not run once those locals are
 * out of scope.
 */
#include "platform/tween/tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "platform/core/random.h"
#include "platform/engine/engine.h"

namespace lava {
namespace {

// One frame's time in seconds. The frame counts below rest on it: 60 frames are half a second and
// 0.1 s is 12 frames.
constexpr float kFrame = 1.0f / 120.0f;

// A component with values of its own, as the drawing or UI code would expose them.
class Gauge : public Component {
  public:
    float Level() const { return level; }
    void SetLevel(float v) { level = v; }
    Vec2 Offset() const { return offset; }
    void SetOffset(Vec2 v) { offset = v; }
    void SetText(std::string_view t) { text = t; }

    float level = 0;
    Vec2 offset;
    std::string text;
};

// Compares by distance, not per component. The bound is inclusive, so a tolerance of 0 asks for an
// exact match.
testing::AssertionResult Near(Vec3 actual, Vec3 expected, float tolerance = 1e-4f) {
    if (Distance(actual, expected) <= tolerance) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") is not (" << expected.x
           << ", " << expected.y << ", " << expected.z << ")";
}

class TweensTest : public testing::Test {
  protected:
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame();
    }
    SceneObject& Object(const char* name) { return *engine.GetScene().CreateObject(name); }
    Gauge& GaugeOn(SceneObject& object) { return *object.AddComponent<Gauge>(); }
    static TweenTarget<float> LevelOf(Gauge& g) {
        return MakeTarget<&Gauge::Level, &Gauge::SetLevel>(g);
    }

    // Must stay declared before the reference below, which is bound to a part of it.
    Engine engine{{}};
    Tweens& tweens = engine.GetTweens();
};

TEST(EasingTest, MatchesTheStandardFormulasAtFixedPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Out-quad is 1 - (1 - t)^2, so 0.25 gives 1 - 0.5625 = 0.4375, and out-cubic gives 1 - 0.75^3
    // = 0.578125. The first half of in-out-expo is 2^(20t - 10) / 2, so 0.25 gives 2^-5 / 2 =
    // 0.015625.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::OutQuad, 0.25f, 0.4375f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::OutCubic, 0.25f, 0.578125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InOutExpo, 0.75f, 0.984375f},
        {Ease::InOutExpo, 0.05f, 0.0009765625f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Eased(c.ease, c.t), c.expected, 1e-6f) << int(c.ease) << " at " << c.t;
    // The ends must be exact. For in-out-expo the bare formula would give 2^-11 at 0, not 0.
    for (Ease ease : {Ease::Linear, Ease::OutQuad, Ease::OutCubic, Ease::InOutExpo}) {
        EXPECT_EQ(Eased(ease, 0), 0) << int(ease);
        EXPECT_EQ(Eased(ease, 1), 1) << int(ease);
    }
}

TEST_F(TweensTest, ATweenNamingNoEasingEasesOutQuad) {
    SceneObject& box = Object("box");
    tweens.Play(TweenTo(LocalPositionOf(box, Axis::X), 8, 1));
    // At t = 0.5 out-quad stands at 0.75, so x is 6; a linear tween would be at 4.
    Frames(60);
    EXPECT_NEAR(box.LocalPosition().x, 8 * 0.75f, 1e-3f);
}

// Both start delays push back the whole timeline, wherever in the chain they are added, so the
// first move begins at 0.3 + 0.5 = 0.8 s, frame 96. Join starts the opacity together with the move
// appended before it.
TEST_F(TweensTest, SequenceTimelinePlacesEveryStepAndReadsStartsLate) {
    SceneObject& block = Object("block");
    block.SetLocalPosition({0, 20, 0});
    Gauge& opacity = GaugeOn(block);
    int callbackFrame = 0, lastCallbackFrame = 0, completeFrame = 0, frame = 0;

    SequenceHandle seq = tweens.NewSequence();
    seq.AddStartDelay(0.3f)
        .Append(TweenTo(LocalPositionOf(block), {0, 0, 0}, 0.3f, {.ease = Ease::Linear}))
        .Join(TweenTo(LevelOf(opacity), 1, 0.3f, {.ease = Ease::Linear}))
        .AppendCallback([&] { callbackFrame = frame; })
        .Append(TweenTo(LocalPositionOf(block, Axis::X), 10, 0.4f, {.ease = Ease::Linear}))
        .AddStartDelay(0.5f)
        .AppendInterval(0.2f)
        .AppendCallback([&] { lastCallbackFrame = frame; })
        .OnComplete([&] { completeFrame = frame; });

    // Timeline after both start delays: block and opacity 0.8-1.1 s, callback and x move at
    // 1.1 s, x move until 1.5 s, interval to 1.7 s, last callback and completion at 1.7 s.
    auto runTo = [&](int target) {
        while (frame < target) {
            // Counted before the frame runs, so a callback stores the number of the frame it fires
            // in.
            ++frame;
            engine.RunFrame();
        }
    };
    runTo(48);
    EXPECT_TRUE(Near(block.LocalPosition(), {0, 20, 0}));
    EXPECT_EQ(opacity.level, 0);
    block.SetLocalPosition({0, 40, 0});  // moved before its tween's turn: that tween starts here
    runTo(95);
    EXPECT_TRUE(Near(block.LocalPosition(), {0, 40, 0}));
    // 18 frames after frame 96 is 0.15 s, half of the move, so y is halfway from 40 to 0. A start
    // read when the sequence was built would give 10.
    runTo(114);
    EXPECT_TRUE(Near(block.LocalPosition(), {0, 20, 0}, 1e-3f));
    EXPECT_NEAR(opacity.level, 0.5f, 1e-3f);
    runTo(131);
    EXPECT_EQ(callbackFrame, 0);
    runTo(156);
    EXPECT_EQ(callbackFrame, 132);
    EXPECT_TRUE(Near(block.LocalPosition(), {5, 0, 0}, 1e-3f));
    EXPECT_TRUE(seq.Running());
    runTo(240);
    EXPECT_TRUE(Near(block.LocalPosition(), {10, 0, 0}));
    EXPECT_EQ(lastCallbackFrame, 204);
    EXPECT_EQ(completeFrame, 204);
    EXPECT_FALSE(seq.Running());
}

TEST_F(TweensTest, ADelayedTweenReadsItsStartWhenTheDelayEnds) {
    SceneObject& pop = Object("pop");
    Gauge& opacity = GaugeOn(pop);
    opacity.level = 0.2f;
    tweens.Play(TweenTo(LevelOf(opacity), 0, 0.2f, {.ease = Ease::Linear, .delay = 1}));
    Frames(60);
    // Set halfway through the delay. At frame 120 the tween must take 1 as its start, so 12 of its
    // 24 frames later it stands at 0.5; the 0.2 held at Play would lead to 0.1.
    opacity.level = 1;
    Frames(60);
    EXPECT_NEAR(opacity.level, 1, 1e-4f);
    Frames(12);
    EXPECT_NEAR(opacity.level, 0.5f, 1e-3f);
}

TEST_F(TweensTest, KillStopsWhereItIsWithoutCompletingAndStaleHandlesAreHarmless) {
    SceneObject& box = Object("box");
    int completed = 0;
    TweenHandle move =
        tweens.Play(TweenTo(LocalPositionOf(box, Axis::X), 10, 1,
                            {.ease = Ease::Linear, .onComplete = [&] { ++completed; }}));
    Frames(1);
    EXPECT_GT(box.LocalPosition().x, 0) << "the first update applies a new tween";
    Frames(59);
    move.Kill();
    float stoppedAt = box.LocalPosition().x;
    EXPECT_NEAR(stoppedAt, 5, 1e-3f);
    Frames(120);
    EXPECT_EQ(box.LocalPosition().x, stoppedAt);
    EXPECT_EQ(completed, 0);
    EXPECT_FALSE(move.Running());

    TweenHandle quick = tweens.Play(TweenTo(LocalPositionOf(box, Axis::Y), 1, 0.05f));
    Frames(10);
    EXPECT_FALSE(quick.Running());
    // Its record is free again; the next tween may well take it over.
    TweenHandle next = tweens.Play(TweenTo(LocalPositionOf(box, Axis::Z), 1, 1));
    // Both handles name tweens that are over. If a handle knew only its record's place, these
    // calls could stop the tween that now uses it.
    quick.Kill();
    move.Kill();
    EXPECT_TRUE(next.Running());
    Frames(120);
    EXPECT_EQ(box.LocalPosition().z, 1);
    TweenHandle never;
    never.Kill();
    EXPECT_FALSE(never.Running());
}

TEST_F(TweensTest, NoTweenWritesToAnObjectDestroyedMidFlight) {
    SceneObject* mover = &Object("mover");
    Gauge& gauge = GaugeOn(*mover);
    int boundCompleted = 0, unboundCompleted = 0;
    // Only this first tween is bound to the object, so it must end at the moment of destruction
    // and never complete. The unbound ones are a quarter done by then and run out their second
    // without a target.
    TweenHandle bound = tweens.Play(TweenTo(
        LevelOf(gauge), 1, 1, {.boundTo = mover->Ref(), .onComplete = [&] { ++boundCompleted; }}));
    tweens.Play(TweenTo(LocalPositionOf(*mover), {5, 5, 5}, 1,
                        {.onComplete = [&] { ++unboundCompleted; }}));
    tweens.Play(TweenText(MakeTextTarget<&Gauge::SetText>(gauge), "0123456789", 1,
                          Unrevealed::RandomDigits));
    tweens.Play(TweenShake(WorldPositionOf(*mover), 1, {.strength = 1, .vibrato = 10}));
    tweens.Play(TweenPath(WorldPositionOf(*mover), {{1, 1, 0}, {2, 0, 0}}, 1));
    tweens.Play(TweenSpin(*mover, {0, 1, 0}, 360, 1));
    tweens.Play(TweenRotation(*mover, Quat::Euler(0, 0, 90), Space::Local, 1));
    Frames(30);

    engine.GetScene().DestroyNow(mover);
    EXPECT_FALSE(bound.Running());
    // The freed slot goes to a newcomer; stale tweens must not take it for their old object.
    SceneObject& newcomer = Object("newcomer");
    Frames(150);

    EXPECT_TRUE(Near(newcomer.WorldPosition(), {0, 0, 0}, 0));
    EXPECT_EQ(newcomer.LocalRotation(), Quat::Identity());
    EXPECT_EQ(boundCompleted, 0);
    EXPECT_EQ(unboundCompleted, 1) << "an unbound tween keeps its time and completes";
}

TEST_F(TweensTest, ABoundSequenceStopsWhenItsObjectIsHiddenOnlyIfAskedTo) {
    for (KillWhen killWhen : {KillWhen::Destroyed, KillWhen::DestroyedOrHidden}) {
        SceneObject& screen = Object("screen");
        int launches = 0, completed = 0;
        SequenceHandle seq = tweens.NewSequence();
        // The callbacks fall on frames 12, 24 and 36. Hiding the object after frame 15 leaves one
        // launch made; whether the other two follow depends on killWhen.
        for (int i = 0; i < 3; ++i) seq.AppendInterval(0.1f).AppendCallback([&] { ++launches; });
        seq.OnComplete([&] { ++completed; }).BindTo(screen, killWhen);
        Frames(15);
        screen.SetActive(false);
        Frames(60);
        bool stopsWhenHidden = killWhen == KillWhen::DestroyedOrHidden;
        EXPECT_EQ(launches, stopsWhenHidden ? 1 : 3);
        EXPECT_EQ(completed, stopsWhenHidden ? 0 : 1);
        EXPECT_FALSE(seq.Running());
    }
}

TEST_F(TweensTest, LoopsRestartOrMoveOnAndWrapWhenAsked) {
    struct Case {
        int loops;
        LoopType type;
        float wrap;
        int frames;
        Vec2 expected;
        bool completed;
    };
    // 420 frames are 3.5 loops of one second. Incremental adds up the finished loops and reaches
    // 3.5; a wrap period of 1 leaves 0.5 of that; Restart goes back to 0 each time and is halfway
    // again. The long case runs 5000 loops and a quarter and must still read 0.25.
    const Case cases[] = {
        {kLoopForever, LoopType::Incremental, 0, 420, {3.5f, 0}, false},
        {kLoopForever, LoopType::Incremental, 1, 420, {0.5f, 0}, false},
        {kLoopForever, LoopType::Incremental, 1, 120 * 5000 + 30, {0.25f, 0}, false},
        {3, LoopType::Incremental, 0, 420, {3, 0}, true},
        {kLoopForever, LoopType::Restart, 0, 420, {0.5f, 0}, false},
    };
    for (const Case& c : cases) {
        SceneObject& surface = Object("surface");
        Gauge& texture = GaugeOn(surface);
        bool completed = false;
        TweenHandle scroll = tweens.Play(
            TweenTo(MakeTarget<&Gauge::Offset, &Gauge::SetOffset>(texture), Vec2{1, 0}, 1,
                    {.ease = Ease::Linear,
                     .loops = c.loops,
                     .loopType = c.type,
                     .wrapPeriod = c.wrap,
                     .onComplete = [&] { completed = true; }}));
        for (int i = 0; i < c.frames; ++i) tweens.Update({kFrame, kFrame, kFrame});
        EXPECT_NEAR(texture.offset.x, c.expected.x, 2e-3f) << "case with " << c.frames << " frames";
        EXPECT_EQ(texture.offset.y, c.expected.y);
        EXPECT_EQ(completed, c.completed);
        EXPECT_EQ(scroll.Running(), !c.completed);
        // An endless tween would otherwise run on through the next cases, holding a callback that
        // refers to this pass's local.
        scroll.Kill();
    }
}

// One second of linear tween on each clock: 60 paused frames, then 60 frames at speed 2.
TEST_F(TweensTest, EachClockCountsItsOwnStepAndAStoppedOneLeavesItsTweensAsTheyStand) {
    struct Case {
        Clock clock;
        float afterPause;
        float afterSpeedTwo;
    };
    // The level goes from 0.25 to 1. Real time gets half a second during the pause, giving 0.25 +
    // 0.75 * 0.5 = 0.625, and the rest after it. Game time gets its whole second from 60 double
    // steps, unscaled time only half a second from the same frames.
    const Case cases[] = {
        {Clock::Game, 0.25f, 1}, {Clock::Unscaled, 0.25f, 0.625f}, {Clock::Real, 0.625f, 1}};
    const ClockSteps paused{.game = 0, .unscaled = 0, .real = kFrame};
    const ClockSteps speedTwo{.game = 2 * kFrame, .unscaled = kFrame, .real = kFrame};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.clock));
        Gauge& gauge = GaugeOn(Object("gauge"));
        gauge.level = 0.25f;
        TweenHandle tween =
            tweens.Play(TweenTo(LevelOf(gauge), 1, 1, {.ease = Ease::Linear, .clock = c.clock}));
        gauge.level = 0.25f;
        for (int i = 0; i < 60; ++i) tweens.Update(paused);
        EXPECT_NEAR(gauge.level, c.afterPause, 1e-4f);
        for (int i = 0; i < 60; ++i) tweens.Update(speedTwo);
        EXPECT_NEAR(gauge.level, c.afterSpeedTwo, 1e-4f);
        EXPECT_EQ(tween.Running(), c.afterSpeedTwo < 1);
        tween.Kill();
    }
}

TEST_F(TweensTest, ARealTimeDelayedCallRepeatsExactlyNTimesWhileGameTimeStands) {
    int realTicks = 0, gameTicks = 0;
    // 0.2 s is 24 frames, so the calls are due at frames 24, 48 and on to 240. The repeats count
    // all calls, the first included.
    TweenHandle ticker =
        tweens.DelayedCall(0.2f, [&] { ++realTicks; }, {.repeats = 10, .clock = Clock::Real});
    tweens.DelayedCall(0.2f, [&] { ++gameTicks; });
    auto realFrames = [&](int count) {
        for (int i = 0; i < count; ++i) tweens.Update({.game = 0, .unscaled = 0, .real = kFrame});
    };
    realFrames(23);
    EXPECT_EQ(realTicks, 0);
    realFrames(1);
    EXPECT_EQ(realTicks, 1);
    realFrames(24 * 9 - 1);
    EXPECT_EQ(realTicks, 9);
    realFrames(1);
    EXPECT_EQ(realTicks, 10);
    EXPECT_FALSE(ticker.Running());
    realFrames(240);
    EXPECT_EQ(realTicks, 10);
    EXPECT_EQ(gameTicks, 0);
}

TEST_F(TweensTest, ADelayedCallKilledByItsOwnActionStopsRepeating) {
    int ticks = 0;
    // Declared ahead of the call so that the action can capture it; when the action first runs, 12
    // frames in, it holds the real handle.
    TweenHandle self;
    self = tweens.DelayedCall(0.1f,
                              [&] {
                                  ++ticks;
                                  self.Kill();
                              },
                              {.repeats = 5});
    Frames(120);
    EXPECT_EQ(ticks, 1);
}

TEST_F(TweensTest, AnAdditiveSpinTurnsAboutTheWorldAxisAndEndsWhereItBegan) {
    SceneObject& player = Object("player");
    // Tilted first, so that the world's vertical differs from the object's own up axis and a turn
    // about the wrong one shows.
    player.SetWorldRotation(Quat::Euler(20, 30, 10));
    Quat start = player.WorldRotation();
    tweens.Play(TweenSpin(player, {0, 1, 0}, -720, 2));

    Frames(120);  // half the time, three quarters of the turn (out-quad): 540 degrees
    EXPECT_NEAR(AngleBetween(player.WorldRotation(), start), 180, 0.1f);
    // The rotation made since the start, in world space. A turn about the vertical leaves the
    // vertical where it was.
    Vec3 turnAxis = (player.WorldRotation() * start.Inverse()).Rotate({0, 1, 0});
    EXPECT_TRUE(Near(turnAxis, {0, 1, 0}, 1e-3f)) << "the turn is about the world vertical";
    Frames(120);
    EXPECT_NEAR(AngleBetween(player.WorldRotation(), start), 0, 0.1f);
}

// Progress counts length, not legs: after half the time a linear tween has gone 5 units, 1 on the
// first leg and 4 on the second, where equal time per leg would leave it at the corner. Out-cubic
// is at 0.875 by then, so 8.75 units along, at y = 7.75.
TEST_F(TweensTest, APathTweenProgressesByLengthAlongTheWholePath) {
    struct Case {
        Ease ease;
        int frames;
        Vec3 expected;
    };
    // From (0, 0, 0): a 1 unit leg, then a 9 unit leg; 10 units in 1 s.
    const Case cases[] = {
        {Ease::Linear, 6, {0.5f, 0, 0}},
        {Ease::Linear, 60, {1, 4, 0}},
        {Ease::OutCubic, 60, {1, 7.75f, 0}},
        {Ease::OutCubic, 130, {1, 9, 0}},
    };
    for (const Case& c : cases) {
        SceneObject& coin = Object("coin");
        tweens.Play(TweenPath(LocalPositionOf(coin), {{1, 0, 0}, {1, 9, 0}}, 1, {.ease = c.ease}));
        Frames(c.frames);
        EXPECT_TRUE(Near(coin.LocalPosition(), c.expected, 2e-3f)) << c.frames << " frames";
    }
}

TEST_F(TweensTest, ATextTweenRevealsLeftToRightWithoutCuttingCharacters) {
    const std::string target = "最高分123";  // six characters, three of them three bytes long
    for (Unrevealed unrevealed : {Unrevealed::Hidden, Unrevealed::RandomDigits}) {
        SceneObject& label = Object("label");
        Gauge& text = GaugeOn(label);
        tweens.Play(TweenText(MakeTextTarget<&Gauge::SetText>(text), target, 0.6f, unrevealed,
                              {.ease = Ease::Linear}));
        std::set<std::string> scrambles;
        for (int frame = 1; frame <= 72; ++frame) {
            Frames(1);
            // One character appears per 12 of the 72 frames. The small addend keeps a result that
            // rounds to just below a whole number from losing a character.
            size_t revealed = std::min<size_t>(6, size_t(float(frame) * kFrame / 0.6f * 6 + 1e-4f));
            size_t prefix = Utf8PrefixBytes(target, revealed);
            ASSERT_EQ(text.text.compare(0, prefix, target, 0, prefix), 0)
                << "frame " << frame << ": " << text.text;
            std::string rest = text.text.substr(prefix);
            if (unrevealed == Unrevealed::Hidden) {
                EXPECT_EQ(rest, "") << "frame " << frame;
                continue;
            }
            EXPECT_EQ(Utf8Length(text.text), 6u) << "frame " << frame << ": " << text.text;
            EXPECT_EQ(rest.find_first_not_of("0123456789"), std::string::npos) << text.text;
            // Collected only before the first character shows, while the string is six digits
            // long; later ones would differ merely by getting shorter.
            if (revealed == 0) scrambles.insert(rest);
        }
        EXPECT_EQ(text.text, target);
        if (unrevealed == Unrevealed::RandomDigits) {
            EXPECT_GT(scrambles.size(), 1u) << "the hidden places show fresh digits";
        }
    }
}

TEST(ShakeTest, PointsReverseWithinTheRandomnessAndFadeToTheRest) {
    struct Case {
        float seconds;
        ShakeSettings settings;
        size_t points;
    };
    // The number of points is duration times vibrato: 2 * 4 = 8 and 0.3 * 20 = 6.
    const Case cases[] = {
        {2, {.strength = 0.8f, .vibrato = 4, .randomness = 90}, 8},
        {0.3f, {.strength = 5, .vibrato = 20, .randomness = 90}, 6},
    };
    Random random(7);
    for (const Case& c : cases) {
        std::vector<Vec2> points;
        BuildShakePoints(c.settings, c.seconds, random, points);
        ASSERT_EQ(points.size(), c.points);
        EXPECT_EQ(points.back(), Vec2{});
        // Leaves out the last point, which is the rest itself. Reach falls in equal steps: with 8
        // points and strength 0.8 it goes from 0.7 down to 0.1.
        for (size_t i = 0; i + 1 < points.size(); ++i) {
            float reach = c.settings.strength * float(points.size() - 1 - i) / float(points.size());
            EXPECT_NEAR(points[i].Length(), reach, 1e-4f);
            // A direction reverses by 180 degrees give or take 90, so neighbours are at least 90
            // apart and their dot product is not positive. The final zero point has no direction
            // to compare.
            if (i + 2 < points.size()) {
                Vec2 a = points[i], b = points[i + 1];
                EXPECT_LE(a.x * b.x + a.y * b.y, 1e-4f) << "turned less than 90 degrees at " << i;
            }
        }
    }
}

TEST_F(TweensTest, AShakeMovesInThePlaneAndReturnsToItsRest) {
    SceneObject& camera = Object("camera");
    camera.SetLocalPosition({1, 2, -10});
    tweens.Play(TweenShake(LocalPositionOf(camera), 2, {.strength = 0.8f, .vibrato = 4}));
    float widest = 0;
    for (int frame = 1; frame <= 239; ++frame) {
        Frames(1);
        Vec3 offset = camera.LocalPosition() - Vec3{1, 2, -10};
        EXPECT_EQ(offset.z, 0);
        float t = float(frame) / 240;
        // An offset between two points is no longer than the longer of them, so the fading bound
        // lags by one of the 8 legs. Halfway through it is 0.8 * (0.5 + 0.125) = 0.5.
        EXPECT_LE(offset.Length(), 0.8f * (1 - t + 1.0f / 8) + 1e-4f) << "frame " << frame;
        widest = std::max(widest, offset.Length());
    }
    EXPECT_GT(widest, 0.5f);
    Frames(1);
    EXPECT_TRUE(Near(camera.LocalPosition(), {1, 2, -10}, 1e-5f));
}

}  // namespace
}  // namespace lava
