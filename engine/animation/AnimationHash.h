#pragma once

#include <string_view>

namespace engine {

/// The one name-to-id function of the animation system (states, layers, parameters): CRC-32 of the
/// UTF-8 bytes, read as a signed 32-bit integer. Animator::StringToHash forwards here.
int AnimationHash(std::string_view text);

}  // namespace engine
