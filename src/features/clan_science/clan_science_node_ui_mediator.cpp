/*
 * Turns the member's science seed into priced upgrade offers for the selected science and carries
 * taps on them to the requests. RecalculateUpgrades fills _upgrades and UpdateView only draws what
 * it finds there, so a handler whose inputs have changed calls them in that order. Payments go
 * through SendUpgrade, either at once or later from a popup's or an advertisement's callback, for
 * the slot remembered in _upgradeIndex. Callbacks and the timer routine hold a Ref to the mediator
 * and stop quietly once it is gone.
 */
#include "features/clan_science/clan_science_node_ui_mediator.h"

#include <cmath>
#include <tuple>

#include "config/science/science_entries.h"
#include "config/science/sciences_config.h"
#include "features/clan_science/science_upgrades.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/steps.h"
#include "model/clans/science_controller.h"
#include "model/clans/science_requests.h"
#include "model/clans/science_screens.h"
#include "model/events/currency_events.h"
#include "model/events/science_events.h"
#include "model/gameplay/gameplay_params.h"
#include "model/loot/loot_helper.h"
#include "model/loot/magic_bottles_helper.h"
#include "model/offers/ads_controller.h"
#include "model/offers/offers_helper.h"
#include "model/stats/clicker_stats.h"
#include "net/session/split.h"

namespace orvik::features::clan_science {

using config::LootType;
using model::ScienceEvents;

namespace {

// The product is rounded once, at the end, so a fractional multiplier counts in full: 1.5 times 25
// is 37.5, which becomes 38.
std::int64_t Scaled(double m, std::int64_t base) {
  // std::round takes halves away from zero.
  return static_cast<std::int64_t>(std::round(m * static_cast<double>(base)));
}

// An unlocked offer in another currency is still drawn, but its button cannot be pressed, because
// IsAvailable stays false.
bool UsableCurrency(LootType type) {
  return type == LootType::Advertisement || type == LootType::Gold || type == LootType::Bottle ||
         type == LootType::Soul;
}

}  // namespace

ClanScienceNodeUIMediator::ClanScienceNodeUIMediator() {
  // The IDs are slot positions counted from zero. They are set once here and RecalculateUpgrades
  // leaves them alone.
  for (std::size_t k = 0; k < _upgrades.size(); ++k) _upgrades[k].ID = static_cast<std::int32_t>(k);
}

// This subscription lasts from injection to disposal rather than from Initialize to Remove, so an
// advertisement that ends after the view is removed still reaches OnAdWatched.
void ClanScienceNodeUIMediator::OnInjected() {
  if (AdsController) AdsController->AdWatched().Subscribe(this, &ClanScienceNodeUIMediator::OnAdWatched);
}

void ClanScienceNodeUIMediator::OnDispose() {
  if (AdsController) AdsController->AdWatched().Unsubscribe(this, &ClanScienceNodeUIMediator::OnAdWatched);
}

// The tree mediator owns the selection. It is asked again on each call, so requests and redraws
// follow its current choice.
std::int32_t ClanScienceNodeUIMediator::Selected() const {
  return static_cast<std::int32_t>(ClanScienceTreeUIMediator->SelectedScience());
}

// The view must exist before the rest runs: it is used unchecked here, and Please can only
// subscribe to the events of a view it finds. The offers are calculated before UpdateView draws
// them.
void ClanScienceNodeUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  View->SetRerollCost(SciencesConfig->RefreshCost());
  View->HideInfoPopup();
  Please(true);
  RecalculateUpgrades();
  UpdateView();
  UpdateTimersRoutine();
}

// Please reaches the view's events through View, so it has to run before RemoveView. Clearing
// _refreshWaiting keeps a late seed answer from opening the refresh popup on a screen shown
// afterwards.
void ClanScienceNodeUIMediator::Remove() {
  if (auto* view = View.Get()) view->HideInfoPopup();
  _refreshWaiting = false;
  Please(false);
  RemoveView();
  if (_timersRoutine) RoutineExecutor->StopRoutine(_timersRoutine);
  _timersRoutine.reset();
}

