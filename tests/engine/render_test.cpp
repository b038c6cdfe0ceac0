// The world pass and the screen layer, checked on pixels of frames rendered offscreen.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/engine/engine.h"
#include "platform/render/camera.h"
#include "platform/render/draw_context.h"
#include "platform/render/particles.h"
#include "platform/render/picture.h"
#include "platform/render/renderer.h"
#include "platform/render/sprite.h"
#include "platform/render/tiled_strip.h"
#include "platform/uikit/canvas.h"
#include "platform/uikit/ui_image.h"

namespace lava {
namespace {

constexpr uint32_t kRed = 0xff0000ff, kGreen = 0x00ff00ff, kBlue = 0x0000ffff, kYellow = 0xffff00ff,
                   kWhite = 0xffffffff, kBackground = 0x000000ff;

class RenderTest : public ::testing::Test {
  protected:
    void Open(ScreenSize size, float halfHeight) {
        BackendConfig backend;
        backend.size = size;
        backend.offscreenRendering = true;
        EngineConfig config;
        config.backend = MakeHeadlessBackend(backend);
        config.contentDir = LAVA_TEST_DATA;
        config.seed = 42;
        engine = std::make_unique<Engine>(std::move(config));
        engine->GetRenderer().clearColour = Rgba{0, 0, 0, 1};
        camera = engine->GetScene().CreateObject("camera")->AddComponent<Camera>();
        camera->Object().SetWorldPosition({0, 0, -10});
        camera->SetOrthographicSize(halfHeight);
    }

    Sprite* AddSprite(const char* picture, Vec2 size, Vec3 at, Vec3 euler = {}) {
        SceneObject* o = engine->GetScene().CreateObject(picture);
        o->SetWorldPosition(at);
        o->SetLocalEulerAngles(euler);
        auto* sprite = o->AddComponent<Sprite>();
        sprite->SetPicture(std::string_view(picture));
        sprite->SetSize(size);
        return sprite;
    }

    // The frame as the screenshot writes it, read back as a picture.
    std::shared_ptr<Picture> Shot() {
        // ctest runs every case as a process of its own, side by side: one file per process.
        std::string file =
            ::testing::TempDir() + "render_test_shot_" + std::to_string(getpid()) + ".png";
        if (!engine->GetRenderer().SaveScreenshot(file)) return nullptr;
        auto shot = Picture::LoadFile(file);
        // Now, before the next shot writes over the file.
        if (shot) shot->Decode();
        return shot;
    }

    Scene& GetScene() { return engine->GetScene(); }

