// State machines, override sets and clip players driven from the content in tests/data.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/anim_clip.h"
#include "platform/anim/anim_machine.h"
#include "platform/anim/animated_properties.h"
#include "platform/anim/animator.h"
#include "platform/anim/clip_player.h"
#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/render/picture.h"
#include "platform/render/sprite.h"
#include "platform/scene/template.h"
#include "platform/uikit/ui_image.h"
#include "support/captured_errors.h"
#include "support/component_copies.h"

namespace lava {
namespace {

// Points the engine at the test data, so the prefabs, clips and pictures named below are looked up
// there.
EngineConfig TestContent() {
    EngineConfig config;
    config.contentDir = LAVA_TEST_DATA;
    return config;
}

class AnimatorTest : public ::testing::Test {
  protected:
    AnimatorTest()
        : engine(TestContent()),
          hopper(engine.GetScene().Instantiate("Prefab/Hopper", {0, 0, 0})),
          animator(hopper->GetComponent<Animator>()),
          body(hopper->FindChild("body")->GetComponent<Sprite>()) {}

    // The expectations below count a frame as 1/120 s: 30 frames are 0.25 s.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }
    // The tests compare the returned pointers, so they rely on a second load of the same path
    // giving the same Picture object.
    std::shared_ptr<Picture> Pic(const char* path) {
        return engine.GetResources().Load<Picture>(path);
    }