// Subscribing and unsubscribing share one list, so an event added here is released by Remove as
// well.
void ClanScienceNodeUIMediator::Please(bool subscribe) {
  using M = ClanScienceNodeUIMediator;
  ScienceNotifier->Please<ScienceEvents::SoulsModifierUpdated>(subscribe, this, &M::OnSoulsModifierUpdated);
  ScienceNotifier->Please<ScienceEvents::ScienceUpgraded>(subscribe, this, &M::OnScienceUpgraded);
  ScienceNotifier->Please<ScienceEvents::TimersUpdated>(subscribe, this, &M::OnTimersUpdated);
  ScienceNotifier->Please<ScienceEvents::SeedUpdated>(subscribe, this, &M::OnSeedUpdated);
  if (auto* view = View.Get()) {
    view->RefreshScienceButtonsClick.Please(subscribe, this, &M::OnRefreshButtonsClick);
    view->UpgradeButtonClick.Please(subscribe, this, &M::OnUpgradeButtonClick);
    view->ResetCooldownClicked.Please(subscribe, this, &M::ShowResetCooldown);
    view->ResetCooldown.Please(subscribe, this, &M::OnResetCooldown);
  }
}

// Without a config entry the earlier offers stay as they were.
void ClanScienceNodeUIMediator::RecalculateUpgrades() {
  const std::int32_t id = Selected();
  auto entry = SciencesConfig->GetEntry(id);
  if (!entry) return;
  // The count of available offers matters only when the config says that science ads are counted
  // with them. A missing AdsController rules advertisements out.
  const bool adsAllowed = net::Split::IsAdsSupported() && AdsController &&
                          AdsController->IsAdAvailable(true) &&
                          (!SciencesConfig->ScienceAdsCountsWithOffers() ||
                           (OffersHelper && OffersHelper->GetAvailableAdsCount() > 0));
  const auto offers = ScienceUpgrades::Calculate(ScienceController->Seed(), id);
  for (std::size_t k = 0; k < _upgrades.size(); ++k) {
    auto& upgrade = _upgrades[k];
    // An empty offer is a locked slot. Gold merely stands in so that a price can be worked out,
    // and IsUnlocked tells the two cases apart.
    upgrade.Currency = offers[k].value_or(LootType::Gold);
    // The swap comes before pricing, so the slot gets the price of a bottle offer.
    if (upgrade.Currency == LootType::Advertisement && !adsAllowed) upgrade.Currency = LootType::Bottle;
    upgrade.Price =
        ScienceUpgrades::GetPrice(*entry, upgrade.Currency, ScienceController->SoulsCostModifier());
    upgrade.BaseClanSciencePoints = ScienceUpgrades::BasePoints[k];
    upgrade.BasePlayerSciencePoints = ScienceUpgrades::UserPoints[k];
    upgrade.IsUnlocked = offers[k].has_value();
    upgrade.IsAvailable = false;
  }
  // Both multipliers apply to clan and player points alike: 1.5 and 2 make 3, so a base of 10
  // gives 30.
  const double m = GameplayParams->ScienceUpgradeMultiplier() *
                   static_cast<double>(ClickerStats->GetStatValue(config::StatType::SciencePointsMultiplier,
                                                                  config::Element::Neutral));
  for (auto& upgrade : _upgrades) {
    if (upgrade.IsUnlocked) upgrade.IsAvailable = UsableCurrency(upgrade.Currency);
    upgrade.ClanSciencePoints = Scaled(m, upgrade.BaseClanSciencePoints);
    upgrade.PlayerSciencePoints = Scaled(m, upgrade.BasePlayerSciencePoints);
  }
}

