/*
 * Connects the grid of gilded heroes to the stored heroes, the currency counters and the gild
 * actions popup. Initialize subscribes and then fills the grid; afterwards currency events rewrite
 * the counters, and a change of heroes redraws single cells or the entire grid. A tap gathers the
 * costs into the popup's arguments and keeps the hero's id in _currentId. The popup's choice comes
 * back through GildAction, which changes no hero itself but sends a request for _currentId through
 * HeroesNotifier.
 */
#include "features/heroes/gilded_heroes_ui_mediator.h"

#include <algorithm>

#include "config/constants/global_config.h"
#include "config/heroes/hero_entries.h"
#include "config/heroes/heroes_config.h"
#include "core/heroes/heroes_info_helper.h"
#include "features/heroes/hero_portrait_info.h"
#include "gui/widgets/display_formats.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/hero_frame_registry.h"
#include "model/heroes/hero_services.h"
#include "model/heroes/heroes_profile_interface.h"
#include "model/loot/loot_helper.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::features::heroes {

using config::LootType;

// Whether a row shows and whether it can be pressed are decided apart. With 30 affordable gilds
// the rows for the maximum and for 25 show and the one for 100 does not. The single gild shows up
// to gildCap but can be pressed only below the rarity's maxGild, so a hero at that maximum and
// under the cap keeps a visible, disabled button.
void FillGildRows(const GildChoices& c, GildActionsUIPopupArgs& args) {
  args.ShowGildOnceButton = c.gild < c.gildCap;
  args.ShowDegildButton = c.gild > 0;
  args.ShowGildToMaxButton = c.affordable > 1;
  args.ShowGild25Button = c.affordable > 24;
  args.ShowGild100Button = c.affordable > 99;
  args.EnableDegildButton = c.souls >= c.degildCost;
  // In a GildCost the first part is gild points and the second is souls.
  args.EnableGildOnceButton = c.gild < c.maxGild && c.souls >= c.one.second && c.gildPoints >= c.one.first;
}

void GildedHeroesUIMediator::Initialize(const std::vector<std::any>& initParams) {
  // When the view does not initialize, nothing has been subscribed yet, so there is nothing to
  // undo here.
  if (!InitializeView(initParams)) return;
  Please(true);
  RefreshView();
}

void GildedHeroesUIMediator::Remove() {
  // Unsubscribing comes first because Please reaches the view's click delegate through View.Get().
  Please(false);
  RemoveView();
  _currentId = 0;
}

// One list serves both directions, so a subscription added here is also dropped by Remove.
void GildedHeroesUIMediator::Please(bool subscribe) {
  using namespace model;
  if (auto* view = View.Get())
    view->HeroButtonClicked.Please(subscribe, this, &GildedHeroesUIMediator::OnHeroButtonClicked);
  CurrencyNotifier->Please<CurrencyEvents::GildPointsChanged>(subscribe, this,
                                                              &GildedHeroesUIMediator::UpdateCounts);
  CurrencyNotifier->Please<CurrencyEvents::SoulsChanged>(subscribe, this,
                                                         &GildedHeroesUIMediator::OnSoulsChanged);
  CurrencyNotifier->Please<CurrencyEvents::HeartsChanged>(subscribe, this,
                                                          &GildedHeroesUIMediator::UpdateCounts);
  CurrencyNotifier->Please<CurrencyEvents::GreenShardsChanged>(subscribe, this,
                                                               &GildedHeroesUIMediator::UpdateCounts);
  HeroesNotifier->Please<HeroesEvents::HeroesAreChanged>(subscribe, this,
                                                         &GildedHeroesUIMediator::RefreshHeroes);
}

// Empty when either the stored record or the config entry is absent; a hero with no frame still
// gets a tuple, with a default frame.
std::optional<GildedHeroTuple> GildedHeroesUIMediator::TupleOf(std::int32_t heroId) const {
  const model::HeroData* hero = HeroesProfile->GetHeroData(heroId);
  auto entry = HeroesConfig->GetHeroEntry(heroId);
  if (!hero || !entry) return std::nullopt;
  return GildedHeroTuple{*hero, entry, HeroFrameRegistry->GetFrameSpriteData(*hero).value_or(HeroFrameData{}),
                         HeroesHelper->GetGildBasedMultiplier(hero->Gild)};
}

void GildedHeroesUIMediator::RefreshView() {
  auto* view = View.Get();
  if (!view) return;
  std::vector<GildedHeroTuple> heroes;
  for (std::int32_t id : HeroesInfoHelper->GetSortedHeroIds(false)) {
    if (id == MainHeroId || HeroesConfig->NpcIDs().contains(id) || !HeroesProfile->IsHeroPresent(id))
      continue;
    if (auto tuple = TupleOf(id)) heroes.push_back(std::move(*tuple));
  }
  view->RefreshHeroes(heroes);
  // The multiplier of a single gild, which the view turns into the percentage of its description.
  view->SetGildBonusInTextValue(HeroesHelper->GetGildBasedMultiplier(1));
  UpdateCounts();
}

void GildedHeroesUIMediator::UpdateCounts() {
  auto* view = View.Get();
  if (!view) return;
  auto text = [this](LootType type) {
    return gui::count_extensions::LootCountString(
        LootHelper->Count(type, -1, model::LootStorageType::Default), type);
  };
  view->SetActiveHeroSouls(text(LootType::Soul));
  view->SetGildPoints(text(LootType::GildPoint));
  view->SetHearts(text(LootType::Heart));
  view->SetShards(text(LootType::GreenShard));
}

