// The party a player sends to a realm entity: which cards it may hold, what it costs, when it may go
// and the list the server reads.

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "features/realms/parties/send_party_data.h"
#include "localization/tag_localization.h"

namespace orvik::features::realms {
namespace {

using battle_engine::CardType;
namespace loot = model::client_consts::loot;

// Cards 1-4 heroes, 11-12 units, 21 a tower, 22 a tree; loot id = card id + 100.
class Facts final : public ISendPartyFacts {
 public:
  CardType TypeOf(std::int32_t id) const override {
    if (id >= 1 && id <= 4) return CardType::Hero;
    if (id == 11 || id == 12) return CardType::Unit;
    if (id == 21) return CardType::Tower;
    if (id == 22) return CardType::Tree;
    return CardType::Undefined;
  }
  std::int32_t LootOf(std::int32_t id) const override { return id + 100; }
  // A borrowed card is looked up by its share and an own card by its id, so the camp's card 2 can
  // be dead while the player's own card 2 lives.
  bool IsDead(const model::BattlerHeroUIInfo& card) const override {
    return card.ShareId ? deadCamp.contains(*card.ShareId) : deadOwn.contains(card.Id);
  }
  std::int64_t RevivePrice(const model::BattlerHeroUIInfo& card) const override {
    return IsDead(card) ? 7 : 0;
  }
  // An item that is not held counts as 0, so asking for none of it still succeeds.
  bool Enough(std::int32_t id, std::int64_t count) const override {
    auto found = held.find(id);
    return (found == held.end() ? 0 : found->second) >= count;
  }

  std::set<std::int32_t> deadOwn;
  std::set<std::string> deadCamp;
  // Enough for the parties below; a test that wants a refusal lowers one entry and recomputes.
  std::map<std::int32_t, std::int64_t> held{
      {loot::ClanMineItem.ID, 5}, {loot::DarkCastleItem.ID, 5}, {loot::Bottles.ID, 100}};
};

// Builds a card with its id in both places the party reads. A share id marks it as borrowed from
// the camp, and an owner adds the lender; without one, Data.Owner stays null.
model::BattlerHeroUIInfo Card(std::int32_t id, std::optional<std::string> share = std::nullopt,
                              std::optional<std::string> owner = std::nullopt) {
  model::BattlerHeroUIInfo card;
  card.Id = id;
  card.Data.Id = id;
  card.ShareId = std::move(share);
  if (owner) {
    auto lender = std::make_shared<model::BattlerCardOwner>();
    lender->Id = owner;
    card.Data.Owner = lender;
  }
  return card;
}

// Expected texts pass through the same tag replacement as the party's, so the tests do not depend
// on the sprite markup.
std::string Tokens(std::string_view text) { return localization::TagLocalization::ReplaceTags(text); }

class SendPartyDataTest : public ::testing::Test {
 protected:
  SendPartyData party{4};
  Facts facts;

