// The heads-up display and the game-over screen on the real scene: the combo's texts and pops,
// the coin counter, the best-score line, and the game-over timeline sampled on the fixed clock.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "data/player_servers.h"
#include "data/shop_servers.h"
#include "platform/uikit/button.h"
#include "platform/uikit/opacity_group.h"
#include "platform/uikit/ui_image.h"
#include "platform/uikit/ui_text.h"
#include "support/game_fixture.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {
namespace {

// Calls the screen manager on the loaded game scene and checks the widgets a player would see:
// texts, scales, positions, opacity and whether they are shown. StartRun presses the real start
// button, steps, and fetches the widgets again, because the cached pointers do not carry over into
// the run's new world. Animations move on when the world is stepped, so many checks stand just
// before and just after the moment something should change. GameOverTest builds on the same
// fixture: EndRun triggers the screen and notes where its pieces come to rest, and At moves to a
// given moment of the timeline.
class HudTest : public GameFixture {
  protected:
    void SetUp() override {
        ASSERT_TRUE(world.Loaded());
        Step();
        TakeWidgets();
    }

    // Again once a run has begun: it begins on a fresh world.
    void TakeWidgets() {
        ui = MainUIMgr::Instance;
        combo = &Find("PlayerHud/txt_combo");
        comboText = combo->GetComponent<Text>();
    }

    SceneObject& Find(const std::string& path) {
        // Paths are relative to the Canvas. The check is an EXPECT because ASSERT cannot be used
        // in a function that returns a value; the message names the path that failed.
        SceneObject* o = world.GetScene().FindPath("Canvas/" + path);
        EXPECT_NE(o, nullptr) << path;
        return *o;
    }
    Text& TextAt(const std::string& path) { return *Find(path).GetComponent<Text>(); }

    void StartRun() {
        world.GetScene()
            .FindPath("Canvas/Front_UI/MainMeun/btn_start")
            ->GetComponent<Button>()
            ->Click();
        Step();
        TakeWidgets();
    }

    // These point into the current world and own nothing; TakeWidgets must refresh them whenever
    // the world is replaced.
    MainUIMgr* ui = nullptr;
    SceneObject* combo = nullptr;
    Text* comboText = nullptr;
};

TEST_F(HudTest, TheComboShowsFromTwoAndSaysMaxAtTheCap) {
    StartRun();
    const std::vector<std::string> expected = {"", "x2", "x3", "x4", "x5", "x6", "x7", "MAX!"};
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE(n);
        // Resets first and waits 0.3 s for the shrink to end, so every round starts from a hidden
        // combo.
        ui->ShowCombo(0);
        world.StepSeconds(0.3f);
        ASSERT_FALSE(combo->ActiveSelf());
        ui->ShowCombo(n);
        // Combo n reads entry n - 1: 2 gives "x2", 7 gives "x7" and 8 gives "MAX!".
        const std::string& text = expected[size_t(n - 1)];
        EXPECT_EQ(combo->ActiveSelf(), !text.empty());
        if (!text.empty()) {
            EXPECT_EQ(comboText->GetText(), text);
            // Checked before any time passes, so ShowCombo itself must set the scale to 1.4; after
            // 0.25 s it has settled back to 1.
            EXPECT_FLOAT_EQ(combo->LocalScale().x, 1.4f) << "it pops";
        }
        world.StepSeconds(0.25f);
        if (!text.empty()) {
            EXPECT_FLOAT_EQ(combo->LocalScale().x, 1);
        }
    }
}

