/*
 * Starts the clip's sound through SoundManager, or does nothing when there is no manager.
 */
#include "framework/Timeline/PlaySEClipBehaviour.h"

#include "framework/Managers/SoundManager.h"

void PlaySEClipBehaviour::OnClipStart(const engine::TimelineClipContext&) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySE(playSEFilename, 0, 1.0f, 1.0f);
}