  void Add(std::int32_t id, std::int64_t count = 1) { party.AddCard(Card(id), count, facts); }
  void Recompute(const model::client_consts::LootConstant& mount = loot::ClanMineItem) {
    party.Recompute(mount, facts);
  }
};

TEST_F(SendPartyDataTest, AFullPartyGoesAndOneWithAnEmptySlotDoesNot) {
  Add(1);
  Add(2);
  Add(11, 60);
  Recompute();
  EXPECT_FALSE(party.CanSend) << "three of four slots";
  Add(3);
  Recompute();
  EXPECT_TRUE(party.CanSend);
  EXPECT_EQ(party.Text, "1" + Tokens("@horse@")) << "a mine costs one horse";
  Add(4);
  EXPECT_EQ(party.Datas[3]->Id, 3) << "a full party takes no fifth card";

  // A change in what the player holds shows in CanSend after the next Recompute.
  facts.held[loot::ClanMineItem.ID] = 0;
  Recompute();
  EXPECT_FALSE(party.CanSend) << "no horse left";
}

TEST_F(SendPartyDataTest, ATowerOrTreeStandsAlone) {
  Add(1);
  Add(2);
  Add(21);
  Recompute(loot::DarkCastleItem);
  EXPECT_EQ(party.Datas[0]->Id, 21) << "the tower replaces the party";
  for (std::size_t slot = 1; slot < 4; ++slot) EXPECT_FALSE(party.Cards[slot]) << slot;
  EXPECT_TRUE(party.CanSend) << "one tower alone may go";
  EXPECT_EQ(party.Text, "1" + Tokens("@harse@"));

  Add(11, 60);
  Recompute();
  EXPECT_EQ(party.Datas[0]->Id, 11) << "anything added to a tower replaces it";
  EXPECT_FALSE(party.Cards[1]);
  // The tree takes slot 0 although slots 1 to 3 are free, because it cannot stand beside the unit.
  Add(22);
  EXPECT_EQ(party.Datas[0]->Id, 22);
}

TEST_F(SendPartyDataTest, AUnitAlreadyInThePartyTakesTheNewCountAndZeroEmptiesItsSlot) {
  Add(1);
  Add(11, 60);
  // The new count replaces the old one: the slot holds 80, not 140.
  Add(11, 80);
  EXPECT_EQ(party.Datas[1]->Count, 80);
  EXPECT_EQ(party.Cards[1]->Data.Count, 80) << "the card and its data stay in step";
  EXPECT_FALSE(party.Cards[2]) << "no second slot for the same unit";
  Add(11, 0);
  EXPECT_FALSE(party.Cards[1]);
  EXPECT_FALSE(party.Datas[1]);
  party.RemoveCard(0);
  // Slot 9 lies beyond the four and is ignored.
  party.RemoveCard(9);
  EXPECT_FALSE(party.Cards[0]);
}

TEST_F(SendPartyDataTest, DeadHeroesAddBottlesAndDeadCampCardsAHorseshoeEach) {
  facts.deadOwn = {1};
  facts.deadCamp = {"share-a"};
  party.AddCard(Card(1), 1, facts);
  party.AddCard(Card(2, "share-a", "p-7"), 1, facts);
  party.AddCard(Card(3, "share-b", "p-8"), 1, facts);
  Add(11, 60);
  // Own hero 1 and camp card share-a are dead at 7 bottles each, which makes 14. The horseshoes
  // are one for the mount and one for share-a, which makes 2; share-b is alive and adds nothing.
  Recompute(loot::DarkCastleItem);
  EXPECT_EQ(party.Total[loot::DarkCastleItem.ID], 2) << "the mount and the dead camp card";
  EXPECT_EQ(party.Revive[loot::DarkCastleItem.ID], 1);
  EXPECT_EQ(party.Send[loot::DarkCastleItem.ID], 1);
  EXPECT_EQ(party.Total[loot::Bottles.ID], 14);
  EXPECT_EQ(party.Text, "2" + Tokens("@harse@") + "14" + Tokens("@bottle@"));
  EXPECT_TRUE(party.CanSend);

  facts.held[loot::Bottles.ID] = 13;
  Recompute(loot::DarkCastleItem);
  EXPECT_FALSE(party.CanSend) << "short of a bottle";

  facts.deadOwn.clear();
  facts.deadCamp.clear();
  Recompute(loot::DarkCastleItem);
  // Asked before the index below, because indexing a standard map would itself create the missing
  // entry with a zero.
  EXPECT_TRUE(party.Revive.contains(loot::Bottles.ID)) << "the revival always carries its entries";
  EXPECT_EQ(party.Revive[loot::Bottles.ID], 0);
  EXPECT_EQ(party.Text, "1" + Tokens("@harse@"));
}

TEST_F(SendPartyDataTest, TheServerReadsLootIdsCountsAndTheLendersOfBorrowedCards) {
  Add(1);
  Add(11, 60);
  party.AddCard(Card(2, "share-a", "p-7"), 1, facts);
  Add(3);
  // Card 1 goes out as loot id 101 and the 60 units of card 11 as 111. The borrowed card alone has
  // a third value, its lender's id.
  EXPECT_EQ(party.PartyText(facts), R"([[101,1],[111,60],[102,1,"p-7"],[103,1]])");
  // Empties the units' slot in the middle: the cards after it follow in order, with no gap or
  // placeholder in the text.
  party.RemoveCard(1);
  EXPECT_EQ(party.PartyText(facts), R"([[101,1],[102,1,"p-7"],[103,1]])") << "an empty slot sends nothing";
}

}  // namespace
}  // namespace orvik::features::realms
