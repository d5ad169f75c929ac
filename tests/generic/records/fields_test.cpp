/*
 * Covers records that list their members once through ORVIK_FIELDS and are then read, written,
 * copied and converted to text maps from that list. JSON text is parsed into a Json value,
 * ReadRecord or FillRecord moves it into members, and WriteRecord goes the other way. Reading is
 * lenient about absent and unknown names but strict about value types, and a failure names the
 * path to the faulty value. Letter carries most cases, with Reward nested inside it, while
 * Schedule adds dates and maps with integer keys.
 */
#include "generic/records/fields.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "generic/numbers/quad.h"
#include "generic/records/date_time_fields.h"

namespace orvik::generic::testing_records {

ORVIK_ENUM(Element, std::uint8_t, None = 0, Fire = 1, Water = 2)

struct Reward {
  std::int32_t amount = 0;
  Quad gold;

  ORVIK_FIELDS(Reward, {"amount", &Reward::amount}, {"gold", &Reward::gold})
};

struct Letter {
  std::int64_t id = 0;
  std::string title = "untitled";
  Element element = Element::None;
  std::vector<std::int32_t> levels;
  std::optional<Reward> reward;
  OrderedMap<std::string, double> weights;
  bool read = false;
  // Left out of the list below on purpose of the copy test: reading, writing and copying do not
  // touch it.
  int unlisted = 0;

  // Only id is marked Required; the other members may be absent from the input and then keep what
  // they hold. The order here is also the order in which fields are written.
  ORVIK_FIELDS(Letter, {"id", &Letter::id, Required}, {"title", &Letter::title},
               {"element", &Letter::element}, {"levels", &Letter::levels}, {"reward", &Letter::reward},
               {"weights", &Letter::weights}, {"read", &Letter::read})
};

TEST(Records, ReadWriteRoundTrip) {
  // The input mixes in cases that writing normalises: the lower-case enum name comes back as Fire,
  // the weight 1 as 1.0, and the unlisted names $type and extra are skipped and not written back.
  Json json = ParseJson(
      R"({"id":7,"title":"Hi","element":"fire","levels":[1,2],"reward":{"amount":3,"gold":{"e":-63}},)"
      R"("weights":{"b":0.5,"a":1},"read":true,"$type":"Evil.Type, Assembly","extra":1})");
  Letter letter = ReadRecord<Letter>(json);
  EXPECT_EQ(letter.id, 7);
  EXPECT_EQ(letter.title, "Hi");
  EXPECT_EQ(letter.element, Element::Fire);
  EXPECT_EQ(letter.levels, (std::vector<std::int32_t>{1, 2}));
  ASSERT_TRUE(letter.reward.has_value());
  EXPECT_EQ(letter.reward->gold, Quad::One);
  // The map keeps the order of the input, so b stays ahead of a and is not sorted behind it.
  EXPECT_EQ(letter.weights.At(0).first, "b");
  EXPECT_TRUE(letter.read);
  EXPECT_EQ(WriteJson(WriteRecord(letter)),
            R"({"id":7,"title":"Hi","element":"Fire","levels":[1,2],"reward":{"amount":3,"gold":{"e":-63}},)"
            R"("weights":{"b":0.5,"a":1.0},"read":true})");
  EXPECT_EQ(ReadRecord<Letter>(WriteRecord(letter)).weights, letter.weights);
}

TEST(Records, MissingAndNullKeepTheMemberValue) {
  Letter letter;
  letter.title = "kept";
  // An explicit null for title is treated like an absent field, so the value set beforehand
  // survives.
  FillRecord(ParseJson(R"({"id":1,"title":null})"), letter);
  EXPECT_EQ(letter.title, "kept");
  EXPECT_FALSE(letter.reward.has_value());
}

struct Failure {
  const char* text;
  const char* message;
  // GoogleTest finds this by argument-dependent lookup and prints the message for a parameter
  // instead of the struct's raw bytes.
  friend void PrintTo(const Failure& failure, std::ostream* out) { *out << failure.message; }
};

class RecordFailures : public testing::TestWithParam<Failure> {};

TEST_P(RecordFailures, NameTheField) {
  try {
    ReadRecord<Letter>(ParseJson(GetParam().text));
    // Reached only if reading raised nothing. An exception of another type passes the handler and
    // fails the test through the framework.
    FAIL() << GetParam().text;
  } catch (const JsonError& error) {
    EXPECT_EQ(std::string(error.what()), GetParam().message);
  }
}

// Each level adds its own prefix: the record and field, then the index in a list, or the inner
// record and its field. In the range case, 4294967296 is 2 to the power 32 and cannot fit an
// int32_t.
INSTANTIATE_TEST_SUITE_P(
    Messages, RecordFailures,
    testing::Values(
        Failure{R"({"title":"x"})", "Letter: the required field 'id' is missing"},
        Failure{R"({"id":1.5})", "Letter.id: Expected an integer but found double"},
        Failure{R"({"id":1,"levels":[1,"2"]})", "Letter.levels: [1]: Expected an integer but found text"},
        Failure{R"({"id":1,"levels":[4294967296]})", "Letter.levels: [0]: Value 4294967296 is out of range"},
        Failure{R"({"id":1,"element":"Air"})", "Letter.element: 'Air' is not a value of Element"},
        Failure{R"({"id":1,"reward":{"amount":"3"}})",
                "Letter.reward: Reward.amount: Expected an integer but found text"},
        Failure{"[1]", "Letter: expected an object but found array"}));

TEST(Records, UnnamedEnumValueRoundTrips) {
  Letter letter;
  // No enumerator has the value 42, so there is no name to write, yet the number must survive the
  // trip.
  letter.element = static_cast<Element>(42);
  EXPECT_EQ(ReadRecord<Letter>(WriteRecord(letter)).element, static_cast<Element>(42));
}

TEST(Records, CopyFieldsCopiesOnlyTheList) {
  Letter from;
  from.id = 5;
  from.levels = {9};
  from.unlisted = 3;
  Letter to;
  CopyFields(from, to);
  EXPECT_EQ(to.id, 5);
  EXPECT_EQ(to.levels, from.levels);
  EXPECT_EQ(to.unlisted, 0);
}

TEST(Records, TextMaps) {
  // The texts show what conversion tolerates: blanks around a number, any letter case for a bool
  // or enum name, JSON text for a list, and a key that matches no field.
  std::map<std::string, std::string, std::less<>> texts{{"id", " 12 "},      {"title", "Name"},
                                                        {"read", "TRUE"},    {"element", "water"},
                                                        {"levels", "[3,4]"}, {"x", "y"}};
  Letter letter;
  Letter::Fields().FillFromText(texts, &letter);
  EXPECT_EQ(letter.id, 12);
  EXPECT_TRUE(letter.read);
  EXPECT_EQ(letter.element, Element::Water);
  EXPECT_EQ(letter.levels, (std::vector<std::int32_t>{3, 4}));
  // A text that does not convert leaves the type's default, not the old value.
  texts = {{"id", "twelve"}};
  // Only id is present this time. The other members keep their values, which the dump below
  // confirms with the title and element read earlier.
  Letter::Fields().FillFromText(texts, &letter);
  EXPECT_EQ(letter.id, 0);
  std::map<std::string, std::string, std::less<>> dumped;
  Letter::Fields().DumpToText(&letter, dumped);
  EXPECT_EQ(dumped["title"], "Name");
  EXPECT_EQ(dumped["element"], "Water");
  EXPECT_EQ(dumped["read"], "True");
}

struct Schedule {
  DateTime start;
  OrderedMap<std::int32_t, std::string> names;