void ClanScienceNodeUIMediator::UpdateView() {
  auto* view = View.Get();
  if (!view) return;
  const std::int32_t id = Selected();
  auto entry = SciencesConfig->GetEntry(id);
  auto tree = SciencesConfig->FindTree(id);
  if (!entry || !tree) return;
  const std::int64_t progress = ScienceRequests->GetSciencePoints(id);
  // A science counts as unlocked only when its whole tree is unlocked too.
  const bool unlocked = ScienceRequests->IsTreeUnlocked(tree->ID) && ScienceRequests->IsScienceUnlocked(id);
  // SetData goes first because SetTimer chooses its colours and the reset button by the upgrade
  // permission that SetData stores.
  view->SetData(*entry, progress, _upgrades, unlocked, ScienceController->CanUpgrade());
  view->SetTimer(progress >= entry->MaxProgress, unlocked, ScienceController->Timer(), false);
}

// The previous routine is stopped first, so two of them never write the same timer.
void ClanScienceNodeUIMediator::UpdateTimersRoutine() {
  if (_timersRoutine) RoutineExecutor->StopRoutine(_timersRoutine);
  // The Ref is passed as a parameter because a coroutine keeps its parameters in its own frame,
  // while a capture would live in the temporary lambda and be gone after the first suspension.
  generic::Ref<ClanScienceNodeUIMediator> self(this);
  _timersRoutine =
      RoutineExecutor->StartRoutine([](generic::Ref<ClanScienceNodeUIMediator> self) -> generic::Steps {
        auto* live = self.Get();
        if (!live) co_return;
        const std::int32_t id = live->Selected();
        auto entry = live->SciencesConfig->GetEntry(id);
        if (!entry) co_return;
        double previousTimer = live->ScienceController->Timer();
        bool previousCompleted = live->ScienceRequests->GetSciencePoints(id) >= entry->MaxProgress;
        while (true) {
          // Either object may disappear between frames, so both pointers are fetched again after
          // each yield.
          live = self.Get();
          if (!live) co_return;
          auto* view = live->View.Get();
          if (!view) co_return;
          const double t = live->ScienceController->Timer();
          const bool completed = live->ScienceRequests->GetSciencePoints(id) >= entry->MaxProgress;
          // This holds only on the frame of the change. If the timer goes from 0.02 to -0.01 the
          // view is redrawn once; on the next frame the previous value is already below zero.
          // Reaching full progress works the same way.
          if ((previousTimer > 0 && t <= 0) || (completed && !previousCompleted)) {
            view->FadeTimerTexts();
            live->UpdateView();
          } else if (!completed && t > 0) {
            view->SetTimerText(t);
          }
          previousTimer = t;
          previousCompleted = completed;
          co_yield generic::NextFrame();
        }
      }(self));
}

// Currency and price come from the caller because the bottle fallback pays something other than
// the slot shows. The slot and its clan points are read when the request is sent.
void ClanScienceNodeUIMediator::SendUpgrade(LootType type, generic::Quad price) {
  const auto& upgrade = _upgrades[_upgradeIndex];
  ScienceRequests->UpgradeScience(Selected(), type, price, _upgradeIndex, upgrade.ClanSciencePoints);
}

void ClanScienceNodeUIMediator::OnUpgradeButtonClick(std::int32_t upgradeLevel) {
  // Levels count from one, so level 3 becomes index 2. Anything outside the range leaves the
  // remembered slot untouched.
  if (upgradeLevel < 1 || upgradeLevel > static_cast<std::int32_t>(_upgrades.size())) return;
  _upgradeIndex = static_cast<std::uint8_t>(upgradeLevel - 1);
  // A copy, so that the popup callback below keeps the currency and price that were tapped even if
  // the offers are recalculated meanwhile.
  const ClanScienceUpgrade upgrade = _upgrades[_upgradeIndex];
  if (!upgrade.IsUnlocked) return;
  if (upgrade.Currency == LootType::Advertisement) {
    // Nothing is sent yet; OnAdWatched sends the upgrade when the advertisement has been watched.
    if (AdsController) AdsController->ShowAd(true, 0, true);
    return;
  }
  auto entry = SciencesConfig->GetEntry(Selected());
  if (!entry) return;
  generic::Ref<ClanScienceNodeUIMediator> self(this);
  if (model::loot_helper::Enough(*LootHelper, upgrade.Currency, upgrade.Price, 0)) {
    SendUpgrade(upgrade.Currency, upgrade.Price);
  } else if (upgrade.Currency == LootType::Bottle) {
    MagicBottlesHelper->CheckBottlesOrShowPopup(static_cast<std::int64_t>(static_cast<double>(upgrade.Price)),
                                                [self, upgrade] {
                                                  if (auto* live = self.Get())
                                                    live->SendUpgrade(upgrade.Currency, upgrade.Price);
                                                });
  } else {
    // For the other currencies the science can be paid for with its fixed bottle cost instead. The
    // callback checks the bottles again when it runs and sends nothing if they fall short.
    const generic::Quad bottles(static_cast<std::int64_t>(entry->BottlesCost));
    CurrencyNotifier->Notify<model::CurrencyEvents::NotEnoughCurrency>(
        std::make_tuple(upgrade.Currency, upgrade.Price, bottles), [self, bottles] {
          auto* live = self.Get();
          if (live && model::loot_helper::Enough(*live->LootHelper, LootType::Bottle, bottles, -1))
            live->SendUpgrade(LootType::Bottle, bottles);
        });
  }
}

