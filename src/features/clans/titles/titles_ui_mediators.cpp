/*
 * Two mediators keep a title list in step with one titles service. Opening one hooks the list's
 * events, starts a refresh routine and draws once; the routine then waits, asks the service again,
 * stores a new snapshot and redraws until the view is gone. Taps are looked up in the stored
 * snapshot, so an id it lacks does nothing. The preload step and the command at the end fetch the
 * titles before a screen opens and give its mediator a first snapshot.
 */
#include "features/clans/titles/titles_ui_mediators.h"

#include <utility>

#include "features/clans/titles/title_list.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "model/time/date_time_provider.h"
#include "model/ui/view_type.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"
#include "ui/screens/view_data_preloader.h"

namespace orvik::features::clans {

namespace {

// Puts the service's current titles in a new constant snapshot, so whoever still holds an earlier
// one sees it unchanged when a refresh swaps the pointer.
TitlesData Infos(const model::ITitlesController& titles) {
  return std::make_shared<const model::TitlesInfo>(titles.GetInfos());
}

// The holder's profile, when the title has one.
void OpenOwner(ui::IScreenManager& screens, const TitlesData& data, std::int32_t id) {
  if (!data) return;
  auto title = data->find(id);
  // A free title has no Owner, and the tap ends here before the holder's ID is read.
  if (title == data->end() || !title->second.Owner) return;
  screens.OpenPanelByView(model::ViewType::ClanPlayerProfileView, title->second.Owner->ID, true, true);
}

}  // namespace

void TitlesUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  Please(true);
  FullUpdate();
}

void TitlesUIMediator::Remove() {
  // With the view already gone nothing is unhooked here; the refresh routine then ends by itself
  // at its next View check.
  if (View.Get()) Please(false);
  RemoveView();
}

// Uses View without a test, so it may run only while the view lives: after InitializeView
// succeeded, or behind the check in Remove.
void TitlesUIMediator::Please(bool subscribe) {
  if (TitleList* list = View->List())
    list->OnOwnerClick.Please(subscribe, this, &TitlesUIMediator::OnOwnerClicked);
  // A running routine is stopped before another starts, so a repeated subscription cannot leave
  // two refresh loops drawing the same list.
  if (_routine) RoutineExecutor->StopRoutine(_routine);
  _routine = subscribe ? RoutineExecutor->StartRoutine(UpdateRoutine()) : nullptr;
}

void TitlesUIMediator::FullUpdate() {
  TitleList* list = View.Get() ? View->List() : nullptr;
  if (list == nullptr) return;
  // The clock's pointer is taken out first, so the function the list keeps holds no pointer to
  // this mediator.
  model::IDateTimeProvider* clock = DateTimeProvider;
  list->Setup(Data() ? *Data() : model::TitlesInfo{}, [clock] { return clock->OnlineSyncTime(); }, false);
}

generic::Steps TitlesUIMediator::UpdateRoutine() {
  while (View.Get()) {
    co_yield generic::Wait::Seconds(RefreshSeconds);
    co_yield TitlesController->RequestTitles(nullptr);
    // Both the wait and the request suspend the routine, and the view may have closed during
    // either.
    if (!View.Get()) break;
    SetData(Infos(*TitlesController));
    FullUpdate();
  }
}

void TitlesUIMediator::OnOwnerClicked(std::int32_t id) { OpenOwner(*ScreenManager, Data(), id); }

void TitlesMenuUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  Please(true);
  FullUpdate();
}

void TitlesMenuUIMediator::Remove() {
  if (View.Get()) Please(false);
  RemoveView();
}

void TitlesMenuUIMediator::Please(bool subscribe) {
  if (TitleList* list = View->List()) {
    list->OnOwnerClick.Please(subscribe, this, &TitlesMenuUIMediator::OnOwnerClicked);
    list->OnAwardClick.Please(subscribe, this, &TitlesMenuUIMediator::OnAwardClicked);
  }
  View->OnCloseClick.Please(subscribe, this, &TitlesMenuUIMediator::Close);
  if (_routine) RoutineExecutor->StopRoutine(_routine);
  _routine = subscribe ? RoutineExecutor->StartRoutine(UpdateRoutine()) : nullptr;
}

void TitlesMenuUIMediator::FullUpdate() {
  TitleList* list = View.Get() ? View->List() : nullptr;
  if (list == nullptr) return;
  model::IDateTimeProvider* clock = DateTimeProvider;
  // The menu draws the newest holders the service has, not the titles it opened with.
  list->Setup(TitlesController->GetInfos(), [clock] { return clock->OnlineSyncTime(); }, true);
}

