// The scene core: lifecycle order, lookups, transforms, templates and handles.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/scene/template.h"

using namespace lava;
using ::testing::ElementsAre;

namespace {

// Writes "name step" into a shared journal for each step the engine calls.
struct Journal {
    std::vector<std::string> lines;
};
// Set by SetUp and nulled by TearDown, so components can reach the running test's journal without
// holding the fixture. The engine is a fixture member and is destroyed after TearDown, so a
// Recorder called that late must find null here.
Journal* gJournal = nullptr;

class Recorder : public Component {
  public:
    // Steps noted before a label is assigned show up under "r", which tells them apart from the
    // steps noted after it.
    std::string label = "r";
    // Reads the label from template data. This runs before OnCreate, so a Recorder built from a
    // template already notes "root create" instead of "r create".
    void Configure(const Fields& f) override { f.Read("label", label); }
    void OnCreate() override { Note("create"); }
    void OnFirstFrame() override { Note("first"); }
    void OnFrame() override { Note("frame"); }
    // Counted instead of journaled, so that the exact line lists in the tests do not depend on how
    // many fixed steps a frame holds.
    void OnPhysicsStep() override { ++physicsSteps; }
    void OnEnabled() override { Note("enabled"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }
    int physicsSteps = 0;

  private:
    // Uses the label as it stands at the moment of the call, so relabelling a Recorder changes
    // later lines and leaves the noted ones alone.
    void Note(const char* step) {
        if (gJournal) gJournal->lines.push_back(label + " " + step);
    }
};

class SceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        gJournal = &journal;
        // Ties the type name used in template files to the class. AddComponent<Recorder>() names
        // the class directly.
        engine.GetComponents().Register<Recorder>("Recorder");
    }
    void TearDown() override { gJournal = nullptr; }
    // Under an active parent, or with none, the create and enabled steps run before the label is
    // assigned and read "r". Under an inactive parent they wait for activation, by which time the
    // label is in place and they read "child create".
    SceneObject* WithRecorder(const std::string& name, SceneObject* parent = nullptr) {
        SceneObject* o = scene.CreateObject(name, parent);
        o->AddComponent<Recorder>()->label = name;
        return o;
    }
    // Hands over the lines and leaves the journal empty, so each expectation sees just what
    // happened since the previous Take. Calls that ignore the result use it to drop set-up noise.
    std::vector<std::string> Take() { return std::exchange(journal.lines, {}); }

    // Members are destroyed in reverse order, so the journal must stay declared before the engine
    // to outlive the components that write to it. The scene reference is bound from the engine and
    // must follow it.
    Journal journal;
    Engine engine{EngineConfig{}};
    Scene& scene = engine.GetScene();
};

// Creation runs inside AddComponent (its label is set afterwards, hence "r").
TEST_F(SceneTest, LifecycleOrderOverFrames) {
    SceneObject* a = WithRecorder("a");
    EXPECT_THAT(Take(), ElementsAre("r create", "r enabled"));
    engine.RunFrame();
    EXPECT_THAT(Take(), ElementsAre("a first", "a frame"));
    engine.RunFrame();
    EXPECT_THAT(Take(), ElementsAre("a frame"));

    a->SetActive(false);
    engine.RunFrame();
    EXPECT_THAT(Take(), ElementsAre("a disabled"));
    a->SetActive(true);
    engine.RunFrame();
    EXPECT_THAT(Take(), ElementsAre("a enabled", "a frame"));

    scene.Destroy(a);
    EXPECT_TRUE(Take().empty()) << "destroy waits for the end of the frame";
    // The handle can still be taken after Destroy, because the object lives on until the end of
    // the next frame. That frame still gives it a frame step before it is disabled and destroyed.
    ObjectRef ref = a->Ref();
    engine.RunFrame();
    EXPECT_THAT(Take(), ElementsAre("a frame", "a disabled", "a destroyed"));
    EXPECT_FALSE(ref.Alive());
    engine.RunFrame();
    EXPECT_TRUE(Take().empty());
}

