// Runes put into a hero's slots and pulled out again: every check comes before the inventory moves.
#include <gtest/gtest.h>

#include <map>

#include "../support/hero_world.h"
#include "config/battler/battler_config.h"
#include "config/loot/loot_extensions.h"
#include "model/events/heroes_events.h"
#include "model/loot/loot_popup_args.h"

namespace orvik::core {
namespace {

using config::LootType;
using generic::Quad;
using model::HeroesEvents;

// Each id serves twice: as the key of the rune's battler entry and as the id of the item counted
// in the inventory.
constexpr std::int32_t Rune = 9001;
constexpr std::int32_t OtherRune = 9002;

// Only the rarity, the same-rune switch and the entry lookup feed the rune rules. The other
// overrides exist because the interface is abstract, and they return zeros or empty results.
class FakeBattler final : public config::IBattlerConfig {
 public:
  // The fixture's hero starts at rarity 2 and just meets this. At rarity 1 an insertion is refused
  // unless valor makes up the difference.
  std::int32_t RuneRarityId() const override { return 2; }
  bool AllowSameRunes() const override { return allowSame; }
  // An unknown loot id gives null, which the removal test uses by emptying the map.
  std::shared_ptr<const config::BattlerRuneEntry> GetRuneEntryByLoot(std::int32_t lootId) const override {
    auto found = runes.find(lootId);
    return found == runes.end() ? nullptr : found->second;
  }
  // The rest of the battler is not read by the rune rules.
  std::int32_t PartiesCount() const override { return 0; }
  std::int32_t PartyHeroesCount() const override { return 0; }
  std::int32_t NeededReachedLevel() const override { return 0; }
  std::int32_t UnitsLimit() const override { return 0; }
  std::int32_t GunsLimit() const override { return 0; }
  std::int32_t RoundsLimit() const override { return 0; }
  std::int32_t ArmiesMinimum() const override { return 0; }
  std::shared_ptr<const config::BattlerLeagueEntry> GetLeagueEntry(std::int32_t) const override { return {}; }
  std::vector<std::shared_ptr<const config::BattlerLeagueEntry>> GetAllLeagues() const override { return {}; }
  std::shared_ptr<const config::BattlerRuneEntry> GetRuneEntry(std::int32_t) const override { return {}; }
  std::shared_ptr<const config::BattlerHeroEntry> GetHeroEntry(std::int32_t) const override { return {}; }
  std::shared_ptr<const config::BattlerHeroEntry> TryHeroEntry(std::int32_t) const override { return {}; }
  std::shared_ptr<const config::BattlerHeroEntry> FindByLootId(std::int32_t) const override { return {}; }
  const std::vector<std::shared_ptr<const config::BattlerHeroEntry>>& GetAllHeroes() const override {
    return cards;
  }
  std::shared_ptr<const config::BattlerHeroAbilEntry> GetAbilityEntry(std::int32_t) const override {
    return {};
  }
  std::shared_ptr<const config::BattlerChestEntry> GetChest(std::int32_t) const override { return {}; }
  std::optional<std::vector<std::shared_ptr<const config::WeeklyRatingPlaceRewardEntry>>> GetRewards(
      std::int32_t, std::int32_t) const override {
    return {};
  }
  std::shared_ptr<const config::BattlerHeroEntry> FindByHeroId(std::int32_t) const override { return {}; }
  std::shared_ptr<const config::HeroConfigEntry> FindByBattlerId(std::int32_t) const override { return {}; }

