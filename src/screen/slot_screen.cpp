/*
 * Gathers the setup of the slot screen: one call hands the registry to each part's own register
 * function, the other loads the four picture atlases. Both only forward to other modules and keep
 * no state of their own.
 */
#include "screen/slot_screen.hpp"

#include "platform/log/log.hpp"
#include "platform/resource/picture_cache.hpp"
#include "reels/reel_components.hpp"
#include "screen/audio_mixer_holder.hpp"
#include "screen/controls/register_controls.hpp"
#include "screen/effects/screen_effects.hpp"
#include "screen/freespin/register_freespin.hpp"
#include "screen/lottery_manager_component.hpp"
#include "screen/money_panel.hpp"
#include "screen/notices/notice_binder.hpp"
#include "screen/pay_count.hpp"
#include "screen/reel_roll.hpp"
#include "screen/shateki/shateki_game_manager.hpp"
#include "screen/slot_controls.hpp"
#include "screen/sound_manager.hpp"
#include "text/language_swap.hpp"

namespace tomira {

// A new component type for this screen needs its register call added here, or inside one of these
// functions, before a scene can name it.
void RegisterSlotScreenComponents(platform::ComponentRegistry& registry) {
  reels::RegisterReelComponents(registry);
  RegisterSoundManager(registry);
  RegisterAudioMixerHolder(registry);
  RegisterMoneyPanel(registry);
  RegisterPayCount(registry);
  RegisterLotteryManagerComponent(registry);
  RegisterLanguageComponents(registry);
  RegisterSlotControls(registry);
  RegisterControlComponents(registry);
  freespin::RegisterFreeSpinComponents(registry);
  RegisterReelRoll(registry);
  RegisterNoticeComponents(registry);
  RegisterShatekiComponents(registry);
  RegisterScreenEffects(registry);
}

bool LoadSlotScreenAtlases(platform::PictureCache& pictures) {
  bool ok = true;
  for (const char* atlas : {"atlases/symbols/atlas.json", "atlases/ui/atlas.json", "atlases/freespin/atlas.json",
                            "atlases/shateki/atlas.json"}) {
    // A failure does not end the loop, so one run reports each unreadable atlas. If the second
    // fails, the third and fourth are still loaded and the result is false.
    if (!pictures.LoadAtlas(atlas)) {
      platform::Log(std::string("slot screen: the atlas ") + atlas + " could not be read");
      ok = false;
    }
  }
  return ok;
}

}  // namespace tomira
