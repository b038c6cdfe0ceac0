// What our physics layer costs on top of Box2D. One level shaped like a run (ten floors of
// floor, walls and coins, a sliding platform, the character running and jumping) is built
// twice: through our components, and as bare Box2D bodies stepped with b2World::Step. Both get
// the same moves, step for step; the paired benchmark times them in alternating blocks and
// reports each per-step time and their ratio (the aim: ours at most 1.2 times bare). A second
// benchmark times a frame's dozen overlap queries against the same level.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/frame_time.h"
#include "platform/engine/engine.h"
#include "platform/physics/colliders.h"
#include "platform/physics/physics_body.h"

namespace lava {
namespace {

constexpr int kFloors = 10;
constexpr float kFloorSpacing = 5;
constexpr float kCharacterRadius = 0.5f;
constexpr float kRunSpeed = 5;           // units per second, by transform
constexpr float kRunTurnX = 5.5f;        // short of the walls, which stand at x = +-7
constexpr int kStepsBetweenJumps = 150;  // a jump lasts about 120 steps
constexpr float kJumpImpulse = 5;        // mass 1: 5 units per second up, 1.3 units high
constexpr float kPlatformY = 12.5f;      // between the third and fourth floor
constexpr float kPlatformReach = 3;      // slides from -3 to 3
constexpr float kPlatformPace = 1.5f;    // radians of its swing per second
constexpr int kVelocityIterations = 8;   // as the engine steps its world
constexpr int kPositionIterations = 3;
constexpr int kStepsPerBlock = 120;  // one second of play per timed block
constexpr int kSettleSteps = 240;

// A collider of a floor, placed from the floor's origin (the top of its floor box, centred).
struct Piece {
    Vec2 at;
    Vec2 size;
    bool trigger = false;
};

// Two to four solid pieces and three coins per floor; the first piece is the floor box itself.
std::vector<Piece> FloorPieces(int floor) {
    std::vector<Piece> pieces{{{0, -0.5f}, {14, 1}}, {{-7, 2.5f}, {0.6f, 5}}};
    if (floor % 3 != 1) pieces.push_back({{7, 2.5f}, {0.6f, 5}});
    if (floor % 2 == 0) pieces.push_back({{3, 2}, {3, 0.4f}});
    for (float x : {-4.0f, 0.0f, 4.0f}) pieces.push_back({{x, 0.5f}, {0.8f, 0.8f}, true});
    return pieces;
}

Vec2 FloorOrigin(int floor) {
    return {0, kFloorSpacing * float(floor)};
}

// The game's side of each step, the same for both worlds: where the character runs to, when it
// jumps, where the platform slides to.
class RunScript {
  public:
    float RunShift(float characterX) {
        if (characterX > kRunTurnX) direction_ = -1;
        if (characterX < -kRunTurnX) direction_ = 1;
        return direction_ * kRunSpeed * kPhysicsStep;
    }
    bool JumpNow() const { return step_ % kStepsBetweenJumps == kStepsBetweenJumps - 1; }
    float PlatformX() const {
        return kPlatformReach * std::sin(kPlatformPace * kPhysicsStep * float(step_));
    }
    void Next() { ++step_; }

  private:
    int step_ = 0;
    float direction_ = 1;
};

// The level through our layer: floors as objects with colliders, walls and coins their children.
class OurRun {
  public:
    OurRun() {
        for (int f = 0; f < kFloors; ++f) {
            std::vector<Piece> pieces = FloorPieces(f);
            SceneObject* floor = scene_.CreateObject("floor");
            floor->SetLocalPosition({FloorOrigin(f).x, FloorOrigin(f).y, 0});
            auto* floorBox = floor->AddComponent<BoxCollider>();
            floorBox->SetOffset(pieces[0].at);
            floorBox->SetSize(pieces[0].size);
            for (size_t i = 1; i < pieces.size(); ++i) {
                SceneObject* piece =
                    scene_.CreateObject(pieces[i].trigger ? "coin" : "wall", floor);
                piece->SetLocalPosition({pieces[i].at.x, pieces[i].at.y, 0});
                auto* box = piece->AddComponent<BoxCollider>();
                box->SetSize(pieces[i].size);
                box->SetTrigger(pieces[i].trigger);
            }
        }
        platform_ = scene_.CreateObject("platform");
        platform_->SetLocalPosition({0, kPlatformY, 0});
        platform_->AddComponent<BoxCollider>()->SetSize({3, 0.4f});
        character_ = scene_.CreateObject("character");
        character_->SetLocalPosition({0, kCharacterRadius, 0});
        body_ = character_->AddComponent<Body>();
        body_->SetFixedRotation(true);
        character_->AddComponent<CircleCollider>()->SetRadius(kCharacterRadius);
    }