    std::unique_ptr<Engine> engine;
    Camera* camera = nullptr;
};

TEST_F(RenderTest, EqualSortingOrdersKeepTheirFirstEnabledOrder) {
    Open({80, 80}, 4);
    Sprite* a = AddSprite("Pictures/frame_a", {8, 8}, {0, 0, 0});
    Sprite* b = AddSprite("Pictures/frame_b", {8, 8}, {0, 0, 0});
    Sprite* below = AddSprite("Pictures/quadrants", {8, 8}, {0, 0, 0});
    Sprite* d = AddSprite("Pictures/stripes", {8, 8}, {0, 0, 0});
    below->SetSortingOrder(-1);
    using Order = std::vector<Drawable*>;
    EXPECT_EQ(engine->GetRenderer().DrawOrder(), (Order{below, a, b, d}));
    a->Object().SetActive(false);
    EXPECT_EQ(engine->GetRenderer().DrawOrder(), (Order{below, b, d}));
    a->Object().SetActive(true);
    for (int i = 0; i < 3; ++i) engine->RunFrame();
    EXPECT_EQ(engine->GetRenderer().DrawOrder(), (Order{below, a, b, d}));
    d->SetEnabled(false);
    // The last drawn of equal orders covers the others.
    auto shot = Shot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->PixelAt(40, 40), kBlue);
    b->SetSortingOrder(-2);
    EXPECT_EQ(engine->GetRenderer().DrawOrder(), (Order{b, below, a}));
    EXPECT_EQ(Shot()->PixelAt(40, 40), kRed);
}

TEST_F(RenderTest, TurnsAndMirrorsOfTheObjectShowOnTheSprite) {
    struct Case {
        const char* what;
        Vec3 euler;
        bool flipX;
        uint32_t upperLeft, upperRight, lowerLeft, lowerRight;
    };
    const Case cases[] = {
        {"upright", {0, 0, 0}, false, kRed, kBlue, kGreen, kYellow},
        {"turned about the vertical axis", {0, 180, 0}, false, kBlue, kRed, kYellow, kGreen},
        {"flipped", {0, 0, 0}, true, kBlue, kRed, kYellow, kGreen},
        {"turned about the depth axis", {0, 0, 180}, false, kYellow, kGreen, kBlue, kRed},
        {"a quarter turn anticlockwise", {0, 0, 90}, false, kBlue, kYellow, kRed, kGreen},
        {"turned about the horizontal axis", {180, 0, 0}, false, kGreen, kYellow, kRed, kBlue},
        {"turned twice about the vertical axis", {0, 360, 0}, false, kRed, kBlue, kGreen, kYellow},
    };
    for (const Case& c : cases) {
        Open({80, 80}, 4);  // 10 pixels per unit; the sprite covers pixels 20 to 60
        AddSprite("Pictures/quadrants", {4, 4}, {0, 0, 0}, c.euler)->flipX = c.flipX;
        auto shot = Shot();
        ASSERT_NE(shot, nullptr);
        EXPECT_EQ(shot->PixelAt(30, 30), c.upperLeft) << c.what;
        EXPECT_EQ(shot->PixelAt(50, 30), c.upperRight) << c.what;
        EXPECT_EQ(shot->PixelAt(30, 50), c.lowerLeft) << c.what;
        EXPECT_EQ(shot->PixelAt(50, 50), c.lowerRight) << c.what;
        EXPECT_EQ(shot->PixelAt(10, 10), kBackground) << c.what;
    }
}

TEST_F(RenderTest, ATiltedParentSquashesItsChildSprite) {
    Open({80, 80}, 4);
    SceneObject* parent = GetScene().CreateObject("parent");
    parent->SetLocalEulerAngles({60, 0, 0});  // cos 60: half as tall on screen
    Sprite* s = AddSprite("Pictures/quadrants", {4, 4}, {0, 0, 0});
    s->Object().SetParent(parent, false);
    auto shot = Shot();
    EXPECT_EQ(shot->PixelAt(30, 27), kBackground);
    EXPECT_EQ(shot->PixelAt(30, 33), kRed);
    EXPECT_EQ(shot->PixelAt(50, 47), kYellow);
    EXPECT_EQ(shot->PixelAt(50, 53), kBackground);
}

// The software renderer keeps pictures ready at their drawn size and tint between frames.
TEST_F(RenderTest, ASpriteShowsItsNewSizeAndColourOnTheNextFrame) {
    Open({80, 80}, 4);
    Sprite* s = AddSprite("Pictures/quadrants", {4, 4}, {0, 0, 0});
    EXPECT_EQ(Shot()->PixelAt(15, 15), kBackground);
    s->SetSize({6, 6});  // pixels 10 to 70
    auto grown = Shot();
    EXPECT_EQ(grown->PixelAt(15, 15), kRed);
    EXPECT_EQ(grown->PixelAt(65, 15), kBlue);
    s->SetColour(Rgba{1, 1, 0, 1});
    auto tinted = Shot();
    EXPECT_EQ(tinted->PixelAt(15, 15), kRed);
    EXPECT_EQ(tinted->PixelAt(65, 15), kBackground);
    s->SetColour(Rgba{1, 1, 1, 0.5f});
    uint32_t halfRed = Shot()->PixelAt(15, 15);
    EXPECT_NEAR(int(halfRed >> 24), 128, 2);
    EXPECT_EQ(halfRed & 0x00ffff00u, 0u);
    s->SetSize({4, 4});
    s->SetColour(Rgba::White());
    EXPECT_EQ(Shot()->PixelAt(15, 15), kBackground);
}

TEST_F(RenderTest, TiledStripScrollsByItsWrappedTextureOffset) {
    const uint32_t stripes[] = {kRed, kGreen, kBlue, kWhite};
    struct Case {
        float offset;
        int firstStripe;
    };
    const Case cases[] = {{0, 0}, {0.25f, 1}, {1.25f, 1}, {-0.75f, 1}, {0.5f, 2}, {7.75f, 3}};
    for (const Case& c : cases) {
        Open({80, 80}, 4);
        SceneObject* o = GetScene().CreateObject("lava top");
        auto* strip = o->AddComponent<TiledStrip>();
        strip->SetPicture(engine->GetResources().Load<Picture>("Pictures/stripes"));
        strip->SetSize({8, 2});
        strip->SetTileSize({4, 2});  // two repeats across the screen: stripes 10 pixels wide
        strip->SetTextureOffset({c.offset, 0});
        auto shot = Shot();
        ASSERT_NE(shot, nullptr);
        for (int column = 0; column < 8; ++column)
            EXPECT_EQ(shot->PixelAt(5 + 10 * column, 40), stripes[(c.firstStripe + column) % 4])
                << "offset " << c.offset << " column " << column;
        EXPECT_EQ(shot->PixelAt(40, 20), kBackground);
    }
}

// Tiles whose edges fall between pixels still meet: no column of the background shows through.
TEST_F(RenderTest, TilesThatMeetBetweenPixelsLeaveNoBareColumn) {
    struct Case {
        float tileWidth;  // world units; the screen has 10 pixels a unit
        float offset;
    };
    const Case cases[] = {{0.33f, 0}, {1.17f, 0.4f}, {2.05f, 0.73f}};
    for (const Case& c : cases) {
        Open({80, 80}, 4);
        SceneObject* o = GetScene().CreateObject("lava top");
        o->SetWorldPosition({0.013f, 0, 0});
        auto* strip = o->AddComponent<TiledStrip>();
        strip->SetPicture(engine->GetResources().Load<Picture>("Pictures/stripes"));
        strip->SetSize({7.9f, 2});
        strip->SetTileSize({c.tileWidth, 2});
        strip->SetTextureOffset({c.offset, 0});
        auto shot = Shot();
        ASSERT_NE(shot, nullptr);
        for (int x = 1; x < 79; ++x)
            ASSERT_NE(shot->PixelAt(x, 40), kBackground)
                << "tile " << c.tileWidth << " offset " << c.offset << " column " << x;
    }
}

TEST_F(RenderTest, AMissingPictureIsLoggedOnceAndDrawsNothing) {
    Open({80, 80}, 4);
    Log::StartCapture();
    AddSprite("Pictures/nowhere", {8, 8}, {0, 0, 0});
    AddSprite("Pictures/nowhere", {8, 8}, {0, 0, 0});
    engine->RunFrame();
    auto shot = Shot();
    auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find("Pictures/nowhere"), std::string::npos);
    EXPECT_EQ(shot->PixelAt(40, 40), kBackground);
}

