/*
 * Sets up the shooting stall, starts its game and brings everything back to rest afterwards. Awake
 * adds the stall's objects to the scene if they are not there, Start looks them up and hides them,
 * and StartShatekiGame resets them, fills in the texts and launches the flow task. That task
 * shares the flags and object references kept here and works through small helpers that pass over
 * a missing object. The lookup has to come before a reset, because the reset writes back the gun
 * pose and title place that the lookup recorded.
 */
#include "screen/shateki/shateki_game_manager.hpp"

#include <algorithm>

#include "platform/anim/animator.hpp"
#include <nlohmann/json.hpp>

#include "platform/log/log.hpp"
#include "platform/resource/resources.hpp"
#include "platform/scene/scene_file.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/sound/audio_source.hpp"
#include "platform/ui/graphic.hpp"
#include "platform/view/view.hpp"
#include "outcome/machine.hpp"
#include "screen/lottery_manager_component.hpp"
#include "screen/pay_count.hpp"
#include "screen/sound_manager.hpp"
#include "text/language_swap.hpp"
#include "text/sentence_list.hpp"

namespace tomira {
namespace {

using platform::Node;
using platform::Vec3;

// FindObjects completes these beginnings: the targets get two digits counted from 01, the two
// kinds of text a plain number from 0.
constexpr const char* kCatPath = "ShatekiPack/ShatekiBase/shateki_cat/shateki_cat_";
constexpr const char* kScoreBase = "ShatekiPack/Canvas/ScoreTextBase";
constexpr const char* kSetumeiPath = "ShatekiPack/Canvas/ShatekiSetumei/Shateki_Text_Setumei_";
constexpr const char* kFukidashiPath = "ShatekiPack/Canvas/ShatekiSetumei/Shateki_Fukidashi/FukidashiText_";

// The order matters: entry i goes to the text object whose path ends in i. Entry 0 is the title,
// whose place RestoreTitle puts back.
constexpr std::array<SENTENCE_KIND, 8> kSetumeiSentences{
    SENTENCE_KIND::MIKOSHI_PRIZE_SELECTION_TITLE,         SENTENCE_KIND::MIKOSHI_PRIZE_SELECTION_SETUMEI_1,
    SENTENCE_KIND::MIKOSHI_PRIZE_SELECTION_SETUMEI_2,     SENTENCE_KIND::MIKOSHI_PRIZE_SELECTION_SETUMEI_3,
    SENTENCE_KIND::MIKOSHI_PRIZE_SELECTION_MIKOSHI_PRIZE, SENTENCE_KIND::MIKOSHI_PRIZE_SELECTION_SETUMEI_4,
    SENTENCE_KIND::MIKOSHI_PRIZE_SELECTION_FREESPIN,      SENTENCE_KIND::MIKOSHI_PRIZE_SELECTION_FREESPIN_START};
constexpr std::array<SENTENCE_KIND, 7> kFukidashiSentences{
    SENTENCE_KIND::MIKOSHI_PRIZE_SELECTION_SERIF_SETUMEI_1,
    SENTENCE_KIND::MIKOSHI_PRIZE_SELECTION_SERIF_SETUMEI_2,
    SENTENCE_KIND::MIKOSHI_PRIZE_SELECTION_SERIF_HERE_WE_GO,
    SENTENCE_KIND::MIKOSHI_PRIZE_SELECTION_SERIF_SELECTION_REMAINING,
    SENTENCE_KIND::MIKOSHI_PRIZE_SELECTION_SERIF_STEADY,
    SENTENCE_KIND::MIKOSHI_PRIZE_SELECTION_SERIF_SETUMEI_3,
    SENTENCE_KIND::MIKOSHI_PRIZE_SELECTION_SERIF_SETUMEI_4};

// The search goes on behind the inserted text, so a replacement that contains the searched word is
// not replaced again. The searched word must not be empty, since an empty one is found at every
// place and the loop would not end.
void ReplaceAll(std::string& text, std::string_view what, std::string_view with) {
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size())) {
    text.replace(at, what.size(), with);
  }
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Logs a missing object once, when the scene starts.
Node* Need(platform::World& world, const std::string& path) {
  Node* node = world.TryFind(path);
  if (node == nullptr) platform::Log("ShatekiGameManager: \"" + path + "\" is not in the scene; its part is skipped");
  return node;
}

// A null node is passed over without a log, because Need has already reported it.
template <class T>
T* NeedOn(Node* node, const char* what) {
  T* c = node != nullptr ? node->GetComponent<T>() : nullptr;
  if (node != nullptr && c == nullptr) platform::Log("ShatekiGameManager: \"" + node->Path() + "\" has no " + what);
  return c;
}

}  // namespace

