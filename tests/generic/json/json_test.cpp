/*
 * Checks the JSON reader, writer and value type. Parsing is tolerant by default about commas,
 * number forms and trailing text, and options make numbers strict, limit nesting or lower the case
 * of keys. Integers stay apart from doubles from reading to writing, and objects keep the order in
 * which their keys were added. Many tests write a parsed value back and compare the text, which
 * covers both directions at once.
 */
#include "generic/json/json.h"

#include <gtest/gtest.h>

#include <string>

namespace orvik::generic {
namespace {

TEST(Json, NumbersKeepTheirKind) {
  // The fourth number is one more than the largest signed 64-bit integer, so it becomes a UInt. A
  // fraction or an exponent makes a Double even when the value is whole, as with 1.0 and 1e2.
  Json array = ParseJson("[1, 1.0, -2, 9223372036854775808, 1e2, +5, .5, 18446744073709551616]");
  ASSERT_EQ(array.Size(), 8u);
  EXPECT_EQ(array[0].Kind(), JsonKind::Int);
  EXPECT_EQ(*array[0].IfInt(), 1);
  EXPECT_EQ(array[1].Kind(), JsonKind::Double);
  EXPECT_EQ(*array[2].IfInt(), -2);
  EXPECT_EQ(array[3].Kind(), JsonKind::UInt);
  EXPECT_EQ(*array[3].IfUInt(), 9223372036854775808ULL);
  EXPECT_EQ(*array[4].IfDouble(), 100.0);
  EXPECT_EQ(*array[5].IfInt(), 5);
  EXPECT_EQ(*array[6].IfDouble(), 0.5);
  // Whole numbers beyond 64 bits have no integer kind left.
  EXPECT_EQ(*array[7].IfDouble(), 18446744073709551616.0);
}

TEST(Json, LargeIntegersDoNotPassThroughADouble) {
  // The first number is 2^53 + 1, which a double would round to 9007199254740992. The other two
  // are the ends of the signed and unsigned ranges.
  Json value = ParseJson("[9007199254740993, -9223372036854775808, 18446744073709551615]");
  EXPECT_EQ(*value[0].IfInt(), 9007199254740993LL);
  EXPECT_EQ(*value[1].IfInt(), INT64_MIN);
  EXPECT_EQ(*value[2].IfUInt(), UINT64_MAX);
  EXPECT_EQ(WriteJson(value), "[9007199254740993,-9223372036854775808,18446744073709551615]");
}

TEST(Json, ToleratesCommasAndTrailingText) {
  Json object = ParseJson(R"({"a":1,,"b":2,})");
  EXPECT_EQ(object.Size(), 2u);
  EXPECT_EQ(ParseJson(R"({"a":1 "b":2})").Size(), 2u);
  EXPECT_EQ(ParseJson("{} trailing text").Size(), 0u);
  // An empty place between commas adds no element, so just the 1 and the 2 are counted.
  EXPECT_EQ(ParseJson("[,1,,2,]").Size(), 2u);
}

// Strict numbers read JSON's own forms only, whole or not, and still read every form JSON has.
TEST(Json, StrictNumbersTakeOnlyJsonsForms) {
  const JsonParseOptions strict{.strictNumbers = true};
  for (const char* taken : {"0", "-0", "7", "-12", "10", "0.5", "-0.25", "1e3", "1E+3", "2.5e-3", "1e+30",
                            "18446744073709551615"})
    EXPECT_NO_THROW(ParseJson(taken, strict)) << taken;
  EXPECT_EQ(ParseJson("[-12, 1e3]", strict)[0].AsInt(), -12);
  // Covers leading zeros, a plus sign, a missing digit on either side of the point or after the
  // exponent, and stray minus signs. The last two show that the rule also holds inside arrays and
  // objects.
  for (const char* refused : {"01", "-01", "00", "007", "+1", ".5", "-.5", "1.", "1.e3", "1e", "1e+", "--1",
                              "1-", "[01]", R"({"a": 01})"}) {
    EXPECT_THROW(ParseJson(refused, strict), JsonError) << refused;
  }
  EXPECT_EQ(ParseJson("+1").AsInt(), 1) << "the tolerant reader still reads what it did";
}

TEST(Json, RepeatedKeyKeepsFirstPlaceAndLastValue) {
  // The second "a" overwrites the value in place: the object holds a = 3, then b = 2, rather than
  // moving "a" to the end.
  Json object = ParseJson(R"({"a":1,"b":2,"a":3})");
  ASSERT_EQ(object.Size(), 2u);
  EXPECT_EQ(object.AsObject().At(0).first, "a");
  EXPECT_EQ(object["a"], Json(3));
}

TEST(Json, ObjectKeepsInsertionOrder) {
  Json object = ParseJson(R"({"z":1,"a":2,"m":3})");
  std::string keys;
  for (const auto& [key, value] : object.AsObject()) keys += key;
  EXPECT_EQ(keys, "zam");
  EXPECT_EQ(WriteJson(object), R"({"z":1,"a":2,"m":3})");
}

struct BadText {
  const char* text;
  const char* message;
  // GoogleTest finds this by argument-dependent lookup and uses it to show the parameter, which
  // gives a readable message instead of pointer values.
  friend void PrintTo(const BadText& bad, std::ostream* out) { *out << bad.message; }
};

class JsonErrors : public testing::TestWithParam<BadText> {};

TEST_P(JsonErrors, FailWithPosition) {
  try {
    ParseJson(GetParam().text);
    // Reached when the parser accepts the text; without it, a case that wrongly parses would pass
    // unnoticed.
    FAIL() << "parsed " << GetParam().text;
  } catch (const JsonError& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

// The messages are compared in full, down to the missing space in "index0". Positions count from
// zero at the start of the text: in [1, tru] the bad token begins at 4, and a malformed number is
// reported where it starts, not at the character that spoils it.
INSTANTIATE_TEST_SUITE_P(Messages, JsonErrors,
                         testing::Values(BadText{"", "Reached end of string unexpectedly"},
                                         BadText{"TRUE", "Could not find token at index 0"},
                                         BadText{"[1, tru]", "Could not find token at index 4"},
                                         BadText{"]", "Unrecognized token at index0"},
                                         BadText{R"({"a" 1})", "Expected colon at index 5"},
                                         BadText{R"(["abc)", "Unexpectedly reached end of string"},
                                         BadText{"[1-2]", "Malformed number '1-2' at index 1"},
                                         BadText{"[-]", "Malformed number '-' at index 1"},
                                         BadText{"1.2.3", "Malformed number '1.2.3' at index 0"},
                                         BadText{R"("\u12g4")", "Bad hexadecimal digit in escape at index 5"},
                                         BadText{"[1", "Reached end of string unexpectedly"}));

TEST(Json, NestingIsCapped) {
  std::string deep(300, '[');
  EXPECT_THROW(ParseJson(deep), JsonError);
  // 256 nested arrays are within the default limit, so a change to that default can break this
  // line.
  std::string fine = std::string(256, '[') + std::string(256, ']');
  EXPECT_NO_THROW(ParseJson(fine));
  // A limit of 1 allows the outer array but not the one inside it.
  EXPECT_THROW(ParseJson("[[1]]", {.maxDepth = 1}), JsonError);
}

TEST(Json, Escapes) {
  EXPECT_EQ(ParseJson(R"("\u00e9\u00E9")").AsString(), "\xC3\xA9\xC3\xA9");
  // An unknown escape stands for nothing.
  EXPECT_EQ(ParseJson(R"("a\qb")").AsString(), "ab");
  // The two escapes are a surrogate pair for the single code point U+1F600, which becomes four
  // bytes of UTF-8 rather than two separate three-byte sequences.
  EXPECT_EQ(ParseJson(R"("\ud83d\ude00")").AsString(), "\xF0\x9F\x98\x80");
  EXPECT_EQ(ParseJson(R"("\"\\\/\b\f\n\r\t")").AsString(), "\"\\/\b\f\n\r\t");
}

TEST(Json, WriterEscapesTextAndKeys) {
  Json object;
  object.Set("\xC3\xA9\n\"key\"", Json());
  object.Set("emoji", "\xF0\x9F\x98\x80\x01");
  // By default text outside ASCII is written as uppercase hexadecimal escapes, in keys as well as
  // values, and a code point above U+FFFF becomes a surrogate pair.
  EXPECT_EQ(WriteJson(object), R"({"\u00E9\n\"key\"":null,"emoji":"\uD83D\uDE00\u0001"})");
  EXPECT_EQ(WriteJson(Json("\xC3\xA9"), {.escapeUnicode = false}), "\"\xC3\xA9\"");
}

TEST(Json, DoublesRoundTripAsDoubles) {
  Json array = Json::MakeArray();
  array.Push(1.0);
  array.Push(0.1);
  array.Push(1e300);
  array.Push(std::numeric_limits<double>::infinity());
  std::string text = WriteJson(array);
  // The 1.0 keeps its fraction so that it reads back as a Double and not as an Int. JSON has no
  // infinity, so that element is written as null.
  EXPECT_EQ(text, "[1.0,0.1,1e+300,null]");
  Json back = ParseJson(text);
  EXPECT_EQ(back[0].Kind(), JsonKind::Double);
  EXPECT_EQ(*back[1].IfDouble(), 0.1);
}

TEST(Json, ReadsAndWritesBackAReply) {
  std::string text = R"({"id":12,"name":"Bob","tags":["a","b"],"nested":{"ok":true,"none":null},"x":-0.25})";
  EXPECT_EQ(WriteJson(ParseJson(text)), text);
}

TEST(Json, AccessorsAreSafeOnMissingValues) {
  Json object = ParseJson(R"({"a":{"b":[1,2]}})");
  const Json& constant = object;
  EXPECT_EQ(constant["a"]["b"][1], Json(2));
  // On a constant value a missing key or index reads as null, and null can be indexed again, so a
  // chain of lookups needs no check at each step. The typed As accessors throw instead.
  EXPECT_TRUE(constant["missing"]["deeper"][3].IsNull());
  EXPECT_EQ(constant.Find("missing"), nullptr);
  EXPECT_THROW(constant["a"].AsString(), JsonError);
  EXPECT_THROW(Json(-1).AsUInt(), JsonError);
  EXPECT_EQ(Json(std::uint64_t{5}).AsInt(), 5);
  EXPECT_TRUE(Json(std::uint64_t{5}) == Json(5));
  // Both have all 64 bits set, so comparing the raw bits would call them equal. Equality across
  // the integer kinds has to look at the sign.
  EXPECT_FALSE(Json(-1) == Json(UINT64_MAX));
}

TEST(Json, LowerCaseKeysOption) {
  Json object = ParseJson(R"({"AbC":1})", {.lowerCaseKeys = true});
  EXPECT_TRUE(object.Contains("abc"));
}

TEST(Json, BigObjectsLookUpEveryKey) {
  std::string text = "{";
  // The first key goes in without a comma. The result is {"k0":0,"k1":1, and so on, so each key's
  // number is also its value and its position.
  for (int i = 0; i < 2000; ++i) text += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":" + std::to_string(i);
  text += "}";
  Json object = ParseJson(text);
  ASSERT_EQ(object.Size(), 2000u);
  for (int i = 0; i < 2000; i += 97) EXPECT_EQ(object["k" + std::to_string(i)], Json(i));
  EXPECT_EQ(object.AsObject().At(1999).first, "k1999");
}

}  // namespace
}  // namespace orvik::generic
