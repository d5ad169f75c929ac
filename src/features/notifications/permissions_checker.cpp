/*
 * Decides when to ask about notifications and carries the question through. Game and network
 * events lead to TryToAskForPermissions, which checks the conditions and starts PopupRoutine; that
 * waits for a quiet moment, blocks interaction and shows the popup. The popup only runs the
 * callbacks it was given, which lead to AskForPermissions or DeclinePermissionsRequest. Two pieces
 * of state prevent repeated questions: the stored RequestedKey across launches, and _routine while
 * an attempt is under way.
 */
#include "features/notifications/permissions_checker.h"

#include "engine/orientation/orientation.h"
#include "generic/routines/instructions.h"
#include "generic/routines/wait.h"
#include "model/events/clicker_events.h"
#include "model/events/global_events.h"
#include "model/events/networking_events.h"
#include "model/events/settings_events.h"
#include "model/gameplay/gameplay_controller.h"
#include "model/notifications/local_notifications_controller.h"
#include "model/notifications/local_notifications_service.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/tutorial/tutorial.h"
#include "model/ui/view_type.h"
#include "net/session/online_controller.h"
#include "net/session/split.h"
#include "platform/storage/preferences.h"
#include "platform/templates/fields.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::notifications {

void NotificationsRequestUIPopup::OnShow(std::shared_ptr<NotificationsRequestUIPopupArgs> args) {
  // Without arguments both callbacks are cleared, so the buttons merely close the popup and
  // nothing is left over from an earlier showing.
  _onOk = args ? args->OnOk : nullptr;
  _onBack = args ? args->OnBack : nullptr;
}

void NotificationsRequestUIPopup::OnOkButtonClick() {
  // Only a fully opened popup reacts, so a second tap while it is closing cannot run the callback
  // again.
  if (CurrentState() != State::Opened) return;
  // The call is made on a local copy, which stays alive even if the callback leads to _onOk being
  // replaced.
  if (std::function<void()> ok = _onOk) ok();
  Close();
}

void NotificationsRequestUIPopup::OnBackClick() {
  if (CurrentState() != State::Opened) return;
  if (std::function<void()> back = _onBack) back();
  Close();
}

// The handlers are registered under string names, which the compiler does not check against the
// methods; renaming one means looking after its string as well.
void NotificationsRequestUIPopup::Describe(platform::Fields<NotificationsRequestUIPopup>& f) {
  f.Method("OnOkButtonClick", &NotificationsRequestUIPopup::OnOkButtonClick)
      .Method("OnBackClick", &NotificationsRequestUIPopup::OnBackClick);
}

bool NotificationsPermissionsChecker::RequestedStatus() {
  // A device with nothing stored reads as 0, which is not yet asked.
  return platform::Preferences::Shared().GetInt(RequestedKey, 0) == 1;
}

void NotificationsPermissionsChecker::SetRequestedStatus(std::int32_t value) {
  platform::Preferences::Shared().SetInt(RequestedKey, value);
}

bool NotificationsPermissionsChecker::IsSupported() { return net::Split::LocalNotificationsSupported(); }

void NotificationsPermissionsChecker::OnInjected() {
  if (IsSupported()) Please(true);
}

void NotificationsPermissionsChecker::OnDispose() {
  // Unsubscribing comes before the stop, so that no event can start a new routine once the old one
  // is gone.
  if (IsSupported()) Please(false);
  if (_routine) RoutineExecutor->StopRoutine(_routine);
  _routine = nullptr;
}

// One list serves both directions, so an event added here is subscribed to and released alike.
void NotificationsPermissionsChecker::Please(bool subscribe) {
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this,
                                                           &NotificationsPermissionsChecker::OnGameStopped);
  ClickerNotifier->Please<model::ClickerEvents::NewLevelReached>(
      subscribe, this, &NotificationsPermissionsChecker::OnNewLevelReached);
  NetworkingNotifier->Please<model::NetworkingEvents::Authenticated>(
      subscribe, this, &NotificationsPermissionsChecker::TryToAskForPermissions);
  NetworkingNotifier->Please<model::NetworkingEvents::TimeWarpFinished>(
      subscribe, this, &NotificationsPermissionsChecker::OnTimeWarpFinished);
  SettingsNotifier->Please<model::SettingsEvents::NotificationSettingsChanged>(
      subscribe, this, &NotificationsPermissionsChecker::OnNotificationsSettingChanged);
}

