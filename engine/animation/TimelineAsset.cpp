/*
 * Builds timelines, either in code through AddTrack and AddClip or from JSON text, and works out
 * their length and outputs. FromFile reads the text and hands it to FromJson, which checks the
 * document piece by piece while filling a timeline of its own. That timeline moves into the result
 * only after the last clip has passed, so an early return carries a message and never a half-built
 * asset.
 */
#include "engine/animation/TimelineAsset.h"

#include <algorithm>

#include "engine/animation/detail/AnimationJson.h"
#include "engine/core/TypeRegistry.h"
#include "engine/platform/FileIO.h"

namespace engine {

// The reference points into the track's vector, so another AddClip may reallocate and leave it
// dangling. Finish with one clip before adding the next.
TimelineClip& TrackAsset::AddClip(double start, double duration, std::unique_ptr<TimelineClipAsset> asset) {
    TimelineClip clip;
    clip.start = start;
    clip.duration = duration;
    clip.asset = std::move(asset);
    clips_.push_back(std::move(clip));
    return clips_.back();
}

// Each track has its own heap allocation, so this reference and the pointers given out by Outputs
// stay valid while more tracks are added.
TrackAsset& TimelineAsset::AddTrack(std::string name) {
    tracks_.push_back(std::make_unique<TrackAsset>(std::move(name)));
    return *tracks_.back();
}

std::vector<PlayableBinding> TimelineAsset::Outputs() const {
    std::vector<PlayableBinding> out;
    for (auto& t : tracks_) out.push_back({t->Name(), t.get()});
    return out;
}

double TimelineAsset::Duration() const {
    // A negative value, the default, means the length comes from the clips. Clips at 0.5 lasting 1
    // and at 2 lasting 0.5 end at 1.5 and 2.5, giving 2.5; with no unmuted clips the answer is 0.
    if (fixedDuration_ >= 0) return fixedDuration_;
    double end = 0;
    for (auto& t : tracks_) {
        if (t->Muted()) continue;
        for (auto& c : t->Clips()) end = std::max(end, c.End());
    }
    return end;
}

namespace {
const bool kRegistered = TypeBuilder<TimelineClipAsset>("Engine.TimelineClipAsset").Done();
}  // namespace

AnimationLoadResult<TimelineAsset> TimelineAsset::FromJson(std::string_view text, std::string_view source) {
    using Json = detail::AnimationJson;
    AnimationLoadResult<TimelineAsset> result;
    Json doc;
    if (!detail::ParseAnimationJson(text, source, doc, result.error)) return result;
    std::string src(source);
    // Moves the shared result out, so a caller has to return straight after using it.
    auto fail = [&](const std::string& where, const std::string& what) {
        result.error = src + ": " + where + ": " + what;
        return std::move(result);
    };
    if (!doc.is_object()) return fail("document", "a timeline must be a JSON object");
    auto timeline = std::make_unique<TimelineAsset>();
    if (doc.contains("duration")) {
        float d = 0;
        // ReadFloat has already written the full message into the result, hence the plain return
        // instead of fail.
        if (!detail::ReadFloat(doc["duration"], src + ": duration", d, result.error)) return result;
        timeline->fixedDuration_ = d;
    }
    const Json tracks = doc.value("tracks", Json::array());
    if (!tracks.is_array()) return fail("tracks", "expected a list");
    // Looked up once for all clips. If the base type is not registered this is null and every clip
    // is refused below.
    const TypeInfo* base = TypeRegistry::Instance().Find(typeid(TimelineClipAsset));
    for (size_t t = 0; t < tracks.size(); ++t) {
        const auto& tr = tracks[t];
        std::string at = "tracks[" + std::to_string(t) + "]";
        if (!tr.is_object() || !tr.contains("name") || !tr["name"].is_string()) return fail(at, "needs a name");
        auto& track = timeline->AddTrack(tr["name"].get<std::string>());
        track.Muted(tr.value("muted", false));
        const Json clips = tr.value("clips", Json::array());
        if (!clips.is_array()) return fail(at + ".clips", "expected a list");
        for (size_t c = 0; c < clips.size(); ++c) {
            const auto& cl = clips[c];
            std::string here = at + ".clips[" + std::to_string(c) + "]";
            if (!cl.is_object() || !cl.contains("type") || !cl["type"].is_string()) return fail(here, "needs a type");
            float start = 0, duration = 0;
            // A missing start reads as 0, but a missing duration is passed on as JSON null, not as
            // a default number.
            if (!detail::ReadFloat(cl.value("start", Json(0)), src + ": " + here + ".start", start, result.error) ||
                !detail::ReadFloat(cl.value("duration", Json()), src + ": " + here + ".duration", duration,
                                   result.error)) {
                return result;
            }
            if (start < 0 || duration <= 0) return fail(here, "start must be 0 or more and duration more than 0");
            std::string typeName = cl["type"].get<std::string>();
            const TypeInfo* type = TypeRegistry::Instance().FindLoose(typeName);
            if (!type) return fail(here + ".type", "unknown type " + typeName);
            if (!base || !type->IsA(*base) || !type->factory) {
                return fail(here + ".type", typeName + " is not a timeline clip asset that can be created");
            }
            auto made = type->factory();
            std::string why;
            if (!detail::ApplyAnimationFields(*made, *type, cl.value("fields", Json::object()), why)) {
                return fail(here + ".fields", why);
            }
            // IsA trusts the registered description; this tests the real object, which the
            // static_cast below relies on.
            if (!dynamic_cast<TimelineClipAsset*>(made.get())) {
                return fail(here + ".type", typeName + " is not a timeline clip asset");
            }
            // The cast cannot fail here, so release passes ownership straight from one pointer to
            // the other.
            auto& clip = track.AddClip(
                start, duration, std::unique_ptr<TimelineClipAsset>(static_cast<TimelineClipAsset*>(made.release())));
            // Without a name the clip shows its type name as the file spells it.
            clip.displayName = cl.value("name", typeName);
        }
    }
    result.asset = std::move(timeline);
    return result;
}

AnimationLoadResult<TimelineAsset> TimelineAsset::FromFile(const std::string& path) {
    AnimationLoadResult<TimelineAsset> result;
    FileText file = FileIO::ReadAllText(path, FileKind::ContentText);
    if (!file) {
        result.error = path + ": " + file.Problem();
        return result;
    }
    const std::string& text = file.text;
    return FromJson(text, path);
}

}  // namespace engine
