#include "platform/uikit/ui_text.h"

#include <array>
#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/render/picture.h"
#include "platform/scene/template.h"
#include "platform/uikit/canvas.h"

namespace lava {

namespace {
constexpr std::array<std::string_view, 9> kAlignNames{"UpperLeft",  "UpperCenter",  "UpperRight",
                                                      "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                      "LowerLeft",  "LowerCenter",  "LowerRight"};
}  // namespace

bool ParseTextAlign(std::string_view name, TextAlign& out) {
    for (size_t i = 0; i < kAlignNames.size(); ++i) {
        if (kAlignNames[i] == name) {
            out = TextAlign(i);
            return true;
        }
    }
    return false;
}

void Text::Configure(const Fields& fields) {
    UiGraphic::Configure(fields);
    fields.Read("text", text_);
    fields.Read("fontSize", fontSize_);
    fields.Read("font", font);
    // Content names its own files from the content folder, wherever the game was started.
    if (!font.empty() && font.front() != '/')
        font = fields.GetEngine().GetResources().FilePath(font, "");
    fields.Read("wrap", wrap);
    std::string align;
    fields.Read("alignment", align);
    if (!align.empty() && !ParseTextAlign(align, align_))
        Log::Error(Object().Name() + ": unknown text alignment " + align);
}

void Text::SetText(std::string text) {
    text_ = std::move(text);
}

void Text::SetFontSize(int size) {
    fontSize_ = size;
}

void Text::SetAlignment(TextAlign align) {
    align_ = align;
}

float Text::CanvasScale() const {
    const Canvas* canvas = Object().GetComponentInParent<Canvas>();
    return canvas ? canvas->ScaleFactor() : 1.0f;
}

void Text::RefreshContent() {
    // Rendered at the screen's own pixel size, so glyphs stay sharp at every window size.
    float scale = CanvasScale();
    TextStyle style;
    style.font = font;
    style.pixelSize = std::max(1, int(std::lround(float(fontSize_) * scale)));
    style.align = align_;
    style.wrapWidth = wrap ? std::max(0, int(std::lround(Rect().Size().x * scale))) : 0;
    if (renderedOnce_ && text_ == renderedText_ && style == renderedStyle_ &&
        scale == renderedScale_)
        return;
    rendered_ = GetEngine().GetUi().Fonts().Render(text_, style);
    renderedText_ = text_;
    renderedStyle_ = style;
    renderedScale_ = scale;
    renderedOnce_ = true;
    SetMeshDirty();
}

const Picture* Text::DrawnPicture() {
    RefreshContent();
    return rendered_.get();
}

Vec2 Text::RenderedSize() {
    const Picture* picture = DrawnPicture();
    if (!picture) return {};
    return {float(picture->Width()) / renderedScale_, float(picture->Height()) / renderedScale_};
}

void Text::BuildMesh(UiMesh& mesh) {
    if (!rendered_) return;
    UiArea area = Rect().LocalArea();
    Vec2 size = RenderedSize();
    int column = int(align_) % 3;
    int row = int(align_) / 3;
    float x = column == 0   ? area.x
              : column == 1 ? area.x + (area.width - size.x) * 0.5f
                            : area.XMax() - size.x;
    float y = row == 0   ? area.YMax() - size.y
              : row == 1 ? area.y + (area.height - size.y) * 0.5f
                         : area.y;
    mesh.AddQuad({x, y, size.x, size.y}, Colour());
}

}  // namespace lava
