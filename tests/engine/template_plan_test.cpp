// Templates built from their plans: every copy matches the template's JSON node for node, and
// broken entries are reported the same way on every copy; plans follow the registry they were
// made with.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <typeinfo>

#include "platform/core/log.h"
#include "platform/physics/colliders.h"
#include "platform/render/sprite.h"
#include "platform/scene/component_registry.h"
#include "platform/scene/template.h"
#include "support/captured_errors.h"
#include "support/component_copies.h"
#include "support/game_fixture.h"
#include "support/game_tools.h"

namespace lava::game {
namespace {

using ::testing::ElementsAre;

// Returns `absent` only when the key is missing. A key that is there must hold at least three
// numbers, so this suits well-formed templates only.
Vec3 Vec3Of(const nlohmann::json& node, const char* key, Vec3 absent) {
    auto it = node.find(key);
    if (it == node.end()) return absent;
    return {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
}

// Walks a copy beside the JSON it was built from.
void ExpectBuiltAsWritten(const SceneObject& object, const nlohmann::json& node, Engine& engine,
                          const std::string& at) {
    // Traces pile up through the recursion, so a failure deep in the tree prints the path of names
    // down to it.
    SCOPED_TRACE(at);
    // The fallbacks here and below are the values a new object is expected to have when its entry
    // leaves the key out.
    EXPECT_EQ(object.Name(), node.value("name", std::string("Object")));
    EXPECT_EQ(object.Tag(), node.value("tag", std::string("Untagged")));
    // The object holds its layer in the scene's own numbering, so the comparison goes through the
    // name.
    EXPECT_EQ(engine.GetScene().LayerName(object.Layer()),
              node.value("layer", std::string("Default")));
    EXPECT_EQ(object.ActiveSelf(), node.value("active", true));
    const Vec3 position = Vec3Of(node, "position", {0, 0, 0});
    EXPECT_FLOAT_EQ(object.LocalPosition().x, position.x);
    EXPECT_FLOAT_EQ(object.LocalPosition().y, position.y);
    EXPECT_FLOAT_EQ(object.LocalPosition().z, position.z);

    const nlohmann::json entries = node.value("components", nlohmann::json::array());
    // Every entry must have become a component, so this walk does not suit templates with broken
    // entries. The fatal check leaves this call before the loop can index past the end.
    ASSERT_EQ(object.Components().size(), entries.size());
    for (size_t i = 0; i < entries.size(); ++i) {
        const nlohmann::json& entry = entries[i];
        const Component& made = *object.Components()[i];
        // A component freshly made by the registry under the same type name shows which class the
        // copy should have.
        const auto expected = engine.GetComponents().Create(entry["type"].get<std::string>());
        ASSERT_NE(expected, nullptr);
        // typeid on a reference to a polymorphic object gives its actual class, so a component
        // built as the wrong subclass is caught.
        EXPECT_EQ(typeid(made), typeid(*expected)) << "component " << i;
        EXPECT_EQ(made.Enabled(), entry.value("enabled", true)) << "component " << i;
        if (const auto* box = dynamic_cast<const BoxCollider*>(&made)) {
            // The collider's size is read without a check for the key, so every BoxCollider entry
            // walked here has to give one. For a sprite it may be missing.
            EXPECT_FLOAT_EQ(box->Size().x, entry["size"][0].get<float>());
            EXPECT_FLOAT_EQ(box->Size().y, entry["size"][1].get<float>());
            EXPECT_EQ(box->Trigger(), entry.value("trigger", false));
        }
        if (const auto* sprite = dynamic_cast<const Sprite*>(&made)) {
            EXPECT_EQ(sprite->SortingOrder(), entry.value("sortingOrder", 0));
            if (entry.contains("size")) {
                EXPECT_FLOAT_EQ(sprite->Size().x, entry["size"][0].get<float>());
                EXPECT_FLOAT_EQ(sprite->Size().y, entry["size"][1].get<float>());
            }
        }
    }

    const nlohmann::json children = node.value("children", nlohmann::json::array());
    // Children are matched by position, so their order has to be that of the JSON. A wrong count
    // ends this call before Child(i) is asked for one that is not there.
    ASSERT_EQ(object.ChildCount(), children.size());
    for (size_t i = 0; i < children.size(); ++i)
        ExpectBuiltAsWritten(*object.Child(i), children[i], engine,
                             at + "/" + object.Child(i)->Name());
}

class TemplatePlanGameTest : public GameFixture {};

// The first copy makes the plan and the second reuses it: both are the template as written.
TEST_F(TemplatePlanGameTest, EveryCopyOfAFloorIsItsTemplateAsWritten) {
    ASSERT_TRUE(world.Loaded());
    const ObjectTemplate& floor = *GameTools::Init().floorPfb;
    // The same pointer is passed each time, and the JSON in `floor.root` serves as the reference
    // for all three copies.
    for (int copy = 0; copy < 3; ++copy) {
        SceneObject* made = world.GetScene().Instantiate(&floor, nullptr);
        ASSERT_NE(made, nullptr);
        ExpectBuiltAsWritten(*made, floor.root, world.GetEngine(), "copy " + std::to_string(copy));
    }
}

struct Marker : Component {
    int value = 0;
    // A view, not a copy of the text, so whatever it points into has to live at least as long as
    // the label is read.
    std::string_view label = "none";
    // A field that is missing or of the wrong kind leaves the member at its default, which the
    // tests below rely on when they expect 0 and "none".
    void Configure(const Fields& f) override {
        f.Read("value", value);
        f.Read("label", label);
    }
};
// Adds nothing to Component; it is there as a second class that typeid can tell from Marker.
struct OtherMarker : Component {};

TEST(TemplatePlanTest, BrokenEntriesAreReportedInTheirOrderOnEveryCopy) {
    Engine engine{EngineConfig{}};
    engine.GetComponents().Register<Marker>("Marker");
    const ObjectTemplate tmpl{"Broken", nlohmann::json::parse(R"({
      "name": "top", "position": [1, 2], "rotation": "up", "scale": [1, 1, "x"],
      "components": [{"enabled": true}, {"type": "Nothing"}, {"type": "Marker", "value": 1.5}],
      "children": [7, {"name": "low", "layer": "Deep",
                       "components": [{"type": "Marker", "value": 4}]}]})")};
    for (int copy = 0; copy < 2; ++copy) {
        // Started anew for each copy, so the second has to produce the full list by itself and not
        // merely reuse what the first reported.
        Log::StartCapture();
        SceneObject* made = engine.GetScene().Instantiate(&tmpl);
        ASSERT_NE(made, nullptr);
        // The last message belongs to a component of the top object, yet it comes after the one
        // about the broken child: errors in a component's fields are reported after those in the
        // structure of the whole tree.
        EXPECT_THAT(test::TakeCapturedErrors(),
                    ElementsAre("Broken: object top: position must be [x, y, z]",
                                "Broken: object top: rotation must be [x, y, z] in degrees",
                                "Broken: object top: scale must be [x, y, z]",
                                "Broken: object top: a component entry has no type",
                                "Broken: object top: unknown component type Nothing",
                                "Broken: an object entry is not a JSON object",
                                "Broken: top: field value must be a whole number that "
                                "fits 32 bits"))
            << "copy " << copy;
        // The entry 7 is skipped and takes no place, so the object "low" becomes child 0.
        ASSERT_EQ(made->ChildCount(), 1u);
        // 1.5 is rejected and not rounded, so the component exists with its default value.
        EXPECT_EQ(made->GetComponent<Marker>()->value, 0);
        EXPECT_EQ(made->Child(0)->GetComponent<Marker>()->value, 4);
        // No layer of this name is set up in the test, and still it is taken over without an
        // error.
        EXPECT_EQ(engine.GetScene().LayerName(made->Child(0)->Layer()), "Deep");
    }
}

TEST(TemplatePlanTest, ATypeRegisteredAfterACopyIsFoundByTheNext) {
    Engine engine{EngineConfig{}};
    const ObjectTemplate tmpl{"Late", nlohmann::json::parse(R"({
      "components": [{"type": "Marker", "value": 3}]})")};
    Log::StartCapture();
    SceneObject* before = engine.GetScene().Instantiate(&tmpl);
    // The template gives its object no name, so the message carries the default one, Object.
    EXPECT_THAT(test::TakeCapturedErrors(),
                ElementsAre("Late: object Object: unknown component type Marker"));
    // An unknown type costs only the component; the object itself is still made.
    EXPECT_EQ(before->GetComponent<Marker>(), nullptr);

    // The first copy was made while this name was unknown. A plan kept unchanged from then would
    // leave the component out of the next copy too.
    engine.GetComponents().Register<Marker>("Marker");
    SceneObject* after = engine.GetScene().Instantiate(&tmpl);
    ASSERT_NE(after->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(after->GetComponent<Marker>()->value, 3);
}

// Two registries number the same names differently: each engine builds its own types.
TEST(TemplatePlanTest, ATemplateUsedByTwoEnginesBuildsEachOnesTypes) {
    const ObjectTemplate tmpl{"Shared", nlohmann::json::parse(R"({
      "components": [{"type": "A"}, {"type": "B"}]})")};
    Engine first{EngineConfig{}};
    first.GetComponents().Register<Marker>("A");
    first.GetComponents().Register<OtherMarker>("B");
    Engine second{EngineConfig{}};
    // The same two names as in the first engine, but tied to the opposite classes and registered
    // in the opposite order.
    second.GetComponents().Register<Marker>("B");
    second.GetComponents().Register<OtherMarker>("A");
    // The engines take turns, so in the second round each one uses the template after the other
    // has. A plan carried over from the other engine would show as swapped types.
    for (int round = 0; round < 2; ++round) {
        SceneObject* one = first.GetScene().Instantiate(&tmpl);
        SceneObject* two = second.GetScene().Instantiate(&tmpl);
        ASSERT_EQ(one->Components().size(), 2u);
        ASSERT_EQ(two->Components().size(), 2u);
        EXPECT_EQ(typeid(*one->Components()[0]), typeid(Marker)) << round;
        EXPECT_EQ(typeid(*one->Components()[1]), typeid(OtherMarker)) << round;
        EXPECT_EQ(typeid(*two->Components()[0]), typeid(OtherMarker)) << round;
        EXPECT_EQ(typeid(*two->Components()[1]), typeid(Marker)) << round;
    }
}

// A text read as a view points into the template itself, which outlives every copy.
TEST(TemplatePlanTest, TextsReadAsViewsAreTheTemplatesOwn) {
    Engine engine{EngineConfig{}};
    engine.GetComponents().Register<Marker>("Marker");
    const ObjectTemplate tmpl{"Texts", nlohmann::json::parse(R"({
      "components": [{"type": "Marker", "label": "a label longer than a short text"},
                     {"type": "Marker", "label": 12}]})")};
    // Capture begins before the copy is made, so the error about the number 12 given as a label is
    // caught.
    Log::StartCapture();
    SceneObject* made = engine.GetScene().Instantiate(&tmpl);
    EXPECT_THAT(test::TakeCapturedErrors(),
                ElementsAre("Texts: Object: field label must be a text"));
    ASSERT_EQ(made->Components().size(), 2u);
    // get_ref gives the string inside the template's JSON, not a copy, which makes the comparison
    // of addresses below meaningful.
    const auto& written = tmpl.root["components"][0]["label"].get_ref<const std::string&>();
    const std::string_view read = static_cast<const Marker&>(*made->Components()[0]).label;
    EXPECT_EQ(read, written);
    // Equal text would also pass for a copy; the same address shows that the label points into the
    // template.
    EXPECT_EQ(read.data(), written.data());
    // The number is no text, so this label keeps its default and is not turned into "12".
    EXPECT_EQ(static_cast<const Marker&>(*made->Components()[1]).label, "none");
}

// The first copy of a template reads a sprite's entry for every copy: each copy still holds
// what its entry says over a sprite's defaults, and a broken entry is reported on every copy.
TEST(TemplatePlanTest, EveryCopysSpriteIsWhatItsEntrySays) {
    using Mode = Sprite::DrawMode;
    // One sprite entry with the values each copy must end up with and the errors each copy must
    // log, in that order.
    struct Case {
        const char* fields;  // of the sprite's entry, beside its type
        int sortingOrder;
        Vec2 size;
        Rgba colour;
        bool flipX, flipY;
        Vec2 pivot;
        Mode mode;
        std::vector<std::string> errors;
    };
    // The first case leaves out every field and so states the defaults. The second sets them all,
    // and the third gives the colour as numbers. In the fourth each broken field falls back to its
    // default and logs one error, while the valid flipY after them still takes effect.
    const Case cases[] = {
        {"", 0, {}, Rgba::White(), false, false, {0.5f, 0.5f}, Mode::Stretch, {}},
        {R"(, "sortingOrder": 3, "size": [2, 1], "colour": "#ff0000", "flipX": true,
              "flipY": true, "pivot": [0, 1], "drawMode": "tile")",
         3,
         {2, 1},
         Rgba::Hex(0xff0000),
         true,
         true,
         {0, 1},
         Mode::Tile,
         {}},
        {R"(, "drawMode": "stretch", "colour": [0, 0, 1, 0.5], "flipY": false)",
         0,
         {},
         Rgba{0, 0, 1, 0.5f},
         false,
         false,
         {0.5f, 0.5f},
         Mode::Stretch,
         {}},
        {R"(, "sortingOrder": 1.5, "size": "big", "colour": 7, "flipX": "yes", "pivot": [1],
              "drawMode": "spiral", "flipY": true)",
         0,
         {},
         Rgba::White(),
         false,
         true,
         {0.5f, 0.5f},
         Mode::Stretch,
         {"Sprites: top: field sortingOrder must be a whole number that fits 32 bits",
          "Sprites: top: field size must be [x, y]",
          "Sprites: top: field colour must be [r, g, b, a] or \"#rrggbb\"",
          "Sprites: top: field flipX must be true or false",
          "Sprites: top: field pivot must be [x, y]",
          "sprite on top: drawMode must be stretch or tile"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // Each case has an engine of its own, so no case depends on what an earlier one registered
        // or built.
        Engine engine{EngineConfig{}};
        // The extra fields go straight behind the type, which is why they are either empty or
        // begin with a comma.
        const std::string entry = std::string(R"({"type": "Sprite")") + c.fields + "}";
        // The template's name, "Sprites", comes back at the start of the field errors. The lambda
        // holds references to `c`, so it may only be called while this round of the loop lasts.
        test::CheckEachCopy<Sprite>(engine, "Sprites", entry, c.errors, [&](Sprite& sprite) {
            EXPECT_EQ(sprite.SortingOrder(), c.sortingOrder);
            EXPECT_EQ(sprite.Size(), c.size);
            EXPECT_EQ(sprite.Colour(), c.colour);
            EXPECT_EQ(sprite.flipX, c.flipX);
            EXPECT_EQ(sprite.flipY, c.flipY);
            EXPECT_EQ(sprite.pivot, c.pivot);
            EXPECT_EQ(sprite.drawMode, c.mode);
        });
    }
}

TEST(FieldIndexTest, FindsEachKeyOfItsEntryAndNoOther) {
    // Being const, the entry cannot gain keys through the [] lookups below, so the addresses taken
    // from it stay valid. It also has to outlive the index, whose results point into it.
    const auto entry =
        nlohmann::json::parse(R"({"size": 1, "sizes": 2, "x": 3, "type": "T", "": 4})");
    const FieldIndex index(entry);
    struct Case {
        const char* key;
        const nlohmann::json* expected;
    };
    // The misses lie close to real keys: one letter short, the same length with another last
    // letter, another case, and one letter too long. The empty key is a key like the others and
    // must be found.
    const Case cases[] = {{"size", &entry["size"]}, {"sizes", &entry["sizes"]},
                          {"type", &entry["type"]}, {"", &entry[""]},
                          {"siz", nullptr},         {"sizf", nullptr},
                          {"Size", nullptr},        {"sizesx", nullptr}};
    // Compares addresses, so Find has to return the entry's own value and not an equal copy of it.
    for (const Case& c : cases) EXPECT_EQ(index.Find(c.key), c.expected) << '"' << c.key << '"';
}

}  // namespace
}  // namespace lava::game
