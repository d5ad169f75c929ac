// Shared recipes: a player shares a recipe he knows into his clan's channel as a card naming the share,
// and a member of that clan, and nobody else, learns it from the card until the share expires.
#include <gtest/gtest.h>

#include <string>

#include "local_server/world/bot_population.h"
#include "local_server/world/clan_members.h"
#include "play_fixture.h"

namespace orvik::local_server::testing {
namespace {

using generic::Json;
using platform::HttpMethod;

// Fixes the recipe and the two clans before each test from the loaded game data and the world's
// bots, so that no id is written into the tests. The inherited _player is the one who shares;
// everybody who learns comes from Newcomer with a session of his own.
class RecipeShareTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    // Takes the first recipe with a result and at least two ingredients, since the card test
    // expects more than one discovered item. With no match _recipe stays 0 and the assertion after
    // the loop stops the test.
    for (const game::RecipeRow& row : game::GameData::Of(Direct()).Recipes())
      if (row.result.lootId != 0 && row.ingredients.size() > 1) {
        _recipe = row.id;
        break;
      }
    ASSERT_GT(_recipe, 0);
    const auto clans = world::BotPopulation::Of(Direct()).Clans();
    ASSERT_GE(clans.size(), 2u);
    _clan = clans[0].id;
    _otherClan = clans[1].id;
  }

  // Writes the row straight into the store, so a test can set what a player knows, and his
  // favourite mark, without going through a route.
  void Know(const Player& player, std::int32_t recipe, bool favorite) {
    RouteContext context = Direct();
    context.db.Prepare("INSERT INTO game_recipes (account_uid, recipe_id, favorite) VALUES (?, ?, ?)")
        .Bind(1, player.account)
        .Bind(2, static_cast<std::int64_t>(recipe))
        .Bind(3, static_cast<std::int64_t>(favorite ? 1 : 0))
        .Run();
  }
  // Keeps three answers apart: nullopt for no row, false for a known recipe without the mark, true
  // for a marked one. Comparing the result with false therefore also proves that the row exists.
  std::optional<bool> Known(const Player& player, std::int32_t recipe) {
    RouteContext context = Direct();
    auto row =
        context.db.Prepare("SELECT favorite FROM game_recipes WHERE account_uid = ? AND recipe_id = ?");
    row.Bind(1, player.account).Bind(2, static_cast<std::int64_t>(recipe));
    if (!row.Step()) return std::nullopt;
    return row.Int(0) != 0;
  }
  void Join(const Player& player, const std::string& clan) {
    RouteContext context = Direct();
    world::SetMembership(context, player.account, {clan, model::ClanRank::Member, {}, false});
  }
  std::string Share() { return R"({"config_id":)" + std::to_string(_recipe) + "}"; }

  // A player with a session of his own, and his call.
  struct Other {
    Player player;
    std::string session;
  };
  // The session is opened here because Learn sends its id with the player's token.
  Other Newcomer() {
    Other other{NewPlayer(), ""};
    other.session = StartSession(other.player)["session_id"].AsString();
    return other;
  }
  // Each call raises the counter, so no two learn requests of a player share one; a repeated
  // counter would be taken for a retry and could be answered with the earlier reply.
  platform::HttpResult Learn(const Other& who, const std::string& shareId) {
    return Send(HttpMethod::Post, "/api/recipe_shares/" + shareId + "/learn", "",
                Headers(who.player, who.session, std::to_string(++_otherCounter)));
  }

  std::int32_t _recipe = 0;
  std::string _clan;
  std::string _otherClan;
  int _otherCounter = 0;
};

