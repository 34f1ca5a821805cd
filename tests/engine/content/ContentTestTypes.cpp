/*
 * Connects the test types to the type names and field keys that content files use, and records how
 * units wake. Registration runs in one pass the first time RegisterTypes is called, and later
 * calls find it done. Wake appends to a log shared by the whole process, so a test that compares
 * the log needs it emptied first.
 */
#include "ContentTestTypes.h"

namespace ctest {

// The log is a function-local static, created at the first call. It is returned by reference so
// that callers can clear it as well as read it.
std::vector<std::string>& Unit::WakeLog() {
    static std::vector<std::string> log;
    return log;
}

// Samples _buddy at this moment, because a check made after instantiation could not tell whether
// the reference was set before or after waking.
void Unit::Wake() {
    ++wakes;
    buddySetAtWake = static_cast<bool>(_buddy);
    WakeLog().push_back(GetSceneObject()->Name());
}

void RegisterTypes() {
    // The lambda runs once, when the static is initialised, so repeated calls never register a
    // name twice.
    static const bool done = [] {
        using namespace engine;
        RegisterEnum<Mode>("Tests.Content.Mode", {{"Walk", Mode::Walk}, {"Run", Mode::Run}});
        TypeBuilder<Row>("Tests.Content.Row").Field("_id", &Row::_id).Field("_pf", &Row::_pf).Done();
        TypeBuilder<Stats>("Tests.Content.Stats").Field("hp", &Stats::hp).Field("speeds", &Stats::speeds).Done();
        // Naming Stats as the base makes hp readable inside a NamedStats record, although label is
        // the one field listed here.
        TypeBuilder<NamedStats, Stats>("Tests.Content.NamedStats").Field("label", &NamedStats::label).Done();
        TypeBuilder<Unit, Behaviour>("Tests.Content.Unit")
            .Field("_speed", &Unit::_speed)
            .Field("_count", &Unit::_count)
            .Field("_mask", &Unit::_mask)
            .Field("_big", &Unit::_big)
            .Field("_precise", &Unit::_precise)
            .Field("_flag", &Unit::_flag)
            .Field("_label", &Unit::_label)
            .Field("_mode", &Unit::_mode)
            .Field("_size", &Unit::_size)
            .Field("_offset", &Unit::_offset)
            .Field("_plane", &Unit::_plane)
            .Field("_turn", &Unit::_turn)
            .Field("_tint", &Unit::_tint)
            .Field("_area", &Unit::_area)
            .Field("_curve", &Unit::_curve)
            .Field("_buddy", &Unit::_buddy)
            .Field("_target", &Unit::_target)
            .Field("_anchor", &Unit::_anchor)
            .Field("_team", &Unit::_team)
            .Field("_stats", &Unit::_stats)
            .Field("_named", &Unit::_named)
            .Field("_rows", &Unit::_rows)
            .Field("_grid", &Unit::_grid)
            .Field("_spawn", &Unit::_spawn)
            .Field("_params", &Unit::_params)
            .Field("_onHit", &Unit::_onHit)
            .Field("_onScore", &Unit::_onScore)
            .Field("_bits", &Unit::_bits)
            .Method("Hit", &Unit::Hit)
            .Method("Add", &Unit::Add)
            .Done();
        TypeBuilder<Marker, Component>("Tests.Content.Marker").Field("_note", &Marker::_note).Done();
        TypeBuilder<Params, DataAsset>("Tests.Content.Params")
            .Field("_gravity", &Params::_gravity)
            .Field("_tint", &Params::_tint)
            .Field("_rows", &Params::_rows)
            .Field("_prefab", &Params::_prefab)
            .Done();
        return true;
    }();
    (void)done;
}

}  // namespace ctest
