/*
 * Checks how cards, their snapshots and battler cards are read from JSON, including alternative
 * keys, malformed elements and missing values. It also covers what snapshots share: a list element
 * and its base data use one config object, assignment shares the stats, and Copy detaches them.
 * The comparison of two snapshots is tested for the differences it lets pass and for the text it
 * reports.
 */
#include "model/battler/card_data.h"

#include <gtest/gtest.h>

#include "model/battler/battler_card_data.h"

namespace orvik::model {
namespace {

using battle_engine::StatType;
using generic::ParseJson;

// Each value has a long and a short key. The first input holds both "stars": 2 and "str": 9, and
// the result 2 shows that the long one wins. Hit points are the config's 100 times the stack of 3,
// which gives 300.
TEST(CardData, ReadsLongKeysBeforeShortOnesAndSetsHitPointsFromTheStack) {
  auto config = std::make_shared<battle_engine::CardConfig>();
  config->Set(StatType::HP, 100);
  auto longKeys = CardData::FromDict(
      ParseJson(
          R"({"stars": 2, "guild_rank": 3, "rarity": 4, "valor_rank": 5, "cap": 6, "count": 3, "str": 9})"),
      config);
  auto shortKeys = CardData::FromDict(
      ParseJson(R"({"str": 2, "gps": 3, "rar": 4, "val": 5, "cap": 6, "cnt": 3})"), config);
  for (const auto& card : {longKeys, shortKeys}) {
    EXPECT_EQ(card->Stars(), 2);
    EXPECT_EQ(card->GuildPoints(), 3);
    EXPECT_EQ(card->Rarity(), 4);
    EXPECT_EQ(card->Valor(), 5);
    EXPECT_EQ(card->Cap(), 6);
    EXPECT_EQ(card->Count(), 3);
    EXPECT_EQ(card->Hp(), 300);
  }
  // An explicit current_hp of 0 overrides the stack: the count drops from 3 to 0 along with the
  // hit points.
  auto dead = CardData::FromDict(ParseJson(R"({"count": 3, "current_hp": 0})"), config);
  EXPECT_EQ(dead->Count(), 0);
  EXPECT_EQ(dead->Hp(), 0);
  EXPECT_EQ(CardData::FromMaybeDict(generic::Json()), nullptr);
}

// Builds one snapshot element, with the given text spliced in at its top level. That text must
// begin with a comma, as it follows the effects list directly. The blank user id, the id that is
// no number and the null effect are there to exercise the fallbacks.
generic::Json Element(const char* stats) {
  std::string text =
      R"({"conf": {"config_id": 7, "hp": 50, "class": 10, "race": 20}, "base": {"count": 2}, "curr": {"count": 1},
    "user_id": " ", "id": "x", "efcts": [10, null])";
  text += stats;
  text += "}";
  return ParseJson(text);
}

TEST(CardSnapshot, ParsesAListSharingOneConfigAndEmptiesItOnAnyMalformedElement) {
  generic::Json list = generic::Json::MakeArray();
  list.Push(generic::Json());
  list.Push(Element(R"(, "atk": 5, "hp": 40)"));
  std::vector<CardSnapshot> snapshots = CardSnapshot::ParseList(list);
  ASSERT_EQ(snapshots.size(), 2u);
  // A null element keeps its place as an empty snapshot, unlike a malformed one, which empties the
  // whole list.
  EXPECT_TRUE(snapshots[0].IsEmpty());
  const CardSnapshot& card = snapshots[1];
  EXPECT_EQ(card.Id(), 7);
  // The addresses are compared, since the snapshot and its base must refer to the same config
  // object and not to equal ones.
  EXPECT_EQ(&card.Config(), &card.BaseData()->Config());
  // The count 1 comes from "curr", not from the 2 in "base". In the same way the limit of 40 is
  // the element's own "hp", while 50 is that of the config.
  EXPECT_EQ(card.Count(), 1);
  EXPECT_EQ(card.HpLimit(), 40);
  EXPECT_EQ(card.BaseHpLimit(), 50);
  EXPECT_EQ(card.OwnerId, CardSnapshot::EmptyOwnerId());
  EXPECT_EQ(card.CardID, 0);
  EXPECT_EQ(*card.Effects,
            (battle_engine::EffectList{battle_engine::Effect::Poison, battle_engine::Effect::None}));
  // Wisdom is not given in the element, yet it is present in the stats with the value 0.
  EXPECT_EQ(*card.Stats->Find(StatType::WIS), 0);

  // A snapshot without "hp" has no hit-point limit of its own.
  EXPECT_EQ(CardSnapshot::ParseList(ParseJson("[" + generic::WriteJson(Element(R"(, "atk": 5)")) + "]"))[0]
                .HpLimit(),
            0);
  for (const char* bad : {"[1, {}]", "[]", R"([{"conf": {}, "base": {}}])", "5"})
    EXPECT_TRUE(CardSnapshot::ParseList(ParseJson(bad)).empty()) << bad;
}

TEST(CardSnapshot, CopyDetachesTheStatsAndAssignmentShares) {
  CardSnapshot original =
      CardSnapshot::ParseList(ParseJson("[" + generic::WriteJson(Element(R"(, "atk": 5)")) + "]"))[0];
  CardSnapshot shared = original;
  CardSnapshot copied = CardSnapshot::Copy(original);
  // Changing the original after both were made tells them apart: the assigned snapshot sees 99,
  // the copied one still has 5.
  original.Stats->Set(StatType::ATK, 99);
  EXPECT_EQ(*shared.Stats->Find(StatType::ATK), 99);
  EXPECT_EQ(*copied.Stats->Find(StatType::ATK), 5);
  EXPECT_NE(copied.BaseData(), original.BaseData());
  EXPECT_EQ(copied.Id(), 7);
}

TEST(CardSnapshot, CheckReportsTheFirstDifferenceAndToleratesTheLargeOffByOne) {
  auto base = std::make_shared<CardData>();
  auto config = std::make_shared<battle_engine::CardConfig>();
  config->SetConfigId(3);
  base->SetConfig(config);
  CardSnapshot a(base), b(base);
  // Gives the first snapshot a stat map of its own, so that the values set on it below cannot
  // reach the second one.
  a.Stats = std::make_shared<battle_engine::StatMap>(*a.Stats);
  std::string report;
  EXPECT_TRUE(CardSnapshot::Check(0, a, b, &report));

  // At this size a difference of 1 passes: 1500000001 against 1500000000 still counts as equal.
  a.Stats->Set(StatType::ATK, 1500000001);
  b.Stats->Set(StatType::ATK, 1500000000);
  EXPECT_TRUE(CardSnapshot::Check(0, a, b));
  // Makes the attack equal again, so the power written to the first snapshot alone is the only new
  // difference, and the check lets it pass.
  b.Stats->Set(StatType::ATK, 1500000001);
  a.Stats->Set(StatType::POW, 1);
  EXPECT_TRUE(CardSnapshot::Check(0, a, b));

  a.GuildPointsValue = 4;
  EXPECT_FALSE(CardSnapshot::Check(2, a, b, &report));
  EXPECT_EQ(report, "Different guildpoints for snapshots: animated 4 vs target0");
  // An empty first snapshot is reported as such, before any of its values are compared, and
  // replaces the earlier text in the report.
  EXPECT_FALSE(CardSnapshot::Check(0, CardSnapshot(), b, &report));
  EXPECT_EQ(report, "First snapshot is empty");
}

TEST(BattlerCardData, ReadsFallbackKeysAndMarksTheUnsecuredOnes) {
  // Without "battler_id" the id falls back to "config_id". The cap is read from "us_cap", which
  // sets its unsecured flag, while the talents flag stays off. Among the runes null becomes 0 and
  // the text "4" becomes the number 4.
  auto card = BattlerCardData::Parse(ParseJson(R"({"config_id": 7, "us_cap": 3, "runes": [1, null, "4"],
    "user": {"id": "u", "name": null}})"));
  ASSERT_TRUE(card);
  EXPECT_EQ(card->Id, 7);
  EXPECT_EQ(card->Cap, 3);
  EXPECT_TRUE(card->UnsecuredCap);
  EXPECT_FALSE(card->UnsecuredTalents);
  EXPECT_EQ(card->Runes, (std::vector<std::int32_t>{1, 0, 4}));
  ASSERT_TRUE(card->Owner);
  EXPECT_EQ(card->Owner->Id, "u");
  EXPECT_EQ(card->Owner->Name, std::nullopt);
  // A copied card points to the same owner object instead of getting one of its own.
  EXPECT_EQ(card->Copy().Owner, card->Owner);
  EXPECT_EQ(BattlerCardData::Parse(ParseJson(R"({"battler_id": 5, "config_id": 7})"))->Id, 5);
  EXPECT_FALSE(BattlerCardData::Parse(generic::Json()));

  auto shared = SharedCard::ParseList(
      ParseJson(R"([{"id": "s", "hero": {"battler_id": 2}, "party": {"entity_id": "e"}}, 4])"));
  ASSERT_TRUE(shared);
  // The bare number 4 in the list is dropped without spoiling the valid element before it.
  ASSERT_EQ(shared->size(), 1u);
  EXPECT_EQ((*shared)[0].Card->Id, 2);
  EXPECT_EQ((*shared)[0].Party->EntityId, "e");
}

}  // namespace
}  // namespace orvik::model