// The first refresh comes only after RefreshSeconds, so for the first 10 s taps are judged by the
// snapshot that was in Data when the menu opened.
generic::Steps TitlesMenuUIMediator::UpdateRoutine() {
  while (View.Get()) {
    co_yield generic::Wait::Seconds(RefreshSeconds);
    co_yield TitlesController->RequestTitles(nullptr);
    if (!View.Get()) break;
    // FullUpdate draws from the service and not from Data; Data is renewed here so that taps are
    // tested against the same titles the list now shows.
    Data = Infos(*TitlesController);
    FullUpdate();
  }
}

void TitlesMenuUIMediator::OnOwnerClicked(std::int32_t id) { OpenOwner(*ScreenManager, Data, id); }

// Starts an award only for a title the snapshot shows as free. The expiry test is strict: a
// holding that ends at 12:00:00 still blocks the award at 12:00:00 and no longer does at 12:00:01.
void TitlesMenuUIMediator::OnAwardClicked(std::int32_t id) {
  if (!Data) return;
  auto title = Data->find(id);
  if (title == Data->end()) return;
  // A title still held cannot be awarded; one whose holding ran out is free.
  if (title->second.Owner && !(title->second.Owner->Title.ExpiresAt < DateTimeProvider->OnlineSyncTime()))
    return;
  RoutineExecutor->StartRoutine(AwardRoutine(id));
}

generic::Steps TitlesMenuUIMediator::AwardRoutine(std::int32_t id) {
  co_yield TitlesController->SetupTitle(id, PlayerId);
  co_yield generic::NextFrame();
  // The profile shows what came of it, whether the award went or not.
  if (!View.Get()) co_return;
  Close();
  ScreenManager->OpenPanelByView(model::ViewType::ClanPlayerProfileView, PlayerId, true, true);
}

void TitlesMenuUIMediator::Close() { ScreenManager->HideView(model::ViewType::TitlesMenu, false); }

namespace {

// Each way out settles the session: Stop when there is nothing to ask with, Hand when there are
// titles to give.
generic::Steps PreloadTitles(generic::Ref<TitlesPreload> self, std::shared_ptr<ui::PreloadSession> session) {
  TitlesPreload* live = self.Get();
  if (live == nullptr || !live->TitlesController) {
    session->Stop();
    co_return;
  }
  co_yield live->TitlesController->RequestTitles(nullptr);
  // The Ref is read again because the object may have been destroyed while the request was
  // awaited.
  live = self.Get();
  if (live == nullptr) {
    session->Stop();
    co_return;
  }
  // A failed request leaves the last stored holders, which the screen shows.
  TitlesData titles = Infos(*live->TitlesController);
  session->Hand([live, titles] { live->Mediator->SetData(titles); });
}

}  // namespace

void TitlesPreload::OnInjected() {
  if (!Steps) return;
  // The step keeps a Ref instead of a bare pointer, so a preload that starts after this object is
  // gone finds null and stops its session.
  generic::Ref<TitlesPreload> self(this);
  Steps->Add(model::ViewType::Titles, true, [self](std::shared_ptr<ui::PreloadSession> session) {
    return PreloadTitles(self, std::move(session));
  });
}

void ShowTitlesMenuCommand::Execute(std::string playerId) {
  RoutineExecutor->StartRoutine(Retained(Show(std::move(playerId))));
}

generic::Steps ShowTitlesMenuCommand::Show(std::string playerId) {
  Spinner->Toggle(true, this);
  // This flag lives in the coroutine's frame, which stays in place while the request is awaited,
  // so the callback may hold a reference to it.
  bool came = false;
  co_yield TitlesController->RequestTitles(
      [&came](const model::TitlesInfo* titles) { came = titles != nullptr; });
  // The spinner is taken down before the result is tested, so a failed request does not leave it
  // turning.
  Spinner->Toggle(false, this);
  if (!came) co_return;
  // The player and the snapshot are set before the popup is shown, since the menu's taps and its
  // award read them.
  Menu->PlayerId = std::move(playerId);
  Menu->Data = Infos(*TitlesController);
  // Over the member's profile, which stays under it in either layout, where in the tall one the menu
  // took the profile's place and its close left the player on the bare game.
  ScreenManager->ShowPopup(model::ViewType::TitlesMenu);
}

}  // namespace orvik::features::clans
