// Toggles and their listeners; text rendered with the game's CJK font.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/render/picture.h"
#include "platform/render/sprite.h"
#include "platform/uikit/canvas.h"
#include "platform/uikit/font_library.h"
#include "platform/uikit/toggle.h"
#include "platform/uikit/ui.h"
#include "platform/uikit/ui_image.h"
#include "platform/uikit/ui_text.h"

namespace lava {
namespace {

class ToggleTest : public ::testing::Test {
  protected:
    ToggleTest() : engine_({}) {
        canvas_ = engine_.GetScene().CreateObject("Canvas");
        canvas_->AddComponent<Canvas>();
    }

    // The listener takes the name by value because it outlives this call. The toggle starts off,
    // and its changes are logged as "music on" or "music off".
    Toggle* MakeToggle(const std::string& name) {
        SceneObject* o = engine_.GetScene().CreateObject(name, canvas_);
        o->AddComponent<Image>();
        Toggle* t = o->AddComponent<Toggle>();
        t->AddValueChangedListener(
            [this, name](bool on) { heard_.push_back(name + (on ? " on" : " off")); });
        return t;
    }

    Engine engine_;
    SceneObject* canvas_;
    // One log for all toggles of a test, so the order of changes between two of them can be
    // checked as well.
    std::vector<std::string> heard_;
};

// The silent set does change the state, which is why the SetIsOn(false) after it is no change and
// adds nothing to the log. Only the first switch to on is heard.
TEST_F(ToggleTest, ListenersHearOnlyRealChanges) {
    Toggle* t = MakeToggle("music");
    t->SetIsOn(false);
    EXPECT_TRUE(heard_.empty()) << "set to the value it already has";
    t->SetIsOn(true);
    t->SetIsOn(true);
    t->SetIsOnWithoutNotify(false);
    t->SetIsOn(false);
    EXPECT_EQ(heard_, (std::vector<std::string>{"music on"}));
    EXPECT_FALSE(t->IsOn());
}

// The log fixes the order: the toggle being replaced reports off before the new one reports on.
// The refused click at the end must leave no entry either.
TEST_F(ToggleTest, AnExclusivePairSwitchesTheOtherOffAndKeepsOneOn) {
    auto* group = engine_.GetScene().CreateObject("togs", canvas_)->AddComponent<ToggleGroup>();
    Toggle* slide = MakeToggle("slide");
    Toggle* buttons = MakeToggle("buttons");
    slide->SetGroup(group);
    buttons->SetGroup(group);
    slide->SetIsOn(true);
    buttons->SetIsOn(true);
    EXPECT_FALSE(slide->IsOn());
    // Clicking the one that is on cannot switch the pair off.
    buttons->OnPointerClick({});
    EXPECT_TRUE(buttons->IsOn());
    EXPECT_EQ(heard_, (std::vector<std::string>{"slide on", "slide off", "buttons on"}));
}

// The first click travels the full route from injected events through hit testing. The second
// calls the handler directly, so the toggle itself has to refuse it; a flip would have logged "sfx
// off".
TEST_F(ToggleTest, AClickFlipsItUnlessItIsNotInteractable) {
    Toggle* t = MakeToggle("sfx");
    engine_.InjectEvent(InputEvent::Pointer(InputEvent::Type::PointerDown, 1, 270, 480));
    engine_.InjectEvent(InputEvent::Pointer(InputEvent::Type::PointerUp, 1, 270, 480));
    engine_.RunFrame();
    t->SetInteractable(false);
    t->OnPointerClick({});
    EXPECT_EQ(heard_, (std::vector<std::string>{"sfx on"}));
}

// Glyph pictures of single characters at one size, to compare with each other.
struct Glyph {
    std::string text;
    // Null when the font library gives no picture; covered then stays 0, and tests must check
    // before they dereference it.
    std::shared_ptr<Picture> bitmap;
    int covered = 0;  // pixels more than half covered
};

// The low byte of a pixel is its alpha, and coverage is counted from that alone. The fixed size
// makes pictures of different characters comparable.
Glyph Render(FontLibrary& fonts, const std::string& text) {
    TextStyle style;
    style.pixelSize = 48;
    Glyph g{text, fonts.Render(text, style)};
    if (g.bitmap)
        for (int y = 0; y < g.bitmap->Height(); ++y)
            for (int x = 0; x < g.bitmap->Width(); ++x)
                g.covered += (g.bitmap->PixelAt(x, y) & 0xff) > 128;
    return g;
}

// Compares alpha only, so two pictures of the same shape in different colours count as the same.
// Different sizes settle it before any pixel is read, which also keeps the reads of b in range.
bool SamePixels(const Picture& a, const Picture& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
    for (int y = 0; y < a.Height(); ++y)
        for (int x = 0; x < a.Width(); ++x)
            if ((a.PixelAt(x, y) & 0xff) != (b.PixelAt(x, y) & 0xff)) return false;
    return true;
}

// A missing glyph still renders as something, so having a picture with ink proves little. The test
// therefore draws a character the font lacks and demands that each real one looks different from
// it.
TEST(TextTest, ChineseTextRendersRealGlyphsNotMissingGlyphBoxes) {
    Engine engine({});
    FontLibrary& fonts = engine.GetUi().Fonts();
    const std::string& font = FontLibrary::DefaultFont();
    constexpr uint32_t kUnassigned = 0x10FFFD;  // a private-use code point no font has
    // If the font had this glyph, the picture below would be no sample of a missing one and the
    // comparisons would mean nothing.
    ASSERT_FALSE(fonts.HasGlyph(font, kUnassigned));
    Glyph missing = Render(fonts, "\xF4\x8F\xBF\xBD");
    ASSERT_TRUE(missing.bitmap);

    // The text goes to Render and the code point to HasGlyph, so the two halves of a pair must
    // name the same character.
    const std::vector<std::pair<std::string, uint32_t>> chars = {
        {"钱", 0x94B1}, {"不", 0x4E0D}, {"够", 0x591F}, {"呢", 0x5462}};
    std::vector<Glyph> glyphs;
    for (const auto& [text, codepoint] : chars) {
        EXPECT_TRUE(fonts.HasGlyph(font, codepoint)) << text;
        glyphs.push_back(Render(fonts, text));
        // Stops the test here, as the checks after it dereference the picture.
        ASSERT_TRUE(glyphs.back().bitmap) << text;
        EXPECT_GT(glyphs.back().covered, 100) << text << " has ink";
        EXPECT_FALSE(SamePixels(*glyphs.back().bitmap, *missing.bitmap)) << text;
    }
    for (size_t i = 0; i < glyphs.size(); ++i)
        for (size_t j = i + 1; j < glyphs.size(); ++j)
            EXPECT_FALSE(SamePixels(*glyphs[i].bitmap, *glyphs[j].bitmap))
                << glyphs[i].text << " and " << glyphs[j].text;
}

// Caching is checked by address: the same pointer from DrawnPicture means that nothing was
// rendered again.
TEST(TextTest, ALabelRendersItsTextOnceUntilItChanges) {
    Engine engine({});
    SceneObject* canvas = engine.GetScene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* o = engine.GetScene().CreateObject("txt_name", canvas);
    o->AddComponent<UiRect>()->SetSizeDelta({600, 100});
    Text* text = o->AddComponent<Text>();
    text->SetFontSize(48);
    text->SetText("钱不够呢");
    const Picture* first = text->DrawnPicture();
    ASSERT_NE(first, nullptr);
    // Four full-width glyphs side by side, rendered at the screen's pixel size (half a unit).
    EXPECT_GT(first->Width(), 4 * 20);
    // A font size of 48 units is 24 pixels on this screen, so a picture 48 rows high would have
    // been rendered in units.
    EXPECT_LT(first->Height(), 48);
    EXPECT_EQ(text->DrawnPicture(), first);
    text->SetColour(Rgba::Hex(0xFFEF4C));
    EXPECT_EQ(text->DrawnPicture(), first) << "a colour change needs no new rendering";
    // Copied now, because the first picture must not be read once the text has changed.
    int fourWide = first->Width();
    text->SetText("钱不够");  // the old rendering goes
    const Picture* second = text->DrawnPicture();
    ASSERT_NE(second, nullptr);
    EXPECT_LT(second->Width(), fourWide);
    // Empty text gives no picture at all, so whoever draws a label has to expect null.
    text->SetText("");
    EXPECT_EQ(text->DrawnPicture(), nullptr);
}

// Without ink the row stays 0 and says nothing, so look at the count first.
struct InkCentre {
    int count = 0;
    float y = 0;  // mean row, down
};

// Opaque pixels of one colour, as 0xRRGGBB.
InkCentre InkOf(const Picture& picture, uint32_t rgb) {
    InkCentre ink;
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            uint32_t p = picture.PixelAt(x, y);
            // Leaves out the blended edges and the soft part of a shadow, whose alpha is lower.
            if ((p & 0xff) < 250) continue;
            uint32_t c = p >> 8;
            bool near = true;
            for (int shift : {0, 8, 16}) {
                // Every channel may be off by up to 39. Against 0xff0000, 0xf01010 differs by -15,
                // 16 and 16 and counts as red; 0xd00000 is 47 short in the red channel and does
                // not.
                int d = int((c >> shift) & 0xff) - int((rgb >> shift) & 0xff);
                near = near && d > -40 && d < 40;
            }
            if (!near) continue;
            ++ink.count;
            ink.y += float(y);
        }
    }
    if (ink.count) ink.y /= float(ink.count);
    return ink;
}

