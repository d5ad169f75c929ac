#include "core/loot/loot_describer.h"

#include <gtest/gtest.h>

#include "../../config/fixtures/fixture_tables.h"
#include "../../platform/support/temp_folder.h"
#include "../support/fixture_heroes.h"
#include "../support/fixture_loot.h"
#include "config/definitions/table_kinds.h"
#include "config/heroes/hero_entries.h"
#include "config/loot/eviction_config.h"
#include "config/loot/loot_config.h"
#include "config/pvp/pvp_items_config.h"
#include "core/loot/loot_helper.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "localization/language_file.h"
#include "localization/localization.h"
#include "model/bank/bank_mediator_helper.h"
#include "model/clans/clan_profile.h"
#include "model/events/networking_session_events.h"
#include "model/events/ui_events.h"
#include "model/heroes/heroes_info_helper.h"
#include "model/loot/gold_profile.h"
#include "model/loot/issued_loot.h"
#include "model/loot/loot_profile.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile.h"
#include "model/realm/realms_controller.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/preferences.h"

namespace orvik::core {
namespace {

using config::LootData;
using config::LootType;
using generic::Quad;

// The language file is written with this key and read back with it, so both calls in SetUp must
// use the same one.
const std::vector<std::uint8_t> kKey = {7, 7, 7};

// Finds no item and lists none, so nothing the tests expect can come from PvP data.
struct NoPvpItems : config::IPVPItemsConfig {
  std::shared_ptr<const config::PVPItemEntry> operator[](std::int32_t) const override { return nullptr; }
  std::shared_ptr<const config::PVPExpendableEntry> operator[](config::PVPExpendableType) const override {
    return nullptr;
  }
  std::shared_ptr<const config::PVPExpendableEntry> FindExpendable(std::int32_t) const override {
    return nullptr;
  }
  std::vector<std::shared_ptr<const config::PVPExpendableEntry>> Expendables() const override { return {}; }
  std::vector<std::shared_ptr<const config::PVPItemEntry>> Items() const override { return {}; }
};

// Denies having heroes and only notes which ids were asked to be shown. These are hero ids, not
// loot ids: item 401 arrives here as hero 2.
struct HeroPopups : model::IHeroesInfoHelper {
  std::vector<std::int32_t> shown;
  bool HasHero(std::int32_t) const override { return false; }
  std::shared_ptr<const config::HeroConfigEntry> GetHeroConfigEntry(std::int32_t, LootType) const override {
    return nullptr;
  }
  void ShowHeroInfoPopup(std::int32_t id, bool) override { shown.push_back(id); }
};

// Keeps the arguments of each hint together with its force flag, so a test can read the hint's
// fields later and even call the action it carries. Collected and issued loot popups are ignored.
struct Popups : model::ILootPopups {
  std::vector<std::pair<std::shared_ptr<model::LootHintPopupArgs>, bool>> hints;
  std::vector<std::string> infos;
  void ShowCollectedLoot(std::shared_ptr<model::CollectedLootPopupArgs>) override {}
  void ShowLootHint(std::shared_ptr<model::LootHintPopupArgs> args, bool force) override {
    hints.emplace_back(std::move(args), force);
  }
  void ShowInfo(const std::string& title, const std::string& text) override {
    infos.push_back(title + "|" + text);
  }
  void ShowIssuedLoot(std::shared_ptr<const model::IIssuedLootCollection>, bool) override {}
};

// The pack previews the bank builds, recorded by the preview's name.
struct PackPreviews : model::IBankMediatorHelper {
  std::vector<std::string> asked;
  model::PackInfoItemsData GetPackPreview(const config::PackFormats* formats, std::optional<std::string> id,
                                          bool) override {
    // A request without an id is noted as an empty string, so it still shows up in the list.
    asked.push_back(id.value_or(""));
    // The id goes back as the preview's PackId, which lets a test match the popup shown later to
    // the request that led to it.
    return {id.value_or(""), {}, formats ? formats->PacksCount() : 0};
  }
  // Requests by loot list are answered with an empty preview and not noted, so a chest that took
  // this way would leave the list of asked ids empty.
  model::PackInfoItemsData GetPackPreview(const std::vector<config::LootData>*, std::optional<std::string>,
                                          bool) override {
    return {};
  }
  std::optional<model::PackInfoUIItemData> GetUIData(const config::PackedLootInfo&) override {
    return std::nullopt;
  }
  void TryShowTicketInfo() override {}
};

// Folds the pack's id, the popup's kind and the force flag into one string, such as "chestD_50
// pack forced", so one comparison checks all three.
struct PackPopupLog : generic::Tracked {
  std::vector<std::string> shown;
  void On(const std::shared_ptr<const model::PackInfoItemsData>& data, model::PackPopupDescrType type,
          bool force) {
    shown.push_back(data->PackId + (type == model::PackPopupDescrType::Pack ? " pack" : " other") +
                    (force ? " forced" : ""));
  }
};

// A realm whose sieges and labyrinth are switched by hand.
class SwitchedRealms final : public model::IRealmsController {
 public:
  std::int32_t SiegeOffset() const override { return 0; }
  const model::RatingPeriod& RatingsCurrentPeriod() const override { return period; }
  const model::RatingPeriod& RatingsPreviousPeriod() const override { return period; }
  const model::RatingPeriod& SiegeCurrentPeriod() const override { return period; }
  const model::RatingPeriod& SiegePreviousPeriod() const override { return period; }
  const model::RatingPeriod& LabyrinthCurrentPeriod() const override { return period; }
  const model::RatingPeriod& LabyrinthPreviousPeriod() const override { return period; }
  const model::RatingPeriod& HuntCurrentPeriod() const override { return period; }
  const model::RatingPeriod& HuntPreviousPeriod() const override { return period; }
  // The realm id is ignored here as in the other switches: the two flags below hold for whatever
  // realm the describer asks about.
  bool SiegesEnabled(std::int32_t) const override { return sieges; }
  bool LeaguesEnabled(std::int32_t) const override { return true; }
  bool ClanMinesEnabled(std::int32_t) const override { return true; }
  bool LabyrinthEnabled(std::int32_t) const override { return labyrinth; }
  bool RoyalHuntEnabled(std::int32_t) const override { return true; }
  const model::RealmInfo* CurrentRealm() const override { return nullptr; }
  std::int32_t CurrentRealmId() const override { return 0; }
  bool MarketEnabled() const override { return false; }
  // Answers at once, inside the call, and reports failure.
  void RequestRealms(std::function<void(bool)> callback) override { callback(false); }
  bool RestoreRealm(const std::optional<model::RealmInfo>&, bool) override { return false; }
  bool RatingsEnabled(std::int32_t) const override { return true; }
  bool AreRatingsUnlocked(std::int32_t) const override { return true; }
  model::ServerTime GetServerTime() const override {
    return model::ServerTime(generic::DateTime(2026, 1, 1), 0);
  }
  // The period getters return references to this one member, so it has to live as long as the
  // realm object does. The server time above stands at its start.
  model::RatingPeriod period{0, 0, generic::DateTime(2026, 1, 1), generic::DateTime(2026, 1, 8)};
  bool sieges = true;
  bool labyrinth = true;
};

// The two summons carry different data: a siege brings the item and a count, the labyrinth only
// the item. The strings keep that difference visible.
struct SummonLog : generic::Tracked {
  std::vector<std::string> heard;
  void Siege(int lootId, std::int64_t count) {
    heard.push_back("siege " + std::to_string(lootId) + " x" + std::to_string(count));
  }
  void Labyrinth(int lootId) { heard.push_back("labyrinth " + std::to_string(lootId)); }
};

class LootDescriberTest : public ::testing::Test {
 protected:
  void SetUp() override {
    testing::ConfigureFixtureEviction(gates, loot);
    // Extra rows for the cases below: 399 is a shard that no hero claims, 91 has two icons where
    // most rows have one, and 71, in the second block, ends in the price that fills the
    // placeholder in its description.
    testing::ConfigureFixtureLoot(loot,
                                  "45;15;10;LOOT_RAG;;;rag_icon;;0;0;1;1\n"
                                  "90;16;11;LOOT_MEDAL;;;medal_icon;;0;0;1;0\n"
                                  "91;20;12;LOOT_CLAN_MEDAL;;;clan_medal;clan_medal_big;0;0;1;0\n"
                                  "95;26;13;LOOT_TOWER;;;tower_icon;;0;0;1;0\n"
                                  "301;11;14;LOOT_SHARD;;;moth;;0;0;1;0\n"
                                  "399;11;15;LOOT_LOST_SHARD;;;lost;;0;0;1;0\n"
                                  "401;12;16;LOOT_HERO;;;moth;;0;0;1;0\n",
                                  "71;2;27;LOOT_TICKET;LOOT_TICKET_D;;ticket_icon;;0;0;1;0;gd.big;$4.99\n");
    gold.Restore(Quad(0), 0);
    helper.LootConfig = &loot;
    helper.GoldProfile = &gold;
    helper.LootProfile = &items;

    // The file has to be on disk before Init below can load it. The keys tie up with the tables:
    // HERO_MOTH names the hero of item 301, and the rag's LOOT_RAG is left without a text.
    ASSERT_TRUE(platform::WriteFileAtomically(
                    temp.Path() / localization::Localization::FileNameOf("english"),
                    localization::MakeLanguageFile({{"LOOT_SHARDS_PREFIX", "Shards of"},
                                                    {"HERO_MOTH", "Moth"},
                                                    {"LOOT_AMULET", "Amulet"},
                                                    {"LOOT_AMULET_DESCR", "Wards off ghosts."},
                                                    {"ITEM_GIVETAKE_DIS", "May be given away."},
                                                    {"LOOT_TICKET_D", "Buy for @inapp_price@"},
                                                    {"MEDAL_GHOSTCLAN_NAME", "Ghost clan"}},
                                                   kKey))
                    .Ok());
    ASSERT_TRUE(texts.Init("english", temp.Path().string() + "/", std::nullopt, kKey, true));

    user.NetworkingNotifier = &networking;
    // Comes after the notifier is set, since SignIn reaches the user profile through that
    // notifier. TearDown pairs it with OnDispose.
    user.OnInjected();
    // Only rarities 0 and 3 have a style, so an item of another rarity, such as the bone with 10,
    // shows which one the describer falls back to.
    rarity.SetEntries({{0, {0.5f, 0.5f, 0.5f, 1}, 0, "RARITY_COMMON"}, {3, {1, 0, 0, 1}, 1, "RARITY_RED"}});
    describer.UserProfile = &user;
    describer.ClanProfile = &clan;
    describer.ProgressProfile = &progress;
    describer.PVPItems = &pvp;
    describer.LootConfig = &loot;
    describer.HeroesConfig = &roster.heroes;
    describer.EvictionConfig = &gates;
    describer.Localization = &texts;
    describer.PopupManager = &popups;
    describer.LootRarity = &rarity;
    describer.HeroesInfoHelper = &heroPopups;
    describer.LootHelper = &helper;
    describer.PackPreviews = &previews;
    describer.UINotifier = &uiEvents;
    describer.RealmsController = &realms;
    uiEvents.Subscribe<model::UIEvents::ShowPackInfoPopup>(&packPopups, &PackPopupLog::On);
    uiEvents.Subscribe<model::UIEvents::SummonSiegeBoss>(&summons, &SummonLog::Siege);
    uiEvents.Subscribe<model::UIEvents::SummonLabyrinthBoss>(&summons, &SummonLog::Labyrinth);
  }
  void TearDown() override { user.OnDispose(); }