void GildedHeroesUIMediator::RefreshHeroes(std::vector<std::int32_t> heroIds) {
  auto* view = View.Get();
  if (heroIds.empty() || !view) return;
  const std::vector<std::int32_t> shown = view->Heroes();
  const bool anyOwned = std::any_of(heroIds.begin(), heroIds.end(),
                                    [this](std::int32_t id) { return HeroesProfile->IsHeroPresent(id); });
  const bool anyShown = std::any_of(heroIds.begin(), heroIds.end(), [&shown](std::int32_t id) {
    return std::find(shown.begin(), shown.end(), id) != shown.end();
  });
  // Single cells suffice only when the change touches an owned hero and a shown one. A newly hired
  // hero reported alone is owned but not shown, so the grid is rebuilt to give it a cell.
  if (!anyOwned || !anyShown) {
    RefreshView();
    return;
  }
  for (std::int32_t id : heroIds) {
    if (!HeroesProfile->IsHeroPresent(id)) continue;
    if (auto tuple = TupleOf(id)) view->RefreshHero(*tuple);
  }
  if (std::find(heroIds.begin(), heroIds.end(), _currentId) != heroIds.end() &&
      dynamic_cast<GildActionsUIPopup*>(PopupManager->OpenedPopup())) {
    // The tap handler doubles as the popup's refresh. It returns false when the hero's record,
    // config entry or rarity can't be found, and the popup then has nothing left to show.
    if (!OnHeroButtonClicked(_currentId)) PopupManager->ClosePopup<GildActionsUIPopup>(true, false);
  }
}

// Scales both parts alike: a cost of {2, 50} for 25 gilds becomes {50, 1250}.
GildCost GildedHeroesUIMediator::GetGildCost(const GildCost& one, std::int32_t value) {
  return {one.first * value, one.second * value};
}

bool GildedHeroesUIMediator::OnHeroButtonClicked(std::int32_t heroId) {
  auto entry = HeroesConfig->GetHeroEntry(heroId);
  const model::HeroData* hero = HeroesProfile->GetHeroData(heroId);
  if (!entry || !hero) return false;
  auto rarity = HeroesConfig->GetRarityEntry(hero->Rarity);
  if (!rarity) return false;
  GildCost one{0, 0};
  GildController->OneGildCost(heroId, one);
  GildCost max{0, 0};
  // MaxGildCost returns the number of gilds and writes their total cost into max.
  const std::int32_t affordable = GildController->MaxGildCost(heroId, max);
  const std::int32_t degild = GildController->DegildCost();
  // Set only after the lookups succeed, so a failed tap leaves the previous hero selected.
  _currentId = heroId;

  auto args = std::make_shared<GildActionsUIPopupArgs>();
  args->Info = PortraitInfoOf(*entry);
  args->NameID = entry->NameID;
  args->FrameData = HeroFrameRegistry->GetFrameSpriteData(*hero).value_or(HeroFrameData{});
  args->Blocked = hero->MisssionId.IsRealmMission() || hero->Shared;
  args->MaxGildRank = rarity->MaxGildLevel;
  args->GildRank = hero->Gild;
  args->GildMultiplier = HeroesHelper->GetGildBasedMultiplier(hero->Gild);
  args->GildOnceCost = one;
  args->GildToMaxCost = max;
  args->Gild25Cost = GetGildCost(one, 25);
  args->Gild100Cost = GetGildCost(one, 100);
  args->DegildCost = degild;
  args->DegildPointsGain = hero->Gild;
  const auto count = [this](LootType type) {
    return static_cast<std::int64_t>(
        static_cast<double>(LootHelper->Count(type, -1, model::LootStorageType::Default)));
  };
  FillGildRows({hero->Gild, rarity->MaxGildLevel, GlobalConfig->GildCap(), count(LootType::Soul),
                count(LootType::GildPoint), affordable, one, degild},
               *args);
  // The handler captures no hero id: GildAction reads _currentId at the moment of the press.
  args->Action = [this](HeroGildingStep step) { GildAction(step); };
  if (dynamic_cast<GildActionsUIPopup*>(PopupManager->OpenedPopup())) {
    PopupManager->UpdatePopup<GildActionsUIPopup>(args);
  } else {
    PopupManager->ShowPopup<GildActionsUIPopup>(args);
  }
  return true;
}

void GildedHeroesUIMediator::GildAction(HeroGildingStep step) {
  using model::HeroesEvents;
  switch (step) {
    case HeroGildingStep::Once:
    case HeroGildingStep::TwentyFive:
    case HeroGildingStep::OneHundred:
      // The enumerator's own number is sent as the amount of gilds, so the values of these three
      // steps must equal the gilds they buy.
      HeroesNotifier->Notify<HeroesEvents::DoGildsUpgrade>(_currentId, static_cast<std::int32_t>(step));
      break;
    case HeroGildingStep::Max: {
      GildCost max{0, 0};
      // The amount is worked out again at the press rather than taken from the popup's arguments;
      // the cost written to max is not used.
      HeroesNotifier->Notify<HeroesEvents::DoGildsUpgrade>(_currentId,
                                                           GildController->MaxGildCost(_currentId, max));
      break;
    }
    case HeroGildingStep::Remove:
      HeroesNotifier->Notify<HeroesEvents::DoGildsReset>(_currentId);
      break;
    default:
      break;
  }
}

}  // namespace orvik::features::heroes
