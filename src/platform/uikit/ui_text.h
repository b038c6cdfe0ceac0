// A text label: UTF-8 text rendered with SDL2_ttf (the game's CJK font unless told otherwise),
// aligned in the rectangle, coloured and faded by the graphic's colour. Lines wrap at the
// rectangle's width. The rendering is kept until the text, its size, alignment, font, width,
// outline or the canvas scale changes. An outline (see text_halo.h) is drawn behind the glyphs in a
// colour of its own; the text's colour then fills the glyphs, so a change of it renders them again,
// and its opacity fades both.
//
// Content fields: those of UiGraphic, "text", "fontSize" (canvas units), "alignment"
// ("UpperLeft" ... "MiddleCenter" ... "LowerRight"), "font" (file; a relative one lies in the
// content folder), "wrap", and for an outline "outline" (its width), "outlineSoftness" (how far
// its edge fades), "outlineOffset" ([x, y], y up: a shadow), all in canvas units, and
// "outlineColour".
#pragma once

#include <memory>
#include <string>

#include "platform/uikit/font_library.h"
#include "platform/uikit/text_halo.h"
#include "platform/uikit/ui_graphic.h"

namespace lava {

class Text : public UiGraphic {
  public:
    void Configure(const Fields& fields) override;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    TextAlign Alignment() const { return align_; }
    void SetAlignment(TextAlign align);

    // The rendered text, nullptr while it is empty.
    const Picture* DrawnPicture() override;
    // The rendered block's size in canvas units, the outline left out.
    Vec2 RenderedSize();

    // Canvas units; all zero draws no outline.
    struct Outline {
        float width = 0;
        float softness = 0;
        Vec2 offset;
        Rgba colour{0, 0, 0, 1};
    };
    void SetOutline(const Outline& outline);

    std::string font;  // file; empty is the default font
    bool wrap = true;

  protected:
    void BuildMesh(UiMesh& mesh) override;
    void RefreshContent() override;

  private:
    float CanvasScale() const;
    TextHalo HaloAt(float scale) const;

    std::string text_;
    int fontSize_ = 32;
    TextAlign align_ = TextAlign::MiddleCenter;
    Outline outline_;
    std::shared_ptr<Picture> rendered_;
    Vec2 glyphPixels_;  // the glyphs' block within rendered_, which an outline makes larger
    HaloMargins renderedMargins_;
    std::string renderedText_;
    TextStyle renderedStyle_;
    TextHalo renderedHalo_;
    Rgba renderedFill_;
    float renderedScale_ = 1;
    bool renderedOnce_ = false;
};

// "MiddleCenter" and the like; false for a name that is none of them.
bool ParseTextAlign(std::string_view name, TextAlign& out);

}  // namespace lava