TEST_F(SceneTest, InactiveObjectsGetNothingUntilActivated) {
    SceneObject* parent = scene.CreateObject("parent");
    parent->SetActive(false);
    WithRecorder("child", parent);
    EXPECT_TRUE(Take().empty()) << "creation waits for the object to be active";
    engine.RunFrame();
    EXPECT_TRUE(Take().empty());
    parent->SetActive(true);
    // No frame runs between SetActive and this check: activating the parent creates and enables
    // the child's component within the call. The first step still waits for RunFrame.
    EXPECT_THAT(Take(), ElementsAre("child create", "child enabled"));
    engine.RunFrame();
    EXPECT_THAT(Take(), ElementsAre("child first", "child frame"));
}

TEST_F(SceneTest, DisabledComponentGetsNoStepsAndPhysicsStepsFollowTheClock) {
    SceneObject* a = WithRecorder("a");
    auto* rec = a->GetComponent<Recorder>();
    // Gets the first step out of the way. Physics steps run ahead of frame steps within a frame,
    // so a component that has not started yet misses the physics of its first frame and the count
    // stays 0.
    engine.RunFrame();
    Take();
    rec->SetEnabled(false);
    for (int i = 0; i < 3; ++i) engine.RunFrame();
    EXPECT_THAT(Take(), ElementsAre("a disabled"));
    EXPECT_EQ(rec->physicsSteps, 0) << "first physics step comes after the first frame step";
    // The component started before it was disabled, so it does not go through a first frame again:
    // the four frames below give four physics steps, not three.
    rec->SetEnabled(true);
    for (int i = 0; i < 4; ++i) engine.RunFrame();
    EXPECT_EQ(rec->physicsSteps, 4) << "one fixed step per headless frame";
}

// Overrides the frame step alone, while PhysicsStepper overrides the physics step alone. Putting
// both on every object shows whether dropping one class from a step also costs the other class its
// own.
class FrameStepper : public Component {
  public:
    void OnFrame() override { ++frames; }
    int frames = 0;
};

class PhysicsStepper : public Component {
  public:
    void OnPhysicsStep() override { ++steps; }
    int steps = 0;
};

// A class found not to override one step leaves that step alone: the other goes on, for its
// components that were away when it was found as for the others.
TEST_F(SceneTest, AClassLeavesOnlyTheStepsItDoesNotOverrideEvenWhileAway) {
    SceneObject* here = scene.CreateObject("here");
    auto* hereFrames = here->AddComponent<FrameStepper>();
    auto* hereSteps = here->AddComponent<PhysicsStepper>();
    SceneObject* away = scene.CreateObject("away");
    auto* awayFrames = away->AddComponent<FrameStepper>();
    auto* awaySteps = away->AddComponent<PhysicsStepper>();
    engine.RunFrame();
    // Off for the three frames in which the engine can find out which steps each class overrides.
    // The components that are away must come back with the right steps all the same.
    away->SetActive(false);
    for (int i = 0; i < 3; ++i) engine.RunFrame();
    away->SetActive(true);
    SceneObject* late = scene.CreateObject("late");
    auto* lateFrames = late->AddComponent<FrameStepper>();
    auto* lateSteps = late->AddComponent<PhysicsStepper>();
    for (int i = 0; i < 4; ++i) engine.RunFrame();
    // Frames run in groups of 1, 3 and 4. "here" sees them all: 1 + 3 + 4 = 8 frame steps, and 7
    // physics steps without the first frame. "away" misses the middle group: 5 and 4. "late" sees
    // the last group: 4 frame steps, and 3 physics steps because its first frame has none.
    EXPECT_EQ(hereFrames->frames, 8);
    EXPECT_EQ(hereSteps->steps, 7) << "first physics step comes after the first frame step";
    EXPECT_EQ(awayFrames->frames, 5);
    EXPECT_EQ(awaySteps->steps, 4);
    EXPECT_EQ(lateFrames->frames, 4);
    EXPECT_EQ(lateSteps->steps, 3);
}

// A part of the game's world, which stands still while the game is paused.
class WorldRecorder : public Recorder {
  public:
    // Holds back the frame steps during a pause. A plain Recorder leaves this unset and goes on
    // stepping, which is how the next test tells the world from a screen.
    WorldRecorder() { SetStandsStillWhilePaused(true); }
};

