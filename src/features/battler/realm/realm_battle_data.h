// Which realm battle to watch: the battle, the entity fought over, its realm, the two sides' clans
// and which side the player may reinforce.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "generic/time/date_time.h"
#include "model/missions/mission_id.h"

namespace orvik::model {
struct RealmEntityData;
}  // namespace orvik::model

namespace orvik::features::battler {

struct RealmBattleData {
  std::string BattleId;
  model::MissionId EntityId = model::MissionId::Default();
  std::int32_t RealmId = -1;
  // None when the player's clan owns the entity.
  std::optional<std::string> AttackersId;
  std::optional<std::string> DefendersId;
  bool CanSendToAttackers = false;
  bool CanSendToDefenders = false;
  // The server's time of the first step, known only before it has been fought.
  std::optional<generic::DateTime> FirstStepAt;

  // The entity's running battle, watched by the player of clan `selfId` (blank: no clan).
  static RealmBattleData FromEntityData(const model::RealmEntityData& entity, std::int32_t realmId,
                                        std::string_view selfId);
};

}  // namespace orvik::features::battler