  // Takes the player by value, so changing a test's own copy afterwards has no effect until it
  // signs in again.
  void SignIn(model::Player player) {
    networking.Notify<model::NetworkingSessionEvents::ApplySessionData<model::Player>>(player);
  }

  config::EvictionConfig gates;
  config::LootConfig loot;
  model::GoldProfile gold;
  model::LootProfile items;
  LootHelper helper;
  testing::FixtureHeroes roster;
  platform::testing::TempFolder temp;
  // Built from temp, and texts below is built from this, so these three members must stay in this
  // order: C++ initialises members in the order of declaration.
  platform::Preferences preferences{temp.Path() / "prefs.txt"};
  localization::Localization texts{preferences, "English"};
  framework::Notifier<model::INetworkingEvent> networking;
  model::UserProfile user;
  model::ProgressProfile progress;
  NoPvpItems pvp;
  model::ClanProfile clan;
  HeroPopups heroPopups;
  Popups popups;
  model::LootRarity rarity;
  PackPreviews previews;
  framework::Notifier<model::IUIEvent> uiEvents;
  PackPopupLog packPopups;
  SwitchedRealms realms;
  SummonLog summons;
  // Holds plain pointers to the members above and is declared after them, so it is destroyed
  // before they are.
  LootDescriber describer;
};

TEST_F(LootDescriberTest, NamesOfHeroShards) {
  // The name is put together from the shard prefix and the hero's own name, not from the row's
  // LOOT_SHARD key, which has no text in the language file. When no hero or no row is found, a
  // dash stands in.
  EXPECT_EQ(describer.Name(301), "Shards of Moth");
  EXPECT_EQ(describer.Name(399), "-") << "no hero row";
  EXPECT_EQ(describer.Name(12345), "-") << "no loot row";
  progress.SetMaxReachedLevel(20);
  EXPECT_EQ(describer.Name(43), "Amulet") << "the amulet's texts are shown from level 20";
}

TEST_F(LootDescriberTest, TheGiveAwayNoteFollowsTheUnlockLevel) {
  // The amulet can be sent from level 20 on.
  progress.SetMaxReachedLevel(19);
  // One level short of 20 only the note's absence is checked, not the rest of the text.
  EXPECT_EQ(describer.Description(43).find("May be given away."), std::string::npos);
  progress.SetMaxReachedLevel(20);
  // The item's own text comes first and the note follows on a new line. The rag below has only the
  // note and gets no leading line break, and the bone has neither and gives an empty string.
  EXPECT_EQ(describer.Description(43), "Wards off ghosts.\nMay be given away.");
  EXPECT_EQ(describer.Description(45), "May be given away.") << "no text of its own";
  EXPECT_EQ(describer.Description(40), "");
  // The placeholder @inapp_price@ in the text is replaced by the last column of the ticket's row.
  EXPECT_EQ(describer.Description(71), "Buy for $4.99") << "the ticket's default price";
}

TEST_F(LootDescriberTest, DisplayRecords) {
  auto bone = describer.GetLootUIItemData(40, Quad(3), true);
  ASSERT_NE(bone, nullptr);
  EXPECT_EQ(bone->Icon, "bone_icon");
  EXPECT_EQ(bone->SmallIcon, "bone_icon") << "an icon alone serves both";
  // Display records show the bare number, while the medals further down put an x before it.
  EXPECT_EQ(bone->Text, "3");
  EXPECT_EQ(bone->Type, LootType::Trash);
  EXPECT_EQ(bone->Rarity, rarity.GetEntry(0)) << "rarity 10 has no style";
  // A hidden item and an unknown one both give null, so a caller has to check the result before
  // using it.
  EXPECT_EQ(describer.GetLootUIItemData(42, Quad(1), true), nullptr) << "hidden";
  EXPECT_EQ(describer.GetLootUIItemData(12345, Quad(1), true), nullptr);

  auto ember = describer.GetLootUIItemData(1, Quad(2), true);
  EXPECT_EQ(ember->Icon, "ember_icon");
  EXPECT_EQ(ember->SmallIcon, "ember_small");
  EXPECT_EQ(ember->Rarity, rarity.GetEntry(3));

  auto shard = describer.GetLootUIItemData(301, Quad(5), true);
  // The shard's row holds no hero id. Item 301 is traced to hero 2 through the hero table, which
  // also supplies the avatar.
  ASSERT_NE(shard->HeroData, nullptr);
  EXPECT_EQ(shard->HeroData->HeroId, 2);
  EXPECT_EQ(shard->HeroData->AnimatedAvatarId, "moth_anim");

  // The bone was issued twice, 2 and then 3, with the hidden item 42 between them. The records are
  // merged by item, giving one bone record of 5, and the hidden item gets none.
  const model::IssuedLootCollection issued({model::LootIssuedData(loot[40], Quad(2), Quad(0), Quad(2)),
                                            model::LootIssuedData(loot[42], Quad(1), Quad(0), Quad(1)),
                                            model::LootIssuedData(loot[40], Quad(3), Quad(2), Quad(5))},
                                           model::LootIssueSource::Chest);
  auto records = describer.GetLootUIItemData(&issued);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]->Count, Quad(5));
  // A null collection gives an empty list instead of a failure.
  EXPECT_TRUE(describer.GetLootUIItemData(nullptr).empty());