// The remembered slot must still be an advertisement offer. If a recalculation has turned it into
// a bottle offer, nothing is sent.
void ClanScienceNodeUIMediator::OnAdWatched(std::int32_t, bool isScienceUpgrade) {
  if (!isScienceUpgrade) return;
  const auto& upgrade = _upgrades[_upgradeIndex];
  if (upgrade.IsUnlocked && upgrade.Currency == LootType::Advertisement)
    SendUpgrade(LootType::Advertisement, generic::Quad(1));
}

void ClanScienceNodeUIMediator::OnRefreshButtonsClick() {
  generic::Ref<ClanScienceNodeUIMediator> self(this);
  MagicBottlesHelper->CheckBottlesOrShowPopup(SciencesConfig->RefreshCost(), [self] {
    if (auto* live = self.Get()) {
      live->ScienceRequests->RefreshSeed();
      // Marks the next seed update as the answer to this screen's own refresh.
      live->_refreshWaiting = true;
    }
  });
}

// A seed update that this screen did not ask for leaves the offers alone. Clearing the flag first
// means one refresh shows one popup.
void ClanScienceNodeUIMediator::OnSeedUpdated() {
  auto* view = View.Get();
  if (!view || !_refreshWaiting) return;
  _refreshWaiting = false;
  RecalculateUpgrades();
  UpdateView();
  view->ShowRefreshInfoPopup("BANK_LOTS_ID_501_NAME", "BANK_LOTS_ID_501_DESCR");
}

// The modifier enters every slot's price calculation, so the prices are worked out again before
// drawing.
void ClanScienceNodeUIMediator::OnSoulsModifierUpdated() {
  if (!View.Get()) return;
  RecalculateUpgrades();
  UpdateView();
}

void ClanScienceNodeUIMediator::OnScienceUpgraded(std::int32_t scienceId, std::int64_t points) {
  if (points == 0 && scienceId == Selected()) UpdateView();
}

// An open popup is closed first, the cooldown reset question included, since its price was worked
// out before this update.
void ClanScienceNodeUIMediator::OnTimersUpdated() {
  auto* view = View.Get();
  if (!view) return;
  view->HideInfoPopup();
  RecalculateUpgrades();
  UpdateView();
}

void ClanScienceNodeUIMediator::ShowResetCooldown() {
  if (auto* view = View.Get()) view->ShowResetCooldownPopup(ScienceController->CalculateResetCost());
}

// The cost is calculated afresh on confirmation, then the same number serves both the bottle check
// and the request.
void ClanScienceNodeUIMediator::OnResetCooldown() {
  const std::int32_t price = ScienceController->CalculateResetCost();
  generic::Ref<ClanScienceNodeUIMediator> self(this);
  MagicBottlesHelper->CheckBottlesOrShowPopup(price, [self, price] {
    if (auto* live = self.Get()) live->ScienceRequests->ResetCooldown(price);
  });
}

}  // namespace orvik::features::clan_science
