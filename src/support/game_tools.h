// The shared handles of the scene (canvas, camera holder, flying-coin holder), the templates the
// game clones, the jump-combo sounds and a sound cache, looked up once when first asked for.
// Beside them, static helpers: components by name or child path, distinct random indices and the
// quadratic Bezier paths picked coins fly along.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/scene/scene_object.h"

namespace lava {
class Audio;
class AudioClip;
class Random;
class Resources;
class Scene;
class UiRect;
struct ObjectTemplate;
}  // namespace lava

namespace lava::game {

class GameTools {
  public:
    // What the tools look things up in, load from and draw from.
    struct Services {
        Scene& scene;
        Resources& resources;
        Audio& audio;
        Random& random;
    };

    // The one instance, built on the first call.
    static GameTools& Init();
    // Drops the instance; the next Init looks everything up again.
    static void Close();
    // Drops the instance, and the static helpers and the next Init use these services: a game
    // session hands over its engine's before its scene loads.
    static void Reset(const Services& services);

    // The clip "Sounds/<s>"; nullptr when there is none. The cache is the caller's.
    static std::shared_ptr<AudioClip> GetSoundRes(std::string_view s);

    // The active scene object of that name; nullptr when there is none.
    static SceneObject* FindComponent(std::string_view name);
    template <class T>
    static T* FindComponent(std::string_view name) {
        SceneObject* found = FindComponent(name);
        return found ? found->GetComponent<T>() : nullptr;
    }
    // A child of tr by name or "/"-separated path; nullptr when there is none.
    static SceneObject* FindComponent(const SceneObject* tr, std::string_view name);
    template <class T>
    static T* FindComponent(const SceneObject* tr, std::string_view name) {
        SceneObject* found = FindComponent(tr, name);
        return found ? found->GetComponent<T>() : nullptr;
    }

    // num distinct indices of 0 .. listCount - 1 in random order, in a list shared by every call
    // and overwritten by the next; nullptr (and the line "超了") when listCount < num.
    static const std::vector<int>* GetRandomIdx(int listCount, int num);
    // One element of a list that must not be empty.
    template <class T>
    static const T& GetRandomIdx(const std::vector<T>& lst) {
        return lst[static_cast<size_t>(RandomBelow(static_cast<int>(lst.size())))];
    }

    // A random control point near the middle of a to b, never off its depth.
    static Vec3 GetBezier2ControlPoint(Vec3 pointA, Vec3 pointB);
    // length points at t = 1/length .. 1: the start is left out, the last point is endPos.
    static std::vector<Vec3> Bezier2Path(Vec3 startPos, Vec3 controlPos, Vec3 endPos, int length);
    static std::vector<Vec3> Bezier2Path(Vec3 startPos, Vec3 endPos, int length);
    static Vec3 Bezier2(Vec3 startPos, Vec3 controlPos, Vec3 endPos, float t);

    UiRect* mainCanvas = nullptr;
    std::vector<std::shared_ptr<AudioClip>> keySFX_5;  // jump sounds 1 .. 8
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> gameSounds;
    SceneObject* flyCoinHolder = nullptr;
    SceneObject* mainCamHolder = nullptr;
    Rgba mainColor;
    std::shared_ptr<ObjectTemplate> floorPfb;
    std::shared_ptr<ObjectTemplate> playerPfb;
    std::shared_ptr<ObjectTemplate> coinItemPfb;
    std::shared_ptr<ObjectTemplate> dashItemPfb;

  private:
    GameTools();
    static int RandomBelow(int n);
    static const Services& Bound();

    static std::unique_ptr<GameTools> tool;
    static std::optional<Services> services;
};

}  // namespace lava::game
