/*
 * Connects the link-account panel to the login sources, the backend SDK and the runners the
 * application registers. Opening the panel subscribes to its events and fills it with the offered
 * sources; removal takes the subscriptions off before the view goes. A pressed source leads either
 * to the device popup or to the link runner. The popup's own events come back here, to fetch a
 * code over several frames, to hand on a typed one or to count openings. Handlers that need the
 * view or the popup look it up at each call, since either may be absent.
 */
#include "features/accounts/link_panel/link_account_mediator.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>

#include "backend_sdk/core/accounts.h"
#include "backend_sdk/sdk_main.h"
#include "engine/preferences/cached_preferences.h"
#include "features/accounts/link_panel/connect_device_popup.h"
#include "features/accounts/login_sources.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "gui/sprites/sprite_manager.h"
#include "localization/localization.h"
#include "localization/localization_interface.h"
#include "model/players/login_sources.h"
#include "model/time/date_time_provider.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::accounts {

using model::Source;

namespace {

// A function-local static is built at its first use, so a runner can be set before a mediator
// exists and whatever the order in which globals are initialised. It starts empty and is shared by
// all mediators.
LinkAccountMediator::LinkRunner& Runner() {
  static LinkAccountMediator::LinkRunner runner;
  return runner;
}
LinkAccountMediator::CodeRunner& Codes() {
  static LinkAccountMediator::CodeRunner runner;
  return runner;
}

bool HasSprite(const std::string& name) { return gui::SpriteManager::FindSprite(name, false) != nullptr; }

}  // namespace

void LinkAccountMediator::SetLinkRunner(LinkRunner runner) { Runner() = std::move(runner); }
void LinkAccountMediator::SetCodeRunner(CodeRunner runner) { Codes() = std::move(runner); }

// For a small button, language "ru" and wire name "facebook" this tries "link_btn_s_facebook_ru",
// then "link_btn_s_facebook". An empty result keeps the view from building a button, or leaves an
// existing button's icon as it is.
std::string LinkAccountMediator::IconName(Source source, bool small, const std::string& languageCode) {
  const std::string base = std::string("link_btn_") + (small ? "s_" : "") + source_extensions::ToLink(source);
  if (!languageCode.empty() && HasSprite(base + "_" + languageCode)) return base + "_" + languageCode;
  return HasSprite(base) ? base : std::string();
}

void LinkAccountMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  Please(true);
  // Every opening starts at the choice of the device's role.
  if (ConnectDevicePopup* popup = View->ConnectDevicePopup()) popup->Close();
  Update();
}

void LinkAccountMediator::Remove() {
  // Unsubscribing goes through the view, so it has to come before RemoveView.
  if (View.Get()) Please(false);
  RemoveView();
}

// One list serves both directions, so a handler added here is also taken off again in Remove.
void LinkAccountMediator::Please(bool subscribe) {
  LinkAccountUIView* view = View.Get();
  if (!view) return;
  view->OnClose.Please(subscribe, this, &LinkAccountMediator::OnClose);
  view->OnLink.Please(subscribe, this, &LinkAccountMediator::OnLink);
  if (ConnectDevicePopup* popup = view->ConnectDevicePopup()) {
    popup->EnterCodeOpened.Please(subscribe, this, &LinkAccountMediator::OnEnterCodeOpened);
    popup->RequestLinkCode.Please(subscribe, this, &LinkAccountMediator::OnRequestLinkCode);
    popup->SendCode.Please(subscribe, this, &LinkAccountMediator::OnSendCode);
  }
}

void LinkAccountMediator::Update() {
  LinkAccountUIView* view = View.Get();
  if (!view) return;
  // Every source the account carries, offered now or not: a button built earlier keeps its mark.
  std::vector<Source> linked;
  // Covers the values 1 to 15, those ToLink has wire names for; a source added to that table needs
  // this bound raised as well.
  for (std::int32_t value = 1; value <= 15; ++value)
    if (LoginSources->IsSourceLinked(static_cast<Source>(value)))
      linked.push_back(static_cast<Source>(value));
  const std::vector<Source> offered = LoginSources->CheckLinkSources();
  const std::string code = localization::Localization::Shared().GetLangCode(std::nullopt).value_or("");
  view->Setup(offered, linked, [&code](Source source, bool small) { return IconName(source, small, code); });
}

