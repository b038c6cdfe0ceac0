/*
 * Looks up and loads what the game shares from one scene, and offers static helpers for sounds,
 * random picks and Bezier paths. Reset stores the services; the first Init after it builds the
 * single instance, whose constructor fills the handles, and later calls return that same instance.
 * The helpers that search, load or draw go through Bound, so they work without an instance but not
 * before Reset. The scene handles are raw pointers the tools do not own, so the instance has to be
 * dropped when its scene is replaced.
 */
#include "support/game_tools.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/audio/audio.h"
#include "platform/audio/audio_clip.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/render/camera.h"
#include "platform/scene/resources.h"
#include "platform/scene/scene.h"
#include "platform/scene/template.h"
#include "platform/uikit/ui_rect.h"

namespace lava::game {

std::unique_ptr<GameTools> GameTools::tool;
std::optional<GameTools::Services> GameTools::services;

namespace {

constexpr int kJumpSoundCount = 8;
constexpr Vec3 kCamHolderHome{0, 0, -10};

// Scratch and result of GetRandomIdx, kept for every later call so drawing allocates nothing.
std::vector<int>& TempList() {
    static std::vector<int> list;
    return list;
}
std::vector<int>& TargetList() {
    static std::vector<int> list;
    return list;
}

}  // namespace

GameTools& GameTools::Init() {
    if (!tool) tool.reset(new GameTools());
    return *tool;
}

void GameTools::Close() {
    tool.reset();
}

void GameTools::Reset(const Services& given) {
    tool.reset();
    // Services holds references, which cannot be assigned to a new target, so the optional is
    // emplaced afresh rather than assigned.
    services.emplace(given);
}

const GameTools::Services& GameTools::Bound() {
    if (!services) {
        Log::Error("The game's tools were used before a game session gave them its services");
        std::abort();
    }
    return *services;
}

GameTools::GameTools() : mainColor{0.99607843f, 0.5803922f, 0.77254903f, 1} {
    const Services& bound = Bound();
    mainCanvas = FindComponent<UiRect>("Canvas");
    if (!mainCanvas) Log::Error("The scene has no active \"Canvas\" with a rectangle");

    for (int i = 1; i <= kJumpSoundCount; ++i) {
        // A clip that fails to load still takes its slot as nullptr, so index 0 stays jump_1 and
        // index 7 stays jump_8; players of the list check for null.
        keySFX_5.push_back(bound.audio.LoadClip("Sounds/jump_" + std::to_string(i)));
    }

    Resources& resources = bound.resources;
    playerPfb = resources.Load<ObjectTemplate>("Prefab/Player");
    floorPfb = resources.Load<ObjectTemplate>("Prefab/Floor");
    coinItemPfb = resources.Load<ObjectTemplate>("Prefab/CoinItem");
    dashItemPfb = resources.Load<ObjectTemplate>("Prefab/DashItem");

    Camera* camera = Camera::Main(bound.scene);
    mainCamHolder = camera ? camera->Object().Parent() : nullptr;
    // Reached both without a main camera and with a camera that has no parent. The instance still
    // counts as built, so both holders stay null until Close or Reset makes Init try again.
    if (!mainCamHolder) {
        Log::Error("The scene's main camera has no holder above it");
        return;
    }
    // Building the instance moves the camera: the first Init after a Close or Reset puts the
    // holder back here, wherever it stood.
    mainCamHolder->SetWorldPosition(kCamHolderHome);
    flyCoinHolder = mainCamHolder->FindChild("FlyingCoinHolder");
    if (!flyCoinHolder) Log::Error("The camera holder has no \"FlyingCoinHolder\"");
}

std::shared_ptr<AudioClip> GameTools::GetSoundRes(std::string_view s) {
    return Bound().audio.LoadClip("Sounds/" + std::string(s));
}

SceneObject* GameTools::FindComponent(std::string_view name) {
    return Bound().scene.Find(name);
}

SceneObject* GameTools::FindComponent(const SceneObject* tr, std::string_view name) {
    return tr ? tr->FindChild(name) : nullptr;
}

int GameTools::RandomBelow(int n) {
    return Bound().random.Below(n);
}

// Draws without replacement: each picked index leaves temp, so it cannot come up twice. With
// listCount 4 and num 2, draws of 1 and 1 take index 1 from {0, 1, 2, 3}, then 2 from {0, 2, 3}. A
// num of zero or less gives an empty list, not nullptr.
const std::vector<int>* GameTools::GetRandomIdx(int listCount, int num) {
    if (listCount < num) {
        Log::Info("超了");
        return nullptr;
    }
    std::vector<int>& temp = TempList();
    std::vector<int>& target = TargetList();
    temp.clear();
    target.clear();
    for (int i = 0; i < listCount; ++i) temp.push_back(i);
    for (int n = 0; n < num; ++n) {
        const auto k = static_cast<size_t>(RandomBelow(static_cast<int>(temp.size())));
        target.push_back(temp[k]);
        temp.erase(temp.begin() + static_cast<std::ptrdiff_t>(k));
    }
    return &target;
}

Vec3 GameTools::GetBezier2ControlPoint(Vec3 pointA, Vec3 pointB) {
    const Vec3 middle{(pointA.x + pointB.x) * 0.5f, (pointA.y + pointB.y) * 0.5f,
                      (pointA.z + pointB.z) * 0.5f};
    // Half the span over 1.5 is a third of the whole span. From (0, 0) to (6, 2) the reaches are 2
    // and about 0.67; the larger serves both axes, so a level or upright path can still bend
    // sideways.
    const float rx = std::fabs(pointA.x - middle.x) / 1.5f;
    const float ry = std::fabs(pointA.y - middle.y) / 1.5f;
    const float r = rx > ry ? rx : ry;
    Random& random = Bound().random;
    const float ox = random.Between(-r, r);
    const float oy = random.Between(-r, r);
    return {middle.x + ox, middle.y + oy, middle.z};
}

Vec3 GameTools::Bezier2(Vec3 startPos, Vec3 controlPos, Vec3 endPos, float t) {
    // The three weights add up to 1; at t = 0.5 they are 0.25, 0.5 and 0.25, so the curve is
    // pulled towards controlPos without reaching it.
    const float u = 1 - t;
    const float a = u * u;
    const float b = 2 * t * u;
    const float c = t * t;
    return {a * startPos.x + b * controlPos.x + c * endPos.x,
            a * startPos.y + b * controlPos.y + c * endPos.y,
            a * startPos.z + b * controlPos.z + c * endPos.z};
}

std::vector<Vec3> GameTools::Bezier2Path(Vec3 startPos, Vec3 controlPos, Vec3 endPos, int length) {
    // A zero or negative length gives an empty path, and the loop with its division is then
    // skipped. A length of 4 samples t = 0.25, 0.5, 0.75 and 1.
    std::vector<Vec3> path(static_cast<size_t>(std::max(length, 0)));
    for (int i = 1; i <= length; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(length);
        path[static_cast<size_t>(i - 1)] = Bezier2(startPos, controlPos, endPos, t);
    }
    return path;
}

std::vector<Vec3> GameTools::Bezier2Path(Vec3 startPos, Vec3 endPos, int length) {
    return Bezier2Path(startPos, GetBezier2ControlPoint(startPos, endPos), endPos, length);
}

}  // namespace lava::game
