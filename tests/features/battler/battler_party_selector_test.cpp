/*
 * Runs the party selector against a hero, a unit and a gun card and checks stock limits, slider
 * limits, party slots and the deck that is shown. Tests set the stock in loot.held or the bonus in
 * stats, ask the selector and compare plain numbers. A party is a list of optional cards in which
 * an empty slot keeps its place, so several checks go by position.
 */
#include "features/battler/parties/battler_party_selector.h"

#include <gtest/gtest.h>

#include "support/selector_world.h"

namespace orvik::features::battler {
namespace {

using generic::Quad;
using model::BattlerCardData;
using Party = BattlerPartySelector::Party;

// Card 1: a hero card of the fixture's hero 2 (loot 401); 2: a unit (loot 902); 3: a gun (loot 903).
constexpr std::string_view kCards =
    "1;;;;hero;401;0;10;50;;;;100;10;10;10;10;10;0;1;CARD_1;0;\n"
    "2;;;;unit;902;0;30;20;;;;10;1;1;1;1;5;0;1;CARD_2;0;\n"
    "3;;;;gun;903;0;30;20;;;;10;1;1;1;1;5;0;1;CARD_3;0;\n";

class PartySelectorTest : public ::testing::Test, protected testing::SelectorWorld {
 protected:
  PartySelectorTest() : SelectorWorld(kCards) {}

  const model::BattlerHeroUIInfo& Info(std::int32_t id) {
    // The info is copied into a map because the caller gets a reference: map entries stay where
    // they are when other ids are added. Asking for the same id again overwrites the entry that an
    // earlier reference points to.
    infos[id] = *former.GetInfo(id, nullptr, false, 1);
    return infos[id];
  }

