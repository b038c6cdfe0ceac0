// Pointer routing: which widget a press lands on, and the events a drag produces.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/backend.h"
#include "platform/engine/engine.h"
#include "platform/uikit/arrival_guard.h"
#include "platform/uikit/button.h"
#include "platform/uikit/canvas.h"
#include "platform/uikit/opacity_group.h"
#include "platform/uikit/scroll_view.h"
#include "platform/uikit/ui.h"
#include "platform/uikit/ui_events.h"
#include "platform/uikit/ui_graphic.h"

namespace lava {
namespace {

using T = InputEvent::Type;

// A custom graphic whose hit-test filter a case can replace; it takes every pointer by default.
class FilteredGraphic : public UiGraphic {
  public:
    // Calling an empty std::function throws, so the check for one has to come first; it is also
    // what lets an unset filter accept every point.
    bool HitTestFilter(Vec2 screenPoint) const override {
        return !filter || filter(*this, screenPoint);
    }
    // Gets the graphic along with the point, so a lambda can measure the press in the local space
    // of the widget it sits on.
    std::function<bool(const UiGraphic&, Vec2)> filter;
};

// The headless screen is 540 x 960 pixels; the canvas 1080 x 1920 units, half a pixel each.
class UiPointerTest : public ::testing::Test {
  protected:
    UiPointerTest() : engine_({}) {
        canvasObject_ = engine_.GetScene().CreateObject("Canvas");
        canvas_ = canvasObject_->AddComponent<Canvas>();
    }

    // Size and position are in canvas units. With the rect's default anchors, {0, 0} centres the
    // object on its parent: a 200 x 200 rect at the canvas centre covers pixels 220 to 320 across
    // and 430 to 530 down. No graphic is added here, so the bare object lets presses through.
    SceneObject* Rect(const std::string& name, SceneObject* parent, Vec2 at, Vec2 size) {
        SceneObject* o = engine_.GetScene().CreateObject(name, parent);
        UiRect* rect = o->AddComponent<UiRect>();
        rect->SetSizeDelta(size);
        rect->SetAnchoredPosition(at);
        return o;
    }

    // Keeps a graphic that is already there. The listener holds raw pointers to the fixture and
    // the object and logs the object's name, so buttons in one test need different names to be
    // told apart.
    Button* MakeButton(SceneObject* o) {
        if (!o->GetComponent<UiGraphic>()) o->AddComponent<FilteredGraphic>();
        Button* b = o->AddComponent<Button>();
        b->AddClickListener([this, o] { clicks_.push_back(o->Name()); });
        return b;
    }

    // Positions are screen pixels, not canvas units. Tests run a frame before they look at the
    // effect, so several events can share one frame.
    void Send(T type, int id, float x, float y) {
        engine_.InjectEvent(InputEvent::Pointer(type, id, x, y));
    }

    // Press and release fall in the same frame, so a click must not need a frame to pass between
    // them.
    void Tap(Vec2 p) {
        Send(T::PointerDown, 0, p.x, p.y);
        Send(T::PointerUp, 0, p.x, p.y);
        engine_.RunFrame();
    }

