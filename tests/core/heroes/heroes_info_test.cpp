// What the heroes list shows: gold heroes revealed one at a time, and one record per hero.
#include "core/heroes/heroes_info_helper.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "../support/hero_world.h"
#include "config/bank/bank_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/realms/realms_config.h"
#include "model/bank/bank_helper.h"
#include "model/bank/bank_mediator_helper.h"
#include "model/events/networking_events.h"
#include "model/events/ui_events.h"
#include "model/heroes/dark_ritual_data.h"
#include "model/heroes/hero_popups.h"
#include "model/players/login_sources.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile.h"
#include "model/save/game_save.h"
#include "model/save/warp_data.h"

namespace orvik::core {
namespace {

using generic::Quad;
using model::HeroUpgradeStep;

// Wires one HeroesInfoHelper to a HeroWorld and a ProgressProfile. The members are destroyed in
// reverse order, so info goes before the world and the progress it points at, and the destructor
// body calls OnDispose while all three still live. Pointers not set here, such as RealmsConfig or
// BankHelper, are set by the tests that need them.
class HeroesInfoTest : public ::testing::Test {
 protected:
  HeroesInfoTest() {
    info.NetworkingNotifier = &world.networking;
    info.LootHelper = &world.lootHelper;
    info.HeroesHelper = &world.helper;
    info.HeroesUpgradeHelper = &world.upgrades;
    info.HeroLevelController = &world.levels;
    info.HeroesController = &world.roster;
    info.HeroesConfig = &world.heroes;
    info.ProgressProfile = &progress;
    info.HeroesProfile = &world.profile;
    // Called only after every pointer above is set; OnDispose in the destructor is its
    // counterpart.
    info.OnInjected();
    auto save = std::make_shared<model::GameSave>();
    // These four ids are the gold heroes that the reveal walks through. The roster gets them
    // before Initialize runs, and UnlistedHero below skips ids up to 5 because of them.
    save->PossibleBaseHeroes = {2, 3, 4, 5};
    world.roster.OnGameSaveReceived(save);
    info.Initialize();
  }
  ~HeroesInfoTest() override { info.OnDispose(); }

