// The character on the real scene: its run and turns, its jump budget with the cloud's extra
// jump, its landing, edges, speeds and skins. Jumps are asked for the way a player asks, through
// the shown control.
#include <gtest/gtest.h>

#include <cmath>

#include "data/player_servers.h"
#include "data/shop_servers.h"
#include "floors/lr_edge.h"
#include "platform/anim/animator.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_body.h"
#include "platform/render/particles.h"
#include "player/shown_control.h"
#include "support/game_fixture.h"
#include "ui/main_ui_mgr.h"

namespace lava::game {
namespace {

// The pointer id that each press in these tests uses.
constexpr int kTestPointer = 7;

// Tests here either step the real scene, where 120 frames make a second, or call the character's
// contact handlers directly with a chosen object, so that a wall, edge or cloud acts at an exact
// moment without a physical contact.
class CharacterTest : public GameFixture {
  protected:
    // Brings the game from its first frame to a run with the character standing and one jump
    // ready. The ASSERT returns from this helper alone: after a failure here the calling test
    // still goes on.
    void StartRun() {
        Step();  // the home screens are put up before the first frame
        MainUIMgr::Instance->GameStart();
        Step(30);  // resting on "Floor1"
        ASSERT_TRUE(Player().CanJump());
    }
    // Asserts that a control was there to press, not that a jump followed. A request may be
    // dropped, so callers read JumpTimes() afterwards.
    void Ask(JumpSide side) {
        ASSERT_TRUE(PressShownControl(world.GetEngine(), side, kTestPointer));
        Step();
    }
    // The path is relative to the character's object and must exist, because the child found is
    // used unchecked.
    Particles* Effect(const char* path) {
        return Player().Object().FindChild(path)->GetComponent<Particles>();
    }
    // The tag doubles as the object's name. The object has no collider, so it takes effect when a
    // test passes it to a handler.
    SceneObject* MakeObject(const char* tag, Vec3 at) {
        SceneObject* o = world.GetScene().CreateObject(tag);
        o->SetTag(tag);
        o->SetWorldPosition(at);
        return o;
    }
    // The x of the object's right axis: 1 when it faces right, -1 when it faces left.
    float Facing() { return Player().Object().Right().x; }
};

TEST_F(CharacterTest, RunsByItselfAndTurnsAtTheWallsOfFloor1) {
    float furthest = 0;
    float x = Player().Object().WorldPosition().x;
    bool turned = false;
    for (int frame = 0; frame < 240 && !turned; ++frame) {
        Step();
        const float now = Player().Object().WorldPosition().x;
        furthest = std::max(furthest, now);
        // The character starts out running right, so the first frame in which x drops is the turn.
        // By then furthest holds the x reached at the wall.
        turned = now < x;
        x = now;
    }
    ASSERT_TRUE(turned) << "no wall turned the character within 2 s";
    // The right wall's inner face stands at 6.8; the circle's radius is 0.45.
    EXPECT_NEAR(furthest, 6.35f, 0.1f);
    Step(12);
    EXPECT_FLOAT_EQ(Player().MoveSpeed(), -Player().defaultMoveSpeed);
    EXPECT_NEAR(Facing(), -1, 1e-4f) << "faces left while running left";
    EXPECT_FALSE(Game().isGameRunning) << "home: the character runs, nothing else moves";
}

TEST_F(CharacterTest, AWallSendsTheCharacterAwayFromItsSide) {
    struct Case {
        float wallX;
        float runningBefore;
        float after;
    };
    // The sign of the wall's x decides, not the direction run before: above 0 sends the character
    // left, 0 or below sends it right. Hence 0 gives 1 from either direction while 0.01 gives -1,
    // and a wall at 7.1 leaves a character already running left as it is.
    const Case cases[] = {{-7.1f, -1, 1}, {0, -1, 1}, {0, 1, 1}, {0.01f, 1, -1}, {7.1f, -1, -1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wallX);
        SceneObject* wall = MakeObject("Wall", {c.wallX, 0, 0});
        // Two walls set the starting direction whatever the previous case left behind. For
        // runningBefore -1, a wall at -1 sends the character right, then one at 1 sends it left.
        Player().OnCollisionBegin(*MakeObject("Wall", {c.runningBefore, 0, 0}));
        ASSERT_EQ(std::copysign(1.0f, Player().MoveSpeed()), -c.runningBefore);
        Player().OnCollisionBegin(*MakeObject("Wall", {-c.runningBefore, 0, 0}));
        ASSERT_EQ(std::copysign(1.0f, Player().MoveSpeed()), c.runningBefore);
        Player().OnCollisionBegin(*wall);
        // Compares the whole speed and not just its sign, so the cases rely on a ground speed of
        // exactly 1 at this point.
        EXPECT_EQ(Player().MoveSpeed(), c.after);
        EXPECT_NEAR(Facing(), c.after, 1e-4f);
    }
}

TEST_F(CharacterTest, OneJumpFromAFloorAndOneMoreAfterEachCloud) {
    Step();
    EXPECT_FALSE(PressShownControl(world.GetEngine(), JumpSide::Right, kTestPointer))
        << "no run: no control is shown";
    StartRun();
    // The press itself must still succeed here, so a count of 0 shows that the character refused
    // the jump, not that the control was missing.
    Game().isGameRunning = false;  // as at game over, with the controls still up
    Ask(JumpSide::Right);
    EXPECT_EQ(Player().JumpTimes(), 0) << "no run: the jump is dropped";
    Game().isGameRunning = true;

    // Running left first makes the jump to the right a real change of direction for the checks
    // below.
    Player().OnCollisionBegin(*MakeObject("Wall", {7, 0, 0}));  // running left
    Ask(JumpSide::Right);
    EXPECT_EQ(Player().JumpTimes(), 1);
    EXPECT_EQ(Player().NextJumps(), 0);
    EXPECT_GT(Player().MoveSpeed(), 0) << "a jump turns the character to its side at once";
    EXPECT_NEAR(Facing(), 1, 1e-4f);
    EXPECT_GT(Player().Rb2d()->Velocity().y, 0);
    Step(3);
    EXPECT_FALSE(Player().CanJump());

    // NextJumps() is 0 here, so the request must change neither the count nor the direction.
    Ask(JumpSide::Left);
    EXPECT_EQ(Player().JumpTimes(), 1) << "a second request in the air without a cloud";
    EXPECT_GT(Player().MoveSpeed(), 0) << "a dropped request does not turn the character";

    FloorCtrl& floor = *Game().floors[0];
    SceneObject& cloud = *floor.Object().FindChild("cloud");
    Player().OnTriggerEnter(cloud);
    EXPECT_EQ(Player().NextJumps(), 1);
    EXPECT_TRUE(Game().isFloorOnCloud);
    EXPECT_FALSE(floor.isCloudOn) << "the cloud entered switches off";
    EXPECT_TRUE(Effect("Anim/Eff_DoubleJump")->IsPlaying());
    // Entering sets the budget to one jump instead of adding to it: a second entry leaves 1, not
    // 2.
    Player().OnTriggerEnter(cloud);
    EXPECT_EQ(Player().NextJumps(), 1) << "clouds do not add up";

    Ask(JumpSide::Left);
    EXPECT_EQ(Player().JumpTimes(), 2);
    EXPECT_LT(Player().MoveSpeed(), 0);
    EXPECT_FALSE(Effect("Anim/Eff_DoubleJump")->IsPlaying());
    Step();
    EXPECT_EQ(Player().Object().GetComponent<Animator>()->StateName(), "jump2");

    // The floor's jump and the cloud's make 2, and nothing has refilled the budget since.
    Ask(JumpSide::Right);
    EXPECT_EQ(Player().JumpTimes(), 2) << "requests beyond the budget are dropped";
}

TEST_F(CharacterTest, ALandingRestoresOneJumpOnceAndRelightsTheLastCloud) {
    StartRun();
    FloorCtrl& floor = *Game().floors[0];
    // Spends the floor's jump and then the cloud's, so the budget of 1 seen later can come from
    // nothing but the landing. Entering the cloud also switches it off, which the landing must
    // undo.
    Ask(JumpSide::Right);
    Player().OnTriggerEnter(*floor.Object().FindChild("cloud"));
    Ask(JumpSide::Left);
    ASSERT_EQ(Player().NextJumps(), 0);

    world.PlacePlayerAt({0, 2, 0});  // above the middle of "Floor1", falling
    // The downward speed replaces what is left of the last jump, so the character comes onto the
    // floor from above.
    Player().Rb2d()->SetVelocity({0, -1});
    int frames = 0;
    while (!Player().CanJump() && frames++ < 240) Step();
    ASSERT_TRUE(Player().CanJump());
    EXPECT_EQ(Player().NextJumps(), 1);
    EXPECT_EQ(Player().JumpTimes(), 0);
    EXPECT_FALSE(Game().isFloorOnCloud);
    EXPECT_TRUE(floor.isCloudOn) << "the cloud passed last comes back on at the landing";
    EXPECT_TRUE(Effect("Anim/Eff_land_right")->IsPlaying());

    // Running along the floor is no new landing: a budget taken away stays away.
    Player().SetJumpTimes(0);
    // Half a second of contact with the floor: if running on it counted as landing, the budget
    // would be back at 1.
    Step(60);
    EXPECT_EQ(Player().NextJumps(), 0);
}

TEST_F(CharacterTest, RunningOffAFloorKeepsTheJumpForTheAir) {
    StartRun();
    world.PlacePlayerAt({0, 3, 0});
    Step(2);
    // CanJump() is false in the air even though the floor's jump is unspent. The request below
    // still succeeds, so the budget decides a jump, not CanJump().
    ASSERT_FALSE(Player().CanJump());
    Ask(JumpSide::Left);
    EXPECT_EQ(Player().JumpTimes(), 1);
}

TEST_F(CharacterTest, EdgesCarryAcrossKeepingHeightAndFaultyContactsDoNothing) {
    StartRun();
    SceneObject& edge = *Game().floors[0]->Object().FindChild("Wall_TP/EdgeR");
    const float target = edge.GetComponent<LREdge>()->targetTPtrans->WorldPosition().x;
    // The z of 3 is deliberate: the move takes x from the edge's target, keeps y at 1.25 and puts
    // z back to 0.
    world.PlacePlayerAt({6, 1.25f, 3});
    Player().OnCollisionBegin(edge);
    EXPECT_EQ(Player().Object().WorldPosition(), (Vec3{target, 1.25f, 0}));

    // Two incomplete edges: one without an LREdge, one whose LREdge has no target set. Neither may
    // move the character.
    SceneObject* bare = MakeObject("Edge", {7.8f, 0, 0});
    SceneObject* noTarget = MakeObject("Edge", {7.8f, 0, 0});
    noTarget->AddComponent<LREdge>();
    world.PlacePlayerAt({6, 1.25f, 0});
    Player().OnCollisionBegin(*bare);
    Player().OnCollisionBegin(*noTarget);
    EXPECT_EQ(Player().Object().WorldPosition(), (Vec3{6, 1.25f, 0}));

    // A cloud outside any floor still grants the jump.
    Ask(JumpSide::Right);
    Player().OnTriggerEnter(*MakeObject("Cloud", {0, 5, 0}));
    EXPECT_EQ(Player().NextJumps(), 1);
    EXPECT_TRUE(Game().isFloorOnCloud);
}

// A speed grows by whole steps until it has passed its limit, and is not clamped back. 43 steps of
// 0.14 add about 6.02 to the ground speed and 51 steps of 0.02 add about 1.02 to the air speed;
// the remaining calls of the 100 change nothing.
TEST_F(CharacterTest, SpeedsGrowUntilTheirLimitsWithTheLastStepPassingThem) {
    Player().ReSetPlayer();
    int groundSteps = 0, airSteps = 0;
    for (int call = 0; call < 100; ++call) {
        const float ground = Player().nowMoveSpeed, air = Player().nowAirSpeed;
        Player().AddSpeed(0.14f, 0.02f);
        // Adds 1 for a call that changed the speed and 0 for one that did not.
        groundSteps += Player().nowMoveSpeed != ground;
        airSteps += Player().nowAirSpeed != air;
    }
    EXPECT_EQ(groundSteps, 43);
    EXPECT_EQ(airSteps, 51);
    EXPECT_GT(Player().nowMoveSpeed, Player().maxMoveSpeed);
    EXPECT_GT(Player().nowAirSpeed, Player().maxAirSpeed);

    Player().ReSetPlayer();
    EXPECT_EQ(Player().nowMoveSpeed, Player().defaultMoveSpeed);
    EXPECT_EQ(Player().nowAirSpeed, Player().defaultAirSpeed);
}

TEST_F(CharacterTest, ResetPutsTheCharacterHomeAndKeepsItsDirection) {
    Player().OnCollisionBegin(*MakeObject("Wall", {7, 0, 0}));
    world.PlacePlayerAt({3, 12, 0});
    Player().Rb2d()->SetVelocity({0, -8});
    Player().ReSetPlayer();
    // Read without a Step in between, since a frame of running or falling would move the character
    // off the exact values.
    EXPECT_EQ(Player().Object().WorldPosition(), Game().defaultPlayerPos);
    EXPECT_EQ(Player().Rb2d()->Velocity(), (Vec2{0, 0}));
    EXPECT_LT(Player().MoveSpeed(), 0);
    EXPECT_NEAR(Facing(), -1, 1e-4f);
}

TEST_F(CharacterTest, ADashUpFliesToTheCentreLineThenUpTenFloors) {
    StartRun();
    world.PlacePlayerAt({3, -0.29f, 0});
    Step();
    int calls = 0;
    Vec3 given;
    // The offset has no x part although the character starts at x 3: it covers the climb alone,
    // not the slide to the centre line. The callback later receives the same value.
    const Vec3 delta = Player().DashUp(10, [&](Vec3 d) {
        ++calls;
        given = d;
    });
    EXPECT_EQ(delta, (Vec3{0, 50.3f, 0}));
    EXPECT_TRUE(Player().IsDashingUp());
    EXPECT_FALSE(Player().CanJump()) << "no landing effects at the start of the flight";
    EXPECT_FALSE(Player().Object().GetComponent<CircleCollider>()->Enabled());

    // The callback marks the end of the slide to the centre. It has not come after 0.5 s and has
    // come once by about 1.06 s, with x at 0.
    world.StepSeconds(0.5f);
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(PressShownControl(world.GetEngine(), JumpSide::Left, kTestPointer));
    Step();
    EXPECT_EQ(Player().JumpTimes(), 0) << "no jumps during the flight";
    world.StepSeconds(0.55f);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(given, delta);
    EXPECT_NEAR(Player().Object().WorldPosition().x, 0, 1e-3f);

    // About 2.86 s into the flight the climb is still going on; the 0.3 s below take it past its
    // end, where the circle is switched on again without a second callback.
    world.StepSeconds(1.8f);
    EXPECT_TRUE(Player().IsDashingUp());
    EXPECT_NEAR(Player().Object().WorldPosition().x, 0, 1e-3f) << "the climb keeps to the centre";
    world.StepSeconds(0.3f);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Player().IsDashingUp());
    EXPECT_TRUE(Player().Object().GetComponent<CircleCollider>()->Enabled());
    EXPECT_GT(Player().Object().WorldPosition().y, 49);
}

TEST_F(CharacterTest, AReturnHomeDuringAFlightEndsItAtHome) {
    StartRun();
    int calls = 0;
    Player().DashUp(10, [&](Vec3) { ++calls; });
    // Still inside the slide to the centre, so the callback is pending when the reset comes.
    world.StepSeconds(0.5f);
    Player().ReSetPlayer();
    EXPECT_FALSE(Player().IsDashingUp());
    // Longer than the rest of the flight would have taken, so a flight that outlived the reset
    // would show up as a call or as height gained.
    world.StepSeconds(3);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(Player().Object().GetComponent<CircleCollider>()->Enabled());
    EXPECT_TRUE(Player().Rb2d()->InSimulation());
    EXPECT_TRUE(Player().CanJump()) << "standing on \"Floor1\" again";
    EXPECT_LT(Player().Object().WorldPosition().y, 0.5f);
    EXPECT_FALSE(Player().Object().GetComponent<Animator>()->Flag("dashup"));
}

TEST_F(CharacterTest, SkinsDressTheCharacterAndItsEffects) {
    const ShopServers& shop = ShopServers::Init();
    // The cases ask for skins up to index 3, so four must exist.
    ASSERT_GE(shop.SkinCount, 4);
    const Animator& anim = *Player().Object().GetComponent<Animator>();
    struct Case {
        int asked;
        int shown;
    };
    // An index outside the list shows skin 0. Each such case follows one that shows another skin,
    // so 0 has to be put on afresh: 99 comes after 3, -5 after 1 and -1 after 2.
    const Case cases[] = {{3, 3}, {99, 0}, {1, 1}, {-5, 0}, {2, 2}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        Player().InitSkin(c.asked);
        const SkinData& skin = *shop.GetSkinData(c.shown);
        // Compares pointers: the animator must use the shop's own override set for that skin.
        EXPECT_EQ(anim.Overrides(), skin.PlayerAnim.get());
        EXPECT_EQ(Effect("Anim/Eff_trile")->StartColour(), skin.EffColor);
        EXPECT_EQ(Effect("Anim/Eff_land_right")->TrailColour(), skin.EffColor);
        EXPECT_EQ(Effect("Anim/Eff_land_right")
                      ->Object()
                      .Child(0)
                      ->GetComponent<Particles>()
                      ->StartColour(),
                  skin.EffColor);
        EXPECT_EQ(Effect("Anim/Eff_jump")->TrailColour(), skin.EffColor);
        EXPECT_EQ(Effect("Anim/Eff_DoubleJump")->StartColour(), skin.EffColor);
    }
    // InitSkin() changes the look alone; the equipped index stays at 0 after all six cases.
    EXPECT_EQ(PlayerServers::Init().GetNowSkinIdx(), 0) << "a preview equips nothing";
}

}  // namespace
}  // namespace lava::game
