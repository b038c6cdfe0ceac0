// A short message over the whole UI: it fades in, stays, fades out and removes itself. Anyone
// raises one with MsgPop::Show; each call makes a new pop-up from "Prefab/UI/MsgPop" under the
// "Canvas", and pop-ups still showing keep their own timelines. A pop-up raised while others show
// stands above them, so every message can be read.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace lava {
class Resources;
class Scene;
class Text;
}  // namespace lava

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
    // the template or the canvas is missing, or no game session has started.
    static MsgPop* Show(const std::string& text, float waitF);
    // Pop-ups are made from these resources into this scene from now on: a game session hands
    // over its engine's before its scene loads.
    static void Reset(Scene& scene, Resources& resources);

    // Fields: "popWait".
    void Configure(const Fields& fields) override;
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDestroyed() override;

    Text* popText = nullptr;
    float popWait = 1;

  private:
    static Scene* scene;
    static Resources* resources;
};

}  // namespace lava::game
