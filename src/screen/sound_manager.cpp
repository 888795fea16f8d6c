/*
 * Plays the slot screen's sounds through one audio source per channel, plus a separate one for
 * voices. Start() builds these sources, and requests before it have nothing to play on. Game and
 * reel sounds first have their channel worked out, then meet in SetAndPlay(), which checks the
 * clip and starts it. The reel rolling loop works differently: reels only report whether they
 * move, and Update() starts or stops the loop from those flags. Bad requests are logged rather
 * than treated as fatal.
 */
#include "screen/sound_manager.hpp"

#include <algorithm>

#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/sound/audio_source.hpp"
#include "platform/task/delay_action.hpp"

namespace tomira {
namespace {

// MAX and negative values fail, so a clip that passes can be used as a number from 0 to
// kAudioClipCount - 1.
bool ValidClip(AUDIO_CLIPS clip) {
  const int i = static_cast<int>(clip);
  return i >= 0 && i < kAudioClipCount;
}

bool ValidSource(AUDIO_SOURCES source) {
  const int i = static_cast<int>(source);
  return i >= 0 && i < kAudioSourceCount;
}

}  // namespace

// The sources are created in channel order, because Channel() later uses the channel's number as
// the index into audioSource.
void SoundManager::Start() {
  platform::Node& base = GetWorld().CreateNode("AudioBaseOBj", &GetNode());
  for (int i = 0; i < kAudioSourceCount; ++i) {
    const auto channel = static_cast<AUDIO_SOURCES>(i);
    platform::Node& holder = GetWorld().CreateNode("source_" + std::to_string(i), &base);
    auto& source = holder.AddComponent<platform::AudioSource>();
    source.group = _amg[static_cast<std::size_t>(ChannelMixer(channel))];
    source.volume = ChannelBaseVolume(channel);
    audioSource[static_cast<std::size_t>(i)] = &source;
  }
  auto& player = GetWorld().CreateNode("VoicePlayer", &base).AddComponent<platform::AudioSource>();
  player.group = _amg[static_cast<std::size_t>(AUDIO_MIXERS::SE)];
  voicePlayer = &player;
  // Has to come last, since playing needs the sources filled in above. A startMusic outside the
  // clip range means the screen starts without music.
  if (ValidClip(startMusic)) PlayGameSound(startMusic, true);
}

void SoundManager::Update() {
  const bool anyNow = std::any_of(ReelRollSoundPermitte.begin(), ReelRollSoundPermitte.end(), [](bool b) { return b; });
  const bool anyBefore = std::any_of(ReelRollSoundPermitteOld.begin(), ReelRollSoundPermitteOld.end(), [](bool b) { return b; });
  // Copied only after both states have been read; copying earlier would make them equal and hide
  // every change.
  ReelRollSoundPermitteOld = ReelRollSoundPermitte;
  // Only the change from no reel moving to some reel moving starts the loop. When reel 0 stops
  // while reel 1 still moves, both states are true and the sound runs on; it ends once the last
  // flag is cleared.
  if (anyNow && !anyBefore) {
    SetAndPlay(AUDIO_CLIPS::REEL_ROLL, AUDIO_SOURCES::REEL_ROTATE, true);
  } else if (!anyNow && anyBefore) {
    StopSound(AUDIO_SOURCES::REEL_ROTATE);
  }
}

void SoundManager::PlayGameSound(AUDIO_CLIPS _ac, bool loop) {
  const std::optional<AUDIO_SOURCES> channel = GameSoundChannel(_ac);
  if (!channel) {
    platform::Log("SoundManager.PlaySystemSound(AUDIO_CLIPS,bool)\nオーディオクリップ(AUDIO_CLIPS." + std::string(ClipName(_ac)) +
                  ")にオーディオソースが割り当てられておりません");
    return;
  }
  SetAndPlay(_ac, *channel, loop);
}

void SoundManager::PlayReelSound(int reelNum, AUDIO_CLIPS _ac, int ch, bool loop) {
  if (!IsReelSoundClip(_ac)) {
    platform::Log("SoundManager.PlayReelSound(int,AUDIO_CLIPS,uint,bool)\nオーディオクリップ(AUDIO_CLIPS." + std::string(ClipName(_ac)) +
                  ")にオーディオソースが割り当てられておりません");
    return;
  }
  // A reel or channel number out of range does not drop the sound: the conversion falls back to
  // R1_SOUND_1, and the clip plays there.
  SetAndPlay(_ac, ReelNumToChannelConvert(reelNum, ch), loop);
}

void SoundManager::StopReelSound(int reelNum, int ch) { StopSound(ReelNumToChannelConvert(reelNum, ch)); }

void SoundManager::StopSound(AUDIO_SOURCES ch) {
  if (platform::AudioSource* source = Channel(ch)) source->Stop();
}

void SoundManager::TimeSetSoundPlay(AUDIO_CLIPS ac, bool loop, float waitTimer) {
  // The clip and its channel are checked when the delay ends, not at the call, so a clip without a
  // channel is logged only then.
  StartTask(platform::DelayAction(waitTimer, [this, ac, loop] { PlayGameSound(ac, loop); }));
}

void SoundManager::SetReelMoveState(int reelNumber, bool _reelState) {
  if (reelNumber < 0 || reelNumber >= kReelCount) {
    platform::Log("SoundManager.SetReelMoveState: no reel " + std::to_string(reelNumber));
    return;
  }
  // Only records the state; the sound follows at the next Update(). A flag set and cleared between
  // two updates is never heard.
  ReelRollSoundPermitte[static_cast<std::size_t>(reelNumber)] = _reelState;
}

bool SoundManager::PlaySoundSource(AUDIO_SOURCES source) const {
  const platform::AudioSource* s = Channel(source);
  return s != nullptr && s->IsPlaying();
}

// The volume is a factor on each channel's own base volume, not on its current one, so repeated
// calls do not add up. With a base of 0.8, passing 0.5 gives 0.4 each time.
void SoundManager::BGMVolumeChange(float vol) {
  vol = std::clamp(vol, 0.0f, 1.0f);
  if (platform::AudioSource* s = Channel(AUDIO_SOURCES::BGM)) s->SetVolume(vol * ChannelBaseVolume(AUDIO_SOURCES::BGM));
  if (platform::AudioSource* s = Channel(AUDIO_SOURCES::BGM_SMALL)) s->SetVolume(vol * ChannelBaseVolume(AUDIO_SOURCES::BGM_SMALL));
}

void SoundManager::JingleVolumeChange(float vol) {
  vol = std::clamp(vol, 0.0f, 1.0f);
  if (platform::AudioSource* s = Channel(AUDIO_SOURCES::JINGLE)) s->SetVolume(vol * ChannelBaseVolume(AUDIO_SOURCES::JINGLE));
}

void SoundManager::PlayVoice(reels::SERIF_TYPE voiceType) {
  const int index = static_cast<int>(voiceType);
  // The negative test must stay first, because the cast would turn -1 into a huge index. An empty
  // entry counts as no voice.
  if (index < 0 || static_cast<std::size_t>(index) >= voice.size() || voice[static_cast<std::size_t>(index)].empty()) {
    platform::Log("SoundManager.PlayVoice: no voice " + std::to_string(index));
    return;
  }
  if (voicePlayer == nullptr) return;
  // All voices share this one source, so looping is switched off before each clip.
  voicePlayer->loop = false;
  voicePlayer->PlayClip(voice[static_cast<std::size_t>(index)]);
}

bool SoundManager::VoicePlaying() const { return voicePlayer != nullptr && voicePlayer->IsPlaying(); }

// Any number other than 1, 2 or 3, including 0, gives the GP_OK sound.
void SoundManager::PlayButtonSound(int num) {
  switch (num) {
    case 1:
      PlayGameSound(AUDIO_CLIPS::GP_CANCEL, false);
      break;
    case 2:
      PlayGameSound(AUDIO_CLIPS::MEDAL_REPLENISHING, false);
      break;
    case 3:
      PlayGameSound(AUDIO_CLIPS::MEDAL_DISTRIBUTION, false);
      break;
    default:
      PlayGameSound(AUDIO_CLIPS::GP_OK, false);
      break;
  }
}

AUDIO_SOURCES SoundManager::ReelNumToChannelConvert(int reelNum, int ch) {
  if (reelNum < 0 || reelNum >= kReelCount) {
    platform::Log("SoundManager.ReelNumToChannelConvert(int,uint)\n正しいリール番号を指定してください");
    return AUDIO_SOURCES::R1_SOUND_1;
  }
  if (ch < 0 || ch >= kReelChannels) {
    platform::Log("SoundManager.ReelNumToChannelConvert(int,uint)\n指定のチャンネルは未定義です");
    return AUDIO_SOURCES::R1_SOUND_1;
  }
  // Channels 0..2 are the R*_SOUND_1..3 blocks, channel 3 the R*_HANABI block.
  const int first = static_cast<int>(AUDIO_SOURCES::R1_SOUND_1) + ch * kReelCount;
  // Reel 2 on channel 1 gives R1_SOUND_1 + kReelCount + 2. This holds only while the enum lists
  // all reels of one block in order before the next block begins.
  return static_cast<AUDIO_SOURCES>(first + reelNum);
}

void SoundManager::SetAndPlay(AUDIO_CLIPS clip, AUDIO_SOURCES channel, bool loop) {
  const int index = static_cast<int>(clip);
  // The clip is checked before the channel is touched, so a missing clip leaves whatever is
  // playing there undisturbed.
  if (!ValidClip(clip) || static_cast<std::size_t>(index) >= audioClips.size() || audioClips[static_cast<std::size_t>(index)].empty()) {
    platform::Log("SoundManager.SetAndPlay(AUDIO_CLIPS,AUDIO_SOURCES,bool)\n指定したオーディオクリップ(_audioClip[" + std::to_string(index) +
                  "])はnullです");
    return;
  }
  platform::AudioSource* source = Channel(channel);
  if (source == nullptr) return;
  source->loop = loop;
  source->PlayClip(audioClips[static_cast<std::size_t>(index)]);
}

// Gives null for a channel outside the table, so callers test the result before using it.
platform::AudioSource* SoundManager::Channel(AUDIO_SOURCES channel) const {
  if (!ValidSource(channel)) {
    platform::Log("SoundManager: no channel " + std::to_string(static_cast<int>(channel)));
    return nullptr;
  }
  return audioSource[static_cast<std::size_t>(channel)];
}

void RegisterSoundManager(platform::ComponentRegistry& registry) {
  // Both lists are indexed by enum value, so their entries must be in the order of AUDIO_CLIPS and
  // SERIF_TYPE.
  registry.Register<SoundManager>("SoundManager")
      .Field("audioClips", &SoundManager::audioClips)
      .Field("voice", &SoundManager::voice)
      .Field("startMusic", &SoundManager::startMusic)
      .Method("PlayButtonSound", &SoundManager::PlayButtonSound);
}

}  // namespace tomira
