// Runs an animation state machine on its object: triggers and flags move it between states,
// and the current state's clip plays on the object and its descendants every frame.
//
// A trigger lasts until the machine's next update: it fires the first transition that wants it
// or is dropped. Unknown trigger and flag names are logged once and otherwise ignored.
// Switching the component off stops the animation where it is; switching it on goes on from
// there. An override set swaps clips by name and keeps the state, its time, flags and triggers.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/anim/anim_clip.h"
#include "platform/anim/anim_machine.h"
#include "platform/scene/component.h"

namespace lava {

struct AnimClip;

class Animator : public Component {
  public:
    Animator();

    // Starts the machine over in its start state with its starting flags.
    void SetMachine(std::shared_ptr<const AnimMachine> machine);
    const AnimMachine* Machine() const { return machine_.get(); }
    // nullptr goes back to the machine's own clips. A set made for another machine loads and
    // starts that machine first.
    void SetOverrides(std::shared_ptr<const AnimOverrides> overrides);
    const AnimOverrides* Overrides() const { return overrides_.get(); }

    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    void SetFlag(std::string_view name, bool value);
    bool Flag(std::string_view name) const;

    // The current state's name; empty without a machine.
    const std::string& StateName() const;
    bool InState(std::string_view name) const { return StateName() == name; }
    // Seconds the current state has played (times its speeds).
    float StateTime() const { return time_; }
    // The clip the current state plays, after overrides.
    const AnimClip* CurrentClip() const;

    float speed = 1;
    bool realTime = false;  // counts real time (menus that animate while the game is paused)

    // Fields: "machine" (path), "overrides" (path), "speed", "realTime".
    void Configure(const Fields& fields) override;
    void OnFrame() override;
    // One update: time, at most one transition, then the clip written to the objects.
    void Advance(float seconds);

  private:
    bool Holds(const AnimTransition& t, float clipLength) const;
    bool Known(std::string_view name, bool flag) const;
    bool Triggered(std::string_view name) const;

    std::shared_ptr<const AnimMachine> machine_;
    std::shared_ptr<const AnimOverrides> overrides_;
    int state_ = -1;
    float time_ = 0;
    ClipCursor cursor_;
    // Set until the next step takes them: a handful of short names, whose list keeps its storage.
    std::vector<std::string> triggers_;
    std::map<std::string, bool, std::less<>> flags_;
    mutable std::set<std::string, std::less<>> complained_;
};

}  // namespace lava
