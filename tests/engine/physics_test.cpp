/*
 * Runs a small engine frame by frame and checks where bodies come to rest, which contacts they
 * report and which colliders point and box queries find. The fixture builds objects in its scene
 * and advances time by running frames; two small components write contacts to a list of strings
 * and move objects during the physics step. Tests then compare positions, velocities and logged
 * strings with values worked out by hand. Those values count on one physics step of 1/120 second
 * per frame and gravity of 9.81. Tests that loop over cases build a new engine for each case, so
 * no state carries over.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_body.h"
#include "platform/scene/template.h"

namespace {

using lava::Body;
using lava::BodyType;
using lava::BoxCollider;
using lava::CircleCollider;
using lava::Component;
using lava::SceneObject;
using lava::Vec2;
using lava::Vec3;
using ::testing::IsEmpty;
using ::testing::UnorderedElementsAre;

// All bits set, so a query with this mask leaves no layer out; for checks where the shape matters
// and the layer does not.
constexpr uint32_t kAllLayers = ~0u;

// Writes every contact its object receives as "<object> <event> <other's tag>".
class ContactLog : public Component {
  public:
    // Keeps a reference, so the list must outlive the component: OnDestroyed still writes to it
    // while the engine is being torn down.
    explicit ContactLog(std::vector<std::string>& out) : out_(out) {}
    void OnCollisionBegin(SceneObject& other) override { Note("hits", other); }
    void OnTriggerEnter(SceneObject& other) override { Note("enters", other); }
    void OnTriggerExit(SceneObject& other) override { Note("leaves", other); }
    // Has no other side to name, so it bypasses Note and logs only the object's own name.
    void OnDestroyed() override { out_.push_back(Object().Name() + " destroyed"); }

  private:
    // The owner goes in by name but the other side by tag, so a test that expects a contact line
    // has to set the tag of the object met, as with "ball hits Wall".
    void Note(const char* what, SceneObject& other) {
        out_.push_back(Object().Name() + " " + what + " " + other.Tag());
    }
    std::vector<std::string>& out_;
};

// Moves its object by a fixed amount every physics step, as the game's runs and slides do.
class Slide : public Component {
  public:
    explicit Slide(Vec3 perStep) : perStep_(perStep) {}
    // Adds to the local position, so under a parent the move is in the parent's space. It writes
    // the transform and not the body, which leaves it to the physics to follow.
    void OnPhysicsStep() override {
        Object().SetLocalPosition(Object().LocalPosition() + perStep_);
    }

  private:
    Vec3 perStep_;
};

class PhysicsTest : public ::testing::Test {
  protected:
    // One frame stands for one step of 1/120 second in the expected values: 240 frames are two
    // seconds, 30 a quarter of one.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) engine.RunFrame();
    }

    // Adds a collider and no Body, so the block stays put unless its transform, or a parent's, is
    // moved. The centre is local to the parent when one is given. With centre y -0.5 and height 1
    // the top lies at y 0.
    SceneObject* Block(const std::string& name, Vec2 centre, Vec2 size,
                       SceneObject* parent = nullptr) {
        SceneObject* o = scene.CreateObject(name, parent);
        o->SetLocalPosition({centre.x, centre.y, 0});
        o->AddComponent<BoxCollider>()->SetSize(size);
        return o;
    }

    SceneObject* Ball(const std::string& name, Vec2 centre, float radius) {
        SceneObject* o = scene.CreateObject(name);
        o->SetLocalPosition({centre.x, centre.y, 0});
        // Fixed rotation keeps the ball from rolling, so its resting height and sideways motion
        // stay easy to predict.
        o->AddComponent<Body>()->SetFixedRotation(true);
        o->AddComponent<CircleCollider>()->SetRadius(radius);
        return o;
    }

    // The template lives only until this call returns. Malformed JSON throws from the parser and
    // fails the test; callers check the returned object for null before using it.
    SceneObject* Build(const char* json) {
        lava::ObjectTemplate tmpl{"test", nlohmann::json::parse(json)};
        return scene.Instantiate(&tmpl);
    }

    static float Y(const SceneObject* o) { return o->WorldPosition().y; }

    std::vector<std::string> events;  // outlives the objects, which log their destruction
    lava::Engine engine{lava::EngineConfig{}};
    // These references are bound to the engine declared above them, so they have to stay below it:
    // members are initialised in the order of declaration.
    lava::Scene& scene = engine.GetScene();
    lava::Physics& physics = engine.GetPhysics();
};

TEST_F(PhysicsTest, DynamicBodyRestsOnStaticFloorUntilTheFloorGoesAtTheEndOfAFrame) {
    SceneObject* floor = Block("floor", {0, -0.5f}, {10, 1});
    SceneObject* ball = scene.CreateObject("ball");
    // The z of 5 plays no part in the fall; it is there to show that a body writing back its
    // position leaves the depth alone.
    ball->SetLocalPosition({0, 3, 5});
    // The collider comes first: it must move onto the body made after it.
    ball->AddComponent<CircleCollider>()->SetRadius(0.5f);
    Body* body = ball->AddComponent<Body>();

    Frames(240);
    EXPECT_NEAR(Y(ball), 0.5f, 0.02f);
    EXPECT_NEAR(body->Velocity().y, 0, 0.05f);
    EXPECT_EQ(ball->WorldPosition().z, 5) << "the depth is the scene's, never the physics'";

    // Destroy waits for the end of the frame, so the next step still has the floor under the ball,
    // and the query after that frame no longer finds it.
    scene.Destroy(floor);
    engine.RunFrame();
    EXPECT_NEAR(Y(ball), 0.5f, 0.02f) << "the floor still stood during that frame's step";
    EXPECT_EQ(physics.ColliderAt({0, -0.5f}, kAllLayers), nullptr);
    // Half a second of free fall is about 1.2 units, enough to take the centre from 0.5 to below
    // 0.
    Frames(60);
    EXPECT_LT(Y(ball), 0);
}

TEST_F(PhysicsTest, ImpulseThrowsBodyOntoTheFloorFiveUnitsHigher) {
    Block("lower", {0, -0.25f}, {10, 0.5f});
    Block("upper", {5.25f, 4.75f}, {5.5f, 0.5f});  // top at y 5, from x 2.5 to 8
    SceneObject* ball = Build(R"({"name": "ball", "position": [0, 0.5, 0], "components": [
        {"type": "Body", "mass": 2, "fixedRotation": true},
        {"type": "CircleCollider", "radius": 0.5}]})");
    Body* body = ball->GetComponent<Body>();
    ASSERT_NE(body, nullptr);
    // Lets the ball settle on the lower floor, so that the throw starts from rest at y 0.5.
    Frames(30);

    // With mass 2 this is a throw at (2, 11.5) units per second: clear of the upper floor's
    // edge on the way up, down on it at x 3.5.
    body->ApplyImpulse({4, 23});
    // The throw peaks near y 7.2 after 1.2 seconds and comes down to 5.5 at about 1.8. The three
    // seconds run here leave time for it to slide to a stop before the upper floor ends at x 8.
    Frames(360);
    EXPECT_NEAR(Y(ball), 5.5f, 0.02f);
    EXPECT_GT(ball->WorldPosition().x, 2.5f);
    EXPECT_LT(ball->WorldPosition().x, 8);
}

// The matcher wants exactly the listed lines in any order, so a repeated entry fails as surely as
// a missing one.
TEST_F(PhysicsTest, TriggerReportsEachEntryOnceToBothSidesWithTheOtherTag) {
    SceneObject* floor = Block("floor", {0, -0.5f}, {10, 1});
    floor->SetTag("Wall");
    SceneObject* cloud = Block("cloud", {0, 2}, {4, 1});
    cloud->SetTag("Cloud");
    cloud->GetComponent<BoxCollider>()->SetTrigger(true);
    cloud->AddComponent<ContactLog>(events);
    cloud->AddComponent<ContactLog>(events)->SetEnabled(false);  // must hear nothing
    // Starts above the cloud, which spans y 1.5 to 2.5, so the fall passes right through it: one
    // entry and one exit, then the floor.
    SceneObject* ball = Ball("ball", {0, 4}, 0.25f);
    ball->SetTag("player");
    ball->AddComponent<ContactLog>(events);
    Body* body = ball->GetComponent<Body>();

    Frames(240);
    EXPECT_THAT(events,
                UnorderedElementsAre("ball enters Cloud", "cloud enters player",
                                     "ball leaves Cloud", "cloud leaves player", "ball hits Wall"));

    events.clear();
    // The cloud now spans y -0.25 to 0.75 and overlaps the floor as well as the ball, yet only the
    // ball's contact is expected: two colliders without a moving body report nothing to each
    // other.
    cloud->SetLocalPosition({0, 0.25f, 0});  // onto the resting ball
    Frames(10);
    EXPECT_THAT(events, UnorderedElementsAre("ball enters Cloud", "cloud enters player"));

    events.clear();
    // Both switches happen between two frames. The ball never left the cloud, so neither an exit
    // nor a new entry may be logged.
    body->SetType(BodyType::Static);  // the game's velocity reset
    body->SetType(BodyType::Dynamic);
    Frames(30);
    EXPECT_THAT(events, IsEmpty()) << "still inside: no second entry";

    // At y 3 the cloud's lower edge is at 2.5, clear of the ball resting at 0.25.
    cloud->SetLocalPosition({0, 3, 0});
    Frames(10);
    EXPECT_THAT(events, UnorderedElementsAre("ball leaves Cloud", "cloud leaves player"));
}

TEST_F(PhysicsTest, QueriesFindCollidersByLayerAndExactShape) {
    SceneObject* root = Build(R"({"name": "root", "children": [
        {"name": "A", "layer": "Floor", "components": [{"type": "BoxCollider", "size": [2, 1]}]},
        {"name": "B", "layer": "Cloud", "position": [5, 0, 0], "components": [
            {"type": "CircleCollider", "radius": 1, "trigger": true}]},
        {"name": "C", "layer": "Floor", "position": [10, 0, 0], "components": [
            {"type": "BoxCollider", "size": [2, 2], "enabled": false}]},
        {"name": "D", "layer": "Floor", "position": [15, 0, 0], "active": false, "components": [
            {"type": "BoxCollider", "size": [2, 2]}]},
        {"name": "E", "layer": "Floor", "position": [20, 0, 0], "rotation": [0, 0, 45],
            "components": [{"type": "BoxCollider", "size": [2, 2]}]},
        {"name": "F", "layer": "Floor", "position": [30, 0, 0], "scale": [2, 2, 1],
            "components": [{"type": "BoxCollider", "size": [1, 1], "offset": [0.5, 0]}]}]})");
    ASSERT_NE(root, nullptr);
    const uint32_t floor = scene.LayerMask({"Floor"});
    const uint32_t cloud = scene.LayerMask({"Cloud"});
    // Returns a query to be run later, with point and mask held by value. The same table can then
    // be checked twice, before and after the switches, with a new lookup each time.
    auto at = [&](Vec2 p, uint32_t mask) {
        return [=, this] { return physics.ColliderAt(p, mask); };
    };
    auto box = [&](Vec2 c, Vec2 s, uint32_t mask) {
        return [=, this] { return physics.ColliderInBox(c, s, mask); };
    };
    struct Case {
        const char* what;
        std::function<lava::Collider*()> query;
        const char* before;  // the object found, "" for none
        const char* after;   // once A is deactivated, C switched on and D activated
    };
    // The points sit close to the edges. (5.8, 0.8) is 1.13 from B's centre, outside its radius of
    // 1. E turned by 45 degrees reaches 1.41 along the axes, so (20, 1.2) is inside, while (20.9,
    // 0.9) is off its slanted side. F's offset of 0.5 is doubled by its scale, so it spans x 30 to
    // 32: 31.8 hits and 29.8 misses. The box at 3.6 with width 1 ends at 4.1, just over B's left
    // edge at 4.
    const Case cases[] = {
        {"point in A", at({0, 0}, floor), "A", ""},
        {"point in A, other layer", at({0, 0}, cloud), "", ""},
        {"point in trigger B", at({5, 0.5f}, cloud), "B", "B"},
        {"point in B's bounds, off the circle", at({5.8f, 0.8f}, cloud), "", ""},
        {"point in switched-off C", at({10, 0}, floor), "", "C"},
        {"point in inactive D", at({15, 0}, floor), "", "D"},
        {"point in E's bounds, off the turned box", at({20.9f, 0.9f}, floor), "", ""},
        {"point in turned E", at({20, 1.2f}, floor), "E", "E"},
        {"point in F, grown by its scale", at({31.8f, 0.9f}, floor), "F", "F"},
        {"point left of F's scaled offset", at({29.8f, 0}, floor), "", ""},
        {"box over A's edge", box({1.9f, 0}, {2, 0.5f}, floor), "A", ""},
        {"box in the gap between A and B", box({3, 0}, {1, 0.5f}, floor | cloud), "", ""},
        {"box touching B", box({3.6f, 0}, {1, 0.5f}, cloud), "B", "B"},
        {"box over C", box({10, 0}, {4, 4}, floor), "", "C"},
        {"box over D", box({15, 0}, {4, 4}, floor), "", "D"},
        {"box in E's bounds, off the turned box", box({21.6f, 1.6f}, {1, 1}, floor), "", ""},
    };
    // Finding nothing gives a null collider, which is turned into an empty name to match the
    // table.
    auto check = [&](bool after) {
        for (const Case& c : cases) {
            lava::Collider* found = c.query();
            EXPECT_EQ(found ? found->Object().Name() : "", after ? c.after : c.before)
                << c.what << (after ? " (after)" : " (before)");
        }
    };
    // No frame runs in this test, neither after the build nor after the switches below, so queries
    // have to see new, enabled and reactivated colliders at once and not at the next step.
    check(false);
    root->FindChild("A")->SetActive(false);
    root->FindChild("C")->GetComponent<BoxCollider>()->SetEnabled(true);
    root->FindChild("D")->SetActive(true);
    check(true);
}

TEST_F(PhysicsTest, CollidersUnderTurnedAndScaledParentsStandWhereTheSceneShowsThem) {
    // Each bar is a long thin box two objects or more down; its holder is turned afterwards.
    SceneObject* root = Build(R"({"name": "root", "children": [
        {"name": "scaled", "scale": [2, 1, 1], "children": [
            {"name": "barA", "position": [1, 0, 0], "components": [
                {"type": "BoxCollider", "size": [2, 0.2]}]}]},
        {"name": "turned", "position": [10, 0, 0], "rotation": [0, 0, 90], "children": [
            {"name": "barB", "position": [1, 0, 0], "components": [
                {"type": "BoxCollider", "size": [2, 0.2]}]}]},
        {"name": "turnedAbove", "position": [20, 0, 0], "rotation": [0, 0, 90], "children": [
            {"name": "plain", "position": [1, 0, 0], "children": [
                {"name": "barC", "position": [1, 0, 0], "components": [
                    {"type": "BoxCollider", "size": [2, 0.2]}]}]}]},
        {"name": "facingLeft", "position": [30, 0, 0], "rotation": [0, 180, 0], "children": [
            {"name": "barD", "position": [1, 0, 0], "components": [
                {"type": "BoxCollider", "size": [2, 0.2]}]}]}]})");
    ASSERT_NE(root, nullptr);
    const char* holders[] = {"scaled", "turned", "turnedAbove", "facingLeft"};
    const char* bars[] = {"scaled/barA", "turned/barB", "turnedAbove/plain/barC",
                          "facingLeft/barD"};
    // An assertion that fails in here leaves only this lambda, so the rest of the test goes on.
    auto check = [&](const char* when) {
        for (const char* path : bars) {
            SceneObject* bar = root->FindChild(path);
            ASSERT_NE(bar, nullptr) << path;
            // Both points are given in the bar's own space and carried to the world by the scene's
            // transforms. 0.8 lies within the half length of 1, and 0.5 lies beyond the half
            // thickness of 0.1. For barA, 0.8 along becomes x (1 + 0.8) * 2 = 3.6; for barB it
            // becomes (10, 1.8).
            Vec3 along = bar->TransformPoint({0.8f, 0, 0});
            Vec3 across = bar->TransformPoint({0, 0.5f, 0});
            lava::Collider* found = physics.ColliderAt({along.x, along.y}, kAllLayers);
            EXPECT_EQ(found ? found->Object().Name() : "", bar->Name()) << path << " " << when;
            EXPECT_EQ(physics.ColliderAt({across.x, across.y}, kAllLayers), nullptr)
                << path << " " << when;
        }
    };
    check("as built");
    for (const char* name : holders) {
        SceneObject* holder = root->FindChild(name);
        // Only the holders are touched. The bars' local values stay the same, so their colliders
        // must pick up the change from an ancestor, for barC from two levels up.
        holder->SetLocalRotation(lava::Quat::Euler(0, 0, 90) * holder->LocalRotation());
    }
    engine.RunFrame();
    check("after a quarter turn of each holder");
}

TEST_F(PhysicsTest, HandlerMayRemoveTheOtherObjectOfItsContact) {
    // Two triggers in one place: the ball enters both in the same step, so the second contact
    // waits in the queue while the first one's handler removes the ball.
    struct Case {
        const char* what;
        std::function<void(SceneObject&)> remove;
        // Two when removal waits for the end of the frame, since the ball is still there for the
        // second contact; one when it is gone or inactive by then.
        int handled;  // trigger handlers that met the ball
    };
    const Case cases[] = {
        {"destroyed at once", [](SceneObject& o) { o.GetScene().DestroyNow(&o); }, 1},
        {"deactivated", [](SceneObject& o) { o.SetActive(false); }, 1},
        {"destroyed at the end of the frame", [](SceneObject& o) { o.GetScene().Destroy(&o); }, 2},
    };
    struct Remover : Component {
        Remover(const Case& c, int& handled) : case_(c), handled_(handled) {}
        void OnTriggerEnter(SceneObject& other) override {
            ++handled_;
            case_.remove(other);
        }
        // Refers to the case and the counter in the test body, both of which outlive the engine
        // that owns this component.
        const Case& case_;
        int& handled_;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared before the engine so that it is destroyed after it: the objects still log their
        // destruction when the engine goes.
        std::vector<std::string> log;
        int handled = 0;
        lava::Engine own{lava::EngineConfig{}};
        for (const char* name : {"T1", "T2"}) {
            SceneObject* t = own.GetScene().CreateObject(name);
            t->AddComponent<BoxCollider>()->SetSize({2, 2});
            t->GetComponent<BoxCollider>()->SetTrigger(true);
            t->AddComponent<Remover>(c, handled);
            t->AddComponent<ContactLog>(log);  // hears of a contact whose other side may be gone
        }
        SceneObject* ball = own.GetScene().CreateObject("ball");
        // The ball's underside starts 0.05 above the triggers' shared top at y 1. It falls into
        // both after about 12 steps, well within the 30 frames.
        ball->SetLocalPosition({0, 1.3f, 0});
        ball->AddComponent<Body>();
        ball->AddComponent<CircleCollider>()->SetRadius(0.25f);
        ball->AddComponent<ContactLog>(log);
        // A reference that reads as null once the object is destroyed. The raw pointer would
        // dangle after the handler has run, so it must not be used from there on.
        lava::ObjectRef ref = ball->Ref();

        for (int i = 0; i < 30; ++i) own.RunFrame();
        EXPECT_EQ(handled, c.handled);
        // Skipped for the deactivated ball, which still exists. For a destroyed one, its own
        // farewell must be the last line, so the triggers' logs may not have written after it
        // either. The engine is still alive here, so the triggers have not logged their own
        // destruction yet.
        if (ref.Get() == nullptr) {
            ASSERT_FALSE(log.empty());
            EXPECT_EQ(log.back(), "ball destroyed") << "nothing reached the ball after it went";
        }
    }
}

// Taking a body out of the simulation and making it static must look the same from outside, so
// both go through the same checks as pairs of off and on.
TEST_F(PhysicsTest, BodyOutOfTheSimulationStandsStillMeetsNothingAndComesBackAtRest) {
    struct Case {
        const char* what;
        std::function<void(Body&)> off;
        std::function<void(Body&)> on;
    };
    const Case cases[] = {
        {"out of the simulation", [](Body& b) { b.SetInSimulation(false); },
         [](Body& b) { b.SetInSimulation(true); }},
        {"static", [](Body& b) { b.SetType(BodyType::Static); },
         [](Body& b) { b.SetType(BodyType::Dynamic); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> log;
        lava::Engine own{lava::EngineConfig{}};
        lava::Scene& s = own.GetScene();
        SceneObject* floor = s.CreateObject("floor");
        floor->SetLocalPosition({0, -0.5f, 0});
        floor->AddComponent<BoxCollider>()->SetSize({10, 1});
        SceneObject* cloud = s.CreateObject("cloud");
        cloud->SetTag("Cloud");
        cloud->SetLocalPosition({0, -3, 0});
        cloud->AddComponent<BoxCollider>()->SetTrigger(true);
        SceneObject* ball = s.CreateObject("ball");
        ball->SetLocalPosition({0, 3, 0});
        // The ball gets a layer of its own so that the query further down can ask for it alone,
        // although the trigger stands in the same place.
        ball->SetLayer(s.LayerIndex("Player"));
        Body* body = ball->AddComponent<Body>();
        auto* collider = ball->AddComponent<CircleCollider>();
        collider->SetRadius(0.25f);
        ball->AddComponent<ContactLog>(log);
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) own.RunFrame();
        };

        // A quarter second of fall gives a velocity near -2.5 and a drop of about 0.3, so the ball
        // is moving but still far above the floor when it is switched off.
        frames(30);
        ASSERT_LT(body->Velocity().y, -1);
        c.off(*body);
        // Checked before another frame runs: the switch itself clears the velocity.
        EXPECT_EQ(body->Velocity(), Vec2(0, 0));
        float y = Y(ball);
        frames(30);
        // Compared exactly, since a body that is off may not drift even by a rounding error.
        EXPECT_EQ(Y(ball), y) << "no gravity";

        ball->SetWorldPosition({0, -3, 0});  // through the floor, into the trigger
        frames(30);
        EXPECT_EQ(Y(ball), -3);
        EXPECT_THAT(log, IsEmpty());

        c.on(*body);
        EXPECT_EQ(body->Velocity(), Vec2(0, 0));
        EXPECT_EQ(own.GetPhysics().ColliderAt({0, -3}, s.LayerMask({"Player"})), collider)
            << "back where its object stands before any step";
        // Two steps are enough to report the entry and drop the ball by only about 0.002, inside
        // the tolerance of 0.01 below.
        frames(2);
        EXPECT_THAT(log, UnorderedElementsAre("ball enters Cloud"));
        EXPECT_NEAR(Y(ball), -3, 0.01f) << "starts from where its object was put";
        EXPECT_LT(body->Velocity().y, 0) << "and falls again";
    }
}

TEST_F(PhysicsTest, WidenedBoxCollidesAcrossItsNewWidthAndKeepsItsContacts) {
    SceneObject* floor = Block("floor", {0, -0.25f}, {1, 0.5f});
    floor->SetTag("Wall");
    SceneObject* first = Ball("first", {0, 1}, 0.25f);
    first->AddComponent<ContactLog>(events);
    Frames(120);
    ASSERT_THAT(events, UnorderedElementsAre("first hits Wall"));

    events.clear();
    // The floor grows from x -0.5..0.5 to -3..3. The query below runs before any frame, so the new
    // shape has to count at once; the second ball at x 2.5 would have missed the old floor.
    floor->GetComponent<BoxCollider>()->SetSize({6, 0.5f});
    EXPECT_EQ(physics.ColliderAt({2.9f, -0.1f}, kAllLayers), floor->GetComponent<BoxCollider>());
    SceneObject* second = Ball("second", {2.5f, 2}, 0.25f);
    second->AddComponent<ContactLog>(events);
    Frames(120);
    EXPECT_NEAR(Y(second), 0.25f, 0.02f);
    EXPECT_NEAR(Y(first), 0.25f, 0.02f);
    EXPECT_THAT(events, UnorderedElementsAre("second hits Wall"))
        << "the ball resting on it before felt no new contact";
}

TEST_F(PhysicsTest, ColliderOnAChildOfAMovingObjectCarriesWhatRestsOnIt) {
    SceneObject* platform = scene.CreateObject("platform");
    // The collider sits on the child while the parent is what moves, so the motion has to reach it
    // through the hierarchy.
    SceneObject* top = Block("floor", {0, -0.25f}, {4, 0.5f}, platform);
    SceneObject* rider = Ball("rider", {0, 0.25f}, 0.25f);
    Frames(30);
    platform->AddComponent<Slide>(Vec3{1.0f / 120, 0, 0});  // 1 unit per second

    // A component added between frames makes its first move one frame late, as the 19 moves in 20
    // frames of the next test show. So 121 frames give 120 moves of 1/120, one unit.
    Frames(121);
    float moved = top->WorldPosition().x;
    ASSERT_NEAR(moved, 1, 0.01f);
    // The rider is moved by friction alone and needs time to get up to speed, so it may trail the
    // platform but must cover more than 0.6 of the way.
    EXPECT_GT(rider->WorldPosition().x, 0.6f * moved) << "carried along, not left behind";
    EXPECT_LT(rider->WorldPosition().x, moved + 0.01f);
    EXPECT_NEAR(Y(rider), 0.25f, 0.02f) << "still standing on it";
}

TEST_F(PhysicsTest, TransformRunOfADynamicBodyKeepsItsFallAndMeetsWalls) {
    SceneObject* wall = Block("wall", {2, 0}, {0.5f, 20});
    wall->SetTag("Wall");
    SceneObject* ball = Ball("ball", {0, 0}, 0.25f);
    ball->AddComponent<ContactLog>(events);
    Frames(2);  // the run starts with the first frame's steps
    ball->AddComponent<Slide>(Vec3{0.05f, 0, 0});
    Body* body = ball->GetComponent<Body>();

    Frames(20);
    EXPECT_NEAR(ball->WorldPosition().x, 0.05f * 19, 0.001f);
    // 22 steps of gravity, no matter that the transform was moved under the body each step.
    EXPECT_NEAR(body->Velocity().y, -9.81f * 22 / 120, 0.01f);
    EXPECT_THAT(events, IsEmpty());

    // The wall's near face is at x 1.75, which stops a ball of radius 0.25 at about 1.5.
    // Unhindered, 39 moves would have brought it to 1.95.
    Frames(20);
    EXPECT_THAT(events, UnorderedElementsAre("ball hits Wall"));
    EXPECT_LT(ball->WorldPosition().x, 0.05f * 39 - 0.1f) << "the wall holds it back";
}

TEST_F(PhysicsTest, BodiesFollowEveryKindOfTransformChangeOfTheirObjectOrItsAncestors) {
    // holder > arm > {bar: a static collider, ball: a weightless dynamic body}. "far" is set up
    // first and the bar and ball last, so that a move under far must be noticed although far
    // changed before anything else did.
    struct World {
        lava::Engine engine{lava::EngineConfig{}};
        lava::Scene& scene = engine.GetScene();
        SceneObject* far = scene.CreateObject("far");
        SceneObject* holder = scene.CreateObject("holder");
        SceneObject* arm = scene.CreateObject("arm", holder);
        SceneObject* bar = scene.CreateObject("bar", arm);
        SceneObject* ball = scene.CreateObject("ball", arm);
    };
    struct Case {
        const char* what;
        std::function<void(World&)> change;
        // Left empty by most cases; an empty function tests as false, and the second round is then
        // skipped.
        std::function<void(World&)> thenNextFrame = nullptr;  // a move of the new parent
    };
    const Case cases[] = {
        {"the bar nudged, a move carried over the step",
         [](World& w) {
             w.bar->SetLocalPosition({1.1f, 0, 0});
         }},
        {"the bar put somewhere in the world",
         [](World& w) {
             w.bar->SetWorldPosition({-4, 2, 0});
         }},
        {"the bar turned",
         [](World& w) {
             w.bar->SetLocalEulerAngles({0, 0, 90});
         }},
        {"the bar turned in the world",
         [](World& w) { w.bar->SetWorldRotation(lava::Quat::Euler(0, 0, 45)); }},
        {"the bar stretched",
         [](World& w) {
             w.bar->SetLocalScale({2, 1, 1});
         }},
        {"the parent moved",
         [](World& w) {
             w.arm->SetLocalPosition({3, 4, 0});
         }},
        {"the grandparent turned",
         [](World& w) { w.holder->SetLocalRotation(lava::Quat::Euler(0, 0, 90)); }},
        {"the grandparent grown",
         [](World& w) {
             w.holder->SetLocalScale({2, 2, 1});
         }},
        {"both put under far, keeping their local places",
         [](World& w) {
             // The local place (1, 0) is now read in far's space, which is turned by 90 degrees at
             // (-10, 5), so the bar lands at (-10, 6). Once far moves to y 8 it has to be at (-10,
             // 9).
             w.bar->SetParent(w.far, false);
             w.ball->SetParent(w.far, false);
         },
         [](World& w) {
             w.far->SetLocalPosition({-10, 8, 0});
         }},
        {"both taken from their parent, keeping their local places",
         [](World& w) {
             w.bar->SetParent(nullptr, false);
             w.ball->SetParent(nullptr, false);
         }},
        {"the parent put under far, keeping its local place",
         [](World& w) { w.arm->SetParent(w.far, false); },
         [](World& w) {
             // Far turns in place from 90 to 180 degrees, which swings the arm from (-10, 8) to
             // (-13, 5) and the bar, one further out, from (-10, 9) to (-14, 5).
             w.far->SetLocalEulerAngles({0, 0, 180});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w;
        w.far->SetLocalPosition({-10, 5, 0});
        w.far->SetLocalEulerAngles({0, 0, 90});
        w.arm->SetLocalPosition({3, 0, 0});
        w.bar->SetLocalPosition({1, 0, 0});
        auto* bar = w.bar->AddComponent<BoxCollider>();
        bar->SetSize({2, 0.2f});
        w.ball->SetLocalPosition({-1, 1, 0});
        // Without gravity the dynamic ball stays where the transforms put it, so any distance
        // between collider and object comes from a change not followed.
        w.ball->AddComponent<Body>()->SetGravityScale(0);
        auto* ball = w.ball->AddComponent<CircleCollider>();
        ball->SetRadius(0.25f);
        auto frames = [&](int n) {
            for (int i = 0; i < n; ++i) w.engine.RunFrame();
        };
        auto colliderAt = [&](const SceneObject* o, Vec3 local) {
            Vec3 p = o->TransformPoint(local);
            return w.engine.GetPhysics().ColliderAt({p.x, p.y}, kAllLayers);
        };
        // The points are in local space, so the same numbers hold after any turn or stretch: 0.8
        // is inside the half length of 1, 1.2 is past the end, and 0.5 is off the thin side.
        auto check = [&](const char* when) {
            EXPECT_EQ(colliderAt(w.bar, {0.8f, 0, 0}), bar) << when;
            EXPECT_NE(colliderAt(w.bar, {1.2f, 0, 0}), bar) << when;
            EXPECT_NE(colliderAt(w.bar, {0, 0.5f, 0}), bar) << when;
            EXPECT_EQ(colliderAt(w.ball, {0, 0, 0}), ball) << when;
        };
        // Lets the physics take in the setup first, so that the check afterwards depends on the
        // change alone.
        frames(3);
        c.change(w);
        frames(1);
        check("after the next step");
        if (c.thenNextFrame) {
            c.thenNextFrame(w);
            frames(1);
            check("after the new parent moved");
        }
        // Shows up a body that keeps moving after its object stopped. The nudge of 0.1 in one
        // step, if its speed lasted, would carry the bar a whole unit further in ten frames.
        frames(10);
        check("ten frames later");
    }
}

TEST_F(PhysicsTest, StaticBodySwitchedOffWhileCarriedStandsStillWhenBackOn) {
    SceneObject* platform = Block("platform", {0, 0}, {2, 0.5f});
    auto* box = platform->GetComponent<BoxCollider>();
    Body* body = platform->AddComponent<Body>();
    body->SetType(BodyType::Static);
    auto* slide = platform->AddComponent<Slide>(Vec3{1.0f / 120, 0, 0});
    Frames(10);
    // The body goes off while the slide is still carrying it, and the slide stops before the body
    // returns, so no later move is there to replace an old carrying speed.
    body->SetEnabled(false);
    slide->SetEnabled(false);
    Frames(5);
    body->SetEnabled(true);
    // At the slide's one unit per second, a leftover speed would take the box half a unit on in
    // these 60 frames. Its right end would then be at 1.5 and cover the point at 1.1.
    Frames(60);
    auto colliderAt = [&](Vec3 local) {
        Vec3 p = platform->TransformPoint(local);
        return physics.ColliderAt({p.x, p.y}, kAllLayers);
    };
    EXPECT_EQ(colliderAt({0.9f, 0, 0}), box);
    EXPECT_NE(colliderAt({1.1f, 0, 0}), box) << "the carrying velocity must not outlive the slide";
}

TEST_F(PhysicsTest, RestingBodySwitchedToStaticHoldsWhatFallsOnIt) {
    SceneObject* post = Block("post", {0, 0}, {1, 1});
    Body* body = post->AddComponent<Body>();
    // Weightless, the post hangs in place even as a dynamic body, so only the ball's blow can tell
    // whether the switch to static was made.
    body->SetGravityScale(0);
    body->SetFixedRotation(true);
    Frames(5);
    body->SetType(BodyType::Static);  // nothing moves the post: the switch alone must be made
    SceneObject* ball = Ball("ball", {0, 2}, 0.25f);
    Frames(120);
    EXPECT_EQ(post->WorldPosition(), Vec3(0, 0, 0)) << "a dynamic post would have been pushed";
    // The post's top at 0.5 plus the ball's radius of 0.25.
    EXPECT_NEAR(Y(ball), 0.75f, 0.02f);
}

}  // namespace

// Initialising Google Mock sets up Google Test too and takes the flags they know out of the
// arguments. The result of the run becomes the exit code, which is not zero when a test fails.
int main(int argc, char** argv) {
    ::testing::InitGoogleMock(&argc, argv);
    return RUN_ALL_TESTS();
}