void ShatekiGameManager::Awake() {
  // The voices' own player, made with the scene so others can find it.
  if (audioSource == nullptr) audioSource = GetNode().GetComponent<platform::AudioSource>();
  if (audioSource == nullptr) audioSource = &GetNode().AddComponent<platform::AudioSource>();
  // Has to happen before Start, whose FindObjects looks the stall up a single time and keeps what
  // it found.
  BuildStall();
}

// Adds the stall from its JSON description unless the scene already holds one. Each failure before
// the objects are made is logged and leaves the scene as it was; the lookups then give null, and
// the helpers skip those parts.
void ShatekiGameManager::BuildStall() {
  platform::World& world = GetWorld();
  if (world.TryFind("ShatekiPack") != nullptr || stallParts.empty()) return;
  const platform::ResourceProvider* resources = world.Resources();
  const std::optional<platform::Bytes> bytes = resources != nullptr ? resources->Read(stallParts) : std::nullopt;
  if (!bytes) {
    platform::Log("ShatekiGameManager: the stall \"" + stallParts + "\" cannot be read; the game runs without it");
    return;
  }
  // The last argument turns exceptions off: broken JSON gives a discarded value, which the
  // is_object test refuses along with arrays and numbers.
  const nlohmann::json part = nlohmann::json::parse(bytes->begin(), bytes->end(), nullptr, false);
  if (!part.is_object()) {
    platform::Log("ShatekiGameManager: the stall \"" + stallParts + "\" is not an object description; the game runs without it");
    return;
  }
  platform::SceneLoadReport report;
  platform::InstantiateObject(world, part, nullptr, report);
}

void ShatekiGameManager::Start() {
  FindObjects();
  ShatekiGameInitialize();
  // With no lottery manager given, the count placeholders stay in the texts until StartShatekiGame
  // sets them again.
  SetSentence(nullptr);
}

