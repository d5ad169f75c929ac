/*
 * Pins down how three families of JSON reads turn a value into a C++ type, and what they do when
 * it is absent, null or of the wrong kind. The strict reads throw on text they cannot convert, the
 * lenient ones return the caller's default and may report it through a callback, and the or-zero
 * ones give zero for a present value they cannot convert. Scalar inputs come mostly from A, so
 * asking for a key other than "a" gives the absent case. A Reported lives for a whole test, so its
 * call count carries over from one expectation to the next and their order matters.
 */
#include "generic/json/reads.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generic/time/date_time.h"

namespace orvik::generic::testing_reads {

ORVIK_ENUM(Element, std::int32_t, None = 0, Fire = 1, Water = 2)

// Records what the lenient reads report when they take their default.
struct Reported {
  int calls = 0;
  std::string key;
  // Empty when the callback was handed a null pointer, as for a missing key.
  std::optional<Json> found;
  // The callback captures this, so the Reported must outlive it. It copies the value because the
  // document made by A is a temporary that is gone once the expectation ends.
  OnDefault Callback() {
    return [this](std::string_view k, const Json* value) {
      ++calls;
      key = k;
      found = value ? std::optional<Json>(*value) : std::nullopt;
    };
  }
};

// The argument is spliced in as raw JSON, so text needs its own quotes: A("12") holds a number,
// A(R"("12")") a string.
Json A(const char* value) { return ParseJson(std::string(R"({"a":)") + value + "}"); }

TEST(ReadStrict, ConvertsOrThrows) {
  EXPECT_EQ(ReadStrict<std::int32_t>(A(R"("12")"), "a"), 12);
  EXPECT_THROW(ReadStrict<std::int32_t>(A(R"("x")"), "a"), JsonError);
  EXPECT_EQ(ReadStrict<std::int32_t>(A("null"), "a"), 0);
  EXPECT_EQ(ReadStrict<std::int32_t>(A("1"), "missing"), 0);
  // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
  EXPECT_EQ(ReadStrict<std::int32_t>(A("2.5"), "a"), 2);
  EXPECT_EQ(ReadStrict<std::int32_t>(A("3.5"), "a"), 4);
  // 4294967297 is 2^32 + 1; the strict read refuses it where ReadOr wraps it.
  EXPECT_THROW(ReadStrict<std::int32_t>(A("4294967297"), "a"), JsonError);
  EXPECT_TRUE(ReadStrict<bool>(A("1"), "a"));
  EXPECT_EQ(ReadStrict<std::string>(A("5"), "a"), "");
  EXPECT_THROW(ReadStrict<std::int64_t>(A("{}"), "a"), JsonError);
  // Index 5 is one past the last of five elements and reads as zero, like a missing key.
  EXPECT_EQ(ReadStrict<std::int32_t>(ParseJson("[1,2,3,4,5]"), 5), 0);
  EXPECT_EQ(ReadStrict<std::int32_t>(ParseJson("[1,2,3,4,5]"), 4), 5);
}

TEST(ReadStrict, EnumsAndQuads) {
  EXPECT_EQ(ReadStrict<Element>(A(R"("FIRE")"), "a"), Element::Fire);
  // A number that names no member is kept as it is, while an unknown name throws. So does 2.0,
  // although Water is 2.
  EXPECT_EQ(ReadStrict<Element>(A("99"), "a"), static_cast<Element>(99));
  EXPECT_THROW(ReadStrict<Element>(A(R"("Air")"), "a"), JsonError);
  EXPECT_THROW(ReadStrict<Element>(A("2.0"), "a"), JsonError);
  EXPECT_EQ(ReadStrict<Quad>(A(R"({"e":-63})"), "a"), Quad::One);
  EXPECT_EQ(ReadStrict<Quad>(A("1"), "missing"), Quad::Zero);
  EXPECT_THROW(ReadStrict<Quad>(A("1"), "a"), JsonError);
  EXPECT_EQ(ReadStrict<DateTime>(A(R"("2021-03-04T05:06:07Z")"), "a"), DateTime(2021, 3, 4, 5, 6, 7));
}

TEST(ReadStrict, ListsAndMaps) {
  // A null element becomes 0 and keeps its place in the list.
  EXPECT_EQ(ReadListStrict<std::int32_t>(A(R"([1,null,"3"])"), "a"), (std::vector<std::int32_t>{1, 0, 3}));
  EXPECT_EQ(ReadListStrict<std::int32_t>(A("{}"), "a"), std::nullopt);
  // The bare 7 is not a pair object and is skipped, which leaves two entries.
  auto fromPairs = ReadMapStrict<std::int32_t, std::int32_t>(A(R"([{"k":1,"v":2},7,{"k":3,"v":4}])"), "a");
  auto fromObject = ReadMapStrict<std::int32_t, std::int32_t>(A(R"({"1":2,"3":4})"), "a");
  ASSERT_TRUE(fromPairs && fromObject);
  EXPECT_EQ(*fromPairs, *fromObject);
  EXPECT_EQ(fromPairs->size(), 2u);
  EXPECT_EQ(*fromPairs->Find(3), 4);
  EXPECT_THROW((ReadMapStrict<std::int32_t, std::int32_t>(A(R"([{"k":1}])"), "a")), JsonError);
  // "1" and "01" both convert to the key 1, and a duplicate key throws.
  EXPECT_THROW((ReadMapStrict<std::int32_t, std::int32_t>(A(R"({"1":2,"01":3})"), "a")), JsonError);
  EXPECT_EQ((ReadMapStrict<std::int32_t, std::int32_t>(A("5"), "a")), std::nullopt);
}

TEST(ReadOr, DefaultsAndCallbacks) {
  Reported reported;
  EXPECT_EQ(ReadOr(A(R"("x")"), "a", 5, reported.Callback()), 5);
  EXPECT_EQ(reported.calls, 1);
  EXPECT_EQ(reported.key, "a");
  EXPECT_EQ(reported.found, Json("x"));
  EXPECT_EQ(ReadOr(A("1"), "missing", 5, reported.Callback()), 5);
  EXPECT_EQ(reported.found, std::nullopt);
  EXPECT_EQ(ReadOr(A("4294967297"), "a", 0), 1);  // low 32 bits of a 64-bit integer
  // Being lenient does not cover overflow here: 2^64 - 1 does not fit a signed 64-bit integer and
  // throws, while -1 read as unsigned wraps.
  EXPECT_THROW(ReadOr(A("18446744073709551615"), "a", std::int64_t{0}), JsonError);
  EXPECT_EQ(ReadOr(A("-1"), "a", std::uint64_t{0}), UINT64_MAX);
  EXPECT_EQ(ReadOr(A("2.5"), "a", 0), 2);
  EXPECT_EQ(ReadOr(A("3.5"), "a", 0), 4);
  EXPECT_THROW(ReadOr(A("-2.5"), "a", std::uint64_t{0}), JsonError);
  EXPECT_EQ(ReadOr(A(" \" 12 \" "), "a", 0), 12);
}

TEST(ReadOr, KindsEachTypeTakes) {
  Reported reported;
  EXPECT_EQ(ReadOr(A(R"("2")"), "a", 1.5f, reported.Callback()), 1.5f);  // floats do not parse text
  EXPECT_EQ(reported.calls, 1);
  EXPECT_EQ(ReadOr(A(R"("2")"), "a", 1.5), 2.0);
  // The comma counts as a thousands separator.
  EXPECT_EQ(ReadOr(A(R"("1,000.5")"), "a", 1.5), 1000.5);
  EXPECT_FALSE(ReadOr(A("1"), "a", false, reported.Callback()));  // numbers are not booleans here
  EXPECT_EQ(reported.calls, 2);
  EXPECT_TRUE(ReadOr(A(R"(" True ")"), "a", false));
  EXPECT_EQ(ReadOr(A("null"), "a", "fallback", reported.Callback()), "");
  EXPECT_EQ(reported.calls, 2);  // a present null is no reason to report
  EXPECT_EQ(ReadOr(A("5"), "a", "fallback", reported.Callback()), "fallback");
  EXPECT_EQ(reported.calls, 3);
  EXPECT_EQ(ReadOr(A(R"("2021-03-04 05:06:07")"), "a", DateTime()), DateTime(2021, 3, 4, 5, 6, 7));
  // The key "t" is absent, and with true as the last argument that reads as MaxValue.
  EXPECT_EQ(ReadUniversalTime(A("1"), "t", true), DateTime::MaxValue());
  // The +01:00 offset is taken off, so 05:06:07 becomes 04:06:07 UTC.
  EXPECT_EQ(ReadUniversalTime(A(R"("2021-03-04T05:06:07+01:00")"), "a", false),
            DateTime(2021, 3, 4, 4, 6, 7));
}

TEST(ReadOr, Enums) {
  Reported reported;
  EXPECT_EQ(ReadEnumOr(A(R"("FIRE")"), "a", Element::None), Element::Fire);
  EXPECT_EQ(ReadEnumOr(A("99"), "a", Element::None), static_cast<Element>(99));
  // The default equals the number in the text, so only the call count shows that 2.0 was refused.
  EXPECT_EQ(ReadEnumOr(A("2.0"), "a", Element::Water, reported.Callback()), Element::Water);
  EXPECT_EQ(reported.calls, 1);
  EXPECT_EQ(ReadEnumOr(A(R"("Air")"), "a", Element::Water), Element::Water);
  EXPECT_THROW(ReadEnumOr(A("4294967296"), "a", Element::Water), JsonError);
  Element element = Element::Water;
  // A failed read still overwrites its output: Water becomes None.
  EXPECT_FALSE(TryReadEnum(Json(true), element));
  EXPECT_EQ(element, Element::None);
}

TEST(ReadOr, ObjectsAndArrays) {
  Json value = A(R"({"b":1})");
  EXPECT_EQ(ReadObjectOr(value, "a")["b"], Json(1));
  EXPECT_TRUE(ReadArrayOr(value, "a").IsNull());
  Json fallback = Json::MakeArray();
  // The fallback comes back by reference, so it has to outlive the use of the result.
  EXPECT_EQ(&ReadArrayOr(value, "a", fallback), &fallback);
}

TEST(ReadOrZero, FailuresGiveZeroNotTheDefault) {
  // The default 7 stands in only for null or a missing key; text that is no number gives 0 further
  // down.
  EXPECT_EQ(ReadOrZero(A("null"), "a", 7), 7);
  EXPECT_EQ(ReadOrZero(A("1"), "n", 7), 7);
  EXPECT_EQ(ReadOrZero(A("12"), "a", 7), 12);
  EXPECT_EQ(ReadOrZero(A(R"("12")"), "a", 7), 12);
  EXPECT_EQ(ReadOrZero(A("2.5"), "a", 7), 2);
  EXPECT_EQ(ReadOrZero(A("3.5"), "a", 7), 4);
  EXPECT_EQ(ReadOrZero(A(R"("x")"), "a", 7), 0);
  EXPECT_EQ(ReadOrZero(A("{}"), "a", 7), 0);
  EXPECT_EQ(ReadOrZero(A(R"("fire")"), "a", Element::Water), Element::Fire);
  EXPECT_EQ(ReadOrZero(A("3"), "a", Element::Water), static_cast<Element>(3));
  EXPECT_EQ(ReadOrZero(A("[]"), "a", Element::Water), Element::None);
  EXPECT_EQ(ReadOrZero<std::string>(A("5"), "a", "d"), "5");
}

TEST(ReadOrZero, Collections) {
  // The unreadable "x" becomes 0 instead of being dropped, so positions are kept, and 3.5 rounds
  // to 4.
  EXPECT_EQ(ReadCollectionOrZero<std::int64_t>(A(R"([1,"2","x",3.5])"), "a"),
            (std::vector<std::int64_t>{1, 2, 0, 4}));
  EXPECT_TRUE(ReadCollectionOrZero<std::int64_t>(A("1"), "missing").empty());
  EXPECT_THROW(ReadCollectionOrZero<std::int64_t>(A("5"), "a"), JsonError);
}

}  // namespace orvik::generic::testing_reads