// A stand-in for the UI: a bar, a turned picture and a triangle, in pixels.
class Hud : public ScreenLayer {
  public:
    explicit Hud(std::shared_ptr<Picture> icon) : icon_(std::move(icon)) {}
    void DrawScreen(DrawContext& ctx) override {
        ctx.FillRect({0, 0, 80, 10}, Rgba{0, 1, 0, 1});
        ctx.Quad(icon_.get(), {50, 50, 20, 20}, {.rotationDegrees = 90});
        MeshVertex triangle[3] = {{{0, 79}, Rgba{1, 1, 0, 1}, {}},
                                  {{20, 79}, Rgba{1, 1, 0, 1}, {}},
                                  {{0, 59}, Rgba{1, 1, 0, 1}, {}}};
        int indices[3] = {0, 1, 2};
        ctx.Mesh(triangle, indices);
    }

  private:
    std::shared_ptr<Picture> icon_;
};

TEST_F(RenderTest, TheScreenLayerDrawsInPixelsOverTheWorld) {
    Open({80, 80}, 4);
    AddSprite("Pictures/frame_b", {8, 8}, {0, 0, 0});
    Hud hud(engine->GetResources().Load<Picture>("Pictures/quadrants"));
    engine->GetRenderer().SetScreenLayer(&hud);
    auto shot = Shot();
    engine->GetRenderer().SetScreenLayer(nullptr);
    EXPECT_EQ(shot->PixelAt(40, 5), kGreen);
    EXPECT_EQ(shot->PixelAt(40, 30), kBlue);
    // A quarter turn clockwise on screen puts the picture's top left (red) at the top right.
    EXPECT_EQ(shot->PixelAt(65, 55), kRed);
    EXPECT_EQ(shot->PixelAt(55, 55), kGreen);
    EXPECT_EQ(shot->PixelAt(3, 76), kYellow);
    EXPECT_EQ(shot->PixelAt(18, 62), kBlue);  // beyond the triangle's long side
}

// A picture over the screen layer's corner, for the frames that change what it shows.
class Badge : public ScreenLayer {
  public:
    void DrawScreen(DrawContext& ctx) override {
        if (picture) ctx.Quad(picture.get(), {0, 0, 8, 8}, {.colour = colour});
    }
    std::shared_ptr<Picture> picture;
    Rgba colour = Rgba::White();
};

// A frame that would draw what the frame shown drew is not drawn again; any change of what is
// drawn, even a picture made in the place of a freed one, draws it.
TEST_F(RenderTest, AFrameIsDrawnOnlyWhenWhatItShowsChanges) {
    Open({80, 80}, 4);
    Sprite* sprite = AddSprite("Pictures/quadrants", {4, 4}, {0, 0, 0});
    Badge badge;
    badge.picture = Picture::FromPixels(1, 1, {kRed});
    Renderer& renderer = engine->GetRenderer();
    renderer.SetScreenLayer(&badge);
    struct Step {
        const char* what;
        std::function<void()> change;
        bool drawn;
    };
    const Step steps[] = {
        {"the first frame", [] {}, true},
        {"the same again", [] {}, false},
        {"the sprite moved",
         [&] {
             sprite->Object().SetWorldPosition({0.5f, 0, 0});
         },
         true},
        {"its colour",
         [&] {
             sprite->SetColour(Rgba{1, 1, 0, 1});
         },
         true},
        {"the same again", [] {}, false},
        {"the clear colour",
         [&] {
             renderer.clearColour = Rgba{0, 0, 0.5f, 1};
         },
         true},
        {"the badge's tint",
         [&] {
             badge.colour = Rgba{1, 1, 1, 0.5f};
         },
         true},
        {"a new badge where the old one was freed",
         [&] {
             badge.picture.reset();
             badge.picture = Picture::FromPixels(1, 1, {kGreen});
         },
         true},
        {"the same again", [] {}, false},
        {"the sprite gone", [&] { sprite->SetEnabled(false); }, true},
        {"the same again", [] {}, false},
    };
    for (const Step& step : steps) {
        step.change();
        EXPECT_EQ(renderer.Draw(), step.drawn) << step.what;
    }
    renderer.SetScreenLayer(nullptr);
}

// Fills, clips and pictures cut by the screen's edge, as the screen layer draws them.
class EdgesAndBlends : public ScreenLayer {
  public:
    explicit EdgesAndBlends(std::shared_ptr<Picture> quadrants)
        : quadrants_(std::move(quadrants)) {}
    void DrawScreen(DrawContext& ctx) override {
        ctx.FillRect({0, 0, 80, 80}, Rgba{0.5f, 0.5f, 0.5f, 1});
        ctx.Quad(quadrants_.get(), {-20, 0, 40, 40});  // only its right half is on screen
        ctx.SetClip({40, 40, 20, 20});
        ctx.FillRect({30, 30, 60, 60}, Rgba{0, 0, 1, 1});
        ctx.ClearClip();
        ctx.FillRect({70, 0, 10, 10}, Rgba{0, 0, 1, 0.5f});
        ctx.Quad(quadrants_.get(), {70, 20, 10, 10}, {.colour = Rgba{1, 1, 1, 0.5f}});
    }

