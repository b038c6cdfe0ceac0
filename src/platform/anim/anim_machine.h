// Animation state machines and the override sets that swap their clips, both content loaded by
// resource path ("Anim/Player" is content/Anim/Player.json):
//
//   { "triggers": ["jump", "ground"], "flags": { "dashup": false },
//     "clips": { "run": "Anim/Player/run", "jump": { ...a clip... } },
//     "start": "run",
//     "states": [ { "name": "run", "clip": "run", "speed": 1,
//                   "transitions": [ { "to": "jump", "when": ["jump"] } ] },
//                 { "name": "jump", "clip": "jump",
//                   "transitions": [ { "to": "run", "when": ["ground"] },
//                                    { "to": "run", "exitTime": 1 } ] } ],
//     "any": [ { "to": "dash", "when": ["dashup"] }, { "to": "run", "when": ["!dashup"] } ] }
//
// A transition fires when everything in "when" holds (a trigger that is set, a flag that is
// true, or "!flag" false) and, with "exitTime", once the state has played that many lengths
// of its clip. "any" transitions are tried first, from every state but their own target.
//
// An override set keeps the machine and replaces clips by their names in "clips":
//   { "machine": "Anim/Player", "clips": { "run": "PlayerSkin/marble/anim/run" } }
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lava {

struct AnimClip;
class Resources;

struct AnimCondition {
    enum class Kind { Trigger, FlagTrue, FlagFalse };
    Kind kind = Kind::Trigger;
    std::string name;
};

struct AnimTransition {
    int to = 0;
    std::vector<AnimCondition> when;
    std::optional<float> exitTime;  // in lengths of the state's clip
};

struct AnimState {
    std::string name;
    std::string clip;  // a name in the machine's clips (or an override set's)
    float speed = 1;
    std::vector<AnimTransition> transitions;
};

using ClipsByName = std::map<std::string, std::shared_ptr<const AnimClip>, std::less<>>;

struct AnimMachine {
    std::string path;
    std::vector<std::string> triggers;
    std::map<std::string, bool, std::less<>> flags;  // with their starting values
    ClipsByName clips;
    std::vector<AnimState> states;
    int startState = 0;
    std::vector<AnimTransition> fromAny;

    int StateIndex(std::string_view name) const;  // -1 when there is no such state
    bool HasTrigger(std::string_view name) const;
};

struct AnimOverrides {
    std::string path;
    std::string machine;  // the machine it is made for; empty: whichever is in use
    ClipsByName clips;
};

std::shared_ptr<AnimMachine> LoadAnimMachineResource(Resources& resources, const std::string& path);
std::shared_ptr<AnimOverrides> LoadAnimOverridesResource(Resources& resources,
                                                         const std::string& path);

}  // namespace lava
