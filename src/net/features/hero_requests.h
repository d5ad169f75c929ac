// Requests of the hero actions and the clicker's active abilities; each returns its task unsent, with
// the sync flags its action needs.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "config/loot/loot_data.h"
#include "generic/numbers/quad.h"
#include "model/heroes/hero_data.h"
#include "net/requests/request_task.h"

namespace orvik::net::hero_requests {

// The prefix of every hero request.
inline constexpr const char* Path = "/profile/heroes";

// One hero's merged level upgrades: its config id and the target level of each upgrade, in order.
struct LevelBatchItem {
  std::int32_t ConfigId = 0;
  std::vector<std::int32_t> Levels;
};

// The text of a batch's "data": {"12":[35,45],"7":[101]}, heroes in batch order, no spaces.
std::string LevelBatchData(const std::vector<LevelBatchItem>& batch);

// POST "/profile/heroes/upgrade_levels" with "data" and the batch's whole price as "gold"; a result
// only when the reply lists as many "heroes" as the batch holds.
std::shared_ptr<HashTask<bool>> UpgradeLevels(const std::vector<LevelBatchItem>& batch, generic::Quad gold);

// POST "/profile/heroes/{id}" paid in gold; the reply's hero must be this hero.
std::shared_ptr<HashTask<model::HeroData>> CreateBaseHero(std::int32_t heroId, generic::Quad gold);
// POST "/profile/heroes/{id}" unlocked with shards.
std::shared_ptr<HashTask<bool>> CreateShardHero(std::int32_t heroId);
// POST "/profile/heroes/{id}/activate" with "config_id" and "gold".
std::shared_ptr<HashTask<bool>> ActivateHero(std::int32_t heroId, generic::Quad gold);
std::shared_ptr<HashTask<bool>> UpgradeStars(std::int32_t heroId);
std::shared_ptr<HashTask<bool>> UpgradeRarity(std::int32_t heroId, std::int32_t lootId);
// "loot_id" 0 is an ascension.
std::shared_ptr<HashTask<bool>> UpgradeValor(std::int32_t heroId, std::int32_t lootId);
std::shared_ptr<HashTask<bool>> ActivateInfinityGem(std::int32_t heroId);
// GET "/profile/heroes" with "pending" 1; the caller sends it on the queue.
std::shared_ptr<DictTask> RequestPending();

std::shared_ptr<HashTask<bool>> UpgradeGuild(std::int32_t heroId, std::int32_t count);
std::shared_ptr<HashTask<bool>> ResetGuild(std::int32_t heroId);
// Always a result: the reply's hero, or an empty record of config id 0.
std::shared_ptr<HashTask<model::HeroData>> UpgradeGuildHidden(std::int32_t heroId, std::int32_t count,
                                                              std::int32_t gilds);

// POST "/profile/heroes/revive_many" with "heroes"; a result only when the reply returns exactly one
// record per id, and for a single id one of that hero.
std::shared_ptr<HashTask<std::vector<model::HeroData>>> ReviveHeroes(const std::vector<std::int32_t>& ids);
// The same for a party: "shares" and "heroes" only when not empty; always a result.
std::shared_ptr<HashTask<std::vector<model::HeroData>>> ReviveParty(const std::vector<std::int32_t>& own,
                                                                    const std::vector<std::string>& camp);

std::shared_ptr<HashTask<bool>> InsertRune(std::int32_t heroId, std::int32_t lootId, std::int32_t slot);
// The result tells whether the server took the rune out ("success" 1).
std::shared_ptr<HashTask<bool>> RemoveRune(std::int32_t heroId, std::int32_t lootId, std::int32_t slot,
                                           std::int32_t cost);
std::shared_ptr<HashTask<bool>> UpgradeBlessing(std::int32_t heroId, std::int32_t cap);
// The returned loot, once the reply confirms the blessing level 0.
std::shared_ptr<HashTask<std::vector<config::LootData>>> ResetBlessing(std::int32_t heroId,
                                                                       std::int32_t oldCap);
std::shared_ptr<HashTask<bool>> UpgradeTalent(std::int32_t heroId, std::int32_t nodeId);
// The returned loot, once the reply names this hero.
std::shared_ptr<HashTask<std::vector<config::LootData>>> ResetTalents(std::int32_t heroId);

// POST "/profile/heroes/disenchant": the packs agreed to, the heroes and shard sets given up at the
// altar's recycle level, and a report of each shard stock; the result is the reply's "loot".
std::shared_ptr<HashTask<std::vector<config::LootData>>> Disenchant(
    std::int32_t count, const std::vector<std::int32_t>& heroes, const std::vector<std::int32_t>& shards,
    std::int32_t altar, const std::vector<std::array<std::int32_t, 4>>& debug);

// The result of the replies that hold the changed hero under "hero".
std::optional<bool> SimpleParser(const generic::Json& reply);

}  // namespace orvik::net::hero_requests

namespace orvik::net::ability_requests {

// POST "clicker/abilities/{type}/activate" with the given integer parameters; sends pending hero levels
// first.
std::shared_ptr<DictTask> Activate(std::int32_t type, generic::Json params);
// POST "pvp/expendables/{lootId}/consume", with "auto" when given.
std::shared_ptr<RequestTask> ConsumeExpendable(std::int32_t lootId,
                                               const std::optional<std::vector<std::int32_t>>& autocast);

}  // namespace orvik::net::ability_requests