  EXPECT_EQ(describer.GetShortDescription(1).color, (generic::Color{1, 0, 0, 1}));
  EXPECT_EQ(describer.GetShortDescription(1).icon, "ember_icon");
  EXPECT_EQ(describer.GetShortDescription(40).color, (generic::Color{0.5f, 0.5f, 0.5f, 1}))
      << "rarity 0 stands in";
  // With no styles left even rarity 0 cannot stand in, and the colour ends as opaque black.
  rarity.SetEntries({});
  EXPECT_EQ(describer.GetShortDescription(40).color, (generic::Color{0, 0, 0, 1}));
}

TEST_F(LootDescriberTest, MedalsAndTheirHeldAmounts) {
  // The ids go in as -1, 90, 91 and come out as 91, -1: the list is filtered by the wanted type
  // and sorted, and the dead clan's medal passes the filter although no row describes it.
  auto medals = describer.GetMedals({{-1, Quad(1)}, {90, Quad(2)}, {91, Quad(3)}}, LootType::ClanReward);
  ASSERT_EQ(medals.size(), 2u) << "the player's medal is left out";
  EXPECT_EQ(medals[0]->Id, 91);
  EXPECT_EQ(medals[0]->Icon, "clan_medal_big");
  EXPECT_EQ(medals[0]->Text, "x3");
  EXPECT_EQ(medals[1]->Id, -1) << "the dead clan's medal is unknown to the catalogue and sorts last";
  EXPECT_EQ(medals[1]->Icon, "UI_dead_clan_reward");
  // Asked for a type that is no medal, the list stays empty even though 91 is a valid clan medal.
  EXPECT_TRUE(describer.GetMedals({{91, Quad(1)}}, LootType::Trash).empty());

  model::Player player;
  player.ID = "p";
  player.Medals = {{{90, 4}}};
  SignIn(player);
  // The clan already holds 6 medals here, but the held amount reads 0 until the player is in a
  // clan. The player's own medals come from the player record instead.
  clan.SetMedals(std::vector<LootData>{{91, Quad(6)}});
  EXPECT_EQ(describer.HeldAmount(90), Quad(4));
  EXPECT_EQ(describer.HeldAmount(91), Quad(0)) << "the player is in no clan";
  player.Clan = model::ClanBaseData{};
  player.Clan->ID = "c1";
  // Signing in again hands over the player with the clan set, and the same 6 medals now count.
  SignIn(player);
  EXPECT_EQ(describer.HeldAmount(91), Quad(6));
}

