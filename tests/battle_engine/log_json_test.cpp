/*
 * Checks the readers that turn parsed log JSON into typed values. Each getter takes a dictionary,
 * a key and, for scalars, a default, and the cases separate an absent value, a convertible one and
 * one that must throw. The content guard is checked last, through the kinds its exception carries.
 */
#include "battle_engine/log_json.h"

#include <gtest/gtest.h>

#include "log_fixtures.h"

namespace orvik::battle_engine {
namespace {

using testing::J;

TEST(LogJsonTest, IntegerConversions) {
  // 18446744073709551615 is one past what an unsigned 64-bit value can wrap to, so it is out of
  // range for a long as well as an int.
  Json dict = J(R"({"null": null, "int": 5, "half": 5.5, "lowhalf": 4.5, "text": "12", "word": "x",
                    "big": 3000000000, "yes": true, "huge": 18446744073709551615})");
  EXPECT_EQ(GetInt(dict, "missing", 7), 7);
  EXPECT_EQ(GetInt(dict, "null", 7), 7);
  EXPECT_EQ(GetInt(dict, "int", 7), 5);
  // Halves round to the even neighbour: 5.5 gives 6, but 4.5 gives 4.
  EXPECT_EQ(GetInt(dict, "half", 7), 6);
  EXPECT_EQ(GetInt(dict, "lowhalf", 7), 4);
  EXPECT_EQ(GetInt(dict, "text", 7), 12);
  EXPECT_EQ(GetInt(dict, "yes", 7), 1);
  EXPECT_THROW(GetInt(dict, "word", 7), FormatError);
  EXPECT_THROW(GetInt(dict, "big", 7), OverflowError);
  EXPECT_EQ(GetLong(dict, "big", 0), 3000000000);
  EXPECT_THROW(GetLong(dict, "huge", 0), OverflowError);
  EXPECT_TRUE(GetBool(dict, "int", false));
  EXPECT_THROW(GetInt(J(R"({"k": [1]})"), "k", 0), InvalidCastError);
}

TEST(LogJsonTest, EnumerationsFromNumbersAndNames) {
  EXPECT_EQ(GetEnum(J(R"({"content_type": 3})"), "content_type", ContentType{}), ContentType::BonusResult);
  EXPECT_EQ(GetEnum(J(R"({"content_type": "bonusresult"})"), "content_type", ContentType{}),
            ContentType::BonusResult);
  // A number without a named member is kept as it is, whereas an unknown name throws.
  EXPECT_EQ(ToUnderlying(GetEnum(J(R"({"content_type": 9})"), "content_type", ContentType{})), 9);
  EXPECT_EQ(ToUnderlying(GetEnum(J(R"({"s": "Vampire, lazy"})"), "s", CardStatusMask::None)), 5);
  EXPECT_THROW(GetEnum(J(R"({"s": "nope"})"), "s", CardStatusMask::None), ArgumentError);
}

TEST(LogJsonTest, ListsDictionariesAndTheContentGuard) {
  Json dict = J(R"({"obj": {}, "list": [{}, null, 1], "null": null})");
  EXPECT_THROW(GetList(dict, "obj"), InvalidCastError);
  EXPECT_EQ(GetList(dict, "missing"), nullptr);
  EXPECT_EQ(GetList(dict, "null"), nullptr);
  EXPECT_THROW(GetDictionary(dict, "list"), InvalidCastError);
  const auto& list = *GetList(dict, "list");
  EXPECT_NE(AsDictionary(list[0]), nullptr);
  EXPECT_EQ(AsDictionary(list[1]), nullptr);
  EXPECT_THROW(AsDictionary(list[2]), InvalidCastError);
  try {
    BeginDeserialization(J("{}"), ContentType::AttackResult);
    FAIL();
  } catch (const WrongContentTypeException<ContentType>& e) {
    EXPECT_EQ(e.Expected, ContentType::AttackResult);
    // The dictionary has no content_type, which reads as 0, the RoundResult kind.
    EXPECT_EQ(e.Received, ContentType::RoundResult);
    EXPECT_STREQ(e.what(), "Wrong abiltiy type: expected AttackResult, got RoundResult");
  }
}

}  // namespace
}  // namespace orvik::battle_engine
