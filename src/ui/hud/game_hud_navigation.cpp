// The game HUD's ways out to the other screens: the bank or mail, the pending loot, the clicker and
// server offers, the update and account-link reminders and the autochess indicator.
#include <algorithm>
#include <string>

#include "config/offers/offer_entry.h"
#include "engine/orientation/orientation.h"
#include "engine/preferences/cached_preferences.h"
#include "framework/events/notifier.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "generic/text/string_extensions.h"
#include "generic/time/clock.h"
#include "model/events/clicker_events.h"
#include "model/events/gameplay_events.h"
#include "model/events/loot_events.h"
#include "model/events/networking_chess_events.h"
#include "model/events/networking_events.h"
#include "model/events/offers_events.h"
#include "model/events/server_offers_events.h"
#include "model/events/ui_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/loot/loot_aggregator.h"
#include "model/mail/mail_controller.h"
#include "model/networking/chess_requests.h"
#include "model/networking/networking_params.h"
#include "model/offers/offers_helper.h"
#include "model/offers/offers_ui.h"
#include "model/offers/server_offers.h"
#include "model/offers/server_offers_controller.h"
#include "model/players/account_link_hint.h"
#include "model/players/user_profile.h"
#include "model/profiles/player_profiles.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/save/warp_data.h"
#include "ui/hud/game_hud_mediator.h"
#include "ui/hud/hud_offers_subview.h"
#include "ui/hud/hud_widgets.h"
#include "ui/hud/shortcuts/shortcuts_helper.h"
#include "ui/scene/portrait_blur_settings.h"
#include "ui/screens/screen_manager.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::ui {

using model::GameMode;
using model::ViewType;
using Offers = std::vector<std::shared_ptr<model::IRealServerOfferDto>>;

namespace {

// The ids of the offers joined without separator, as the viewed ones are stored.
std::string JoinedIds(const Offers& offers) {
  // Null offers add nothing, so a list holding only nulls gives the same empty string as an empty
  // one. Offers with the ids "a1" and "b2" give "a1b2"; the order of the list is part of the
  // result, and OnOffersViewed and SetOffersUnseenState must both build the string here for their
  // comparison to hold.
  std::string joined;
  for (const auto& offer : offers)
    if (offer) joined += offer->Id();
  return joined;
}

// A null offer counts as one without tickets, and an empty list gives false.
bool AnyTicket(const Offers& offers) {
  return std::any_of(offers.begin(), offers.end(),
                     [](const auto& offer) { return offer && offer->TicketCount() > 0; });
}

// The highest level at which a player who has bought nothing may still count as a newcomer.
constexpr std::int32_t NewcomerLevel = 100;

}  // namespace

