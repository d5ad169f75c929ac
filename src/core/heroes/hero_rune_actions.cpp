// Putting runes into a hero's slots and pulling them out again.
#include <algorithm>

#include "config/battler/battler_config.h"
#include "config/loot/loot_extensions.h"
#include "core/heroes/heroes_networking_controller.h"
#include "generic/lifetime/ref.h"
#include "localization/localization.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "model/loot/loot_popup_args.h"
#include "net/features/hero_requests.h"

namespace orvik::core {

using config::LootType;
using generic::Quad;

namespace {

// The slot's index in the hero's rune list, or none for a slot the list does not have.
std::optional<std::size_t> SlotOf(const model::HeroData& hero, std::int32_t slot) {
  if (slot < 0 || static_cast<std::size_t>(slot) >= hero.Runes.size()) return std::nullopt;
  return static_cast<std::size_t>(slot);
}

}  // namespace

void HeroesNetworkingController::DoRuneInsertion(std::int32_t configId, std::int32_t lootId,
                                                 std::int32_t slot) {
  const model::HeroData* hero = FindHeroData(configId, true);
  if (hero == nullptr || BattlerConfig == nullptr) return;
  // Valor lifts the rarity that a hero needs before it may carry runes.
  if (hero->Valor == 0 && hero->Rarity < BattlerConfig->RuneRarityId()) return;
  const auto index = SlotOf(*hero, slot);
  if (!index || hero->Runes[*index] >= 1) return;
  if (!BattlerConfig->AllowSameRunes() && std::ranges::find(hero->Runes, lootId) != hero->Runes.end()) return;
  // A rune the inventory does not hold is not put into the slot.
  if (!LootHelper->MoveRunes(lootId, false, Quad(1))) return;
  const model::HeroData before = *hero;
  HeroesProfile->AddRune(configId, lootId, slot);
  SendTakingBack(net::hero_requests::InsertRune(configId, lootId, slot), {before},
                 [this, lootId] { LootHelper->MoveRunes(lootId, true, Quad(1)); });
  Changed(configId);
}

void HeroesNetworkingController::DoRuneRemoval(std::int32_t configId, std::int32_t slot, bool free) {
  const model::HeroData* hero = FindHeroData(configId, true);
  if (hero == nullptr || BattlerConfig == nullptr) return;
  const auto index = SlotOf(*hero, slot);
  if (!index || hero->Runes[*index] == 0) return;
  const std::int32_t lootId = hero->Runes[*index];
  auto rune = BattlerConfig->GetRuneEntryByLoot(lootId);
  if (!rune) return;
  // A second copy of the same rune comes out for nothing.
  const bool paid = !free && std::ranges::count(hero->Runes, lootId) < 2;
  const std::int32_t cost = paid ? std::max(rune->PullCost, 0) : 0;
  if (cost > 0 && !LootHelper->Spend(LootType::Bottle, Quad(cost), -1)) return;
  const model::HeroData before = *hero;
  HeroesProfile->EjectRune(configId, slot);
  auto task = net::hero_requests::RemoveRune(configId, lootId, slot, cost);
  task->Process = [self = generic::Ref<HeroesNetworkingController>(this), lootId](const bool& success) {
    auto* controller = self.Get();
    if (controller == nullptr) return true;
    // The server may keep the rune: the player is told either way, and only a success returns it.
    if (success) controller->LootHelper->MoveRunes(lootId, true, Quad(1));
    if (controller->LootPopups) {
      const char* title =
          success ? "HERO_EXPANDED_RUNE_POPUP_TITLE_SUCCESS" : "HERO_EXPANDED_RUNE_POPUP_TITLE_FAIL";
      const char* text =
          success ? "HERO_EXPANDED_RUNE_POPUP_INFO_SUCCESS" : "HERO_EXPANDED_RUNE_POPUP_INFO_FAIL";
      auto* texts = controller->Localization.Get();
      controller->LootPopups->ShowInfo(texts ? texts->GetOrKey(title) : title,
                                       texts ? texts->GetOrKey(text) : text);
    }
    return true;
  };
  SendTakingBack(
      task, {before},
      [this, cost] {
        if (cost > 0)
          GiveBack(config::LootConfigExtensions::Single(*LootConfig, LootType::Bottle, Quad(cost)));
      },
      true);
  Changed(configId);
}

}  // namespace orvik::core