  std::map<std::int32_t, model::BattlerHeroUIInfo> infos;
};

TEST_F(PartySelectorTest, TheUnitsLimitTakesTheBonusAndTheMaxLimitStaysWithinIt) {
  stats.bonus = 20;
  EXPECT_EQ(selector.UnitsLimit(), 120);
  const auto& unit = *world.battlerConfig.GetHeroEntry(2);
  loot.held[902] = 500;
  EXPECT_EQ(selector.CalculateMaxLimit(unit, 0, 0), 120);
  loot.held[902] = 30;
  // The second argument is added to the stock and the third taken off: 30 + 10 - 5 gives 35, still
  // under the limit of 120. The next case would come to 30 + 0 - 90 = -60 and is held at 0.
  EXPECT_EQ(selector.CalculateMaxLimit(unit, 10, 5), 35);
  EXPECT_EQ(selector.CalculateMaxLimit(unit, 0, 90), 0);
}

TEST_F(PartySelectorTest, TheLeagueCounterGivesAHeroOnceAndUnitsOfTheStockLeft) {
  loot.held[902] = 40;
  const BattlerPartySelector::Counts selected = {{2, 15}}, used = {{2, 10}}, start = {{2, 5}};
  const auto counter = selector.LeagueCardCounter(&selected, &used, &start);
  EXPECT_EQ(counter(*world.battlerConfig.GetHeroEntry(1)), Quad(1));
  // Selected and used units leave the stock and those the party started with come back: 40 - 15 -
  // 10 + 5 = 20. With 5 held the same sum is -15, which is expected as zero.
  EXPECT_EQ(counter(*world.battlerConfig.GetHeroEntry(2)), Quad(20));
  loot.held[902] = 5;
  EXPECT_EQ(counter(*world.battlerConfig.GetHeroEntry(2)), Quad::Zero);
}

TEST_F(PartySelectorTest, OnlyCardsInStockAreOfferedWithTheirPower) {
  loot.held[902] = 40;
  const auto cards = selector.SelectCards([](const auto&) { return true; },
                                          selector.LeagueCardCounter(nullptr, nullptr, nullptr), false,
                                          BattlerPartySelector::Mode::Default);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(cards[0].Entry->ID, 2);
  EXPECT_EQ(cards[0].Count, 40);
  // Power is that of the whole stack, 40 times the power of one unit.
  EXPECT_EQ(cards[0].Power, 40 * cards[0].Info->Power);
}

TEST_F(PartySelectorTest, ARealmPartyTakesAThinStackOnlyWhereItStandsAlready) {
  loot.held[902] = 30;
  const auto limits = selector.CalculateCardEntityLimits(Info(2), Party{});
  // The 30 held fall short of the 50 in this limit, so the slider is locked for an empty party.
  // The same stock is allowed once the party already holds card 2.
  EXPECT_EQ(limits, (BattlerSliderLimit{30, 50, 30, false, 50}));
  const Party holding = {BattlerCardData{.Id = 2, .Count = 30}};
  EXPECT_TRUE(selector.CalculateCardEntityLimits(Info(2), holding).interactable);
  // Guns never go to a realm party, nor to the league.
  EXPECT_EQ(selector.CalculateCardEntityLimits(Info(3), Party{}), BattlerSliderLimit{});
  EXPECT_EQ(selector.CalculateCardLeaguesLimits(Info(3), Party{}, nullptr, nullptr), BattlerSliderLimit{});
}

TEST_F(PartySelectorTest, CardsGoIntoAndOutOfPartiesOfAFixedSize) {
  Party party = {BattlerCardData{.Id = 2, .Count = 5}};
  selector.AddCardToParty(BattlerCardData{.Id = 2, .Count = 9}, party, 3, false);
  ASSERT_EQ(party.size(), 3u);
  EXPECT_EQ(party[0]->Count, 9);
  EXPECT_FALSE(party[1]);
  // With the last argument false the call above replaced the 5 by 9 in slot 0 and padded the party
  // to three slots. With true the card 2 already there is kept and another goes into the first
  // empty slot.
  selector.AddCardToParty(BattlerCardData{.Id = 2, .Count = 1}, party, 3, true);
  EXPECT_EQ(party[1]->Count, 1);
  selector.AddCardToParty(BattlerCardData{.Id = 3}, party, 3, true);
  // The slots now hold cards 2, 2 and 3, so this card finds no room and is dropped.
  selector.AddCardToParty(BattlerCardData{.Id = 2, .Count = 7}, party, 3, true);
  EXPECT_EQ(party[2]->Id, 3);
  EXPECT_EQ(party[0]->Count, 9);

  // Both cards 2 go, their slots stay as empty ones, and the party grows to five; card 3 keeps
  // slot 2.
  BattlerPartySelector::RemoveCardFromParty(2, party, 5);
  ASSERT_EQ(party.size(), 5u);
  EXPECT_FALSE(party[0]);
  EXPECT_FALSE(party[1]);
  EXPECT_EQ(party[2]->Id, 3);
}

TEST_F(PartySelectorTest, AFixedDeckShowsTheHeroAsItIsNowAndEachStructureOnce) {
  model::HeroData hero;
  hero.ConfigId = 2;
  hero.State = model::HeroState::Active;
  hero.Stars = 4;
  hero.Rarity = 100;
  hero.Valor = 1;
  hero.Gild = 12;
  hero.Runes = {7};
  generic::Json list;
  list.Push(hero.ToJson());
  // The profile has to be filled before FixDeck runs, as the hero's figures are taken from it: the
  // deck says 1 star, the profile 4.
  ASSERT_TRUE(world.heroes.Restore(list));

  model::BattlerDeck deck;
  deck.HasRemoteDecks = true;
  deck.AttacksLeft = 3;
  deck.AttackParties = {model::BattlerDeckParty{{BattlerCardData{.Id = 1, .Stars = 1, .Count = 3},
                                                 BattlerCardData{.Id = 3, .Count = 4}, std::nullopt,
                                                 BattlerCardData{.Id = 2, .Count = 60}}}};
  const model::BattlerDeck fixed = selector.FixDeck(deck);
  const auto& cards = fixed.AttackParties[0].Cards;
  EXPECT_EQ(cards[0]->Stars, 4);
  EXPECT_EQ(cards[0]->Rarity, 100);
  EXPECT_EQ(cards[0]->Valor, 1);
  EXPECT_EQ(cards[0]->GuildRank, 12);
  EXPECT_EQ(cards[0]->Runes, std::vector<std::int32_t>{7});
  // The hero's 3 and the gun's 4 both come down to 1, while the unit keeps its 60.
  EXPECT_EQ(cards[0]->Count, 1);
  EXPECT_EQ(cards[1]->Count, 1);
  EXPECT_EQ(cards[3]->Count, 60);
  EXPECT_EQ(fixed.AttacksLeft, 3);
  EXPECT_TRUE(fixed.HasRemoteDecks);
  // FixDeck works on a copy, so the deck passed in keeps its old star.
  EXPECT_EQ(deck.AttackParties[0].Cards[0]->Stars, 1);
}

}  // namespace
}  // namespace orvik::features::battler