TEST_F(HudTest, AComboDuringTheShrinkOfAResetWinsUnlessItIsOne) {
    StartRun();
    ui->ShowCombo(3);
    world.StepSeconds(0.3f);
    ui->ShowCombo(0);
    // The shrink takes longer than 0.1 s, so the new combo arrives while it is still running and
    // must cancel the hiding at its end as well.
    world.StepSeconds(0.1f);
    ui->ShowCombo(2);
    world.StepSeconds(0.3f);
    EXPECT_TRUE(combo->ActiveSelf()) << "the killed shrink never hides it";
    EXPECT_EQ(comboText->GetText(), "x2");
    EXPECT_FLOAT_EQ(combo->LocalScale().x, 1);

    ui->ShowCombo(0);
    world.StepSeconds(0.1f);
    // A combo of 1 shows no text, so it must leave the running shrink alone; cancelling it would
    // leave the old combo on screen.
    ui->ShowCombo(1);
    world.StepSeconds(0.3f);
    EXPECT_FALSE(combo->ActiveSelf()) << "a combo of 1 lets the shrink finish";

    ui->ShowCombo(8);
    world.StepSeconds(0.3f);
    // The text stays the same and the first pop has settled, so the scale is the sign that the
    // second call did something.
    ui->ShowCombo(8);
    EXPECT_FLOAT_EQ(combo->LocalScale().x, 1.4f) << "a new pop at the cap";
}

TEST_F(HudTest, ScoreCoinsAndBestScoreShowTheProfile) {
    StartRun();
    ui->ShowScroe(1234);
    EXPECT_EQ(TextAt("PlayerHud/txt_score").GetText(), "1234");

    // The count of 7 also needs a profile that starts without coins.
    PlayerServers::Init().AddCoin(7);
    ui->ShowCoinCount();
    EXPECT_EQ(TextAt("Front_UI/PlayerProps/CoinHolder/txt_coin").GetText(), "7");

    Image& coin = *Find("Front_UI/PlayerProps/CoinHolder/img_coin").GetComponent<Image>();
    // Skin indexes start at 0, so 2 is the third skin.
    const SkinData* third = ShopServers::Init().GetSkinData(2);
    ASSERT_NE(third, nullptr);
    ui->ChangeCoinUI(2);
    EXPECT_EQ(coin.PicturePath(), third->CoinSpr.path);
    PlayerServers::Init().SetNowSkinIdx(2);
    // Switches to another skin's picture first; otherwise the -1 call could do nothing and the
    // check would still pass.
    ui->ChangeCoinUI(0);
    ui->ChangeCoinUI(-1);
    EXPECT_EQ(coin.PicturePath(), third->CoinSpr.path) << "-1 is the equipped skin";
    EXPECT_EQ(RectOf(coin.Object()).SizeDelta(), coin.PictureSize()) << "at its own size";

    // The number's parent is what gets hidden, so anything else on that line goes with it.
    SceneObject& line = *Find("Front_UI/MainMeun/txt/txt_BastScore").Parent();
    EXPECT_FALSE(line.ActiveSelf()) << "no best score yet: no line";
    PlayerServers::Init().SetBestScore(88);
    ui->ShowBestScore();
    EXPECT_TRUE(line.ActiveSelf());
    EXPECT_EQ(TextAt("Front_UI/MainMeun/txt/txt_BastScore").GetText(), "88");
}

