/*
 * Runs a time warp bought as a bank entry or as an offer. Both entry routines build the request
 * and wait for ProcessTimeWarpRoutine, which sends what is pending, fades the screen, posts the
 * request and rebuilds the panels after a successful reply. The work spans many frames, and the
 * result comes back in a shared Outcome: applied decides between popup and refund, and faded tells
 * the caller whether the screen must be faded out again.
 */
#include "features/bank/time_warp_helper.h"

#include <memory>
#include <string>
#include <utility>

#include "config/bank/bank_config.h"
#include "config/bank/bank_entries.h"
#include "config/enumerations/enumerations.h"
#include "config/loot/loot_config.h"
#include "config/offers/offer_entry.h"
#include "config/offers/offers_config.h"
#include "engine/orientation/orientation.h"
#include "features/bank/bank_controller.h"
#include "features/bank/bank_popups.h"
#include "framework/container/factory_container.h"
#include "model/bank/bank_helper.h"
#include "model/events/abilities_events.h"
#include "model/events/bank_events.h"
#include "model/events/networking_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/loot/loot_controller_interface.h"
#include "model/networking/networking_params.h"
#include "model/save/online_storage.h"
#include "model/save/warp_data.h"
#include "model/tutorial/tutorial.h"
#include "model/world_map/world_map_controller.h"
#include "net/requests/refusal.h"
#include "net/requests/request_builder.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "net/session/clicker_session_controller.h"
#include "net/session/common_session_controller.h"
#include "net/session/split.h"
#include "net/sync/validation_controller.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_fade_interface.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::bank {

using generic::Json;
using model::ViewType;

// Interaction and spinner switch together. Each exit of ProcessTimeWarpRoutine after Hold(true)
// has to call Hold(false), or the game would stay blocked; a new early exit needs it too.
void TimeWarpHelper::Hold(bool held) {
  GameplayController->ToggleInteraction(!held, this);
  Spinner->Toggle(held, this);
}

void TimeWarpHelper::ApplyWarp(const model::WarpData& warp) {
  // Listeners get a shared copy, which they may keep after the caller's warp is gone.
  auto shared = std::make_shared<const model::WarpData>(warp);
  // Goes out before the saved state is restored, and TimeWarpFinished after it, so listeners can
  // act on either side of the change.
  NetworkingNotifier->Notify<model::NetworkingEvents::TimeWarped>(shared);
  model::OnlineStorage storage;
  // The storage is given a pointer into warp, which therefore has to live until the restore is
  // done. The map and the tutorial are refreshed afterwards, so that they work from the restored
  // state.
  storage.AddLoadedData(&warp.Data);
  if (_restore) _restore(storage);
  // The world map and the tutorial are features that a game may run without.
  if (auto* map = FactoryContainer->TryResolve<model::IWorldMapController>()) map->UpdateEventStates();
  if (auto* tutorial = FactoryContainer->TryResolve<model::ITutorialController>())
    tutorial->ActivateCurrentStage();
  NetworkingNotifier->Notify<model::NetworkingEvents::TimeWarpFinished>(shared);
}

void TimeWarpHelper::GiveBack(std::int32_t lootId, std::int64_t price) {
  // A free entry or a missing loot id gives nothing back. These routines do not deduct the price
  // themselves, so a refund presumes it was paid before they started.
  if (price <= 0 || lootId <= 0 || !LootController) return;
  LootController->Issue(config::LootData::Single(lootId, generic::Quad(price)),
                        model::LootIssueSource::Default);
}

Json TimeWarpHelper::Params(std::int32_t id) const {
  return BankController::CreateParams(id, NetworkingParams->SessionId, CommonSessionController->Seed());
}