TEST_F(SceneTest, TheTimeScalePacesPhysicsGameTimeAndTheWorldsFrameSteps) {
    // Expected totals over four frames. At speed 2 each frame covers 2/120 s of game time, hence 8
    // physics steps, yet still one frame step per frame. Speed 0 is raised to a least speed: 1/120
    // s of game time over four frames is a quarter of normal speed, which adds up to a single
    // physics step.
    struct Case {
        const char* name;
        bool paused;
        float speed;
        int worldFrames;
        int physicsSteps;
        double gameSeconds;
        double unscaledSeconds;
    };
    // Four headless frames of 1/120 s each.
    const Case cases[] = {
        {"playing", false, 1, 4, 4, 4 / 120.0, 4 / 120.0},
        {"paused", true, 1, 0, 0, 0, 0},
        {"paused at speed 2", true, 2, 0, 0, 0, 0},
        {"speed 2", false, 2, 4, 8, 8 / 120.0, 4 / 120.0},
        {"a speed of 0 is the least speed", false, 0, 4, 1, 1 / 120.0, 4 / 120.0},
    };
    WithRecorder("screen");
    SceneObject* world = scene.CreateObject("world");
    auto* worldSteps = world->AddComponent<WorldRecorder>();
    worldSteps->label = "world";
    // Both recorders take their first step here. Without this frame the "playing" case would count
    // 3 physics steps instead of 4.
    engine.RunFrame();
    TimeScale& scale = engine.GetTimeScale();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The scale belongs to the engine and carries over from one case to the next, so each case
        // has to set both the pause and the speed.
        scale.SetPaused(c.paused);
        scale.SetSpeed(c.speed);
        Take();
        const int physicsBefore = worldSteps->physicsSteps;
        // A copy, so that the totals from before the four frames are still there to subtract once
        // the engine has moved on.
        const FrameTime before = engine.GetTime();
        double unscaled = 0;
        for (int i = 0; i < 4; ++i) {
            engine.RunFrame();
            // This value covers a single frame, so it is summed up, while time and realTime are
            // running totals compared before and after. It ignores the speed but is 0 while
            // paused; realTime keeps going even then.
            unscaled += engine.GetTime().unscaledDeltaTime;
        }
        const std::vector<std::string> steps = Take();
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "world frame"), c.worldFrames);
        EXPECT_EQ(std::count(steps.begin(), steps.end(), "screen frame"), 4) << "screens go on";
        EXPECT_EQ(worldSteps->physicsSteps - physicsBefore, c.physicsSteps);
        const FrameTime& after = engine.GetTime();
        EXPECT_NEAR(after.time - before.time, c.gameSeconds, 1e-6);
        EXPECT_NEAR(unscaled, c.unscaledSeconds, 1e-6);
        EXPECT_NEAR(after.realTime - before.realTime, 4 / 120.0, 1e-6);
        // Counts the frames that were not paused, unlike the plain frame number below it, which
        // advances in every case.
        EXPECT_EQ(after.playedFrames - before.playedFrames, c.paused ? 0u : 4u);
        EXPECT_EQ(after.frame - before.frame, 4u);
    }
}

TEST_F(SceneTest, ReparentedChildSurvivesItsOldParentsDestroy) {
    SceneObject* oldParent = WithRecorder("old");
    SceneObject* kept = WithRecorder("kept", oldParent);
    SceneObject* lost = WithRecorder("lost", oldParent);
    ObjectRef keptRef = kept->Ref(), lostRef = lost->Ref();
    engine.RunFrame();
    scene.Destroy(oldParent);
    // Moved out after Destroy was asked for but before the frame ends. Which children go down with
    // the parent is therefore settled when the destroy is carried out, not when it is requested.
    kept->SetParent(nullptr);
    Take();
    engine.RunFrame();
    EXPECT_TRUE(keptRef.Alive());
    EXPECT_FALSE(lostRef.Alive());
    EXPECT_EQ(scene.Find("lost"), nullptr);
    EXPECT_EQ(scene.Find("kept"), kept);
}

TEST_F(SceneTest, DelayedDestroyAndHandleReuse) {
    SceneObject* a = scene.CreateObject("a");
    ObjectRef ref = a->Ref();
    // 0.05 s is 6 frames of 1/120 s. The checks come after 5 frames (about 0.042 s) and 7 frames
    // (about 0.058 s), so neither depends on how rounding falls on the sixth.
    scene.Destroy(a, 0.05f);
    for (int i = 0; i < 5; ++i) engine.RunFrame();
    EXPECT_TRUE(ref.Alive()) << "5 frames of 1/120 s are not yet 0.05 s";
    for (int i = 0; i < 2; ++i) engine.RunFrame();
    EXPECT_FALSE(ref.Alive());
    // The slot is reused by the next object, but the old handle stays dead.
    SceneObject* b = scene.CreateObject("b");
    EXPECT_FALSE(ref.Alive());
    EXPECT_EQ(b->Ref().Get(), b);
}

