/*
 * Turns a label's settings into a picture of glyphs and a quad that places it. The setters only
 * store values; RefreshContent compares them with those of the last rendering and renders again
 * when one differs, so several changes between two refreshes cost one rendering. BuildMesh works
 * from the rendered picture and draws nothing until a refresh has produced one. Lengths are held
 * in canvas units, multiplied by the canvas scale for rendering and divided by it again for the
 * mesh.
 */
#include "platform/uikit/ui_text.h"

#include <array>
#include <cmath>

#include "platform/core/log.h"
#include "platform/render/picture.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/services.h"
#include "platform/scene/template.h"
#include "platform/uikit/canvas.h"
#include "platform/uikit/ui.h"

namespace lava {

namespace {
// The order is that of the TextAlign values, because ParseTextAlign casts the index and BuildMesh
// splits it by 3. Index 5, MiddleRight, gives row 1 and column 2.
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
        font = fields.GetServices().resources->FilePath(font, "");
    fields.Read("wrap", wrap);
    fields.Read("outline", outline_.width);
    fields.Read("outlineSoftness", outline_.softness);
    fields.Read("outlineOffset", outline_.offset);
    fields.Read("outlineColour", outline_.colour);
    std::string align;
    fields.Read("alignment", align);
    // A missing or unknown name keeps the alignment the label had, since ParseTextAlign writes its
    // result only on a match.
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

void Text::SetOutline(const Outline& outline) {
    outline_ = outline;
}

// Each length is rounded to whole pixels on its own: at scale 0.4 a width of 1 becomes 0, at scale
// 1.5 a width of 3 becomes 5.
TextHalo Text::HaloAt(float scale) const {
    auto pixels = [scale](float units) { return int(std::lround(units * scale)); };
    // Screen y runs down, canvas y up.
    return {pixels(outline_.width), pixels(outline_.softness), pixels(outline_.offset.x),
            -pixels(outline_.offset.y), outline_.colour};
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
    // An unwrapped label passes 0, and so does a rectangle without width.
    style.wrapWidth = wrap ? std::max(0, int(std::lround(Rect().Size().x * scale))) : 0;
    TextHalo halo = HaloAt(scale);
    // With an outline the glyphs' colour is baked in beside it; the opacity stays with the mesh.
    Rgba fill = Colour();
    fill.a = 1;
    // Without an outline the glyphs are rendered white and tinted by the mesh, so a new colour
    // needs no new rendering.
    if (!halo.Any()) fill = Rgba::White();
    // The flag forces the first rendering even if the settings equal the initial values of the
    // rendered fields.
    if (renderedOnce_ && text_ == renderedText_ && style == renderedStyle_ &&
        scale == renderedScale_ && halo == renderedHalo_ && fill == renderedFill_)
        return;
    rendered_ = GetServices().ui->Fonts().Render(text_, style);
    // Measured before WithHalo replaces the picture, so that alignment goes by the glyphs alone.
    glyphPixels_ = rendered_ ? Vec2{float(rendered_->Width()), float(rendered_->Height())} : Vec2{};
    renderedMargins_ = {};
    if (rendered_ && halo.Any()) {
        rendered_ = WithHalo(*rendered_, fill, halo);
        renderedMargins_ = MarginsOf(halo);
    }
    // Remembered even when Render gave no picture, so an unchanged label is not tried again on
    // each refresh.
    renderedText_ = text_;
    renderedStyle_ = style;
    renderedHalo_ = halo;
    renderedFill_ = fill;
    renderedScale_ = scale;
    renderedOnce_ = true;
    SetMeshDirty();
}

const Picture* Text::DrawnPicture() {
    RefreshContent();
    return rendered_.get();
}

Vec2 Text::RenderedSize() {
    if (!DrawnPicture()) return {};
    return glyphPixels_ * (1 / renderedScale_);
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
    const HaloMargins& m = renderedMargins_;
    const float s = renderedScale_;
    // The quad grows by the outline's margins while the glyphs stay where the alignment put them:
    // a left margin of 6 pixels at scale 2 moves the left edge out by 3 units.
    const UiArea drawn{x - float(m.left) / s, y - float(m.bottom) / s,
                       size.x + float(m.left + m.right) / s, size.y + float(m.top + m.bottom) / s};
    Rgba colour = Colour();
    // The colours are already in the picture; tinting with them again would darken it.
    if (renderedHalo_.Any()) colour = Rgba{1, 1, 1, colour.a};
    mesh.AddQuad(drawn, colour);
}

}  // namespace lava
