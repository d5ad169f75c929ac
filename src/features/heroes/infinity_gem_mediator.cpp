/*
 * Links the gem screen's view to the gem controller, the configs and the popups. Initialize builds
 * the totem cells, fills them and then subscribes to the view's two events; Remove takes the
 * subscriptions off before it drops the view. A tap on a totem ends in the view's details panel. A
 * request to change the carrier opens a popup, whose callback sends DoInfinityGem through the
 * notifier and fills the view again.
 */
#include "features/heroes/infinity_gem_mediator.h"

#include "config/enumerations/enumerations.h"
#include "config/heroes/battler_hero_entry.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "config/levels/level_rewards_config.h"
#include "features/heroes/infinity_gem_view.h"
#include "features/heroes/rarity_popups.h"
#include "localization/localization.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/heroes/hero_services.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::heroes {

void InfinityGemMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  // The cells have to exist before SetViewData runs, because SetTotemProgress looks each one up by
  // hero id and does nothing when there is none.
  View->Init(GemConfig->GetAllTotemConfs());
  SetViewData();
  PleaseView(true);
}

void InfinityGemMediator::Remove() {
  // PleaseView reaches the events through View, so it has to run before RemoveView.
  PleaseView(false);
  RemoveView();
}

void InfinityGemMediator::PleaseView(bool subscribe) {
  InfinityGemView* view = View.Get();
  if (!view) return;
  // Both handlers come off first even when subscribing, so a repeated PleaseView(true) doesn't
  // leave two subscriptions of the same handler.
  view->SelectHero.Please(false, this, &InfinityGemMediator::OnSelectHero);
  view->ViewTotemInfo.Please(false, this, &InfinityGemMediator::OnViewTotemInfo);
  if (!subscribe) return;
  view->SelectHero.Please(true, this, &InfinityGemMediator::OnSelectHero);
  view->ViewTotemInfo.Please(true, this, &InfinityGemMediator::OnViewTotemInfo);
}

void InfinityGemMediator::SetViewData() {
  if (!View) return;
  const model::HeroData* current = GemController->FindCurrentHero();
  std::shared_ptr<const config::HeroConfigEntry> entry;
  HeroFrameData frame;
  // Without a carrier, entry stays null and frame keeps its defaults; the view takes the null
  // entry as "no hero carries the gem".
  if (current) {
    entry = HeroesConfig->GetHeroEntry(current->ConfigId);
    frame = HeroFrameRegistry->GetFrameSpriteData(*current).value_or(HeroFrameData{});
  }
  View->SetData(entry.get(), frame, GemController->CurrentBonus());
  for (const auto& [id, totem] : GemController->Totems()) View->SetTotemProgress(totem);
}

void InfinityGemMediator::OnViewTotemInfo(std::int32_t heroId) {
  if (!View) return;
  const auto& totems = GemController->Totems();
  auto found = totems.find(heroId);
  auto entry = HeroesConfig->GetHeroEntry(heroId);
  if (found == totems.end() || !entry) return;
  const double owned = static_cast<double>(
      LootHelper->Count(config::LootType::HeroShard, entry->ShardLootID, model::LootStorageType::Default));
  const std::string& name = localization::Localization::Shared().Get(entry->NameID);
  // An empty localized name falls back to the id, so hero 7 is titled "Hero 7".
  View->ShowTotemPopup(found->second, owned, name.empty() ? "Hero " + std::to_string(heroId) : name);
}

void InfinityGemMediator::OnSelectHero() {
  auto args = std::make_shared<SelectInfGemHeroPopupArgs>();
  for (const auto& entry : HeroesConfig->GetAllHeroes()) {
    if (!entry || entry->Type != config::HeroType::DPS) continue;
    const model::HeroData* hero = HeroesProfile->GetHeroData(entry->ID);
    if (!hero || !hero->IsActiveAndNotShared()) continue;
    args->HeroDatas.push_back(
        {*hero, HeroFrameRegistry->GetFrameSpriteData(*hero).value_or(HeroFrameData{}), entry});
  }
  if (const model::HeroData* current = GemController->FindCurrentHero()) {
    args->SelectedHero =
        GemHeroTriple{*current, HeroFrameRegistry->GetFrameSpriteData(*current).value_or(HeroFrameData{}),
                      HeroesConfig->GetHeroEntry(current->ConfigId)};
    args->InfGemSinse = current->InfinityGemSince;
  }
  args->DtProvider = DateTimeProvider;
  // The callback holds a bare this, so the mediator has to live as long as the popup can call it.
  args->SelectGemHero = [this](std::int32_t heroId) { OnSelectGemHero(heroId); };
  PopupManager->ShowPopup<SelectInfGemHeroPopup>(args, {}, true);
}

void InfinityGemMediator::OnSelectGemHero(std::int32_t heroId) {
  // SetViewData reads the carrier back from the controller and not from heroId, so the
  // notification has to come before the refill.
  HeroesNotifier->Notify<model::HeroesEvents::DoInfinityGem>(heroId);
  if (View) SetViewData();
  PopupManager->ClosePopup<SelectInfGemHeroPopup>(true, false);
}

}  // namespace orvik::features::heroes
