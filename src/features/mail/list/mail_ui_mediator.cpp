/*
 * Sits between the mail controller and the mail view: model events and view clicks arrive here,
 * the view data provider's filter, open thread and open letter are changed, and the view is
 * redrawn from the result. The provider holds that state, so a handler has to write it before
 * calling Calculate, which refills _mails and _threads from it. Initialize subscribes, draws once
 * and starts the request loop; Remove undoes this in turn. Model handlers that redraw go through
 * Usable first, so they do nothing without a view or a connection.
 */
#include "features/mail/list/mail_ui_mediator.h"

#include <set>

#include "config/constants/global_config.h"
#include "engine/orientation/orientation.h"
#include "features/mail/requests/mail_requests.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "localization/localization_interface.h"
#include "model/events/global_events.h"
#include "model/events/mail_events.h"
#include "model/loot/loot_describer.h"
#include "model/mail/mail_controller.h"
#include "model/players/avatar.h"
#include "model/players/profile_helper.h"
#include "model/players/user_profile.h"
#include "model/time/date_time_provider.h"
#include "net/session/online_controller.h"
#include "ui/popups/confirmation_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::mail {

using model::LetterInfo;
using model::MailEvents;
using model::ViewType;

namespace {

double Now() { return generic::RoutineClock().UnscaledTime(); }

}  // namespace

bool MailUIMediator::Usable() const { return View.Get() != nullptr && OnlineController->Connected(); }

// One function both adds and removes the handlers, so the two lists can't drift apart. It needs a
// live view and does nothing without one.
void MailUIMediator::ViewEvents(bool subscribe) {
  MailUIView* view = View.Get();
  if (view == nullptr) return;
  view->MailUIItemButtonClicked.Please(subscribe, this, &MailUIMediator::OnMailUIItemButtonClicked);
  view->LootClick.Please(subscribe, this, &MailUIMediator::OnLootClicked);
  view->FilterToggled.Please(subscribe, this, &MailUIMediator::OnFilterToggle);
}

// Same switch for the model events and the remaining view events. The model part runs even when
// the view is gone.
void MailUIMediator::Please(bool subscribe) {
  MailNotifier->Please<MailEvents::MailListUpdated>(subscribe, this, &MailUIMediator::OnMailListUpdated);
  MailNotifier->Please<MailEvents::MailListUpdatedWithNoChanges>(
      subscribe, this, &MailUIMediator::OnMailListUpdatedWithNoChanges);
  MailNotifier->Please<MailEvents::LetterUpdated>(subscribe, this, &MailUIMediator::OnLetterUpdated);
  MailNotifier->Please<MailEvents::LetterDeleted>(subscribe, this, &MailUIMediator::OnLetterDeleted);
  GlobalNotifier->Please<model::GlobalEvents::GameStopped>(subscribe, this, &MailUIMediator::OnGameStopped);
  if (MailUIView* view = View.Get()) {
    view->LetterBtnClick.Please(subscribe, this, &MailUIMediator::OnLetterBtnClick);
    view->ViewThread.Please(subscribe, this, &MailUIMediator::OnViewThread);
    view->ExitThreadView.Please(subscribe, this, &MailUIMediator::OnExitThreadView);
    view->DeleteThread.Please(subscribe, this, &MailUIMediator::OnDeleteThread);
  }
}

// The order matters: the view gets its clock, player and favourites limit before the first refresh
// needs them, and the thread state is settled before RefreshMail calculates letters from it.
void MailUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  ViewEvents(true);
  View->SetCommonData(DateTimeProvider, &UserProfile->CurrentPlayer(), GlobalConf->MaxFavLetters());
  auto& provider = MailController->ViewDataProvider();
  // The flag is false for one opening only, after a letter was opened in portrait; coming back
  // then keeps the open thread. Otherwise the screen starts on the normal list, without the slide.
  if (_resetViewingStateOnInit) {
    provider.ViewingThread.reset();
    View->SwitchToViewingNormal(false);
  } else {
    _resetViewingStateOnInit = true;
  }
  if (MailUIToggles* toggles = View->Toggles()) toggles->Select(provider.Filter);
  Please(true);
  RefreshMail(false);
  // A loop left from an earlier opening is stopped first, or two of them would request mail side
  // by side.
  if (_mailRequestRoutine) RoutineExecutor->StopRoutine(_mailRequestRoutine);
  _mailRequestRoutine = RoutineExecutor->StartRoutine(RequestMailRoutine());
}