void NotificationsPermissionsChecker::OnGameStopped(model::StopArgs) {
  // A routine stopped here gives back the interaction it took, so a stop never leaves the game locked.
  if (_routine) RoutineExecutor->StopRoutine(_routine);
  _routine = nullptr;
}

void NotificationsPermissionsChecker::OnNewLevelReached(std::int32_t) { TryToAskForPermissions(); }

void NotificationsPermissionsChecker::OnTimeWarpFinished(std::shared_ptr<const model::WarpData>) {
  TryToAskForPermissions();
}

void NotificationsPermissionsChecker::TryToAskForPermissions() {
  // A running routine counts as an attempt already made, so several events in a row lead to a
  // single popup.
  if (!OnlineController->Connected() || !LocalNotificationsController->Enabled() || RequestedStatus() ||
      TutorialController->IsShown() || _routine)
    return;
  const std::int32_t sessions = OnlineController->SessionsCounter();
  const std::int32_t maxLevel = ProgressProfile->MaxReachedLevel();
  // In the first session the player must have reached level 11, in the second level 21; from the
  // third session on the level no longer matters.
  if ((sessions <= 1 && maxLevel <= 10) || (sessions == 2 && maxLevel < 21)) return;
  // When the question has been put already, the popup would have nothing to lead to, so the fact
  // is stored and later events return early.
  if (LocalNotificationsController->Notifications().PermissionsRequested()) {
    SetRequestedStatus(1);
    return;
  }
  _routine = RoutineExecutor->StartRoutine(PopupRoutine());
}

void NotificationsPermissionsChecker::AskForPermissions() {
  // Stored before the request starts, so a request that is cut short is not repeated. Its routine
  // is not kept in _routine, so OnGameStopped does not stop it.
  SetRequestedStatus(1);
  RoutineExecutor->StartRoutine(LocalNotificationsController->Notifications().RequestPermissions());
}

// RequestedKey stays as it was, so if the player later turns notifications on,
// OnNotificationsSettingChanged can still put the device's question.
void NotificationsPermissionsChecker::DeclinePermissionsRequest() {
  SettingsNotifier->Notify<model::SettingsEvents::ChangeNotificationsSettings>(false);
}

void NotificationsPermissionsChecker::OnNotificationsSettingChanged(bool enabled) {
  // Turning the setting on is already a yes, so the game's own popup is skipped.
  if (enabled && !RequestedStatus()) AskForPermissions();
}

bool NotificationsPermissionsChecker::Quiet() const {
  const model::ViewType view = ScreenManager->CurrentView();
  // The wide layout keeps the heroes list open beside the game: there it is part of the main screen. So is
  // the overlay of the fight's floating numbers, the last of the game screen's layers the start opens,
  // which the tall layout's game screen has for its current view until another screen opens.
  const bool mainScreen = view == model::ViewType::GameHUDView || view == model::ViewType::InfoPanelView ||
                          view == model::ViewType::EffectsView ||
                          (engine::OR::Landscape() && view == model::ViewType::HeroesView);
  return !PopupManager->AnyPopupVisible() && GameplayController->Enabled() && mainScreen &&
         !TutorialController->IsShown();
}

generic::Steps NotificationsPermissionsChecker::PopupRoutine() {
  co_yield generic::Wait::Seconds(1);
  while (!Quiet()) co_yield generic::Wait::Seconds(1);
  // The wait has no upper limit, and the player may have used the settings meanwhile, so both
  // conditions are checked again. Clearing _routine lets a later event try anew.
  if (!LocalNotificationsController->Enabled() || RequestedStatus()) {
    _routine = nullptr;
    co_return;
  }
  GameplayController->ToggleInteraction(false, this);
  // Registered directly after the lock, with no other wait between them, so that interaction
  // returns whether the routine ends or is stopped.
  co_yield generic::Finally::Action([this] { GameplayController->ToggleInteraction(true, this); });
  auto args = std::make_shared<NotificationsRequestUIPopupArgs>();
  args->OnOk = [this] { AskForPermissions(); };
  args->OnBack = [this] { DeclinePermissionsRequest(); };
  PopupManager->ShowPopup<NotificationsRequestUIPopup>(args);
  while (PopupManager->AnyPopupVisible()) co_yield generic::NextFrame();
  _routine = nullptr;
}

}  // namespace orvik::features::notifications