  testing::HeroWorld world;
  model::ProgressProfile progress;
  HeroesInfoHelper info;
};

// The steps build on each other, since the reveal only widens between calls to Initialize. With
// nothing owned and no gold the list is hero 2 alone; owning hero 2 brings in hero 3.
TEST_F(HeroesInfoTest, GoldHeroesAreRevealedOneBeyondWhatThePlayerCanReachAndStayRevealed) {
  world.SetGold(Quad(0));
  EXPECT_EQ(info.GetSortedHeroIds(true), std::vector<std::int32_t>{2}) << "nothing owned or affordable: one";
  world.profile.ActivateHero(2, 1);
  EXPECT_EQ(info.GetSortedHeroIds(true), (std::vector<std::int32_t>{2, 3}));
  world.SetGold(Quad(500));  // hero 4 costs 423 to hire
  // 500 gold covers the 423 for hero 4, so the reveal goes one further and ends at 5, the last
  // base hero.
  EXPECT_EQ(info.GetSortedHeroIds(true), (std::vector<std::int32_t>{2, 3, 4, 5}));
  world.SetGold(Quad(0));
  EXPECT_EQ(info.GetSortedHeroIds(true).size(), 4u) << "the reveal does not shrink";
  // Initialize forgets the widest reveal. Hero 2 is still owned and the gold is 0, so the list
  // falls back from four heroes to two.
  info.Initialize();
  EXPECT_EQ(info.GetSortedHeroIds(true), (std::vector<std::int32_t>{2, 3}));
}

// Every realm has the same newcomer range, from level 10.
class NewcomersFromTen final : public config::IRealmsConfig {
 public:
  // The id asked for is echoed back and the fields not set keep their defaults, so the result does
  // not depend on which realm the user belongs to.
  config::RealmConfig GetConfig(std::int32_t realmId) const override {
    config::RealmConfig realm;
    realm.Id = realmId;
    realm.NewbieMin = 10;
    return realm;
  }
  bool CanSwitchRealmFrom(std::int32_t) const override { return false; }
};

// Both sides of the limit are checked: level 9 leaves hero 19 out and level 10, equal to
// NewbieMin, lets him in. The realms and the user are set after Initialize has run, so the list
// has to consult them later than that.
TEST_F(HeroesInfoTest, TheClanHeroIsListedFromTheRealmsNewcomerLevel) {
  NewcomersFromTen realms;
  model::UserProfile user;
  info.RealmsConfig = &realms;
  info.UserProfile = &user;
  world.SetGold(Quad(0));
  // Moves the player to a level through the ritual data and returns the list as it then stands.
  // All three level fields get the same value, so the check does not hinge on which of them is
  // read.
  auto reached = [&](std::int32_t level) {
    model::DarkRitualData data;
    data.MaxReachedLevel = level;
    data.CurrentMaxLevel = level;
    data.CurrentLevel = level;
    progress.OnDarkRitual(data);
    return info.GetSortedHeroIds(true);
  };
  EXPECT_EQ(reached(9), std::vector<std::int32_t>{2});
  EXPECT_EQ(reached(10), (std::vector<std::int32_t>{2, 19}));
}

// GetHeroInfo hands out a reference to the hero's one record and refills it on each call here, so
// a reference kept from an earlier call shows the level and step of the latest one.
TEST_F(HeroesInfoTest, ARecordIsReusedAndRefilledWhenItsHeroChanges) {
  world.profile.ActivateHero(2, 30);
  world.SetGold(Quad(1e9));
  model::HeroInfo& record = info.GetHeroInfo(2, HeroUpgradeStep::Ten, true);
  EXPECT_EQ(record.CurrentLevel, 30);
  // The first of the pair is the number of levels bought, the second their price: step Ten at
  // level 30 prices levels 30 to 40. CostForNextAbility has the same shape, with 50 - 30 = 20
  // levels to go.
  EXPECT_EQ(record.CostForUpgrade.first, 10);
  EXPECT_EQ(record.CostForUpgrade.second, world.levels.CostForUpgrade(2, 30, 40));
  EXPECT_EQ(record.CostForNextAbility.first, 20) << "the next ability unlocks at level 50";
  EXPECT_EQ(record.LevelCap(), 200);
  // The gold is passed in by the caller, here the very price of the upgrade, which tests the limit
  // itself.
  record.UpdateBuyableState(record.CostForUpgrade.second);
  EXPECT_TRUE(record.CanBuy) << "exactly the cost buys it";
  // A precondition for the next check: hero 2 must have no shard loot in the config, or a count of
  // 0 would prove nothing about the 1e9 gold held.
  ASSERT_LE(world.heroes.GetHeroEntry(2)->ShardLootID, 0);
  EXPECT_EQ(record.ShardsInfo.CurrentShardsCount, 0) << "a hero without shards does not count the gold held";
  world.profile.SetHeroLevel(2, 31);
  // The addresses are compared, not the contents: a different step and flag must still lead to the
  // same record.
  EXPECT_EQ(&info.GetHeroInfo(2, HeroUpgradeStep::One, false), &record);
  EXPECT_EQ(record.CurrentLevel, 31);

  // The ability records are shared: the latest call's level marks them.
  world.profile.ActivateHero(3, 60);
  // Keeps a handle on the ability list rather than on the hero's record. The third ability is
  // unlocked at level 60, and the same handle shows it locked once the hero is asked for again at
  // level 1.
  auto abilities = info.GetHeroInfo(3, HeroUpgradeStep::One, false).AbilityInfos;
  EXPECT_TRUE((*abilities)[2].IsUnlocked);
  world.profile.SetHeroLevel(3, 1);
  info.GetHeroInfo(3, HeroUpgradeStep::One, false);
  EXPECT_FALSE((*abilities)[2].IsUnlocked);
  // An id missing from the config throws here, whereas ShowHeroInfoPopup quietly does nothing for
  // the same id.
  EXPECT_THROW(info.GetHeroInfo(9999, HeroUpgradeStep::One, false), generic::KeyNotFoundError);
}

// The expanded hero screen and its panels hold the hero's record while they are open. A time warp or a
// ritual renews every record where it stands: the one held reads the hero as he is now, where it was
// freed under the screen and read from freed memory at the next change of gold.
TEST_F(HeroesInfoTest, ARecordHeldAcrossATimeWarpOrARitualIsRenewedWhereItStands) {
  // Each renewal is kept as a name and a function, so nothing is notified until the loop calls it.
  // The name goes into the trace to tell which one failed.
  const std::vector<std::pair<const char*, std::function<void()>>> renewals = {
      {"a time warp",
       [&] {
         world.networking.Notify<model::NetworkingEvents::TimeWarped>(
             std::make_shared<const model::WarpData>());
       }},
      {"a ritual",
       [&] {
         world.networking.Notify<model::NetworkingEvents::DarkRitualOccured>(
             std::make_shared<const model::DarkRitualData>());
       }},
  };
  world.profile.ActivateHero(2, 30);
  world.SetGold(Quad(1e9));
  // Carried over from one renewal to the next: the first round goes from 30 to 31, the second from
  // 31 to 32.
  std::int32_t level = 30;
  for (const auto& [what, renew] : renewals) {
    SCOPED_TRACE(what);
    model::HeroInfo& held = info.GetHeroInfo(2, HeroUpgradeStep::Ten, true);
    ASSERT_EQ(held.CurrentLevel, level);
    // The notice comes while the reference is held, and the level changes only afterwards. A
    // record that merely kept its old contents would fail the level check below.
    renew();
    world.profile.SetHeroLevel(2, ++level);
    EXPECT_EQ(held.ID(), 2) << "the record held is still the hero's";
    // This call also refills the record, so the level and cost checks must come after it.
    EXPECT_EQ(&info.GetHeroInfo(2, HeroUpgradeStep::Ten, true), &held) << "renewed where it stands";
    EXPECT_EQ(held.CurrentLevel, level) << "and filled anew";
    EXPECT_EQ(held.CostForUpgrade.second, world.levels.CostForUpgrade(2, level, level + 10));
    held.UpdateBuyableState(Quad(1e9));
    EXPECT_TRUE(held.CanBuy);
  }
}

// A bank whose only hero lot sells one hero's shards for void shards.
class VoidShardsBank final : public model::IBankHelper {
 public:
  // Builds lot 700, which asks 30 of the given void shard loot and gives the loot that stands for
  // the hero. The popup test balances on that price: 29 in hand is too little, 30 is enough.
  VoidShardsBank(const config::HeroConfigEntry& hero, std::int32_t voidShards) : heroId(hero.ID) {
    auto entry = std::make_shared<config::BankEntry>();
    entry->Id = 700;
    entry->PriceAmount = 30;
    entry->LootPrice =
        std::make_shared<config::LootBaseData>(voidShards, config::LootType::VoidShard, 0, false, false);
    entry->LootFromPack = {
        std::make_shared<config::LootBaseData>(hero.HeroLootID, config::LootType::Hero, 0, false, false)};
    lot = entry;
  }
  bool BuyButtonIsActive(std::int32_t) const override { return true; }
  bool CheckRestrictions(std::int32_t) const override { return true; }
  bool IsAlreadyBought(std::int32_t) const override { return false; }
  bool IsValidPurchase(const config::BankEntry&) const override { return true; }
  bool ShouldAppearInBank(const config::BankEntry&) const override { return true; }
  bool ShouldBeRestored(std::int32_t, bool) const override { return false; }
  Quad GetGoldValueForPurchase(const config::BankEntry&, Quad&) const override { return Quad(0); }
  Quad GetGoldValueForOffer(const config::OfferEntry&, Quad&) const override { return Quad(0); }
  Quad GetGoldValueForReward(std::int64_t) const override { return Quad(0); }
  ItemInfo GetItemInfo(const Entry&) override { return nullptr; }
  ItemInfo GetItemInfo(std::int32_t) override { return nullptr; }
  const std::vector<Entry>& GetAllInitedEntries() const override { return none; }
  std::vector<ItemInfo> GetBankItemInfos() override { return {}; }
  // Any other hero gets null, which is how the popup test finds that hero 2 has no offer.
  Entry GetHeroVoidShardsEntry(std::int32_t id) const override { return id == heroId ? lot : nullptr; }
  // The same lot is returned twice on purpose, so that a list built from it has a duplicate to
  // drop.
  std::vector<Entry> GetEntriesWithHeroes() const override { return {lot, lot}; }
  std::vector<ItemInfo> GetBottlesItemInfos() override { return {}; }
  std::vector<ItemInfo> GetVoidItemInfos() override { return {}; }
  bool CanPurchaseVoids() const override { return canPurchaseVoids; }
  bool CanPurchaseBottles() const override { return true; }
  void UpdateInitedBankEntries(const std::vector<std::shared_ptr<model::LegacyServerOfferDto>>&) override {}