// The handlers are taken off before RemoveView, because both unsubscribing functions reach the
// view through View.Get().
void MailUIMediator::Remove() {
  if (!View.Get()) return;
  ViewEvents(false);
  Please(false);
  RemoveView();
  if (_mailRequestRoutine) RoutineExecutor->StopRoutine(_mailRequestRoutine);
  _mailRequestRoutine.reset();
}

// The first request after a reopening may be held back, so that opening and closing the screen
// quickly doesn't send one each time. With mail present and the last request at 100, reopening at
// 102 waits 3 seconds, until 105; with no mail the limit is 102 and nothing is waited. Unread mail
// not yet loaded, or no earlier request, skips the wait.
generic::Steps MailUIMediator::RequestMailRoutine() {
  if (!MailController->HasUnloadedUnreadMail() && _latestMailReqTime > 0) {
    const double due = _latestMailReqTime + (MailController->HasMail() ? 5.0 : 2.0);
    if (due > Now()) co_yield generic::Wait::Seconds(due - Now());
  }
  while (true) {
    // The time is stamped even while offline, when the request itself is skipped; the loop simply
    // tries again after the interval.
    _latestMailReqTime = Now();
    if (OnlineController->Connected()) Reqs->RequestMail();
    co_yield generic::Wait::Seconds(MailReqInterval);
  }
}

void MailUIMediator::Calculate() {
  _mails.clear();
  _threads.clear();
  MailController->ViewDataProvider().CalculateLetters(false, _mails, _threads);
}

// Redraws the whole list from the controller. Until mail has been requested once, _waitingUpdate
// makes an empty list show the loader instead of the "no mail" text.
void MailUIMediator::RefreshMail(bool preserveScrollPosition) {
  if (!Usable()) return;
  _waitingUpdate = !MailController->MailRequestedOnce();
  // A copy, so adding the sent letters doesn't change the controller's own list.
  std::vector<std::shared_ptr<LetterInfo>> letters = MailController->IncomeLetters();
  const auto& sent = MailController->SentLetters();
  letters.insert(letters.end(), sent.begin(), sent.end());
  InitAvatars(letters);
  Calculate();
  std::vector<model::ThreadInfo> threads;
  for (const auto& [id, thread] : _threads) threads.push_back(thread);
  View->Refresh(_mails, threads, preserveScrollPosition, true,
                MailController->ViewDataProvider().ViewingLetter, _waitingUpdate);
  SetUnreadIconsTogglesState();
}

// Collects each avatar key once and asks for them all in one call, then writes the results into
// the letter objects. Letters without a correspondent are left untouched.
void MailUIMediator::InitAvatars(const std::vector<std::shared_ptr<LetterInfo>>& letters) {
  if (!Usable()) return;
  auto own = ProfileHelper->AvatarInfo(&UserProfile->CurrentPlayer(), true);
  std::vector<std::string> keys;
  std::set<std::string> seen;
  for (const auto& letter : letters)
    if (letter->Correspondent && seen.insert(letter->Correspondent->Avatar).second)
      keys.push_back(letter->Correspondent->Avatar);
  if (keys.empty()) return;
  auto avatars = ProfileHelper->AvatarInfos(keys, false, true);
  for (const auto& letter : letters) {
    if (!letter->Correspondent) continue;
    auto found = avatars.find(letter->Correspondent->Avatar);
    // An avatar that wasn't returned takes the entry under a fixed fallback key, and null if that
    // is absent too.
    if (found == avatars.end()) found = avatars.find("");
    letter->CorrespondentAvatar = found != avatars.end() ? found->second : nullptr;
    // The letter's icon is replaced only by an avatar that has a plain icon of its own; otherwise
    // IconID stays as it was.
    if (letter->CorrespondentAvatar && !letter->CorrespondentAvatar->UseXelAvatar() &&
        !letter->CorrespondentAvatar->Icon().empty())
      letter->IconID = letter->CorrespondentAvatar->Icon();
    if (letter->Sent) {
      letter->UserAvatar = own;
      letter->UserRank = UserProfile->CurrentPlayer().Rank;
    }
  }
}