// Does its work once, for whichever of Start and StartShatekiGame comes first; a second pass would
// append the texts again and shift nothing into place. References already set are kept, and the
// others are looked up by path.
void ShatekiGameManager::FindObjects() {
  if (found_) return;
  found_ = true;
  platform::World& world = GetWorld();
  if (Node* n = world.TryFind("System/SoundManager")) soundManager_ = n->GetComponent<SoundManager>();
  if (Node* n = world.TryFind("System/LotteryManager")) lotmanager_ = n->GetComponent<LotteryManagerComponent>();
  cameraBase_ = Need(world, "Camera_Objects");
  const std::pair<platform::Ref<Node>*, const char*> parts[] = {
      {&GunObj, "ShatekiPack/ShatekiBase/Gun"},
      {&shatekiPack, "ShatekiPack"},
      {&makuBase, "ShatekiPack/MakuBase"},
      {&shatekiBase, "ShatekiPack/ShatekiBase"},
      {&makuMinisisiObj, "ShatekiPack/MakuBase/Minisisi"},
      {&shatekiCamera, "ShatekiPack/ShatekiBase/ShatekiCamera"},
      {&hitEffect, "ShatekiPack/ShatekiBase/HitEffect"},
      {&shatekiTomira, "ShatekiPack/ShatekiBase/ShatekiTomira"},
      {&textMessage, "ShatekiPack/Canvas/TextMessage"},
      {&ScoreEffect, "ShatekiPack/Canvas/ScoreEffect"},
      {&nextSentenceButton, "ShatekiPack/Canvas/NextButton"},
      {&skipSetumeiButton, "ShatekiPack/Canvas/SkipButton"},
      {&shareButton, "ShatekiPack/Canvas/ShareButton"},
      {&setumeiWaku, "ShatekiPack/Canvas/ShatekiSetumei/Waku"},
      {&fukidashiObj, "ShatekiPack/Canvas/ShatekiSetumei/Shateki_Fukidashi"},
      {&selectTextObj, "ShatekiPack/Canvas/SelectText"},
  };
  for (const auto& [field, path] : parts) {
    if (!field->IsSet()) *field = Need(world, path);
  }
  // Without a next button or a tap area no tap can come, so the flow skips its waits for one and
  // the shots go off by themselves.
  noControls_ = nextSentenceButton == nullptr || world.TryFind("ShatekiPack/Canvas/TapArea") == nullptr;
  if (noControls_) platform::Log("ShatekiGameManager: the stall has no buttons to tap; its game goes on by itself");
  const std::pair<platform::Ref<PayCount>*, const char*> numbers[] = {
      {&resetScoreText, "ShatekiPack/Canvas/ResetScoreText"},
      {&bigScoreText, "ShatekiPack/Canvas/BigScore"},
      {&totalFreeSpinGameCountText, "ShatekiPack/Canvas/TotalFreeSpinCount"},
  };
  for (const auto& [field, path] : numbers) {
    if (!field->IsSet()) *field = NeedOn<PayCount>(Need(world, path), "number display");
  }
  // The flow indexes these lists by FROM and TO, and Voices by voice number, without checking the
  // positions again, so short lists are filled up here.
  if (sisi_pos.size() < 2) sisi_pos.resize(2);
  if (camera_pos.size() < 2) camera_pos.resize(2);
  if (Voices.size() < static_cast<std::size_t>(SHATEKI_VOICE_TYPE::MAX)) {
    platform::Log("ShatekiGameManager: fewer than 10 voices configured; the missing ones stay silent");
    Voices.resize(static_cast<std::size_t>(SHATEKI_VOICE_TYPE::MAX));
  }
  if (Node* gun = GunObj) {
    gunController_ = NeedOn<platform::Animator>(gun, "animator");
    // The resting pose is recorded before a game moves the gun; ShatekiGameInitialize puts it
    // back.
    gunDefaultRotation_ = gun->transform.rotation;
    gunDefaultPosition_ = gun->transform.position;
  }
  tomiraController_ = NeedOn<platform::Animator>(shatekiTomira, "animator");
  minisisiController_ = makuMinisisiObj != nullptr ? makuMinisisiObj->GetComponent<platform::Animator>() : nullptr;
  if (Node* n = selectTextObj) selectText_ = NeedOn<platform::Text>(n, "text");
  for (int i = 0; i < TGT_MAX; ++i) {
    Target& t = targets_[static_cast<std::size_t>(i)];
    Node* cat = Need(world, kCatPath + TwoDigits(i + 1));
    t.cat = cat;
    t.catController = NeedOn<platform::Animator>(cat, "animator");
    if (cat != nullptr) {
      // Measured once, as the scene places the target. Aim, Kick and PlaceHitEffect all use this
      // fixed point, so the fall animation does not shift them.
      t.catPos = cat->WorldPosition();
      if (Node* label = cat->FindChild("cat/SmallScoreText")) t.smallScore = label->GetComponent<platform::Text>();
      if (platform::Text* label = t.smallScore) {
        label->text = std::to_string(CommonConstant::freeSpinBonusTable[static_cast<std::size_t>(i)]);
      }
    }
  }
  scores_.Bind(*this, Need(world, kScoreBase), resetScoreText);
  // A missing text is stored as a null entry and not left out, so the index keeps matching the
  // kind.
  for (int i = 0; i < static_cast<int>(SETUMEI_KIND::MAX); ++i) {
    setumeiTexts_.emplace_back(NeedOn<platform::Text>(Need(world, kSetumeiPath + std::to_string(i)), "text"));
  }
  for (int i = 0; i < static_cast<int>(FUKIDASHI_KIND::MAX); ++i) {
    fukidashiTexts_.emplace_back(NeedOn<platform::Text>(Need(world, kFukidashiPath + std::to_string(i)), "text"));
  }
  if (platform::Text* title = setumeiTexts_[0]) {
    titlePos_ = title->GetNode().transform.position;
    titleScale_ = title->GetNode().transform.scale;
  }
}

