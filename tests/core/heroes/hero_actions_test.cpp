// The hero actions besides levels: unlocking, ascension, the infinity gem, hidden gild points, gild
// resets, stars and blessings. Each checks its whole price before it spends anything.
#include <gtest/gtest.h>

#include "../../config/fixtures/fixture_tables.h"
#include "../support/fixture_heroes.h"
#include "../support/hero_world.h"
#include "config/definitions/table_kinds.h"
#include "config/loot/loot_extensions.h"
#include "config/talents/talents_config.h"
#include "model/events/heroes_events.h"
#include "model/events/request_events.h"
#include "model/events/ui_events.h"
#include "model/loot/issued_loot.h"
#include "model/loot/loot_popup_args.h"

namespace orvik::core {
namespace {

using config::LootType;
using generic::Quad;
using model::HeroesEvents;

// Records two of the hero events, so a test can check which heroes were reported and in what
// order. The last entry of changed belongs to the latest action.
struct Events : generic::Tracked {
  std::vector<std::pair<std::int32_t, std::int32_t>> autogilded;
  std::vector<std::vector<std::int32_t>> changed;
  void OnAutogilded(const std::int32_t& hero, const std::int32_t& gilds) {
    autogilded.emplace_back(hero, gilds);
  }
  void OnChanged(const std::vector<std::int32_t>& ids) { changed.push_back(ids); }
};

class HeroActionsTest : public ::testing::Test {
 protected:
  // A roster replaces the heroes and the abilities together. Without one the world gets two null
  // pointers. The events are subscribed here, before a test can trigger anything.
  explicit HeroActionsTest(testing::FixtureHeroes* roster = nullptr)
      : world(roster ? &roster->heroes : nullptr, roster ? &roster->abilities : nullptr) {
    world.heroesEvents.Subscribe<HeroesEvents::HeroAutogilded>(&events, &Events::OnAutogilded);
    world.heroesEvents.Subscribe<HeroesEvents::HeroesAreChanged>(&events, &Events::OnChanged);
  }
  // Issues loot through the controller by type, as the game would, and adds to what is already
  // held.
  void Give(LootType type, std::int64_t count) {
    auto loot = config::LootConfigExtensions::Single(world.lootConfig, type, Quad(count));
    world.lootController.Issue(std::span<const config::LootData>(loot), model::LootIssueSource::Default);
  }
  // The same for a single item, named by its config id.
  void GiveId(std::int32_t id, std::int64_t count) {
    std::vector<config::LootData> loot{config::LootData(id, Quad(count))};
    world.lootController.Issue(std::span<const config::LootData>(loot), model::LootIssueSource::Default);
  }
  Quad Held(LootType type) const { return model::loot_helper::Count(world.lootHelper, type); }
  Quad HeldId(std::int32_t id) const { return model::loot_helper::Count(world.lootHelper, id); }

