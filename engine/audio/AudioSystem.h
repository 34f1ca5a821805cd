#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class AudioClip;
class AudioSource;
namespace detail {
class AudioBackend;
}

enum class AudioOutput {
    /// The system's sound device; silent (with one warning) when none opens.
    Device,
    /// OpenAL Soft's null output: everything is mixed and nothing heard.
    Null,
    /// OpenAL Soft's wave-file output: the mix is written to a WAV file while the device is open.
    WaveFile,
    /// No mixer at all; play state and positions are still kept.
    Silent,
};

struct AudioOutputOptions {
    AudioOutput output = AudioOutput::Device;
    /// For WaveFile: the file the mix goes to; every device opened rewrites it.
    std::string waveFile;
};

/// The sound output of one engine and the sources playing through it. The device opens when the first source
/// plays and closes with the engine.
class AudioSystem : public EngineService {
public:
    explicit AudioSystem(Engine& engine);
    ~AudioSystem() override;

    static AudioSystem& Current();

    /// Chooses the current engine's output. Null and WaveFile configure OpenAL Soft through its environment,
    /// which it reads once per process: they must come before any device opens, and return false (with an
    /// error) afterwards.
    static bool Configure(AudioOutput output, std::string waveFile = {});
    /// True once this process has opened an OpenAL device.
    static bool OutputLibraryStarted();

    /// Opens the output now rather than at the first play; true when something mixes what plays.
    bool Open();
    bool Audible() const;
    /// "openal: <device>" or "silent".
    std::string OutputName() const;

private:
    friend class AudioSource;

    void Add(AudioSource* source);
    void Remove(AudioSource* source);
    void Update();

    // Calls from sources, forwarded to the output when one is open.
    void Start(AudioSource& source);
    void Pause(AudioSource& source);
    void Resume(AudioSource& source);
    void Stop(AudioSource& source);
    void Seek(AudioSource& source);
    unsigned BufferFor(const AudioClip& clip);
    void DropDeadBuffers();

    Engine& engine_;
    Engine::HookId hook_ = 0;
    std::vector<AudioSource*> sources_;
    std::unique_ptr<detail::AudioBackend> backend_;
    bool opened_ = false;
    AudioOutputOptions options_;

    struct Buffer;
    std::vector<Buffer> buffers_;
};

}  // namespace engine