// One method both adds and removes the listeners, chosen by the flag. A new event belongs here as
// a single line that passes the flag on, so that the call with false takes away just what the call
// with true added.
void GameHUDMediator::PleaseNavigation(bool subscribe) {
  using model::NetworkingEvents;
  ClickerNotifier->Please<model::ClickerEvents::NewMaxLevelReached>(subscribe, this,
                                                                    &GameHUDMediator::OnNewMaxLevelReached);
  OffersNotifier->Please<model::OffersEvents::OfferGenerated>(subscribe, this,
                                                              &GameHUDMediator::OnGeneratedOffer);
  OffersNotifier->Please<model::OffersEvents::OfferExpired>(subscribe, this,
                                                            &GameHUDMediator::OnOfferExpired);
  GameplayNotifier->Please<model::GameplayEvents::ObstacleDestroyed>(subscribe, this,
                                                                     &GameHUDMediator::OnObstacleDestroyed);
  GameplayNotifier->Please<model::GameplayEvents::SwitchedGameMode>(subscribe, this,
                                                                    &GameHUDMediator::OnGameModeChanged);
  BankNotifier->Please<model::BankEvents::InAppBankItemPurchased>(subscribe, this,
                                                                  &GameHUDMediator::OnInAppPurchased);
  LootNotifier->Please<model::LootEvents::PendingLootChanged>(subscribe, this,
                                                              &GameHUDMediator::UpdateLootButton);
  UINotifier->Please<model::UIEvents::ViewStartedLoading>(subscribe, this,
                                                          &GameHUDMediator::OnViewStartedLoading);
  UINotifier->Please<model::UIEvents::ViewLoaded>(subscribe, this, &GameHUDMediator::OnViewLoaded);
  UINotifier->Please<model::UIEvents::ViewFinishedOpening>(subscribe, this,
                                                           &GameHUDMediator::OnViewFinishedOpening);
  UINotifier->Please<model::UIEvents::LeftPanelStateChanged>(subscribe, this,
                                                             &GameHUDMediator::OnLeftPanelStateChanged);
  NetworkingNotifier->Please<NetworkingEvents::TimeWarpFinished>(subscribe, this,
                                                                 &GameHUDMediator::OnTimeWarped);
  NetworkingNotifier->Please<NetworkingEvents::Authenticated>(subscribe, this,
                                                              &GameHUDMediator::OnAuthenticated);
  NetworkingNotifier->Please<model::NetworkingChessEvents::ChessQueueTokenNotFound>(
      subscribe, this, &GameHUDMediator::UpdateChessIndicator);
  NetworkingNotifier->Please<model::NetworkingChessEvents::ChessQueueTokenReceived>(
      subscribe, this, &GameHUDMediator::UpdateChessIndicator);
  NetworkingNotifier->Please<NetworkingEvents::AccountLinksUpdated>(subscribe, this,
                                                                    &GameHUDMediator::SetUpdLinkState);
  // The parameters hold one listener: ours while the HUD is bound, and none after.
  NetworkingParams->NewClientVersionChanged = nullptr;
  // The callback holds a Ref instead of the bare pointer and asks it at each call, so a version
  // change that comes when the Ref gives null does nothing.
  if (subscribe)
    NetworkingParams->NewClientVersionChanged = [self = generic::Ref<GameHUDMediator>(this)] {
      if (auto* mediator = self.Get()) mediator->SetUpdLinkState();
    };
  ServerOfferNotifier->Please<model::ServerOffersEvents::OffersChanged>(subscribe, this,
                                                                        &GameHUDMediator::OnOffersChanged);
  ServerOfferNotifier->Please<model::ServerOffersEvents::OffersViewed>(subscribe, this,
                                                                       &GameHUDMediator::OnOffersViewed);
  // The notifiers above are dealt with even when there is no view; from here on the signals belong
  // to the view and its parts, which are each checked because they may be absent.
  GameHUDView* view = View.Get();
  if (!view) return;
  if (auto* offers = view->HudOffers()) {
    offers->LinkBtnClicked.Please(subscribe, this, &GameHUDMediator::OnLinkBtnClick);
    offers->UpdateBtnClicked.Please(subscribe, this, &GameHUDMediator::OnUpdateBtnClicked);
    offers->OfferButtonClicked.Please(subscribe, this, &GameHUDMediator::OnOfferButtonClicked);
  }
  view->BankOrMailButtonClicked.Please(subscribe, this, &GameHUDMediator::OnBankOrMailButtonClick);
  view->LootButtonClicked.Please(subscribe, this, &GameHUDMediator::OnLootButtonClick);
  view->OffersBtnClick.Please(subscribe, this, &GameHUDMediator::OnOffersBtnClick);
  view->ViewShown.Please(subscribe, this, &GameHUDMediator::OnViewShown);
  view->LandscapeTabClicked.Please(subscribe, this, &GameHUDMediator::OnLandscapeTabClick);
  view->ToggleLeftPanelClicked.Please(subscribe, this, &GameHUDMediator::OnToggleLeftPanelClick);
  if (auto* chess = view->GetChessIndicator())
    chess->Clicked.Please(subscribe, this, &GameHUDMediator::OnChessIndicatorClick);
}

void GameHUDMediator::OnBankOrMailButtonClick() {
  // The mail state is read at the moment of the click: unread mail wins, and the bank opens only
  // when there is none.
  ScreenManager->OpenPanelByView(MailController->HasUnreadMail() ? ViewType::MailView : ViewType::BankView);
}