void LinkAccountMediator::OnLinkByCodeError(model::LinkTaskError error) {
  if (LinkAccountUIView* view = View.Get())
    if (ConnectDevicePopup* popup = view->ConnectDevicePopup()) popup->OnLinkResult(error);
}

void LinkAccountMediator::OnClose() { ScreenManager->HideView(model::ViewType::LinkAccount); }

void LinkAccountMediator::OnLink(Source source) {
  if (source == Source::Device) {
    if (LinkAccountUIView* view = View.Get())
      if (ConnectDevicePopup* popup = view->ConnectDevicePopup()) popup->Show();
    return;
  }
  // With no runner set the press does nothing; calling an empty std::function would throw.
  if (Runner()) Runner()(source);
}

void LinkAccountMediator::OnRequestLinkCode() { RoutineExecutor->StartRoutine(RequestCode()); }

generic::Steps LinkAccountMediator::RequestCode() {
  // The mediator may be gone when the routine resumes, so after the wait its members are used only
  // once this reference has been checked.
  generic::Ref<LinkAccountMediator> self(this);
  Spinner->Toggle(true, this);
  std::shared_ptr<ostrel::ITaskOf<std::shared_ptr<ostrel::IGetLinkTokenResult>>> task;
  // Without a ready SDK or a main account `task` stays null: the wait loop is skipped and no code
  // reaches the popup.
  if (!ostrel::SdkMain::IsNotReady())
    if (auto account = ostrel::SdkMain::Accounts().MainAccount())
      task = ostrel::SdkMain::Accounts().GetAccountLinkToken(account->Id());
  const double until = generic::RoutineClock().UnscaledTime() + CodeTimeout;
  while (task && !task->Finished() && generic::RoutineClock().UnscaledTime() < until)
    co_yield generic::NextFrame();
  co_yield generic::NextFrame();
  if (!self.Get()) co_return;
  Spinner->Toggle(false, this);
  // Finished is asked again because the loop also ends at the timeout, with the task still
  // running.
  if (!task || !task->Finished() || !task->Success() || !task->Result()) co_return;
  const std::optional<std::string> code = task->Result()->Token();
  LinkAccountUIView* view = View.Get();
  ConnectDevicePopup* popup = view ? view->ConnectDevicePopup() : nullptr;
  if (!code || !popup) co_return;
  // The backend names a moment of expiry, while the popup counts down seconds: expiry at 12:05:00
  // with a synced time of 12:03:30 gives 90.
  const generic::TimeSpan left = task->Result()->ExpiringAt() - DateTimeProvider->OnlineSyncTime();
  popup->OnGotCode(*code, left.TotalSeconds());
}

void LinkAccountMediator::OnEnterCodeOpened() {
  auto& prefs = engine::PlayerPrefsWithCache::Shared();
  // The raised count is stored whether or not a warning follows, but the test uses the old one.
  // Old counts 0 to 4 warn, 5 to 7 do not and 8 does, so the first five openings warn, then the
  // ninth, the thirteenth and so on.
  const int opened = prefs.GetInt(LinkWarnKey, 0);
  prefs.SetInt(LinkWarnKey, opened + 1);
  if (!WarnsAt(opened)) return;
  auto args = std::make_shared<ui::InfoPopupArgs>();
  args->Title = localization::Localization::Shared().Get("SUPPORT_WARNING_TITLE");
  args->Info = localization::Localization::Shared().Get("SUPPORT_WARNING_LINK");
  args->AvatarIconName = "UI_hero02";
  args->ShowTerms = true;
  PopupManager->ShowPopup<ui::InfoPopup>(args);
}

void LinkAccountMediator::OnSendCode(std::string code) {
  if (Codes()) Codes()(code);
}

}  // namespace orvik::features::accounts
