/*
 * Tests the small text readers and writers of the net library: JSON parsing and typed member
 * access, scalar conversions, the regular expression matcher and form encoding. The JSON cases
 * pass text through ParseJson and then read members from the result. Unusable input is expected to
 * give an empty result or false rather than an exception. The cases share no state and can run in
 * any order.
 */
#include <gtest/gtest.h>

#include "platform/net/form.hpp"
#include "platform/net/json_reader.hpp"
#include "platform/net/matcher.hpp"

namespace tomira::platform::net {
namespace {

TEST(JsonReader, BadTextIsAnErrorNotACrash) {
  // Balanced brackets make this well-formed JSON, so its depth alone must cause the refusal.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  // Nested exactly kMaxJsonDepth deep, which must still be accepted: the limit is inclusive.
  const std::string fine = std::string(kMaxJsonDepth, '[') + std::string(kMaxJsonDepth, ']');
  // In order: empty text, an unclosed object, HTML, text after the value, a byte that is not
  // UTF-8, and a NUL after a complete number. The explicit length 6 keeps the bytes after the NUL,
  // which a plain C string would lose.
  for (const std::string& text : {std::string(), std::string("{"), std::string("<html>"), std::string("{\"a\":1}x"),
                                  std::string("\"\xff\""), std::string("6\0junk", 6), deep}) {
    std::string error;
    EXPECT_FALSE(ParseJson(text, error)) << text.substr(0, 20);
    EXPECT_FALSE(error.empty());
  }
  std::string error;
  EXPECT_TRUE(ParseJson(fine, error)) << error;
  // A depth count that looked inside strings would see four closing brackets too many here.
  EXPECT_TRUE(ParseJson("[\"]]]]\"]", error)) << "brackets inside strings do not count";
}

TEST(JsonReader, MembersOfTheWrongKindAreEmpty) {
  std::string error;
  const auto j = ParseJson(R"({"result":"OK","coin":"12.50","rank":3,"big":4294967296,"flag":true,"f":2.5})", error);
  ASSERT_TRUE(j);
  EXPECT_EQ(TextMember(*j, "result"), "OK");
  EXPECT_EQ(TextMember(*j, "rank"), std::nullopt);
  EXPECT_EQ(Int32Member(*j, "rank"), 3);
  // 4294967296 is 2^32, too large for Int32Member but readable through Int64Member below.
  EXPECT_EQ(Int32Member(*j, "big"), std::nullopt) << "out of 32-bit range";
  EXPECT_EQ(Int64Member(*j, "big"), 4294967296);
  // A fraction gives nothing instead of being cut to 2.
  EXPECT_EQ(Int32Member(*j, "f"), std::nullopt);
  EXPECT_EQ(NumberMember(*j, "f"), 2.5);
  EXPECT_EQ(BoolMember(*j, "flag"), true);
  EXPECT_EQ(TextMember(*j, "missing"), std::nullopt);
  // Asking a value that is not an object for a member must also give nothing.
  EXPECT_EQ(TextMember(nlohmann::json::array(), "result"), std::nullopt);
  // The amount arrives as text, so it takes two steps; 12.5 is exact in binary, which makes the
  // equality test sound.
  EXPECT_EQ(ParseDouble(*TextMember(*j, "coin")), 12.5);
}

TEST(JsonReader, ScalarTextForms) {
  EXPECT_EQ(ScalarText(nlohmann::json(7)), "7");
  EXPECT_EQ(ScalarText(nlohmann::json("7")), "7");
  // Booleans become text with a capital letter, and ParseBool below accepts any mix of case.
  EXPECT_EQ(ScalarText(nlohmann::json(true)), "True");
  EXPECT_EQ(ScalarText(nlohmann::json()), std::nullopt);
  EXPECT_EQ(ParseInt32(" -12 "), -12);
  // One more than the largest 32-bit value, 2147483647.
  EXPECT_EQ(ParseInt32("2147483648"), std::nullopt);
  EXPECT_EQ(ParseInt32("1.5"), std::nullopt);
  // Beyond the range of a double, so the result is empty and not infinity.
  EXPECT_EQ(ParseDouble("1e400"), std::nullopt);
  EXPECT_EQ(ParseBool("TRUE"), true);
  EXPECT_EQ(ParseBool("False"), false);
  EXPECT_EQ(ParseBool("yes"), std::nullopt);
}

TEST(Matcher, MultiByteCharactersAreSingleCharacters) {
  const Matcher blank("^[ \xE3\x80\x80]+$");
  // The yen sign is the two bytes C2 A5. Matching by bytes would put C2 in the set by itself and
  // wrongly accept C2 A6 below.
  const Matcher invalid(".*[\xC2\xA5\\\\,;:/|*<>%\"'!?].*");
  ASSERT_TRUE(blank.Valid()) << blank.Error();
  ASSERT_TRUE(invalid.Valid()) << invalid.Error();
  EXPECT_TRUE(blank.FullMatch("\xE3\x80\x80\xE3\x80\x80"));
  EXPECT_TRUE(blank.FullMatch(" \xE3\x80\x80 "));
  EXPECT_FALSE(blank.FullMatch(""));
  EXPECT_FALSE(blank.FullMatch("\xE3\x80\x81"));  // shares its first two bytes with U+3000
  EXPECT_TRUE(invalid.FullMatch("Tomira\xC2\xA5"));
  EXPECT_TRUE(invalid.FullMatch("a\\b"));
  EXPECT_FALSE(invalid.FullMatch("\xC2\xA6"));  // shares its first byte with the yen sign
  EXPECT_FALSE(invalid.FullMatch("\xE3\x81\xA8\xE3\x82\x82"));
  EXPECT_TRUE(invalid.PartialMatch("why?"));
  const Matcher broken("(");
  EXPECT_FALSE(broken.Valid());
  // A pattern that failed to compile matches nothing, not even text equal to itself.
  EXPECT_FALSE(broken.PartialMatch("("));
}

TEST(Form, EncodesLikeABrowserForm) {
  EXPECT_EQ(FormEncode("a-Z_0.~"), "a-Z_0.~");
  // A space becomes a plus, so a real plus has to be escaped as %2B; U+3000 is escaped byte by
  // byte.
  EXPECT_EQ(FormEncode("a b+c/\xE3\x80\x80"), "a+b%2Bc%2F%E3%80%80");
  Form form;
  EXPECT_EQ(form.Encode(), "");
  form.Add("k", "v w");
  // An empty name is kept and still gets its equals sign.
  form.Add("", "=");
  EXPECT_EQ(form.Encode(), "k=v+w&=%3D");
}

}  // namespace
}  // namespace tomira::platform::net