void GameHUDMediator::OnLootButtonClick() { UINotifier->Notify<model::UIEvents::CollectPendingLoot>(); }

// The state is read from the profile and not taken from an event, so any handler may call this at
// any time; without a view or its offers part it does nothing.
void GameHUDMediator::UpdateLootButton() {
  if (auto* view = View.Get())
    if (auto* offers = view->HudOffers()) offers->ToggleLootButton(LootProfile->HasPendingLoot());
}

void GameHUDMediator::OnOffersBtnClick() {
  ServerOfferNotifier->Notify<model::ServerOffersEvents::ShowOffers>();
}

void GameHUDMediator::OnOfferButtonClicked(std::int32_t id) {
  // The offer may have no info any more by the time its button is clicked; then no popup opens.
  // Otherwise the offer is handed to its mediator before the popup is asked for, so that the popup
  // does not open on an earlier one.
  auto info = OffersHelper->GetInfo(id);
  if (!info) return;
  OffersUIMediator->SetupOffer(info);
  ScreenManager->ShowPopup(ViewType::OffersView);
}

void GameHUDMediator::OnOffersChanged(Offers offers) {
  // MaxValue stands for "no end found yet", so that any real end is smaller and replaces it. With
  // offers ending at 12:00 and 10:00 and a third without an end, the result is 10:00.
  generic::DateTime nearest = generic::DateTime::MaxValue();
  bool canClaim = false;
  for (const auto& offer : offers) {
    if (!offer) continue;
    if (offer->ActiveTill() && *offer->ActiveTill() < nearest) nearest = *offer->ActiveTill();
    canClaim = canClaim || offer->TicketCount() > 0;
  }
  // Null entries do not count, so a list of nulls is reported as no offers at all, just like an
  // empty list.
  const bool hasOffers =
      std::any_of(offers.begin(), offers.end(), [](const auto& offer) { return offer != nullptr; });
  // When no offer has an end, the search value is swapped for MinValue, the mark the subview is
  // given for a missing end.
  if (nearest == generic::DateTime::MaxValue()) nearest = generic::DateTime::MinValue();
  if (auto* view = View.Get())
    if (auto* subview = view->HudOffers()) subview->SetServerOffersState(hasOffers, nearest, canClaim);
  SetOffersUnseenState(offers);
}

// The mark is lit for two reasons: an offer has a ticket, or the joined ids differ from those
// stored at the last viewing. With "a1b2" stored and the offers a1, b2 and c3 present, "a1b2c3"
// differs and the mark lights up. An offer that went away changes the string as well.
void GameHUDMediator::SetOffersUnseenState(const Offers& offers) {
  GameHUDView* view = View.Get();
  HudOffersUISubview* subview = view ? view->HudOffers() : nullptr;
  if (!subview) return;
  const std::string viewed = engine::PlayerPrefsWithCache::Shared().GetString(ViewedOffersPrefsKey);
  subview->SetUnseenNotification(AnyTicket(offers) || !generic::EqualsIgnoreCase(JoinedIds(offers), viewed));
}

// The ids are stored first and without regard to the view, so the viewing is remembered even if
// there is nothing to redraw. While an offer still has a ticket the mark is left as it is, in
// keeping with SetOffersUnseenState, which would light it again.
void GameHUDMediator::OnOffersViewed(Offers offers) {
  engine::PlayerPrefsWithCache::Shared().SetString(ViewedOffersPrefsKey, JoinedIds(offers));
  if (AnyTicket(offers)) return;
  if (auto* view = View.Get())
    if (auto* subview = view->HudOffers()) subview->SetUnseenNotification(false);
}

// Changes that came while there was no view could not be drawn, so the unseen mark and the loot
// button are worked out afresh from the current data on each showing.
void GameHUDMediator::OnViewShown() {
  SetOffersUnseenState(ServerOffers->GetOffers());
  UpdateLootButton();
}