    Engine engine_;
    SceneObject* canvasObject_;
    Canvas* canvas_;
    // Names of the clicked buttons, oldest first; they pile up over several taps until a test
    // clears them.
    std::vector<std::string> clicks_;
};

// The object must already have its FilteredGraphic, so MakeButton has to run first. Local x is 0
// on the button's middle line: a tap at pixel 250, left of the centre at 270, gives a negative x
// and is refused, while one at 290 is taken.
void RefuseLeftHalf(SceneObject* o) {
    o->GetComponent<FilteredGraphic>()->filter = [](const UiGraphic& g, Vec2 p) {
        return g.Rect().ScreenToLocal(p).x > 0;
    };
}

// The panel covers the whole canvas but has no graphic, so a press passes through it to the front
// button or, failing that, to the back one. The cases vary the tree or the tap point and name the
// button that should hear the click.
TEST_F(UiPointerTest, APressGoesToTheTopmostWidgetThatTakesIt) {
    struct Objects {
        SceneObject* panel;   // under the canvas, over "back"
        SceneObject* holder;  // under the panel
        SceneObject* front;   // the button under the holder, 200 x 200 units at the centre
    };
    struct Case {
        const char* name;
        std::function<void(UiPointerTest&, Objects&)> setUp;
        Vec2 tap;
        std::vector<std::string> clicked;
    };
    const Vec2 centre{270, 480};
    const std::vector<Case> cases = {
        {"front on top", [](auto&, auto&) {}, centre, {"front"}},
        {"outside the front", [](auto&, auto&) {}, {270, 400}, {"back"}},
        {"through a scaled holder",
         [](auto&, Objects& o) {
             // The scale reaches the child: the front button's half width grows from 50 to 100
             // pixels, so a tap 80 pixels right of the centre hits it. Unscaled, the same tap
             // falls to the back button.
             o.holder->SetLocalScale({2, 2, 1});
         },
         {270 + 80, 480},
         {"front"}},
        {"beyond the unscaled front", [](auto&, auto&) {}, {270 + 80, 480}, {"back"}},
        {"hidden parent", [](auto&, Objects& o) { o.holder->SetActive(false); }, centre, {"back"}},
        {"non-interactable group catches but does not act",
         [](auto&, Objects& o) { o.panel->AddComponent<OpacityGroup>()->interactable = false; },
         centre,
         {}},
        {"group letting input through",
         [](auto&, Objects& o) { o.panel->AddComponent<OpacityGroup>()->blocksInput = false; },
         centre,
         {"back"}},
        {"custom filter refusing the left half, pressed on the left",
         [](auto&, Objects& o) { RefuseLeftHalf(o.front); },
         {270 - 20, 480},
         {"back"}},
        {"custom filter refusing the left half, pressed on the right",
         [](auto&, Objects& o) { RefuseLeftHalf(o.front); },
         {270 + 20, 480},
         {"front"}},
        {"graphic not a pointer target",
         [](auto&, Objects& o) { o.front->GetComponent<UiGraphic>()->raycastTarget = false; },
         centre,
         {"back"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiPointerTest& t = *this;
        // Created before the panel so that it lies underneath; the later sibling is on top.
        SceneObject* back = Rect("back", canvasObject_, {0, 0}, {1080, 1920});
        MakeButton(back);
        Objects o;
        o.panel = Rect("panel", canvasObject_, {0, 0}, {1080, 1920});
        o.holder = Rect("holder", o.panel, {0, 0}, {200, 200});
        o.front = Rect("front", o.holder, {0, 0}, {200, 200});
        MakeButton(o.front);
        // Runs once the front button is complete, since some cases reach for its graphic.
        c.setUp(t, o);
        // One fixture serves the whole loop, so clicks from the previous case must go first.
        clicks_.clear();
        Tap(c.tap);
        EXPECT_EQ(clicks_, c.clicked);
        // Both trees have to go, or their full-size buttons would still be there to take the next
        // case's press.
        engine_.GetScene().DestroyNow(back);
        engine_.GetScene().DestroyNow(o.panel);
    }
}

// A card guarded against the finger that was already on its way: times in frames of 1/120 s.
TEST_F(UiPointerTest, AGuardedCardTakesOnlyPressesBegunOnceItSettled) {
    // Whole frames, rounded down. The table counts from this value, so it follows the guard's
    // constant when that changes.
    const int settle = int(ArrivalGuard::kSettleSeconds * kHeadlessFrameRate);
    struct Case {
        const char* name;
        int downAfterShown;  // negative: the press began before the card appeared
        // Frames from press to release; 0 puts both in one frame.
        int held;
        bool clicked;
    };
    const std::vector<Case> cases = {
        {"begun before it appeared", -3, 6, false},
        {"begun before it appeared, released once it settled", -3, settle + 10, false},
        {"in the first frame it shows", 0, 0, false},
        {"just before it settled, released after", settle - 2, 10, false},
        {"once it settled", settle + 1, 0, true},
    };
    const Vec2 centre{270, 480};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneObject* card = Rect("card", canvasObject_, {0, 0}, {1080, 1920});
        card->AddComponent<ArrivalGuard>();
        card->SetActive(false);
        MakeButton(Rect("switch", card, {0, 0}, {200, 200}));
        clicks_.clear();
        // Frame 0 is whichever comes first, the showing or the press. For -3 the press is at frame
        // 0 and the card shows at frame 3, so a hold of 6 ends three frames after it appeared. For
        // settle - 2 the card shows at frame 0.
        const int shownAt = std::max(-c.downAfterShown, 0);
        const int downAt = shownAt + c.downAfterShown;
        for (int frame = 0; frame <= downAt + c.held; ++frame) {
            // Show, press and release are sent in this order before the frame runs, because the
            // case with 0 and 0 does all three in frame 0.
            if (frame == shownAt) card->SetActive(true);
            if (frame == downAt) Send(T::PointerDown, 0, centre.x, centre.y);
            if (frame == downAt + c.held) Send(T::PointerUp, 0, centre.x, centre.y);
            engine_.RunFrame();
        }
        EXPECT_EQ(!clicks_.empty(), c.clicked);
        engine_.GetScene().DestroyNow(card);
    }
}

// Both buttons fill the canvas, so the same tap reaches whichever is on top. The menu sits
// directly under the canvas: the layer falls below it at -100 and rises above it at 50.
TEST_F(UiPointerTest, ALayerDrawOrderSetAtRunTimeDecidesWhichIsOnTop) {
    SceneObject* hud = Rect("hud", canvasObject_, {0, 0}, {1080, 1920});
    UiLayer* layer =
        engine_.GetScene().CreateObject("layer", canvasObject_)->AddComponent<UiLayer>();
    hud->SetParent(&layer->Object(), false);
    layer->SetDrawOrder(-100);
    MakeButton(hud);
    MakeButton(Rect("menu", canvasObject_, {0, 0}, {1080, 1920}));
    Tap({270, 480});
    layer->SetDrawOrder(50);
    Tap({270, 480});
    EXPECT_EQ(clicks_, (std::vector<std::string>{"menu", "hud"}));
}

// A frame runs between press and release so that the pressed state can be seen. The release at
// 10,10 is far outside the button, and must clear that state without a click.
TEST_F(UiPointerTest, AReleaseAwayFromThePressedButtonIsNoClick) {
    Button* b = MakeButton(Rect("b", canvasObject_, {0, 0}, {200, 200}));
    Send(T::PointerDown, 0, 270, 480);
    engine_.RunFrame();
    EXPECT_TRUE(b->Pressed());
    Send(T::PointerUp, 0, 10, 10);
    engine_.RunFrame();
    EXPECT_FALSE(b->Pressed());
    EXPECT_TRUE(clicks_.empty());
}

// Writes down every event it gets.
class Recorder : public UiGraphic,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public DragHandler {
  public:
    void OnPointerDown(const PointerEvent& e) override { Note("down", e); }
    void OnPointerUp(const PointerEvent& e) override { Note("up", e); }
    void OnDragStart(const PointerEvent& e) override { Note("start", e); }
    void OnDrag(const PointerEvent& e) override { Note("drag", e); }
    void OnDragEnd(const PointerEvent& e) override { Note("end", e); }

    std::vector<std::string> log;

  private:
    // Gives lines such as "drag #3 130,500 d19": pointer id, position cut to whole pixels, and
    // horizontal delta only. Vertical movement shows in the position alone.
    void Note(const char* what, const PointerEvent& e) {
        log.push_back(std::string(what) + " #" + std::to_string(e.pointerId) + " " +
                      std::to_string(int(e.position.x)) + "," + std::to_string(int(e.position.y)) +
                      " d" + std::to_string(int(e.delta.x)));
    }
};

// All events go into one frame, so the log also proves that moves are handled one by one and not
// merged into the last.
TEST_F(UiPointerTest, ADragStartsOnceThePointerCrossesTheThreshold) {
    engine_.GetUi().dragThreshold = 10;
    auto* area = Rect("area", canvasObject_, {0, 0}, {1080, 1920})->AddComponent<Recorder>();
    Send(T::PointerDown, 3, 100, 500);
    Send(T::PointerMove, 3, 104, 500);
    Send(T::PointerMove, 3, 109, 500);
    // 11 pixels from the press, past the threshold that 4 and 9 stayed under. This one move gives
    // both a start and a drag, with the delta from the previous move, 111 - 109 = 2, not from the
    // press.
    Send(T::PointerMove, 3, 111, 500);
    Send(T::PointerMove, 3, 130, 500);
    Send(T::PointerMove, 7, 300, 300);  // another pointer, never pressed
    Send(T::PointerUp, 3, 130, 510);
    engine_.RunFrame();
    EXPECT_EQ(area->log, (std::vector<std::string>{"down #3 100,500 d0", "start #3 111,500 d2",
                                                   "drag #3 111,500 d2", "drag #3 130,500 d19",
                                                   "up #3 130,510 d0", "end #3 130,510 d0"}));
}

TEST_F(UiPointerTest, DraggingAScrollViewMovesItsContentAndCancelsTheButtonsClick) {
    // A 1080-unit viewport over a 1800-unit row of content whose left edge starts on the
    // viewport's left edge.
    SceneObject* view = Rect("view", canvasObject_, {0, 0}, {1080, 400});
    view->AddComponent<FilteredGraphic>();
    SceneObject* content = Rect("content", view, {0, 0}, {1800, 400});
    UiRect* contentRect = content->GetComponent<UiRect>();
    // With anchor and pivot both on the left edge, the anchored x is the distance from the
    // viewport's left edge to the content's, which is the number checked below.
    contentRect->SetAnchors({0, 0.5f}, {0, 0.5f});
    contentRect->SetPivot({0, 0.5f});
    contentRect->SetAnchoredPosition({0, 0});
    auto* scroll = view->AddComponent<ScrollView>();
    scroll->SetContent(content);
    Button* item = MakeButton(Rect("item", content, {0, 0}, {1800, 400}));

    Send(T::PointerDown, 1, 300, 480);
    Send(T::PointerMove, 1, 250, 480);  // 50 px = 100 units left
    engine_.RunFrame();
    // The whole 50-pixel move counts; the drag threshold is not taken off it.
    EXPECT_FLOAT_EQ(contentRect->AnchoredPosition().x, -100);
    EXPECT_FALSE(item->Pressed()) << "the drag took the press over";
    Send(T::PointerMove, 1, -500, 480);  // far beyond the content's right end
    Send(T::PointerUp, 1, -500, 480);
    engine_.RunFrame();
    // Scrolling stops where the right edges meet: 1080 - 1800 = -720, although the pointer went
    // 800 pixels, or 1600 units, to the left.
    EXPECT_FLOAT_EQ(contentRect->AnchoredPosition().x, -720);
    EXPECT_TRUE(clicks_.empty());
}

}  // namespace
}  // namespace lava