// Recomputes the marks from the incoming letters, so sent ones never light a tab. One unread clan
// letter, for example, lights None and Clan and turns Private and Ingame off; a type that is
// neither clan nor private counts as Ingame.
void MailUIMediator::SetUnreadIconsTogglesState() {
  MailUIView* view = View.Get();
  MailUIToggles* toggles = view != nullptr ? view->Toggles() : nullptr;
  if (toggles == nullptr) return;
  bool any = false, clan = false, personal = false, game = false;
  for (const auto& letter : MailController->IncomeLetters()) {
    if (letter->Read()) continue;
    any = true;
    if (model::MailListDataProvider::IsClanMail(letter->Type)) {
      clan = true;
    } else if (letter->Type == model::MailType::PrivateMail ||
               letter->Type == model::MailType::NpcPrivateMail) {
      personal = true;
    } else {
      game = true;
    }
  }
  toggles->SetupMarker(FilterType::None, any);
  toggles->SetupMarker(FilterType::Clan, clan);
  toggles->SetupMarker(FilterType::Private, personal);
  toggles->SetupMarker(FilterType::Ingame, game);
  toggles->CheckToggleScrollArrowsState();
}

// The new filter is stored before Calculate, which depends on it. The open letter is forgotten and
// the list starts from the top, with rows out of delete mode.
void MailUIMediator::OnFilterToggle(FilterType filter) {
  auto& provider = MailController->ViewDataProvider();
  provider.Filter = filter;
  provider.ViewingLetter.reset();
  Calculate();
  std::vector<model::ThreadInfo> threads;
  for (const auto& [id, thread] : _threads) threads.push_back(thread);
  if (MailUIView* view = View.Get()) view->Refresh(_mails, threads, false, false, std::nullopt, false);
}

// A received letter whose thread holds more than one letter opens the thread instead. Sent
// letters, and letters tapped inside a thread, open themselves.
void MailUIMediator::OnMailUIItemButtonClicked(std::shared_ptr<LetterInfo> info) {
  if (!info) return;
  auto& provider = MailController->ViewDataProvider();
  if (!info->Sent && !provider.ViewingThread) {
    const auto& threads = MailController->LetterThreads();
    if (auto thread = threads.find(info->ThreadId); thread != threads.end() && thread->second.size() > 1) {
      OnViewThread(info);
      return;
    }
  }
  provider.ViewingLetter = info->ID;
  if (engine::OR::Portrait()) {
    // The letter screen replaces this one, so the next Initialize is told to keep the thread the
    // player came from.
    _resetViewingStateOnInit = false;
    ScreenManager->OpenPanelByView(ViewType::LetterViewPortrait, {}, true, true);
  } else {
    MailController->ReadLetter(info->ID);
    if (MailUIView* view = View.Get()) view->ShowLetterLandscape(info);
  }
}

// Threads of a single letter are not opened. The list scrolls to the tapped letter, while the one
// marked as open is the first of the thread, except under Favourite and New, where it is the
// tapped letter itself.
void MailUIMediator::OnViewThread(std::shared_ptr<LetterInfo> letter) {
  if (!letter || letter->ThreadId.empty()) return;
  const auto& threads = MailController->LetterThreads();
  auto thread = threads.find(letter->ThreadId);
  if (thread == threads.end() || thread->second.size() <= 1) return;
  auto& provider = MailController->ViewDataProvider();
  provider.ViewingThread = letter->ThreadId;
  Calculate();
  std::shared_ptr<LetterInfo> shown = letter;
  if (provider.Filter != FilterType::Favourite && provider.Filter != FilterType::New && !_mails.empty())
    shown = _mails.front();
  provider.ViewingLetter = shown->ID;
  MailUIView* view = View.Get();
  if (view == nullptr) return;
  std::vector<model::ThreadInfo> list;
  for (const auto& [id, info] : _threads) list.push_back(info);
  // The view must know the thread before Refresh, since that decides which of its two lists gets
  // the rows.
  view->SwitchToViewingThread(letter->ThreadId);
  view->Refresh(_mails, list, false, false, letter->ID, false);
  // ShowLetterLandscape closes a letter that is already selected, so an open one is left alone
  // here.
  if (!engine::OR::Portrait() && !view->LandscapeLetterOpened(shown->ID)) {
    view->ShowLetterLandscape(shown);
    MailController->ReadLetter(shown->ID);
  }
}

