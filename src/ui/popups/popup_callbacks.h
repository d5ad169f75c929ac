#pragma once

#include <cstdint>

#include "config/enumerations/enumerations.h"

namespace orvik::model {
class IHeroesInfoHelper;
class ILootDescriber;
}  // namespace orvik::model

namespace orvik::ui {

// What screens and popups do when the player asks about one loot entry.
namespace popup_callbacks {

// A hero or hero shard shows the hero's info (a loot id of a hero not owned is taken to its hero),
// a chest its contents, anything else its hint.
void ViewInfo(model::IHeroesInfoHelper& heroHelper, model::ILootDescriber& lootHelper, std::int32_t entityId,
              config::LootType type);

}  // namespace popup_callbacks
}  // namespace orvik::ui
