// PayCount: a whole number drawn as a row of digit pictures
// ("pay_num_texture/pay_num_0" to "_9"), centred on a configured position.
// The result pay, the free-spin award and the shooting game use it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/math.hpp"
#include "platform/resource/picture_cache.hpp"
#include "platform/scene/component.hpp"

namespace tomira::platform {
class ComponentRegistry;
class Node;
}  // namespace tomira::platform

namespace tomira {

// The digits of a number, units first, after capping it to 0..COUNT_MAX and
// dropping any fraction.
std::vector<int> PayCountDigits(double num);
// Where digit j (0 = units) of a row of `digits` sits, relative to the centre.
float PayCountDigitX(int digits, int j);

class PayCount : public platform::Component {
 public:
  static constexpr std::int64_t COUNT_MAX = 999999999999;
  static constexpr float kDigitPitch = 102.5f;

  platform::Ref<platform::Node> numHolderTemplate;  // the holder, made once
  platform::Ref<platform::Node> numTemplate;        // one digit: an object with an Image
  platform::Vec3 tgtLocalPos;
  platform::Vec3 tgtLocalScale{1.0f, 1.0f, 1.0f};

  void Awake() override;

  void GenerateAndSetNumber(double num);
  void GenerateAndSetNumber(int num) { GenerateAndSetNumber(static_cast<double>(num)); }
  void DeleteNum();

  // The digit objects shown now, units first.
  const std::vector<platform::Ref<platform::Node>>& Digits() const { return digits_; }

 private:
  platform::Node& Holder();
  platform::Node& NewDigit(platform::Node& holder);

  std::array<platform::Sprite, 10> digitSprites_{};
  platform::Ref<platform::Node> holder_;
  std::vector<platform::Ref<platform::Node>> digits_;
};

void RegisterPayCount(platform::ComponentRegistry& registry);

}  // namespace tomira
