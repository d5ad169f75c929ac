/*
 * Builds the tasks that create, upgrade, reset, revive and disenchant heroes, and those that
 * activate abilities and consume expendables. Many hero actions go through Simple, which pairs a
 * path from HeroPath and a body with SimpleParser; the others bring their own parser for a hero, a
 * hero list or returned loot. A parser that returns none means the reply did not confirm the
 * action. The resets of blessing and talents, like the expendables, leave Sync at its default.
 */
#include "net/features/hero_requests.h"

#include <string>

#include "config/loot/loot_json.h"
#include "model/json/dict_reads.h"

namespace orvik::net::hero_requests {

using generic::Json;
using model::HeroData;

namespace {

// Keeps the two parts in the order SerializeQuad gives them, since the array has no keys to tell
// them apart.
Json QuadArray(generic::Quad value) {
  const auto parts = generic::SerializeQuad(value);
  return Json(Json::Array{Json(parts[0]), Json(parts[1])});
}

// Hero 12 with "activate" gives Path followed by /12/activate; without an action it ends at /12,
// with no trailing slash.
std::string HeroPath(std::int32_t heroId, std::string_view action = {}) {
  std::string pattern = std::string(Path) + "/{}";
  if (!action.empty()) pattern += "/" + std::string(action);
  return RequestPath(pattern, {std::to_string(heroId)});
}

std::shared_ptr<HashTask<bool>> Simple(std::string path, Json params, RequestSync sync) {
  auto task = std::make_shared<HashTask<bool>>(
      HttpMethod::POST, std::move(path), std::move(params), std::vector<CustomHeader>{},
      [](RequestTask&, const Json& reply) { return SimpleParser(reply); });
  task->Sync = sync;
  return task;
}

Json Params(std::initializer_list<std::pair<const char*, Json>> items) {
  Json params = Json::MakeObject();
  for (const auto& [key, value] : items) params.Set(key, value);
  return params;
}

Json IdList(const std::vector<std::int32_t>& ids) {
  Json list = Json::MakeArray();
  for (std::int32_t id : ids) list.Push(static_cast<std::int64_t>(id));
  return list;
}

// The returned loot of a reset; an absent "loot" is nothing returned.
std::vector<config::LootData> ReplyLoot(const Json& reply) {
  return config::loot_json::ParseObjDict(reply["loot"], true).value_or(std::vector<config::LootData>{});
}

}  // namespace

// Only the presence of a "hero" object counts; its fields are not compared with the hero asked
// for. The result is true or none, so tasks made by Simple never yield false.
std::optional<bool> SimpleParser(const Json& reply) {
  if (reply["hero"].IsObject()) return true;
  return std::nullopt;
}

// Writes the JSON text by hand: hero 3 with levels 10 and 11 and hero 7 with level 4 give
// {"3":[10,11],"7":[4]}. Batch order is kept, an empty batch gives {}, and no escaping is needed
// because only integers are written.
std::string LevelBatchData(const std::vector<LevelBatchItem>& batch) {
  std::string data = "{";
  for (std::size_t i = 0; i < batch.size(); ++i) {
    if (i > 0) data += ',';
    data += '"' + std::to_string(batch[i].ConfigId) + "\":[";
    for (std::size_t j = 0; j < batch[i].Levels.size(); ++j) {
      if (j > 0) data += ',';
      data += std::to_string(batch[i].Levels[j]);
    }
    data += ']';
  }
  data += '}';
  return data;
}

std::shared_ptr<HashTask<bool>> UpgradeLevels(const std::vector<LevelBatchItem>& batch, generic::Quad gold) {
  // Kept by value, so the parser does not depend on batch once this function returns.
  const std::size_t heroes = batch.size();
  // LevelBatchData returns a string, so "data" is sent as JSON text inside the body and not as a
  // nested object.
  auto task = std::make_shared<HashTask<bool>>(
      HttpMethod::POST, std::string(Path) + "/upgrade_levels",
      Params({{"data", Json(LevelBatchData(batch))}, {"gold", QuadArray(gold)}}), std::vector<CustomHeader>{},
      [heroes](RequestTask&, const Json& reply) -> std::optional<bool> {
        // The reply must list as many heroes as the batch had entries: a batch of 3 answered with
        // 2 heroes gives none. Which heroes they are is not compared.
        const auto* list = reply["heroes"].IfArray();
        if (list != nullptr && list->size() == heroes) return true;
        return std::nullopt;
      });
  task->Sync = RequestSync::Artifacts | RequestSync::Mobs;
  return task;
}

std::shared_ptr<HashTask<HeroData>> CreateBaseHero(std::int32_t heroId, generic::Quad gold) {
  auto task = std::make_shared<HashTask<HeroData>>(
      HttpMethod::POST, HeroPath(heroId), Params({{"gold", QuadArray(gold)}}), std::vector<CustomHeader>{},
      [heroId](RequestTask&, const Json& reply) -> std::optional<HeroData> {
        auto hero = HeroData::Parse(reply["hero"]);
        // A hero with another id counts as no answer, which is stricter than SimpleParser.
        if (hero && hero->ConfigId == heroId) return hero;
        return std::nullopt;
      });
  task->Sync = RequestSync::Artifacts | RequestSync::Mobs;
  return task;
}

// Method and path are those of CreateBaseHero, but the body is an empty object without "gold".
std::shared_ptr<HashTask<bool>> CreateShardHero(std::int32_t heroId) {
  return Simple(HeroPath(heroId), Json::MakeObject(), RequestSync::Mails | RequestSync::Mobs);
}

std::shared_ptr<HashTask<bool>> ActivateHero(std::int32_t heroId, generic::Quad gold) {
  return Simple(HeroPath(heroId, "activate"),
                Params({{"config_id", Json(static_cast<std::int64_t>(heroId))}, {"gold", QuadArray(gold)}}),
                RequestSync::Artifacts | RequestSync::Mobs);
}

std::shared_ptr<HashTask<bool>> UpgradeStars(std::int32_t heroId) {
  return Simple(HeroPath(heroId, "upgrade_stars"), Json::MakeObject(), RequestSync::Mails);
}

std::shared_ptr<HashTask<bool>> UpgradeRarity(std::int32_t heroId, std::int32_t lootId) {
  return Simple(HeroPath(heroId, "upgrade_rarity"),
                Params({{"loot_id", Json(static_cast<std::int64_t>(lootId))}}),
                RequestSync::Mails | RequestSync::Mobs);
}

std::shared_ptr<HashTask<bool>> UpgradeValor(std::int32_t heroId, std::int32_t lootId) {
  return Simple(HeroPath(heroId, "upgrade_valor"),
                Params({{"loot_id", Json(static_cast<std::int64_t>(lootId))}}),
                RequestSync::AllWithMaybeValidation);
}

std::shared_ptr<HashTask<bool>> ActivateInfinityGem(std::int32_t heroId) {
  return Simple(HeroPath(heroId, "activate_infinity_gem"), Json::MakeObject(),
                RequestSync::AllWithMaybeValidation);
}

// Asks for the collection path itself, with "pending" as 1, and gives the task no parser.
std::shared_ptr<DictTask> RequestPending() {
  auto task = std::make_shared<DictTask>(HttpMethod::GET, Path, Params({{"pending", Json(std::int64_t{1})}}));
  task->Sync = RequestSync::Heroes;
  return task;
}

std::shared_ptr<HashTask<bool>> UpgradeGuild(std::int32_t heroId, std::int32_t count) {
  return Simple(HeroPath(heroId, "upgrade_guild"),
                Params({{"count", Json(static_cast<std::int64_t>(count))}}),
                RequestSync::Mails | RequestSync::Mobs);
}

std::shared_ptr<HashTask<bool>> ResetGuild(std::int32_t heroId) {
  return Simple(HeroPath(heroId, "reset_guild"), Json::MakeObject(), RequestSync::Mails | RequestSync::Mobs);
}

std::shared_ptr<HashTask<HeroData>> UpgradeGuildHidden(std::int32_t heroId, std::int32_t count,
                                                       std::int32_t gilds) {
  auto task = std::make_shared<HashTask<HeroData>>(
      HttpMethod::POST, HeroPath(heroId, "upgrade_guild_hidden"),
      Params({{"count", Json(static_cast<std::int64_t>(count))},
              {"gilds", Json(static_cast<std::int64_t>(gilds))}}),
      std::vector<CustomHeader>{}, [](RequestTask&, const Json& reply) -> std::optional<HeroData> {
        // A missing or unreadable hero still gives a result, a default HeroData, so the presence
        // of a result does not prove that the reply held a hero.
        return HeroData::Parse(reply["hero"]).value_or(HeroData{});
      });
  task->Sync = RequestSync::Mails | RequestSync::Heroes;
  return task;
}

std::shared_ptr<HashTask<std::vector<HeroData>>> ReviveHeroes(const std::vector<std::int32_t>& ids) {
  auto task = std::make_shared<HashTask<std::vector<HeroData>>>(
      HttpMethod::POST, std::string(Path) + "/revive_many", Params({{"heroes", IdList(ids)}}),
      std::vector<CustomHeader>{},
      [ids](RequestTask&, const Json& reply) -> std::optional<std::vector<HeroData>> {
        auto heroes = HeroData::ParseList(reply["heroes"]);
        // The counts must match: 3 ids answered with 2 heroes give none. This also makes front()
        // in the next check valid, since one id then means one hero.
        if (!heroes || heroes->size() != ids.size()) return std::nullopt;
        // Only a single revive compares the id; with several, neither ids nor order are checked,
        // so a position in the result does not prove which hero it is.
        if (ids.size() == 1 && heroes->front().ConfigId != ids.front()) return std::nullopt;
        return heroes;
      });
  task->Sync = RequestSync::AllWithMaybeValidation;
  return task;
}

// Uses the same path as ReviveHeroes but takes a mixed party: own heroes by number under "heroes"
// and camp heroes by text id under "shares". Neither count is compared with the reply.
std::shared_ptr<HashTask<std::vector<HeroData>>> ReviveParty(const std::vector<std::int32_t>& own,
                                                             const std::vector<std::string>& camp) {
  Json params = Json::MakeObject();
  if (!camp.empty()) {
    Json shares = Json::MakeArray();
    for (const std::string& id : camp) shares.Push(id);
    params.Set("shares", std::move(shares));
  }
  // Like "shares", this key is sent only when its list has entries; with both lists empty the body
  // is an empty object.
  if (!own.empty()) params.Set("heroes", IdList(own));
  auto task = std::make_shared<HashTask<std::vector<HeroData>>>(
      HttpMethod::POST, std::string(Path) + "/revive_many", std::move(params), std::vector<CustomHeader>{},
      [](RequestTask&, const Json& reply) -> std::optional<std::vector<HeroData>> {
        // A reply without a readable list gives an empty vector and not none, unlike in
        // ReviveHeroes.
        return HeroData::ParseList(reply["heroes"]).value_or(std::vector<HeroData>{});
      });
  task->Sync = RequestSync::Mails;
  return task;
}

std::shared_ptr<HashTask<bool>> InsertRune(std::int32_t heroId, std::int32_t lootId, std::int32_t slot) {
  return Simple(HeroPath(heroId, "insert_rune"),
                Params({{"loot_id", Json(static_cast<std::int64_t>(lootId))},
                        {"slot_no", Json(static_cast<std::int64_t>(slot))}}),
                RequestSync::None);
}

std::shared_ptr<HashTask<bool>> RemoveRune(std::int32_t heroId, std::int32_t lootId, std::int32_t slot,
                                           std::int32_t cost) {
  auto task = std::make_shared<HashTask<bool>>(HttpMethod::POST, HeroPath(heroId, "remove_rune"),
                                               Params({{"loot_id", Json(static_cast<std::int64_t>(lootId))},
                                                       {"slot_no", Json(static_cast<std::int64_t>(slot))},
                                                       {"cost", Json(static_cast<std::int64_t>(cost))}}),
                                               std::vector<CustomHeader>{},
                                               [](RequestTask&, const Json& reply) -> std::optional<bool> {
                                                 // Reads "success" and not "hero": 1 gives true and
                                                 // another number gives false, so this task can yield
                                                 // false where those made by Simple yield none.
                                                 return model::dict::GetInt(reply, "success") == 1;
                                               });
  task->Sync = RequestSync::Mails | RequestSync::Mobs;
  return task;
}

std::shared_ptr<HashTask<bool>> UpgradeBlessing(std::int32_t heroId, std::int32_t cap) {
  return Simple(HeroPath(heroId, "upgrade_blessing"), Params({{"cap", Json(static_cast<std::int64_t>(cap))}}),
                RequestSync::Mails);
}

std::shared_ptr<HashTask<std::vector<config::LootData>>> ResetBlessing(std::int32_t heroId,
                                                                       std::int32_t oldCap) {
  return std::make_shared<HashTask<std::vector<config::LootData>>>(
      HttpMethod::POST, HeroPath(heroId, "reset_blessing"),
      Params({{"cap", Json(static_cast<std::int64_t>(oldCap))}}), std::vector<CustomHeader>{},
      [](RequestTask&, const Json& reply) -> std::optional<std::vector<config::LootData>> {
        const Json& hero = reply["hero"];
        if (!hero.IsObject()) return std::nullopt;
        // The hero must come back with "cap" at 0. The fallback of -1 makes a hero without the key
        // fail too, where a fallback of 0 would pass for a finished reset.
        if (model::dict::GetInt(hero, "cap", -1) != 0) return std::nullopt;
        return ReplyLoot(reply);
      });
}

std::shared_ptr<HashTask<bool>> UpgradeTalent(std::int32_t heroId, std::int32_t nodeId) {
  return Simple(HeroPath(heroId, "upgrade_talent"),
                Params({{"node", Json(static_cast<std::int64_t>(nodeId))}}), RequestSync::Mails);
}

std::shared_ptr<HashTask<std::vector<config::LootData>>> ResetTalents(std::int32_t heroId) {
  return std::make_shared<HashTask<std::vector<config::LootData>>>(
      HttpMethod::POST, HeroPath(heroId, "reset_talents"), Json::MakeObject(), std::vector<CustomHeader>{},
      [heroId](RequestTask&, const Json& reply) -> std::optional<std::vector<config::LootData>> {
        const Json& hero = reply["hero"];
        if (!hero.IsObject()) return std::nullopt;
        // Ties the answer to this hero: a reset of hero 12 answered with hero 13 gives none, and
        // its loot is not read.
        if (model::dict::GetInt(hero, "config_id") != heroId) return std::nullopt;
        return ReplyLoot(reply);
      });
}

// All five keys are sent on each call, with empty arrays where a list has no entries. Each row of
// debug becomes an inner array of four numbers, so a single row 1, 2, 3, 4 is sent as [[1,2,3,4]].
std::shared_ptr<HashTask<std::vector<config::LootData>>> Disenchant(
    std::int32_t count, const std::vector<std::int32_t>& heroes, const std::vector<std::int32_t>& shards,
    std::int32_t altar, const std::vector<std::array<std::int32_t, 4>>& debug) {
  Json params = Json::MakeObject();
  params.Set("count", count);
  Json heroIds = Json::MakeArray();
  for (std::int32_t id : heroes) heroIds.Push(id);
  params.Set("heroes", std::move(heroIds));
  Json shardIds = Json::MakeArray();
  for (std::int32_t id : shards) shardIds.Push(id);
  params.Set("shards", std::move(shardIds));
  params.Set("altar", altar);
  Json report = Json::MakeArray();
  for (const auto& row : debug) {
    Json line = Json::MakeArray();
    for (std::int32_t value : row) line.Push(value);
    report.Push(std::move(line));
  }
  params.Set("debug", std::move(report));
  auto task = std::make_shared<HashTask<std::vector<config::LootData>>>(
      HttpMethod::POST, std::string(Path) + "/disenchant", std::move(params), std::vector<CustomHeader>{},
      [](RequestTask&, const Json& reply) -> std::optional<std::vector<config::LootData>> {
        // Tested here because ReplyLoot turns missing loot into an empty list, which would pass
        // for a success; an empty object is still accepted.
        if (!reply["loot"].IsObject()) return std::nullopt;
        return ReplyLoot(reply);
      });
  task->Sync = RequestSync::AllWithMaybeValidation;
  return task;
}

}  // namespace orvik::net::hero_requests

namespace orvik::net::ability_requests {

using generic::Json;

std::shared_ptr<DictTask> Activate(std::int32_t type, Json params) {
  // A null params is replaced by an empty object, so a caller with nothing to add still sends an
  // object as the body.
  auto task = std::make_shared<DictTask>(HttpMethod::POST,
                                         RequestPath("clicker/abilities/{}/activate", {std::to_string(type)}),
                                         params.IsNull() ? Json::MakeObject() : std::move(params));
  task->Sync = RequestSync::Heroes;
  return task;
}

std::shared_ptr<RequestTask> ConsumeExpendable(std::int32_t lootId,
                                               const std::optional<std::vector<std::int32_t>>& autocast) {
  Json params = Json::MakeObject();
  // None and an empty list differ: none leaves "auto" out, while an empty list sends "auto" as [].
  if (autocast) {
    Json list = Json::MakeArray();
    for (std::int32_t type : *autocast) list.Push(static_cast<std::int64_t>(type));
    params.Set("auto", std::move(list));
  }
  return std::make_shared<RequestTask>(HttpMethod::POST,
                                       RequestPath("pvp/expendables/{}/consume", {std::to_string(lootId)}),
                                       std::move(params));
}

}  // namespace orvik::net::ability_requests
