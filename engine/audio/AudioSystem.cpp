/*
 * Connects an engine's sources to a sound backend and owns the sample buffers they share. A frame
 * hook advances the playing sources, sends current gain, pitch and looping to their voices, and
 * then frees buffers whose clip is gone. Opening the backend is attempted once, at the latest on
 * the first play; without it the sources keep their timing and the device calls are skipped. A
 * voice belongs to one source, while a buffer belongs to a clip and is replaced when the clip's
 * data version changes. Configure sets up the environment OpenAL reads at its start, so the null
 * and wave outputs must be chosen before that.
 */
#include "engine/audio/AudioSystem.h"

#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/detail/AudioBackend.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

/// The wave output's configuration file: a fresh unique file in the temporary folder (mkstemps creates it
/// exclusively, so no link planted under a guessed name is followed), removed once OpenAL has read it or at
/// exit at the latest.
class WaveConfigFile {
public:
    ~WaveConfigFile() { Remove(); }

    bool Write(const std::string& text) {
        Remove();
        std::string name = (std::filesystem::temp_directory_path() / "engine-audio-XXXXXX.conf").string();
        // The 5 is the length of ".conf", the suffix that mkstemps must leave alone after the six
        // X characters it replaces.
        int fd = ::mkstemps(name.data(), 5);
        if (fd < 0) return false;
        path_ = name;
        bool ok = true;
        // A write may take only part of the text, so each pass goes on from what is done. An
        // interrupted call is retried; any other error, or a return of 0, ends the loop as a
        // failure.
        for (size_t done = 0; ok && done < text.size();) {
            ssize_t n = ::write(fd, text.data() + done, text.size() - done);
            ok = n > 0 || (n < 0 && errno == EINTR);
            if (n > 0) done += static_cast<size_t>(n);
        }
        // The close comes first in the expression so that the descriptor is released even when a
        // write has failed. A half-written file is then removed and not left for OpenAL to read.
        ok = ::close(fd) == 0 && ok;
        if (!ok) Remove();
        return ok;
    }
    void Remove() {
        if (!path_.empty()) ::unlink(path_.c_str());
        path_.clear();
    }
    const std::string& Path() const { return path_; }

private:
    std::string path_;
};

/// One for the process, as OpenAL's configuration is.
WaveConfigFile& WaveConfig() {
    static WaveConfigFile file;
    return file;
}

bool WriteWaveConfig(const std::string& waveFile) {
    // Float samples without dithering, so that what was mixed can be measured from the file.
    if (!WaveConfig().Write("drivers = wave\nsample-type = float32\nchannels = stereo\nfrequency = 44100\n"
                            "dither = false\noutput-limiter = false\n[wave]\nfile = " +
                            waveFile + "\n")) {
        return false;
    }
    ::setenv("ALSOFT_CONF", WaveConfig().Path().c_str(), 1);
    ::setenv("ALSOFT_DRIVERS", "wave", 1);
    return true;
}

}  // namespace

// One clip's samples as uploaded to the backend, with what is needed to tell whether they still
// match the clip.
struct AudioSystem::Buffer {
    std::weak_ptr<detail::ObjectControl> clip;
    // Compared for identity and never followed. A new clip can be allocated at the address of a
    // dead one, which is why BufferFor checks the weak reference as well.
    const AudioClip* raw = nullptr;
    uint64_t version = 0;
    unsigned handle = 0;
};

AudioSystem::AudioSystem(Engine& engine) : engine_(engine) {
    // Early in the frame, so that behaviours see this frame's ends of play.
    hook_ = engine_.AddHook(frame::kAudioEnds, [this] { Update(); });
}

AudioSystem::~AudioSystem() {
    engine_.RemoveHook(hook_);
    // OpenAL reads its configuration once, when it starts.
    if (detail::OpenAlStarted()) WaveConfig().Remove();
    // Sources may outlive the system. With a null system_ their later calls and their destructor
    // leave it alone. The handles are zeroed because the backend, a member destroyed after this
    // body, takes its voices and buffers with it.
    for (AudioSource* s : sources_) {
        s->system_ = nullptr;
        s->voice_ = 0;
        s->buffer_ = 0;
    }
}

AudioSystem& AudioSystem::Current() { return Engine::Current().Service<AudioSystem>(); }

bool AudioSystem::Configure(AudioOutput output, std::string waveFile) {
    AudioOutputOptions options{output, std::move(waveFile)};
    bool needsLibrary = options.output == AudioOutput::Null || options.output == AudioOutput::WaveFile;
    if (needsLibrary && detail::OpenAlStarted()) {
        Log::Error(
            "Audio output can no longer change to the null or wave-file output: OpenAL has already started "
            "in this process.");
        return false;
    }
    if (options.output == AudioOutput::Null) ::setenv("ALSOFT_DRIVERS", "null", 1);
    if (options.output == AudioOutput::WaveFile) {
        if (options.waveFile.empty() || !WriteWaveConfig(options.waveFile)) {
            Log::Error("Audio wave-file output needs a file it can be configured with (got \"" + options.waveFile +
                       "\").");
            return false;
        }
    }
    Current().options_ = std::move(options);
    return true;
}

