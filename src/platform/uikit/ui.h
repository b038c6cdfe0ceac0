// The UI toolkit's service: canvases, layout, pointer routing and the UI's screen pass.
//
// Pointer events (mouse and touch, each pointer by its id) reach widgets between frames: the frame
// loop hands this frame's input to Route before the physics and frame steps. A pointer goes to the
// topmost graphic under it that takes pointers (raycastTarget, inside its rectangle and any scroll
// view's viewport, its hit-test filter agreeing, no enclosing opacity group letting input through);
// the event then goes to the first component on that graphic's object or its ancestors that
// handles it (see ui_events.h).
#pragma once

#include <memory>
#include <vector>

#include "platform/backend/input_events.h"
#include "platform/core/math.h"
#include "platform/render/view_mapping.h"

namespace lava {

class Canvas;
class ComponentRegistry;
class DrawContext;
struct Services;
class FontLibrary;
class PointerRouter;
class UiDrawList;
struct MeshVertex;
class UiGraphic;

class Ui {
  public:
    explicit Ui(const Services& services);
    ~Ui();
    Ui(const Ui&) = delete;
    Ui& operator=(const Ui&) = delete;

    // Lays the UI out, then delivers the pointer events among these to widgets. A frame without
    // events keeps the layout the last one ended with while the view stays as it was.
    void Route(const std::vector<InputEvent>& events);
    // Takes the main view afresh (MainView in ui_view.h), places every canvas on it and lays out
    // every rectangle and layout under them now. The walk through the rectangles is left out
    // when it would move nothing: no rectangle's size, anchors or pivot changed, nothing in the
    // scene's hierarchy either, and no horizontal layout is live.
    void RefreshLayout();
    // The view the UI was last laid out on. Until the next layout, a UI object's world position
    // maps to its pixel through this view, even if the camera has moved since.
    const ViewMapping& View() const { return view_; }
    // The UI's screen pass: the renderer calls it to draw every canvas over the frame, as laid out
    // last.
    void Draw(DrawContext& context);

    // As a new UI would stand, fonts and the storage kept: no pointer held, nothing laid out.
    // Between a scene's end and the next one's start, once every canvas has gone.
    void ForgetWorld();

    // The topmost graphic that takes a pointer at this screen pixel, or nullptr.
    UiGraphic* Raycast(Vec2 screenPoint);

    // Pixels a pressed pointer must move before a drag starts.
    float dragThreshold = 10;

    FontLibrary& Fonts() { return *fonts_; }
    // Root canvases, in the order they were enabled.
    const std::vector<Canvas*>& Canvases() const { return canvases_; }

  private:
    friend class Canvas;
    friend class HorizontalLayout;
    friend class UiRect;
    void AddCanvas(Canvas* canvas);
    void RemoveCanvas(Canvas* canvas);
    void CollectRootCanvases(std::vector<Canvas*>& roots) const;

    const Services& services_;
    std::unique_ptr<FontLibrary> fonts_;
    std::unique_ptr<PointerRouter> router_;
    std::vector<Canvas*> canvases_;
    ViewMapping view_;
    bool laidOut_ = false;
    bool rectsChanged_ = false;     // a rectangle's size, anchors or pivot, since the last walk
    int liveLayouts_ = 0;           // they place their children anew at every walk
    uint64_t walkedStructure_ = 0;  // the scene's structure version at the last walk
    // Kept to reuse their storage, frame after frame.
    std::vector<Canvas*> layoutRoots_;
    std::vector<Canvas*> drawRoots_;
    std::unique_ptr<UiDrawList> drawList_;
    std::vector<MeshVertex> drawVertices_;
};

// Registers the UI's components by the names content files use: "Canvas", "UiLayer", "UiRect",
// "Image", "Text", "Button", "Toggle", "ToggleGroup", "ScrollView", "HorizontalLayout",
// "OpacityGroup", "HollowOutMask", "ArrivalGuard".
void RegisterUiComponents(ComponentRegistry& registry);

}  // namespace lava