  testing::HeroWorld world;
  Events events;
};

TEST_F(HeroActionsTest, AHeroIsUnlockedWithAWholeSetOfShards) {
  // Hero 20 costs 20 pieces of item 2020. Set replaces the count, so the second try starts from
  // exactly 20 and ends at zero.
  world.items.Set(2020, Quad(19));
  world.heroesEvents.Notify<HeroesEvents::CreateShardHero>(20);
  EXPECT_FALSE(world.profile.IsHeroPresent(20));
  EXPECT_EQ(HeldId(2020), Quad(19)) << "one shard short spends nothing";
  world.items.Set(2020, Quad(20));
  world.heroesEvents.Notify<HeroesEvents::CreateShardHero>(20);
  EXPECT_EQ(world.profile.HeroLevel(20), 1);
  EXPECT_EQ(world.profile.HeroRarity(20), 1) << "its initial rarity";
  EXPECT_EQ(HeldId(2020), Quad(0));
  world.heroesEvents.Notify<HeroesEvents::CreateClanHero>();
  EXPECT_TRUE(world.profile.IsHeroPresent(19)) << "the clan hero needs no shards";
  // Two requests for three taps: the try with 19 shards sent nothing.
  EXPECT_EQ(world.requests.Paths(), (std::vector<std::string>{"/profile/heroes/20", "/profile/heroes/19"}));
}

TEST_F(HeroActionsTest, AscensionReturnsTheGildsAndStartsTheHeroOver) {
  // The third argument is the rarity. At 2 the first ascension is refused, and at 3 the second one
  // goes through.
  world.profile.ActivateHero(36, 500, 2);
  world.heroesEvents.Notify<HeroesEvents::DoValorUpgrade>(36, 0);
  EXPECT_EQ(world.profile.HeroValor(36), 0) << "below the highest rarity";
  world.profile.SetHeroRarity(36, 3);
  world.profile.SetHeroGild(36, 7);
  world.heroesEvents.Notify<HeroesEvents::DoValorUpgrade>(36, 0);
  // Read after the upgrade. Level, gild and rarity go back to their starting values while valor
  // grows by one, and the 7 gilds come back as 7 gild points.
  const model::HeroData& hero = *world.profile.GetHeroData(36);
  EXPECT_EQ(hero.Level, 1);
  EXPECT_EQ(hero.Gild, 0);
  EXPECT_EQ(hero.Rarity, 0);
  EXPECT_EQ(hero.Valor, 1);
  EXPECT_EQ(Held(LootType::GildPoint), Quad(7));
  EXPECT_EQ(world.requests.Paths(), std::vector<std::string>{"/profile/heroes/36/upgrade_valor"});
}

TEST_F(HeroActionsTest, OneHeroCarriesTheGem) {
  world.profile.ActivateHero(2, 10);
  world.profile.ActivateHero(3, 10);
  world.heroesEvents.Notify<HeroesEvents::DoInfinityGem>(2);
  // Giving the gem to hero 3 takes it from hero 2 in the same step, so two heroes never hold it at
  // once. The new holder is stamped with the server time.
  world.heroesEvents.Notify<HeroesEvents::DoInfinityGem>(3);
  EXPECT_FALSE(world.profile.GetHeroData(2)->HasInfinityGem());
  EXPECT_EQ(world.profile.GetHeroData(3)->InfinityGemSince, world.serverTime.now);
  // One event names both heroes, the new holder first and the old one after it.
  EXPECT_EQ(events.changed.back(), (std::vector<std::int32_t>{3, 2}));
  EXPECT_EQ(world.gem.FindCurrentHero()->ConfigId, 3);
}

// Keeps the issued-loot popups asked for: the count of each collection and whether it was forced.
struct IssuedPopups : model::ILootPopups {
  std::vector<std::pair<Quad, bool>> shown;
  void ShowCollectedLoot(std::shared_ptr<model::CollectedLootPopupArgs>) override {}
  void ShowLootHint(std::shared_ptr<model::LootHintPopupArgs>, bool) override {}
  void ShowInfo(const std::string&, const std::string&) override {}
  void ShowIssuedLoot(std::shared_ptr<const model::IIssuedLootCollection> collection, bool force) override {
    Quad total;
    // The entries are summed, so a popup is recorded as one total however its loot is split.
    for (const auto& item : collection->Entries()) total += item.Count;
    shown.emplace_back(total, force);
  }
};

TEST_F(HeroActionsTest, HiddenGildPointsGildAHeroAndTheRestBecomeGildPoints) {
  IssuedPopups popups;
  world.actions.LootPopups = &popups;
  // The two calls below use 1 and 3 of these 4 points, which is why none are left at the end.
  Give(LootType::GildPointHidden, 4);
  // Hero id 0 stands for no hero. The point is still used up and turned into a normal gild point,
  // and the request goes out with 0 in its path.
  world.gilds.ProcessHiddenGildPoints(0, 1);  // nobody can take it
  EXPECT_EQ(Held(LootType::GildPoint), Quad(1));
  EXPECT_EQ(popups.shown, (std::vector<std::pair<Quad, bool>>{{Quad(1), true}})) << "the point is shown";
  EXPECT_EQ(world.requests.sent.back()->ShortUrl, "/profile/heroes/0/upgrade_guild_hidden");

  world.profile.ActivateHero(2, 10);  // rarity 0 allows one gild
  // Of the 3 points one becomes the single gild that rarity 0 allows. The other 2 join the point
  // from before, 1 + 2 = 3.
  world.gilds.ProcessHiddenGildPoints(2, 3);
  EXPECT_EQ(world.profile.HeroGild(2), 1);
  EXPECT_EQ(events.autogilded, (std::vector<std::pair<std::int32_t, std::int32_t>>{{2, 1}}));
  EXPECT_EQ(Held(LootType::GildPoint), Quad(3));
  EXPECT_EQ(Held(LootType::GildPointHidden), Quad(0));
  // The request tells the server both numbers: the points used and the gilds they gave.
  EXPECT_EQ(generic::WriteJson(world.requests.sent.back()->Params), R"({"count":3,"gilds":1})");
  // Only the 2 points left over are shown, not the 3 processed.
  EXPECT_EQ(popups.shown.back(), std::make_pair(Quad(2), true));
}

TEST_F(HeroActionsTest, AGildResetCostsSoulsAndReturnsEveryGild) {
  world.profile.ActivateHero(2, 10, 1);
  world.profile.SetHeroGild(2, 2);
  // The reset costs 100 souls. With 99 the gilds stay, and one more soul pays the price exactly
  // and leaves none.
  Give(LootType::Soul, 99);
  world.heroesEvents.Notify<HeroesEvents::DoGildsReset>(2);
  EXPECT_EQ(world.profile.HeroGild(2), 2);
  Give(LootType::Soul, 1);
  world.heroesEvents.Notify<HeroesEvents::DoGildsReset>(2);
  EXPECT_EQ(world.profile.HeroGild(2), 0);
  EXPECT_EQ(Held(LootType::GildPoint), Quad(2));
  EXPECT_EQ(Held(LootType::Soul), Quad(0));

  std::pair<std::int64_t, std::int64_t> cost;
  Give(LootType::Soul, 1000);
  Give(LootType::GildPoint, 3);
  // 1000 souls buy 20 gilds at 50, 5 points 5, and rarity 1 allows 2.
  EXPECT_EQ(world.gilds.MaxGildCost(2, cost), 2);
  // The first number is the price in gild points and the second the price in souls for the same 2
  // gilds: 2 points, or 2 * 50 = 100 souls.
  EXPECT_EQ(cost, (std::pair<std::int64_t, std::int64_t>{2, 100}));
  EXPECT_EQ(world.gilds.MaxGildCost(1, cost), 0) << "the main hero is never gilded";
}

// Hero 1's next star needs item 65 in two slots; a blessing level asks 2 and 3 of item 67.
class HeroEquipmentTest : public HeroActionsTest {
 protected:
  // A function static rather than a member, because the base constructor needs the roster before
  // any member of this class exists. It also outlives the world, which is given pointers into it.
  static testing::FixtureHeroes& Roster() {
    static testing::FixtureHeroes roster("", "", "7;1;0;0;65;0;65;0\n", "0;;0\n1;L:67:2,L:67:3;0.1\n");
    return roster;
  }
  HeroEquipmentTest() : HeroActionsTest(&Roster()) {}
};

TEST_F(HeroEquipmentTest, AnItemNamedTwiceIsNeededTwice) {
  world.profile.ActivateHero(2, 10);
  // One item would satisfy each slot when looked at alone, so this catches a check that does not
  // add up the slots. The star needs both, and the refused try must leave the one item in place.
  GiveId(65, 1);
  world.heroesEvents.Notify<HeroesEvents::DoStarsUpgrade>(2);
  EXPECT_EQ(world.profile.HeroStars(2), 0);
  EXPECT_EQ(HeldId(65), Quad(1));
  GiveId(65, 1);
  world.heroesEvents.Notify<HeroesEvents::DoStarsUpgrade>(2);
  EXPECT_EQ(world.profile.HeroStars(2), 1);
  EXPECT_EQ(HeldId(65), Quad(0));

  // The same rule for a blessing: 4 covers the 2 and the 3 taken singly, but not their sum of 5.
  GiveId(67, 4);
  world.heroesEvents.Notify<HeroesEvents::DoBlessingUpgrade>(2);
  EXPECT_EQ(world.profile.HeroCap(2), 0) << "2 + 3 of one item is more than 4";
  EXPECT_EQ(HeldId(67), Quad(4));
  GiveId(67, 1);
  world.heroesEvents.Notify<HeroesEvents::DoBlessingUpgrade>(2);
  EXPECT_EQ(world.profile.HeroCap(2), 1);
  EXPECT_EQ(HeldId(67), Quad(0));
  EXPECT_EQ(world.requests.Paths(), (std::vector<std::string>{"/profile/heroes/2/upgrade_stars",
                                                              "/profile/heroes/2/upgrade_blessing"}));
}

TEST_F(HeroActionsTest, ATalentNeedsItsNodesItsValorAndItsWholePriceBeforeAnythingIsSpent) {
  // Node 3 is free of conditions; node 4 needs node 3 and valor 2. Both cost 2 of item 65 and 1 of 67.
  config::testing::FixtureTables tables;
  // The tree holds both nodes, and both point to upgrade 7, so they share one price.
  tables.Add(config::tables::TalentTreeConfigTable, "id;nodesid\n1;3,4\n")
      .Add(config::tables::TalentNodeConfigTable,
           "id;talentid;neednode;needvalor;upgrade\n3;10;;;7\n4;10;3;2;7\n")
      .Add(config::tables::TalentTalentConfigTable,
           "id;nameid;iconid;hp;atk;def;wis;agi;quasy;classid;raceid;commonabilities;addpassive\n10;T;t;;;;;;"
           ";;;;\n")
      .Add(config::tables::TalentUpgradeConfigTable, "id;items\n7;L:65:2,L:67:1\n");
  config::TalentsConfig talents;
  config::testing::ConfigurePass(talents, tables);
  world.actions.TalentsConfig = &talents;
  world.profile.ActivateHero(2, 10);
  auto learn = [&](std::int32_t node) { world.heroesEvents.Notify<HeroesEvents::DoTalentsUpgrade>(2, node); };

  // The 65s are enough but item 67 is missing. Nothing may be taken, so the 65s must still be 2
  // after the refusal.
  GiveId(65, 2);
  learn(3);
  EXPECT_TRUE(world.profile.GetHeroData(2)->Talents.empty()) << "item 67 is missing";
  EXPECT_EQ(HeldId(65), Quad(2));
  // Now the price is covered, so the refusal of node 4 can only come from its conditions. Two of
  // item 67 leave one over for the valor check further down.
  GiveId(67, 2);
  learn(4);
  EXPECT_TRUE(world.profile.GetHeroData(2)->Talents.empty()) << "node 3 comes first";
  learn(3);
  EXPECT_EQ(world.profile.GetHeroData(2)->Talents, std::vector<std::int32_t>{3});
  // Node 3 took both 65s, so they are given again. With node 3 learned and the price held, the
  // missing valor is the one thing in the way, and the counts show that nothing was spent.
  GiveId(65, 2);
  learn(4);
  EXPECT_EQ(world.profile.GetHeroData(2)->Talents.size(), 1u) << "valor 0 is below 2";
  EXPECT_EQ(HeldId(65), Quad(2));
  EXPECT_EQ(HeldId(67), Quad(1));

  // The talents are cleared at once, while the items come back only with the server's reply.
  world.heroesEvents.Notify<HeroesEvents::DoTalentsReset>(2);
  EXPECT_TRUE(world.profile.GetHeroData(2)->Talents.empty());
  // A cast to a reference throws if the last request is of another type, so the test cannot go on
  // with the wrong task.
  auto& reset = dynamic_cast<net::HashTask<std::vector<config::LootData>>&>(*world.requests.sent.back());
  EXPECT_EQ(reset.ShortUrl, "/profile/heroes/2/reset_talents");
  net::RequestResult answer;
  answer.MessageHandler(R"({"hero":{"config_id":2},"loot":{"65":2,"67":1}})", 200);
  std::size_t shown = 0;
  struct Shown : generic::Tracked {
    std::size_t* count;
    void On(const std::vector<config::LootData>& loot) { *count += loot.size(); }
  } listener;
  listener.count = &shown;
  world.uiEvents.Subscribe<model::UIEvents::ShowCollectedLoot>(&listener, &Shown::On);
  ASSERT_TRUE(reset.Complete(answer));
  // The listener adds up the loot entries, not the items: one entry for 65 and one for 67, though
  // three items are returned.
  EXPECT_EQ(shown, 2u) << "the returned loot is shown";
  // The 2 held plus the 2 returned make 4, and for item 67 it is 1 + 1.
  EXPECT_EQ(HeldId(65), Quad(4));
  EXPECT_EQ(HeldId(67), Quad(2));
}

// A star or the gem that the server turns down, 4xx or 5xx, is told and taken back: the hero stands as
// before the tap, the items come back and the gem is where it was. A hero changed again since by a
// later tap cannot be taken back from one refusal, nor can a lost connection be told: both stop the
// game, whose reconnect loads the server's heroes.
TEST_F(HeroEquipmentTest, ARefusedStarOrGemIsToldAndTakenBackUnlessBuiltOn) {
  // The status codes of the refusals reported to the player, in order of arrival.
  std::vector<std::int32_t> told;
  world.networking.Subscribe<model::RequestEvents::RequestRefused>(
      model::RequestEvents::RequestRefused::Handler::Closure(
          &events, [&told](std::shared_ptr<const net::NetworkingException> refusal) {
            told.push_back(refusal->StatusCode);
          }));
  // Turns down the request sent last with the given status. Fail records the failure and
  // DispatchFailed then runs its handlers, so the effects are visible as soon as this returns.
  const auto refuse = [this](std::int32_t status) {
    auto failure = world.requests.sent.back()->MakeException("refused");
    failure.StatusCode = status;
    world.requests.sent.back()->Fail(failure);
    world.requests.sent.back()->DispatchFailed();
  };
  world.profile.ActivateHero(2, 10);
  world.profile.ActivateHero(3, 10);
  for (std::int32_t status : {409, 500}) {
    SCOPED_TRACE(status);
    // A copy and not a reference, as the profile's hero changes before the comparison.
    const model::HeroData before = *world.profile.GetHeroData(2);
    GiveId(65, 2);
    world.heroesEvents.Notify<HeroesEvents::DoStarsUpgrade>(2);
    ASSERT_EQ(world.profile.HeroStars(2), 1);
    refuse(status);
    EXPECT_EQ(*world.profile.GetHeroData(2), before);
    EXPECT_EQ(HeldId(65), Quad(2));
    // Taking the star back is reported as a change of the hero too, so views can follow.
    EXPECT_EQ(events.changed.back(), std::vector<std::int32_t>{2});
    // Spends the returned items, so the next status starts from none and its check for 2 means the
    // same.
    world.lootHelper.Spend(LootType::Trash, Quad(2), 65);
  }

  // The first request is left unanswered and only the second is refused, so the gem must go back
  // from hero 3 to hero 2.
  world.heroesEvents.Notify<HeroesEvents::DoInfinityGem>(2);
  world.heroesEvents.Notify<HeroesEvents::DoInfinityGem>(3);
  refuse(409);
  EXPECT_TRUE(world.profile.GetHeroData(2)->HasInfinityGem()) << "the gem stays with the hero it was on";
  EXPECT_FALSE(world.profile.GetHeroData(3)->HasInfinityGem());
  EXPECT_EQ(told, (std::vector<std::int32_t>{409, 500, 409}));
  EXPECT_TRUE(world.requests.stopped.empty());

  // A star built on by the next before its refusal comes, and a lost connection, stop the game.
  world.profile.SetHeroStars(2, 0);
  // Two stars at two items each: one for hero 2 and one for hero 3.
  GiveId(65, 4);
  world.heroesEvents.Notify<HeroesEvents::DoStarsUpgrade>(2);
  // Kept aside, because refuse answers the latest request and this one is to fail by hand.
  const net::TaskPtr first = world.requests.sent.back();
  // The level change means hero 2 no longer stands as the star left it. Restoring the old state
  // would lose that level, so the refusal cannot be undone.
  world.profile.SetHeroLevel(2, 11);
  auto failure = first->MakeException("refused");
  failure.StatusCode = 409;
  first->Fail(failure);
  first->DispatchFailed();
  world.heroesEvents.Notify<HeroesEvents::DoStarsUpgrade>(3);
  // Status 0 stands for a lost connection: there is no answer that tells whether the server took
  // the star.
  refuse(0);
  EXPECT_EQ(world.requests.stopped, (std::vector<std::int32_t>{409, 0}));
  // Still the three from before, so a refusal that stops the game is not told as well.
  EXPECT_EQ(told.size(), 3U);
}

}  // namespace
}  // namespace orvik::core
