/*
 * Drives the rarity, valor and stars blocks of the expanded hero screen from the hero that the
 * owning mediator currently shows. Please connects or disconnects a view and keeps a reference to
 * it, which the refresh methods read later and treat as absent when empty. Taps become upgrade
 * notifications, so nothing here changes the hero directly. The hero is fetched from _main anew in
 * each call, because a refresh may replace it or leave none.
 */
#include "features/heroes/hero_expanded_panels.h"

#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/loot/loot_config.h"
#include "core/loot/loot_popup_extensions.h"
#include "features/heroes/hero_expanded_ui_mediator.h"
#include "features/heroes/hero_expanded_widgets.h"
#include "model/heroes/hero_info.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "model/loot/loot_ui_data.h"
#include "model/loot/magic_bottles_helper.h"

namespace orvik::features::heroes {

using model::HeroesEvents;

// --- rarity and valor

void HeroRarityUIMediator::Please(HeroExpandedUIView* view, bool subscribe) {
  if (view) {
    _view = subscribe ? generic::Ref<HeroExpandedUIView>(view) : generic::Ref<HeroExpandedUIView>();
    view->IncreaseRarityButtonClicked.Please(subscribe, this,
                                             &HeroRarityUIMediator::OnIncreaseRarityButtonClicked);
    view->UpdateValor.Please(subscribe, this, &HeroRarityUIMediator::OnUpdateValor);
    if (auto* elixir = view->StarElixirWidget())
      elixir->IncreaseBtnClick.Please(subscribe, this,
                                      &HeroRarityUIMediator::OnIncreaseRarityByElixirClicked);
  }
  // These subscriptions sit outside the view check, so unsubscribing with a null view still takes
  // the currency handlers off.
  CurrencyNotifier->Please<model::CurrencyEvents::GreenShardsChanged>(subscribe, this,
                                                                      &HeroRarityUIMediator::UpdateState);
  CurrencyNotifier->Please<model::CurrencyEvents::MagicBottlesChanged>(subscribe, this,
                                                                       &HeroRarityUIMediator::UpdateState);
}

void HeroRarityUIMediator::UpdateState() {
  auto* view = _view.Get();
  if (!view || !_main.HeroInfo()) return;
  view->SetIncreaseRarityButtonIsInteractable(IncreaseRarityInfo().enough);
}

// No hero, no next rarity or no loot entry for its currency gives the default: not enough, with an
// empty icon. With a cost of 500 and 200 owned, enough is false for an ordinary currency but true
// for bottles.
RarityAffordability HeroRarityUIMediator::IncreaseRarityInfo() const {
  const model::HeroInfo* info = _main.HeroInfo();
  if (!info || !info->NextRarity) return {};
  auto entry = (*LootConfig)[info->NextRarity->Currency];
  if (!entry) return {};
  const bool enough =
      model::loot_helper::Enough(*LootHelper, entry->Type(),
                                 generic::Quad(static_cast<double>(info->NextRarity->Cost)), entry->ID()) ||
      entry->Type() == config::LootType::Bottle;
  return {enough, core::loot_popup::MakeTextSprite(entry.get(), 0)};
}

void HeroRarityUIMediator::OnIncreaseRarityButtonClicked() {
  const model::HeroInfo* info = _main.HeroInfo();
  if (!info || !info->NextRarity) return;
  // The id and currency are copied into the action, so it doesn't read info when the bottles
  // helper runs it.
  const std::int32_t id = info->ConfigId();
  const std::int32_t currency = info->NextRarity->Currency;
  auto action = [this, id, currency] { HeroesNotifier->Notify<HeroesEvents::DoRarityUpgrade>(id, currency); };
  if (currency == hero_loot::Bottles) {
    MagicBottlesHelper->CheckBottlesOrShowPopup(info->NextRarity->Cost, action);
  } else {
    action();
  }
}

void HeroRarityUIMediator::OnIncreaseRarityByElixirClicked() {
  if (const model::HeroInfo* info = _main.HeroInfo())
    HeroesNotifier->Notify<HeroesEvents::DoRarityUpgrade>(info->ConfigId(), hero_loot::StarElixir);
}

void HeroRarityUIMediator::OnUpdateValor(bool main) {
  const model::HeroInfo* info = _main.HeroInfo();
  if (!info) return;
  // The flag picks the payment: true sends Gold, false sends ValorElixir. The refresh follows the
  // notification so that the screen is rebuilt from the state it leaves.
  HeroesNotifier->Notify<HeroesEvents::DoValorUpgrade>(info->ConfigId(),
                                                       main ? hero_loot::Gold : hero_loot::ValorElixir);
  _main.RefreshHero();
}

// --- stars

void HeroStarsUIMediator::Please(HeroExpandedUIView* view, bool subscribe) {
  if (!view) return;
  _view = subscribe ? generic::Ref<HeroExpandedUIView>(view) : generic::Ref<HeroExpandedUIView>();
  view->StarsUpgradeClicked.Please(subscribe, this, &HeroStarsUIMediator::OnStarsUpgradeButtonClick);
  view->LootClicked.Please(subscribe, this, &HeroStarsUIMediator::OnLootClick);
}

std::shared_ptr<const config::HeroStarsUpgradeEntry> HeroStarsUIMediator::GetStarsUpgradeEntry(
    std::int32_t addLevel) const {
  const model::HeroInfo* info = _main.HeroInfo();
  if (!info) return nullptr;
  // With 2 stars and addLevel 1 this asks for the entry of star level 3.
  return HeroesConfig->GetStarUpgradeEntry(&info->StarsIDs(), info->Stars + addLevel);
}

std::vector<StarUpgradeItem> HeroStarsUIMediator::RequiredItems() const {
  std::vector<StarUpgradeItem> items;
  auto entry = GetStarsUpgradeEntry(1);
  if (!entry) return items;
  for (const auto& [slot, lootId] : entry->Inventory) {
    if (lootId < 1) {
      // A null item keeps the place, so later slots don't shift: loot ids 12, 0, 15 give three
      // places with the middle one empty.
      items.emplace_back(nullptr, false);
      continue;
    }
    auto item = LootDescriber->GetLootUIItemData(lootId, generic::Quad(1), true);
    if (!item) {
      items.emplace_back(nullptr, false);
      continue;
    }
    const bool owned =
        LootHelper->Count(item->Type, item->Id, model::LootStorageType::Default) > generic::Quad(0);
    items.emplace_back(std::move(item), owned);
  }
  return items;
}

// The gain is a ratio of the two bonuses: 1.5 now and 3 next give 2. A current bonus of 0 returns
// 0 instead of dividing by it.
double HeroStarsUIMediator::DamageGain() const {
  const model::HeroInfo* info = _main.HeroInfo();
  if (!info) return 0;
  auto now = HeroesConfig->GetStarEntry(info->Stars);
  auto next = HeroesConfig->GetStarEntry(info->Stars + 1);
  if (!now || !next || now->DPSBonus == 0) return 0;
  return next->DPSBonus / now->DPSBonus;
}

void HeroStarsUIMediator::Refresh() {
  const model::HeroInfo* info = _main.HeroInfo();
  auto* view = _view.Get();
  if (!info || !view) return;
  // A hero below level 1 is not upgradable here even when the next star has an entry.
  const bool upgradable = GetStarsUpgradeEntry(1) != nullptr && info->CurrentLevel > 0;
  bool anyStarId = false;
  for (std::int32_t id : info->StarsIDs()) anyStarId = anyStarId || id > 0;
  // Having no further upgrade is not enough: a hero without a single star id above 0, or one the
  // profile doesn't hold, isn't reported as completed.
  const bool completed =
      !info->HasStarsUpgrade && anyStarId && HeroesProfile->IsHeroPresent(info->ConfigId());
  view->SetStarsUpgrade(upgradable, completed, DamageGain(), RequiredItems());
}

void HeroStarsUIMediator::OnStarsUpgradeButtonClick() {
  const model::HeroInfo* info = _main.HeroInfo();
  if (!info) return;
  HeroesNotifier->Notify<HeroesEvents::DoStarsUpgrade>(info->ConfigId());
  _main.RefreshHero();
}

void HeroStarsUIMediator::OnLootClick(std::int32_t index) {
  auto entry = GetStarsUpgradeEntry(1);
  if (!entry || index < 0 || static_cast<std::size_t>(index) >= entry->Inventory.size()) return;
  // The index is looked up as a slot key, and a slot whose loot id is 0 or below opens no popup.
  auto it = entry->Inventory.find(index);
  if (it == entry->Inventory.end() || it->second <= 0) return;
  LootDescriber->ShowLootHintPopup(it->second, true, false);
}

}  // namespace orvik::features::heroes
