// The stall's explanation sequences: the rules before the shots (B) and the
// prize summary after them (C). Each runs as a task of its own so the skip
// button can stop it; every wait is written out here rather than in a
// sub-task, so a stopped sequence leaves nothing running behind it. A tap
// on next counts only for the wait it lands in: nextText is cleared before
// each wait.
#include <algorithm>

#include "platform/anim/animator.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"
#include "screen/shateki/shateki_game_manager.hpp"

namespace tomira {
namespace {

using platform::Vec3;

float Dt(const platform::Component& c) { return c.GetWorld().Clock().DeltaTime(); }
double Now(const platform::Component& c) { return c.GetWorld().Clock().UnscaledTime(); }

const Vec3 kTitleUp{0.0f, 227.0f, 0.0f};
constexpr float kTitleUpScale = 0.7f;

}  // namespace

void ShatekiGameManager::RunSequence(platform::Task sequence) {
  ShatekiSequencePlay = true;
  sequence_ = StartTask(std::move(sequence));
}

platform::Task ShatekiGameManager::SetumeiB() {
  ShowSetumei(SETUMEI_KIND::TITLE, true);
  PlayVoice(SHATEKI_VOICE_TYPE::_5);
  nextText = false;
  for (const double limit = Now(*this) + VoiceTimeout(); !nextText && VoicePlaying() && Now(*this) < limit;) {
    co_await platform::NextFrame();
  }
  if (nextText) PlayOk();

  platform::Node* title = setumeiTexts_.empty() || setumeiTexts_[0] == nullptr ? nullptr : &setumeiTexts_[0]->GetNode();
  const Vec3 fromPos = title != nullptr ? title->transform.position : Vec3{};
  const Vec3 fromScale = title != nullptr ? title->transform.scale : Vec3{1, 1, 1};
  const Vec3 toScale{kTitleUpScale, kTitleUpScale, fromScale.z};
  for (float elapsed = 0.0f; elapsed < 1.0f;) {
    co_await platform::NextFrame();
    elapsed += Dt(*this);
    if (platform::Text* t = setumeiTexts_[0]) {
      const float k = std::min(1.0f, elapsed);
      t->GetNode().transform.position = platform::Lerp(fromPos, kTitleUp, k);
      t->GetNode().transform.scale = platform::Lerp(fromScale, toScale, k);
    }
  }
  if (platform::Text* t = setumeiTexts_.empty() ? nullptr : setumeiTexts_[0].Get()) {
    t->GetNode().transform.position = kTitleUp;
    t->GetNode().transform.scale = toScale;
  }
  PlayVoice(SHATEKI_VOICE_TYPE::_7);
  Show(setumeiWaku, true);
  ShowSetumei(SETUMEI_KIND::S1, true);
  nextText = false;
  while (!nextText && !noControls_) co_await platform::NextFrame();
  PlayOk();

  ShowSetumei(SETUMEI_KIND::S1, false);
  ShowSetumei(SETUMEI_KIND::S2, true);
  nextText = false;
  while (!nextText && !noControls_) co_await platform::NextFrame();
  PlayOk();

  ShowSetumei(SETUMEI_KIND::TITLE, false);
  ShowSetumei(SETUMEI_KIND::S2, false);
  Show(setumeiWaku, false);
  RestoreTitle();
  if (platform::Animator* tomira = tomiraController_) tomira->SetTrigger("Turn");
  PlayVoice(SHATEKI_VOICE_TYPE::_8);
  nextText = false;
  for (const double limit = Now(*this) + VoiceTimeout(); !nextText && VoicePlaying() && Now(*this) < limit;) {
    co_await platform::NextFrame();
  }
  if (nextText) PlayOk();

  cameraMoveNow = true;
  for (float elapsed = 0.0f; elapsed < kCameraMoveSeconds;) {
    co_await platform::NextFrame();
    elapsed += Dt(*this);
    SetStallCamera(platform::Lerp(camera_pos[FROM], camera_pos[TO], std::min(1.0f, elapsed / kCameraMoveSeconds)));
  }
  SetStallCamera(camera_pos[TO]);
  cameraMoveNow = false;
  ShatekiSequencePlay = false;
}

platform::Task ShatekiGameManager::SetumeiC() {
  PlayVoice(SHATEKI_VOICE_TYPE::_13);
  nextText = false;
  while (!nextText && !noControls_) co_await platform::NextFrame();
  PlayOk();
  ShowSetumei(SETUMEI_KIND::FOOT, false);
  ShowSetumei(SETUMEI_KIND::S3, true);
  nextText = false;
  while (!nextText && !noControls_) co_await platform::NextFrame();
  PlayOk();
  ShatekiSequencePlay = false;
}

}  // namespace tomira
