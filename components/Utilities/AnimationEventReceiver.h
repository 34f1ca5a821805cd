#pragma once

#include "engine/animation/AnimationEvent.h"
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/TypeRegistry.h"

#include <string>
#include <vector>

/// Turns animation events into sounds, voices, vibrations, content-bound events and object control.
class AnimationEventReceiver : public engine::Behaviour {
    ENGINE_TYPE_NAME("AnimationEventReceiver")

public:
    struct FilenameArray {
        std::vector<std::string> stringArray;
        /// One address chosen uniformly; throws std::out_of_range for an empty group.
        const std::string& GetRandom() const;
    };

    AnimationEventReceiver();

    /// A listener failing with an index out of range is reported again with this object's path.
    void OnEvent1();
    void OnEvent2();
    void OnEvent3();
    void OnEvent4();
    /// Throws std::out_of_range outside eventArray.
    void OnEventArray(int index);
    void OnRandomInt();
    void OnPlaySE(const std::string& filename);
    void OnPlaySEMaxCount(engine::AnimationEvent* animationEvent);
    void OnPlaySEVolume(engine::AnimationEvent* animationEvent);
    /// Nothing for an index past the groups; throws std::out_of_range for a negative one.
    void OnPlayRandomSE(int index);
    void OnPlayVoice(const std::string& filename);
    void OnPlayVoiceMaxCount(engine::AnimationEvent* animationEvent);
    void OnPlayVoiceVolume(engine::AnimationEvent* animationEvent);
    void OnPlayRandomVoice(int index);
    void OnPlayVibrationOnce();
    void OnPlayVibrationOnceStrong();
    void OnPlayVibrationOnceWeak();
    void OnPlayVibrationDoubleStrong();
    void OnPlayVibrationDoubleWeak();
    void OnPlayVibrationTriple();
    void DestroyObject();
    void DisableObject();

    void Wake() override;

    int randomIntMin = 0;
    int randomIntMax = 0;
    std::vector<FilenameArray> randomPlaySEFilenames;
    std::vector<FilenameArray> randomPlayVoiceFilenames;
    engine::BindableEvent<> onEvent1;
    engine::BindableEvent<> onEvent2;
    engine::BindableEvent<> onEvent3;
    std::vector<engine::BindableEvent<>> eventArray;
    engine::BindableEvent<> onEvent4;

private:
    engine::Ptr<engine::Animator> animator;
    int randomIntHash;
};