    void Step() {
        Vec3 at = character_->LocalPosition();
        at.x += script_.RunShift(at.x);
        character_->SetLocalPosition(at);
        if (script_.JumpNow()) body_->ApplyImpulse({0, kJumpImpulse});
        platform_->SetLocalPosition({script_.PlatformX(), kPlatformY, 0});
        script_.Next();
        physics_.Step(kPhysicsStep);
        physics_.DeliverContacts();
    }

    Physics& GetPhysics() { return physics_; }
    Vec2 CharacterAt() const {
        Vec3 p = character_->WorldPosition();
        return {p.x, p.y};
    }

  private:
    Engine engine_{EngineConfig{}};
    Scene& scene_ = engine_.GetScene();
    Physics& physics_ = engine_.GetPhysics();
    RunScript script_;
    SceneObject* platform_;
    SceneObject* character_;
    Body* body_;
};

// The same level as bare Box2D bodies, one per collider as our layer makes them.
class BareRun {
  public:
    BareRun() {
        world_.SetAllowSleeping(false);
        for (int f = 0; f < kFloors; ++f)
            for (const Piece& piece : FloorPieces(f)) {
                b2Vec2 at(FloorOrigin(f).x + piece.at.x, FloorOrigin(f).y + piece.at.y);
                AddBox(b2_staticBody, at, piece.size, piece.trigger);
            }
        platform_ = AddBox(b2_kinematicBody, {0, kPlatformY}, {3, 0.4f}, false);

        b2BodyDef def;
        def.type = b2_dynamicBody;
        def.position.Set(0, kCharacterRadius);
        def.fixedRotation = true;
        character_ = world_.CreateBody(&def);
        b2CircleShape circle;
        circle.m_radius = kCharacterRadius;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.density = 1;
        fixture.friction = 0.4f;
        character_->CreateFixture(&fixture);
        b2MassData mass;
        character_->GetMassData(&mass);
        mass.mass = 1;
        character_->SetMassData(&mass);
    }

    void Step() {
        b2Vec2 at = character_->GetPosition();
        at.x += script_.RunShift(at.x);
        character_->SetTransform(at, character_->GetAngle());
        if (script_.JumpNow()) character_->ApplyLinearImpulseToCenter({0, kJumpImpulse}, true);
        b2Vec2 slide = b2Vec2(script_.PlatformX(), kPlatformY) - platform_->GetPosition();
        platform_->SetLinearVelocity((1.0f / kPhysicsStep) * slide);
        script_.Next();
        world_.Step(kPhysicsStep, kVelocityIterations, kPositionIterations);
    }

    Vec2 CharacterAt() const { return {character_->GetPosition().x, character_->GetPosition().y}; }

  private:
    b2Body* AddBox(b2BodyType type, b2Vec2 at, Vec2 size, bool trigger) {
        b2BodyDef def;
        def.type = type;
        def.position = at;
        b2Body* body = world_.CreateBody(&def);
        b2PolygonShape box;
        box.SetAsBox(size.x / 2, size.y / 2);
        b2FixtureDef fixture;
        fixture.shape = &box;
        fixture.friction = 0.4f;
        fixture.isSensor = trigger;
        body->CreateFixture(&fixture);
        return body;
    }

