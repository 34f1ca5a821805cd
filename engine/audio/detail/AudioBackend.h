#pragma once

#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

namespace engine::detail {

/// A mixer that sounds voices from uploaded buffers. Handles are nonzero; 0 means none.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::string Name() const = 0;
    virtual unsigned CreateVoice() = 0;
    virtual void DestroyVoice(unsigned voice) = 0;
    virtual unsigned CreateBuffer(const AudioClip& clip) = 0;
    virtual void DestroyBuffer(unsigned buffer) = 0;
    virtual void Start(unsigned voice, unsigned buffer, float offset, bool loop) = 0;
    virtual void Pause(unsigned voice) = 0;
    virtual void Resume(unsigned voice) = 0;
    /// Also lets go of the voice's buffer.
    virtual void Stop(unsigned voice) = 0;
    virtual void Seek(unsigned voice, float offset) = 0;
    virtual void SetParams(unsigned voice, float gain, float pitch, bool loop) = 0;
};

/// OpenAL Soft on its configured driver; null with `error` filled when no device opens.
std::unique_ptr<AudioBackend> OpenOpenAl(std::string* error);

/// Whether OpenAL has been started in this process (it reads its configuration then).
bool OpenAlStarted();

}  // namespace engine::detail