// Red outline and blue glyphs can be told apart in the finished picture, so their amounts and mean
// rows can be compared.
TEST(TextTest, AnOutlineRingsTheGlyphsInItsOwnColourAndAnOffsetOneFallsBelowThem) {
    struct Case {
        const char* name;
        Text::Outline outline;
        int grownBy;        // pixels the picture grows by, each way
        float shadowBelow;  // least rows the ring's centre lies below the glyphs'
    };
    const Rgba red{1, 0, 0, 1};
    // The ring's 8 units are 4 pixels, plus 1 spare, on both sides: 10 in all. Its centre should
    // match the glyphs', and -0.5 allows for half a row of error. The shadow's offset of -12 units
    // is 6 pixels down, of which at least 4 must show; its 0 for growth leaves the size unchecked.
    const std::vector<Case> cases{
        {"none", {}, 0, 0},
        {"ring", {.width = 8, .softness = 0, .offset = {}, .colour = red}, 2 * (4 + 1), -0.5f},
        {"soft shadow", {.width = 4, .softness = 4, .offset = {0, -12}, .colour = red}, 0, 4},
    };
    Engine engine({});
    SceneObject* canvas = engine.GetScene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* o = engine.GetScene().CreateObject(c.name, canvas);
        o->AddComponent<UiRect>()->SetSizeDelta({600, 100});
        Text* text = o->AddComponent<Text>();
        text->SetFontSize(48);
        text->SetText("钱不够呢");
        // The half opacity must stay out of the picture: InkOf skips pixels below an alpha of 250,
        // so faded glyphs would count as none.
        text->SetColour(Rgba{0, 0, 1, 0.5f});
        // Measured before the outline is set, to have a size to compare with afterwards.
        const Vec2 plain = text->RenderedSize();
        text->SetOutline(c.outline);
        const Picture* picture = text->DrawnPicture();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(text->RenderedSize(), plain) << "the outline moves no layout";

        const InkCentre ring = InkOf(*picture, 0xff0000);
        const InkCentre glyphs = InkOf(*picture, 0x0000ff);
        if (c.outline.width == 0) {
            EXPECT_EQ(ring.count, 0);
            continue;
        }
        EXPECT_GT(glyphs.count, 100) << "the glyphs keep the text's colour";
        EXPECT_GT(ring.count, glyphs.count / 2);
        EXPECT_GT(ring.y - glyphs.y, c.shadowBelow);
        if (c.grownBy > 0) {
            // Turns canvas units into pixels, rounded to the nearest: 193 units give 96.5 + 0.5,
            // so 97 pixels.
            EXPECT_EQ(picture->Width(), int(plain.x * 0.5f + 0.5f) + c.grownBy);
            EXPECT_EQ(picture->Height(), int(plain.y * 0.5f + 0.5f) + c.grownBy);
        }
        // The text's opacity fades glyphs and outline together, through the mesh.
        for (const UiVertex& v : text->Mesh().vertices) EXPECT_EQ(v.colour, (Rgba{1, 1, 1, 0.5f}));
    }
}

// A picture shown both in the world and in the UI is decoded once and shared.
TEST(ImageTest, SharesItsPictureWithSpritesOfTheSamePath) {
    Engine engine({});
    SceneObject* canvas = engine.GetScene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    SceneObject* icon = engine.GetScene().CreateObject("img_coin", canvas);
    Image* image = icon->AddComponent<Image>();
    image->SetPicture("Pictures/dot");
    Sprite* sprite = engine.GetScene().CreateObject("coin")->AddComponent<Sprite>();
    sprite->SetPicture("Pictures/dot");
    // Has to come before the comparison, since two null pointers would be equal too.
    ASSERT_NE(image->DrawnPicture(), nullptr);
    // Equal addresses, not just equal pixels, show that the image and the sprite hold one picture.
    EXPECT_EQ(image->DrawnPicture(), sprite->GetPicture().get());
    EXPECT_EQ(image->PictureSize(),
              (Vec2{float(sprite->GetPicture()->Width()), float(sprite->GetPicture()->Height())}));
}

}  // namespace
}  // namespace lava