  private:
    std::shared_ptr<Picture> quadrants_;
};

TEST_F(RenderTest, FillsClipsAndCutPicturesLandWhereTheyShould) {
    Open({80, 80}, 4);
    EdgesAndBlends layer(engine->GetResources().Load<Picture>("Pictures/quadrants"));
    engine->GetRenderer().SetScreenLayer(&layer);
    auto shot = Shot();
    engine->GetRenderer().SetScreenLayer(nullptr);
    ASSERT_NE(shot, nullptr);
    constexpr uint32_t kGrey = 0x808080ff;
    EXPECT_EQ(shot->PixelAt(5, 5), kBlue);     // the cut picture's top right
    EXPECT_EQ(shot->PixelAt(5, 35), kYellow);  // and its bottom right
    EXPECT_EQ(shot->PixelAt(25, 5), kGrey);
    EXPECT_EQ(shot->PixelAt(45, 45), kBlue);  // inside the clip
    EXPECT_EQ(shot->PixelAt(59, 59), kBlue);
    EXPECT_EQ(shot->PixelAt(35, 45), kGrey);  // outside it
    EXPECT_EQ(shot->PixelAt(65, 65), kGrey);
    // Half blue over grey, by a fill and by a faded picture's blue quarter.
    for (uint32_t half : {shot->PixelAt(75, 5), shot->PixelAt(78, 21)}) {
        EXPECT_NEAR(int(half >> 24), 0x40, 2);
        EXPECT_NEAR(int(half >> 16 & 0xff), 0x40, 2);
        EXPECT_NEAR(int(half >> 8 & 0xff), 0xbf, 2);
    }
}

// Meshes over white, each a 20 x 20 square with its corners' alphas (top left, top right, bottom
// right, bottom left): clear, nearly clear, clear on one side only.
class FadedMeshes : public ScreenLayer {
  public:
    static constexpr std::array<std::array<float, 4>, 3> kAlphas{
        {{0, 0, 0, 0}, {2.0f / 255, 2.0f / 255, 2.0f / 255, 2.0f / 255}, {0, 1, 1, 0}}};

    void DrawScreen(DrawContext& ctx) override {
        ctx.FillRect({0, 0, 80, 80}, Rgba{1, 1, 1, 1});
        for (size_t i = 0; i < kAlphas.size(); ++i) {
            float x = 20.0f * float(i);
            const auto& a = kAlphas[i];
            MeshVertex square[4] = {{{x, 0}, Rgba{0, 0, 0, a[0]}, {}},
                                    {{x + 20, 0}, Rgba{0, 0, 0, a[1]}, {}},
                                    {{x + 20, 20}, Rgba{0, 0, 0, a[2]}, {}},
                                    {{x, 20}, Rgba{0, 0, 0, a[3]}, {}}};
            int indices[6] = {0, 1, 2, 0, 2, 3};
            ctx.Mesh(square, indices);
        }
    }
};

TEST_F(RenderTest, AClearMeshLeavesThePixelsAndANearlyClearOneDarkensThem) {
    Open({80, 80}, 4);
    FadedMeshes layer;
    engine->GetRenderer().SetScreenLayer(&layer);
    auto shot = Shot();
    engine->GetRenderer().SetScreenLayer(nullptr);
    ASSERT_NE(shot, nullptr);
    auto red = [&](int x, int y) { return int(shot->PixelAt(x, y) >> 24); };
    EXPECT_EQ(red(10, 10), 255) << "clear";
    EXPECT_NEAR(red(30, 10), 253, 1) << "two 255ths of black";
    EXPECT_LT(red(58, 10), 64) << "the opaque side of a mesh clear on the other";
    EXPECT_GT(red(41, 10), red(58, 10));
}

// A picture or a flat colour over a rectangle of screen pixels as a mesh over grey: the two
// triangles of a UI quad, which the software renderer reads as a rectangle and the engine draws
// itself; or four that meet in its middle, which stay triangles and SDL draws: the reference.
struct MeshSquareCase {
    const char* name;
    bool textured;
    PixelRect at;
    bool mirrored;
    Rgba colour;
    bool uiOrder = false;  // the corners' order of a UI quad, which SDL reads as two triangles
};