TEST_F(LootDescriberTest, HintsAndTheirPopups) {
  // Four towers are in stock, so the count of 0 below comes from the item's type and not from an
  // empty stock.
  items.Set(95, Quad(4), model::LootStorageType::Default);
  items.Set(40, Quad(2), model::LootStorageType::Default);
  EXPECT_EQ(describer.Describe(95)->Count, Quad(0)) << "towers show no count";
  EXPECT_EQ(describer.Describe(40)->Count, Quad(2));
  EXPECT_EQ(describer.Describe(401), nullptr) << "heroes have their own popup";
  EXPECT_EQ(describer.Describe(40)->BattlerInfo(40, LootType::Trash), nullptr);

  // Three calls lead to just one hint. Item 0 opens nothing, 401 is passed on to the hero popup as
  // hero 2, and only the bone reaches the hint popup.
  describer.ShowLootHintPopup(0, true, false);
  describer.ShowLootHintPopup(401, true, false);
  describer.ShowLootHintPopup(40, true, true);
  EXPECT_EQ(heroPopups.shown, (std::vector<std::int32_t>{2}));
  ASSERT_EQ(popups.hints.size(), 1u);
  EXPECT_EQ(popups.hints[0].first->LootId, 40);
  EXPECT_TRUE(popups.hints[0].second);

  describer.ShowDeadClanMedal();
  EXPECT_EQ(popups.hints[1].first->Title, "Ghost clan");
  // There is no stock to count for this medal, so the hint carries -1 in place of an amount.
  EXPECT_EQ(popups.hints[1].first->Count, Quad(-1));
  EXPECT_TRUE(popups.hints[1].second);
}

