// What a tween drives: one value of one object, reached through a getter/setter pair. The pair is
// bound to the object's handle, and every read and write first checks that the object still
// exists, so a tween never touches a destroyed object or a component that went with it.
//
// A service adds a tween target for its own component in one line, with no change to the tween
// engine; for example, the camera's orthographic size:
//
//   engine.GetTweens().Play(
//       TweenTo(MakeTarget<&Camera::OrthographicSize, &Camera::SetOrthographicSize>(camera),
//               10.0f, 1.0f));
//
// Get and Set may be member functions or captureless lambdas taking the owner by reference. The
// owner is a SceneObject or a Component; values are float, Vec2, Vec3 or Rgba. Text is driven
// through a setter alone, handed a std::string_view:
//
//   MakeTextTarget<[](Text& t, std::string_view s) { t.SetText(std::string(s)); }>(label)
#pragma once

#include <functional>
#include <string_view>
#include <type_traits>

#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"
#include "platform/scene/scene_object.h"

namespace lava {

// Values travel through the engine as up to four floats, so one interpolation serves every type.
template <class V>
struct TweenValueTraits;

template <>
struct TweenValueTraits<float> {
    static constexpr int kCount = 1;
    static void Store(float v, float* out) { out[0] = v; }
    static float Load(const float* in) { return in[0]; }
};

template <>
struct TweenValueTraits<Vec2> {
    static constexpr int kCount = 2;
    static void Store(Vec2 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
    }
    static Vec2 Load(const float* in) { return {in[0], in[1]}; }
};

template <>
struct TweenValueTraits<Vec3> {
    static constexpr int kCount = 3;
    static void Store(Vec3 v, float* out) {
        out[0] = v.x;
        out[1] = v.y;
        out[2] = v.z;
    }
    static Vec3 Load(const float* in) { return {in[0], in[1], in[2]}; }
};

template <>
struct TweenValueTraits<Rgba> {
    static constexpr int kCount = 4;
    static void Store(Rgba v, float* out) {
        out[0] = v.r;
        out[1] = v.g;
        out[2] = v.b;
        out[3] = v.a;
    }
    static Rgba Load(const float* in) { return {in[0], in[1], in[2], in[3]}; }
};

// The type-free form the engine stores: plain function pointers, nothing allocated.
struct ErasedTarget {
    ObjectRef object{};
    void* owner = nullptr;
    void (*read)(void* owner, float* out) = nullptr;
    void (*write)(void* owner, const float* in) = nullptr;
    int count = 0;

    // False, and nothing read, once the object is gone.
    bool Read(float* out) const {
        if (!read || !object.Alive()) return false;
        read(owner, out);
        return true;
    }
    void Write(const float* in) const {
        if (write && object.Alive()) write(owner, in);
    }
};

template <class V>
struct TweenTarget {
    ErasedTarget erased{};
};

struct TextTarget {
    ObjectRef object{};
    void* owner = nullptr;
    void (*write)(void* owner, std::string_view text) = nullptr;

    void Write(std::string_view text) const {
        if (write && object.Alive()) write(owner, text);
    }
};

namespace tween_detail {

template <class Owner>
ObjectRef HandleOf(Owner& owner) {
    if constexpr (std::is_base_of_v<Component, Owner>) {
        return owner.Object().Ref();
    } else {
        static_assert(std::is_same_v<Owner, SceneObject>,
                      "a target's owner is an object or one "
                      "of its components");
        return owner.Ref();
    }
}

template <auto Get, class Owner>
using GotValue = std::remove_cvref_t<std::invoke_result_t<decltype(Get), Owner&>>;

}  // namespace tween_detail

template <auto Get, auto Set, class Owner>
TweenTarget<tween_detail::GotValue<Get, Owner>> MakeTarget(Owner& owner) {
    using V = tween_detail::GotValue<Get, Owner>;
    using Traits = TweenValueTraits<V>;
    ErasedTarget target;
    target.object = tween_detail::HandleOf(owner);
    target.owner = &owner;
    target.count = Traits::kCount;
    target.read = [](void* o, float* out) {
        Traits::Store(std::invoke(Get, *static_cast<Owner*>(o)), out);
    };
    target.write = [](void* o, const float* in) {
        std::invoke(Set, *static_cast<Owner*>(o), Traits::Load(in));
    };
    return {target};
}

template <auto Set, class Owner>
TextTarget MakeTextTarget(Owner& owner) {
    TextTarget target;
    target.object = tween_detail::HandleOf(owner);
    target.owner = &owner;
    target.write = [](void* o, std::string_view text) {
        std::invoke(Set, *static_cast<Owner*>(o), text);
    };
    return target;
}

}  // namespace lava
