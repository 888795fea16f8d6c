/*
 * Checks how a pay amount becomes a centred row of digit pictures. The helpers that split the
 * amount and place a digit are tested on plain numbers, then the component is run in a scene and
 * its digit nodes are inspected. Digits are ordered units first throughout, so index 0 is the
 * rightmost.
 */
#include <gtest/gtest.h>

#include "platform/headless/headless_runner.hpp"
#include "platform/scene/node.hpp"
#include "platform/scene/world.hpp"
#include "platform/ui/graphic.hpp"
#include "screen/pay_count.hpp"

namespace tomira {
namespace {

TEST(PayCountDigits, UnitsFirstCappedAndWhole) {
  EXPECT_EQ(PayCountDigits(1205), (std::vector<int>{5, 0, 2, 1}));
  EXPECT_EQ(PayCountDigits(0), (std::vector<int>{0}));
  EXPECT_EQ(PayCountDigits(7.9), (std::vector<int>{7}));
  EXPECT_EQ(PayCountDigits(-4), (std::vector<int>{0}));
  // The cap is twelve digits, so a huge pay shows as 999999999999.
  EXPECT_EQ(PayCountDigits(1e300).size(), 12u);
  EXPECT_EQ(PayCountDigits(1e300), PayCountDigits(999999999999.0));
  // A row of four is centred: digits at +-51.25 and +-153.75.
  EXPECT_FLOAT_EQ(PayCountDigitX(4, 0), 153.75f);
  // Digits stand 102.5 apart: index 3 of 4 lies 1.5 places left of the centre, -153.75.
  EXPECT_FLOAT_EQ(PayCountDigitX(4, 3), -153.75f);
  EXPECT_FLOAT_EQ(PayCountDigitX(1, 0), 0.0f);
}

TEST(PayCountComponent, ShowsDigitsAndShrinksAndDeletes) {
  platform::MemoryResources files;
  platform::HeadlessRunner run(platform::HeadlessConfig{.resources = &files});
  platform::Node& node = run.GetWorld().CreateNode("PayBaseObj");
  auto& pay = node.AddComponent<PayCount>();
  pay.tgtLocalPos = {10.0f, 20.0f, 0.0f};
  run.Step();

  pay.GenerateAndSetNumber(350);
  ASSERT_EQ(pay.Digits().size(), 3u);
  // Of three digits the units stand one place right of the centre, shifted by tgtLocalPos.
  EXPECT_FLOAT_EQ(pay.Digits()[0]->transform.position.x, 102.5f + 10.0f);
  EXPECT_FLOAT_EQ(pay.Digits()[2]->transform.position.y, 20.0f);
  const auto sprite = [&](int j) { return pay.Digits()[static_cast<std::size_t>(j)]->GetComponent<platform::Image>()->sprite.path; };
  EXPECT_NE(sprite(0).find("pay_num_0"), std::string::npos);
  EXPECT_NE(sprite(1).find("pay_num_5"), std::string::npos);
  EXPECT_NE(sprite(2).find("pay_num_3"), std::string::npos);

  pay.GenerateAndSetNumber(8);
  // A new number replaces the old row instead of adding to it.
  ASSERT_EQ(pay.Digits().size(), 1u);
  EXPECT_FLOAT_EQ(pay.Digits()[0]->transform.position.x, 10.0f);
  run.Step();

  pay.DeleteNum();
  run.Step();
  EXPECT_TRUE(pay.Digits().empty());
  // The nodes must leave the scene, not just the list, including the three of the earlier pay.
  EXPECT_EQ(node.ChildCount(), 0);
}

}  // namespace
}  // namespace tomira