    // The order of these members matters: they are initialised as declared, hopper needs the
    // engine, and animator and body are looked up through hopper.
    Engine engine;
    SceneObject* hopper;
    Animator* animator;
    Sprite* body;
};

// One machine runs through the whole table, so each row starts in the state the row before it
// left. Adding or moving a row changes what the later ones test.
TEST_F(AnimatorTest, TriggersAndFlagsFromContentMoveTheMachine) {
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animator->Machine(), nullptr);
    enum class Do { Nothing, Trigger, FlagOn, FlagOff };
    struct Step {
        Do action;
        const char* name;
        int frames;
        const char* state;
    };
    // In the landing rows, the frame that enters "land" and the 20 after it fall short of the 24
    // frames that 0.2 s takes; 10 more pass the end and lead back to "run". While "dashup" is on,
    // a jump does not leave "dash".
    const Step steps[] = {
        {Do::Nothing, "", 1, "run"},
        {Do::Trigger, "ground", 1, "run"},  // no transition wants it here: dropped
        {Do::Trigger, "jump", 1, "jump"},
        {Do::Nothing, "", 2, "jump"},  // the dropped "ground" does not land it now
        {Do::Trigger, "jump2", 1, "jump2"},
        {Do::Trigger, "ground", 1, "land"},
        {Do::Nothing, "", 20, "land"},  // 0.2 s clip, left at its end
        {Do::Nothing, "", 10, "run"},
        {Do::FlagOn, "dashup", 1, "dash"},
        {Do::Trigger, "jump", 1, "dash"},
        {Do::Nothing, "", 5, "dash"},
        {Do::FlagOff, "dashup", 1, "run"},
        {Do::Trigger, "hitwall", 1, "bump"},
    };
    int index = 0;
    for (const Step& s : steps) {
        if (s.action == Do::Trigger) animator->SetTrigger(s.name);
        if (s.action == Do::FlagOn) animator->SetFlag(s.name, true);
        if (s.action == Do::FlagOff) animator->SetFlag(s.name, false);
        Frames(s.frames);
        // Several rows expect the same state, so the index in the message tells which one failed.
        EXPECT_EQ(animator->StateName(), s.state) << "step " << index;
        ++index;
    }
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotRestartItsOwnTarget) {
    animator->SetFlag("dashup", true);
    // The first frame enters "dash" at time 0 and the other six add 6/120 s. If the flag, still
    // on, entered the state again each frame, the time would stay near 0.
    Frames(7);
    EXPECT_EQ(animator->StateName(), "dash");
    EXPECT_NEAR(animator->StateTime(), 6.0f / 120.0f, 1e-4f);
}

TEST_F(AnimatorTest, StatesPlayTheirClipsOnTheNamedChildren) {
    Frames(30);  // a quarter of a second of the looping 0.5 s run
    EXPECT_EQ(body->GetPicture(), Pic("Pictures/frame_a"));
    // The body climbs 2 units a second, so 0.25 s brings it to 0.5. The tolerance is a little more
    // than one frame's climb, 2/120 or about 0.017.
    EXPECT_NEAR(body->Object().LocalPosition().y, 0.5f, 0.02f);
    animator->SetTrigger("jump");
    Frames(1);
    EXPECT_EQ(body->GetPicture(), Pic("Pictures/frame_b"));
}

TEST_F(AnimatorTest, OverrideSetSwapsClipsWithoutResettingTheState) {
    Frames(30);
    float before = animator->StateTime();
    animator->SetOverrides(engine.GetResources().Load<AnimOverrides>("Anim/TestSkin"));
    // Checked before another frame runs, so the state and its time are seen exactly as the swap
    // leaves them; the new picture needs the frame that follows.
    EXPECT_EQ(animator->StateName(), "run");
    EXPECT_EQ(animator->StateTime(), before);
    Frames(1);
    EXPECT_EQ(body->GetPicture(), Pic("Pictures/frame_b"));
    // The skin's run climbs twice as high over the same clip time.
    EXPECT_NEAR(body->Object().LocalPosition().y, 2.0f * animator->StateTime() / 0.5f, 0.02f);
    // Null takes the override set away: the state goes on and its own clip shows frame_a again.
    animator->SetOverrides(nullptr);
    Frames(1);
    EXPECT_EQ(animator->StateName(), "run");
    EXPECT_EQ(body->GetPicture(), Pic("Pictures/frame_a"));
}

TEST_F(AnimatorTest, SwitchedOffItStopsWhereItIs) {
    Frames(12);
    animator->SetEnabled(false);
    // Read after switching off; a machine still running would add 12 * 2/120 = 0.2 over the next
    // frames.
    float y = body->Object().LocalPosition().y;
    Frames(12);
    EXPECT_EQ(body->Object().LocalPosition().y, y);
    animator->SetEnabled(true);
    // One frame's climb is expected, about 0.017. Had the time spent switched off been made up,
    // the rise would be about 0.217.
    Frames(1);
    EXPECT_NEAR(body->Object().LocalPosition().y, y + 2.0f / 120.0f, 0.004f);  // 2 units/s
}

TEST_F(AnimatorTest, UnknownNamesAreLoggedOnceAndChangeNothing) {
    Log::StartCapture();
    animator->SetTrigger("fly");
    animator->SetTrigger("fly");
    // "dash" is the name of a state, while the flag is "dashup", so this name is unknown as a
    // flag.
    animator->SetFlag("dash", true);
    Frames(1);
    auto lines = Log::TakeCaptured();
    // Three calls give two lines: the second "fly" adds none.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].text.find("fly"), std::string::npos);
    EXPECT_NE(lines[1].text.find("dash"), std::string::npos);
    EXPECT_EQ(animator->StateName(), "run");
}

// Takes alpha and position itself, as a UI image would.
class AlphaTaker : public Component, public AnimatedProperties {
  public:
    // Returning true claims the value, and the clip player then leaves the sprite's alpha alone;
    // AnimatePosition does the same for the object's position.
    bool AnimateAlpha(float a) override {
        alpha = a;
        return true;
    }
    bool AnimatePosition(Vec3 p) override {
        position = p;
        return true;
    }
    // Both start values differ from what the tests expect, so a match shows that the clip
    // delivered something.
    float alpha = -1;
    Vec3 position{9, 9, 9};
};

class ClipPlayerTest : public ::testing::Test {
  protected:
    // The cloud stands at z = 5 so that the tests can tell whether a clip that moves x and y
    // leaves the depth as it was.
    ClipPlayerTest()
        : engine(TestContent()),
          cloud(engine.GetScene().Instantiate("Prefab/Cloud", {0, 0, 5})),
          player(cloud->GetComponent<ClipPlayer>()),
          sprite(cloud->GetComponent<Sprite>()) {}

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame();
    }

    Engine engine;
    SceneObject* cloud;
    ClipPlayer* player;
    Sprite* sprite;
};

TEST_F(ClipPlayerTest, PlaysTheDefaultClipToItsEndThenStops) {
    ASSERT_NE(player, nullptr);
    EXPECT_FALSE(player->IsPlaying());
    player->Play();
    ASSERT_NE(player->CurrentClip(), nullptr);
    EXPECT_EQ(player->CurrentClip()->name, "cloud_on");
    EXPECT_FLOAT_EQ(sprite->Alpha(), 0.2f);               // at once, not a frame later
    EXPECT_EQ(cloud->LocalPosition(), (Vec3{0, -1, 5}));  // x, y only: z stays
    // 18 frames, or 0.15 s, bring alpha halfway from 0.2 to 1, which is 0.6. The 30 that follow
    // run past the end, where the last values stay and playing stops.
    Frames(18);
    EXPECT_NEAR(sprite->Alpha(), 0.6f, 0.02f);
    EXPECT_TRUE(player->IsPlaying());
    Frames(30);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 1.0f);
    EXPECT_EQ(cloud->LocalPosition(), (Vec3{0, 0, 5}));
    EXPECT_FALSE(player->IsPlaying());
}