TEST_F(LootDescriberTest, ASummonItemsHintUsesItOnlyWhenAskedUnlockedAndOpenInTheRealm) {
  // Adds one row to the fixture's unlock table, so item 61 opens at level 30 while 60 and 62 stay
  // unlisted. Level 29 and then 30 test both sides of that limit.
  config::testing::FixtureTables gated;
  gated.Add(config::tables::EvictionConfigTable, config::testing::FixtureText("loot/gates.csv") + "61;30\n")
      .AddFile(config::tables::EvictionDataConfigTable, "loot/barred.csv");
  config::testing::ConfigurePass(gates, gated);
  progress.SetMaxReachedLevel(29);
  // Shows one hint and returns the action it offers, which is empty when the item cannot be used.
  // The earlier hints are cleared first so that index 0 is this call's hint, and the empty check
  // is needed because EXPECT_EQ does not stop the test.
  auto actionOf = [&](std::int32_t lootId, bool canUse) {
    popups.hints.clear();
    describer.ShowLootHintPopup(lootId, true, canUse);
    EXPECT_EQ(popups.hints.size(), 1u);
    return popups.hints.empty() ? nullptr : popups.hints[0].first->BossSiegeClicked;
  };

  EXPECT_FALSE(actionOf(61, true)) << "below the item's unlock level";
  progress.SetMaxReachedLevel(30);
  auto siege = actionOf(61, true);
  // Must be an assertion: calling an empty std::function throws.
  ASSERT_TRUE(siege);
  siege(3);
  auto labyrinth = actionOf(62, true);
  ASSERT_TRUE(labyrinth);
  // The 5 is dropped on the way, unlike the siege's 3, since the labyrinth event has no room for a
  // count.
  labyrinth(5);
  EXPECT_EQ(summons.heard, (std::vector<std::string>{"siege 61 x3", "labyrinth 62"}))
      << "the labyrinth's boss is summoned with one item whatever the count";

  EXPECT_FALSE(actionOf(61, false)) << "a hint that may not use the item";
  EXPECT_FALSE(actionOf(40, true)) << "no summon item";
  EXPECT_TRUE(actionOf(60, true)) << "an item the unlock table does not list is always unlocked";
  // Item 60 had an action a moment ago and only this switch changes, so the missing action is due
  // to the closed sieges. The labyrinth item keeps its own until its own switch goes off.
  realms.sieges = false;
  EXPECT_FALSE(actionOf(60, true)) << "sieges closed in the player's realm";
  EXPECT_TRUE(actionOf(62, true));
  realms.labyrinth = false;
  EXPECT_FALSE(actionOf(62, true));
}