TEST_F(RecipeShareTest, AKnownRecipeIsSharedIntoTheClansChannelAsACard) {
  // The player is neither in a clan nor knows the recipe here, so 409 shows that knowledge is
  // checked ahead of membership. With the recipe known, the same request fails on the clan.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/recipe_shares", Share()), 409) << "the recipe is not known";
  Know(_player, _recipe, true);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/recipe_shares", Share()), 403) << "the player is in no clan";
  // Both are sent before Join, so an unknown or absent recipe id is answered for itself and not
  // with the 403 for a clanless player.
  EXPECT_EQ(Status(HttpMethod::Post, "/api/recipe_shares", R"({"config_id":999999})"), 404);
  EXPECT_EQ(Status(HttpMethod::Post, "/api/recipe_shares", "{}"), 400);
  Join(_player, _clan);
  const std::string shareId = Ok(HttpMethod::Post, "/api/recipe_shares", Share())["id"].AsString();

  RouteContext context = Direct();
  auto lines = context.db.Prepare(
      "SELECT message, account_uid FROM chat_messages WHERE chat_id = ? AND message LIKE '%recipe_shared%'");
  lines.Bind(1, "CL-" + _clan);
  ASSERT_TRUE(lines.Step()) << "the card is in the clan's channel";
  const Json record = generic::ParseJson(lines.Text(0));
  EXPECT_EQ(lines.Text(1), _player.account);
  EXPECT_EQ(record["type"].AsString(), "recipe_shared");
  EXPECT_EQ(record["recipe_share"]["id"].AsString(), shareId);
  EXPECT_EQ(record["recipe_share"]["recipe"]["config_id"].AsInt(), _recipe);
  EXPECT_GT(record["recipe_share"]["recipe"]["discovered_items_ex"].Size(), 1u);
  // Know stored the recipe with the mark set, so a card copied straight from the sharer's row
  // would fail here.
  EXPECT_FALSE(record["recipe_share"]["recipe"]["favorite"].AsBool()) << "the sharer's mark stays his";
  const auto expires = generic::DateTime::TryParse(record["expires_at"].AsString());
  ASSERT_TRUE(expires.has_value()) << record["expires_at"].AsString();
  EXPECT_GT(*expires, _clock.UtcNow());
  EXPECT_EQ(record["playerinfo"]["userid"].AsString(), _player.account) << "under the sharer's own card";
}

TEST_F(RecipeShareTest, OnlyAMemberOfTheSharersClanLearnsTheRecipeWhileTheShareLives) {
  Know(_player, _recipe, false);
  Join(_player, _clan);
  const std::string shareId = Ok(HttpMethod::Post, "/api/recipe_shares", Share())["id"].AsString();

  const Other outsider = Newcomer();
  EXPECT_EQ(Learn(outsider, shareId).status, 403) << "a player in no clan";
  Join(outsider.player, _otherClan);
  EXPECT_EQ(Learn(outsider, shareId).status, 403) << "a player of another clan";
  // Neither refusal may leave a row behind.
  EXPECT_FALSE(Known(outsider.player, _recipe).has_value());

  const Other member = Newcomer();
  Join(member.player, _clan);
  // The caller is in the right clan, so the 404 can only come from the share id.
  EXPECT_EQ(Learn(member, "00000000-0000-4000-8000-000000000000").status, 404);
  auto learnt = Learn(member, shareId);
  ASSERT_EQ(learnt.status, 200) << learnt.BodyText();
  EXPECT_EQ(JsonOf(learnt)["recipe"]["config_id"].AsInt(), _recipe);
  EXPECT_EQ(Known(member.player, _recipe), false) << "the member knows the recipe";

  // One who knows it already keeps his favourite mark.
  const Other keeper = Newcomer();
  Join(keeper.player, _clan);
  // The row with the mark exists before Learn runs; a learn that overwrote it would bring the mark
  // back to false.
  Know(keeper.player, _recipe, true);
  auto again = Learn(keeper, shareId);
  ASSERT_EQ(again.status, 200);
  EXPECT_TRUE(JsonOf(again)["recipe"]["favorite"].AsBool());
  EXPECT_EQ(Known(keeper.player, _recipe), true);

  // The last player is made after the jump, so his token is fresh, and he joins the sharer's clan.
  // That leaves the age of the share as the reason for 410.
  _clock.Advance(generic::TimeSpan::FromHours(25));
  const Other late = Newcomer();
  Join(late.player, _clan);
  EXPECT_EQ(Learn(late, shareId).status, 410) << "the share has expired";
  EXPECT_FALSE(Known(late.player, _recipe).has_value());
}

}  // namespace
}  // namespace orvik::local_server::testing
