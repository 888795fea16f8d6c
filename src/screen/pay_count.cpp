/*
 * Turns a number into digit values and keeps one node per digit under a holder node.
 * GenerateAndSetNumber reuses the nodes of the previous number, adds or destroys the difference,
 * then places each one and gives it its picture. Digit order is units first throughout, so index 0
 * is the rightmost picture. DeleteNum drops the holder as well, and the next number builds both
 * again.
 */
#include "screen/pay_count.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/log.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/registry.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"

namespace tomira {

std::vector<int> PayCountDigits(double num) {
  // Infinity is shown as 0, not as the cap, because this test comes before the capping.
  if (!std::isfinite(num) || num < 0.0) num = 0.0;
  auto whole = static_cast<std::int64_t>(std::min(num, static_cast<double>(PayCount::COUNT_MAX)));
  std::vector<int> digits;
  // The body runs at least once, so 0 gives one digit; 1205 gives 5, 0, 2, 1.
  do {
    digits.push_back(static_cast<int>(whole % 10));
    whole /= 10;
  } while (whole > 0);
  return digits;
}

float PayCountDigitX(int digits, int j) {
  // For three digits, j = 0, 1, 2 give 102.5, 0 and -102.5: units on the right, the row centred.
  return (static_cast<float>(digits) * 0.5f - (static_cast<float>(j) + 0.5f)) * PayCount::kDigitPitch;
}

void PayCount::Awake() {
  platform::PictureCache* pictures = GetWorld().Pictures();
  if (pictures == nullptr) return;
  for (int i = 0; i < 10; ++i) digitSprites_[static_cast<std::size_t>(i)] = pictures->Load("pay_num_texture/pay_num_" + std::to_string(i));
  GetNode().transform.scale = tgtLocalScale;
}

void PayCount::GenerateAndSetNumber(double num) {
  const std::vector<int> value = PayCountDigits(num);
  // Fetched before the digits are counted, because making a new holder empties digits_.
  platform::Node& holder = Holder();
  // Digits destroyed by someone else are made again.
  std::erase_if(digits_, [](const platform::Ref<platform::Node>& d) { return d.Peek() == nullptr || d.Peek()->IsDestroyed(); });
  while (digits_.size() < value.size()) digits_.push_back(&NewDigit(holder));
  // The surplus nodes at the back are the highest places, so the units keep their nodes.
  while (digits_.size() > value.size()) {
    GetWorld().Destroy(*digits_.back().Peek());
    digits_.pop_back();
  }
  const int count = static_cast<int>(value.size());
  for (int j = 0; j < count; ++j) {
    platform::Node& digit = *digits_[static_cast<std::size_t>(j)];
    digit.transform.position = {PayCountDigitX(count, j) + tgtLocalPos.x, tgtLocalPos.y, tgtLocalPos.z};
    digit.transform.scale = {1.0f, 1.0f, 1.0f};
    digit.SetActive(true);
    if (auto* image = digit.GetComponent<platform::Image>()) {
      image->sprite = digitSprites_[static_cast<std::size_t>(value[static_cast<std::size_t>(j)])];
      // A width already set, for instance by a template, is kept.
      if (image->sprite.Valid() && digit.transform.size.x == 0.0f) image->SetNativeSize();
    }
  }
}

void PayCount::DeleteNum() {
  for (const platform::Ref<platform::Node>& d : digits_) {
    if (platform::Node* n = d.Peek()) GetWorld().Destroy(*n);
  }
  digits_.clear();
  if (platform::Node* h = holder_.Peek()) GetWorld().Destroy(*h);
  holder_ = nullptr;
}

platform::Node& PayCount::Holder() {
  if (platform::Node* h = holder_.Peek(); h != nullptr && !h->IsDestroyed()) return *h;
  platform::Node* holderTemplate = numHolderTemplate;
  platform::Node& holder = holderTemplate != nullptr ? GetWorld().Instantiate(*holderTemplate, &GetNode())
                                                     : GetWorld().CreateNode("NumHolder", &GetNode());
  holder_ = &holder;
  holder.SetActive(true);
  // Digits of an earlier holder are forgotten, so the new row is made under this one.
  digits_.clear();
  return holder;
}

platform::Node& PayCount::NewDigit(platform::Node& holder) {
  if (platform::Node* digitTemplate = numTemplate) return GetWorld().Instantiate(*digitTemplate, &holder);
  platform::Node& digit = GetWorld().CreateNode("Num", &holder);
  digit.AddComponent<platform::Image>();
  return digit;
}

void RegisterPayCount(platform::ComponentRegistry& registry) {
  registry.Register<PayCount>("PayCount")
      .Field("numHolderTemplate", &PayCount::numHolderTemplate)
      .Field("numTemplate", &PayCount::numTemplate)
      .Field("tgtLocalPos", &PayCount::tgtLocalPos)
      .Field("tgtLocalScale", &PayCount::tgtLocalScale);
}

}  // namespace tomira