TEST_F(HudTest, BoughtCoinsFlyFromThePurseToTheSkinAndTheEndComesInRealTime) {
    SceneObject& icon = Find("Front_UI/PlayerProps/CoinHolder/img_coin");
    EXPECT_EQ(ui->uiCoinPos, icon.WorldPosition()) << "where picked coins fly";
    Find("Front_UI/MainMeun/btn_shop").GetComponent<Button>()->Click();
    world.StepSeconds(0.7f);
    SceneObject& shop = Find("Front_UI/ShopMeun");
    const size_t children = shop.ChildCount();
    // Measured after the shop has had 0.7 s to open, so the coins are sent to where the list
    // stands by then.
    const Vec3 target = Find("Front_UI/ShopMeun/sv_skin").WorldPosition();
    int ended = 0;
    ui->OnBuyCoinFly(5, target, [&] { ++ended; });
    ASSERT_EQ(shop.ChildCount(), children + 5);
    // Each copy goes in just after the shop's first child, under the rest of the shop.
    SceneObject* last = shop.Child(1);
    // Each insertion at index 1 pushes the earlier copies back by one, so of five the first made
    // ends at 5 and the last made at 1.
    SceneObject* first = shop.Child(5);
    EXPECT_EQ(first->WorldPosition(), icon.WorldPosition());
    EXPECT_EQ(last->WorldPosition(), icon.WorldPosition());
    // The copies land one after another: at 0.65 s the first is there and the last is not, and by
    // 1.05 s all are removed.
    world.StepSeconds(0.65f);
    EXPECT_NEAR(first->WorldPosition().x, target.x, 1e-3f) << "the first has landed";
    EXPECT_NE(last->WorldPosition(), target) << "the last is still flying";
    world.StepSeconds(0.4f);
    EXPECT_EQ(shop.ChildCount(), children) << "all gone once the last one lands";
    // The end is not tied to the landing: it has not come at 3.85 s and has come by 4.05 s,
    // counted from the purchase.
    world.StepSeconds(2.8f);
    EXPECT_EQ(ended, 0);
    world.StepSeconds(0.2f);
    EXPECT_EQ(ended, 1);

    // Closing the shop stops the flight where it is; the purchase still ends, and the coins
    // stopped mid-air are not there when the shop shows again.
    ui->OnBuyCoinFly(2, target, [&] { ++ended; });
    Find("Front_UI/ShopMeun/btn_close").GetComponent<Button>()->Click();
    // Long enough for the second purchase to end as well, although its coins were stopped early.
    world.StepSeconds(4.1f);
    EXPECT_EQ(ended, 2);
    Find("Front_UI/MainMeun/btn_shop").GetComponent<Button>()->Click();
    Step();
    EXPECT_EQ(shop.ChildCount(), children);
}

// The game-over screen sampled at moments of its timeline, seconds after the call.
class GameOverTest : public HudTest {
  protected:
    // After StartRun.
    void EndRun(bool record, int best) {
        // Leaves a pop in progress, so that game over has a moving combo to hide.
        ui->ShowCombo(4);
        PlayerServers::Init().SetBestScore(best);
        // Set before OnGameOver, so that the screen it opens is the one with the record.
        Game().hasBreakRecord = record;
        Game().OnGameOver();
        Game().isGameRunning = false;
        block = &Find("Front_UI/GameOverMeun/txt_2");
        badge = &Find("Front_UI/GameOverMeun/img_Break");
        back = &Find("Front_UI/GameOverMeun/btn_back");
        // Read after OnGameOver, which has already moved the pieces to their starting places: the
        // text block 20 above its rest and, with a record, the badge 100 below its own. Without a
        // record the badge's height is taken as it is.
        blockRest = block->LocalPosition().y - 20;
        badgeRest = badge->LocalPosition().y + (record ? 100 : 0);
    }
    // Takes moments counted from EndRun and steps only the difference: At(0.25f) then At(0.45f)
    // steps 0.2 s. The moments within a test must therefore rise.
    void At(float seconds) {
        world.StepSeconds(seconds - elapsed);
        elapsed = seconds;
    }
    float BlockAlpha() { return block->GetComponent<OpacityGroup>()->Alpha(); }
    float BadgeAlpha() { return badge->GetComponent<OpacityGroup>()->Alpha(); }
    std::string BestText() { return TextAt("Front_UI/GameOverMeun/txt_2/txt_BastScore").GetText(); }

    SceneObject* block = nullptr;
    SceneObject* badge = nullptr;
    SceneObject* back = nullptr;
    float blockRest = 0;
    float badgeRest = 0;
    float elapsed = 0;
};

