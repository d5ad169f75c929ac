/*
 * Checks the static deck helper against a small in-memory world built from two CSV strings, one of
 * cards and one of constants. The tests build parties by hand, pass them to the helper and compare
 * what comes back: copies, validity, power, turn order, display rows and save pairs. Config, card
 * lookup and power come from the fixture base, so the expected numbers depend on the card rows and
 * constants below. GoogleTest builds a new fixture for every test, so no state carries over.
 */
#include "features/battler/decks/battler_deck_helper.h"

#include <gtest/gtest.h>

#include "support/selector_world.h"

namespace orvik::features::battler {
namespace {

using model::BattlerCardData;
using model::BattlerDeckParty;

// Card 1: a hero card of the fixture's hero 2 (loot 401, agility 10); 2: a unit (loot 902, agility 1,
// power 5); 3 to 6: guns of agility 50, 80, 30 and 20 (power 5 each).
constexpr std::string_view kCards =
    "1;;;;hero;401;0;10;50;;;;100;10;10;10;10;10;0;1;CARD_1;0;\n"
    "2;;;;unit;902;0;30;20;;;;10;1;1;1;1;5;0;1;CARD_2;0;\n"
    "3;;;;gun;903;0;30;20;;;;10;1;1;1;50;5;0;1;CARD_3;0;\n"
    "4;;;;gun;904;0;30;20;;;;10;1;1;1;80;5;0;1;CARD_4;0;\n"
    "5;;;;gun;905;0;30;20;;;;10;1;1;1;30;5;0;1;CARD_5;0;\n"
    "6;;;;gun;906;0;30;20;;;;10;1;1;1;20;5;0;1;CARD_6;0;\n";
// The party count of 3 and party size of 2 reappear as literal arguments and expected sizes in the
// tests, so a change here has to be matched there.
constexpr std::string_view kConstants =
    "key;value\nbattler_units_limit;100\nbattler_units_min;50\nbattler_parties;3\nbattler_party_size;2\n";

BattlerCardData Card(std::int32_t id, std::int64_t count = 1) {
  return BattlerCardData{.Id = id, .Count = count};
}

class DeckHelperTest : public ::testing::Test, protected testing::SelectorWorld {
 protected:
  DeckHelperTest() : SelectorWorld(kCards, kConstants) {}
  const config::IBattlerConfig& Config() const { return world.battlerConfig; }
};

TEST_F(DeckHelperTest, ACopyIsPaddedHasItsOwnSlotsAndCountsTheAttackUnits) {
  model::BattlerDeck deck;
  deck.AttacksLeft = 4;
  deck.HasRemoteDecks = true;
  deck.AttackParties = {BattlerDeckParty{{Card(2, 7), Card(3)}},
                        BattlerDeckParty{{Card(2, 5), std::nullopt}}};
  deck.DefenseParties = {BattlerDeckParty{{Card(4), Card(2, 9)}}};
  // The stale entry for id 99 shows that the map is rebuilt, not added to. Only attack stacks
  // count: card 2 gives 7 + 5 = 12, and the 9 in the defence party is left out.
  BattlerDeckHelper::Units units{{99, 1}};
  model::BattlerDeck copy = BattlerDeckHelper::CopyDeck(deck, Config(), &units);
  // One or two parties go in and three come out, padded to the configured count. These are asserts
  // because the indexing below relies on the size.
  ASSERT_EQ(copy.AttackParties.size(), 3u);
  ASSERT_EQ(copy.DefenseParties.size(), 3u);
  EXPECT_EQ(copy.AttacksLeft, 4);
  EXPECT_TRUE(copy.HasRemoteDecks);
  EXPECT_EQ(units, (BattlerDeckHelper::Units{{2, 12}, {3, 1}}));
  // Clearing a slot in the copy must leave the source deck untouched.
  copy.AttackParties[0].Cards[0].reset();
  EXPECT_TRUE(deck.AttackParties[0].Cards[0].has_value());

  // Copying a side onto the other drops its units.
  const auto defence = BattlerDeckHelper::CopyParties(Config(), deck.AttackParties, false);
  EXPECT_FALSE(defence[0].Cards[0].has_value());
  EXPECT_EQ(defence[0].Cards[1]->Id, 3);
  EXPECT_FALSE(defence[1].Cards[0].has_value());
}

TEST_F(DeckHelperTest, ASideIsValidOnlyWithEveryPartyFullOfAcceptedCards) {
  const auto full = [](std::int64_t units) {
    return model::BattlerDeckParties(3, BattlerDeckParty{{Card(2, units), Card(3)}});
  };
  struct Case {
    const char* name;
    model::BattlerDeckParties parties;
    std::int64_t limit;
    bool allowInactive;
    bool valid;
  };
  // The broken variants start from a side that passes and change one thing, so a refusal can only
  // come from that change.
  model::BattlerDeckParties withEmpty = full(5);
  withEmpty[2].Cards[1].reset();
  model::BattlerDeckParties shortParty = full(5);
  shortParty[1].Cards.pop_back();
  model::BattlerDeckParties unknownHero = full(5);
  unknownHero[0].Cards[0] = Card(1);  // hero 2 is not owned
  model::BattlerDeckParties zeroId = full(5);
  // Id 0 is refused even with inactive cards allowed: the flag lifts the hero check, not the need
  // for a card.
  zeroId[0].Cards[0] = Card(0);
  const Case cases[] = {
      {"full", full(5), 100, false, true},
      {"too few parties", model::BattlerDeckParties(2, full(5)[0]), 100, false, false},
      {"an empty slot", withEmpty, 100, false, false},
      {"a short party", shortParty, 100, false, false},
      {"over the units limit", full(101), 100, false, false},
      {"no limit for the defence", full(101), INT64_MAX, false, true},
      {"a hero not working", unknownHero, 100, false, false},
      {"a hero not working, inactive allowed", unknownHero, 100, true, true},
      {"no card id, inactive allowed", zeroId, 100, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BattlerDeckHelper::ValidateParty(former, 3, 2, c.parties, c.limit, c.allowInactive), c.valid)
        << c.name;
}

TEST_F(DeckHelperTest, PowerCountsAStackTimesItsCountAndAnEmptyStackOnce) {
  // The unit's power is read from the world instead of being written as a number. It must be above
  // zero, or the comparison with 7 * one would prove nothing.
  const std::int64_t one = former.GetPower(2, 0, 0, 0, 0, 1);
  ASSERT_GT(one, 0);
  // Counts 0, 1 and 5 weigh 1 + 1 + 5 = 7, and the empty slot adds nothing.
  const BattlerDeckParty party{{Card(2, 0), Card(2, 1), Card(2, 5), std::nullopt}};
  EXPECT_EQ(BattlerDeckHelper::CalculatePower(former, &party, false), 7 * one);
  EXPECT_EQ(BattlerDeckHelper::CalculatePower(former, nullptr, false), 0);
  const BattlerDeckParty hero{{Card(1)}};
  // The hero is not owned, so it adds power only when the last argument is true.
  EXPECT_EQ(BattlerDeckHelper::CalculatePower(former, &hero, false), 0);
  EXPECT_GT(BattlerDeckHelper::CalculatePower(former, &hero, true), 0);
}

TEST_F(DeckHelperTest, TurnsAlternateFastestFirstAndTheFirstSideWinsATie) {
  // First side 50 and 20, own side 80 and 30: the own side leads.
  const BattlerDeckParty first{{Card(3), Card(6)}};
  const BattlerDeckParty own{{Card(5), Card(4)}};
  // Keys are slots: the first side uses its index, the own side adds the party size of 2. Values
  // are turns from 0. Agility 80 is own slot 1, so key 3 gets turn 0; then the sides alternate 50,
  // 30, 20 as keys 0, 2 and 1.
  EXPECT_EQ(BattlerDeckHelper::GetPartiesOrders(former, 2, &first, &own),
            (std::map<std::int32_t, std::int32_t>{{3, 0}, {0, 1}, {2, 2}, {1, 3}}));
  // A tie at the top: the first side leads; a side with one card leaves no gap.
  const BattlerDeckParty tieFirst{{Card(6), Card(4)}};
  const BattlerDeckParty tieOwn{{Card(4)}};
  // Both sides lead with agility 80, so key 1 goes before key 2. The own side is then used up, and
  // the first side's remaining card takes turn 2 directly.
  EXPECT_EQ(BattlerDeckHelper::GetPartiesOrders(former, 2, &tieFirst, &tieOwn),
            (std::map<std::int32_t, std::int32_t>{{1, 0}, {2, 1}, {0, 2}}));
  EXPECT_EQ(BattlerDeckHelper::GetPartiesOrders(former, 2, &first, nullptr),
            (std::map<std::int32_t, std::int32_t>{{0, 0}, {1, 1}}));
}

TEST_F(DeckHelperTest, RowsNumberTurnsFromOneAndOfferOnlyTheMovesThatExist) {
  const model::BattlerDeckParties opponent = {BattlerDeckParty{{Card(3), Card(6)}},
                                              BattlerDeckParty{{Card(3), std::nullopt}}};
  const model::BattlerDeckParties own = {BattlerDeckParty{{Card(5), Card(4)}}};
  // Two opponent parties and one own party still give three rows; a side without a party at that
  // index has an empty card list.
  const auto rows = BattlerDeckHelper::GetBasePartyDatas(former, selector, 3, 2, opponent, &own);
  ASSERT_EQ(rows.size(), 3u);
  ASSERT_EQ(rows[0].Cards.size(), 2u);
  EXPECT_EQ(rows[0].Cards[0]->Order, 2);
  EXPECT_EQ(rows[0].Cards[1]->Order, 4);
  EXPECT_EQ(rows[0].OwnCards[1]->Order, 1);
  // Cards 3 and 6 differ only in agility, which does not affect power, so the row is worth twice
  // one gun.
  EXPECT_EQ(rows[0].Value, 2 * former.GetPower(3, 0, 0, 0, 0, 1));
  EXPECT_TRUE(rows[0].IsValid);
  EXPECT_FALSE(rows[1].IsValid);
  EXPECT_TRUE(rows[1].OwnCards.empty());
  EXPECT_FALSE(rows[2].IsValid);
  EXPECT_TRUE(rows[2].Cards.empty());
  // Moves depend on the row's position, not its content: the first row cannot go up and the last
  // cannot go down, while the invalid middle row can do both.
  EXPECT_EQ(
      (std::vector<bool>{rows[0].ShuffleTopEnabled, rows[1].ShuffleTopEnabled, rows[2].ShuffleTopEnabled}),
      (std::vector<bool>{false, true, true}));
  EXPECT_EQ((std::vector<bool>{rows[0].ShuffleBottomEnabled, rows[1].ShuffleBottomEnabled,
                               rows[2].ShuffleBottomEnabled}),
            (std::vector<bool>{true, true, false}));
}

TEST_F(DeckHelperTest, ASaveSendsLootIdsWithAStackOnlyForUnits) {
  const model::BattlerDeckParties parties = {BattlerDeckParty{{Card(2, 40), Card(3, 7)}},
                                             BattlerDeckParty{{std::nullopt, Card(77)}}};
  const DeckPairs pairs = BattlerDeckHelper::SerializePartyToSave(parties, Config());
  // Unlike a copy, a save is not padded: two parties in, two out.
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0][0], (std::pair<std::int64_t, std::int64_t>(902, 40)));
  // The gun's count of 7 is ignored and sent as 1.
  EXPECT_EQ(pairs[0][1], (std::pair<std::int64_t, std::int64_t>(903, 1)));
  EXPECT_FALSE(pairs[1][0].has_value());
  // Card 77 is not in the card table, so it is saved like an empty slot and the positions stay
  // aligned.
  EXPECT_FALSE(pairs[1][1].has_value());
}

}  // namespace
}  // namespace orvik::features::battler
