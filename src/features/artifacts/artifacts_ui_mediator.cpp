/*
 * Connects the view's clicks and the model's events to the artifacts screen. A click becomes a
 * request on ArtifactsNotifier, and the screen is then redrawn from the profile, so no artifact is
 * changed here directly. FullUpdate rebuilds the rows, while RefreshButtonStates only prices the
 * rows already there. _updateLocked is shared by the handlers: while it is set, heart and soul
 * events are skipped and the purchase and reset buttons do nothing. Please must run once with true
 * after the view exists and once with false before it goes.
 */
#include "features/artifacts/artifacts_ui_mediator.h"

#include "config/artifacts/artifacts_config.h"
#include "config/loot/loot_config.h"
#include "gui/widgets/display_formats.h"
#include "model/artifacts/artifacts_profile.h"
#include "model/events/artifacts_events.h"
#include "model/events/currency_events.h"
#include "model/events/ui_events.h"
#include "model/loot/loot_helper.h"
#include "platform/storage/preferences.h"

namespace orvik::features::artifacts {

using config::LootType;
using model::ArtifactCostStep;
using model::ArtifactsEvents;
using model::CurrencyEvents;

void ArtifactsUIMediator::Initialize(const std::vector<std::any>& initParams) {
  // A view that fails to initialise ends the setup before anything is subscribed.
  if (!InitializeView(initParams)) return;
  View->Initialize();
  View->SetScrollEnabled(true);
  Please(true);
  // Writing the step back looks redundant, but it paints the button's caption and turns a missing
  // or 0 setting into a stored One.
  SetFilter(Filter());
  // The handlers are already subscribed, so hiding a panel here also runs OnPopupClosed and
  // reports the left panel's popup as closed.
  if (auto* purchase = View->PurchaseSubview()) purchase->Hide();
  if (auto* reset = View->ResetSubview()) reset->Hide();
  FullUpdate(true);
}

void ArtifactsUIMediator::Remove() {
  _updateLocked = false;
  // Unsubscribing needs the view's events, so it has to come before RemoveView.
  Please(false);
  RemoveView();
}

// One list serves both directions, so a handler added here is also removed on Remove. With the
// view gone its part is skipped, but the notifiers are still released.
void ArtifactsUIMediator::Please(bool subscribe) {
  if (auto* view = View.Get()) {
    view->PurchaseNewArtifactButtonClicked.Please(subscribe, this,
                                                  &ArtifactsUIMediator::OnPurchaseNewArtifactButtonClick);
    view->ResetArtifactsButtonClicked.Please(subscribe, this,
                                             &ArtifactsUIMediator::OnResetArtifactsButtonClick);
    view->MultiplierButtonClicked.Please(subscribe, this, &ArtifactsUIMediator::OnMultiplierButtonClicked);
    view->UpgradeButtonClicked.Please(subscribe, this, &ArtifactsUIMediator::OnUpgradeItemButtonClick);
    if (auto* purchase = view->PurchaseSubview()) {
      purchase->BuyArtifactClicked.Please(subscribe, this, &ArtifactsUIMediator::PurchaseArtifact);
      purchase->RerollClicked.Please(subscribe, this, &ArtifactsUIMediator::OnRerollClick);
      purchase->PopupClosed.Please(subscribe, this, &ArtifactsUIMediator::OnPopupClosed);
    }
    if (auto* reset = view->ResetSubview()) {
      reset->OKButtonClicked.Please(subscribe, this,
                                    &ArtifactsUIMediator::OnResetArtifactsConfirmationButtonClick);
      reset->PopupClosed.Please(subscribe, this, &ArtifactsUIMediator::OnPopupClosed);
    }
  }
  if (CurrencyNotifier) {
    CurrencyNotifier->Please<CurrencyEvents::HeartsChanged>(subscribe, this,
                                                            &ArtifactsUIMediator::OnHeartsChanged);
    CurrencyNotifier->Please<CurrencyEvents::SoulsChanged>(subscribe, this,
                                                           &ArtifactsUIMediator::OnSoulsChanged);
    // Shards go straight to SetupLoot: they change a counter and no price shown here, so the lock
    // is not consulted.
    CurrencyNotifier->Please<CurrencyEvents::GreenShardsChanged>(subscribe, this,
                                                                 &ArtifactsUIMediator::SetupLoot);
  }
  if (ArtifactsNotifier) {
    ArtifactsNotifier->Please<ArtifactsEvents::ArtifactCreated>(subscribe, this,
                                                                &ArtifactsUIMediator::OnArtifactCreated);
    ArtifactsNotifier->Please<ArtifactsEvents::ArtifactChanged>(subscribe, this,
                                                                &ArtifactsUIMediator::OnArtifactChanged);
    ArtifactsNotifier->Please<ArtifactsEvents::SequenceUpdated>(subscribe, this,
                                                                &ArtifactsUIMediator::OnSequenceUpdated);
  }
}

// The given store is only pointed at, not owned, so it must outlive its use here.
platform::Preferences& ArtifactsUIMediator::Store() const {
  return _preferences ? *_preferences : platform::Preferences::Shared();
}

ArtifactCostStep ArtifactsUIMediator::Filter() const { return ReadFilter(Store()); }

void ArtifactsUIMediator::SetFilter(ArtifactCostStep step) {
  WriteFilter(Store(), step);
  if (auto* view = View.Get()) view->SetMultiplierButtonState(model::artifact_cost_step::MakeString(step));
}

// With unlock false the present lock is kept, not set: a redraw in the middle of a purchase must
// not free the buttons early.
void ArtifactsUIMediator::FullUpdate(bool unlock) {
  if (unlock) _updateLocked = false;
  if (auto* view = View.Get()) {
    view->LockButtons(_updateLocked);
    view->UpdateArtifacts(BuildArtifactRows(*ArtifactsProfile, *ArtifactsHelper));
  }
  // UpdateArtifacts has just drawn rows whose Price is still 0, so the prices have to follow at
  // once.
  RefreshButtonStates();
  SetupLoot();
}

// Works on the view's own rows in place and rebuilds none, which is enough when only the step or a
// currency has changed. The final Refresh carries the new values to the items.
void ArtifactsUIMediator::RefreshButtonStates() {
  auto* view = View.Get();
  if (!view) return;
  auto& rows = view->Rows();
  bool anyArtifact = std::ranges::any_of(
      rows, [](const ArtifactUIItemData& row) { return row.BankItemType == ArtifactBankItemType::Artifact; });
  view->SetNoArtifactsTextVisible(!anyArtifact);
  view->SetPurchaseArtifactsButtonEnabled(SomethingToBuy(*ArtifactsConfig, rows));
  ArtifactCostStep step = Filter();
  for (auto& row : rows) {
    if (row.BankItemType != ArtifactBankItemType::Artifact || !row.Info) continue;
    // Price and affordability must use the same step, or the button would offer one amount and be
    // judged by another.
    row.Price = row.Info->Cost(step).Cost;
    row.CanBeUpgraded = ArtifactsHelper->CanArtifactBeBoughtOrUpgraded(*row.Info, step);
  }
  view->Refresh();
}

void ArtifactsUIMediator::SetupLoot() {
  auto* view = View.Get();
  if (!view || !LootHelper) return;
  auto text = [this](LootType type) {
    return gui::count_extensions::LootCountString(model::loot_helper::Count(*LootHelper, type), type);
  };
  view->SetActiveSoulsText(text(LootType::Soul));
  view->SetInactiveSoulsText(text(LootType::InactiveSoul));
  view->SetHeartsText(text(LootType::Heart));
  view->SetShardsText(text(LootType::GreenShard));
}

void ArtifactsUIMediator::OnUpgradeItemButtonClick(std::int32_t artifactId) {
  auto* view = View.Get();
  if (!view) return;
  const auto& rows = view->Rows();
  auto row = std::ranges::find_if(rows, [artifactId](const ArtifactUIItemData& r) {
    return r.BankItemType == ArtifactBankItemType::Artifact && r.ArtifactId() == artifactId;
  });
  // The id comes from a click, and the row may be gone by the time it is handled.
  if (row == rows.end() || !row->Info) return;
  std::int32_t levels = row->Info->Cost(Filter()).Levels;
  // Paying raises currency events inside Notify; the lock makes their handlers return, and
  // FullUpdate below then redraws once for all of them.
  _updateLocked = true;
  // The request names the level to reach, not the number of levels: level 7 with Levels 10 asks
  // for 17. The row must not be used after this call, since handlers may rebuild the list.
  ArtifactsNotifier->Notify<ArtifactsEvents::UpgradeArtifact>(artifactId, row->Info->CurrentLevel + levels);
  FullUpdate(true);
}

void ArtifactsUIMediator::OnMultiplierButtonClicked() {
  SetFilter(model::artifact_cost_step::Next(Filter()));
  RefreshButtonStates();
}

// With no offer drawn yet, this only asks for one; the panel opens later, when OnSequenceUpdated
// arrives with true.
void ArtifactsUIMediator::OnPurchaseNewArtifactButtonClick() {
  if (_updateLocked) return;
  if (!ArtifactsProfile->Sequence().empty())
    ShowPurchaseRerollSubview();
  else
    ArtifactsNotifier->Notify<ArtifactsEvents::RequestSequence>();
}

void ArtifactsUIMediator::ShowPurchaseRerollSubview() {
  auto* view = View.Get();
  auto* purchase = view ? view->PurchaseSubview() : nullptr;
  if (!purchase) return;
  std::vector<model::ArtifactInfo> infos;
  // Ids of 0 or less in the sequence are empty places: {5, 0, 8} offers two artifacts.
  for (std::int32_t id : ArtifactsProfile->Sequence())
    if (id > 0) infos.push_back(ArtifactsHelper->GetArtifactInfo(id));
  if (infos.empty()) {
    purchase->Hide();
    return;
  }
  // Sent only when the panel goes from hidden to shown, so refreshing an open panel does not
  // announce it again.
  if (!purchase->IsShown() && UINotifier) UINotifier->Notify<model::UIEvents::LeftPanelPopupToggled>(true);
  purchase->ResetSelection();
  purchase->Show(std::move(infos));
  // Prices come last because Setup repaints the selection from the infos that Show has stored.
  SetupPurchaseRerollPrices();
}

// Prices are keyed by currency id, and the first offer in a currency sets the price for that
// currency. Offers 5 and 8 both paid in souls therefore share the cost of 5.
void ArtifactsUIMediator::SetupPurchaseRerollPrices() {
  auto* view = View.Get();
  auto* purchase = view ? view->PurchaseSubview() : nullptr;
  if (!purchase) return;
  const std::int32_t soulId = (*LootConfig)[LootType::Soul];
  std::int64_t rerollCost =
      model::artifact_price::GetRerollCost(*ArtifactsConfig, ArtifactsProfile->Artifacts(), soulId);
  std::map<std::int32_t, std::pair<std::int64_t, bool>> costs;
  for (std::int32_t id : ArtifactsProfile->Sequence()) {
    if (id <= 0) continue;
    model::ArtifactInfo info = ArtifactsHelper->GetArtifactInfo(id);
    if (!info.Currency || costs.contains(info.Currency->ID())) continue;
    costs[info.Currency->ID()] = {
        info.Cost(ArtifactCostStep::One).Cost,
        ArtifactsHelper->CanArtifactBeBoughtOrUpgraded(info, ArtifactCostStep::One)};
  }
  // A reroll needs both the profile's consent and enough active souls; the cost is widened to Quad
  // to be compared with the count.
  bool canReroll = ArtifactsProfile->CanReroll() &&
                   generic::Quad(rerollCost) <= model::loot_helper::Count(*LootHelper, LootType::Soul);
  purchase->Setup(canReroll, rerollCost, std::move(costs));
}

void ArtifactsUIMediator::PurchaseArtifact(model::ArtifactInfo info) {
  if (info.ID == 0) return;
  // Set before the notification, because the purchase is carried out inside it. After a success
  // the lock stays through OnArtifactCreated and is released by OnSequenceUpdated.
  _updateLocked = true;
  if (auto* view = View.Get()) view->LockButtons(true);
  ArtifactsNotifier->Notify<ArtifactsEvents::PurchaseArtifact>(info.ID);
  // The controller charges and creates the artifact within the notification; when it refused the
  // purchase (not enough currency, nothing to buy) no answer will ever unlock the screen.
  if (ArtifactsProfile->Item(info.ID) == nullptr) {
    _updateLocked = false;
    if (auto* view = View.Get()) view->LockButtons(false);
    ShowPurchaseRerollSubview();
  }
}

void ArtifactsUIMediator::OnRerollClick() { ArtifactsNotifier->Notify<ArtifactsEvents::RerollArtifacts>(); }

void ArtifactsUIMediator::OnPopupClosed() {
  if (UINotifier) UINotifier->Notify<model::UIEvents::LeftPanelPopupToggled>(false);
}

void ArtifactsUIMediator::OnResetArtifactsButtonClick() {
  if (_updateLocked) return;
  auto* view = View.Get();
  auto* reset = view ? view->ResetSubview() : nullptr;
  if (!reset) return;
  auto refund = model::artifact_price::CalculateRefund(*ArtifactsConfig, ArtifactsProfile->Artifacts());
  // A currency with nothing to give back is absent from the refund map and is shown as 0.
  auto of = [&refund](std::int32_t id) {
    auto found = refund.find(id);
    return found == refund.end() ? std::int64_t{0} : found->second;
  };
  reset->Show(of((*LootConfig)[LootType::Soul]), of((*LootConfig)[LootType::Heart]));
  if (UINotifier) UINotifier->Notify<model::UIEvents::LeftPanelPopupToggled>(true);
}

void ArtifactsUIMediator::OnResetArtifactsConfirmationButtonClick() {
  _updateLocked = true;
  ArtifactsNotifier->Notify<ArtifactsEvents::ResetArtifacts>();
  if (auto* view = View.Get())
    if (auto* reset = view->ResetSubview()) reset->Hide();
  FullUpdate(true);
}

void ArtifactsUIMediator::OnArtifactCreated(std::int32_t) { FullUpdate(false); }

void ArtifactsUIMediator::OnArtifactChanged(std::int32_t id, config::ArtifactEffectType) {
  if (id == 0) return;
  auto entry = ArtifactsConfig->GetArtifactEntry(id);
  if (!entry) return;
  auto* view = View.Get();
  auto* purchase = view ? view->PurchaseSubview() : nullptr;
  if (purchase && purchase->IsShown() && entry->IsHidden) {
    purchase->ResetSelection();
    purchase->Hide();
  }
  // An artifact missing from the profile has been taken away, so its row must go. One still owned
  // is not redrawn here; the upgrade handler does that itself after its request.
  if (ArtifactsProfile->Item(id) == nullptr) FullUpdate(true);
}

void ArtifactsUIMediator::OnSequenceUpdated(bool update) {
  _updateLocked = false;
  if (auto* view = View.Get()) view->LockButtons(false);
  auto* view = View.Get();
  auto* purchase = view ? view->PurchaseSubview() : nullptr;
  // With update false an open panel is refreshed, but a closed one is not opened.
  if (update || (purchase && purchase->IsShown())) ShowPurchaseRerollSubview();
}

void ArtifactsUIMediator::OnHeartsChanged() {
  if (_updateLocked) return;
  RefreshButtonStates();
  auto* view = View.Get();
  if (view && view->PurchaseSubview() && view->PurchaseSubview()->IsShown()) SetupPurchaseRerollPrices();
  SetupLoot();
}

void ArtifactsUIMediator::OnSoulsChanged(bool active) {
  if (_updateLocked) return;
  // Prices and the reroll are paid from active souls, so a change to inactive ones only needs the
  // counters.
  if (active) {
    RefreshButtonStates();
    auto* view = View.Get();
    if (view && view->PurchaseSubview() && view->PurchaseSubview()->IsShown()) SetupPurchaseRerollPrices();
  }
  SetupLoot();
}

}  // namespace orvik::features::artifacts
