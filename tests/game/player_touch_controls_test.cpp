// The two touch controls on the engine's real pointer path: the jump buttons act when the finger
// goes down, and the slide area steps by distance from its anchor once a drag has started.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/engine.h"
#include "platform/uikit/canvas.h"
#include "platform/uikit/opacity_group.h"
#include "platform/uikit/ui.h"
#include "platform/uikit/ui_image.h"
#include "player/button_plus.h"
#include "player/slide_util.h"

namespace lava::game {
namespace {

using T = InputEvent::Type;

// The headless screen is 540 x 960 pixels; a widget at the canvas centre is at (270, 480).
class TouchControlsTest : public ::testing::Test {
  protected:
    // The engine is a member declared before the pointers, so the scene exists when this body
    // fills them in. Both pointers refer to objects in that scene.
    TouchControlsTest() : engine({}) {
        canvas = engine.GetScene().CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        NewWidget();
    }

    // Most of the screen, so every drag of a case stays on it.
    void NewWidget() {
        // Null on the first call, from the constructor. Later calls drop the old widget with its
        // components, so no anchor or held finger passes from one case to the next.
        if (widget) engine.GetScene().DestroyNow(widget);
        widget = engine.GetScene().CreateObject("widget", canvas);
        widget->AddComponent<UiRect>()->SetSizeDelta({1000, 1800});
        widget->AddComponent<Image>();
    }

    // Works on the current widget, so after NewWidget it has to be called again; a reference
    // returned earlier refers to a component that went with the old widget.
    SlideUtil& MakeSlide() {
        SlideUtil* slide = widget->AddComponent<SlideUtil>();
        slide->onSlideL = [this] { heard += "L"; };
        slide->onSlideR = [this] { heard += "R"; };
        return *slide;
    }

    // Each word ends in a space, so the recorded string shows the order of press, release and
    // click as well as their number.
    ButtonPlus& MakeButton() {
        ButtonPlus* button = widget->AddComponent<ButtonPlus>();
        button->onPointerDown = [this] { heard += "down "; };
        button->onPointerUp = [this] { heard += "up "; };
        button->AddClickListener([this] { heard += "click "; });
        return *button;
    }

    // Runs a frame for each event, so two moves are never handled together and heard can be
    // checked right after the call.
    void Send(T type, int id, Vec2 p) {
        engine.InjectEvent(InputEvent::Pointer(type, id, p.x, p.y));
        engine.RunFrame();
    }

