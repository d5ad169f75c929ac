/*
 * Plays through abilities, artifacts, chests, drops, crafting, saved settings and offline gold
 * against the local server, comparing its answers with values worked out from the same config and
 * formulas. Many steps send the client's own request objects and read the typed results, while
 * others call a route directly to check a status or raw JSON. Balances and gold are set up through
 * the fixture, and a resumed session then shows what was kept. Each test is one sequence: later
 * expectations build on the balance, clock and session left by earlier steps.
 */
#include <algorithm>

#include "config/abilities/ability_configs.h"
#include "config/artifacts/artifact_entries.h"
#include "config/artifacts/artifacts_config.h"
#include "config/constants/global_config.h"
#include "config/heroes/heroes_config.h"
#include "model/artifacts/artifact_upgrade_data.h"
#include "model/formulas/artifact_price_helper.h"
#include "model/formulas/core_math.h"
#include "model/formulas/idle_farming.h"
#include "model/session/clicker_session_data.h"
#include "net/features/artifact_requests.h"
#include "net/features/craft_requests.h"
#include "net/features/hero_requests.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using generic::ParseJson;
using generic::Quad;
using generic::WriteJson;
using platform::HttpMethod;

// Adds nothing to the fixture but a suite name. The second namespace block below uses it too,
// which works because both are in the same translation unit.
class PlayRoutesTest : public PlayTest {};

TEST_F(PlayRoutesTest, TheAscensionMultiplierIsAnsweredAndKeptAndTimersComeBackWithTheSession) {
  auto entry = Data().Abilities().GetEntry(config::AbilityType::DpsMultTillAscension);
  ASSERT_NE(entry, nullptr);
  // Read from the config so the expectations follow a change of the ability's effect.
  double factor = entry->EffectValue;
  Json doubled0 = Json::MakeObject();
  doubled0.Set("doubled", 0);
  auto first = net::ability_requests::Activate(6, doubled0);
  EXPECT_DOUBLE_EQ((*SendTask(*first))["antient_bonus"].AsDouble(), factor);
  // Once its cooldown has run, an activation doubled by the doubling ability squares the factor.
  _clock.Advance(generic::TimeSpan::FromSeconds(entry->Cooldown));
  // Ability 8 has to be activated before the request that claims doubled = 1.
  auto doubling = net::ability_requests::Activate(8, Json::MakeObject());
  ASSERT_TRUE(SendTask(*doubling).has_value());
  Json doubled1 = Json::MakeObject();
  doubled1.Set("doubled", 1);
  auto second = net::ability_requests::Activate(6, doubled1);
  // The bonus builds on the kept one: with a factor of 2 the first activation gives 2, and the
  // doubled one multiplies that by 2 * 2, giving 8.
  EXPECT_DOUBLE_EQ((*SendTask(*second))["antient_bonus"].AsDouble(), factor * factor * factor);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/clicker/abilities/77/activate"), 400);

  Json session = Resume();
  EXPECT_DOUBLE_EQ(session["modifiers"]["antb"].AsDouble(), factor * factor * factor);
  // Three activations but two entries, as ability 6 was used twice and ability 8 once.
  ASSERT_EQ(session["clicker_abilities"].Size(), 2u);
  EXPECT_EQ(session["clicker_abilities"][0]["config_id"].AsInt(), 6);
  auto parsed = model::ClickerSessionData::Parse(session);
  EXPECT_DOUBLE_EQ(parsed->ServerModifiers->Antb, factor * factor * factor);

  // The ritual sets the bonus back to 1 and clears the timers.
  UnlockAscension();
  Ok(HttpMethod::Post, "/api/profile/heroes/perform_dark_ritual");
  session = Resume();
  EXPECT_DOUBLE_EQ(session["modifiers"]["antb"].AsDouble(), 1.0);
  EXPECT_EQ(session["clicker_abilities"].Size(), 0u);
  // The clock has not moved since the ritual, so the times can be compared exactly.
  EXPECT_EQ(model::ProfileData::Parse(session).LastAscensionAt, _clock.UtcNow());
}

