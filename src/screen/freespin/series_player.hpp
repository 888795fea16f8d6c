// What a player presses through a free-spin series once the screens wait
// for them: at the stall the explanations' skip and next and a shot, the
// roulette's stop while the light runs fast, then the end panel's close
// control. The headless game and the tests play with it.
#pragma once

namespace tomira::platform {
class World;
}

namespace tomira::freespin {

// Presses the shown control, if any; true when it pressed one.
bool PressShownSeriesControl(platform::World& world);

}  // namespace tomira::freespin
