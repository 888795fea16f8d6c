// Controls whose configured objects are destroyed while the screen runs:
// every call that would reach them reads them as none.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/headless/headless_runner.hpp"
#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "screen/controls/register_controls.hpp"
#include "screen/controls/tests/controls_scene.hpp"

namespace tomira {
namespace {

// One row of the table: an object to destroy, a control that refers to it and the methods to call
// on that control afterwards, given by their registered names.
struct Case {
  const char* destroyed;  // the referenced object
  const char* control;    // the object carrying the control
  const char* type;       // the control's registered type
  std::vector<const char*> methods;
};

// Finds a component by its registered name, since the table holds type names as text and
// GetComponent needs a type. Returns null when the node has no such component.
platform::Component* ComponentOfType(platform::World& world, platform::Node& node, std::string_view type) {
  for (const auto& c : node.Components()) {
    const platform::TypeInfo* info = world.Registry().Find(*c);
    if (info != nullptr && info->name == type) return c.get();
  }
  return nullptr;
}

TEST(ControlRefs, ADestroyedTargetReadsAsNone) {
  const Case cases[] = {
      {"Popups/HomePopup", "GameUI_Canvas_buttons/HomeButton", "HomeButton",
       {"HomeButtonPush", "HomeReturnPush", "HomePopupClosePush"}},
      {"Help", "GameUI_Canvas_buttons/HelpButton", "HelpButton", {"Push", "DeactiveHelpButton"}},
      {"Help/Message", "GameUI_Canvas_buttons/HelpButton", "HelpButton", {"Push"}},
      {"Help/SpinTarget", "Help/BetTarget", "HelpTargetButton", {"OnTap"}},
      {"GameUI_Canvas_buttons/AutoButton/RestNum", "GameUI_Canvas_buttons/AutoButton", "AutoButton", {"AutoButtonPush"}},
      {"GameUI_Canvas_buttons/AutoMenu", "GameUI_Canvas_buttons/AutoButton", "AutoButton", {"AutoButtonPush"}},
      {"Pays", "GameUI_Canvas_buttons/PaysButton", "PaysButton", {"PaysTableOnPush", "ReturnPush"}},
      {"Popups/NotEnough/Popup", "Popups/NotEnough", "NotEnoughMedalsPopup", {"NotEnoughMedal", "PushOK"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.destroyed);
    // Opened before the load, so it holds every message of this row's run and none of another
    // row's.
    platform::ScopedLogCapture log;
    // A destroyed object does not come back, so each row gets its own world.
    platform::HeadlessRunner run;
    platform::ComponentRegistry& r = run.GetWorld().Registry();
    RegisterControlComponents(r);
    testing::RegisterStandInDriver(r);
    ASSERT_TRUE(run.LoadSceneText(testing::kControlsScene, "controls"));
    run.Step();
    platform::World& world = run.GetWorld();
    // The help page collects its targets when it first opens.
    if (platform::Node* help = world.Find("Help")) r.CallMethod(*ComponentOfType(world, *help, "HelpCanvas"), "Close", nullptr);
    platform::Node* gone = world.Find(c.destroyed);
    ASSERT_NE(gone, nullptr);
    world.Destroy(*gone);
    // A frame passes between the destruction and the calls, so the methods run in a scene the
    // object has left.
    run.Step();
    platform::Node* node = world.Find(c.control);
    ASSERT_NE(node, nullptr);
    platform::Component* control = ComponentOfType(world, *node, c.type);
    ASSERT_NE(control, nullptr);
    for (const char* method : c.methods) EXPECT_TRUE(r.CallMethod(*control, method, nullptr)) << method;
    // The calls may leave work for later frames, and that must cope with the lost object as well.
    run.StepFrames(3);
    // Shows that the lost reference was really met; without it a row would also pass if its
    // methods never touched the object.
    EXPECT_TRUE(log.Contains("reads as none"));
    EXPECT_TRUE(node->ActiveSelf());
  }
}

}  // namespace
}  // namespace tomira