TEST_F(PlayRoutesTest, ArtifactsAreChargedByTheShopsFormulasAndRefundedOnReset) {
  const auto& artifacts = Data().Artifacts();
  auto entry = artifacts.GetArtifactEntry(20000);
  ASSERT_NE(entry, nullptr);
  std::int64_t buy = model::artifact_price::GetCostForNextArtifact(artifacts, {}, entry->Currency);
  std::int64_t upgrade = model::artifact_price::GetCostForUpgrade(artifacts, 20000, 1, 3);
  // The artifact is on the list the server offers.
  _direct->Prepare("INSERT INTO game_artifact_offers (account_uid, ids, can_reroll) VALUES (?, '[20000]', 1)")
      .Bind(1, _player.account)
      .Run();
  // One short of the price, to test the refusal at its edge. The next grant adds the missing unit
  // plus the upgrade's cost: with buy 10 and upgrade 30, the balance goes 9, 40, 10 less after
  // buying, and 0 after upgrading.
  Grant(entry->Currency, buy - 1);
  auto refused = net::artifact_requests::Buy(20000, nullptr);
  EXPECT_FALSE(SendTask(*refused).has_value());
  EXPECT_EQ(_lastStatus, 409);
  Grant(entry->Currency, 1 + upgrade);
  auto buyTask = net::artifact_requests::Buy(20000, nullptr);
  auto bought = SendTask(*buyTask);
  ASSERT_TRUE(bought.has_value());
  EXPECT_EQ(bought->ID, 20000);
  // The balance still holds the upgrade money here, but a second purchase of the same artifact is
  // a conflict.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/artifacts/20000"), 409);
  auto sequence = net::artifact_requests::RequestSequence(nullptr);
  EXPECT_TRUE(SendTask(*sequence).has_value());
  // Two merged upgrades of one level each, to level 3.
  model::ArtifactUpgradeData merged(20000, 3, 1, upgrade);
  // Times tells the server that this single request stands for two steps, from level 1 to level 3,
  // at their summed cost.
  merged.Times = 2;
  auto upgradeTask = net::artifact_requests::Upgrade(merged, false);
  auto upgraded = SendTask(*upgradeTask);
  ASSERT_TRUE(upgraded.has_value());
  EXPECT_EQ(upgraded->Level, 3);
  EXPECT_EQ(Held(entry->Currency), 0);
  // A price of 1 for level 99 is refused, and the session read next still shows level 3.
  EXPECT_EQ(
      Status(HttpMethod::Post, "/api/profile/artifacts/20000/upgrade", R"({"cost":1,"level":99,"times":1})"),
      409);

  auto session = model::ClickerSessionData::Parse(Resume());
  ASSERT_EQ(session->Artifacts.size(), 1u);
  EXPECT_EQ(session->Artifacts[0].Level, 3);

  auto resetTask = net::artifact_requests::Reset();
  auto reset = SendTask(*resetTask);
  ASSERT_TRUE(reset.has_value());
  // Three quarters of all that was spent, rounded down because the multiplication comes first in
  // whole numbers: 41 spent gives 123 / 4 = 30.
  std::int64_t refund = (buy + upgrade) * 3 / 4;
  // Spending a single unit would give 3 / 4 = 0, so the reward list is checked only for a positive
  // refund.
  if (refund > 0) {
    ASSERT_EQ(reset->size(), 1u);
    EXPECT_EQ((*reset)[0].Count(), Quad(refund));
  }
  // The balance was 0 before the reset, so it must now equal the refund exactly.
  EXPECT_EQ(Held(entry->Currency), refund);
  EXPECT_TRUE(model::ClickerSessionData::Parse(Resume())->Artifacts.empty());
}

TEST_F(PlayRoutesTest, ChestsNeedTheChestsAndGiveTheirContents) {
  auto chest = Data().Loot().GetChest(90);
  ASSERT_NE(chest, nullptr);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/items/90/consume", R"({"count":1})"), 409);
  Grant(90, 3);
  // Empties the purse so the gold checked below comes from the two opened chests alone, 2 * 50 =
  // 100.
  SetGold(Quad::Zero);
  Json reply = Ok(HttpMethod::Post, "/api/profile/items/90/consume", R"({"count":2})");
  EXPECT_EQ(Held(90), 1);
  ASSERT_TRUE(reply["loot"].IsArray());
  // The chest always holds 50 gold, which lands in the purse.
  EXPECT_EQ(Gold(), Quad(100));
  // One chest is still held, so a count of zero is refused as a bad request, not for lack of
  // chests.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/items/90/consume", R"({"count":0})"), 400);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/profile/items/999999/consume", R"({"count":1})"), 400);
}