TEST_F(SceneTest, ComponentsCreatedDuringAFrameStartOnTheNext) {
    struct Spawner : Component {
        void OnFrame() override {
            // Spawns a single object, so the second frame's journal holds nothing but the steps of
            // the first spawn.
            if (!done)
                Object().GetScene().CreateObject("late")->AddComponent<Recorder>()->label = "late";
            done = true;
        }
        bool done = false;
    };
    scene.CreateObject("spawner")->AddComponent<Spawner>();
    engine.RunFrame();
    EXPECT_THAT(Take(), ElementsAre("r create", "r enabled"));
    // The object spawned during the previous frame was created and enabled at once, but its first
    // step and frame step both waited for this frame.
    engine.RunFrame();
    EXPECT_THAT(Take(), ElementsAre("late first", "late frame"));
}

// Started components run each step by step order, then by creation, however late they started.
TEST_F(SceneTest, StepsRunByStepOrderThenCreationWhateverTheStartFrame) {
    // Takes its step order from the test: a lower order runs earlier, so -5 goes before 0.
    struct Ordered : Component {
        Ordered(int order, std::string name) : Component(order), label(std::move(name)) {}
        void OnFrame() override { gJournal->lines.push_back(label + " frame"); }
        void OnPhysicsStep() override { gJournal->lines.push_back(label + " physics"); }
        std::string label;
    };
    struct FrameOnly : Component {
        void OnFrame() override { gJournal->lines.push_back("frame-only frame"); }
    };
    scene.CreateObject("plain")->AddComponent<Ordered>(0, "plain");
    scene.CreateObject("frame-only")->AddComponent<FrameOnly>();
    SceneObject* parked = scene.CreateObject("parked");
    // Inactive from the start, so the component with the lowest order is the last to start. Steps
    // run in order of starting would put it at the end.
    parked->SetActive(false);
    parked->AddComponent<Ordered>(-5, "early");
    engine.RunFrame();
    engine.RunFrame();
    // The first frame gives the two frame steps without physics. The second begins with "plain
    // physics", as all physics steps of a frame come before its frame steps; FrameOnly has none to
    // add.
    EXPECT_THAT(Take(), ElementsAre("plain frame", "frame-only frame", "plain physics",
                                    "plain frame", "frame-only frame"));
    parked->SetActive(true);
    // "early" starts in this frame, and its lines are dropped below. The next frame shows the
    // settled order, where -5 puts it first in both the physics and the frame steps.
    engine.RunFrame();
    Take();
    engine.RunFrame();
    EXPECT_THAT(Take(), ElementsAre("early physics", "plain physics", "early frame", "plain frame",
                                    "frame-only frame"));
}

// A first-frame pass looks at every component waiting when it began, in creation order: one
// woken by an earlier start starts in the same pass, one woken behind it on the next; one
// destroyed before its turn never starts.
TEST_F(SceneTest, ComponentsWokenDuringAFirstFramePassStartWhereTheirTurnComes) {
    struct Waker : Component {
        // Changes the set of waiting components from inside the pass that walks it. SetActive and
        // DestroyNow both act at once, so their lines land in the journal right after "waker
        // first".
        void OnFirstFrame() override {
            gJournal->lines.push_back("waker first");
            for (SceneObject* o : wake) o->SetActive(true);
            Object().GetScene().DestroyNow(doomed);
        }
        std::vector<SceneObject*> wake;
        SceneObject* doomed = nullptr;
    };
    // Switches the object off before adding the Recorder, so creation waits and later runs under
    // the object's own name.
    auto parked = [&](const char* name) {
        SceneObject* o = scene.CreateObject(name);
        o->SetActive(false);
        o->AddComponent<Recorder>()->label = name;
        return o;
    };
    SceneObject* before = parked("before");
    auto* waker = scene.CreateObject("waker")->AddComponent<Waker>();
    SceneObject* after = parked("after");
    waker->doomed = WithRecorder("doomed");
    // Creation order is before, waker, after, doomed. The pass has already gone by "before" when
    // the waker runs, so "before" starts a frame later. "after" is still ahead and starts in this
    // pass, while "doomed" is gone before its turn.
    waker->wake = {before, after};
    Take();
    engine.RunFrame();
    EXPECT_THAT(Take(), ElementsAre("waker first", "before create", "before enabled",
                                    "after create", "after enabled", "doomed disabled",
                                    "doomed destroyed", "after first", "after frame"));
    engine.RunFrame();
    // Both have started now, so their frame steps follow creation order again, although "after"
    // started a frame earlier.
    EXPECT_THAT(Take(), ElementsAre("before first", "before frame", "after frame"));
}