    Engine engine;
    SceneObject* canvas = nullptr;
    SceneObject* widget = nullptr;
    std::string heard;
};

constexpr Vec2 kPress{270, 480};

struct Drag {
    const char* name;
    // Every offset counts from the press and not from the move before it. The list must not be
    // empty, as the release is sent at its last entry.
    std::vector<Vec2> moves;  // offsets from the press, one move event each
    const char* expected;
};

TEST_F(TouchControlsTest, SlideStepsByDistanceFromItsAnchorAfterTheDragStarts) {
    // Taken from the engine so that the cases keep their meaning if the threshold is set
    // differently.
    const float start = engine.GetUi().dragThreshold;  // the drag start is the first anchor
    // The first move of each case after the first one only starts the drag and sets the anchor;
    // what follows is measured from there. A distance of exactly 14 is not enough, 14.1 is. For
    // "15 down and 1 left" the offset from the anchor is (-1, 15), a little over 15 long, so it
    // steps, and the sign of x makes it an L although the finger went mostly down.
    const Drag drags[] = {
        {"below the drag threshold", {{start - 1, 0}}, ""},
        {"exactly 14 past the anchor", {{start, 0}, {start + 14, 0}}, ""},
        {"just over 14 to the right", {{start, 0}, {start + 14.1f, 0}}, "R"},
        {"just over 14 to the left", {{-start, 0}, {-start - 14.1f, 0}}, "L"},
        {"20 straight up moves the anchor only", {{0, -start}, {0, -start - 20}}, ""},
        {"the anchor moved with the step up",
         {{0, -start}, {0, -start - 20}, {10, -start - 20}, {15, -start - 20}},
         "R"},
        {"15 down and 1 left", {{0, start}, {-1, start + 15}}, "L"},
        {"mostly vertical, the sign of x decides", {{0, start}, {1, start + 30}}, "R"},
    };
    for (const Drag& drag : drags) {
        SCOPED_TRACE(drag.name);
        heard.clear();
        NewWidget();
        MakeSlide();
        Send(T::PointerDown, 1, kPress);
        for (Vec2 m : drag.moves) Send(T::PointerMove, 1, kPress + m);
        // Lifts where the last move ended, so the release brings no distance of its own.
        Send(T::PointerUp, 1, kPress + drag.moves.back());
        EXPECT_EQ(heard, drag.expected);
    }
}

TEST_F(TouchControlsTest, OneLongSwipeStepsEachTimeItPassesTheDistance) {
    SlideUtil& slide = MakeSlide();
    const float start = engine.GetUi().dragThreshold;
    Send(T::PointerDown, 1, kPress);
    // Moving one pixel at a time makes each step fall on the first whole pixel beyond 14, which is
    // 15. The 50 pixels hold three steps and leave 5 over, too few for a fourth.
    for (int x = 1; x <= int(start) + 50; ++x) Send(T::PointerMove, 1, kPress + Vec2{float(x), 0});
    // Steps at 15, 30 and 45 pixels past the drag start.
    EXPECT_EQ(heard, "RRR");
    // The anchor stays at the third step; the 5 pixels left over do not move it.
    EXPECT_FLOAT_EQ(slide.startPos.x, kPress.x + start + 45);
}

TEST_F(TouchControlsTest, ASecondFingerOnTheSlideAreaIsIgnored) {
    SlideUtil& slide = MakeSlide();
    const float start = engine.GetUi().dragThreshold;
    Send(T::PointerDown, 1, kPress);
    Send(T::PointerMove, 1, kPress + Vec2{start, 0});
    Send(T::PointerDown, 2, kPress + Vec2{0, 200});
    // This finger travels past the threshold and then 20 further to the left, which would give an
    // L if it were followed.
    Send(T::PointerMove, 2, kPress + Vec2{-start, 200});
    Send(T::PointerMove, 2, kPress + Vec2{-start - 20, 200});
    // The first finger's anchor is still at start, so 15 more pixels give its R; the other finger
    // has not shifted it.
    Send(T::PointerMove, 1, kPress + Vec2{start + 15, 0});
    Send(T::PointerMove, 2, kPress + Vec2{-start - 40, 200});
    EXPECT_EQ(heard, "R");
    EXPECT_EQ(slide.DraggingPointer(), 1);

    // Once the first finger lifts, a new drag of the other one is followed.
    Send(T::PointerUp, 1, kPress + Vec2{start + 15, 0});
    // The second finger lifts too, so that its next press begins a new drag and does not carry on
    // the ignored one.
    Send(T::PointerUp, 2, kPress + Vec2{-start - 40, 200});
    Send(T::PointerDown, 2, kPress);
    Send(T::PointerMove, 2, kPress + Vec2{-start, 0});
    Send(T::PointerMove, 2, kPress + Vec2{-start - 15, 0});
    EXPECT_EQ(heard, "RL");
}

TEST_F(TouchControlsTest, HidingTheSlideAreaMidSwipeFreesItForTheNextFinger) {
    SlideUtil& slide = MakeSlide();
    const float start = engine.GetUi().dragThreshold;
    Send(T::PointerDown, 1, kPress);
    Send(T::PointerMove, 1, kPress + Vec2{start, 0});
    // The area is hidden while finger 1 is dragging, and the release arrives before it is shown
    // again. The drag therefore has to end with the hiding; if finger 1 were still held, finger 2
    // below would be ignored as in the test above.
    widget->SetActive(false);
    Send(T::PointerUp, 1, kPress + Vec2{start, 0});
    widget->SetActive(true);
    EXPECT_FALSE(slide.DraggingPointer());
    Send(T::PointerDown, 2, kPress);
    Send(T::PointerMove, 2, kPress + Vec2{start, 0});
    Send(T::PointerMove, 2, kPress + Vec2{start + 15, 0});
    EXPECT_EQ(heard, "R");
}

TEST_F(TouchControlsTest, AButtonActsWhenThePointerGoesDownAndAgainAtItsRelease) {
    ButtonPlus& button = MakeButton();
    Send(T::PointerDown, 3, kPress);
    EXPECT_EQ(heard, "down ");
    EXPECT_FALSE(button.Pressed()) << "the press is not shown as a standard press";
    Send(T::PointerUp, 3, kPress);
    // The release is at the place of the press, which makes it a click as well, and the click
    // comes after the up handler.
    EXPECT_EQ(heard, "down up click ");
}

TEST_F(TouchControlsTest, AButtonReadsItsOwnInteractableSettingOnly) {
    struct Case {
        const char* name;
        bool buttonInteractable;
        bool groupInteractable;
        const char* expected;
    };
    const Case cases[] = {
        {"interactable", true, true, "down up "},
        {"switched off", false, true, ""},
        {"in a group that is switched off", true, false, "down up "},
    };
    ButtonPlus& button = MakeButton();
    // Without the click listener only the two pointer handlers write to heard, which keeps the
    // expected strings to what this test is about.
    button.RemoveAllClickListeners();
    OpacityGroup* group = widget->AddComponent<OpacityGroup>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        heard.clear();
        // The button and the group are shared by all the cases, so both settings are written every
        // time; otherwise the "switched off" of one case would reach into the next.
        button.SetInteractable(c.buttonInteractable);
        group->interactable = c.groupInteractable;
        Send(T::PointerDown, 0, kPress);
        Send(T::PointerUp, 0, kPress);
        EXPECT_EQ(heard, c.expected);
    }
}

TEST_F(TouchControlsTest, AButtonWithNothingBoundDoesNothing) {
    ButtonPlus& button = MakeButton();
    // Null is an allowed value for both handlers: the press and the release have to pass without
    // calling them.
    button.onPointerDown = nullptr;
    button.onPointerUp = nullptr;
    button.RemoveAllClickListeners();
    Send(T::PointerDown, 0, kPress);
    Send(T::PointerUp, 0, kPress);
    EXPECT_EQ(heard, "");
}

}  // namespace
}  // namespace lava::game