TEST_F(PlayRoutesTest, AnArtifactOrHeroFromAChestIsOwnedAtOnce) {
  // A chest whose content is one artifact's loot and one hero's loot, written as the table would.
  auto artifact = Data().Artifacts().GetArtifactEntry(20000);
  auto hero = Data().Heroes().GetHeroEntry(20);
  ASSERT_NE(artifact, nullptr);
  ASSERT_NE(hero, nullptr);
  // Without a positive loot id there is nothing to grant, so the test is skipped and not failed.
  if (hero->HeroLootID <= 0) GTEST_SKIP() << "the shipped hero has no loot item";
  // Grants the loot ids directly, without opening a chest. Receiving them must already create the
  // artifact and the hero.
  Grant(artifact->LootID, 1);
  Grant(hero->HeroLootID, 1);
  auto session = model::ClickerSessionData::Parse(Resume());
  ASSERT_EQ(session->Artifacts.size(), 1u);
  EXPECT_EQ(session->Artifacts[0].ID, 20000);
  EXPECT_EQ(session->Save->Heroes->HeroLevel(20), 1);
  // The loot item was turned into the artifact and must not remain as a stack as well.
  EXPECT_EQ(Held(artifact->LootID), 0);
}

TEST_F(PlayRoutesTest, PendingDropsOfKillsAreCollectedOnce) {
  // The drops the player's seed rolls on the first four levels, as many as the kills allow.
  const std::int64_t drops = std::min<std::int64_t>(SeedDrops(1, 4), 8);
  // With no drops, the pending flag and the collection below would have nothing to show.
  ASSERT_GT(drops, 0);
  Ok(HttpMethod::Put, "/api/clicker/progress",
     R"({"begin":1,"begp":0,"end":4,"endp":0,"gold":)" + generic::WriteJson(generic::Quad(5).ToDict()) +
         R"(,"mobs":8,"bosses":0,"loot":)" + std::to_string(drops) + "}");
  EXPECT_TRUE(Resume()["state"]["has_pending_loot"].AsBool());
  const std::string sync = R"([{"kind":"state_updated","seq_num":1}])";
  EXPECT_TRUE(Ok(HttpMethod::Put, "/api/session", sync)["has_pending_loot"].AsBool());
  Json collected = Ok(HttpMethod::Post, "/api/profile/items/collect_pending");
  std::int64_t total = 0;
  // The keys are loot ids written as text. Each balance must equal the collected amount, so these
  // items must not be held beforehand.
  for (const auto& [id, amount] : collected["loot"].AsObject()) {
    EXPECT_EQ(Held(std::stoi(id)), amount.AsInt());
    total += amount.AsInt();
  }
  EXPECT_EQ(total, drops);
  EXPECT_EQ(Ok(HttpMethod::Post, "/api/profile/items/collect_pending")["loot"].Size(), 0u);
  EXPECT_FALSE(Ok(HttpMethod::Put, "/api/session", sync)["has_pending_loot"].AsBool());
  // The sync reply reads the flag as false, but the session state leaves the key out entirely.
  EXPECT_FALSE(Resume()["state"].Contains("has_pending_loot"));
}

TEST_F(PlayRoutesTest, CraftingWithTheClientsRequestsSpendsThePotAndTeachesTheRecipe) {
  const game::RecipeRow* recipe = Data().Recipe(1);
  ASSERT_NE(recipe, nullptr);
  std::vector<config::CraftLootItem> pot;
  for (const auto& item : recipe->ingredients) {
    // Enough for exactly two attempts: a recipe needing 3 of an item gets 6 granted and 6 put in
    // the pot.
    Grant(item.lootId, item.count * 2);
    pot.push_back({item.lootId, Quad(item.count * 2)});
  }
  auto known = net::craft_requests::RequestRecipes();
  EXPECT_TRUE(SendTask(*known)->empty());
  auto craft = net::craft_requests::Craft(pot, 0, 0);
  auto result = SendTask(*craft);
  ASSERT_TRUE(result.has_value());
  // How many attempts succeed is left open; only their sum is fixed. Ingredients are spent either
  // way, while products count successes only.
  EXPECT_EQ(result->SuccessfullAttempts + result->FailedAttempts, 2);
  for (const auto& item : recipe->ingredients) EXPECT_EQ(Held(item.lootId), 0);
  EXPECT_EQ(Held(recipe->result.lootId), result->SuccessfullAttempts * recipe->result.count);
  ASSERT_TRUE(result->Recipes.has_value());
  ASSERT_EQ(result->Recipes->size(), 1u);
  // The recipe must come back as known whatever the split between successes and failures.
  EXPECT_TRUE((*result->Recipes)[0].Known());

  auto mark = net::craft_requests::MarkFavorite(recipe->id);
  // Sent by path so the status can be checked directly; ShortUrl lacks the "/api" prefix.
  EXPECT_EQ(Call(HttpMethod::Post, "/api" + mark->ShortUrl).status, 200);
  // Sends the same request object again, which was answered with an empty list before the craft.
  auto listed = SendTask(*known);
  ASSERT_EQ(listed->size(), 1u);
  EXPECT_TRUE((*listed)[0].Favorite);
  // A pot of what is not held is refused whole.
  auto again = net::craft_requests::Craft(pot, 0, 0);
  EXPECT_EQ(Call(HttpMethod::Post, "/api" + again->ShortUrl, WriteJson(again->Params)).status, 409);
}

