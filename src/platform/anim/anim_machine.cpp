/*
 * Builds state machines and override sets from content JSON, with the state names in transitions
 * turned into indexes. Loading goes in a fixed order: triggers and flags come first because
 * conditions are checked against them, and targets are resolved only after the last state is read.
 * Problems are logged with the path and the place. A bad transition is dropped by itself, while a
 * missing state list or a nameless state makes the whole load give nullptr.
 */
#include "platform/anim/anim_machine.h"

#include <algorithm>

#include "platform/anim/anim_clip.h"
#include "platform/core/log.h"
#include "platform/scene/content_json.h"

namespace lava {

namespace {

// A missing key and a value of another type both give an empty string, which callers take as not
// given.
std::string Text(const nlohmann::json& o, const char* key) {
    auto it = o.find(key);
    return it != o.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// A clip that yields nothing is left out, so the map never holds a null pointer. A missing "clips"
// quietly gives an empty map; one that is not an object is logged and gives the same.
ClipsByName ReadClips(const nlohmann::json& root, Resources& resources, const std::string& where) {
    ClipsByName clips;
    auto it = root.find("clips");
    if (it == root.end()) return clips;
    if (!it->is_object()) {
        Log::Error(where + ": clips must be an object of name: clip");
        return clips;
    }
    for (const auto& [name, value] : it->items()) {
        auto clip = ClipFromContent(value, resources, name, where + ": clip " + name);
        if (clip) clips.emplace(name, std::move(clip));
    }
    return clips;
}

// Keeps the target's name beside the transition, whose index means nothing until Resolve sets it.
struct PendingTransition {
    std::string to;
    AnimTransition transition;
};

// Needs m's triggers and flags to be read already. On false, out may be half filled and the caller
// must drop it. With neither "when" nor "exitTime" the transition holds at the first chance.
bool ReadTransition(const nlohmann::json& t, const AnimMachine& m, PendingTransition& out,
                    const std::string& where) {
    if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) {
        Log::Error(where + ": a transition needs \"to\"");
        return false;
    }
    out.to = t["to"].get<std::string>();
    if (auto exit = t.find("exitTime"); exit != t.end() && exit->is_number())
        out.transition.exitTime = exit->get<float>();
    if (auto when = t.find("when"); when != t.end()) {
        if (!when->is_array()) {
            Log::Error(where + ": \"when\" must be a list of triggers and flags");
            return false;
        }
        // One bad name refuses the whole transition: leaving out just that condition would let it
        // fire too easily.
        for (const auto& w : *when) {
            std::string name = w.is_string() ? w.get<std::string>() : std::string();
            AnimCondition c;
            bool negated = name.starts_with('!');
            if (negated) name.erase(0, 1);
            // Flags are looked up first, so a name declared as both counts as a flag. "!dashup"
            // loses its mark and becomes FlagFalse on dashup; "!jump" on a trigger ends in the
            // error, as triggers have no negated form.
            if (m.flags.contains(name)) {
                c.kind = negated ? AnimCondition::Kind::FlagFalse : AnimCondition::Kind::FlagTrue;
            } else if (!negated && m.HasTrigger(name)) {
                c.kind = AnimCondition::Kind::Trigger;
            } else {
                Log::Error(where + ": \"" + name + "\" is neither a trigger nor a flag");
                return false;
            }
            c.name = std::move(name);
            out.transition.when.push_back(std::move(c));
        }
    }
    return true;
}

// Transitions name states that may come later in the file: resolve once all are read.
void Resolve(std::vector<PendingTransition>& pending, const AnimMachine& m,
             std::vector<AnimTransition>& out, const std::string& where) {
    // Keeps the order, since Advance takes the first transition that holds. With the states run
    // and jump, the target "jump" becomes index 1.
    for (PendingTransition& p : pending) {
        int to = m.StateIndex(p.to);
        if (to < 0) {
            Log::Error(where + ": a transition goes to the unknown state " + p.to);
            continue;
        }
        p.transition.to = to;
        out.push_back(std::move(p.transition));
    }
}

}  // namespace

// The first match wins when two states share a name.
int AnimMachine::StateIndex(std::string_view name) const {
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return int(i);
    return -1;
}

bool AnimMachine::HasTrigger(std::string_view name) const {
    return std::find(triggers.begin(), triggers.end(), name) != triggers.end();
}

std::shared_ptr<AnimMachine> LoadAnimMachineResource(Resources& resources,
                                                     const std::string& path) {
    auto root = LoadContentJson(resources, path);
    if (!root) return nullptr;
    auto m = std::make_shared<AnimMachine>();
    m->path = path;
    if (auto t = root->find("triggers"); t != root->end() && t->is_array())
        for (const auto& name : *t)
            if (name.is_string()) m->triggers.push_back(name.get<std::string>());
    if (auto f = root->find("flags"); f != root->end() && f->is_object())
        for (const auto& [name, value] : f->items())
            m->flags[name] = value.is_boolean() && value.get<bool>();
    m->clips = ReadClips(*root, resources, path);

    auto states = root->find("states");
    if (states == root->end() || !states->is_array() || states->empty()) {
        Log::Error(path + ": a state machine needs a list of states");
        return nullptr;
    }
    // Runs parallel to m->states: entry i holds the transitions of state i, so both lists must
    // grow together.
    std::vector<std::vector<PendingTransition>> pending;
    for (const auto& s : *states) {
        AnimState state;
        std::vector<PendingTransition> out;
        if (s.is_object()) {
            state.name = Text(s, "name");
            state.clip = Text(s, "clip");
            if (auto sp = s.find("speed"); sp != s.end() && sp->is_number())
                state.speed = sp->get<float>();
            if (auto ts = s.find("transitions"); ts != s.end() && ts->is_array()) {
                for (const auto& t : *ts) {
                    PendingTransition p;
                    if (ReadTransition(t, *m, p, path + ": state " + state.name))
                        out.push_back(std::move(p));
                }
            }
        }
        // An entry that is not an object ends here too, as its name stayed empty.
        if (state.name.empty()) {
            Log::Error(path + ": every state needs a name");
            return nullptr;
        }
        // The state is kept all the same: an override set may still supply a clip of that name.
        if (!state.clip.empty() && !m->clips.contains(state.clip))
            Log::Error(path + ": state " + state.name + " plays the unknown clip " + state.clip);
        m->states.push_back(std::move(state));
        pending.push_back(std::move(out));
    }
    for (size_t i = 0; i < pending.size(); ++i)
        Resolve(pending[i], *m, m->states[i].transitions, path + ": state " + m->states[i].name);
    if (auto any = root->find("any"); any != root->end() && any->is_array()) {
        std::vector<PendingTransition> out;
        for (const auto& t : *any) {
            PendingTransition p;
            if (ReadTransition(t, *m, p, path + ": any")) out.push_back(std::move(p));
        }
        Resolve(out, *m, m->fromAny, path + ": any");
    }
    // Without "start" the first state is used, and an unknown name falls back to it. The list is
    // not empty by now, so startState is a valid index, which Animator relies on without checking.
    if (auto start = root->find("start"); start != root->end() && start->is_string()) {
        m->startState = m->StateIndex(start->get<std::string>());
        if (m->startState < 0) {
            Log::Error(path + ": the start state " + start->get<std::string>() + " is unknown");
            m->startState = 0;
        }
    }
    return m;
}

// The machine is only named here, not loaded, and the clip names are not compared with its own.
std::shared_ptr<AnimOverrides> LoadAnimOverridesResource(Resources& resources,
                                                         const std::string& path) {
    auto root = LoadContentJson(resources, path);
    if (!root) return nullptr;
    auto o = std::make_shared<AnimOverrides>();
    o->path = path;
    o->machine = Text(*root, "machine");
    o->clips = ReadClips(*root, resources, path);
    return o;
}

}  // namespace lava
