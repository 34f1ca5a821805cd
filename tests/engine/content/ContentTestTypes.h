/*
 * Declares types whose fields cover the value forms content can hold, together with counters that
 * show what the engine did to them. Unit carries most of the forms, and Params does the same for
 * an asset. The counters sit outside the registered fields, so they start at their defaults and
 * change through calls.
 */
#pragma once

// Component, record and asset types that the content fixtures name.

#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/content/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/math/Color.h"
#include "engine/math/KeyframeCurve.h"
#include "engine/math/Rect.h"

namespace ctest {

// Run is 2 rather than 1, so a reader that took the position in the list for the value would be
// caught.
enum class Mode { Walk = 0, Run = 2 };

struct Row {
    int _id = 0;
    std::string _pf;
};

struct Stats {
    int hp = 0;
    std::vector<float> speeds;
};

// Derives from another record to cover fields inherited by a plain struct.
struct NamedStats : Stats {
    std::string label;
};

class Unit : public engine::Behaviour {
    ENGINE_TYPE_NAME("Tests.Content.Unit")
public:
    float _speed = 1.f;
    int _count = 0;
    unsigned _mask = 0;
    int64_t _big = 0;
    double _precise = 0;
    bool _flag = false;
    std::string _label;
    Mode _mode = Mode::Walk;
    engine::Vector2 _size;
    engine::Vector3 _offset;
    engine::Vector4 _plane;
    engine::Quaternion _turn;
    engine::Color _tint;
    engine::Rect _area;
    engine::KeyframeCurve _curve;
    engine::Ptr<Unit> _buddy;
    engine::Ptr<engine::SceneObject> _target;
    engine::Ptr<engine::Transform> _anchor;
    // Holds references inside a list, which have to be redirected one by one when a tree is
    // copied.
    std::vector<engine::Ptr<Unit>> _team;
    Stats _stats;
    NamedStats _named;
    std::vector<Row> _rows;
    std::vector<std::vector<int>> _grid;
    engine::Ptr<engine::Template> _spawn;
    engine::Ptr<engine::DataAsset> _params;
    engine::BindableEvent<> _onHit;
    engine::BindableEvent<int> _onScore;
    // std::vector<bool> packs its elements into bits, so an element has no bool address that
    // generic list code could write through.
    std::vector<bool> _bits;

    int wakes = 0;
    int enables = 0;
    int added = 0;
    int hits = 0;
    // Written by Wake; true means the reference was already resolved by then.
    bool buddySetAtWake = false;
    /// Order of Wake calls across all units, to check top-down waking.
    static std::vector<std::string>& WakeLog();

    void Wake() override;
    void OnEnable() override { ++enables; }
    void Hit() { ++hits; }
    void Add(int n) { added += n; }
};

/// A plain component (not a behaviour).
class Marker : public engine::Component {
    ENGINE_TYPE_NAME("Tests.Content.Marker")
public:
    std::string _note;
};

class Params : public engine::DataAsset {
    ENGINE_TYPE_NAME("Tests.Content.Params")
public:
    float _gravity = 0;
    engine::Color _tint;
    std::vector<Row> _rows;
    engine::Ptr<engine::Template> _prefab;
};

/// Registers the types (idempotent); called by the tests and the fuzz target.
void RegisterTypes();

}  // namespace ctest