// The four handlers drop their arguments on purpose of the routine: it asks for the whole list of
// active offers and needs no hint of what changed.
void GameHUDMediator::OnGeneratedOffer(std::int32_t) { RestartOffersUpdate(); }
void GameHUDMediator::OnOfferExpired(std::int32_t, bool) { RestartOffersUpdate(); }
void GameHUDMediator::OnObstacleDestroyed(model::IObstacle*) { RestartOffersUpdate(); }
void GameHUDMediator::OnGameModeChanged(GameMode) { RestartOffersUpdate(); }

void GameHUDMediator::RestartOffersUpdate() {
  // A show or hide of the buttons runs to its end: stopped halfway it would leave a button standing
  // where it was and the column marked as busy for good. A change that comes meanwhile is taken up,
  // with the offers of that moment, once the running update is over.
  _offersAgain = true;
  // The flag is raised before this check, so a running routine finds it at its loop's next test,
  // and a stopped one is replaced by a new one that finds it at once. Three changes during one run
  // therefore lead to a single further pass.
  if (generic::RoutineExtensions::IsStopped(_offersRoutine.get()))
    _offersRoutine = RoutineExecutor->StartRoutine(UpdateOffersRoutine());
}

// The offer buttons are kept out of PVP and Arena only; every other mode, the boss modes among
// them, may show them.
bool GameHUDMediator::CanShowOffers() const {
  const GameMode mode = GameplayController->CurrentMode();
  return mode != GameMode::PVP && mode != GameMode::Arena;
}

generic::Steps GameHUDMediator::UpdateOffersRoutine() {
  // The subview is asked for again at each use, because the view may go away while the routine is
  // suspended; a pointer kept across a yield could outlive it.
  auto subview = [this]() -> HudOffersUISubview* {
    GameHUDView* view = View.Get();
    return view ? view->HudOffers() : nullptr;
  };
  while (_offersAgain) {
    // The flag is cleared before the work and not after it: a change that arrives during one of
    // the yields below raises it again, and the loop then makes another pass instead of losing the
    // change.
    _offersAgain = false;
    while (subview() && subview()->Updating()) co_yield generic::NextFrame();
    // Without a view the routine ends with the flag down; the next change raises it and starts a
    // new run.
    if (!subview()) co_return;
    // The list is read only after the wait for the subview, so it is that of the moment of
    // drawing. A mode that may not show offers is treated as an empty list and so leads to
    // HideAll.
    std::vector<model::OfferInfo> active =
        CanShowOffers() ? OffersHelper->GetActive() : std::vector<model::OfferInfo>{};
    if (!active.empty())
      co_yield subview()->ShowOffersRoutine(std::move(active));
    else
      co_yield subview()->HideAll();
  }
}

// Works out both reminders from scratch, so it can follow any event that touches one of their
// inputs. The link button is always put away first and comes back only through CheckLinkState.
void GameHUDMediator::SetUpdLinkState() {
  GameHUDView* view = View.Get();
  HudOffersUISubview* subview = view ? view->HudOffers() : nullptr;
  if (!subview) return;
  const std::string own = NetworkingParams->BuildVersion.value_or(std::string());
  // Versions are compared for difference and not for order, ignoring case. With "1.2" as our own
  // and "1.3" announced the button shows; an absent or empty announcement hides it, and an own
  // version that is not set counts as an empty text.
  const bool update = NetworkingParams->NewClientVersion && !NetworkingParams->NewClientVersion->empty() &&
                      !generic::EqualsIgnoreCase(*NetworkingParams->NewClientVersion, own);
  subview->ToggleUpdateBtn(update);
  subview->ToggleLinkBtn(false);
  // A check still waiting from an earlier call must end here, or it could switch the link button
  // on beside the update button.
  generic::RoutineExtensions::Stop(*RoutineExecutor, _linkRoutine);
  // The link reminder waits until the update reminder is gone.
  if (!update) generic::RoutineExtensions::Restart(*RoutineExecutor, CheckLinkState(), _linkRoutine);
}

