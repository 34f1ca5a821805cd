/*
 * Plays a controller's states on an object: a layer has a current state and, during a blend, a
 * next one. Update first advances the layers, which gathers due events and may start transitions,
 * then samples the clips into one value per binding and writes these to transforms and fields.
 * Events and state callbacks come last, because they run code that may destroy the animator or
 * swap its controller. Play and CrossFade change the layers at once but only queue the callbacks.
 * The runtime data lives in Impl, and EnsureBuilt makes it anew when the controller pointer has
 * changed.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <unordered_map>

#include "engine/animation/detail/AnimationService.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

// A parameter's live value. The type tells which of f, i and b counts; a trigger uses b. The list
// keeps the order of the controller's parameters, because conditions refer to them by index.
struct Animator::Param {
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float f = 0;
    int i = 0;
    bool b = false;
};

namespace {

/// One playing instance of a state (a state may blend into itself, so instances carry their own id).
struct StatePlay {
    // Index into the layer's states, or −1 when nothing plays in this slot.
    int state = -1;
    // NewPlay counts from 1, so the 0 of an empty slot does not match a queued callback.
    int id = 0;
    float time = 0;          // seconds into the state
    bool fresh = true;       // events at the start time are still due
    bool announced = false;  // OnStateEnter delivered
};

// The transition times have meaning only while next holds a state; the blend weight is elapsed
// divided by duration.
struct LayerRuntime {
    StatePlay current;
    StatePlay next;  // state -1 outside a transition
    float transitionElapsed = 0;
    float transitionDuration = 0;
};

enum class CallbackKind { Enter, Exit };

// A callback waiting for the end of the frame. The info is taken when it is queued, since the play
// may have left its layer by the time of delivery. The play id lets a queued enter be withdrawn.
struct PendingCallback {
    CallbackKind kind;
    int layer;
    int state;
    int playId;
    AnimatorStateInfo info;
};

// None is stored too, for a curve whose target was not found, so that the search and its warning
// are not repeated every frame.
enum class BindingKind { None, Position, Euler, Scale, Field };

// Where a curve's value goes. The transform kinds use transformSlot and are written per slot;
// Field uses declaredOn and field and is written by WriteField.
struct Binding {
    BindingKind kind = BindingKind::None;
    int component = 0;  // x/y/z/w or r/g/b/a
    int transformSlot = -1;
    Ptr<Component> target;
    const TypeInfo* declaredOn = nullptr;
    const FieldInfo* field = nullptr;
    bool notify = false;  // the component has OnAnimationApplied
};

struct TransformSlot {
    Ptr<Transform> transform;
    int channels[9];  // binding per position x/y/z, euler x/y/z, scale x/y/z; -1 when none
    // The angles last written and the rotation they gave: the axes a clip leaves alone keep their written
    // values, because angles read back from a rotation past 90 degrees come out as another, equal triple.
    bool wroteEuler = false;
    Vector3 writtenEuler;
    Quaternion writtenRotation;
};

// Exact comparison: a rotation written from elsewhere, however close, makes the remembered angles
// stale.
bool SameRotation(const Quaternion& a, const Quaternion& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

struct ClipCache {
    // Differs from the 0 of an unchanged new clip, so the first sample binds its curves.
    unsigned version = ~0u;
    // Index into bindings for each curve, in the order of the clip's curves.
    std::vector<int> curveBinding;
};

// Always above 0, so callers can divide by it. A state without a clip, or with a clip of length 0,
// counts as one second long.
float StateLength(const AnimatorControllerState& s) {
    return (s.clip && s.clip->Length() > 0) ? s.clip->Length() : 1.f;
}

// Vector and colour letters share their indexes: z and b both give 2. Another letter gives −1.
int ChannelIndex(char c) {
    switch (c) {
        case 'x':
        case 'r':
            return 0;
        case 'y':
        case 'g':
            return 1;
        case 'z':
        case 'b':
            return 2;
        case 'w':
        case 'a':
            return 3;
        default:
            return -1;
    }
}

// The field's address is worked out from the class that declares it, so the component is cast to
// that class first. If the component is gone or there is no cast, the value is dropped.
void WriteField(const Binding& b, float value) {
    Component* comp = b.target.Get();
    if (!comp) return;
    void* self = b.declaredOn->castObject ? b.declaredOn->castObject(comp) : nullptr;
    if (self) b.field->type.SetChannel(b.field->address(self), b.component, value);
}

}  // namespace

struct Animator::Impl {
    // The controller for which the data below was made; comparing it with the one now set shows a
    // change.
    AnimatorController* built = nullptr;
    std::vector<Param> params;
    std::vector<LayerRuntime> layers;
    std::vector<PendingCallback> pending;
    int nextPlayId = 1;

    // While false, the next Pose drops the bindings and resolves paths and properties again.
    bool bound = false;
    // Keyed by path and property, not by clip: two states that animate the same property share a
    // binding, which is what lets their values blend.
    std::map<std::pair<std::string, std::string>, int> bindingIndex;
    std::vector<Binding> bindings;
    std::vector<TransformSlot> slots;
    std::unordered_map<const AnimationClip*, ClipCache> clips;
    // Indexed like bindings; an entry counts only if has marks it as sampled in this frame.
    std::vector<float> values;
    std::vector<char> has;

    // Every play gets a fresh id, so a state that is started again is told apart from its earlier
    // play.
    StatePlay NewPlay(int state, float time) {
        StatePlay p;
        p.state = state;
        p.id = nextPlayId++;
        p.time = time;
        return p;
    }

    // The steps of a frame, in Update's order. Those that call out return false when the animator went away
    // (or changed controller) meanwhile: nothing of it may be touched then.
    using DueEvents = std::vector<std::pair<const AnimationEvent*, int>>;
    void AdvanceLayer(Animator& a, const AnimatorController& c, int l, float dt, DueEvents& events);
    std::pair<float, float> Advance(const AnimatorControllerLayer& layer, int l, StatePlay& play, float dt,
                                    DueEvents& events);
    void FinishTransition(const AnimatorController& c, int l);
    bool TryTransitions(Animator& a, const AnimatorControllerLayer& layer, int l,
                        const std::vector<AnimatorStateTransition>& list, bool any, float before, float now);

    void Pose(Animator& a, const AnimatorController& c);
    int BindingFor(Animator& a, const AnimationCurveBinding& curve, const AnimationClip& clip);
    static bool BindField(Binding& b, Transform& target, const std::string& prop);
    void AddToTransformSlot(Binding& b);
    void Sample(Animator& a, const AnimatorControllerState& s, const StatePlay& play, float weight);
    void ApplyTransforms();
    void ApplyFields();

    bool DeliverEvents(Animator& a, const Ptr<Animator>& self, const DueEvents& events);
    static bool DeliverEvent(Animator& a, const Ptr<Animator>& self, const AnimationEvent& event);

    bool RunStateCallbacks(Animator& a, const Ptr<Animator>& self, const AnimatorController& c);
    template <class Member>
    static bool CallBehaviours(Animator& a, const Ptr<Animator>& self, const AnimatorController& c, int layer,
                               int state, const AnimatorStateInfo& info, Member member);
};

Animator::Animator() : impl_(std::make_unique<Impl>()) {}

// The engine or its animation service may already be gone at shutdown, so both are looked up
// without being required.
Animator::~Animator() {
    if (auto* engine = Engine::CurrentIfAny()) {
        if (auto* service = engine->ServiceIfAny<detail::AnimationService>()) service->Remove(this);
    }
}

// Setting the controller that is already in use does not restart anything, because EnsureBuilt
// finds the same pointer and returns.
void Animator::Controller(AnimatorController* controller) {
    controller_.Reset(controller);
    EnsureBuilt();
}

// Brings the runtime data in line with the controller now set. Calls such as Play, Update and the
// parameter access run it first, because the controller may have been swapped or destroyed in the
// meantime.
void Animator::EnsureBuilt() {
    AnimatorController* c = controller_.Get();
    if (impl_->built == c && (c || impl_->layers.empty())) return;
    // Must be set before Reset is called below: Reset calls back here when the two pointers
    // differ, and the calls would never end.
    impl_->built = c;
    behaviours_.clear();
    impl_->bound = false;
    impl_->clips.clear();
    if (!c) {
        impl_->layers.clear();
        impl_->params.clear();
        impl_->pending.clear();
        return;
    }
    for (size_t l = 0; l < c->Layers().size(); ++l) {
        auto& layer = c->Layers()[l];
        for (size_t s = 0; s < layer.states.size(); ++s) {
            for (auto& desc : layer.states[s].behaviours) {
                auto made = desc.type && desc.type->factory ? desc.type->factory() : nullptr;
                // A type that has no factory, or makes something other than a state-machine
                // behaviour, is skipped; the object made is freed by its owner.
                auto* smb = dynamic_cast<StateMachineBehaviour*>(made.get());
                if (!smb) continue;
                std::unique_ptr<StateMachineBehaviour> owned(static_cast<StateMachineBehaviour*>(made.release()));
                // The prototype only supplies field values. Each animator has its own instances,
                // so what they store at run time is not shared.
                if (desc.prototype) desc.type->CopyFields(*desc.prototype, *smb);
                behaviours_.push_back({static_cast<int>(l), static_cast<int>(s), std::move(owned)});
            }
        }
    }
    Reset(true);
}

// Puts each layer at the start of its default state. Parameter values survive when the argument is
// false, unless their number no longer matches the controller's.
void Animator::Reset(bool parameters) {
    if (impl_->built != controller_.Get()) {
        EnsureBuilt();  // the controller changed or went away; building resets
        return;
    }
    AnimatorController* c = impl_->built;
    impl_->pending.clear();
    if (!c) return;
    if (parameters || impl_->params.size() != c->Parameters().size()) {
        impl_->params.clear();
        for (auto& p : c->Parameters()) {
            Param v;
            v.hash = p.nameHash;
            v.type = p.type;
            v.f = p.defaultFloat;
            v.i = p.defaultInt;
            v.b = p.defaultBool;
            impl_->params.push_back(v);
        }
    }
    // Old plays are dropped without an exit callback, and enters still queued were cleared above.
    impl_->layers.assign(c->Layers().size(), LayerRuntime{});
    for (size_t l = 0; l < c->Layers().size(); ++l) {
        auto& layer = c->Layers()[l];
        auto& rt = impl_->layers[l];
        rt.current = impl_->NewPlay(layer.defaultState, 0);
        // Indexed without a check, so a layer must have a default state that exists.
        const auto& state = layer.states[layer.defaultState];
        AnimatorStateInfo info;
        info.shortNameHash = state.nameHash;
        info.fullPathHash = state.fullPathHash;
        info.length = StateLength(state);
        info.speed = state.speed;
        info.loop = state.loop;
        // Queued, not called: OnStateEnter runs at the end of the next Update, when the caller of
        // Reset is done.
        impl_->pending.push_back({CallbackKind::Enter, static_cast<int>(l), layer.defaultState, rt.current.id, info});
    }
}

void Animator::OnEnable() {
    EnsureBuilt();
    detail::AnimationService::Get().Add(this);
}

// A disabled animator loses its progress: states return to their defaults and so do the
// parameters, so enabling it again starts from the beginning.
void Animator::OnDisable() {
    if (auto* service = Engine::Current().ServiceIfAny<detail::AnimationService>()) service->Remove(this);
    Reset(true);
}

namespace {

// An empty slot gives a default info. The normalised time is not wrapped: 5 seconds into a 2
// second state gives 2.5, two full passes and a half.
AnimatorStateInfo InfoOf(const AnimatorController& c, int layer, const StatePlay& play) {
    AnimatorStateInfo info;
    if (play.state < 0) return info;
    const auto& s = c.Layers()[layer].states[play.state];
    info.shortNameHash = s.nameHash;
    info.fullPathHash = s.fullPathHash;
    info.length = StateLength(s);
    info.normalizedTime = play.time / info.length;
    info.speed = s.speed;
    info.loop = s.loop;
    return info;
}

}  // namespace

// Gives the layer to act on, or −1 after logging why there is none. A negative layer means a
// search for the first layer that has the state.
int Animator::ResolveLayer(int stateHash, int layer, const char* caller) const {
    AnimatorController* c = impl_->built;
    std::string where = GetSceneObject() ? GetSceneObject()->Path() : std::string("?");
    if (!c) {
        Log::Warning(std::string("Animator.") + caller + ": no controller on " + where);
        return -1;
    }
    if (layer >= static_cast<int>(c->Layers().size())) {
        Log::Error(std::string("Animator.") + caller + ": no layer " + std::to_string(layer) + " on " + where);
        return -1;
    }
    if (layer >= 0) return layer;
    if (stateHash == 0) return 0;
    for (size_t l = 0; l < c->Layers().size(); ++l) {
        if (c->Layers()[l].FindState(stateHash) >= 0) return static_cast<int>(l);
    }
    // No layer has the state; layer 0 is given so that the caller's own lookup fails there and
    // reports the hash.
    return 0;
}

// The one place where a state is started, for direct calls and for transitions alike. It needs a
// built controller and valid layer and state indexes. With a transition time above 0 the state
// goes into next, otherwise it replaces current at once.
void Animator::StartState(int layer, int state, float timeSeconds, float transitionSeconds, float transitionFraction,
                          bool keepIfPlaying) {
    AnimatorController& c = *impl_->built;
    auto& rt = impl_->layers[layer];
    // Keeps enters and exits in pairs: a play whose enter was delivered gets an exit, while one
    // that was never announced has its queued enter withdrawn and leaves no trace.
    auto leave = [&](StatePlay& play) {
        if (play.state < 0) return;
        if (play.announced) {
            impl_->pending.push_back({CallbackKind::Exit, layer, play.state, play.id, InfoOf(c, layer, play)});
        } else {
            std::erase_if(impl_->pending, [&](const PendingCallback& p) { return p.playId == play.id; });
        }
        play = StatePlay{};
    };
    auto enter = [&](StatePlay& slot, float time) {
        slot = impl_->NewPlay(state, time);
        impl_->pending.push_back({CallbackKind::Enter, layer, state, slot.id, InfoOf(c, layer, slot)});
    };
    bool blend = transitionSeconds > 0;
    // A state that already plays alone is left as it is. If it is the destination of a running
    // blend, a blending call lets that blend go on, and an immediate one ends it now with the
    // state's time kept.
    if (keepIfPlaying) {
        if (rt.next.state < 0 && rt.current.state == state) return;
        if (rt.next.state == state) {
            if (blend) return;
            leave(rt.current);
            rt.current = rt.next;
            rt.next = StatePlay{};
            return;
        }
    }
    if (rt.next.state >= 0) {  // an interrupted blend lands on its destination first
        leave(rt.current);
        rt.current = rt.next;
        rt.next = StatePlay{};
    }
    if (!blend) {
        leave(rt.current);
        enter(rt.current, timeSeconds);
        return;
    }
    enter(rt.next, timeSeconds);
    rt.transitionDuration = transitionSeconds;
    // The blend may start part way in: a fraction of 0.5 with 2 seconds sets 1 second as already
    // elapsed.
    rt.transitionElapsed = Mathf::Clamp01(transitionFraction) * transitionSeconds;
}

void Animator::Play(std::string_view stateName, int layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
}

// Hash 0 stands for the layer's current state. The time is a fraction of the state's length, so
// 0.25 on a 2 second clip starts at 0.5 seconds.
void Animator::Play(int stateHash, int layer, float normalizedTime) {
    EnsureBuilt();
    int l = ResolveLayer(stateHash, layer, "Play");
    if (l < 0) return;
    auto& rt = impl_->layers[l];
    const auto& states = impl_->built->Layers()[l].states;
    int state = stateHash == 0 ? rt.current.state : impl_->built->Layers()[l].FindState(stateHash);
    if (state < 0) {
        Log::Warning("Animator.Play: no state with hash " + std::to_string(stateHash) + " on layer " +
                     std::to_string(l) + " of " + GetSceneObject()->Path());
        return;
    }
    // Negative infinity means "no time given": a state that already plays goes on undisturbed,
    // another one starts at 0.
    bool keep = std::isinf(normalizedTime) && normalizedTime < 0;
    float time = keep ? 0.f : normalizedTime * StateLength(states[state]);
    StartState(l, state, time, 0, 0, keep);
}

void Animator::CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer,
                         float normalizedTimeOffset, float normalizedTransitionTime) {
    CrossFade(StringToHash(stateName), normalizedTransitionDuration, layer, normalizedTimeOffset,
              normalizedTransitionTime);
}

void Animator::CrossFade(int stateHash, float normalizedTransitionDuration, int layer, float normalizedTimeOffset,
                         float normalizedTransitionTime) {
    EnsureBuilt();
    int l = ResolveLayer(stateHash, layer, "CrossFade");
    if (l < 0) return;
    auto& rt = impl_->layers[l];
    const auto& states = impl_->built->Layers()[l].states;
    int state = stateHash == 0 ? rt.current.state : impl_->built->Layers()[l].FindState(stateHash);
    if (state < 0) {
        Log::Warning("Animator.CrossFade: no state with hash " + std::to_string(stateHash) + " on layer " +
                     std::to_string(l) + " of " + GetSceneObject()->Path());
        return;
    }
    bool keep = std::isinf(normalizedTimeOffset) && normalizedTimeOffset < 0;
    float time = keep ? 0.f : normalizedTimeOffset * StateLength(states[state]);
    // During a blend StartState first lands on the destination, so that state is the one faded
    // from, and its length scales the duration: 0.25 of a 2 second state is 0.5 seconds.
    const StatePlay& source = rt.next.state >= 0 ? rt.next : rt.current;
    float sourceLength = source.state >= 0 ? StateLength(states[source.state]) : 1.f;
    StartState(l, state, time, normalizedTransitionDuration * sourceLength, normalizedTransitionTime, keep);
}

void Animator::CrossFadeInFixedTime(std::string_view stateName, float fixedTransitionDuration, int layer,
                                    float fixedTimeOffset, float normalizedTransitionTime) {
    CrossFadeInFixedTime(StringToHash(stateName), fixedTransitionDuration, layer, fixedTimeOffset,
                         normalizedTransitionTime);
}

void Animator::CrossFadeInFixedTime(int stateHash, float fixedTransitionDuration, int layer, float fixedTimeOffset,
                                    float normalizedTransitionTime) {
    EnsureBuilt();
    int l = ResolveLayer(stateHash, layer, "CrossFadeInFixedTime");
    if (l < 0) return;
    auto& rt = impl_->layers[l];
    int state = stateHash == 0 ? rt.current.state : impl_->built->Layers()[l].FindState(stateHash);
    if (state < 0) {
        Log::Warning("Animator.CrossFadeInFixedTime: no state with hash " + std::to_string(stateHash) + " on layer " +
                     std::to_string(l) + " of " + GetSceneObject()->Path());
        return;
    }
    // Duration and offset are already seconds and need no scaling. With false as the last
    // argument, a state that is already playing starts again as a new play.
    StartState(l, state, fixedTimeOffset, fixedTransitionDuration, normalizedTransitionTime, false);
}

// Parameters.

Animator::Param* Animator::FindParam(int id, const char* caller) {
    return const_cast<Param*>(static_cast<const Animator*>(this)->FindParam(id, caller));
}

// Building changes no visible value of a const animator, hence the cast. An unknown id is logged
// and gives null, on which setters do nothing and getters return 0 or false.
const Animator::Param* Animator::FindParam(int id, const char* caller) const {
    const_cast<Animator*>(this)->EnsureBuilt();
    for (auto& p : impl_->params) {
        if (p.hash == id) return &p;
    }
    Log::Warning(std::string("Animator.") + caller + ": parameter " + std::to_string(id) + " does not exist on " +
                 (GetSceneObject() ? GetSceneObject()->Path() : std::string("?")));
    return nullptr;
}

namespace {

bool Fits(AnimatorParameterType have, AnimatorParameterType want, const char* caller) {
    bool boolish = [](AnimatorParameterType t) {
        return t == AnimatorParameterType::Bool || t == AnimatorParameterType::Trigger;
    }(have);
    // A trigger passes as a bool, so the bool and trigger calls work on both kinds. Float and int
    // must match exactly.
    bool ok = want == AnimatorParameterType::Bool ? boolish : have == want;
    if (!ok) Log::Warning(std::string("Animator.") + caller + ": parameter type mismatch");
    return ok;
}

}  // namespace

void Animator::SetFloat(int id, float value) {
    if (auto* p = FindParam(id, "SetFloat"); p && Fits(p->type, AnimatorParameterType::Float, "SetFloat")) p->f = value;
}

float Animator::GetFloat(int id) const {
    auto* p = FindParam(id, "GetFloat");
    return p && Fits(p->type, AnimatorParameterType::Float, "GetFloat") ? p->f : 0.f;
}

void Animator::SetInteger(int id, int value) {
    if (auto* p = FindParam(id, "SetInteger"); p && Fits(p->type, AnimatorParameterType::Int, "SetInteger")) {
        p->i = value;
    }
}

int Animator::GetInteger(int id) const {
    auto* p = FindParam(id, "GetInteger");
    return p && Fits(p->type, AnimatorParameterType::Int, "GetInteger") ? p->i : 0;
}

void Animator::SetBool(int id, bool value) {
    if (auto* p = FindParam(id, "SetBool"); p && Fits(p->type, AnimatorParameterType::Bool, "SetBool")) p->b = value;
}

bool Animator::GetBool(int id) const {
    auto* p = FindParam(id, "GetBool");
    return p && Fits(p->type, AnimatorParameterType::Bool, "GetBool") && p->b;
}

// A trigger stays set over frames until a transition that tests it is taken, or until it is reset.
// On a plain bool parameter nothing clears it by itself.
void Animator::SetTrigger(int id) {
    if (auto* p = FindParam(id, "SetTrigger"); p && Fits(p->type, AnimatorParameterType::Bool, "SetTrigger")) {
        p->b = true;
    }
}

void Animator::ResetTrigger(int id) {
    if (auto* p = FindParam(id, "ResetTrigger"); p && Fits(p->type, AnimatorParameterType::Bool, "ResetTrigger")) {
        p->b = false;
    }
}

int Animator::ParameterCount() const {
    const_cast<Animator*>(this)->EnsureBuilt();
    return static_cast<int>(impl_->params.size());
}

// Queries.

int Animator::LayerCount() const {
    const_cast<Animator*>(this)->EnsureBuilt();
    return static_cast<int>(impl_->layers.size());
}

// Reads the controller itself, so it needs no runtime data. Gives −1 for an unknown name or
// without a controller.
int Animator::GetLayerIndex(std::string_view name) const {
    AnimatorController* c = controller_.Get();
    if (!c) return -1;
    for (size_t l = 0; l < c->Layers().size(); ++l) {
        if (c->Layers()[l].name == name) return static_cast<int>(l);
    }
    return -1;
}

AnimatorStateInfo Animator::GetCurrentStateInfo(int layer) const {
    const_cast<Animator*>(this)->EnsureBuilt();
    if (!impl_->built) return {};
    if (layer < 0 || layer >= static_cast<int>(impl_->layers.size())) {
        Log::Error("Animator.GetCurrentStateInfo: no layer " + std::to_string(layer));
        return {};
    }
    return InfoOf(*impl_->built, layer, impl_->layers[layer].current);
}

AnimatorStateInfo Animator::GetNextStateInfo(int layer) const {
    const_cast<Animator*>(this)->EnsureBuilt();
    if (!impl_->built) return {};
    if (layer < 0 || layer >= static_cast<int>(impl_->layers.size())) {
        Log::Error("Animator.GetNextStateInfo: no layer " + std::to_string(layer));
        return {};
    }
    // Outside a transition the slot is empty and InfoOf gives a default info.
    return InfoOf(*impl_->built, layer, impl_->layers[layer].next);
}

bool Animator::IsInTransition(int layer) const {
    const_cast<Animator*>(this)->EnsureBuilt();
    return layer >= 0 && layer < static_cast<int>(impl_->layers.size()) && impl_->layers[layer].next.state >= 0;
}

// Advancing.

namespace {

/// Has the exit time of a transition come, given the source's normalised time before and after this advance?
bool ExitTimeReached(const AnimatorStateTransition& t, bool loop, float before, float now) {
    if (!t.hasExitTime) return true;
    // An exit time of 1 or more counts whole passes, so 2.5 comes due half way through the third
    // pass, also on a looping state.
    if (!loop || t.exitTime >= 1) return now >= t.exitTime;
    float fraction = now - std::floor(now);
    // The first test stays true for the rest of the pass, so a condition met late can still fire.
    // The second catches a step over the wrap: with exit time 0.9, going from 0.8 to 1.1 has
    // fraction 0.1, but the floors of 0.2 and −0.1 are 0 and −1, so it was passed.
    return fraction >= t.exitTime || std::floor(now - t.exitTime) > std::floor(before - t.exitTime);
}

// Gathers the events after from, up to and including to. The start itself counts only for a fresh
// play, as otherwise the previous step has already taken it. A step backwards gathers nothing.
void CollectEvents(const AnimationClip& clip, bool loop, float from, float to, bool inclusiveStart,
                   std::vector<const AnimationEvent*>& out) {
    if (clip.Events().empty() || to < from) return;
    const float length = clip.Length();
    auto range = [&](float a, float b, bool inclusive) {
        for (auto& e : clip.Events()) {
            if ((inclusive ? e->time >= a : e->time > a) && e->time <= b) out.push_back(e.get());
        }
    };
    if (!loop || length <= 0) {
        // A play that had already passed the end has no events left.
        if (from > length && !(inclusiveStart && from == length)) return;
        range(from, std::min(to, length), inclusiveStart);
        return;
    }
    // Splits the step at the loop ends. With length 2, going from 1.5 to 4.5 gives passes 0 to 2
    // and the ranges 1.5 to 2, 0 to 2 and 0 to 0.5.
    double k0 = std::floor(from / length);
    double k1 = std::floor(to / length);
    // The cap bounds the work of one huge step over a very short clip.
    for (double k = k0; k <= k1 && k - k0 < 1000; ++k) {
        float a = k == k0 ? static_cast<float>(from - k * length) : 0.f;
        float b = k == k1 ? static_cast<float>(to - k * length) : length;
        // Later passes include their start, so events at time 0 fire on each wrap. A step that
        // ends exactly on the wrap fires them at once, and the next step leaves its start out.
        range(a, b, k == k0 ? inclusiveStart : true);
    }
}

}  // namespace

struct AnimatorRegistration {
    // All conditions must hold, and an empty list does. A true result also uses up the triggers
    // involved, so this may be called only when the transition will then be taken.
    static bool EvaluateConditions(Animator::Impl& impl, const std::vector<AnimatorCondition>& conditions) {
        for (auto& c : conditions) {
            if (c.parameter < 0 || c.parameter >= static_cast<int>(impl.params.size())) return false;
            auto& p = impl.params[c.parameter];
            // Lets Greater and Less work on int and float parameters alike.
            float number = p.type == AnimatorParameterType::Int ? static_cast<float>(p.i) : p.f;
            bool ok = false;
            switch (c.mode) {
                case AnimatorConditionMode::If:
                    ok = p.b;
                    break;
                case AnimatorConditionMode::IfNot:
                    ok = !p.b;
                    break;
                case AnimatorConditionMode::Greater:
                    ok = number > c.threshold;
                    break;
                case AnimatorConditionMode::Less:
                    ok = number < c.threshold;
                    break;
                case AnimatorConditionMode::Equals:
                    // The threshold is cut to an integer: 2.7 compares as 2.
                    ok = p.i == static_cast<int>(c.threshold);
                    break;
                case AnimatorConditionMode::NotEqual:
                    ok = p.i != static_cast<int>(c.threshold);
                    break;
            }
            if (!ok) return false;
        }
        // A separate loop after the tests, so that a trigger is not lost when a later condition
        // fails.
        for (auto& c : conditions) {
            if (impl.params[c.parameter].type == AnimatorParameterType::Trigger) impl.params[c.parameter].b = false;
        }
        return true;
    }

    static bool Register();
};

void Animator::Update(float deltaTime) {
    EnsureBuilt();
    AnimatorController* c = impl_->built;
    if (!c) return;
    // Watches this animator through the calls out below; once it is empty, no member may be
    // touched.
    Ptr<Animator> self(this);
    auto& impl = *impl_;
    Impl::DueEvents events;
    for (size_t l = 0; l < impl.layers.size(); ++l)
        impl.AdvanceLayer(*this, *c, static_cast<int>(l), deltaTime * speed_, events);
    // Written before events and callbacks, so that their receivers find the object in this frame's
    // pose.
    impl.Pose(*this, *c);
    if (!impl.DeliverEvents(*this, self, events)) return;
    impl.RunStateCallbacks(*this, self, *c);
}

// ---- states: time, events due, transitions

void Animator::Impl::AdvanceLayer(Animator& a, const AnimatorController& c, int l, float dt, DueEvents& events) {
    const auto& layer = c.Layers()[l];
    auto& rt = layers[l];
    if (rt.current.state < 0) return;
    const auto [before, now] = Advance(layer, l, rt.current, dt, events);
    // During a blend both states move on and fire their events, but no transition is tried; only a
    // direct call such as Play can interrupt.
    if (rt.next.state >= 0) {
        Advance(layer, l, rt.next, dt, events);
        rt.transitionElapsed += dt;
        if (rt.transitionElapsed >= rt.transitionDuration) FinishTransition(c, l);
        return;
    }
    const auto& state = layer.states[rt.current.state];
    // Transitions from any state go first, and the state's own are tried only when none of those
    // was taken. A layer so starts at most one per frame, and the new state first advances in the
    // next one.
    if (!TryTransitions(a, layer, l, layer.anyStateTransitions, true, before, now)) {
        TryTransitions(a, layer, l, state.transitions, false, before, now);
    }
}

// Moves a play on and collects the events it passed; gives its normalised time before and after.
std::pair<float, float> Animator::Impl::Advance(const AnimatorControllerLayer& layer, int l, StatePlay& play, float dt,
                                                DueEvents& events) {
    const auto& s = layer.states[play.state];
    float before = play.time;
    // The state's speed comes on top of the animator's, which is already in dt: with speeds 2 and
    // 0.5 the state runs at normal pace.
    play.time += dt * s.speed;
    if (s.clip) {
        std::vector<const AnimationEvent*> collected;
        // The state's loop flag decides here, not the clip's.
        CollectEvents(*s.clip, s.loop, before, play.time, play.fresh, collected);
        for (auto* e : collected) events.emplace_back(e, l);
    }
    // The start time has been covered, so from now on it is excluded and its events do not fire
    // twice.
    play.fresh = false;
    float length = StateLength(s);
    return {before / length, play.time / length};
}

// The blend is over: the next state becomes the current one and the old one exits (or never enters).
void Animator::Impl::FinishTransition(const AnimatorController& c, int l) {
    auto& rt = layers[l];
    StatePlay old = rt.current;
    rt.current = rt.next;
    rt.next = StatePlay{};
    // The same pairing rule as in StartState: an exit only for a play whose enter was delivered.
    if (old.announced) {
        pending.push_back({CallbackKind::Exit, l, old.state, old.id, InfoOf(c, l, old)});
    } else {
        std::erase_if(pending, [&](const PendingCallback& p) { return p.playId == old.id; });
    }
}

bool Animator::Impl::TryTransitions(Animator& a, const AnimatorControllerLayer& layer, int l,
                                    const std::vector<AnimatorStateTransition>& list, bool any, float before,
                                    float now) {
    const auto& rt = layers[l];
    const auto& state = layer.states[rt.current.state];
    // List order is priority: the first transition that passes is taken.
    for (auto& t : list) {
        // Without this, a condition that stays true would restart its own destination again and
        // again.
        if (any && t.destination == rt.current.state) continue;
        if (!ExitTimeReached(t, state.loop, before, now)) continue;
        // Tested after the exit time on purpose of order: it consumes triggers, and one spent
        // before the exit time came would be lost.
        if (!AnimatorRegistration::EvaluateConditions(*this, t.conditions)) continue;
        const auto& dest = layer.states[t.destination];
        // A relative duration is a fraction of the source state's length, while the offset below
        // is a fraction of the destination's.
        float seconds = t.hasFixedDuration ? t.duration : t.duration * StateLength(state);
        a.StartState(l, t.destination, t.offset * StateLength(dest), seconds, 0, false);
        return true;
    }
    return false;
}

// ---- pose: curves sampled, blended and written

void Animator::Impl::Pose(Animator& a, const AnimatorController& c) {
    if (!bound) {
        bindingIndex.clear();
        bindings.clear();
        slots.clear();
        // Cached curve indexes point into the cleared bindings, so they have to go as well.
        clips.clear();
        bound = true;
    }
    std::fill(has.begin(), has.end(), 0);
    for (size_t l = 0; l < layers.size(); ++l) {
        auto& rt = layers[l];
        const auto& states = c.Layers()[l].states;
        // Full weight means that a later layer replaces what earlier layers gave for the same
        // property; properties it does not animate keep their values.
        if (rt.current.state >= 0) Sample(a, states[rt.current.state], rt.current, 1.f);
        if (rt.next.state >= 0) {
            // With 0.1 of 0.4 seconds elapsed the next state has weight 0.25. A transition without
            // duration counts as complete.
            float w = rt.transitionDuration > 0 ? Mathf::Clamp01(rt.transitionElapsed / rt.transitionDuration) : 1.f;
            Sample(a, states[rt.next.state], rt.next, w);
        }
    }
    ApplyTransforms();
    ApplyFields();
}

int Animator::Impl::BindingFor(Animator& a, const AnimationCurveBinding& curve, const AnimationClip& clip) {
    auto key = std::make_pair(curve.path, curve.property);
    if (auto it = bindingIndex.find(key); it != bindingIndex.end()) return it->second;
    Binding b;
    Transform* target = curve.path.empty() ? a.GetTransform() : a.GetTransform()->Find(curve.path);
    const std::string& prop = curve.property;
    if (target) {
        auto dot = prop.rfind('.');
        std::string head = dot == std::string::npos ? prop : prop.substr(0, dot);
        // A channel is exactly one letter after the last dot: "localScale.y" gives 1,
        // "localScale.xy" gives −1.
        int channel = dot == std::string::npos || dot + 2 != prop.size() ? -1 : ChannelIndex(prop.back());
        BindingKind transformKind = head == "localPosition"      ? BindingKind::Position
                                    : head == "localEulerAngles" ? BindingKind::Euler
                                    : head == "localScale"       ? BindingKind::Scale
                                                                 : BindingKind::None;
        // A transform has three axes, so w and a (index 3) are refused here.
        if (transformKind != BindingKind::None && channel >= 0 && channel < 3) {
            b.kind = transformKind;
            b.component = channel;
            b.target = target;
        } else {
            BindField(b, *target, prop);
        }
    }
    if (b.kind == BindingKind::None) {
        Log::Warning("Animator on " + a.GetSceneObject()->Path() + ": clip '" + clip.Name() + "' animates '" +
                     curve.path + "' " + curve.property + ", which is not there");
    }
    // Must run before the push below, because the slot stores the current size of bindings as the
    // index this binding is about to get.
    if (b.kind == BindingKind::Position || b.kind == BindingKind::Euler || b.kind == BindingKind::Scale) {
        AddToTransformSlot(b);
    }
    bindings.push_back(b);
    values.push_back(0);
    has.push_back(0);
    int index = static_cast<int>(bindings.size()) - 1;
    // Failed lookups are remembered too, so the warning appears once until the bindings are
    // rebuilt.
    bindingIndex[key] = index;
    return index;
}

// A registered component field: "color.<c>", or "<Type>.<field>" with an optional channel.
bool Animator::Impl::BindField(Binding& b, Transform& target, const std::string& prop) {
    for (auto& comp : target.GetSceneObject()->Components()) {
        const TypeInfo* type = TypeRegistry::Instance().FindFor(*comp);
        if (!type) continue;
        std::string fieldPath;
        if (prop.rfind("color.", 0) == 0) {
            for (const char* n : {"color", "_color"}) {
                auto* f = type->FindField(n);
                // The substring keeps its dot: "color.r" becomes "color.r" or "_color.r". On a
                // component with both fields, "_color" wins as the later one.
                if (f && f->type.Kind() == FieldKind::Color) fieldPath = std::string(n) + prop.substr(5);
            }
        } else {
            // Walks up the base types, so a clip may name a base class of the component.
            for (const TypeInfo* t = type; t && fieldPath.empty(); t = t->Base()) {
                if (prop.size() > t->fullName.size() && prop.rfind(t->fullName + ".", 0) == 0) {
                    fieldPath = prop.substr(t->fullName.size() + 1);
                }
            }
        }
        if (fieldPath.empty()) continue;
        auto fdot = fieldPath.find('.');
        std::string fieldName = fieldPath.substr(0, fdot);
        // A plain field has −1, a single letter its channel, and a longer suffix −2, which fits no
        // field.
        int comp4 = fdot == std::string::npos ? -1 : fdot + 2 == fieldPath.size() ? ChannelIndex(fieldPath.back()) : -2;
        const TypeInfo* declaredOn = nullptr;
        const FieldInfo* f = type->FindField(fieldName, &declaredOn);
        if (!f) continue;
        int channels = f->type.Channels();
        bool scalar = channels == 1;
        // A single-value field takes no channel, and the others need one they have: a works on
        // four channels but not on three. A misfit moves on to the next component.
        if (channels == 0 || (scalar && comp4 != -1) || (!scalar && (comp4 < 0 || comp4 >= channels))) continue;
        b.kind = BindingKind::Field;
        b.component = std::max(comp4, 0);
        b.target = comp.get();
        b.declaredOn = declaredOn;
        b.field = f;
        // Looked up once here, so that applying a frame needs no search for the method.
        b.notify = type->FindMethod("OnAnimationApplied") != nullptr;
        return true;
    }
    return false;
}

// Channels of one transform are written together, so that a rotation is set from all its angles at once.
void Animator::Impl::AddToTransformSlot(Binding& b) {
    auto* t = static_cast<Transform*>(b.target.Get());
    auto slot =
        std::find_if(slots.begin(), slots.end(), [&](const TransformSlot& s) { return s.transform.Get() == t; });
    if (slot == slots.end()) {
        TransformSlot s{Ptr<Transform>(t), {-1, -1, -1, -1, -1, -1, -1, -1, -1}, false, {}, {}};
        slots.push_back(s);
        slot = slots.end() - 1;
    }
    b.transformSlot = static_cast<int>(slot - slots.begin());
    // Channels lie in groups of three: position from 0, angles from 3, scale from 6. The y angle
    // is therefore entry 3 + 1 = 4.
    int base = b.kind == BindingKind::Position ? 0 : b.kind == BindingKind::Euler ? 3 : 6;
    slot->channels[base + b.component] = static_cast<int>(bindings.size());
}

void Animator::Impl::Sample(Animator& a, const AnimatorControllerState& s, const StatePlay& play, float weight) {
    // A state without a clip contributes nothing, so what other states gave stays unblended.
    if (!s.clip) return;
    const AnimationClip& clip = *s.clip;
    auto& cache = clips[&clip];
    // An edited clip gets its curve indexes anew. Properties already known are found in
    // bindingIndex, and only new ones are resolved.
    if (cache.version != clip.Version()) {
        cache.version = clip.Version();
        cache.curveBinding.clear();
        for (auto& curve : clip.Curves()) cache.curveBinding.push_back(BindingFor(a, curve, clip));
    }
    float length = clip.Length();
    // A looping state wraps, so 2.5 seconds in a 2 second clip samples 0.5. Another one is clamped
    // and holds its last pose after the end.
    float t = s.loop && length > 0 ? Mathf::Repeat(play.time, length) : Mathf::Clamp(play.time, 0.f, length);
    for (size_t i = 0; i < clip.Curves().size(); ++i) {
        int b = cache.curveBinding[i];
        if (bindings[b].kind == BindingKind::None) continue;
        float v = clip.Curves()[i].curve.Evaluate(t);
        if (has[b]) {
            // Blends over what was sampled before: 10 and 20 at weight 0.25 give 12.5. Angles are
            // blended as plain numbers, so half way from 350 to 10 is 180.
            values[b] = Mathf::LerpUnclamped(values[b], v, weight);
        } else {
            // The first value is taken in full whatever the weight, so a property that only the
            // next state animates is not faded in.
            values[b] = v;
            has[b] = 1;
        }
    }
}

void Animator::Impl::ApplyTransforms() {
    for (auto& slot : slots) {
        Transform* t = slot.transform.Get();
        if (!t) continue;
        bool any[3] = {false, false, false};
        // Marks which of position, angles and scale got a value; a group without one is not
        // written at all.
        for (int i = 0; i < 9; ++i) any[i / 3] |= slot.channels[i] >= 0 && has[slot.channels[i]];
        auto apply = [&](int base, Vector3 v) {
            // Steps through the vector by pointer, which needs x, y and z to lie next to each
            // other in this order.
            float* f = &v.x;
            for (int i = 0; i < 3; ++i) {
                int b = slot.channels[base + i];
                if (b >= 0 && has[b]) f[i] = values[b];
            }
            return v;
        };
        if (any[0]) t->LocalPosition(apply(0, t->LocalPosition()));
        if (any[1]) {
            // If the rotation is still the one written last time, the remembered angles are the
            // base for axes without a curve. If something else has turned the object, its present
            // angles are read instead.
            const bool untouched = slot.wroteEuler && SameRotation(t->LocalRotation(), slot.writtenRotation);
            const Vector3 euler = apply(3, untouched ? slot.writtenEuler : t->LocalEulerAngles());
            t->LocalEulerAngles(euler);
            slot.wroteEuler = true;
            slot.writtenEuler = euler;
            // Read back after writing, because the next frame compares with the transform's own
            // stored value.
            slot.writtenRotation = t->LocalRotation();
        }
        if (any[2]) t->LocalScale(apply(6, t->LocalScale()));
    }
}

void Animator::Impl::ApplyFields() {
    // Collected first and called after every field is written, so a component hears once per frame
    // and finds all its new values in place.
    std::vector<Ptr<Component>> notify;
    for (size_t b = 0; b < bindings.size(); ++b) {
        auto& binding = bindings[b];
        if (binding.kind != BindingKind::Field || !has[b]) continue;
        WriteField(binding, values[b]);
        if (binding.notify && std::find(notify.begin(), notify.end(), binding.target) == notify.end()) {
            notify.push_back(binding.target);
        }
    }
    for (auto& comp : notify) {
        // Tested again, since an earlier notification may have destroyed this component.
        if (comp) TypeRegistry::Instance().Invoke(*comp, "OnAnimationApplied");
    }
}

// ---- animation events, to every behaviour of the object that has the method

bool Animator::Impl::DeliverEvents(Animator& a, const Ptr<Animator>& self, const DueEvents& events) {
    for (auto& due : events) {
        // Self is tested first: once it is empty, the reference to the animator is no longer
        // valid.
        if (!self || !a.GetSceneObject()) return false;
        if (!DeliverEvent(a, self, *due.first)) return false;
    }
    return true;
}

namespace {

// Picks the one value the method's parameter kind asks for. The record belongs to the caller,
// because the argument only points to it and must stay valid during the call.
MethodArg EventArgument(const MethodInfo& method, const AnimationEvent& event, AnimationEvent& record) {
    MethodArg arg;
    arg.kind = method.arg;
    switch (method.arg) {
        case ArgKind::Int:
            arg.i = event.intParameter;
            break;
        case ArgKind::Float:
            arg.f = event.floatParameter;
            break;
        case ArgKind::String:
            arg.s = event.stringParameter;
            break;
        case ArgKind::Bool:
            // Events have no bool of their own, so any integer but 0 counts as true.
            arg.b = event.intParameter != 0;
            break;
        case ArgKind::Object:
            // A copy, so that a receiver cannot change the clip.
            record.time = event.time;
            record.functionName = event.functionName;
            record.stringParameter = event.stringParameter;
            record.floatParameter = event.floatParameter;
            record.intParameter = event.intParameter;
            record.Name(event.functionName);
            arg.object = &record;
            break;
        case ArgKind::None:
            break;
    }
    return arg;
}

}  // namespace

bool Animator::Impl::DeliverEvent(Animator& a, const Ptr<Animator>& self, const AnimationEvent& event) {
    // A list of its own, because a receiver may add or remove components during the call.
    std::vector<Ptr<Component>> receivers;
    for (auto& comp : a.GetSceneObject()->Components()) {
        if (comp->AsBehaviour() && !comp->IsDestroying()) receivers.emplace_back(comp.get());
    }
    bool received = false;
    for (auto& receiver : receivers) {
        Component* comp = receiver.Get();
        if (!comp) continue;
        const TypeInfo* type = TypeRegistry::Instance().FindFor(*comp);
        const TypeInfo* declaredOn = nullptr;
        const MethodInfo* method = type ? type->FindMethod(event.functionName, &declaredOn) : nullptr;
        if (!method) continue;
        received = true;
        AnimationEvent record;
        MethodArg arg = EventArgument(*method, event, record);
        // The method expects the class that declares it, which may be a base of the component's
        // type.
        void* target = declaredOn->castObject ? declaredOn->castObject(comp) : nullptr;
        if (!target) continue;
        // An exception is logged and the remaining receivers still get the event.
        try {
            method->invoke(target, arg);
        } catch (const std::exception& ex) {
            Log::Error("Animation event " + event.functionName + " on " + a.GetSceneObject()->Path() +
                       " failed: " + ex.what());
        }
        if (!self) return false;
    }
    if (!received) {
        Log::Error("Animation event '" + event.functionName + "' on " + a.GetSceneObject()->Path() +
                   " has no receiver");
    }
    return true;
}

// ---- state-machine behaviours: queued enters and exits, then the updates of the playing states

template <class Member>
bool Animator::Impl::CallBehaviours(Animator& a, const Ptr<Animator>& self, const AnimatorController& c, int layer,
                                    int state, const AnimatorStateInfo& info, Member member) {
    // The behaviours of this state are gathered before any is called. The raw pointers hold as
    // long as the controller stays the same, because EnsureBuilt drops the instances when it
    // changes.
    std::vector<StateMachineBehaviour*> targets;
    for (auto& b : a.behaviours_) {
        if (b.layer == layer && b.state == state) targets.push_back(b.instance.get());
    }
    for (auto* smb : targets) {
        try {
            (smb->*member)(a, info, layer);
        } catch (const std::exception& ex) {
            Log::Error(std::string("State-machine behaviour on ") + a.GetSceneObject()->Path() +
                       " failed: " + ex.what());
        }
        // Checked after each call, as both the animator and the remaining targets may be gone;
        // self comes first because a is read next.
        if (!self || a.impl_->built != &c) return false;
    }
    return true;
}

bool Animator::Impl::RunStateCallbacks(Animator& a, const Ptr<Animator>& self, const AnimatorController& c) {
    // A callback may start another state and so queue more, which is handled in the same loop. The
    // cap stops states that keep starting each other; what is left waits for the next frame.
    for (int guard = 0; !pending.empty() && guard < 1000; ++guard) {
        // Copied and removed before the call, because the callback may add to the list and move
        // its elements.
        PendingCallback p = pending.front();
        pending.erase(pending.begin());
        if (p.kind == CallbackKind::Enter) {
            for (auto& rt : layers) {
                // Set before OnStateEnter runs, so that a state left from within its own enter
                // still gets its exit.
                if (rt.current.id == p.playId) rt.current.announced = true;
                if (rt.next.id == p.playId) rt.next.announced = true;
            }
            if (!CallBehaviours(a, self, c, p.layer, p.state, p.info, &StateMachineBehaviour::OnStateEnter))
                return false;
        } else if (!CallBehaviours(a, self, c, p.layer, p.state, p.info, &StateMachineBehaviour::OnStateExit)) {
            return false;
        }
    }
    if (a.behaviours_.empty()) return true;
    struct Active {
        int layer, state;
        AnimatorStateInfo info;
    };
    // Fixed before the updates start, so a state started by one of them is first updated in a
    // later frame.
    std::vector<Active> active;
    for (size_t l = 0; l < layers.size(); ++l) {
        for (const StatePlay* play : {&layers[l].current, &layers[l].next}) {
            // A play whose enter is still queued gets no update before it.
            if (play->state >= 0 && play->announced) {
                active.push_back({static_cast<int>(l), play->state, InfoOf(c, static_cast<int>(l), *play)});
            }
        }
    }
    for (auto& x : active) {
        auto call = [&](auto member) { return CallBehaviours(a, self, c, x.layer, x.state, x.info, member); };
        if (!call(&StateMachineBehaviour::OnStateUpdate)) return false;
        // Move callbacks need root motion on the animator, IK callbacks the layer's IK pass; both
        // follow the update of the same state.
        if (a.applyRootMotion_ && !call(&StateMachineBehaviour::OnStateMove)) return false;
        if (c.Layers()[x.layer].ikPass && !call(&StateMachineBehaviour::OnStateIK)) return false;
    }
    return true;
}

// Exposes the fields by name for the registry; the enum is registered ahead of the field that uses
// it.
bool AnimatorRegistration::Register() {
    RegisterEnum<AnimatorUpdateMode>("Engine.AnimatorUpdateMode", {{"Normal", AnimatorUpdateMode::Normal},
                                                                   {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}});
    return TypeBuilder<Animator>("Engine.Animator")
        .Field("_controller", &Animator::controller_)
        .Field("_updateMode", &Animator::updateMode_)
        .Field("_speed", &Animator::speed_)
        .Field("_applyRootMotion", &Animator::applyRootMotion_)
        .Done();
}

namespace {
const bool kRegistered = AnimatorRegistration::Register();
}  // namespace

}  // namespace engine