class MeshSquare : public ScreenLayer {
  public:
    MeshSquare(std::shared_ptr<Picture> picture, const MeshSquareCase& c, bool fan)
        : picture_(std::move(picture)), case_(c), fan_(fan) {}
    void DrawScreen(DrawContext& ctx) override {
        ctx.FillRect({0, 0, 80, 80}, Rgba{0.5f, 0.5f, 0.5f, 1});
        const PixelRect& r = case_.at;
        float left = r.x, top = r.y, right = r.x + r.w, bottom = r.y + r.h;
        float u0 = case_.mirrored ? 1.0f : 0.0f, u1 = 1.0f - u0;
        Rgba c = case_.colour;
        std::vector<MeshVertex> v{{{left, top}, c, {u0, 0}},
                                  {{right, top}, c, {u1, 0}},
                                  {{right, bottom}, c, {u1, 1}},
                                  {{left, bottom}, c, {u0, 1}}};
        std::vector<int> indices =
            case_.uiOrder ? std::vector<int>{3, 0, 1, 1, 2, 3} : std::vector<int>{0, 1, 2, 2, 3, 0};
        if (fan_) {
            v.push_back({{(left + right) / 2, (top + bottom) / 2}, c, {0.5f, 0.5f}});
            indices = {0, 1, 4, 1, 2, 4, 2, 3, 4, 3, 0, 4};
        }
        ctx.Mesh(v, indices, case_.textured ? picture_.get() : nullptr);
    }

  private:
    std::shared_ptr<Picture> picture_;
    MeshSquareCase case_;
    bool fan_;
};

TEST_F(RenderTest, AMeshRectangleDrawsAsTheSameMeshInTrianglesDoes) {
    const MeshSquareCase cases[] = {
        {"half-clear fill", false, {10, 10, 40, 30}, false, Rgba{0, 0, 1, 0.5f}},
        {"picture three times its size", true, {8, 8, 48, 48}, false, Rgba::White()},
        {"mirrored, tinted, on half pixels",
         true,
         {10.5f, 20.25f, 32, 40},
         true,
         Rgba{1, 0.5f, 0.5f, 0.75f}},
        {"cut by the screen's edge", true, {-16, 30, 48, 40}, false, Rgba::White()},
        {"a UI quad's triangles, tinted",
         true,
         {10.5f, 20.25f, 32, 40},
         false,
         Rgba{0.5f, 1, 0.5f, 0.75f},
         true},
        {"a UI quad's triangles, mirrored", true, {-6, 4, 40, 40}, true, Rgba::White(), true},
        {"a UI quad's triangles, flat", false, {12, 12, 30, 30}, false, Rgba{1, 0, 0, 0.5f}, true},
    };
    auto channelsNear = [](uint32_t p, uint32_t q) {
        for (int shift = 8; shift < 32; shift += 8)
            if (std::abs(int((p >> shift) & 0xff) - int((q >> shift) & 0xff)) > 2) return false;
        return true;
    };
    Open({80, 80}, 4);
    auto quadrants = engine->GetResources().Load<Picture>("Pictures/quadrants");
    for (const MeshSquareCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::shared_ptr<Picture> shots[2];
        for (bool fan : {false, true}) {
            MeshSquare layer(quadrants, c, fan);
            engine->GetRenderer().SetScreenLayer(&layer);
            shots[fan] = Shot();
            engine->GetRenderer().SetScreenLayer(nullptr);
            ASSERT_NE(shots[fan], nullptr);
        }
        // Inside each quarter, just inside each edge and just outside it: places that no
        // rounding of the two ways to fill can move between a quarter, an edge and the grey.
        const PixelRect& r = c.at;
        for (float fx : {-0.1f, 0.04f, 0.25f, 0.75f, 0.96f, 1.1f}) {
            for (float fy : {-0.1f, 0.04f, 0.25f, 0.75f, 0.96f, 1.1f}) {
                int x = int(std::floor(r.x + fx * r.w)), y = int(std::floor(r.y + fy * r.h));
                if (x < 0 || y < 0 || x >= 80 || y >= 80) continue;
                EXPECT_TRUE(channelsNear(shots[0]->PixelAt(x, y), shots[1]->PixelAt(x, y)))
                    << "at " << x << ", " << y << std::hex << ": " << shots[0]->PixelAt(x, y)
                    << " against " << shots[1]->PixelAt(x, y);
            }
        }
    }
}

// A sprite is drawn straight into the pixels until it has been drawn alike for some frames, and
// from a ready copy after that; its twin, drawn alike in the same frame, from a copy made at
// once. All must give the same pixels, to the bit.
TEST_F(RenderTest, ASpriteDrawnStraightMatchesItsReadyCopy) {
    Open({80, 80}, 4);
    engine->GetRenderer().clearColour = Rgba{0.2f, 0.4f, 0.6f, 1};
    for (float y : {0.3f, -2.9f})
        AddSprite("Pictures/coin", {5.3f, 3.7f}, {-2.5f, y, 0})
            ->SetColour(Rgba{0.9f, 0.6f, 0.3f, 0.7f});
    AddSprite("Pictures/quadrants", {2.9f, 2.2f}, {2, -2, 0}, {180, 0, 0});
    auto first = Shot();  // no ready copy yet
    std::shared_ptr<Picture> steady;
    // Well past the frames a draw waits for its ready copy (CopyCache::kSteadyFrames).
    for (int i = 0; i < 8; ++i) steady = Shot();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(steady, nullptr);
    int off = 0;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x) off += first->PixelAt(x, y) != steady->PixelAt(x, y);
    EXPECT_EQ(off, 0);
    EXPECT_NE(first->PixelAt(40 - 25, 40), 0x336699ffu) << "the coin is there";
}

