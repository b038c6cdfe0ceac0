/*
 * Lays child rectangles out in a row from settings read by Configure. Apply gathers the children
 * that count, fits its own width to them if asked, then anchors, sizes and places each in turn.
 * While enabled, a layout is counted in the UI's liveLayouts_, so enabling and disabling must stay
 * paired.
 */
#include "platform/uikit/horizontal_layout.h"

#include <vector>

#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/services.h"
#include "platform/scene/template.h"
#include "platform/uikit/ui.h"
#include "platform/uikit/ui_rect.h"

namespace lava {

void HorizontalLayout::Configure(const Fields& fields) {
    fields.Read("spacing", spacing);
    std::vector<float> pad;
    fields.Read("padding", pad);
    // A list of any other length is reported and leaves the padding as it was; an empty or absent
    // one does so silently.
    if (pad.size() == 4)
        padding = {pad[0], pad[1], pad[2], pad[3]};
    else if (!pad.empty())
        Log::Error(Object().Name() + ": padding must be [left, right, top, bottom]");
    fields.Read("childSize", childSize);
    std::string align;
    fields.Read("childAlignment", align);
    // Any other text, "Middle" included, keeps the current alignment.
    if (align == "Upper") childAlignment = VerticalAlign::Upper;
    if (align == "Lower") childAlignment = VerticalAlign::Lower;
    fields.Read("fitContent", fitContent);
}

void HorizontalLayout::OnEnabled() {
    ++GetServices().ui->liveLayouts_;
}

void HorizontalLayout::OnDisabled() {
    --GetServices().ui->liveLayouts_;
}

void HorizontalLayout::Apply() {
    UiRect* own = Object().GetComponent<UiRect>();
    if (!own) return;
    std::vector<UiRect*> children;
    for (SceneObject* child : Object().Children())
        if (child->ActiveSelf() && !child->IsDestroying())
            if (UiRect* rect = child->GetComponent<UiRect>()) children.push_back(rect);

    auto sizeOf = [&](UiRect* child) {
        Vec2 s = child->Size();
        return Vec2{childSize.x > 0 ? childSize.x : s.x, childSize.y > 0 ? childSize.y : s.y};
    };
    if (fitContent) {
        float width = padding.left + padding.right;
        // Spacing goes only between children: padding 10 and 10, widths 50 and 70 and spacing 5
        // make 145. Without children the width is the padding alone.
        for (size_t i = 0; i < children.size(); ++i)
            width += sizeOf(children[i]).x + (i > 0 ? spacing : 0);
        Vec2 size = own->Size();
        Vec2 delta = own->SizeDelta();
        // Adjusts by the difference, since the size may include a part given by the anchors: size
        // 300, delta 100 and a wanted 340 give delta 140.
        own->SetSizeDelta({delta.x + width - size.x, delta.y});
    }

    // Children hang from the layout's upper-left corner, as their anchors say.
    Vec2 size = own->Size();
    float inner = size.y - padding.top - padding.bottom;
    float x = padding.left;
    for (UiRect* child : children) {
        Vec2 s = sizeOf(child);
        // Negative when the child is taller than the inner height: Middle then overflows on both
        // sides, Lower at the top.
        float free = inner - s.y;
        float top = padding.top + (childAlignment == VerticalAlign::Upper    ? 0
                                   : childAlignment == VerticalAlign::Middle ? free * 0.5f
                                                                             : free);
        child->SetAnchors({0, 1}, {0, 1});
        child->SetSizeDelta(s);
        Vec2 pivot = child->Pivot();
        // Converts the upper-left corner to the pivot, with y pointing up: x 10, top 5, size 50 by
        // 20 and a centred pivot give (35, -15).
        child->SetAnchoredPosition({x + pivot.x * s.x, -(top + (1 - pivot.y) * s.y)});
        x += s.x + spacing;
    }
}

}  // namespace lava
