#pragma once

#include <string>

#include "config/abilities/hero_abilities_config.h"
#include "config/constants/global_config.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "game_fixture.h"
#include "generic/numbers/quad.h"
#include "local_server/game/game_data.h"
#include "local_server/game/heroes/hero_store.h"
#include "local_server/game/player_store.h"
#include "model/formulas/progress_bounds.h"
#include "net/requests/request_builder.h"
#include "net/requests/request_task.h"

namespace orvik::local_server::testing {

// The shipped statistic of gold earned, which counts up to its last tier, a billion.
constexpr std::int32_t kGoldEarned = 1;

// A player in a running session, with loot put straight into the server's file and requests sent
// on that session, each with a counter of its own.
class PlayTest : public GameServerTest {
 protected:
  void SetUp() override {
    GameServerTest::SetUp();
    _player = NewPlayer();
    _session = StartSession(_player)["session_id"].AsString();
    HasPlayed(_player);
  }

  // A new session of the same player, as a returning client starts it; later calls go on it.
  generic::Json Resume() {
    generic::Json reply = StartSession(_player);
    _session = reply["session_id"].AsString();
    return reply;
  }

  platform::HttpResult Call(platform::HttpMethod method, const std::string& path,
                            const std::string& body = "") {
    return Send(method, path, body, Headers(_player, _session, std::to_string(++_counter)));
  }
  generic::Json Ok(platform::HttpMethod method, const std::string& path, const std::string& body = "") {
    auto result = Call(method, path, body);
    EXPECT_EQ(result.status, 200) << path << ": " << result.BodyText();
    return JsonOf(result);
  }
  int Status(platform::HttpMethod method, const std::string& path, const std::string& body = "") {
    return Call(method, path, body).status;
  }

  // Sends a task of the client's own request builders as the transport would, and reads the reply
  // with the task's own parser: none when the server answered with an error or the parser refused.
  template <class Task>
  auto SendTask(Task& task) -> decltype(task.ParseWith(task, generic::Json())) {
    std::string path = "/api" + std::string(task.ShortUrl.starts_with("/") ? "" : "/") + task.ShortUrl;
    std::string body;
    platform::HttpMethod method = platform::HttpMethod::Post;
    switch (task.Method) {
      case net::HttpMethod::GET:
        method = platform::HttpMethod::Get;
        path += net::ParamsToQueryString(net::QueryItems(task.Params));
        break;
      case net::HttpMethod::PUT:
        method = platform::HttpMethod::Put;
        break;
      case net::HttpMethod::DELETE:
        method = platform::HttpMethod::Delete;
        break;
      default:
        break;
    }
    if (method != platform::HttpMethod::Get && task.Params.IsObject()) body = generic::WriteJson(task.Params);
    auto result = Call(method, path, body);
    _lastStatus = result.status;
    if (result.status != 200) return std::nullopt;
    return task.ParseWith(task, JsonOf(result));
  }

  const game::GameData& Data() { return *game::GameData::Load(TablesFolder(), std::nullopt); }
  std::int32_t Unique(config::LootType type) { return Data().Loot()[type]; }

  void Grant(std::int32_t lootId, std::int64_t amount) {
    RouteContext context = Direct();
    game::GrantItem(context, _player.account, lootId, amount);
  }
  std::int64_t Held(std::int32_t lootId) {
    RouteContext context = Direct();
    return game::ItemAmount(context, _player.account, lootId);
  }
  void SetGold(generic::Quad gold) {
    RouteContext context = Direct();
    game::PlayerRecord player = game::LoadOrCreatePlayer(context, _player.account);
    player.gold = gold;
    game::SavePlayer(context, player);
  }
  generic::Quad Gold() {
    RouteContext context = Direct();
    return game::LoadOrCreatePlayer(context, _player.account).gold;
  }
  // The progress of an achievement statistic as the achievements' list answers it, zero before any.
  generic::Quad Stat(std::int32_t id) {
    generic::Json reply = Ok(platform::HttpMethod::Get, "/api/profile/achievements");
    for (const generic::Json& stat : reply["achievements"].AsArray())
      if (stat["config_id"].AsInt() == id) return generic::Quad::ParseDictionary(stat["actual_progress"]);
    return generic::Quad::Zero;
  }
  std::optional<model::HeroData> Hero(std::int32_t id) {
    RouteContext context = Direct();
    return game::LoadHero(context, _player.account, id);
  }
  void PutHero(const model::HeroData& hero) {
    RouteContext context = Direct();
    game::SaveHero(context, _player.account, hero);
  }
  // The loot drops the player's seed rolls for main clicker kills from level `begin` to `end`, at most.
  std::int64_t SeedDrops(std::int64_t begin, std::int64_t end) {
    RouteContext context = Direct();
    const config::IGlobalConfig& global = Data().Global();
    return model::progress_bounds::MostDrops(
        game::LoadOrCreatePlayer(context, _player.account).seed, begin, end,
        {global.MonsterLootChance(), global.MobsForNextLevel(), global.LevelsPerBoss()});
  }
  // Puts in play, at the level that unlocks it, the hero that gives the ascension ability, so that the
  // player may perform a dark ritual; its config id, 0 when no hero gives it.
  std::int32_t UnlockAscension() { return UnlockAscension(_player.account); }
  std::int32_t UnlockAscension(const std::string& account) {
    const auto [heroId, level] = Data().HeroAbilities().FindHero(config::AbilityType::Ascension);
    if (heroId != 0) {
      RouteContext context = Direct();
      game::SaveHero(context, account, ActiveHero(heroId, level));
    }
    return heroId;
  }
  // Hands the player one of each item that the hero's star `star` asks for.
  void GrantStarItems(std::int32_t heroId, std::int32_t star) {
    const auto entry = Data().Heroes().GetHeroEntry(heroId);
    const auto row = entry ? Data().Heroes().GetStarUpgradeEntry(&entry->Stars, star) : nullptr;
    if (!row) return;
    for (const auto& [slot, lootId] : row->Inventory) {
      if (lootId > 0) Grant(lootId, 1);
    }
  }
  static model::HeroData ActiveHero(std::int32_t id, std::int32_t level) {
    model::HeroData hero;
    hero.ConfigId = id;
    hero.State = model::HeroState::Active;
    hero.Level = level;
    return hero;
  }
  Player _player;
  std::string _session;
  int _counter = 100;
  int _lastStatus = 0;

 public:
  // The two-integer array form that hero requests carry gold in.
  static std::string GoldArray(std::uint64_t amount) {
    auto bits = generic::SerializeQuad(generic::Quad::FromUnsigned(amount));
    return "[" + std::to_string(bits[0]) + "," + std::to_string(bits[1]) + "]";
  }
};

}  // namespace orvik::local_server::testing
