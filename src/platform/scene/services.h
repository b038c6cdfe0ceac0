// The engine's services as they reach one another: a service, or a component of one, finds its
// siblings here instead of through the engine above them all. Each is declared, not included, so
// a file includes the headers of only the siblings it uses. The engine fills it in as it makes
// the services, before any of them runs a step, and it lives as long as the engine.
#pragma once

#include <functional>

#include "platform/backend/backend.h"

namespace lava {

class Audio;
class ComponentRegistry;
struct FrameTime;
class Physics;
class Random;
class Renderer;
class Resources;
class Scene;
class Tweens;
class Ui;

struct Services {
    Backend* backend = nullptr;
    Resources* resources = nullptr;
    ComponentRegistry* components = nullptr;
    Random* random = nullptr;
    const FrameTime* time = nullptr;
    Scene* scene = nullptr;
    Physics* physics = nullptr;
    Tweens* tweens = nullptr;
    Renderer* renderer = nullptr;
    Ui* ui = nullptr;
    Audio* audio = nullptr;
    // The game's screen: the backend's, or a replay's recorded one while it feeds the frames.
    std::function<ScreenSize()> screen;
};

}  // namespace lava
