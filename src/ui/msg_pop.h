// A short message over the whole UI: it fades in, stays, fades out and removes itself. Anyone
// raises one with MsgPop::Show; each call makes a new pop-up from "Prefab/UI/MsgPop" under the
// "Canvas", and pop-ups still showing keep their own timelines. A pop-up raised while others show
// stands above them, so every message can be read.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace lava {
class Text;
}

namespace lava::game {

class MsgPop : public Component {
  public:
    static constexpr const char* kTemplate = "Prefab/UI/MsgPop";
    static constexpr float kFadeSeconds = 0.2f;
    // After the fade-out the pop-up lingers, invisible, for the rest of this before it goes.
    static constexpr float kGoneAfterWait = 0.5f;

    // The pop-up shown last; nullptr once it has gone.
    static MsgPop* instans;

    // Logs the text and shows it for waitF seconds (a negative wait counts as none). nullptr when
    // the template or the canvas is missing.
    static MsgPop* Show(const std::string& text, float waitF);

    // Fields: "popWait".
    void Configure(const Fields& fields) override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

    Text* popText = nullptr;
    float popWait = 1;
};

}  // namespace lava::game