struct PathCase {
    const char* path;
    const char* found;  // nullptr: nothing
};

TEST_F(SceneTest, ChildPathLookups) {
    SceneObject* root = scene.CreateObject("Floor");
    // Differs from its parent in the first letter's case alone, so the lookups below also show
    // that names are matched case-sensitively.
    SceneObject* floor = scene.CreateObject("floor", root);
    scene.CreateObject("spr_floor", floor);
    SceneObject* hidden = scene.CreateObject("Wall_TP", root);
    scene.CreateObject("EdgeL", hidden);
    hidden->SetActive(false);
    const PathCase cases[] = {
        {"floor", "floor"},
        {"floor/spr_floor", "spr_floor"},
        {"Wall_TP/EdgeL", "EdgeL"},
        {"floor/missing", nullptr},
        {"missing/spr_floor", nullptr},
        {"floor//spr_floor", "spr_floor"},
        {"", "Floor"},
    };
    for (const auto& c : cases) {
        // Paths start below the object itself: "floor" is the child, not the root. An empty path
        // gives the object it was asked on, an empty part between two slashes is skipped, and
        // inactive objects such as Wall_TP are passed through and found.
        SceneObject* o = root->FindChild(c.path);
        if (!c.found) {
            EXPECT_EQ(o, nullptr) << c.path;
        } else {
            ASSERT_NE(o, nullptr) << c.path;
            EXPECT_EQ(o->Name(), c.found) << c.path;
        }
    }
    // Unlike FindChild, this path begins with the name of the root object. It reaches EdgeL under
    // a switched-off parent, where Find by name does not.
    EXPECT_EQ(scene.FindPath("Floor/Wall_TP/EdgeL")->Name(), "EdgeL");
    EXPECT_EQ(scene.Find("EdgeL"), nullptr) << "Find answers active objects only";
    EXPECT_EQ(scene.Find("spr_floor")->Name(), "spr_floor");
}

TEST_F(SceneTest, ComponentLookupsOnSelfDescendantsAndAncestors) {
    SceneObject* root = scene.CreateObject("root");
    SceneObject* mid = scene.CreateObject("mid", root);
    SceneObject* leaf = scene.CreateObject("leaf", mid);
    SceneObject* off = scene.CreateObject("off", root);
    auto* midRec = mid->AddComponent<Recorder>();
    auto* offRec = off->AddComponent<Recorder>();
    off->SetActive(false);
    EXPECT_EQ(leaf->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), midRec);
    EXPECT_EQ(root->GetComponentInChildren<Recorder>(), midRec);
    // Inactive objects are left out unless the argument is true, as on the next line. The rule
    // covers the starting object too: "off" does not find its own Recorder through
    // GetComponentInChildren.
    EXPECT_THAT(root->GetComponentsInChildren<Recorder>(), ElementsAre(midRec));
    EXPECT_THAT(root->GetComponentsInChildren<Recorder>(true), ElementsAre(midRec, offRec));
    EXPECT_EQ(off->GetComponentInChildren<Recorder>(), nullptr);
}

