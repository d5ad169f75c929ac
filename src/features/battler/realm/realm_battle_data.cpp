/*
 * Condenses a realm entity into the data for watching its battle: the battle id and first step
 * time are filled only when the entity's battle parses, while the entity, realm and sides are
 * filled regardless.
 */
#include "features/battler/realm/realm_battle_data.h"

#include "generic/text/string_extensions.h"
#include "model/battler/battle_state.h"
#include "model/realm/realm_entities.h"

namespace orvik::features::battler {

RealmBattleData RealmBattleData::FromEntityData(const model::RealmEntityData& entity, std::int32_t realmId,
                                                std::string_view selfId) {
  RealmBattleData data;
  if (entity.Battle)
    if (std::optional<model::BattleState> battle = model::BattleState::Parse("", *entity.Battle)) {
      data.BattleId = battle->Id;
      if (battle->Steps == 0) data.FirstStepAt = battle->NextStepAt;
    }
  data.EntityId = entity.Id;
  data.RealmId = realmId;
  const bool owns = entity.OwnerId && *entity.OwnerId == selfId;
  // A clan that is not the owner is taken as the attacker, even a blank one, which then may
  // reinforce neither side.
  if (!owns) data.AttackersId = std::string(selfId);
  data.DefendersId = entity.OwnerId;
  const bool blank = generic::IsBlank(selfId);
  data.CanSendToAttackers = !blank && !owns;
  data.CanSendToDefenders = !blank && owns;
  return data;
}

}  // namespace orvik::features::battler
