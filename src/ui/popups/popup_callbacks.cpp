/*
 * Routes one loot entry to the helper that can explain it: heroes and shards to the hero helper,
 * the rest to the loot helper.
 */
#include "ui/popups/popup_callbacks.h"

#include "config/heroes/hero_entries.h"
#include "model/heroes/heroes_info_helper.h"
#include "model/loot/loot_describer.h"

namespace orvik::ui::popup_callbacks {

void ViewInfo(model::IHeroesInfoHelper& heroHelper, model::ILootDescriber& lootHelper, std::int32_t entityId,
              config::LootType type) {
  switch (type) {
    case config::LootType::HeroShard:
    case config::LootType::Hero: {
      std::int32_t id = entityId;
      // An id that is not an owned hero's is looked up by id and type; without a config entry
      // nothing opens.
      if (!heroHelper.HasHero(id)) {
        auto entry = heroHelper.GetHeroConfigEntry(entityId, type);
        if (!entry) return;
        id = entry->ID;
      }
      heroHelper.ShowHeroInfoPopup(id, false);
      return;
    }
    case config::LootType::Chest:
      lootHelper.ShowChestInfoPopup(entityId);
      return;
    default:
      lootHelper.ShowLootHintPopup(entityId, true, false);
  }
}

}  // namespace orvik::ui::popup_callbacks
