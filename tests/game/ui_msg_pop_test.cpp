// The message pop-up on the real scene: its text, its timeline on the fixed clock, and several
// at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/uikit/opacity_group.h"
#include "platform/uikit/ui_text.h"
#include "support/game_fixture.h"
#include "ui/msg_pop.h"

namespace lava::game {
namespace {

// Fixture that drives the pop-ups along a timeline. A test shows its pop-ups, calls Step() once
// for their first frame and then moves with At(), whose times count from that frame.
class MsgPopTest : public GameFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Loaded());
        Step();
    }
    // Steps to that many seconds after the pop-ups' first frame.
    void At(float seconds) {
        // Steps just the difference: At(0.95) after At(0.25) runs 0.7 s. The times in a test must
        // therefore rise.
        world.StepSeconds(seconds - elapsed);
        elapsed = seconds;
    }
    static float Alpha(const ObjectRef& pop) {
        return pop.Get()->GetComponent<OpacityGroup>()->Alpha();
    }

    float elapsed = 0;
};

TEST_F(MsgPopTest, AtTheDefaultWaitItFadesInStaysFadesOutAndGoes) {
    // Has to begin before Show(), which logs the message.
    Log::StartCapture();
    MsgPop* pop = MsgPop::Show("金币 +5", 1);
    ASSERT_NE(pop, nullptr);
    EXPECT_EQ(Log::TakeCaptured().front().text, "金币 +5");
    EXPECT_EQ(pop->popText->GetText(), "金币 +5") << "the label is known at once";
    EXPECT_EQ(MsgPop::instans, pop);
    // A reference and not the pointer, since the pop-up is destroyed during the test and Get()
    // then gives null.
    const ObjectRef ref = pop->Object().Ref();
    Step();  // its first frame

    // Half-way through a fade, out-quad easing has covered three quarters of it.
    struct Moment {
        float at;
        float alpha;
    };
    // With a wait of 1 s the fade in runs from 0 to 0.2 s and the fade out from 1.0 to 1.2 s. At
    // 0.1 s alpha is 1 - 0.5 * 0.5 = 0.75, and at 1.1 s it is 1 - 0.75 = 0.25.
    const std::vector<Moment> timeline = {{0.1f, 0.75f}, {0.25f, 1}, {0.95f, 1},
                                          {1.1f, 0.25f}, {1.25f, 0}, {1.45f, 0}};
    for (const Moment& m : timeline) {
        SCOPED_TRACE(m.at);
        At(m.at);
        ASSERT_NE(ref.Get(), nullptr);
        EXPECT_NEAR(Alpha(ref), m.alpha, 0.06f);
    }
    At(1.52f);
    EXPECT_EQ(ref.Get(), nullptr) << "gone at wait + 0.5 s";
    EXPECT_EQ(MsgPop::instans, nullptr);
}

TEST_F(MsgPopTest, TwoAtOnceBothShowOneAboveTheOtherAndEachGoesOnItsOwnTime) {
    const ObjectRef first = MsgPop::Show("第一条", 1)->Object().Ref();
    const ObjectRef second = MsgPop::Show("第二条", 0.5f)->Object().Ref();
    // The wait is clamped to 0, so this one goes after 0.5 s; the second goes at 0.5 + 0.5 = 1.0 s
    // and the first at 1.5 s. The checks below fall just after each of these times.
    const ObjectRef none = MsgPop::Show("不等", -3)->Object().Ref();
    EXPECT_FLOAT_EQ(none.Get()->GetComponent<MsgPop>()->popWait, 0) << "no negative wait";
    Step();
    At(0.25f);
    EXPECT_NEAR(Alpha(first), 1, 0.03f);
    EXPECT_NEAR(Alpha(second), 1, 0.03f);
    EXPECT_GT(second.Get()->WorldPosition().y, first.Get()->WorldPosition().y)
        << "stacked, not covered";
    At(0.6f);
    EXPECT_EQ(none.Get(), nullptr);
    At(1.05f);
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_NE(first.Get(), nullptr);
    At(1.55f);
    EXPECT_EQ(first.Get(), nullptr);
}

}  // namespace
}  // namespace lava::game