// Two triangles that make a UI quad, next to each other in a mesh: the engine lays them as one
// rectangle. With a triangle between them, SDL draws each of them: the same pixels, to the bit.
class SplitQuad : public ScreenLayer {
  public:
    // The quad shows the picture, or the ground itself when it is null, or nothing but its
    // colour when flat.
    SplitQuad(std::shared_ptr<Picture> picture, bool flat, bool apart, Rgba colour)
        : picture_(std::move(picture)), flat_(flat), apart_(apart), colour_(colour) {
        // Every channel of the ground ramps, so that any rounding of a mix shows somewhere.
        std::vector<uint32_t> ramp(80 * 80);
        for (uint32_t y = 0; y < 80; ++y)
            for (uint32_t x = 0; x < 80; ++x)
                ramp[y * 80 + x] = (x * 3) << 24 | (y * 3) << 16 | ((x + y) * 3 / 2) << 8 | 0xff;
        ground_ = Picture::FromPixels(80, 80, ramp);
    }
    void DrawScreen(DrawContext& ctx) override {
        ctx.Quad(ground_.get(), {0, 0, 80, 80}, {.flip = Flip::Both});
        Rgba c = colour_;
        MeshVertex v[7] = {{{5.5f, 60.7f}, c, {0, 1}}, {{5.5f, 3.2f}, c, {0, 0}},
                           {{57.9f, 3.2f}, c, {1, 0}}, {{57.9f, 60.7f}, c, {1, 1}},
                           {{70, 70}, c, {0, 0}},      {{79, 70}, c, {1, 0}},
                           {{70, 79}, c, {0, 1}}};
        std::vector<int> indices = apart_ ? std::vector<int>{0, 1, 2, 4, 5, 6, 2, 3, 0}
                                          : std::vector<int>{0, 1, 2, 2, 3, 0, 4, 5, 6};
        const Picture* shown = flat_ ? nullptr : picture_ ? picture_.get() : ground_.get();
        ctx.Mesh(v, indices, shown);
    }

  private:
    std::shared_ptr<Picture> picture_, ground_;
    bool flat_, apart_;
    Rgba colour_;
};

TEST_F(RenderTest, AQuadOfTwoTrianglesLaysTheSamePixelsAsSdlsTriangles) {
    Open({80, 80}, 4);
    const Rgba colours[] = {Rgba::White(), Rgba{0.9f, 0.6f, 0.3f, 0.55f}};
    auto coin = engine->GetResources().Load<Picture>("Pictures/coin");
    for (const char* shown : {"coin", "ground", "flat"}) {
        for (Rgba colour : colours) {
            SCOPED_TRACE(std::string(shown) + " alpha " + std::to_string(colour.a));
            std::shared_ptr<Picture> shots[2];
            for (bool apart : {false, true}) {
                SplitQuad layer(shown[0] == 'c' ? coin : nullptr, shown[0] == 'f', apart, colour);
                engine->GetRenderer().SetScreenLayer(&layer);
                shots[apart] = Shot();
                engine->GetRenderer().SetScreenLayer(nullptr);
                ASSERT_NE(shots[apart], nullptr);
            }
            int off = 0;
            for (int y = 0; y < 80; ++y)
                for (int x = 0; x < 80; ++x)
                    off += shots[0]->PixelAt(x, y) != shots[1]->PixelAt(x, y);
            EXPECT_EQ(off, 0);
            EXPECT_NE(shots[0]->PixelAt(30, 30), shots[0]->PixelAt(65, 30)) << "the quad is there";
        }
    }
}

// A triangle of three colours, each half clear, over grey: the engine fills it as SDL's
// software renderer did. The reference is the triangle itself: pixels whose middles lie well
// inside take the colour weighed from the corners over the grey, those well outside stay grey.
class ShadedTriangle : public ScreenLayer {
  public:
    static constexpr std::array<Vec2, 3> kCorners{Vec2{6.4f, 3.2f}, Vec2{74.9f, 30.6f},
                                                  Vec2{20.3f, 77.8f}};
    static constexpr std::array<Rgba, 3> kColours{Rgba{1, 0, 0, 0.5f}, Rgba{0, 1, 0, 0.5f},
                                                  Rgba{0, 0, 1, 0.5f}};
    void DrawScreen(DrawContext& ctx) override {
        ctx.FillRect({0, 0, 80, 80}, Rgba{0.5f, 0.5f, 0.5f, 1});
        MeshVertex v[3];
        for (size_t i = 0; i < 3; ++i) v[i] = {kCorners[i], kColours[i], {}};
        int indices[3] = {0, reversed ? 2 : 1, reversed ? 1 : 2};
        ctx.Mesh(v, indices);
    }
    bool reversed = false;  // its corners the other way round
};