bool AudioSystem::OutputLibraryStarted() { return detail::OpenAlStarted(); }

bool AudioSystem::Open() {
    if (opened_) return Audible();
    // Set before the attempt, so a failed open is neither retried nor reported again on every
    // play.
    opened_ = true;
    if (options_.output == AudioOutput::Silent) return false;
    std::string error;
    backend_ = detail::OpenOpenAl(&error);
    if (!backend_) {
        Log::Warning("Audio: " + error + "; sound is silent (play state and positions still run).");
    }
    return Audible();
}

bool AudioSystem::Audible() const { return backend_ != nullptr; }
std::string AudioSystem::OutputName() const { return backend_ ? backend_->Name() : "silent"; }

void AudioSystem::Add(AudioSource* source) { sources_.push_back(source); }

void AudioSystem::Remove(AudioSource* source) {
    std::erase(sources_, source);
    if (backend_ && source->voice_) backend_->DestroyVoice(source->voice_);
    source->voice_ = 0;
    source->buffer_ = 0;
}

void AudioSystem::Update() {
    const float delta = engine_.GetClock().unscaledDelta;
    auto snapshot = sources_;
    for (AudioSource* s : snapshot) {
        if (s->state_ == AudioSource::State::Playing) {
            if (!s->clip_) {
                s->Stop();  // the clip was destroyed under it
                continue;
            }
            s->Advance(delta);
        }
        // Checked after Advance, so a source that has just reached its end is left out, while a
        // paused one still follows volume changes.
        if (backend_ && s->voice_ && s->state_ != AudioSource::State::Stopped) {
            backend_->SetParams(s->voice_, s->EffectiveVolume(), s->pitch_, s->loop_);
        }
    }
    DropDeadBuffers();
}

void AudioSystem::Start(AudioSource& source) {
    if (!Open() || !source.clip_) return;
    // Created on the first play that needs it and kept until Remove, so that later plays reuse it.
    if (!source.voice_) source.voice_ = backend_->CreateVoice();
    // Without a voice or a buffer the source is merely silent: Play has already set its state, and
    // Update goes on advancing it.
    if (!source.voice_) return;
    unsigned buffer = BufferFor(*source.clip_);
    if (!buffer) return;
    // Must follow BufferFor, which may stop this very source and clear its buffer_ while replacing
    // outdated samples.
    source.buffer_ = buffer;
    backend_->SetParams(source.voice_, source.EffectiveVolume(), source.pitch_, source.loop_);
    backend_->Start(source.voice_, buffer, source.position_, source.loop_);
}

void AudioSystem::Pause(AudioSource& source) {
    if (backend_ && source.voice_) backend_->Pause(source.voice_);
}

void AudioSystem::Resume(AudioSource& source) {
    if (backend_ && source.voice_) backend_->Resume(source.voice_);
}

void AudioSystem::Stop(AudioSource& source) {
    if (backend_ && source.voice_) backend_->Stop(source.voice_);
    source.buffer_ = 0;
}

void AudioSystem::Seek(AudioSource& source) {
    if (backend_ && source.voice_) backend_->Seek(source.voice_, source.position_);
}

unsigned AudioSystem::BufferFor(const AudioClip& clip) {
    for (auto& b : buffers_) {
        if (b.raw != &clip || b.clip.expired() || !b.clip.lock()->object) continue;
        if (b.version == clip.DataVersion()) return b.handle;
        // New samples: voices on the old buffer let go of it first.
        for (AudioSource* s : sources_) {
            // A source keeps its buffer_ when a clip runs out by itself, so finished voices are
            // found and detached here too. OpenAL refuses to delete a buffer that is still
            // attached to a source.
            if (s->buffer_ == b.handle) Stop(*s);
        }
        backend_->DestroyBuffer(b.handle);
        b.handle = backend_->CreateBuffer(clip);
        b.version = clip.DataVersion();
        return b.handle;
    }
    unsigned handle = backend_->CreateBuffer(clip);
    // A failed upload is not stored, so the next play of the clip tries again.
    if (handle) buffers_.push_back(Buffer{clip.Control(), &clip, clip.DataVersion(), handle});
    return handle;
}

void AudioSystem::DropDeadBuffers() {
    if (!backend_) return;
    std::erase_if(buffers_, [this](const Buffer& b) {
        auto control = b.clip.lock();
        // The control block can still be held after its object is gone, so both are tested before
        // the buffer is kept.
        if (control && control->object) return false;
        for (AudioSource* s : sources_) {
            if (s->buffer_ == b.handle) Stop(*s);
        }
        backend_->DestroyBuffer(b.handle);
        return true;
    });
}

}  // namespace engine