// Snapshots are merged by top-level part: one that is sent replaces the stored part, and one that
// is missing leaves it alone. So stngs survives from the first update while usr_data comes from
// the third.
TEST_F(PlayRoutesTest, SettingsStayForAReturningPlayerWhenALaterSnapshotLacksThem) {
  EXPECT_FALSE(Resume()["state"]["data"].Contains("stngs"));
  Ok(HttpMethod::Put, "/api/session",
     R"([{"kind":"state_updated","seq_num":1,"state":{"stngs":{"snd":1},"usr_data":{"a":1}}}])");
  // A failed save preparation sends an empty snapshot; another sends only some parts.
  Ok(HttpMethod::Put, "/api/session", R"([{"kind":"state_updated","seq_num":2,"state":{}}])");
  Ok(HttpMethod::Put, "/api/session",
     R"([{"kind":"state_updated","seq_num":3,"state":{"usr_data":{"a":2}}}])");
  Json data = Resume()["state"]["data"];
  EXPECT_EQ(data["stngs"]["snd"].AsInt(), 1);
  EXPECT_EQ(data["usr_data"]["a"].AsInt(), 2);
}

}  // namespace
}  // namespace orvik::local_server::testing

namespace orvik::local_server::testing {
namespace {

using generic::Quad;
using platform::HttpMethod;

// Two progress reports set the pace, and an hour away is then paid at that pace on the last level
// reached. The expected gold is worked out with the model's own formulas, so the server has to
// agree with them.
TEST_F(PlayRoutesTest, TheTimeAwayPaysTheGoldOfTheLastPace) {
  const std::string report = R"({"begin":1,"begp":0,"end":3,"endp":0,"gold":)" +
                             generic::WriteJson(Quad(5).ToDict()) + R"(,"mobs":5,"bosses":0})";
  Ok(HttpMethod::Put, "/api/clicker/progress", report);
  _clock.Advance(generic::TimeSpan::FromSeconds(10));
  Ok(HttpMethod::Put, "/api/clicker/progress", report);
  // Set after the reports, which carry gold themselves, so the final purse is exactly 7 plus the
  // offline gold.
  SetGold(Quad(7));
  // Back at once: nothing to reckon.
  EXPECT_EQ(model::ClickerSessionData::Parse(Resume())->Gold.Offline, Quad::Zero);

  _clock.Advance(generic::TimeSpan::FromHours(1));
  auto session = model::ClickerSessionData::Parse(Resume());
  const auto& global = Data().Global();
  // The reports are 10 seconds apart with 5 mobs in the later one, which is the 2.0 used here.
  // Level 3 is where they end.
  Quad dps = model::idle_farming::DpsOfKillRate(model::core_math::Level2ObstacleHP(3), 2.0,
                                                global.SceneTransitionTime());
  // The last resume was at the same clock time as the second report, so the absence is one hour,
  // 3600 seconds.
  Quad expected =
      model::idle_farming::LevelGold(3, dps, 3600, global.SceneTransitionTime(), global.BossTimer(), 1.0);
  // If the formula gave zero, the two checks below would pass without any gold being paid.
  EXPECT_GT(expected, Quad::Zero);
  EXPECT_EQ(session->Gold.Offline, expected);
  EXPECT_EQ(session->Gold.Gold, Quad(7) + expected);
  // Paid once: the next start finds the player just seen.
  EXPECT_EQ(model::ClickerSessionData::Parse(Resume())->Gold.Offline, Quad::Zero);
}

}  // namespace
}  // namespace orvik::local_server::testing