// Lookups remember per component class what each asked-for type matched: asked in turns on
// objects of different classes, each answer must still be the class's own.
TEST_F(SceneTest, LookupsByBaseTypeFindDerivedComponentsAndNothingElse) {
    struct Base : Component {};
    struct Derived : Base {};
    struct Other : Component {};
    // Not a Component, so Handling holds it as a second base at another address than its Component
    // part. Reading id through the found pointer would show a pointer that was not adjusted.
    struct Handler {
        virtual ~Handler() = default;
        int id = 7;
    };
    struct Handling : Component, Handler {};
    SceneObject* root = scene.CreateObject("root");
    auto* derived = scene.CreateObject("derived", root)->AddComponent<Derived>();
    auto* other = scene.CreateObject("other", root)->AddComponent<Other>();
    auto* base = scene.CreateObject("base", root)->AddComponent<Base>();
    auto* handling = scene.CreateObject("handling", root)->AddComponent<Handling>();
    // The first round fills what the lookups remember for each class and the second is answered
    // from it, so both must agree, the misses included.
    for (int round = 0; round < 2; ++round) {
        EXPECT_EQ(derived->Object().GetComponent<Base>(), derived);
        EXPECT_EQ(other->Object().GetComponent<Base>(), nullptr);
        EXPECT_EQ(base->Object().GetComponent<Base>(), base);
        EXPECT_EQ(base->Object().GetComponent<Derived>(), nullptr);
        EXPECT_EQ(derived->Object().GetComponent<Derived>(), derived);
        EXPECT_EQ(handling->Object().GetComponent<Base>(), nullptr);
        Handler* h = handling->Object().GetComponent<Handler>();
        ASSERT_EQ(h, static_cast<Handler*>(handling)) << "reached by a cross cast";
        EXPECT_EQ(h->id, 7);
        EXPECT_EQ(other->Object().GetComponent<Handler>(), nullptr);
        EXPECT_THAT(root->GetComponentsInChildren<Base>(), ElementsAre(derived, base));
        EXPECT_THAT(root->GetComponentsInChildren<Component>(),
                    ElementsAre(derived, other, base, handling));
    }
}

// Compares each axis within 1e-4, since rotations go through float sines and cosines and do not
// land on exact values. The text names the failing case.
void ExpectNear(Vec3 a, Vec3 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1e-4) << what;
    EXPECT_NEAR(a.y, b.y, 1e-4) << what;
    EXPECT_NEAR(a.z, b.z, 1e-4) << what;
}

// A parent's position, angles and scale, a child's local position, and where that child must end
// up. In "scale then rotate then move", (1,0,0) is scaled to (2,0,0), turned to (0,2,0) and moved
// by 5 to (5,2,0). In the last row the z spin is applied before the y turn: (0.866,0.5,0) becomes
// (-0.866,0.5,0), while the other order would make y -0.5.
struct TransformCase {
    const char* what;
    Vec3 parentPos, parentEuler, parentScale, childLocal;
    Vec3 expectedWorld;
};

TEST_F(SceneTest, TransformsComposeWithFullRotations) {
    const TransformCase cases[] = {
        {"translation only", {1, 2, 3}, {0, 0, 0}, {1, 1, 1}, {1, 0, 0}, {2, 2, 3}},
        {"quarter turn about z", {0, 0, 0}, {0, 0, 90}, {1, 1, 1}, {1, 0, 0}, {0, 1, 0}},
        {"half turn about y mirrors x", {0, 0, 0}, {0, 180, 0}, {1, 1, 1}, {1, 2, 0}, {-1, 2, 0}},
        {"scale then rotate then move", {5, 0, 0}, {0, 0, 90}, {2, 2, 1}, {1, 0, 0}, {5, 2, 0}},
        {"y turn over a z spin",
         {0, 0, 0},
         {0, 180, 30},
         {1, 1, 1},
         {1, 0, 0},
         {-0.8660254f, 0.5f, 0}},
    };
    for (const auto& c : cases) {
        SceneObject* parent = scene.CreateObject("p");
        parent->SetLocalPosition(c.parentPos);
        parent->SetLocalEulerAngles(c.parentEuler);
        parent->SetLocalScale(c.parentScale);
        SceneObject* child = scene.CreateObject("c", parent);
        child->SetLocalPosition(c.childLocal);
        ExpectNear(child->WorldPosition(), c.expectedWorld, c.what);
        // The way back from world to local must undo the same scale, rotation and move, so it
        // returns the child's starting position.
        ExpectNear(parent->InverseTransformPoint(child->WorldPosition()), c.childLocal, c.what);
        // Re-parenting keeps the world position; setting it back gives the same local place.
        child->SetParent(nullptr, true);
        ExpectNear(child->WorldPosition(), c.expectedWorld, c.what);
        child->SetParent(parent, true);
        ExpectNear(child->LocalPosition(), c.childLocal, c.what);
        // The child is under the parent again by now and goes with it, so each case starts without
        // the objects of the last.
        scene.DestroyNow(parent);
    }
}