// ViewingThread is cleared before Calculate so that the normal list comes back, and the view
// switches lists before Refresh fills one.
void MailUIMediator::OnExitThreadView() {
  MailController->ViewDataProvider().ViewingThread.reset();
  MailUIView* view = View.Get();
  if (view == nullptr) return;
  view->SwitchToViewingNormal(true);
  view->HideLandscapeLetter();
  Calculate();
  std::vector<model::ThreadInfo> list;
  for (const auto& [id, info] : _threads) list.push_back(info);
  view->Refresh(_mails, list, true, false, std::nullopt, false);
}

void MailUIMediator::OnDeleteThread(std::string threadId) {
  auto args = std::make_shared<ui::ConfirmationPopupArgs>();
  args->Title = Localization->Get("MAIL_THREAD_RM_CONFIRM_TITLE");
  args->Text = Localization->Get("MAIL_THREAD_RM_CONFIRM_DESCR");
  // The popup can outlive this mediator; the life token keeps a late confirmation from using a
  // destroyed object.
  args->OnConfirm = [this, life = Life(), threadId] {
    if (life.IsAlive()) MailNotifier->Notify<MailEvents::DeleteThread>(threadId);
  };
  PopupManager->ShowPopup<ui::ConfirmationPopup>(args);
}

void MailUIMediator::OnLetterBtnClick(std::shared_ptr<LetterInfo> letter, ButtonType btnType) {
  if (letter) MailNotifier->Notify<MailEvents::LetterActionButtonClick>(letter, btnType);
}

void MailUIMediator::OnLootClicked(std::int32_t lootId) {
  LootDescriber->ShowLootHintPopup(lootId, false, false);
}

void MailUIMediator::OnMailListUpdated() { RefreshMail(true); }

// Redraws only if the loader may still be showing: an answer without changes must still replace it
// with the "no mail" text.
void MailUIMediator::OnMailListUpdatedWithNoChanges() {
  if (_waitingUpdate) RefreshMail(true);
}

// Redraws just the one letter and the marks; the list is not calculated again.
void MailUIMediator::OnLetterUpdated(std::shared_ptr<LetterInfo> letter) {
  if (!Usable() || !letter) return;
  View->UpdateLetters({letter});
  SetUnreadIconsTogglesState();
}

// Deleting from a thread changes the thread's data as well, so everything is recalculated. A lone
// letter is removed by the view itself, which returns an ID only when the selection moved to a
// neighbour.
void MailUIMediator::OnLetterDeleted(std::string id) {
  if (!Usable()) return;
  if (View->IsShownThreaded(id)) {
    RefreshMail(true);
    return;
  }
  if (auto moved = View->OnLetterDeleted(id)) {
    // The neighbour the selection moved to is read; its own update needs no second pass here.
    MailNotifier->Please<MailEvents::LetterUpdated>(false, this, &MailUIMediator::OnLetterUpdated);
    MailController->ReadLetter(*moved);
    MailNotifier->Please<MailEvents::LetterUpdated>(true, this, &MailUIMediator::OnLetterUpdated);
  }
  SetUnreadIconsTogglesState();
}

// The next opening starts on the normal list, even if a letter was open in portrait when the game
// stopped.
void MailUIMediator::OnGameStopped(model::StopArgs) {
  _waitingUpdate = false;
  _resetViewingStateOnInit = true;
}

}  // namespace orvik::features::mail