    b2World world_{b2Vec2(0, -9.81f)};
    RunScript script_;
    b2Body* platform_;
    b2Body* character_;
};

template <class Run>
double TimeBlock(Run& run) {
    auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < kStepsPerBlock; ++i) run.Step();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Alternating blocks, so that a slower stretch of the machine weighs on both sides alike.
void BM_RunStepOursAgainstBareBox2D(benchmark::State& state) {
    OurRun ours;
    BareRun bare;
    for (int i = 0; i < kSettleSteps; ++i) {
        ours.Step();
        bare.Step();
    }
    double oursSeconds = 0;
    double bareSeconds = 0;
    for (auto _ : state) {
        oursSeconds += TimeBlock(ours);
        bareSeconds += TimeBlock(bare);
    }
    double steps = double(state.iterations()) * kStepsPerBlock;
    state.counters["ours_us_per_step"] = oursSeconds / steps * 1e6;
    state.counters["bare_us_per_step"] = bareSeconds / steps * 1e6;
    state.counters["ours_over_bare"] = oursSeconds / bareSeconds;
    // Both worlds got the same moves; a gap here means the comparison is not like for like.
    Vec2 gap = ours.CharacterAt() - bare.CharacterAt();
    state.counters["character_gap"] = std::hypot(gap.x, gap.y);
    state.SetLabel("per iteration: " + std::to_string(kStepsPerBlock) + " steps of each");
}
BENCHMARK(BM_RunStepOursAgainstBareBox2D)->Unit(benchmark::kMicrosecond);

// A frame's queries: ground and coin checks under and around the character, wall checks ahead
// of it, and looks at the floors above and below. The world stands still while they are timed;
// the character's places are taken from a second of its run.
void BM_DozenOverlapQueriesPerFrame(benchmark::State& state) {
    OurRun run;
    for (int i = 0; i < kSettleSteps; ++i) run.Step();
    std::vector<Vec2> places;
    for (int i = 0; i < kStepsPerBlock; ++i) {
        run.Step();
        places.push_back(run.CharacterAt());
    }
    const Physics& physics = run.GetPhysics();
    constexpr uint32_t kAllLayers = ~0u;
    size_t frame = 0;
    int hits = 0;
    for (auto _ : state) {
        Vec2 c = places[frame % places.size()];
        Vec2 floor = FloorOrigin(int(frame % kFloors));
        hits += physics.ColliderAt({c.x, c.y - 0.6f}, kAllLayers) != nullptr;
        hits += physics.ColliderAt({c.x + 1, c.y}, kAllLayers) != nullptr;
        hits += physics.ColliderAt({c.x - 1, c.y}, kAllLayers) != nullptr;
        hits += physics.ColliderAt({floor.x - 4, floor.y + 0.5f}, kAllLayers) != nullptr;
        hits += physics.ColliderAt({floor.x - 6.9f, floor.y + 2}, kAllLayers) != nullptr;
        hits += physics.ColliderAt({floor.x + 1, floor.y + 3}, kAllLayers) != nullptr;
        hits += physics.ColliderInBox(c, {1, 1}, kAllLayers) != nullptr;
        hits += physics.ColliderInBox({c.x, c.y - 0.55f}, {0.8f, 0.1f}, kAllLayers) != nullptr;
        hits += physics.ColliderInBox({c.x + 1.2f, c.y}, {0.4f, 0.8f}, kAllLayers) != nullptr;
        hits += physics.ColliderInBox({c.x - 1.2f, c.y}, {0.4f, 0.8f}, kAllLayers) != nullptr;
        hits += physics.ColliderInBox({floor.x, floor.y + 2.5f}, {13, 4}, kAllLayers) != nullptr;
        hits += physics.ColliderInBox({floor.x, floor.y - 2.5f}, {2, 2}, kAllLayers) != nullptr;
        ++frame;
    }
    state.counters["hits_per_frame"] =
        benchmark::Counter(double(hits), benchmark::Counter::kAvgIterations);
    state.SetLabel("12 queries per iteration");
}
BENCHMARK(BM_DozenOverlapQueriesPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace lava

BENCHMARK_MAIN();