TEST_F(RenderTest, AShadedTriangleFillsItsPixelsWithItsWeighedColours) {
    Open({80, 80}, 4);
    for (bool reversed : {false, true}) {
        SCOPED_TRACE(reversed ? "corners the other way round" : "corners as given");
        ShadedTriangle layer;
        layer.reversed = reversed;
        engine->GetRenderer().SetScreenLayer(&layer);
        auto shot = Shot();
        engine->GetRenderer().SetScreenLayer(nullptr);
        ASSERT_NE(shot, nullptr);
        // SDL stands the corners on whole pixels.
        std::array<Vec2, 3> p;
        for (size_t i = 0; i < 3; ++i)
            p[i] = {std::floor(ShadedTriangle::kCorners[i].x),
                    std::floor(ShadedTriangle::kCorners[i].y)};
        auto edge = [](Vec2 a, Vec2 b, Vec2 c) {
            return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
        };
        const float area = edge(p[0], p[1], p[2]);
        int inside = 0, outside = 0;
        for (int y = 0; y < 80; ++y) {
            for (int x = 0; x < 80; ++x) {
                Vec2 middle{float(x) + 0.5f, float(y) + 0.5f};
                float w[3] = {edge(p[1], p[2], middle) / area, edge(p[2], p[0], middle) / area,
                              edge(p[0], p[1], middle) / area};
                // Each weight against the distance from its edge, in pixels.
                float nearest = 1e9f;
                for (int k = 0; k < 3; ++k)
                    nearest =
                        std::min(nearest, w[k] * area / (p[(k + 1) % 3] - p[(k + 2) % 3]).Length());
                uint32_t got = shot->PixelAt(x, y);
                if (nearest < -1.5f) {
                    ++outside;
                    EXPECT_EQ(got, 0x808080ffu) << "outside at " << x << ", " << y;
                } else if (nearest > 1.5f) {
                    ++inside;
                    for (int channel = 0; channel < 3; ++channel) {
                        float weighed = w[channel] * 0.5f;  // the corner's own channel, half clear
                        float expected = 255 * weighed + 128 * 0.5f;
                        int shift = 24 - 8 * channel;
                        EXPECT_NEAR(float((got >> shift) & 0xff), expected, 3)
                            << "channel " << channel << " at " << x << ", " << y;
                    }
                }
            }
        }
        EXPECT_GT(inside, 500);
        EXPECT_GT(outside, 500);
    }
}

// The golden scene: everything the world pass and the screen layer draw, at once.
void BuildGoldenScene(Engine& engine) {
    Scene& scene = engine.GetScene();
    Resources& res = engine.GetResources();
    engine.GetRenderer().clearColour = Rgba::Hex(0x2b1d3a);
    auto* camera = scene.CreateObject("camera")->AddComponent<Camera>();
    camera->Object().SetWorldPosition({0, 0, -10});
    camera->SetOrthographicSize(8);

    auto sprite = [&](const char* picture, Vec2 size, Vec3 at, Vec3 euler, int order) {
        SceneObject* o = scene.CreateObject(picture);
        o->SetWorldPosition(at);
        o->SetLocalEulerAngles(euler);
        auto* s = o->AddComponent<Sprite>();
        s->SetPicture(res.Load<Picture>(picture));
        s->SetSize(size);
        s->SetSortingOrder(order);
        return s;
    };
    sprite("Pictures/quadrants", {7, 9}, {0, 0, 0}, {}, -5)
        ->SetColour(Rgba{0.3f, 0.3f, 0.4f, 0.5f});
    sprite("Pictures/stripes", {6, 0.5f}, {0, -1.5f, 0}, {}, 0);
    sprite("Pictures/quadrants", {2, 2}, {-2, 4, 0}, {}, 1);
    sprite("Pictures/quadrants", {2, 2}, {2, 4, 0}, {0, 180, 0}, 1);
    sprite("Pictures/quadrants", {2, 2}, {-2, 1, 0}, {0, 0, 30}, 1);
    sprite("Pictures/quadrants", {2, 2}, {2, 1, 0}, {60, 0, 0}, 1);
    for (int i = 0; i < 5; ++i)
        sprite("Pictures/coin", {0.8f, 0.8f}, {-3.0f + 1.5f * float(i), -3, 0}, {}, 2)
            ->SetAlpha(0.2f + 0.2f * float(i));

    SceneObject* lava = scene.CreateObject("lava top");
    lava->SetWorldPosition({0, -6.5f, 0});
    auto* strip = lava->AddComponent<TiledStrip>();
    strip->SetPicture(res.Load<Picture>("Pictures/stripes"));
    strip->SetSize({9, 1});
    strip->SetTileSize({2, 1});
    strip->SetTextureOffset({0.3f, 0});
    strip->SetSortingOrder(20);

    SceneObject* burst = scene.Instantiate("Prefab/Effect", {0, -4.5f, 0});
    auto* effect = burst->GetComponent<Particles>();
    effect->Settings().trail.enabled = true;
    effect->Settings().trail.width = 0.15f;
    effect->Settings().gravity = {0, -3};
    effect->Settings().size = {0.3f, 0.5f};
    effect->Settings().speed = {3, 5};
    effect->SetStartColour(Rgba::Hex(0x02b0fe));
    effect->Play();
}

double Mismatch(const Picture& a, const Picture& b) {
    int off = 0;
    for (int y = 0; y < a.Height(); ++y) {
        for (int x = 0; x < a.Width(); ++x) {
            uint32_t p = a.PixelAt(x, y), q = b.PixelAt(x, y);
            for (int shift = 8; shift < 32; shift += 8) {
                int d = int((p >> shift) & 0xff) - int((q >> shift) & 0xff);
                if (d > 24 || d < -24) {
                    ++off;
                    break;
                }
            }
        }
    }
    return double(off) / double(a.Width() * a.Height());
}