  ORVIK_FIELDS(Schedule, {"start", &Schedule::start}, {"names", &Schedule::names})
};

TEST(Records, DateTimesAndMapsWithOtherKeys) {
  Schedule schedule;
  // The extra 250 milliseconds are there to be lost, since the written form stops at whole
  // seconds.
  schedule.start = DateTime(2021, 3, 4, 5, 6, 7) + TimeSpan::FromMilliseconds(250);
  schedule.names.Set(1, "x");
  // JSON object keys must be text, so a map with integer keys is written as a list of k and v
  // pairs. Reading accepts that list as well as an object whose keys are numbers in text form.
  EXPECT_EQ(WriteJson(WriteRecord(schedule)),
            R"({"start":"2021-03-04 05:06:07Z","names":[{"k":1,"v":"x"}]})");
  Schedule back = ReadRecord<Schedule>(WriteRecord(schedule));
  EXPECT_EQ(back.start, DateTime(2021, 3, 4, 5, 6, 7));  // no fraction of a second is written
  EXPECT_EQ(back.names, schedule.names);
  Schedule fromObject =
      ReadRecord<Schedule>(ParseJson(R"({"start":"2021-03-04T05:06:07.5Z","names":{"1":"x"}})"));
  EXPECT_EQ(fromObject.names, schedule.names);
  EXPECT_EQ(fromObject.start, DateTime(2021, 3, 4, 5, 6, 7));
  // Month and day need two digits each, and a pair needs its v as well as its k; both lapses are
  // errors, not defaults.
  EXPECT_THROW(ReadRecord<Schedule>(ParseJson(R"({"start":"2021-3-4"})")), JsonError);
  EXPECT_THROW(ReadRecord<Schedule>(ParseJson(R"({"names":[{"k":1}]})")), JsonError);
}

TEST(Records, FillFromTextNeedsAnObject) {
  Letter letter;
  letter.id = 3;
  // A list is refused through the return value and leaves the record as it was, whereas ReadRecord
  // throws for the same input.
  EXPECT_FALSE(FillRecordFromText("[1]", letter));
  EXPECT_EQ(letter.id, 3);
  EXPECT_TRUE(FillRecordFromText(R"({"id":4})", letter));
  EXPECT_EQ(letter.id, 4);
}

}  // namespace orvik::generic::testing_records