TEST_F(SceneTest, EulerAnglesRoundTrip) {
    const Vec3 angles[] = {{0, 0, 0}, {0, 180, 0}, {0, 180, 270}, {30, 45, 60}, {0, 0, 359}};
    for (Vec3 a : angles) {
        Vec3 back = Quat::Euler(a).ToEuler();
        // Compares the rotations, not the numbers, because different angles can describe one turn:
        // (0,180,0) and (180,0,180) are the same rotation.
        EXPECT_LT(AngleBetween(Quat::Euler(back), Quat::Euler(a)), 0.1f)
            << a.x << "," << a.y << "," << a.z;
    }
}

// Templates: the tree, its components' fields and references, and creation inside the clone.
class TemplateTest : public SceneTest {
  protected:
    void SetUp() override {
        // Points the global journal at this test first, as the Recorders in the templates write to
        // it too.
        SceneTest::SetUp();
        // One folder per process: ctest runs the cases side by side.
        dir = ::testing::TempDir() + "lava_template_test_" + std::to_string(getpid());
        std::filesystem::create_directories(dir + "/Prefab");
        // The stream is a temporary, closed at the end of this statement, so the file is complete
        // before a template is loaded. The text where a number belongs and the unknown type are
        // deliberate: each must give one logged error without stopping the rest of the build.
        std::ofstream(dir + "/Prefab/Thing.json") << R"({
          "name": "Thing", "tag": "Wall", "layer": "Floor",
          "components": [{"type": "Recorder", "label": "root"},
                         {"type": "Pointer", "target": "arm/hand", "speed": 2.5,
                          "bad": "not a number"}],
          "children": [
            {"name": "arm", "position": [1, 0, 0], "rotation": [0, 0, 90],
             "children": [{"name": "hand", "position": [2, 0, 0], "active": false,
                           "components": [{"type": "Recorder", "label": "hand"}]}]},
            {"name": "nothing", "components": [{"type": "NoSuchType"}]}
          ]})";
        // A second engine whose content folder is the temporary one. It has its own component
        // registry, so Recorder has to be registered again, and the tests below use its scene
        // instead of the fixture's.
        engine2 = std::make_unique<Engine>(EngineConfig{nullptr, 0, dir, "", {}});
        engine2->GetComponents().Register<Recorder>("Recorder");
        engine2->GetComponents().Register<Pointer>("Pointer");
    }
    // The defaults differ from the values in the template data, so a test can tell a field that
    // was read from one that kept its default.
    struct Pointer : Component {
        SceneObject* target = nullptr;
        float speed = 1;
        float bad = 7;
        int count = 5;
        bool targetSetAtCreation = false;
        void Configure(const Fields& f) override {
            // Turns the path "arm/hand" into the object inside the same clone. The whole tree must
            // therefore exist before any component is configured.
            target = f.Object("target");
            f.Read("speed", speed);
            f.Read("bad", bad);
            f.Read("count", count);
        }
        // Records whether the reference was already there when creation ran, which could not be
        // told from the finished clone.
        void OnCreate() override { targetSetAtCreation = target != nullptr; }
    };
    void TearDown() override {
        std::filesystem::remove_all(dir);
        SceneTest::TearDown();
    }
    std::string dir;
    std::unique_ptr<Engine> engine2;
};