TEST_F(LootDescriberTest, AnUnlockedChestShowsThePacksItHoldsAndALockedOneOnlyItsHint) {
  describer.ShowChestInfoPopup(45);
  EXPECT_TRUE(previews.asked.empty()) << "a rag is no chest";
  // The preview is asked for under the name "chestD_" with the item's id behind it, and the
  // preview that comes back is what the popup shows.
  describer.ShowChestInfoPopup(50);
  EXPECT_EQ(previews.asked, std::vector<std::string>{"chestD_50"});
  EXPECT_EQ(packPopups.shown, std::vector<std::string>{"chestD_50 pack forced"});
  EXPECT_TRUE(popups.hints.empty());

  config::testing::FixtureTables barred;
  // The chest now needs level 30, which this test never grants. The logs are not cleared, so a
  // size still at 1 means that no second pack popup came.
  barred.Add(config::tables::EvictionConfigTable, config::testing::FixtureText("loot/gates.csv") + "50;30\n")
      .AddFile(config::tables::EvictionDataConfigTable, "loot/barred.csv");
  config::testing::ConfigurePass(gates, barred);
  describer.ShowChestInfoPopup(50);
  EXPECT_EQ(packPopups.shown.size(), 1u) << "below level 30 the chest keeps its contents to itself";
  ASSERT_EQ(popups.hints.size(), 1u);
  EXPECT_EQ(popups.hints[0].first->LootId, 50);
}

TEST_F(LootDescriberTest, AdditionsAreTheSendableItemsHeldAndUnlocked) {
  // The three held items differ in what lets them through: the amulet can be sent but opens at
  // level 20, the rag can be sent and is open at level 5, and the bones cannot be sent at all.
  items.Set(43, Quad(1), model::LootStorageType::Default);
  items.Set(45, Quad(2), model::LootStorageType::Default);
  items.Set(40, Quad(9), model::LootStorageType::Default);
  progress.SetMaxReachedLevel(5);
  auto additions = describer.GetAdditions();
  ASSERT_EQ(additions.size(), 1u) << "the amulet is locked below level 20 and bones cannot be sent";
  EXPECT_EQ(additions[0]->Id, 45);
  EXPECT_EQ(additions[0]->Count, Quad(2));
}

}  // namespace
}  // namespace orvik::core
