/*
 * Decodes sound files with libsndfile into interleaved float samples, and makes silent clips to be
 * filled by hand. LoadFromFile opens a path and Decode opens a byte buffer through the Mem
 * callbacks; both pass the handle to DecodeOpen, which checks the header, reads the samples and
 * builds the clip through Create and SetData. LoadFromMemory is Decode plus logging.
 */
#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {
namespace {

const bool kRegistered = TypeBuilder<AudioClip>("Engine.AudioClip").Done();

// Ten minutes of 48 kHz stereo; anything longer is not a game sound and is most likely a damaged header.
constexpr sf_count_t kMaxSamples = sf_count_t{48000} * 2 * 600;

// A view, not a copy: the bytes must outlive the decoding. The position is kept between 0 and the
// size by the callbacks.
struct MemoryFile {
    std::string_view bytes;
    sf_count_t position = 0;
};

sf_count_t MemLength(void* user) { return static_cast<sf_count_t>(static_cast<MemoryFile*>(user)->bytes.size()); }

sf_count_t MemSeek(sf_count_t offset, int whence, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    // Anything other than SEEK_CUR or SEEK_END counts from the start. In a 100-byte buffer, -10
    // from the end gives 90, and 50 further on is clamped to 100.
    sf_count_t base = whence == SEEK_CUR ? f->position : whence == SEEK_END ? MemLength(user) : 0;
    f->position = std::clamp<sf_count_t>(base + offset, 0, MemLength(user));
    return f->position;
}

sf_count_t MemRead(void* out, sf_count_t count, void* user) {
    auto* f = static_cast<MemoryFile*>(user);
    // Near the end the read is short: at position 90 of 100 a request for 64 copies 10 bytes, and
    // the next one returns 0.
    sf_count_t n = std::min(count, MemLength(user) - f->position);
    std::memcpy(out, f->bytes.data() + f->position, static_cast<size_t>(n));
    f->position += n;
    return n;
}

sf_count_t MemWrite(const void*, sf_count_t, void*) { return 0; }
sf_count_t MemTell(void* user) { return static_cast<MemoryFile*>(user)->position; }

// Takes over the open handle and closes it on each return path, so callers must not touch it
// afterwards.
std::unique_ptr<AudioClip> DecodeOpen(SNDFILE* file, const SF_INFO& info, std::string name, std::string& error) {
    auto fail = [&](const std::string& why) -> std::unique_ptr<AudioClip> {
        if (file) sf_close(file);
        error = why;
        return nullptr;
    };
    if (info.channels <= 0 || info.samplerate <= 0 || info.frames <= 0) return fail("holds no samples");
    // Checked before allocating, as the header alone decides the buffer size. The limit counts
    // samples of all channels, 57,600,000 in total, so mono at 48 kHz may last twenty minutes.
    if (info.frames * info.channels > kMaxSamples) return fail("is too long to hold in memory");

    std::vector<float> samples(static_cast<size_t>(info.frames * info.channels));
    // Counts in frames, one sample per channel, which is why the buffer holds frames times
    // channels.
    sf_count_t read = sf_readf_float(file, samples.data(), info.frames);
    sf_close(file);
    if (read <= 0) {
        error = "cannot decode the samples";
        return nullptr;
    }
    // A file cut short keeps what could be read: the header promised more than the data holds.
    samples.resize(static_cast<size_t>(read * info.channels));
    // Sized from the frames actually read, so the samples fill the clip exactly: 44100 stereo
    // frames are 88200 floats on both sides.
    auto clip = AudioClip::Create(std::move(name), static_cast<int>(read), info.channels, info.samplerate);
    clip->SetData(samples);
    return clip;
}

}  // namespace

std::unique_ptr<AudioClip> AudioClip::LoadFromFile(const std::string& path, std::string name) {
    if (name.empty()) name = std::filesystem::path(path).stem().string();
    SF_INFO info{};
    SNDFILE* file = sf_open(path.c_str(), SFM_READ, &info);
    std::string error;
    auto clip = file ? DecodeOpen(file, info, std::move(name), error) : nullptr;
    // With no handle to ask, the null argument fetches the error of the failed open.
    if (!file) error = std::string("cannot open or decode: ") + sf_strerror(nullptr);
    if (!clip) Log::Error("Audio clip " + path + ": " + error);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::LoadFromMemory(std::string_view bytes, std::string name,
                                                     std::string_view source) {
    // Copied before the name is moved into Decode, since the error line still needs it.
    std::string where = source.empty() ? name : std::string(source);
    std::string error;
    auto clip = Decode(bytes, std::move(name), error);
    if (!clip) Log::Error("Audio clip " + where + ": " + error);
    return clip;
}

std::unique_ptr<AudioClip> AudioClip::Decode(std::string_view bytes, std::string name, std::string& error) {
    // This and the callback table live on the stack, which suffices because DecodeOpen closes the
    // handle before returning.
    MemoryFile memory{bytes};
    SF_VIRTUAL_IO io{MemLength, MemSeek, MemRead, MemWrite, MemTell};
    SF_INFO info{};
    SNDFILE* file = sf_open_virtual(&io, SFM_READ, &info, &memory);
    if (!file) {
        error = std::string("cannot decode: ") + sf_strerror(nullptr);
        return nullptr;
    }
    return DecodeOpen(file, info, std::move(name), error);
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int samplesPerChannel, int channels, int frequency) {
    if (samplesPerChannel <= 0 || channels <= 0 || frequency <= 0) {
        Log::Error("AudioClip.Create \"" + name + "\": samples, channels and frequency must be positive (got " +
                   std::to_string(samplesPerChannel) + ", " + std::to_string(channels) + ", " +
                   std::to_string(frequency) + ")");
        return nullptr;
    }
    auto clip = std::make_unique<AudioClip>();
    clip->Name(std::move(name));
    clip->channels_ = channels;
    clip->frequency_ = frequency;
    clip->data_.assign(static_cast<size_t>(samplesPerChannel) * static_cast<size_t>(channels), 0.f);
    return clip;
}

bool AudioClip::SetData(const std::vector<float>& samples, int offsetSamples) {
    // The offset counts single floats, not frames: 200 in a stereo clip is frame 100. In a clip of
    // 1000 floats, 300 fit at 700 but are refused at 701, and a refusal writes nothing.
    if (offsetSamples < 0 || static_cast<size_t>(offsetSamples) + samples.size() > data_.size()) {
        Log::Error("AudioClip.SetData on \"" + Name() + "\": " + std::to_string(samples.size()) + " samples from " +
                   std::to_string(offsetSamples) + " run past the clip's " + std::to_string(data_.size()));
        return false;
    }
    std::copy(samples.begin(), samples.end(), data_.begin() + offsetSamples);
    ++version_;
    return true;
}

}  // namespace engine