TEST_F(TemplateTest, CloneSetsFieldsAndReferencesBeforeCreation) {
    Log::StartCapture();
    SceneObject* thing = engine2->GetScene().Instantiate("Prefab/Thing", {10, 0, 0});
    ASSERT_NE(thing, nullptr);
    EXPECT_THAT(Take(), ElementsAre("root create", "root enabled"))
        << "the inactive hand is not created; creation runs inside the clone call";
    auto* p = thing->GetComponent<Pointer>();
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->targetSetAtCreation);
    EXPECT_EQ(p->target, thing->FindChild("arm/hand"));
    EXPECT_FLOAT_EQ(p->speed, 2.5f);
    EXPECT_FLOAT_EQ(p->bad, 7.0f) << "a mistyped field keeps its default";
    EXPECT_EQ(thing->Tag(), "Wall");
    EXPECT_EQ(engine2->GetScene().LayerName(thing->Layer()), "Floor");
    // The thing stands at x 10 and its arm at 1 within it, so the arm is at (11,0,0). The arm's
    // quarter turn about z carries the hand's (2,0,0) to (0,2,0), giving (11,2,0).
    ExpectNear(p->target->WorldPosition(), {11, 2, 0}, "hand under the turned arm");
    auto logged = Log::TakeCaptured();
    int complaints = 0;
    for (const auto& l : logged)
        if (l.level == LogLevel::Error) ++complaints;
    // The "count" field, absent from the file, adds no error: a missing field keeps its default
    // silently, while a mistyped one is reported.
    EXPECT_EQ(complaints, 2) << "the mistyped field and the unknown component type";

    EXPECT_EQ(engine2->GetScene().Instantiate("Prefab/Missing", {}), nullptr);
}

// A shop row is filled with copies of an item the scene placed from a template file.
TEST_F(TemplateTest, AnObjectBuiltFromATemplateFileKnowsItAndCopiesFollowIt) {
    Scene& scene = engine2->GetScene();
    const auto node = nlohmann::json::parse(R"({
      "name": "row", "children": [{"template": "Prefab/Thing", "name": "item", "scale": [2, 2, 1]}]})");
    // The child node names a template and lays its own name and scale over it. Those changes
    // belong to the built object, not to the template.
    SceneObject* row = BuildNode(scene, node, nullptr, "test");
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->SourceTemplate(), nullptr) << "a plain node";
    SceneObject* item = row->FindChild("item");
    ASSERT_NE(item->SourceTemplate(), nullptr);
    EXPECT_EQ(item->SourceTemplate()->path, "Prefab/Thing");

    // Copies from the template the item remembers, not from the item, so the copy gets neither the
    // name "item" nor the doubled scale.
    SceneObject* copy = scene.Instantiate(item->SourceTemplate().get(), row);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Parent(), row);
    EXPECT_EQ(copy->Name(), "Thing") << "the template's own tree, without the node's changes";
    ExpectNear(copy->LocalScale(), {1, 1, 1}, "the template's scale");
    EXPECT_NE(copy->FindChild("arm/hand"), nullptr);

    SceneObject* byPath = scene.Instantiate("Prefab/Thing", {});
    // Compares pointers, not contents: building by path and building through a node must end at
    // the same loaded template.
    EXPECT_EQ(byPath->SourceTemplate(), item->SourceTemplate()) << "loaded once, shared";
}

// A number a float cannot hold would become infinity, which no transform or physics body takes.
TEST_F(TemplateTest, NumbersBeyondTheirFieldsRangeAreUnreadable) {
    Log::StartCapture();
    const auto node = nlohmann::json::parse(R"({
      "position": [1e300, 0, 0], "scale": [3.4028235e38, -3.4028235e38, 1],
      "components": [{"type": "Pointer", "speed": -1e39, "count": 4294967303}]})");
    SceneObject* built = BuildNode(engine2->GetScene(), node, nullptr, "test");
    ASSERT_NE(built, nullptr);
    ExpectNear(built->LocalPosition(), {0, 0, 0}, "the unreadable position keeps its default");
    // 3.4028235e38 as a double lies slightly above the largest float but rounds to it, so it must
    // be accepted. A plain comparison of the double with that limit would refuse it.
    EXPECT_EQ(built->LocalScale().x, std::numeric_limits<float>::max()) << "the largest float";
    EXPECT_EQ(built->LocalScale().y, -std::numeric_limits<float>::max());
    EXPECT_FLOAT_EQ(built->GetComponent<Pointer>()->speed, 1.0f);
    // 4294967303 is 2^32 + 7, so cutting it down to 32 bits would give a believable but wrong 7.
    EXPECT_EQ(built->GetComponent<Pointer>()->count, 5) << "kept, not wrapped round to 7";
    int complaints = 0;
    for (const auto& l : Log::TakeCaptured()) complaints += l.level == LogLevel::Error;
    // The position counts as one error for the whole vector. The scale at the float limits and the
    // missing "target" add none.
    EXPECT_EQ(complaints, 3) << "the position, the speed and the count";
}

}  // namespace
