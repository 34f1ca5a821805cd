/*
 * Schedules sounds from a list of entries when the component is enabled. After its delay an entry
 * plays once or hands over to a repeating timer, and both paths end in Play, which asks the
 * SoundManager. The callbacks share the isDestroyed flag, which OnDestroy sets.
 */
#include "components/Utilities/PlaySE.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "foundation/Extensions/BehaviourExtensions.h"
#include "framework/Managers/SoundManager.h"

namespace {

const bool kInfoRegistered = engine::TypeBuilder<SEInfo>("SEInfo")
                                 .Field("delay", &SEInfo::delay)
                                 .Field("time", &SEInfo::time)
                                 .Field("interval", &SEInfo::interval)
                                 .Field("filename", &SEInfo::filename)
                                 .Field("maxCount", &SEInfo::maxCount)
                                 .Done();

const bool kRegistered =
    engine::TypeBuilder<PlaySE, engine::Behaviour>(PlaySE::kTypeName).Field("seInfoArray", &PlaySE::seInfoArray).Done();

}  // namespace

void PlaySE::Play(const SEInfo& info) {
    // With no SoundManager instance the sound is silently skipped.
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(info.filename, info.maxCount, 1.0f, 1.0f);
}

void PlaySE::OnEnable() {
    engine::Ptr<PlaySE> self(this);
    for (const SEInfo& entry : seInfoArray) {
        // The entry is captured by copy, because the callback runs after the loop and seInfoArray
        // may have changed by then.
        BehaviourExtensions::CallWaitForSeconds(*this, entry.delay, [self, info = entry] {
            if (!self || self->isDestroyed) return;
            if (info.time <= 0.0f) {
                self->Play(info);
                return;
            }
            if (info.interval <= 0.0f) {
                // A repeat without an interval would play on every frame; it is taken as a mistake in the entry.
                engine::Log::Warning(self->GetSceneObject()->Name() + ": PlaySE entry " + info.filename +
                                     " repeats with no interval; it plays once.");
                self->Play(info);
                return;
            }
            // An entry with delay 1, time 3 and interval 0.5 gets here after one second and starts
            // a timer of 3 seconds with a step of 0.5. The component may go away between steps, so
            // the check is repeated in the callback.
            BehaviourExtensions::CallTimer(*self, info.time, info.interval, [self, info](int) {
                if (self && !self->isDestroyed) self->Play(info);
            });
        });
    }
}

void PlaySE::OnDestroy() { isDestroyed = true; }