TEST_F(ClipPlayerTest, PlaysANamedClipAndRefusesAnUnknownOne) {
    EXPECT_TRUE(player->Play("cloud_off"));
    Frames(30);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 0.3f);
    Log::StartCapture();
    // A refused name returns false, logs one line and leaves the clip played before as the current
    // one.
    EXPECT_FALSE(player->Play("cloud_gone"));
    EXPECT_EQ(Log::TakeCaptured().size(), 1u);
    EXPECT_EQ(player->CurrentClip()->name, "cloud_off");
}

TEST_F(ClipPlayerTest, AComponentWithAnimatedPropertiesTakesTheValues) {
    auto* taker = cloud->AddComponent<AlphaTaker>();
    player->Play();
    Frames(40);
    EXPECT_FLOAT_EQ(taker->alpha, 1.0f);
    // The component is handed a whole position, with the object's own z filled in beside the
    // clip's x and y.
    EXPECT_EQ(taker->position, (Vec3{0, 0, 5}));
    EXPECT_FLOAT_EQ(sprite->Alpha(), 1.0f);  // the sprite was never written
    EXPECT_EQ(cloud->LocalPosition(), (Vec3{0, 0, 5}));
    // At the clip's end the sprite and the object would hold 1 and (0, 0, 5) even if they had been
    // written. Playing again tests the start, where the clip's alpha is 0.2 and its y is -1, so a
    // wrong write would show.
    player->Play();
    EXPECT_FLOAT_EQ(taker->alpha, 0.2f);
    EXPECT_FLOAT_EQ(sprite->Alpha(), 1.0f);
    EXPECT_EQ(cloud->LocalPosition(), (Vec3{0, 0, 5}));
}

// A clip remembers where its values went; a component that comes while it plays takes them
// from the next frame on.
TEST_F(ClipPlayerTest, AComponentAddedWhileAClipPlaysTakesTheValuesFromThen) {
    player->Play();
    Frames(10);
    // Ten frames are enough to lift alpha off its first key, so the sprite is known to have been
    // written before the component arrives.
    const float shown = sprite->Alpha();
    EXPECT_GT(shown, 0.2f);
    auto* taker = cloud->AddComponent<AlphaTaker>();
    Frames(30);
    EXPECT_FLOAT_EQ(taker->alpha, 1.0f);
    EXPECT_EQ(taker->position, (Vec3{0, 0, 5}));
    // Compared exactly, since even one more write after the component was added would change the
    // value.
    EXPECT_EQ(sprite->Alpha(), shown) << "the sprite is no longer written";
}

TEST(UiClipTest, AClipFadesAUiGraphicAndMovesItsTransform) {
    Engine engine(TestContent());
    // The empty paths aim both curves at the node that holds the player. Each key gives its time
    // first: [0.5, 0, 8] means x 0 and y 8 at 0.5 s.
    const auto node = nlohmann::json::parse(R"({
      "components": [{"type": "UiRect"}, {"type": "Image", "colour": [1, 0.5, 0.5, 1]},
                     {"type": "ClipPlayer", "clips": [{"name": "dim", "curves": [
                       {"path": "", "property": "alpha", "keys": [[0, 1], [0.5, 0.25]]},
                       {"path": "", "property": "position", "keys": [[0, 0, 0], [0.5, 0, 8]]}]}]}]})");
    SceneObject* ui = BuildNode(engine.GetScene(), node, nullptr, "test");
    ASSERT_NE(ui, nullptr);
    ui->GetComponent<ClipPlayer>()->Play();
    // 120 frames are 1 s, twice the clip's length, so the values of the last keys are the ones
    // left standing.
    for (int i = 0; i < 120; ++i) engine.RunFrame();
    const Rgba colour = ui->GetComponent<Image>()->Colour();
    EXPECT_FLOAT_EQ(colour.a, 0.25f);
    EXPECT_FLOAT_EQ(colour.g, 0.5f) << "only the opacity";
    EXPECT_FLOAT_EQ(ui->LocalPosition().y, 8);
}

// What a clip holds, key for key, to compare clips parsed apart.
void ExpectSameClip(const AnimClip& got, const AnimClip& expected) {
    EXPECT_EQ(got.name, expected.name);
    EXPECT_EQ(got.length, expected.length);
    EXPECT_EQ(got.loop, expected.loop);
    // The size checks are ASSERTs because they leave the function at once; going on would index
    // past the end of the shorter list.
    ASSERT_EQ(got.curves.size(), expected.curves.size());
    for (size_t c = 0; c < got.curves.size(); ++c) {
        const AnimCurve& g = got.curves[c];
        const AnimCurve& e = expected.curves[c];
        EXPECT_EQ(g.path, e.path);
        EXPECT_EQ(g.channel, e.channel);
        EXPECT_EQ(g.width, e.width);
        ASSERT_EQ(g.keys.size(), e.keys.size());
        for (size_t k = 0; k < g.keys.size(); ++k) {
            EXPECT_EQ(g.keys[k].time, e.keys[k].time);
            EXPECT_EQ(g.keys[k].value, e.keys[k].value);
        }
    }
}

