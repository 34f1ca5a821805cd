#include "engine/audio/AudioClip.h"
#include "engine/content/ContentLoaders.h"

namespace engine {
namespace {

// The catalog names the clip after its address, as it names every asset a loader makes without a name.
const bool kRegistered = ContentLoaders::Register("audioClip", [](const AssetSource& source) {
    std::string error;
    std::shared_ptr<Object> clip = AudioClip::Decode(source.bytes, {}, error);
    return AssetLoadResult{std::move(clip), clip ? std::string() : error};
});

}  // namespace
}  // namespace engine
