/*
 * Connects the notice components of a scene to the reel machine through a table of callbacks.
 * Start finds the machine, has MakeNotices build the table and installs it; Update then passes the
 * current reel block to the heroine. The components are looked up once, but each callback resolves
 * its reference when it is called, so a notice that has gone by then is passed over.
 */
#include "screen/notices/notice_binder.hpp"

#include <string>

#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "reels/reel_components.hpp"
#include "screen/notices/cut_in_anim.hpp"
#include "screen/notices/hanabi_anim.hpp"
#include "screen/notices/mikoshi_yokoku_anim.hpp"
#include "screen/notices/notice_common.hpp"
#include "screen/notices/shoutou_anim.hpp"
#include "screen/notices/sisimai_hendou_yokoku_anim.hpp"
#include "screen/notices/sisimai_yokogiri_anim.hpp"
#include "screen/notices/tomira_anim.hpp"
#include "screen/notices/tomira_taiko_sound.hpp"
#include "screen/notices/wait_for_animation.hpp"

namespace tomira {
namespace {

template <class T>
platform::Ref<T> FindNotice(platform::World& world, const char* path) {
  // A missing object and a missing component end the same way: one log line and a reference around
  // null, which the callers test with Peek.
  platform::Node* node = world.TryFind(path);
  T* component = node != nullptr ? node->GetComponent<T>() : nullptr;
  if (component == nullptr) platform::Log(std::string("NoticeBinder: no notice on ") + path + "; it is not played");
  return platform::Ref<T>(component);
}

// Wraps a call on a component that may be gone by the time it is made.
template <class T, class... Args>
std::function<void(Args...)> Call(platform::Ref<T> ref, void (T::*method)(Args...)) {
  // With no component at binding time the result is an empty std::function, not one that does
  // nothing, so the receiver can test for it.
  if (ref.Peek() == nullptr) return {};
  return [ref, method](Args... args) {
    if (T* t = ref.Get()) (t->*method)(args...);
  };
}

}  // namespace

reels::ReelNotices NoticeBinder::MakeNotices(platform::World& world) {
  reels::ReelNotices n;
  const auto tomira = FindNotice<TomiraAnim>(world, "TomiraBase");
  const auto mikoshi = FindNotice<MikoshiYokokuAnim>(world, "GameUI_Canvas_front/UI_waku_and_drum");
  const auto cutIn = FindNotice<CutInAnim>(world, "CutInBase");
  const auto shishi = FindNotice<SisimaiYokogiriAnim>(world, "SisimaiYokokuBase");
  const auto heads = FindNotice<SisimaiHendouYokokuAnim>(world, "SisimaihendouBase");
  const auto hanabi = FindNotice<HanabiAnim>(world, "HanabiBase");
  const auto shoutou = FindNotice<ShoutouAnim>(world, "SyoutouBase");

  n.HanabiPlay = Call(hanabi, &HanabiAnim::HanabiPlay);
  n.SkipHanabi = Call(hanabi, &HanabiAnim::SkipHanabi);
  n.CutInPlay = Call(cutIn, &CutInAnim::CutInPlay);
  n.InvisibleCutIn = Call(cutIn, &CutInAnim::InvisibleCutIn);
  if (tomira.Peek() != nullptr) {
    // Written out instead of using Call, which would take the method's own enum parameter, while
    // this callback is given a plain int.
    n.PlayTomiraAnim = [tomira](int pattern) {
      if (TomiraAnim* t = tomira.Get()) t->PlayTomiraAnim(static_cast<TomiraAnim::TOMIRA_PAT>(pattern));
    };
  }
  n.PlayPatternSensu = Call(mikoshi, &MikoshiYokokuAnim::PlayPatternSensu);
  n.PlayPatternTaiko = Call(mikoshi, &MikoshiYokokuAnim::PlayPatternTaiko);
  n.PlayPatternFreeSpin = Call(mikoshi, &MikoshiYokokuAnim::PlayPatternFreeSpin);
  // Bound to Stop and not FreespinStop, so the frame's sound is cut as well.
  n.StopMikoshi = Call(mikoshi, &MikoshiYokokuAnim::Stop);
  n.SisimaiMove = Call(shishi, &SisimaiYokogiriAnim::SisimaiMove);
  n.DeactivateShishimai = Call(shishi, &SisimaiYokogiriAnim::DeactivateShishimai);
  n.ShoutouAnimationPlay = Call(shoutou, &ShoutouAnim::ShoutouAnimationPlay);
  n.ShoutouStop = Call(shoutou, &ShoutouAnim::ShoutouStop);
  if (heads.Peek() != nullptr) {
    // The cast lets any int through. Play does the range check, so a 4 is logged there and
    // ignored.
    n.SisimaiHendouPlay = [heads](int pattern) {
      if (SisimaiHendouYokokuAnim* h = heads.Get()) h->Play(static_cast<SisimaiHendouYokokuAnim::ChancePattern>(pattern));
    };
  }
  n.SisimaiHendouStop = Call(heads, &SisimaiHendouYokokuAnim::Stop);
  return n;
}

void NoticeBinder::Start() {
  machine_ = notices::FindReelMachine(GetWorld());
  // Leaving here also keeps tomira_ empty, so Update does nothing in a scene without a reel
  // machine.
  if (machine_ == nullptr) {
    platform::Log("NoticeBinder: no reel machine; the notices are not played");
    return;
  }
  machine_->SetNotices(MakeNotices(GetWorld()));
  platform::Node* base = GetWorld().TryFind("TomiraBase");
  // A missing heroine is not logged again, since MakeNotices has just done so.
  tomira_ = base != nullptr ? base->GetComponent<TomiraAnim>() : nullptr;
}

void NoticeBinder::Update() {
  TomiraAnim* tomira = tomira_.Get();
  if (tomira == nullptr || machine_ == nullptr || machine_->Stage() == nullptr) return;
  const reels::ReelMachine& m = machine_->Stage()->machine;
  // Once all reels have stopped she is told NONE, whatever block the machine still reports. She
  // leaves the stage on this state.
  tomira->SetHendoProgress(m.StoppedAllReels() ? reels::REEL_ACT_BLOCK::NONE : m.overallExecBlockType());
}

void RegisterNoticeComponents(platform::ComponentRegistry& registry) {
  // A new notice that the reel machine should reach needs its registration here and also a lookup
  // and a callback in MakeNotices.
  RegisterTomiraAnim(registry);
  RegisterMikoshiYokokuAnim(registry);
  RegisterCutInAnim(registry);
  RegisterSisimaiYokogiriAnim(registry);
  RegisterSisimaiHendouYokokuAnim(registry);
  RegisterHanabiAnim(registry);
  RegisterShoutouAnim(registry);
  RegisterTomiraTaikoSound(registry);
  registry.Register<NoticeBinder>("NoticeBinder");
}

}  // namespace tomira
