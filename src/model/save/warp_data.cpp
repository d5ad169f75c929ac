/*
 * Turns a time-warp reply into typed state, taking the gold, heroes, levels and abilities from the
 * reply's root while the "data" object beside them is kept whole, and giving up before the level
 * fields are read if the heroes cannot be restored.
 */
#include "model/save/warp_data.h"

#include "model/json/dict_reads.h"

namespace orvik::model {

using generic::Json;

std::optional<WarpData> WarpData::Parse(const Json& reply) {
  if (!reply.IsObject()) return std::nullopt;
  const Json* data = reply.Find("data");
  if (data == nullptr || !data->IsObject()) return std::nullopt;
  WarpData warp;
  warp.Data = *data;
  warp.GoldData = GoldData::Parse(&reply);
  warp.Heroes = std::make_shared<HeroesProfile>();
  const Json* heroes = reply.Find("heroes");
  if (heroes == nullptr || !warp.Heroes->Restore(*heroes)) return std::nullopt;
  warp.Timestamp = dict::GetUniversalTime(reply, "created_at");
  warp.MaxReachedLevel = dict::GetInt(reply, "max_reached_level", 1);
  warp.CurrentMaxLevel = dict::GetInt(reply, "current_max_level", 1);
  warp.CurrentLevel = dict::GetInt(reply, "current_level", 1);
  // The fallback of -1 keeps a reply without progress apart from one that reports progress 0.
  warp.CurrentLevelProgress = dict::GetInt(reply, "current_progress", -1);
  warp.InactiveSouls = dict::GetLong(reply, "souls_inactive");
  warp.HasPendingLoot = dict::GetBool(reply, "has_pending_loot");
  if (const Json* abilities = dict::GetList(reply, "clicker_abilities")) warp.Abilities = *abilities;
  return warp;
}

}  // namespace orvik::model