  bool allowSame = false;
  std::map<std::int32_t, std::shared_ptr<const config::BattlerRuneEntry>> runes;
  std::vector<std::shared_ptr<const config::BattlerHeroEntry>> cards;
};

struct InfoPopups : model::ILootPopups {
  std::vector<std::string> infos;
  void ShowCollectedLoot(std::shared_ptr<model::CollectedLootPopupArgs>) override {}
  void ShowLootHint(std::shared_ptr<model::LootHintPopupArgs>, bool) override {}
  void ShowInfo(const std::string& title, const std::string& text) override {
    // Title and text are joined into one string, so a single comparison checks both.
    infos.push_back(title + "|" + text);
  }
  void ShowIssuedLoot(std::shared_ptr<const model::IIssuedLootCollection>, bool) override {}
};

class HeroRunesTest : public ::testing::Test {
 protected:
  // Both runes cost 30 bottles to pull. The hero starts with empty slots, three pieces of Rune and
  // one of OtherRune, enough to put Rune into two slots.
  HeroRunesTest() {
    for (std::int32_t id : {Rune, OtherRune}) {
      auto entry = std::make_shared<config::BattlerRuneEntry>();
      entry->LootId = id;
      entry->PullCost = 30;
      battler.runes[id] = entry;
    }
    world.actions.BattlerConfig = &battler;
    world.actions.LootPopups = &popups;
    world.profile.ActivateHero(2, 10, 2);
    world.items.Set(Rune, Quad(3));
    world.items.Set(OtherRune, Quad(1));
  }
  // Goes through the event and not through a direct call, so the tests also cover the subscription
  // of the actions.
  void Insert(std::int32_t lootId, std::int32_t slot) {
    world.heroesEvents.Notify<HeroesEvents::DoRuneInsertion>(2, lootId, slot);
  }
  void Remove(std::int32_t slot, bool free) {
    world.heroesEvents.Notify<HeroesEvents::DoRuneRemoval>(2, slot, free);
  }
  // Bottles are issued through the loot controller as a reward would be. The span only points into
  // loot, which therefore has to be a named variable that lives through the call.
  void GiveBottles(std::int64_t count) {
    auto loot = config::LootConfigExtensions::Single(world.lootConfig, LootType::Bottle, Quad(count));
    world.lootController.Issue(std::span<const config::LootData>(loot), model::LootIssueSource::Default);
  }
  // Counts the pieces left in the inventory. One that sits in a slot is not included, so an
  // insertion lowers this by one.
  Quad Held(std::int32_t rune) const {
    return world.lootHelper.Count(LootType::Rune, rune, model::LootStorageType::Default);
  }
  Quad Bottles() const { return model::loot_helper::Count(world.lootHelper, LootType::Bottle); }
  const std::vector<std::int32_t>& Runes() const { return world.profile.GetHeroData(2)->Runes; }
  // Plays the server's reply to the latest request. At least one must have been sent, since back()
  // on an empty vector is undefined.
  void Answer(const std::string& reply) {
    net::RequestResult answer;
    answer.MessageHandler(reply, 200);
    ASSERT_TRUE(world.requests.sent.back()->Complete(answer));
  }