TEST_F(RenderTest, TheTestSceneMatchesItsGoldenImage) {
    Open({180, 320}, 8);
    BuildGoldenScene(*engine);
    for (int i = 0; i < 30; ++i) engine->RunFrame();
    auto shot = Shot();
    ASSERT_NE(shot, nullptr);
    std::string golden = std::string(LAVA_TEST_DATA) + "/golden/scene.png";
    if (std::getenv("LAVA_WRITE_GOLDEN")) {
        std::filesystem::create_directories(std::string(LAVA_TEST_DATA) + "/golden");
        ASSERT_TRUE(engine->GetRenderer().SaveScreenshot(golden));
        GTEST_SKIP() << "golden image written to " << golden;
    }
    auto expected = Picture::LoadFile(golden);
    ASSERT_NE(expected, nullptr) << "run once with LAVA_WRITE_GOLDEN=1 to make " << golden;
    ASSERT_EQ(shot->Width(), expected->Width());
    ASSERT_EQ(shot->Height(), expected->Height());
    EXPECT_LE(Mismatch(*shot, *expected), 0.005);
}

TEST_F(RenderTest, TheScreenshotShowsTheUiOverTheWorld) {
    Open({80, 80}, 4);
    AddSprite("Pictures/frame_a", {8, 8}, {0, 0, 0});
    SceneObject* canvas = GetScene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->referenceResolution = {80, 80};
    SceneObject* panel = GetScene().CreateObject("panel", canvas);
    RectOf(*panel).SetSizeDelta({20, 20});
    panel->AddComponent<Image>()->SetColour(Rgba{0, 0, 1, 1});
    engine->RunFrame();
    auto shot = Shot();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->PixelAt(40, 40), kBlue);
    EXPECT_NE(shot->PixelAt(5, 5), kBlue) << "the panel covers the middle only";
}

// A picture loads with its size and is decoded on its first draw, once for the sprite and the UI
// image that show it; a file that fails only then shows nothing and says why.
TEST_F(RenderTest, APictureIsDecodedWhenFirstDrawnOnceForAllWhoShowIt) {
    Open({80, 80}, 4);
    const int before = Picture::FilesDecoded();
    Sprite* sprite = AddSprite("Pictures/quadrants", {4, 4}, {-2, 0, 0});
    SceneObject* canvas = GetScene().CreateObject("Canvas");
    canvas->AddComponent<Canvas>()->referenceResolution = {80, 80};
    SceneObject* icon = GetScene().CreateObject("icon", canvas);
    RectOf(*icon).SetSizeDelta({20, 20});
    Image* image = icon->AddComponent<Image>();
    image->SetPicture("Pictures/quadrants");
    ASSERT_EQ(image->DrawnPicture(), sprite->GetPicture().get());
    EXPECT_EQ(image->PictureSize(), (Vec2{16, 16})) << "the size is known undecoded";
    EXPECT_FALSE(sprite->GetPicture()->Decoded());
    EXPECT_EQ(Picture::FilesDecoded(), before);
    for (int i = 0; i < 3; ++i) engine->RunFrame();
    EXPECT_TRUE(sprite->GetPicture()->Decoded());
    EXPECT_EQ(Picture::FilesDecoded(), before + 1);
    EXPECT_EQ(Shot()->PixelAt(10, 30), kRed);

    // Its first and last bytes whole, its pixel data spoilt.
    const std::string damaged =
        ::testing::TempDir() + "render_test_damaged_" + std::to_string(getpid()) + ".png";
    std::filesystem::copy_file(std::string(LAVA_TEST_DATA) + "/Pictures/quadrants.png", damaged,
                               std::filesystem::copy_options::overwrite_existing);
    const auto bytes = std::filesystem::file_size(damaged);
    {
        std::fstream file(damaged, std::ios::in | std::ios::out | std::ios::binary);
        file.seekp(std::streamoff(bytes / 2));
        file.write("\xde\xad\xbe\xef", 4);
    }
    auto spoilt = Picture::LoadFile(damaged);
    ASSERT_NE(spoilt, nullptr);
    EXPECT_EQ(spoilt->Width(), 16);
    Log::StartCapture();
    EXPECT_EQ(spoilt->PixelAt(1, 1), 0u);
    const auto lines = Log::TakeCaptured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].text.find(damaged), std::string::npos) << lines[0].text;
    std::filesystem::remove(damaged);
}

TEST(WindowBackend, ALandscapeWindowLetterboxesAPortraitScreen) {
    std::string error;
    BackendConfig config;
    config.size = {800, 450};  // fits the dummy display's 1024x768, so it is kept as asked
    config.sizeAskedFor = true;
    auto backend = MakeWindowBackend(config, error);
    if (!backend) GTEST_SKIP() << "no window here: " << error;
    EXPECT_EQ(backend->Size(), (ScreenSize{253, 450}));
    EngineConfig engineConfig;
    engineConfig.backend = std::move(backend);
    Engine engine(std::move(engineConfig));
    std::string file = ::testing::TempDir() + "letterbox_shot.png";
    ASSERT_TRUE(engine.GetRenderer().SaveScreenshot(file));
    auto shot = Picture::LoadFile(file);
    EXPECT_EQ(shot->Width(), 253);
    EXPECT_EQ(shot->Height(), 450);
}

}  // namespace
}  // namespace lava
