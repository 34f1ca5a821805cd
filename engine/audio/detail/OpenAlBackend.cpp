/*
 * Implements the sound backend on OpenAL, with an OpenAL source for each voice and 16-bit samples
 * in each buffer. Calls that work on voices or buffers first make this object's context current,
 * because another engine's backend may have switched it. The object owns its device and context
 * and lists the voices and buffers it makes, so that the destructor can release whatever is left.
 * OpenOpenAl builds it and marks the library as started.
 */
#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/detail/AudioBackend.h"

namespace engine::detail {
namespace {

std::atomic<bool> g_started{false};

class OpenAlBackend final : public AudioBackend {
public:
    OpenAlBackend(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}

    ~OpenAlBackend() override {
        Use();
        // Voices go before buffers, since a buffer attached to a source cannot be deleted; the
        // context and then the device follow once nothing depends on them.
        for (ALuint v : voices_) {
            alSourceStop(v);
            alDeleteSources(1, &v);
        }
        for (ALuint b : buffers_) alDeleteBuffers(1, &b);
        // A context has to be released as the current one before it can be destroyed.
        if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
        alcCloseDevice(device_);
    }

    std::string Name() const override {
        const ALCchar* name = alcGetString(device_, ALC_DEVICE_SPECIFIER);
        return std::string("openal: ") + (name ? name : "device");
    }

    unsigned CreateVoice() override {
        Use();
        ALuint v = 0;
        // OpenAL holds an error until it is read. Reading it here discards an older one that would
        // otherwise look like a failure of the next call.
        alGetError();
        alGenSources(1, &v);
        if (alGetError() != AL_NO_ERROR) return 0;
        // Every sound is two-dimensional: heard from where the listener stands.
        alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
        alSource3f(v, AL_POSITION, 0.f, 0.f, 0.f);
        // Zero rolloff takes distance out of the gain, which leaves AL_GAIN as the volume control.
        alSourcef(v, AL_ROLLOFF_FACTOR, 0.f);
        voices_.push_back(v);
        return v;
    }

    void DestroyVoice(unsigned voice) override {
        Use();
        ALuint v = voice;
        alSourceStop(v);
        alDeleteSources(1, &v);
        std::erase(voices_, v);
    }

    unsigned CreateBuffer(const AudioClip& clip) override {
        Use();
        const auto& data = clip.Data();
        int channels = clip.Channels();
        // OpenAL plays mono and stereo; wider clips are folded to mono.
        int outChannels = channels == 2 ? 2 : 1;
        auto frames = static_cast<size_t>(clip.Samples());
        std::vector<int16_t> pcm(frames * static_cast<size_t>(outChannels));
        // Clamping before scaling makes loud samples saturate instead of overflowing the 16-bit
        // range: 1.5 gives 32767, 0.5 gives 16384 and -1 gives -32767.
        auto toPcm = [](float s) { return static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f)); };
        for (size_t f = 0; f < frames; ++f) {
            if (outChannels == 2) {
                pcm[2 * f] = toPcm(data[2 * f]);
                pcm[2 * f + 1] = toPcm(data[2 * f + 1]);
            } else {
                float sum = 0;
                // Samples are interleaved frame by frame. Dividing the sum by the channel count
                // keeps the result in range: a four-channel frame of 0.9, 0.3, 0 and 0 becomes
                // 0.3. A mono clip passes through with its values unchanged.
                for (int c = 0; c < channels; ++c) sum += data[f * static_cast<size_t>(channels) + c];
                pcm[f] = toPcm(sum / static_cast<float>(channels));
            }
        }
        ALuint b = 0;
        alGetError();
        alGenBuffers(1, &b);
        if (alGetError() != AL_NO_ERROR) return 0;
        alBufferData(b, outChannels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, pcm.data(),
                     static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip.Frequency());
        if (alGetError() != AL_NO_ERROR) {
            // The name was generated but holds no usable samples, so it is deleted here and never
            // reaches buffers_.
            alDeleteBuffers(1, &b);
            return 0;
        }
        buffers_.push_back(b);
        return b;
    }

    void DestroyBuffer(unsigned buffer) override {
        Use();
        ALuint b = buffer;
        alDeleteBuffers(1, &b);
        std::erase(buffers_, b);
    }

    void Start(unsigned voice, unsigned buffer, float offset, bool loop) override {
        Use();
        // OpenAL rejects a new buffer on a source that is playing or paused, so the voice stops
        // first. The offset comes after the buffer because it refers to the one attached, and it
        // takes effect when play begins.
        alSourceStop(voice);
        alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
        alSourcef(voice, AL_SEC_OFFSET, offset);
        alSourcePlay(voice);
    }

    void Pause(unsigned voice) override {
        Use();
        alSourcePause(voice);
    }

    void Resume(unsigned voice) override {
        Use();
        // On a paused source this goes on from where it paused; on one already playing, OpenAL
        // would start again from the beginning.
        alSourcePlay(voice);
    }

    void Stop(unsigned voice) override {
        Use();
        alSourceStop(voice);
        // Detaching the buffer is what lets DestroyBuffer delete it afterwards.
        alSourcei(voice, AL_BUFFER, 0);
    }

    void Seek(unsigned voice, float offset) override {
        Use();
        alSourcef(voice, AL_SEC_OFFSET, offset);
    }

    void SetParams(unsigned voice, float gain, float pitch, bool loop) override {
        Use();
        alSourcef(voice, AL_GAIN, gain);
        // OpenAL refuses a pitch of 0; a held position is kept by the source itself.
        alSourcef(voice, AL_PITCH, std::max(pitch, 0.001f));
        alSourcei(voice, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }

private:
    /// Each engine has its own context, and OpenAL's current context is process-wide.
    void Use() {
        if (alcGetCurrentContext() != context_) alcMakeContextCurrent(context_);
    }

    ALCdevice* device_;
    ALCcontext* context_;
    std::vector<ALuint> voices_;
    std::vector<ALuint> buffers_;
};

}  // namespace

std::unique_ptr<AudioBackend> OpenOpenAl(std::string* error) {
    // Set before the device is tried and left set if that fails, because the attempt itself makes
    // OpenAL read its configuration.
    g_started = true;
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        if (error) *error = "no sound device could be opened";
        return nullptr;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    // Ownership passes to the backend only at the end, so a failure here has to release the
    // context, if there is one, and then the device.
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        if (error) *error = "the sound device gave no mixing context";
        return nullptr;
    }
    return std::make_unique<OpenAlBackend>(device, context);
}

bool OpenAlStarted() { return g_started; }

}  // namespace engine::detail