TEST_F(GameOverTest, WithoutARecordTheBestScoreSlidesInAndTheWayBackFollows) {
    StartRun();
    // As a screen shown before leaves it.
    Find("Front_UI/GameOverMeun/txt_2").GetComponent<OpacityGroup>()->SetAlpha(0.6f);
    EndRun(false, 500);
    EXPECT_FALSE(combo->ActiveSelf()) << "hidden at once, mid-pop";
    EXPECT_EQ(BestText(), "500");
    // Without a record the fade starts from whatever opacity the block had, here the 0.6 set
    // above; with a record the block is made transparent first.
    const float startAlpha = 0.6f;
    At(0.25f);
    EXPECT_FLOAT_EQ(block->LocalPosition().y, blockRest + 20) << "still waiting";
    EXPECT_FLOAT_EQ(BlockAlpha(), startAlpha) << "not made transparent first";
    At(0.45f);
    EXPECT_LT(block->LocalPosition().y, blockRest + 20);
    EXPECT_GT(block->LocalPosition().y, blockRest);
    // Together with the next sample this places the button's appearance between 0.57 s and 0.62 s,
    // by when the slide has finished too.
    At(0.57f);
    EXPECT_FALSE(back->ActiveSelf());
    At(0.62f);
    EXPECT_TRUE(back->ActiveSelf());
    EXPECT_FLOAT_EQ(block->LocalPosition().y, blockRest);
    EXPECT_FLOAT_EQ(BlockAlpha(), 1);
    EXPECT_FALSE(badge->ActiveSelf());
    EXPECT_FLOAT_EQ(TextAt("PlayerHud/txt_score").Alpha(), 1) << "the score in full";
}

TEST_F(GameOverTest, ARecordRevealsTheScrambledBestScoreThenTheBadge) {
    StartRun();
    EndRun(true, 4321);
    EXPECT_TRUE(badge->ActiveSelf());
    // The block and the badge are both still waiting, already invisible and at their starting
    // offsets.
    At(0.75f);
    EXPECT_FLOAT_EQ(block->LocalPosition().y, blockRest + 20);
    EXPECT_FLOAT_EQ(BlockAlpha(), 0);
    EXPECT_FLOAT_EQ(BadgeAlpha(), 0);
    EXPECT_FLOAT_EQ(badge->LocalScale().x, 1.3f);
    EXPECT_FLOAT_EQ(badge->LocalPosition().y, badgeRest - 100);
    At(0.95f);
    EXPECT_GT(BlockAlpha(), 0);
    EXPECT_LT(BlockAlpha(), 1);
    // Half of the digits are settled by now: "43" is final, while the last two places may hold any
    // digit but never a blank.
    At(1.3f);
    const std::string midway = BestText();
    ASSERT_EQ(midway.size(), 4u) << "the final length throughout";
    EXPECT_EQ(midway.substr(0, 2), "43");
    // The cast is needed because isdigit is undefined for negative char values.
    for (char c : midway) EXPECT_TRUE(std::isdigit(static_cast<unsigned char>(c))) << midway;
    At(1.52f);
    EXPECT_EQ(BestText(), "4321");
    // The badge is caught mid-move, so opacity and scale must both lie strictly between their
    // start and end values.
    At(2.0f);
    EXPECT_GT(BadgeAlpha(), 0.2f);
    EXPECT_LT(BadgeAlpha(), 0.8f);
    EXPECT_LT(badge->LocalScale().x, 1.3f);
    EXPECT_GT(badge->LocalScale().x, 1);
    At(2.45f);
    EXPECT_FALSE(back->ActiveSelf()) << "not before 2.5 s";
    At(2.55f);
    EXPECT_TRUE(back->ActiveSelf());
    EXPECT_FLOAT_EQ(BadgeAlpha(), 1);
    EXPECT_FLOAT_EQ(badge->LocalScale().x, 1);
    EXPECT_FLOAT_EQ(badge->LocalPosition().y, badgeRest);
}

}  // namespace
}  // namespace lava::game