// Gives three answers: nothing while the link state is not known yet, false for a newcomer or a
// linked account, true for the rest. A player marked Newbie at level 100 without purchases gets
// false; at level 101, or after one purchase, an unlinked account gives true.
std::optional<bool> GameHUDMediator::IsLinkButtonVisible() const {
  const std::optional<bool> linked = AccountLinkHint->AccountLinked();
  if (!linked) return std::nullopt;
  const bool newcomer = ProgressProfile->MaxReachedLevel() <= NewcomerLevel && UserProfile->Data().Newbie &&
                        PlayerProfile->InappPurchasesCount < 1;
  if (newcomer) return false;
  return !*linked;
}

// Asks once per frame until the link state is known; if it is known at the start, the button is
// set without any wait. The view is fetched only afterwards, since it may have changed in the
// meantime.
generic::Steps GameHUDMediator::CheckLinkState() {
  std::optional<bool> visible = IsLinkButtonVisible();
  while (!visible) {
    co_yield generic::NextFrame();
    visible = IsLinkButtonVisible();
  }
  if (auto* view = View.Get())
    if (auto* subview = view->HudOffers()) subview->ToggleLinkBtn(*visible);
}

void GameHUDMediator::OnUpdateBtnClicked() { ScreenManager->ShowPopup(ViewType::UpdateGamePopup); }

void GameHUDMediator::OnLinkBtnClick() { AccountLinkHint->ShowHint(); }

// The indicator needs a queue token and a mode that is not one of the four fights. Both are read
// at the call, so the token events can share this method without passing anything.
void GameHUDMediator::UpdateChessIndicator() {
  GameHUDView* view = View.Get();
  if (!view) return;
  const GameMode mode = GameplayController->CurrentMode();
  const bool fight = mode == GameMode::PVP || mode == GameMode::DailyBoss || mode == GameMode::Arena ||
                     mode == GameMode::RatingBoss;
  view->ToggleChessIndicator(NetworkingChessRequests->ChessTokenId().has_value() && !fight);
}

void GameHUDMediator::OnChessIndicatorClick() {
  // The token may have gone since the indicator was drawn. Then nothing is opened, and the refresh
  // takes the outdated indicator away.
  if (!NetworkingChessRequests->ChessTokenId()) {
    UpdateChessIndicator();
    return;
  }
  RoutineExecutor->StartRoutine(ConnectChessRoutine());
}

// The popup is asked for first and the event that continues the game follows a frame later, with
// the spinner up in between. Both Toggle calls pass this object as the owner and must stay paired.
generic::Steps GameHUDMediator::ConnectChessRoutine() {
  Spinner->Toggle(true, this, 1, false, 0, false, false);
  ScreenManager->ShowPopup(ViewType::Chess);
  co_yield generic::NextFrame();
  Spinner->Toggle(false, this, 0, false, 0, false, false);
  UINotifier->Notify<model::UIEvents::ContinueChessPlay>();
}

// The reached level and the number of purchases are inputs of IsLinkButtonVisible, so a change of
// either can turn a newcomer into a player who gets the link reminder.
void GameHUDMediator::OnNewMaxLevelReached(std::int32_t) { SetUpdLinkState(); }
void GameHUDMediator::OnInAppPurchased(model::BankEvents::Product, model::BankEvents::Purchase) {
  SetUpdLinkState();
}
void GameHUDMediator::OnTimeWarped(std::shared_ptr<const model::WarpData>) { SetUpdLinkState(); }

// Brings the parts of the HUD that rest on account data up to date after a login. The chat preview
// is optional and is checked for that reason.
void GameHUDMediator::OnAuthenticated() {
  ShortcutsHelper->UpdateShortcuts();
  UpdateLootButton();
  UpdateChessIndicator();
  SetUpdLinkState();
  if (_chatPreview) _chatPreview->ActivatePreview();
  scene::PortraitBlurSettings::UpdBlurSetting();
}

void GameHUDMediator::OnChatButtonClick() {
  // Only the tall layout drops the screen history before the chat opens; in the wide one the chat
  // goes into the side panel and the history stays.
  if (!engine::OR::Landscape()) ScreenManager->ClearHistory(ViewType::Undefined);
  ScreenManager->OpenPanelByView(ViewType::ClanChatView, {}, true, true);
}