  std::int32_t heroId;
  // While true, the popup offers the lot even when the player cannot pay for it yet; the popup
  // test turns it off to make the balance decide.
  bool canPurchaseVoids = true;
  Entry lot;
  // GetAllInitedEntries returns a reference, so the empty list has to live as long as the bank.
  std::vector<Entry> none;
};

// A hero that nothing else lists: sold as a hero lot, not owned, not a base hero.
std::shared_ptr<const config::HeroConfigEntry> UnlistedHero(const config::IHeroesConfig& heroes) {
  for (const auto& entry : heroes.GetAllHeroes()) {
    // Ids up to 5 cover the base heroes and 19 is the clan hero tested above. The loot id is
    // needed to build the lot, and the popup test reads the first ability, so a hero without
    // abilities would not do.
    if (entry->IsEnabled && entry->HeroLootID != 0 && entry->ID > 5 && entry->ID != 19 && entry->ID != 35 &&
        !entry->Abilities.empty())
      return entry;
  }
  // Null when no hero in the config fits; the callers assert on it before using the result.
  return nullptr;
}

TEST_F(HeroesInfoTest, VoidShardOffersListTheirHeroFromTheOffersLevel) {
  auto sold = UnlistedHero(world.heroes);
  ASSERT_TRUE(sold);
  const std::int32_t hero = sold->ID;
  // The loot id behind the void shard type. The lot's price and the player's balance must use the
  // same id, or the count of 25 would not be found.
  const std::int32_t voidShards = (*world.lootHelper.LootConfig)[config::LootType::VoidShard];
  VoidShardsBank bank(*sold, voidShards);
  info.BankHelper = &bank;
  world.SetGold(Quad(0));
  // 25 is less than the price of 30, yet the hero is listed below: with void shards open to
  // purchase, the level decides and not the balance.
  world.items.Set(voidShards, Quad(25));
  auto reached = [&](std::int32_t level) {
    model::DarkRitualData data;
    data.MaxReachedLevel = level;
    data.CurrentMaxLevel = level;
    data.CurrentLevel = level;
    progress.OnDarkRitual(data);
  };
  // One level short of the minimum, the offer must be absent from all three places: the sorted
  // list, the dependent heroes and the hero's record.
  reached(HeroesInfoHelper::VoidShardsOfferMinLevel - 1);
  EXPECT_EQ(info.GetSortedHeroIds(true), std::vector<std::int32_t>{2});
  EXPECT_TRUE(info.GetDependentOnVoidShardsHeroes().empty());
  EXPECT_FALSE(info.GetHeroInfo(hero, HeroUpgradeStep::One, false).VoidShardsInfo);

  reached(HeroesInfoHelper::VoidShardsOfferMinLevel);
  EXPECT_EQ(info.GetSortedHeroIds(true), (std::vector<std::int32_t>{2, hero}));
  EXPECT_EQ(info.GetDependentOnVoidShardsHeroes(), std::vector<std::int32_t>{hero}) << "each hero once";
  // A reference into the record that GetHeroInfo returned; it stays usable after the statement
  // because the helper keeps the record.
  const auto& shards = info.GetHeroInfo(hero, HeroUpgradeStep::One, false).VoidShardsInfo;
  ASSERT_TRUE(shards);
  EXPECT_EQ(shards->VoidShardsCount, 25);
  ASSERT_TRUE(shards->BankItemEntry);
  EXPECT_EQ(shards->BankItemEntry->Id, 700);
}

// Keeps the shared arguments of each popup, so a test can still read them and call their callbacks
// after ShowHeroInfo has returned.
struct HeroPopupLog final : model::IHeroPopups {
  std::vector<std::shared_ptr<const model::HeroInfoPopupArgs>> shown;
  void ShowHeroInfo(std::shared_ptr<const model::HeroInfoPopupArgs> args) override {
    shown.push_back(std::move(args));
  }
};

// The pack previews the bank builds, named by their source.
struct NamedPreviews final : model::IBankMediatorHelper {
  model::PackInfoItemsData GetPackPreview(const config::PackFormats*, std::optional<std::string> id,
                                          bool notzero) override {
    // Puts the source id and the flag into PackId, so the text heard by PopupRequests reveals
    // both. The expected text has no " notzero", so the flag must arrive as false.
    return {id.value_or("") + (notzero ? " notzero" : ""), {}, 0};
  }
  model::PackInfoItemsData GetPackPreview(const std::vector<config::LootData>*, std::optional<std::string>,
                                          bool) override {
    return {};
  }
  std::optional<model::PackInfoUIItemData> GetUIData(const config::PackedLootInfo&) override {
    return std::nullopt;
  }
  void TryShowTicketInfo() override {}
};

// Turns both kinds of request into text in a single list, so one comparison checks their contents,
// their number and their order.
struct PopupRequests : generic::Tracked {
  std::vector<std::string> heard;
  void OnPack(const std::shared_ptr<const model::PackInfoItemsData>& data, model::PackPopupDescrType type,
              bool force) {
    heard.push_back(data->PackId + (type == model::PackPopupDescrType::Pack ? " pack" : " other") +
                    (force ? " forced" : ""));
  }
  void OnVoidShards(int lot) { heard.push_back("void shards " + std::to_string(lot)); }
};

TEST_F(HeroesInfoTest, TheInfoPopupShowsTheHeroAsItFirstJoinsWithItsOfferWhenItCanBePaid) {
  auto sold = UnlistedHero(world.heroes);
  ASSERT_TRUE(sold);
  const std::int32_t voidShards = (*world.lootHelper.LootConfig)[config::LootType::VoidShard];
  VoidShardsBank bank(*sold, voidShards);
  HeroPopupLog popups;
  NamedPreviews previews;
  PopupRequests requests;
  info.BankHelper = &bank;
  info.PopupManager = &popups;
  info.BankMediatorHelper = &previews;
  info.UINotifier = &world.uiEvents;
  world.uiEvents.Subscribe<model::UIEvents::ShowPackInfoPopup>(&requests, &PopupRequests::OnPack);
  world.uiEvents.Subscribe<model::UIEvents::ShowVoidShardsProgressPopup>(&requests,
                                                                         &PopupRequests::OnVoidShards);
  world.profile.ActivateHero(sold->ID, 60);  // the popup shows the hero at level 1 all the same

  info.ShowHeroInfoPopup(sold->ID, true);
  ASSERT_EQ(popups.shown.size(), 1u);
  const model::HeroInfoPopupArgs& shown = *popups.shown.back();
  EXPECT_EQ(shown.Entry, sold);
  auto rarity = world.heroes.GetRarityEntry(sold->InitialRarity);
  // Base damage is the main stat times 1 times the rarity's bonus, with 1.0 where the rarity has
  // no entry: a stat of 10 and a bonus of 1.5 give 15.
  EXPECT_EQ(shown.BaseDps, sold->BaseMainStat * Quad(1) * Quad(rarity ? rarity->DPSBonus : 1.0));
  ASSERT_FALSE(shown.AbilityInfos.empty());
  for (const auto& ability : shown.AbilityInfos)
    EXPECT_EQ(ability.IsUnlocked, ability.LevelRequirement <= 1) << ability.ToString();
  const std::int32_t abilityId = shown.AbilityInfos.front().ID;
  shown.OnHintClick(abilityId);
  // No ability has the id -1, so this click must ask for nothing; the list compared below has room
  // for just one hint and one purchase.
  shown.OnHintClick(-1);
  // The callback itself carries the answer: it is empty when there is nothing to buy, so it must
  // be tested before it is called.
  ASSERT_TRUE(shown.OnBuyClick) << "void shards may be bought";
  shown.OnBuyClick();
  EXPECT_EQ(requests.heard, (std::vector<std::string>{"ability" + std::to_string(abilityId) + " pack forced",
                                                      "void shards 700"}));

  // Without the price in hand and without a way to buy void shards, there is nothing to buy.
  bank.canPurchaseVoids = false;
  world.items.Set(voidShards, Quad(29));
  info.ShowHeroInfoPopup(sold->ID, true);
  EXPECT_FALSE(popups.shown.back()->OnBuyClick);
  world.items.Set(voidShards, Quad(30));
  info.ShowHeroInfoPopup(sold->ID, true);
  EXPECT_TRUE(popups.shown.back()->OnBuyClick) << "exactly the price";
  info.ShowHeroInfoPopup(sold->ID, false);
  EXPECT_FALSE(popups.shown.back()->OnBuyClick) << "not asked to offer it";
  info.ShowHeroInfoPopup(2, true);
  EXPECT_FALSE(popups.shown.back()->OnBuyClick) << "no lot sells hero 2";

  info.ShowHeroInfoPopup(9999, true);
  // Five popups come from the known heroes: one before the balance was set and four after it. The
  // unknown id adds none.
  EXPECT_EQ(popups.shown.size(), 5u) << "an unknown hero opens nothing";
}

// Discord is offered for linking, and the player's account carries no link.
class DiscordOffered final : public model::ILoginSources {
 public:
  std::vector<model::Source> CheckLinkSources() const override { return {model::Source::Discord}; }
  bool IsSourceLinked(model::Source) const override { return false; }
  std::vector<model::Source> LinkedSources() const override { return {}; }
  // A coroutine that reports false and finishes; done may be empty, so it is tested first.
  generic::Steps RefreshMainAccount(std::function<void(bool)> done) override {
    if (done) done(false);
    co_return;
  }
};

TEST_F(HeroesInfoTest, TheDiscordHeroIsListedOnceItIsOffered) {
  world.SetGold(Quad(0));
  EXPECT_EQ(info.GetSortedHeroIds(true), std::vector<std::int32_t>{2}) << "not offered: not listed";
  DiscordOffered links;
  model::UserProfile user;
  // Set on the world's HeroesHelper and not on info, so the listing has to learn of the offer
  // through that helper.
  world.helper.LoginSources = &links;
  world.helper.UserProfile = &user;
  const auto ids = info.GetSortedHeroIds(true);
  // Only membership is checked, so the hero's place in the list is left open.
  EXPECT_NE(std::find(ids.begin(), ids.end(), HeroesHelper::DiscordHeroId), ids.end());
}

}  // namespace
}  // namespace orvik::core
