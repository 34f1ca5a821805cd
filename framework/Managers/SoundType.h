#pragma once

/// The three sound channels. Operations that take one treat 2 as voice, 0 as music and any other value as sound
/// effect.
enum class SoundType { BGM = 0, SE = 1, Voice = 2 };