// The reset stops all tasks and hides the pack, so showing the pack and starting GameFlow must
// come after it. A call in the middle of a game drops the running flow and starts a new one, which
// takes the shots made from the save. The manager is kept by reference and must outlast the game.
void ShatekiGameManager::StartShatekiGame(LotteryManagerComponent& lotmanager) {
  FindObjects();
  shatekiActivate = false;
  finishShatekiGame = false;
  lotmanager_ = &lotmanager;
  ShatekiGameInitialize();
  SetSentence(&lotmanager);
  Show(shatekiPack, true);
  Show(makuBase, true);
  selectCount = lotmanager.Save().LoadShatekiGameDefNum();
  Show(shareButton, false);
  flow_ = StartTask(GameFlow());
}

// Does nothing unless a sequence is playing. Stopping the task is not enough: GameFlow waits for
// ShatekiSequencePlay to clear, and the stopped task can no longer clear it, so the flow would
// hang without the last step.
void ShatekiGameManager::TouchSkipButton() {
  if (!ShatekiSequencePlay) return;
  StopTask(sequence_);
  StopVoice();
  ShatekiSequencePlay = false;
}

// Brings the stall to rest from any point of a game; Start, StartShatekiGame and the end of
// GameFlow all use it. Tasks are stopped first, so none of them moves an object after its reset.
// shotIndex_ and alreadyHit are left alone, as the next GameFlow and ReknockSavedTargets load them
// from the save.
void ShatekiGameManager::ShatekiGameInitialize() {
  StopAllTasks();
  flow_ = {};
  sequence_ = {};
  ShatekiSequencePlay = false;
  makuMoveNow = cameraMoveNow = rotateNow = jumpNow = catResetNow = false;
  scores_.Reset();
  HideAllSetumei();
  RestoreTitle();
  Show(setumeiWaku, false);
  Show(fukidashiObj, false);
  for (Node* n : {ScoreEffect.Get(), shatekiTomira.Get(), hitEffect.Get(), makuBase.Get(), shatekiBase.Get(),
                  textMessage.Get(), selectTextObj.Get()}) {
    Show(n, false);
  }
  for (PayCount* number : {bigScoreText.Get(), totalFreeSpinGameCountText.Get()}) {
    if (number == nullptr) continue;
    number->DeleteNum();
    number->GetNode().SetActive(false);
  }
  Show(nextSentenceButton, false);
  Show(skipSetumeiButton, false);
  Show(shatekiPack, false);
  // A stopped Aim leaves the animator off and a stopped Kick leaves the gun pushed out of place,
  // so both the animator and the pose are restored.
  if (platform::Animator* gun = gunController_) gun->SetEnabled(true);
  if (Node* gun = GunObj) {
    gun->transform.rotation = gunDefaultRotation_;
    gun->transform.position = gunDefaultPosition_;
  }
  if (Node* lion = makuMinisisiObj) lion->transform.position = sisi_pos[FROM];
  SetStallCamera(camera_pos[FROM]);
}

