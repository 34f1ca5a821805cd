#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/TypeRegistry.h"

namespace MyLib::Utility {

/// The game's front for its shared sounds: the button click, sounds with a vibration pattern, and stopping all.
class CommonSoundManager : public engine::Behaviour {
    ENGINE_TYPE_NAME("MyLib.Utility.CommonSoundManager")

public:
    enum class SeVibration { None = 0, Once = 1, Triple = 2, DoubleStrong = 3 };

    /// Limited to one play, so a click during the previous click restarts it rather than stacking.
    void PlayButtonClickSe(bool isVibration = true);
    void StopAll();

    engine::Ptr<engine::AudioClip> _buttonClickSe;

protected:
    /// Vibrates whether or not there is a clip.
    void PlaySeAndVibration(engine::AudioClip* clip, SeVibration vibration);
    void PlayVibration(SeVibration vibration);
};

}  // namespace MyLib::Utility
