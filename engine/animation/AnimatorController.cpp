/*
 * Turns the JSON text of a controller into layers, states, transitions and parameters linked by
 * index, and offers the same building steps to code. FromFile supplies a clip lookup and calls
 * FromJson, which runs a Reader over the parsed document. Reader takes the parameters first, then
 * layer after layer, and builds through AddParameter, AddLayer and AddState, so the hashes are
 * filled in one place. The first problem ends the reading: its text goes into the result's error
 * and no asset is handed out.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <map>

#include "engine/animation/AnimationHash.h"
#include "engine/animation/StateMachineBehaviour.h"
#include "engine/animation/detail/AnimationJson.h"
#include "engine/core/JsonValues.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/FileIO.h"

namespace engine {

// Tests both hashes state by state, so one number finds a state by its short name or by its path,
// and the first match in list order wins. The result is -1 when nothing matches, so test it before
// indexing.
int AnimatorControllerLayer::FindState(int hash) const {
    for (size_t i = 0; i < states.size(); ++i) {
        if (states[i].nameHash == hash || states[i].fullPathHash == hash) return static_cast<int>(i);
    }
    return -1;
}

// As the text is hashed first, "Idle" and "Base Layer.Idle" both find the state Idle of the layer
// "Base Layer".
int AnimatorControllerLayer::FindState(std::string_view name) const { return FindState(AnimationHash(name)); }

// AnimatorCondition::parameter stores this index, so parameters must not be removed or reordered
// once conditions refer to them.
int AnimatorController::FindParameter(int hash) const {
    for (size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].nameHash == hash) return static_cast<int>(i);
    }
    return -1;
}

// The pointers are borrowed: the states' shared_ptrs own the clips. The order is that of first
// use, and a state without a clip adds nothing. The search compares addresses, so two equal clips
// that were loaded separately both appear.
std::vector<AnimationClip*> AnimatorController::Clips() const {
    std::vector<AnimationClip*> out;
    for (auto& layer : layers_) {
        for (auto& state : layer.states) {
            if (state.clip && std::find(out.begin(), out.end(), state.clip.get()) == out.end()) {
                out.push_back(state.clip.get());
            }
        }
    }
    return out;
}

// The reference points into layers_, so the next AddLayer may move the storage and leave it
// dangling. Keep the index when more layers follow.
AnimatorControllerLayer& AnimatorController::AddLayer(std::string name) {
    AnimatorControllerLayer layer;
    // Hashed before the move on the next line, which leaves name with unspecified content.
    layer.nameHash = AnimationHash(name);
    layer.name = std::move(name);
    layers_.push_back(std::move(layer));
    return layers_.back();
}

// The layer must already exist, otherwise at() throws std::out_of_range. The returned reference
// may dangle after the next AddState on the same layer.
AnimatorControllerState& AnimatorController::AddState(int layer, std::string name,
                                                      std::shared_ptr<AnimationClip> clip) {
    auto& l = layers_.at(layer);
    AnimatorControllerState state;
    state.nameHash = AnimationHash(name);
    // For the state "Run" in "Base Layer" this hashes "Base Layer.Run". It takes the layer's name
    // as it is now, so renaming the layer later leaves the hash stale.
    state.fullPathHash = AnimationHash(l.name + "." + name);
    state.name = std::move(name);
    // Read while clip still holds its pointer, since the move below empties it. A state without a
    // clip starts as not looping.
    state.loop = clip && clip->Loop();
    state.clip = std::move(clip);
    l.states.push_back(std::move(state));
    return l.states.back();
}

// Does not look for a parameter of the same name; ReadParameters does that before it calls. The
// index stays right when more parameters are appended, unlike a reference to the element.
int AnimatorController::AddParameter(std::string name, AnimatorParameterType type) {
    AnimatorControllerParameter p;
    p.nameHash = AnimationHash(name);
    p.name = std::move(name);
    p.type = type;
    parameters_.push_back(std::move(p));
    return static_cast<int>(parameters_.size()) - 1;
}

namespace {

using Json = detail::AnimationJson;

// The working state of one load. Three members are references to objects that live through the
// FromJson call, so a Reader must not be kept beyond it. The reading methods return false once
// error is set, and their callers pass that straight up.
struct Reader {
    std::string source;
    const AnimatorController::LoadOptions& options;
    AnimatorController& controller;
    std::string& error;
    // Keyed by the reference text as written and shared by all layers, so states with the same
    // text share one clip object. Two spellings of one path are resolved separately.
    std::map<std::string, std::shared_ptr<AnimationClip>> clipCache;

    // Returns false so that callers can write return Fail(...). A message reads like "door.json:
    // parameters[2].type: expected Float, Int, Bool or Trigger".
    bool Fail(const std::string& where, const std::string& what) {
        error = source + ": " + where + ": " + what;
        return false;
    }

    bool ReadParameters(const Json& list) {
        if (!list.is_array()) return Fail("parameters", "expected a list");
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& p = list[i];
            std::string at = "parameters[" + std::to_string(i) + "]";
            if (!p.is_object() || !p.contains("name") || !p["name"].is_string()) return Fail(at, "needs a name");
            std::string name = p["name"].get<std::string>();
            // Compared by hash because lookups go by hash: two different names with the same hash
            // could not be told apart later, so they are refused too.
            if (controller.FindParameter(AnimationHash(name)) >= 0) return Fail(at, "duplicate parameter " + name);
            std::string type = p.value("type", std::string());
            AnimatorParameterType t;
            if (type == "Float") {
                t = AnimatorParameterType::Float;
            } else if (type == "Int") {
                t = AnimatorParameterType::Int;
            } else if (type == "Bool") {
                t = AnimatorParameterType::Bool;
            } else if (type == "Trigger") {
                t = AnimatorParameterType::Trigger;
            } else {
                return Fail(at + ".type", "expected Float, Int, Bool or Trigger");
            }
            // AddParameter may reallocate the list, but Parameters() yields the vector itself and
            // the element is picked after the append, so param refers to the new storage.
            auto& param = controller.Parameters()[controller.AddParameter(name, t)];
            if (!p.contains("default")) continue;
            const auto& d = p["default"];
            // The default has to match the declared type without conversion: a Float takes a
            // number, an Int an integer that fits 32 bits, Bool and Trigger only true or false. So
            // "default": 1 on a Bool fails the load.
            if (t == AnimatorParameterType::Float && d.is_number()) {
                if (!detail::ReadFloat(d, source + ": " + at + ".default", param.defaultFloat, error)) return false;
            } else if (t == AnimatorParameterType::Int && d.is_number_integer()) {
                if (!json::ReadInteger(d, param.defaultInt)) return Fail(at + ".default", "expected a 32-bit integer");
            } else if ((t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger) && d.is_boolean()) {
                param.defaultBool = d.get<bool>();
            } else {
                return Fail(at + ".default", "does not match the parameter's type");
            }
        }
        return true;
    }

    // Takes three forms: null leaves out untouched, an object is read as an inline clip, and a
    // string goes through the cache and then resolveClip. Inline clips are not cached, so each one
    // is an object of its own.
    bool ReadClip(const Json& value, const std::string& at, std::shared_ptr<AnimationClip>& out) {
        if (value.is_null()) return true;
        if (value.is_object()) {
            auto r = detail::ReadAnimationClip(value, source + ": " + at);
            if (!r) {
                error = r.error;
                return false;
            }
            out = std::move(r.asset);
            return true;
        }
        if (!value.is_string()) return Fail(at, "expected a clip file, an address or an inline clip");
        std::string ref = value.get<std::string>();
        if (auto it = clipCache.find(ref); it != clipCache.end()) {
            out = it->second;
            return true;
        }
        // Calling an empty std::function would throw. With default options a controller therefore
        // loads only if its clips are null or inline.
        if (!options.resolveClip) return Fail(at, "no way to find clip '" + ref + "'");
        auto r = options.resolveClip(ref);
        if (!r) return Fail(at, "clip '" + ref + "': " + r.error);
        out = std::shared_ptr<AnimationClip>(std::move(r.asset));
        clipCache[ref] = out;
        return true;
    }

    // Needs the finished parameter list, as the name becomes an index and the parameter's type
    // decides which modes are allowed. A missing mode counts as If, which a Float or Int parameter
    // then refuses.
    bool ReadCondition(const Json& c, const std::string& at, AnimatorCondition& out) {
        if (!c.is_object() || !c.contains("parameter") || !c["parameter"].is_string()) {
            return Fail(at, "needs a parameter name");
        }
        std::string name = c["parameter"].get<std::string>();
        out.parameter = controller.FindParameter(AnimationHash(name));
        if (out.parameter < 0) return Fail(at, "unknown parameter " + name);
        auto type = controller.Parameters()[out.parameter].type;
        std::string mode = c.value("mode", std::string("If"));
        static const std::map<std::string, AnimatorConditionMode> kModes = {
            {"If", AnimatorConditionMode::If},           {"IfNot", AnimatorConditionMode::IfNot},
            {"Greater", AnimatorConditionMode::Greater}, {"Less", AnimatorConditionMode::Less},
            {"Equals", AnimatorConditionMode::Equals},   {"NotEqual", AnimatorConditionMode::NotEqual}};
        auto it = kModes.find(mode);
        if (it == kModes.end()) return Fail(at + ".mode", "unknown mode " + mode);
        out.mode = it->second;
        bool boolish = type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        bool fits = false;
        // By type, a Trigger takes If; a Bool If and IfNot; a Float Greater and Less; an Int those
        // two plus Equals and NotEqual.
        switch (out.mode) {
            case AnimatorConditionMode::If:
                fits = boolish;
                break;
            case AnimatorConditionMode::IfNot:
                fits = type == AnimatorParameterType::Bool;
                break;
            case AnimatorConditionMode::Greater:
            case AnimatorConditionMode::Less:
                fits = !boolish;
                break;
            case AnimatorConditionMode::Equals:
            case AnimatorConditionMode::NotEqual:
                fits = type == AnimatorParameterType::Int;
                break;
        }
        if (!fits) return Fail(at + ".mode", mode + " does not apply to parameter " + name);
        if (c.contains("threshold") && !detail::ReadFloat(c["threshold"], source + ": " + at, out.threshold, error)) {
            return false;
        }
        return true;
    }

    // Serves both a state's own transitions and the layer's anyStateTransitions. stateDocs must be
    // the list the layer's states were built from, in the same order, since a position in it is
    // stored as the destination. A missing list arrives as null and means no transitions.
    bool ReadTransitions(const Json& list, const std::string& at, const AnimatorControllerLayer& layer,
                         const Json& stateDocs, std::vector<AnimatorStateTransition>& out) {
        if (list.is_null()) return true;
        if (!list.is_array()) return Fail(at, "expected a list");
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& t = list[i];
            std::string here = at + "[" + std::to_string(i) + "]";
            if (!t.is_object() || !t.contains("to") || !t["to"].is_string()) return Fail(here, "needs a \"to\" state");
            AnimatorStateTransition tr;
            std::string to = t["to"].get<std::string>();
            // With the states Idle, Run and Jump, "to": "Run" gives 1. Only the short name is
            // compared, not the path. ReadLayer has already refused duplicates, so at most one
            // entry matches.
            for (size_t s = 0; s < stateDocs.size(); ++s) {
                if (stateDocs[s].value("name", std::string()) == to) tr.destination = static_cast<int>(s);
            }
            if (tr.destination < 0) return Fail(here + ".to", "no state " + to + " in layer " + layer.name);
            // A missing key counts as success and keeps the field's default: duration 0, exitTime
            // 1, offset 0.
            auto number = [&](const char* key, float& field) {
                return !t.contains(key) || detail::ReadFloat(t[key], source + ": " + here + "." + key, field, error);
            };
            if (!number("duration", tr.duration) || !number("exitTime", tr.exitTime) || !number("offset", tr.offset)) {
                return false;
            }
            if (tr.duration < 0) return Fail(here + ".duration", "must not be negative");
            tr.hasExitTime = t.value("hasExitTime", false);
            // Absent means true, so a bare "duration": 0.25 is a quarter of a second and not a
            // quarter of the source state's length.
            tr.hasFixedDuration = t.value("fixedDuration", true);
            if (t.contains("conditions")) {
                if (!t["conditions"].is_array()) return Fail(here + ".conditions", "expected a list");
                for (size_t c = 0; c < t["conditions"].size(); ++c) {
                    AnimatorCondition cond;
                    if (!ReadCondition(t["conditions"][c], here + ".conditions[" + std::to_string(c) + "]", cond)) {
                        return false;
                    }
                    tr.conditions.push_back(cond);
                }
            }
            // With neither a condition nor an exit time, nothing would hold the transition back.
            // The flag itself must be set: an exitTime number alone does not count.
            if (!tr.hasExitTime && tr.conditions.empty()) {
                return Fail(here, "a transition without conditions needs an exit time");
            }
            out.push_back(std::move(tr));
        }
        return true;
    }

    // Makes one prototype per entry and writes the file's field values into it now, so a field
    // that cannot be applied fails the load instead of surfacing when an animator plays the
    // controller.
    bool ReadBehaviours(const Json& list, const std::string& at, std::vector<StateBehaviourDesc>& out) {
        if (list.is_null()) return true;
        if (!list.is_array()) return Fail(at, "expected a list");
        const TypeInfo* base = TypeRegistry::Instance().Find(typeid(StateMachineBehaviour));
        for (size_t i = 0; i < list.size(); ++i) {
            const auto& b = list[i];
            std::string here = at + "[" + std::to_string(i) + "]";
            if (!b.is_object() || !b.contains("type") || !b["type"].is_string()) return Fail(here, "needs a type");
            std::string name = b["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::Instance().FindLoose(name);
            if (!type) return Fail(here + ".type", "unknown type " + name);
            // A null base means StateMachineBehaviour itself is not registered, IsA keeps out
            // unrelated types, and a type without a factory cannot be instantiated.
            if (!base || !type->IsA(*base) || !type->factory) {
                return Fail(here + ".type", name + " is not a state-machine behaviour that can be created");
            }
            std::shared_ptr<Object> prototype = type->factory();
            std::string why;
            if (!detail::ApplyAnimationFields(*prototype, *type, b.value("fields", Json::object()), why)) {
                return Fail(here + ".fields", why);
            }
            out.push_back({type, std::move(prototype)});
        }
        return true;
    }

    // Works in two passes: all states are added first and the transitions read afterwards, because
    // a transition may name a state further down the list.
    bool ReadLayer(const Json& l, const std::string& at) {
        if (!l.is_object() || !l.contains("name") || !l["name"].is_string()) return Fail(at, "needs a name");
        auto& layer = controller.AddLayer(l["name"].get<std::string>());
        layer.ikPass = l.value("ikPass", false);
        const Json states = l.value("states", Json::array());
        if (!states.is_array() || states.empty()) return Fail(at + ".states", "a layer needs at least one state");
        int layerIndex = static_cast<int>(controller.Layers().size()) - 1;
        for (size_t s = 0; s < states.size(); ++s) {
            const auto& st = states[s];
            std::string here = at + ".states[" + std::to_string(s) + "]";
            if (!st.is_object() || !st.contains("name") || !st["name"].is_string()) return Fail(here, "needs a name");
            std::string name = st["name"].get<std::string>();
            // FindState matches paths as well, so a name equal to another state's "Layer.State"
            // path is also refused.
            if (controller.Layers()[layerIndex].FindState(name) >= 0) return Fail(here, "duplicate state " + name);
            std::shared_ptr<AnimationClip> clip;
            if (!ReadClip(st.value("clip", Json()), here + ".clip", clip)) return false;
            auto& state = controller.AddState(layerIndex, name, clip);
            if (st.contains("speed") &&
                !detail::ReadFloat(st["speed"], source + ": " + here + ".speed", state.speed, error)) {
                return false;
            }
            // AddState has already taken over the clip's flag. The file overrides it only when the
            // key is there, so "loop": false stops the looping for this state and leaves the clip
            // alone.
            if (st.contains("loop")) state.loop = st.value("loop", false);
            if (!ReadBehaviours(st.value("behaviours", Json()), here + ".behaviours", state.behaviours)) return false;
        }
        // No layer or state is added from here on, so this reference and the transition lists
        // passed below stay valid.
        auto& built = controller.Layers()[layerIndex];
        for (size_t s = 0; s < states.size(); ++s) {
            std::string here = at + ".states[" + std::to_string(s) + "].transitions";
            if (!ReadTransitions(states[s].value("transitions", Json()), here, built, states,
                                 built.states[s].transitions)) {
                return false;
            }
        }
        if (!ReadTransitions(l.value("anyStateTransitions", Json()), at + ".anyStateTransitions", built, states,
                             built.anyStateTransitions)) {
            return false;
        }
        // Without the key the index stays 0, the first state, which exists because an empty list
        // was refused above. The name may be short or a full path.
        if (l.contains("defaultState")) {
            std::string def = l.value("defaultState", std::string());
            built.defaultState = built.FindState(def);
            if (built.defaultState < 0) return Fail(at + ".defaultState", "no state " + def);
        }
        return true;
    }

    // Parameters go before layers because ReadCondition looks names up in the finished list. A
    // document without parameters is accepted, one without layers is not.
    bool Read(const Json& doc) {
        if (!doc.is_object()) return Fail("document", "a controller must be a JSON object");
        if (doc.contains("parameters") && !ReadParameters(doc["parameters"])) return false;
        const Json layers = doc.value("layers", Json::array());
        if (!layers.is_array() || layers.empty()) return Fail("layers", "a controller needs at least one layer");
        for (size_t i = 0; i < layers.size(); ++i) {
            if (!ReadLayer(layers[i], "layers[" + std::to_string(i) + "]")) return false;
        }
        return true;
    }
};

}  // namespace

// Fills a controller of its own and hands it over only after Read succeeds, so a failed load does
// not expose a half-built one. The source text only labels error messages.
AnimationLoadResult<AnimatorController> AnimatorController::FromJson(std::string_view text, std::string_view source,
                                                                     const LoadOptions& options) {
    AnimationLoadResult<AnimatorController> result;
    Json doc;
    if (!detail::ParseAnimationJson(text, source, doc, result.error)) return result;
    auto controller = std::make_unique<AnimatorController>();
    Reader reader{std::string(source), options, *controller, result.error, {}};
    if (!reader.Read(doc)) return result;
    result.asset = std::move(controller);
    return result;
}

AnimationLoadResult<AnimatorController> AnimatorController::FromFile(const std::string& path) {
    AnimationLoadResult<AnimatorController> result;
    FileText file = FileIO::ReadAllText(path, FileKind::ContentText);
    if (!file) {
        result.error = path + ": " + file.Problem();
        return result;
    }
    const std::string& text = file.text;
    auto slash = path.find_last_of('/');
    // Keeps the slash: "anim/door.controller.json" gives "anim/", and "open.clip.json" is then
    // read from "anim/open.clip.json". A path without a slash gives an empty folder, which leaves
    // references unchanged.
    std::string folder = slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
    LoadOptions options;
    // A reference that starts with a slash is used as it stands. The test for an empty one comes
    // first because ref[0] is read next.
    options.resolveClip = [folder](const std::string& ref) {
        return AnimationClip::FromFile(!ref.empty() && ref[0] == '/' ? ref : folder + ref);
    };
    result = FromJson(text, path, options);
    if (result.asset) {
        std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
        // Cuts at the first dot, not the last, so "door.controller.json" is named "door".
        result.asset->Name(name.substr(0, name.find('.')));
    }
    return result;
}

}  // namespace engine
