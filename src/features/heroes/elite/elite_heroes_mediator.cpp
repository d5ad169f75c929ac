/*
 * Feeds the elite heroes view and answers its taps. Opening collects the ids of heroes on sale
 * into a set, then gives the view a function that builds each cell from the hero's config entry,
 * the player's profile and that set. The set is not refreshed while the screen stays open, whereas
 * ownership is asked for at each cell refresh.
 */
#include "features/heroes/elite/elite_heroes_mediator.h"

#include "config/bank/bank_entries.h"
#include "config/bank/bank_item_info.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "features/heroes/hero_texts.h"
#include "model/bank/bank_helper.h"
#include "model/heroes/heroes_info_helper.h"
#include "model/heroes/heroes_profile_interface.h"
#include "ui/screens/bank_views.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::heroes {

void EliteHeroesMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  // Must precede Upd, which calls GetData for each cell and so reads the set.
  CollectAvailable();
  EliteHeroesUIView* view = View.Get();
  if (!view) return;
  // The callbacks hold a Ref and check it on each call, so one that outlives the mediator yields
  // an empty cell or does nothing.
  const generic::Ref<EliteHeroesMediator> self(this);
  view->Init([self](std::int32_t heroId) {
    auto* m = self.Get();
    return m ? m->GetData(heroId) : EliteHeroDisplay{};
  });
  view->Upd();
  view->Clicked = [self](std::int32_t heroId) {
    if (auto* m = self.Get()) m->OnHeroClick(heroId);
  };
  view->CloseClicked = [self] {
    if (auto* m = self.Get()) m->OnCloseClick();
  };
}

void EliteHeroesMediator::CollectAvailable() {
  _available.clear();
  for (const auto& info : BankHelper->GetBankItemInfos()) {
    if (!info || !info->Entry() || !config::bank_info_extensions::IsHero(*info)) continue;
    const auto& loot = info->Entry()->LootFromPack;
    // Just the first loot of a pack is looked at; a lot with no loot, or an empty first slot, is
    // skipped.
    if (loot.empty() || !loot.front()) continue;
    if (auto hero = HeroesConfig->GetHeroEntryByLootID(loot.front()->ID(), config::LootType::Hero))
      _available.insert(hero->ID);
  }
}

void EliteHeroesMediator::Remove() {
  if (auto* view = View.Get()) {
    view->Clicked = nullptr;
    view->CloseClicked = nullptr;
  }
  RemoveView();
}

EliteHeroDisplay EliteHeroesMediator::GetData(std::int32_t heroId) const {
  auto entry = HeroesConfig->GetHeroEntry(heroId);
  if (!entry) return {};
  std::string mark;
  // Ownership is tested first, so a hero both owned and on sale gets OwnedMark. One that is
  // neither keeps an empty mark.
  if (HeroesProfile->IsHeroPresent(heroId)) {
    mark = OwnedMark;
  } else if (_available.contains(heroId)) {
    mark = AvailableMark;
  }
  return {entry->IconID, entry->AnimatedAvatar.value_or(std::string()), mark, texts::HeroName(*entry)};
}

void EliteHeroesMediator::OnHeroClick(std::int32_t heroId) {
  HeroesInfoHelper->ShowHeroInfoPopup(heroId, true);
}

void EliteHeroesMediator::OnCloseClick() {
  ScreenManager->OpenPanelByView(ui::BankViewOfLayout(), {}, true, true);
}

}  // namespace orvik::features::heroes
