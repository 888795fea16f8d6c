// The slot screen's sound vocabulary: the 110 clips, the 33 playback
// channels and the two mixer groups, with the fixed routing between them.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "reels/reel_sound.hpp"

namespace tomira {

// The clip and channel names are the reel machine's, so the two sides
// share one definition.
using reels::AUDIO_CLIPS;
using reels::AUDIO_SOURCES;

enum class AUDIO_MIXERS : int { SE = 0, BGM = 1, MAX };

inline constexpr int kAudioClipCount = static_cast<int>(AUDIO_CLIPS::MAX);
inline constexpr int kAudioSourceCount = static_cast<int>(AUDIO_SOURCES::MAX);

// "GP_OK" for GP_OK; "MAX" past the end.
std::string_view ClipName(AUDIO_CLIPS clip);
std::string_view SourceName(AUDIO_SOURCES source);

// The channel a clip plays on through PlayGameSound; none for the clips that
// only play through their own sources, and for values outside the table.
std::optional<AUDIO_SOURCES> GameSoundChannel(AUDIO_CLIPS clip);
// Whether PlayReelSound takes the clip.
bool IsReelSoundClip(AUDIO_CLIPS clip);
// Mixer group and base volume of each channel.
AUDIO_MIXERS ChannelMixer(AUDIO_SOURCES source);
float ChannelBaseVolume(AUDIO_SOURCES source);

}  // namespace tomira