// The arguments are taken by value because the routine is suspended between frames, when
// references to a caller's temporaries could no longer be used.
generic::Steps TimeWarpHelper::ProcessTimeWarpRoutine(Json params, std::string path,
                                                      std::shared_ptr<Outcome> outcome) {
  Hold(true);
  // Everything the game still owes the server goes first, so that the warp starts from it and
  // nothing recent is rolled back by the state it answers.
  RequestController->Sync(net::RequestSync::All);
  AbilitiesNotifier->Notify<model::AbilitiesEvents::Lock>();
  co_yield ValidationController->Flush(false, nullptr, false);
  while (ValidationController->InFlushing()) co_yield generic::NextFrame();
  // Ends before the fade, with both outcome flags still false: the caller refunds and skips the
  // fade-out.
  if (!ValidationController->Connected()) {
    AbilitiesNotifier->Notify<model::AbilitiesEvents::Unlock>();
    Hold(false);
    co_return;
  }
  co_yield ScreenFade->FadeInOnTopOfWindows(false);
  // Set before the request goes out, so that the caller also fades the screen back after a failed
  // request.
  outcome->faded = true;
  auto task = std::make_shared<net::HashTask<model::WarpData>>(
      net::HttpMethod::POST, std::move(path), std::move(params), std::vector<net::CustomHeader>{},
      [](net::RequestTask&, const Json& reply) { return model::WarpData::Parse(reply); });
  task->Sync = net::RequestSync::AllWithMaybeValidation;
  // The reply can arrive after the helper is gone, so the callback holds a Ref instead of a bare
  // this and skips the warp when the Ref is empty.
  task->Process = [self = generic::Ref<TimeWarpHelper>(this)](const model::WarpData& warp) {
    if (auto* helper = self.Get()) helper->ApplyWarp(warp);
    return true;
  };
  // Has to come before Send, so that the handling of a refusal is in place when the answer
  // arrives.
  net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  // Leaves the screen faded on purpose: faded is true and applied false, so the caller refunds
  // first and then fades out.
  if (!task->Success()) {
    AbilitiesNotifier->Notify<model::AbilitiesEvents::Unlock>();
    Hold(false);
    co_return;
  }
  outcome->applied = true;
  co_yield generic::NextFrame();
  // Only a hidden left panel is changed; any other state is kept.
  if (ScreenManager->GetLeftPanelState() == model::LeftPanelState::Hidden)
    ScreenManager->SetLeftPanelState(model::LeftPanelState::Visible);
  GameplayController->SwitchToClicker(false);
  ScreenManager->OpenPanelByView(ViewType::GameHUDView, {}, true, true);
  ScreenManager->OpenPanelByView(ViewType::InfoPanelView, {}, true, true);
  if (engine::OR::Landscape()) ScreenManager->OpenPanelByView(ViewType::HeroesView, {}, true, true);
  Hold(false);
}

generic::Steps TimeWarpHelper::ProcessBankTimeWarp(std::int32_t entryId, bool showPopup) {
  auto entry = BankConfig->GetEntry(entryId);
  if (!entry) co_return;
  // Steps hand back no value here, so the shared Outcome carries the result and stays alive for
  // both routines.
  auto outcome = std::make_shared<Outcome>();
  co_yield ProcessTimeWarpRoutine(
      Params(entryId),
      net::RequestPath(BankController::ConsumePath,
                       {std::to_string(static_cast<std::int32_t>(entry->BankItemType))}),
      outcome);
  co_yield generic::NextFrame();
  auto info = BankHelper->GetItemInfo(entry);
  // A warp that ended early bought nothing: no popup says otherwise.
  if (showPopup && outcome->applied && info)
    BankNotifier->Notify<model::BankEvents::ItemPurchasedPopup>(info);
  if (!outcome->applied) GiveBack(entry->Currency(), entry->Price());
  // The fade-out finishes before ItemPurchased is sent, so listeners are told of the end of the
  // purchase with the screen visible again.
  if (outcome->faded) co_yield ScreenFade->FadeOutOnTopOfWindows(false);
  // A warp not applied bought nothing: the purchase only ends.
  BankNotifier->Notify<model::BankEvents::ItemPurchased>(outcome->applied ? info : nullptr);
}

generic::Steps TimeWarpHelper::ProcessOfferTimeWarp(std::int32_t offerId, bool ads, bool showPopup,
                                                    std::function<void()> notApplied) {
  auto offer = (*OffersConfig)[offerId];
  if (!offer) co_return;
  Json params = Params(offerId);
  params.Set("ads", net::Split::IsAdsSupported() ? 1 : 0);
  // The currency is sent as the id that LootConfig gives for the type; the refund below looks up
  // Bottle in the same way.
  params.Set("currency", (*LootConfig)[ads ? config::LootType::Advertisement : config::LootType::Bottle]);
  auto outcome = std::make_shared<Outcome>();
  co_yield ProcessTimeWarpRoutine(
      std::move(params),
      net::RequestPath(OfferConsumePath, {std::to_string(static_cast<std::int32_t>(offer->Type))}), outcome);
  co_yield generic::NextFrame();
  if (showPopup && outcome->applied) {
    // The offline gold is read for the popup before it is reset below; in the other order the
    // popup would get the cleared amount. Without a popup it is left as it is.
    auto args =
        std::make_shared<ItemPurchasedUIPopupArgs>(*offer, ClickerSessionController->OfflineGold().Offline);
    PopupManager->ShowPopup<ItemPurchasedUIPopup>(std::move(args));
    ClickerSessionController->SetOfflineGold(model::GoldData());
  }
  // An offer taken for an advertisement cost no Bottle. If the connection is lost on an offer with
  // a price of 50, ads false gives 50 back and then calls notApplied, while ads true only calls
  // notApplied; neither fades out, as faded is still false.
  if (!outcome->applied && !ads) GiveBack((*LootConfig)[config::LootType::Bottle], offer->Price);
  if (!outcome->applied && notApplied) notApplied();
  if (outcome->faded) co_yield ScreenFade->FadeOutOnTopOfWindows(false);
}

}  // namespace orvik::features::bank