  testing::HeroWorld world;
  FakeBattler battler;
  InfoPopups popups;
};

TEST_F(HeroRunesTest, ARuneGoesOnlyIntoAFreeSlotOfAHeroThatMayCarryIt) {
  Insert(Rune, 0);
  // The list has four slots and 0 marks a free one, so valid slot numbers run from 0 to 3.
  EXPECT_EQ(Runes(), (std::vector<std::int32_t>{Rune, 0, 0, 0}));
  EXPECT_EQ(Held(Rune), Quad(2));
  ASSERT_EQ(world.requests.sent.size(), 1U);
  EXPECT_EQ(world.requests.sent[0]->ShortUrl, "/profile/heroes/2/insert_rune");
  EXPECT_EQ(generic::WriteJson(world.requests.sent[0]->Params), R"({"loot_id":9001,"slot_no":0})");

  // Each of the five calls breaks one rule. The three slot checks use OtherRune, which the hero
  // does not carry yet, so the same-rune rule cannot be what refuses them.
  Insert(OtherRune, 0);  // taken
  Insert(OtherRune, 4);  // beyond the list
  Insert(OtherRune, -1);
  Insert(Rune, 1);  // the same rune again
  // Slot 1 is free and in range and this rune is not a duplicate, so the empty stock is the only
  // reason left to refuse.
  world.items.Set(OtherRune, Quad(0));
  Insert(OtherRune, 1);  // not held
  EXPECT_EQ(Runes(), (std::vector<std::int32_t>{Rune, 0, 0, 0}));
  EXPECT_EQ(Held(Rune), Quad(2));
  // Still the one request from the first insertion: a refused rune neither leaves the inventory
  // nor reaches the server.
  EXPECT_EQ(world.requests.sent.size(), 1U);

  battler.allowSame = true;
  // The same call was refused above, so the switch alone makes the difference.
  Insert(Rune, 1);
  EXPECT_EQ(Runes(), (std::vector<std::int32_t>{Rune, Rune, 0, 0}));
}

TEST_F(HeroRunesTest, ValorLiftsTheRarityThatAHeroNeedsForRunes) {
  // One step below the required 2, which is enough to refuse the rune before anything is sent.
  world.profile.SetHeroRarity(2, 1);
  Insert(Rune, 0);
  EXPECT_EQ(Runes()[0], 0);
  EXPECT_TRUE(world.requests.sent.empty());
  // The record is copied, changed and written back through Update. A valor of 1 then covers the
  // missing rarity step, and the insertion that just failed goes through.
  model::HeroData valiant = *world.profile.GetHeroData(2);
  valiant.Valor = 1;
  world.profile.Update({valiant});
  Insert(Rune, 0);
  EXPECT_EQ(Runes()[0], Rune);
}

TEST_F(HeroRunesTest, APaidRemovalChargesItsBottlesFirstAndTheReplyDecidesWhetherTheRuneComesBack) {
  // Needed to place Rune twice, since the free removal below depends on a second copy in another
  // slot.
  battler.allowSame = true;
  Insert(Rune, 0);
  Insert(Rune, 1);
  Insert(OtherRune, 2);
  // Enough for one removal at 30. The 10 left over are too few for a second, which the last part
  // of the test relies on.
  GiveBottles(40);

  // One of two alike comes out for nothing; the server returns it.
  Remove(1, false);
  // The free flag was false, so the cost of 0 comes from the twin still sitting in slot 0.
  EXPECT_EQ(generic::WriteJson(world.requests.sent.back()->Params),
            R"({"loot_id":9001,"slot_no":1,"cost":0})");
  EXPECT_EQ(Bottles(), Quad(40));
  Answer(R"({"success":1})");
  // Three were held and two inserted, which left one. The successful reply brings one back.
  EXPECT_EQ(Held(Rune), Quad(2));
  EXPECT_EQ(popups.infos.back(),
            "HERO_EXPANDED_RUNE_POPUP_TITLE_SUCCESS|HERO_EXPANDED_RUNE_POPUP_INFO_SUCCESS");

  // A single rune costs its bottles; the server keeps it.
  Remove(2, false);
  EXPECT_EQ(generic::WriteJson(world.requests.sent.back()->Params),
            R"({"loot_id":9002,"slot_no":2,"cost":30})");
  // Checked before the reply arrives: 40 - 30 = 10, so the charge is taken when the request goes
  // out.
  EXPECT_EQ(Bottles(), Quad(10));
  Answer(R"({"success":0})");
  // The only piece went into the slot, and the failed reply does not return it.
  EXPECT_EQ(Held(OtherRune), Quad(0));
  EXPECT_EQ(popups.infos.back(), "HERO_EXPANDED_RUNE_POPUP_TITLE_FAIL|HERO_EXPANDED_RUNE_POPUP_INFO_FAIL");

  // Short of bottles, the rune stays and nothing is sent; a free removal needs none.
  const std::size_t sent = world.requests.sent.size();
  // Slot 0 now holds the last copy of this rune, so the waiver for twins no longer applies and 30
  // bottles are needed against 10.
  Remove(0, false);
  EXPECT_EQ(Runes()[0], Rune);
  EXPECT_EQ(Bottles(), Quad(10));
  EXPECT_EQ(world.requests.sent.size(), sent);
  // A rune that the battler does not know stays where it is.
  const auto known = battler.runes;
  // Cost cannot be what stops the next removal, because it is asked for as free. The missing entry
  // is the reason.
  battler.runes.clear();
  Remove(0, true);
  EXPECT_EQ(Runes()[0], Rune);
  battler.runes = known;
  Remove(0, true);
  EXPECT_EQ(Runes()[0], 0);
  EXPECT_EQ(generic::WriteJson(world.requests.sent.back()->Params),
            R"({"loot_id":9001,"slot_no":0,"cost":0})");
  Remove(0, true);  // an empty slot
  // One more than before, from the free removal that worked. The calls for the unknown rune and
  // the empty slot sent nothing.
  EXPECT_EQ(world.requests.sent.size(), sent + 1);
}

}  // namespace
}  // namespace orvik::core
