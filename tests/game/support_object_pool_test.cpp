// The object pool on the real "PoolObjPfb/Bullet": handing out, releasing and reusing by the
// cursor, the names, bullets that go back by themselves, and what it does with a type it cannot
// clone or an object the scene destroyed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "session/register_game.h"
#include "support/bullet.h"
#include "support/captured_errors.h"
#include "support/obj_pool_mgr.h"

namespace lava::game {
namespace {

// Runs the object pool in a real engine and follows bullets from clone to release to reuse.
// Request asks the ObjPoolMgr singleton for an object, SetObjActive(false) gives one back, and the
// next Request shows what the cursor did with it. Pool looks inside the same pool to check its
// name and count. Lifetimes and scene destruction take effect as frames are run. The expected
// names need numbering that starts at 0 with each test's new engine.
class ObjectPoolTest : public ::testing::Test {
  protected:
    ObjectPoolTest() : engine_({}) { session::RegisterGame(engine_); }

    ObjPoolBehaviour* Request() {
        return ObjPoolMgr::Instance().CreatePoolObj(PoolObjType::Bullet);
    }
    // at() throws when the type has no pool, so a lookup here cannot quietly add an empty one.
    SingleObjPool& Pool() { return ObjPoolMgr::Instance().PoolObjDic.at(PoolObjType::Bullet); }
    void Step(int frames) {
        for (int i = 0; i < frames; ++i) engine_.RunFrame();
    }
    static std::string NameOf(const ObjPoolBehaviour* o) { return o ? o->Object().Name() : "none"; }

    Engine engine_;
};

TEST_F(ObjectPoolTest, ReleasedObjectsAreReusedOnlyWhenTheCursorMeetsThem) {
    ObjPoolBehaviour* first = Request();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(NameOf(first), "ObjPool-Bullet_0");
    EXPECT_TRUE(first->m_isActive);
    EXPECT_EQ(Pool().m_Name, "Bullet");

    ObjPoolBehaviour* second = Request();
    EXPECT_EQ(NameOf(second), "ObjPool-Bullet_1") << "the first is still in use";

    first->SetObjActive(false);
    EXPECT_FALSE(first->Object().ActiveSelf());
    EXPECT_EQ(Request(), first) << "the cursor at 0 finds it free";
    EXPECT_TRUE(first->m_isActive);
    EXPECT_TRUE(first->Object().ActiveSelf());

    // Handing out object 0 moved the cursor on to 1, so this release lies behind it and the next
    // request meets busy object 1.
    first->SetObjActive(false);
    ObjPoolBehaviour* third = Request();
    EXPECT_EQ(NameOf(third), "ObjPool-Bullet_2")
        << "object 1 at the cursor is in use: a new clone, though object 0 is free";

    // All three are free now, object 0 since its release above, so the cursor goes 1, 2, then
    // wraps to 0.
    second->SetObjActive(false);
    third->SetObjActive(false);
    EXPECT_EQ(Request(), second) << "the cursor stayed on 1";
    EXPECT_EQ(Request(), third);
    EXPECT_EQ(Request(), first) << "past the end the cursor starts again at 0";

    const int count = Pool().ObjsCount();
    Pool().AddObj(*second);
    EXPECT_EQ(Pool().ObjsCount(), count) << "adding an object already pooled changes nothing";
    EXPECT_EQ(NameOf(second), "ObjPool-Bullet_1");
}

TEST_F(ObjectPoolTest, ABulletFliesItsLifetimeThenGoesBackToBeHandedOutAgain) {
    SceneObject* holder = engine_.GetScene().CreateObject("Holder");
    // A holder away from the origin tells world from local: world x 1 minus holder x 5 gives the
    // local x of -4.
    holder->SetWorldPosition({5, 0, 0});
    ObjPoolBehaviour* shot = ObjPoolMgr::Instance().CreatePoolObj(PoolObjType::Bullet, holder,
                                                                  {1, 2, 0}, Quat::Euler(0, 0, 90));
    ASSERT_NE(dynamic_cast<Bullet*>(shot), nullptr);
    EXPECT_EQ(shot->Object().Parent(), holder);
    EXPECT_EQ(shot->Object().LocalPosition(), (Vec3{-4, 2, 0})) << "its world place kept";

    const auto& bullet = static_cast<const Bullet&>(*shot);
    // Stops one frame short of the lifetime; the two frames stepped later carry it past the end.
    Step(int(bullet.lifetime * kHeadlessFrameRate) - 1);
    ASSERT_TRUE(shot->m_isActive);
    // A quarter turn about z points the bullet's right along world +y, so x stays at 0 while y
    // grows by speed times age.
    const Vec3 flown = shot->Object().WorldPosition() - Vec3{1, 2, 0};
    EXPECT_NEAR(flown.x, 0, 1e-3f);
    EXPECT_NEAR(flown.y, bullet.speed * bullet.Age(), 1e-2f)
        << "straight along its right, turned up";

    Step(2);
    EXPECT_FALSE(shot->m_isActive) << "its time is up";
    EXPECT_FALSE(shot->Object().ActiveSelf());
    EXPECT_EQ(Request(), shot);
    EXPECT_EQ(bullet.Age(), 0) << "handed out anew";
}

TEST_F(ObjectPoolTest, ATypeItCannotCloneYieldsNothingAndSaysWhy) {
    Log::SetEchoToStderr(false);
    Log::StartCapture();
    const size_t objects = engine_.GetScene().ObjectCount();

    ObjPoolMgr::Instance().PoolObjRes.erase(PoolObjType::Bullet);
    EXPECT_EQ(Request(), nullptr);
    // This template does load, so the pool gets as far as a clone and must remove it at once: no
    // frame runs before the objects are counted.
    ObjPoolMgr::Instance().PoolObjRes[PoolObjType::Bullet] =
        engine_.GetResources().Load<ObjectTemplate>("Prefab/CoinItem");
    EXPECT_EQ(Request(), nullptr) << "a template without a pooled component";

    const std::vector<std::string> errors = test::TakeCapturedErrors();
    // The echo is a global switch, turned back on before the first ASSERT so that a failure there
    // cannot leave it off for later tests.
    Log::SetEchoToStderr(true);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[0], "没有注册---Bullet");
    EXPECT_NE(errors[1].find("no pooled component"), std::string::npos) << errors[1];
    EXPECT_EQ(engine_.GetScene().ObjectCount(), objects) << "the refused clone does not linger";
}

TEST_F(ObjectPoolTest, AnObjectTheSceneDestroyedIsDroppedAndItsNumberNeverGivenAgain) {
    ObjPoolBehaviour* first = Request();
    ObjPoolBehaviour* second = Request();
    first->SetObjActive(false);
    engine_.GetScene().Destroy(&first->Object());
    engine_.RunFrame();

    ObjPoolBehaviour* next = Request();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next, second) << "still in use";
    // Number 0 is gone and 1 is in use; a number taken from the count of remaining objects would
    // be 1 and clash with second.
    EXPECT_EQ(NameOf(next), "ObjPool-Bullet_2");
    EXPECT_EQ(Pool().ObjsCount(), 2);
}

}  // namespace
}  // namespace lava::game