// Sets the sentence in the saved language and then fills in its placeholders. Because the sentence
// is set anew on each call, a later game can put in its own numbers.
void ShatekiGameManager::SetTextObject(platform::Text* text, SENTENCE_KIND kind, const LotteryManagerComponent* lotmanager) {
  if (text == nullptr) return;
  LanguageTranslate::SetSentence(*text, kind, SavedLanguage(GetWorld()));
  ReplaceAll(text->text, SentenceList::REPLACE_TGT_MIKOSHI_ZGR, "<sprite=0>");
  if (lotmanager != nullptr) {
    // The cast is there just to reach Save(); the save is read here and not written.
    SaveManager& save = const_cast<LotteryManagerComponent*>(lotmanager)->Save();
    ReplaceAll(text->text, SentenceList::REPLACE_TGT_BONUS_COUNT, std::to_string(save.LoadBnsNum()));
    ReplaceAll(text->text, SentenceList::REPLACE_TGT_BONUS_PAY_COUNT, std::to_string(save.LoadShatekiGameDefNum()));
  }
}

// Stops at the shorter of the two lists, so before FindObjects has run, when no texts are held, it
// does nothing.
void ShatekiGameManager::SetSentence(const LotteryManagerComponent* lotmanager) {
  for (std::size_t i = 0; i < setumeiTexts_.size() && i < kSetumeiSentences.size(); ++i) {
    SetTextObject(setumeiTexts_[i], kSetumeiSentences[i], lotmanager);
  }
  for (std::size_t i = 0; i < fukidashiTexts_.size() && i < kFukidashiSentences.size(); ++i) {
    SetTextObject(fukidashiTexts_[i], kFukidashiSentences[i], lotmanager);
  }
}

// Shows at least 0. The sentence has to be set again each time, because the previous call replaced
// its placeholder with a number: going from 3 to 2 would otherwise find nothing to replace.
void ShatekiGameManager::ShowRemaining(int remaining) {
  remainingShown_ = std::max(0, remaining);
  if (platform::Text* text = selectText_) {
    LanguageTranslate::SetSentence(*text, SENTENCE_KIND::MIKOSHI_PRIZE_SELECTION_SELECTION_REMAINING, SavedLanguage(GetWorld()));
    ReplaceAll(text->text, SentenceList::REPLACE_TGT_SELECTION_REMAINING, std::to_string(remainingShown_));
  }
  Show(selectTextObj, true);
}

// Accepts null, which lets the flow switch optional objects without a test of its own.
void ShatekiGameManager::Show(Node* node, bool on) {
  if (node != nullptr) node->SetActive(on);
}

void ShatekiGameManager::ShowSetumei(SETUMEI_KIND kind, bool on) {
  const auto i = static_cast<std::size_t>(kind);
  if (i >= setumeiTexts_.size()) return;
  if (platform::Text* text = setumeiTexts_[i]) text->GetNode().SetActive(on);
}

void ShatekiGameManager::HideAllSetumei() {
  for (const auto& text : setumeiTexts_) {
    if (platform::Text* t = text) t->GetNode().SetActive(false);
  }
  for (const auto& text : fukidashiTexts_) {
    if (platform::Text* t = text) t->GetNode().SetActive(false);
  }
}

void ShatekiGameManager::RestoreTitle() {
  if (setumeiTexts_.empty()) return;
  if (platform::Text* title = setumeiTexts_[0]) {
    title->GetNode().transform.position = titlePos_;
    title->GetNode().transform.scale = titleScale_;
  }
}

// An empty entry starts nothing and leaves a voice that is already playing alone. Looping is
// turned off, or VoicePlaying would stay true and the waits would run to their time limit.
void ShatekiGameManager::PlayVoice(SHATEKI_VOICE_TYPE voice) {
  const auto i = static_cast<std::size_t>(voice);
  platform::AudioSource* source = audioSource;
  if (source == nullptr || i >= Voices.size() || Voices[i].empty()) return;
  source->loop = false;
  source->PlayClip(Voices[i]);
}

void ShatekiGameManager::StopVoice() {
  if (platform::AudioSource* source = audioSource) source->Stop();
}