// The first copy of a template reads a clip player's entry for every copy: each copy still
// plays what its entry says, and a broken entry is reported on every copy.
TEST(TemplateClipsTest, EveryCopyPlaysWhatItsEntrySays) {
    struct Case {
        // Spliced into the entry right after the clips array, so a text that is not empty has to
        // begin with a comma.
        const char* fields;  // of the player's entry, beside its type and clips
        const char* defaultClip;
        bool playOnEnable, realTime;
        std::vector<std::string> errors;
    };
    // A default clip that is left out or names no clip of the entry falls back to the first one,
    // "grow", without an error. A field of the wrong type is reported and keeps its default, while
    // the valid fields beside it still count: the last case has playOnEnable true.
    const Case cases[] = {
        {"", "grow", false, false, {}},
        {R"(, "defaultClip": "fade", "realTime": true)", "fade", false, true, {}},
        {R"(, "defaultClip": "none", "playOnEnable": false)", "grow", false, false, {}},
        {R"(, "defaultClip": 3, "realTime": "yes", "playOnEnable": true)",
         "grow",
         true,
         false,
         {"test: top: field defaultClip must be a text",
          "test: top: field realTime must be true or false"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Engine engine(TestContent());
        const std::string entry = std::string(R"({"type": "ClipPlayer", "clips": [
            {"name": "grow", "curves": [{"property": "scale", "keys": [[0, 1, 1, 1]]}]},
            {"name": "fade", "curves": [{"property": "alpha", "keys": [[0, 1]]}]}])") +
                                  c.fields + "}";
        test::CheckEachCopy<ClipPlayer>(engine, "test", entry, c.errors, [&](ClipPlayer& player) {
            ASSERT_NE(player.DefaultClip(), nullptr);
            EXPECT_EQ(player.DefaultClip()->name, c.defaultClip);
            EXPECT_EQ(player.playOnEnable, c.playOnEnable);
            EXPECT_EQ(player.realTime, c.realTime);
        });
    }
}

TEST(TemplateClipsTest, CopiesOfATemplateShareEachEntrysClipsParsedOnce) {
    Engine engine(TestContent());
    ObjectTemplate tmpl;
    tmpl.path = "test";
    tmpl.root = nlohmann::json::parse(R"({
      "components": [{"type": "ClipPlayer", "clips": [{"name": "grow", "curves": [
        {"property": "scale", "keys": [[0, 1, 1, 1], [0.5, 2, 2, 1]]}]}]}],
      "children": [{"name": "other", "components": [{"type": "ClipPlayer", "clips": [
        {"name": "fade", "loop": true, "curves": [
          {"path": "", "property": "alpha", "keys": [[0, 1], [0.3, 0]]}]}]}]}]})");
    SceneObject* first = engine.GetScene().Instantiate(&tmpl, nullptr);
    SceneObject* second = engine.GetScene().Instantiate(&tmpl, nullptr);
    ASSERT_TRUE(first && second);
    struct Case {
        const char* child;
        // Refers into tmpl.root, so the template has to stay alive and unchanged while the cases
        // are used.
        const nlohmann::json& entry;
    };
    const auto& childEntry = tmpl.root["children"][0]["components"][0];
    std::vector<const AnimClip*> seen;
    for (const Case& c : {Case{"", tmpl.root["components"][0]}, Case{"other", childEntry}}) {
        auto clipOf = [&](SceneObject* copy) {
            // An empty child name stands for the copy itself, whose player is the one on the
            // template's root.
            SceneObject* on = *c.child ? copy->FindChild(c.child) : copy;
            return on->GetComponent<ClipPlayer>()->DefaultClip();
        };
        const AnimClip* shared = clipOf(first);
        ASSERT_NE(shared, nullptr) << c.child;
        // Compares addresses, not contents: two equal clips parsed separately would fail here.
        EXPECT_EQ(clipOf(second), shared) << "parsed once for both copies: " << c.child;
        // Parses the entry afresh and compares it key by key, so the shared clip is also known to
        // hold what its entry says.
        const auto fresh = ParseClip(c.entry["clips"][0], engine.GetResources(), "clip", "test");
        ExpectSameClip(*shared, *fresh);
        seen.push_back(shared);
    }
    // The first address comes from the root's entry and the second from the child's, so sharing is
    // shown to stop at the entry.
    EXPECT_NE(seen[0], seen[1]) << "each entry keeps its own clips";
}

}  // namespace
}  // namespace lava
