#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/TypeRegistry.h"

namespace engine {

/// Decoded sound: interleaved float samples in [-1, 1] at a frequency, with one or more channels.
class AudioClip : public Object {
    ENGINE_TYPE_NAME("Engine.AudioClip")

public:
    AudioClip() = default;

    /// Decodes a WAV, OGG or FLAC file; named after the file without its extension unless a name is given.
    /// Null, with a logged error naming the file, when it cannot be read or decoded.
    static std::unique_ptr<AudioClip> LoadFromFile(const std::string& path, std::string name = {});
    /// Decodes an encoded file held in memory; `source` names it in errors.
    static std::unique_ptr<AudioClip> LoadFromMemory(std::string_view bytes, std::string name,
                                                     std::string_view source = {});
    /// LoadFromMemory without the log: null with `error` saying why.
    static std::unique_ptr<AudioClip> Decode(std::string_view bytes, std::string name, std::string& error);
    /// A silent clip to fill with SetData; null (and an error) for sizes that are not positive.
    static std::unique_ptr<AudioClip> Create(std::string name, int samplesPerChannel, int channels, int frequency);

    int Channels() const { return channels_; }
    int Frequency() const { return frequency_; }
    /// Samples per channel.
    int Samples() const { return channels_ > 0 ? static_cast<int>(data_.size() / channels_) : 0; }
    /// Seconds.
    float Length() const {
        return frequency_ > 0 ? static_cast<float>(Samples()) / static_cast<float>(frequency_) : 0.f;
    }

    const std::vector<float>& Data() const { return data_; }
    /// Replaces the samples from an interleaved offset on; false when they would run past the end.
    bool SetData(const std::vector<float>& samples, int offsetSamples = 0);
    /// Changes with every SetData, so that players know to take the samples again.
    uint64_t DataVersion() const { return version_; }

private:
    std::vector<float> data_;
    int channels_ = 0;
    int frequency_ = 0;
    uint64_t version_ = 0;
};

}  // namespace engine