bool ShatekiGameManager::VoicePlaying() const {
  platform::AudioSource* source = audioSource;
  return source != nullptr && source->IsPlaying();
}

// Gives the clip's length plus half a second, so 3 seconds of voice may take 3.5. With no clip
// loaded the limit is 10 seconds. It keeps a player that goes on reporting sound from holding up
// the game.
double ShatekiGameManager::VoiceTimeout() const {
  platform::AudioSource* source = audioSource;
  const platform::audio::AudioClip* clip = source != nullptr ? source->LoadedClip() : nullptr;
  return clip != nullptr ? clip->Seconds() + 0.5 : 10.0;
}

void ShatekiGameManager::PlayOk() {
  if (SoundManager* sound = soundManager_) sound->PlayGameSound(AUDIO_CLIPS::GP_OK, false);
}

// The gun and shatekiTomira are held by their animators' own speed, the targets by the Speed
// parameter that also makes them fall and stand up.
void ShatekiGameManager::HoldAnimations() {
  if (platform::Animator* gun = gunController_) gun->speed = 0.0f;
  if (platform::Animator* tomira = tomiraController_) tomira->speed = 0.0f;
  for (Target& t : targets_) {
    if (platform::Animator* cat = t.catController) cat->SetFloat("Speed", 0.0f);
  }
}

void ShatekiGameManager::SetSlotCameras(bool on) { Show(cameraBase_, on); }

void ShatekiGameManager::SetStallCamera(Vec3 position) {
  if (Node* cam = shatekiCamera) cam->transform.position = position;
}

LotteryManager* ShatekiGameManager::Lottery() const {
  LotteryManagerComponent* lm = lotmanager_;
  return lm != nullptr ? &lm->Manager() : nullptr;
}

// Null as long as no lottery manager is known, so callers test it and fall back to 0 or to no
// shots.
SaveManager* ShatekiGameManager::Save() const {
  LotteryManagerComponent* lm = lotmanager_;
  return lm != nullptr ? &lm->Save() : nullptr;
}

void RegisterShatekiComponents(platform::ComponentRegistry& registry) {
  using M = ShatekiGameManager;
  // The strings tie outside names to the members. Changing one still compiles, but data that uses
  // the old name no longer reaches its field or method, and a new member needs its own entry here
  // to be reached by name.
  registry.Register<M>("ShatekiGameManager")
      .Field("stallParts", &M::stallParts)
      .Field("Voices", &M::Voices)
      .Field("audioSource", &M::audioSource)
      .Field("GunObj", &M::GunObj)
      .Field("sisi_pos", &M::sisi_pos)
      .Field("camera_pos", &M::camera_pos)
      .Field("shatekiPack", &M::shatekiPack)
      .Field("makuBase", &M::makuBase)
      .Field("shatekiBase", &M::shatekiBase)
      .Field("makuMinisisiObj", &M::makuMinisisiObj)
      .Field("shatekiCamera", &M::shatekiCamera)
      .Field("hitEffect", &M::hitEffect)
      .Field("shatekiTomira", &M::shatekiTomira)
      .Field("textMessage", &M::textMessage)
      .Field("ScoreEffect", &M::ScoreEffect)
      .Field("nextSentenceButton", &M::nextSentenceButton)
      .Field("skipSetumeiButton", &M::skipSetumeiButton)
      .Field("shareButton", &M::shareButton)
      .Field("setumeiWaku", &M::setumeiWaku)
      .Field("fukidashiObj", &M::fukidashiObj)
      .Field("selectTextObj", &M::selectTextObj)
      .Field("resetScoreText", &M::resetScoreText)
      .Field("bigScoreText", &M::bigScoreText)
      .Field("totalFreeSpinGameCountText", &M::totalFreeSpinGameCountText)
      .Method("TouchToShoot", &M::TouchToShoot)
      .Method("TouchNextButton", &M::TouchNextButton)
      .Method("TouchSkipButton", &M::TouchSkipButton)
      .Method("SetScore", &M::SetScore);
}

}  // namespace tomira
