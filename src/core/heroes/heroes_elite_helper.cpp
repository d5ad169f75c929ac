/*
 * Grades a battler for the siege and the labyrinth separately. The elite set of each config is a
 * first filter, and the entry for the given period then decides the grade. Tickets, realm and
 * configs are read anew on each call, so a change in them shows in the next answer.
 */
#include "core/heroes/heroes_elite_helper.h"

#include "config/constants/global_config.h"
#include "config/sieges/labyrinth_config.h"
#include "model/loot/loot_helper.h"
#include "model/players/user_profile.h"
#include "model/realm/realms_controller.h"
#include "model/time/client_consts.h"

namespace orvik::core {

using config::BossSiegeEliteLevel;

model::EliteData HeroesEliteHelper::Calculate(std::int32_t battlerId, std::int32_t siegeId,
                                              std::int32_t labyrinthId) const {
  // A game without the siege or labyrinth tables has no elites of that kind.
  const bool inSiege = BossSiegeConfig && BossSiegeConfig->Elites().contains(battlerId);
  const bool inLabyrinth = LabyrinthConfig && LabyrinthConfig->Elites().contains(battlerId);
  bool labyrinthOpen = inLabyrinth;
  if (inLabyrinth && GlobalConfig && GlobalConfig->LabyrinthBeta()) {
    // While the labyrinth is in beta, only ticket holders see its elites.
    constexpr auto ticket = model::client_consts::loot::LabyrinthTicket;
    labyrinthOpen =
        LootHelper && model::loot_helper::Enough(*LootHelper, ticket.Type, generic::Quad(1), ticket.ID);
  }
  if (!inSiege && !labyrinthOpen) return model::EliteData::Default();
  model::EliteData data;
  if (inSiege && siegeId != 0) {
    if (auto entry = BossSiegeConfig->GetSiegeEntry(siegeId)) {
      // Guns are tried first, so a battler listed in both tables gets Gun and its hero level is
      // not read.
      if (entry->EliteGuns.contains(battlerId)) {
        data.siege = BossSiegeEliteLevel::Gun;
      } else if (auto found = entry->EliteHeroes.find(battlerId); found != entry->EliteHeroes.end()) {
        data.siege = found->second;
      }
    }
  }
  // An open labyrinth implies a LabyrinthConfig, so it is used below without a null check. An id
  // of 0 leaves the siege grade as the whole answer.
  if (!labyrinthOpen || labyrinthId == 0) return data;
  const bool enabled =
      RealmsController && UserProfile && RealmsController->LabyrinthEnabled(UserProfile->RealmId());
  auto entry = LabyrinthConfig->GetSiegeEntry(labyrinthId);
  if (enabled && entry && entry->Elites.contains(battlerId)) data.labyrinth = BossSiegeEliteLevel::Low;
  return data;
}

}  // namespace orvik::core
