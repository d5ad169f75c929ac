/*
 * Compares two region records member by member: list order counts, and amounts must match exactly.
 */
#include "idle_builder/save/region_save.h"

namespace orvik::idle_builder {

bool RhRegionSave::SameState(const RhRegionSave& other) const {
  // Loot amounts compare as plain doubles, so a record holding a NaN differs even from itself.
  return RegionId == other.RegionId && WeatherId == other.WeatherId && GameTimeTicks == other.GameTimeTicks &&
         Loot == other.Loot && Buildings == other.Buildings &&
         ModifierProductions == other.ModifierProductions && LootProductions == other.LootProductions &&
         EnergyProds == other.EnergyProds && HuntProd == other.HuntProd && EateryProd == other.EateryProd &&
         KitchenProd == other.KitchenProd && Workers == other.Workers && WorkerStorage == other.WorkerStorage;
}

}  // namespace orvik::idle_builder