// The spinner goes up only for screens of the side panel in the wide layout, while OnViewLoaded
// takes it down for every screen and in both layouts, so a turn of the device during loading does
// not leave it standing.
void GameHUDMediator::OnViewStartedLoading(ViewType type) {
  if (engine::OR::Landscape() && ScreenManager::IsLeftPanelChild(type))
    if (auto* view = View.Get()) view->ToggleSpinner(true);
}

void GameHUDMediator::OnViewLoaded(ViewType type) {
  if (auto* view = View.Get()) view->ToggleSpinner(false);
  // Going back to the HUD hides every screen in the wide layout, the side panel's among them, while the
  // panel itself stays open: without its screen it would stand empty over the scene.
  if (type == ViewType::GameHUDView && engine::OR::Landscape()) _restoreLeftPanel = true;
}

// ---- The wide layout's side panel -----------------------------------------------------------------

void GameHUDMediator::OnLandscapeTabClick(ViewType type) {
  // A disabled panel ignores its tabs. A tap on the tab that is already open folds the panel; a
  // tap on another tab, or on any tab while the panel is folded, makes that tab the current one
  // and shows the panel.
  const model::LeftPanelState state = ScreenManager->GetLeftPanelState();
  if (state == model::LeftPanelState::Disabled) return;
  if (type == _currentLeftPanelToggle && state == model::LeftPanelState::Visible) {
    ScreenManager->SetLeftPanelState(model::LeftPanelState::Hidden);
    return;
  }
  // The tab is stored before the state is set, because OnLeftPanelStateChanged reads it to decide
  // which screen to open; this method opens none itself.
  _currentLeftPanelToggle = type;
  ScreenManager->SetLeftPanelState(model::LeftPanelState::Visible);
}

// The arrow folds an open panel and unfolds a folded one with the screen of the last tab; in any
// other state, such as Disabled, it does nothing.
void GameHUDMediator::OnToggleLeftPanelClick() {
  switch (ScreenManager->GetLeftPanelState()) {
    case model::LeftPanelState::Visible:
      ScreenManager->SetLeftPanelState(model::LeftPanelState::Hidden);
      break;
    case model::LeftPanelState::Hidden:
      ScreenManager->OpenPanelByView(_currentLeftPanelToggle, {}, true, true);
      ScreenManager->SetLeftPanelState(model::LeftPanelState::Visible);
      break;
    default:
      break;
  }
}

// Opens the current tab's screen when the panel unfolds, or when it is visible but shows something
// else. If it was visible before and the right screen already stands there, nothing is opened
// again. The update flag is raised for every change in the wide layout, folding included.
void GameHUDMediator::OnLeftPanelStateChanged(model::LeftPanelState state, model::LeftPanelState previous) {
  if (!engine::OR::Landscape()) return;
  if (state == model::LeftPanelState::Visible &&
      (previous == model::LeftPanelState::Hidden || ScreenManager->CurrentView() != _currentLeftPanelToggle))
    ScreenManager->OpenPanelByView(_currentLeftPanelToggle, {}, true, true);
  _needUpdateLeftPanel = true;
}

// Keeps the current tab in step with screens that were opened by other ways than a tab, so that
// folding and unfolding the panel leads back to the screen last seen there.
void GameHUDMediator::OnViewFinishedOpening(BaseView* view) {
  // The panel comes back to the screens of its own tabs only: a screen that stands in its place without
  // a tab of its own (the sieges, the league, the weekly ratings, the camp) and was closed back to the
  // game would otherwise open again at once, so that neither its close nor the back key put it away.
  if (view != nullptr && view->GetViewPosition() == model::ViewPosition::Left &&
      (ScreenManager::IsLeftPanelChild(view->GetViewType()) ||
       ScreenManager::IsClansPanelChild(view->GetViewType())))
    _currentLeftPanelToggle = view->GetViewType();
}

}  // namespace orvik::ui
