/*
 * Opens, fills and closes the profile screen. The command writes the user id and period into the
 * mediator and then shows the popup; Initialize hides the view and starts a routine that sends the
 * request and waits for it frame by frame. A result shows and fills the view, and its absence
 * closes the screen. The id has to be written before the popup is shown, because Initialize reads
 * it, and again for the next opening, because Remove clears it.
 */
#include "features/autochess/profile/chess_profile_mediator.h"

#include "config/chess/chess_config.h"
#include "config/chess/chess_entries.h"
#include "config/definitions/processed_tables.h"
#include "config/realms/realms_config.h"
#include "features/autochess/requests/chess_requests.h"
#include "generic/debug/debug.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "generic/text/string_extensions.h"
#include "model/networking/chess_requests.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::autochess {

using model::ViewType;

void ChessProfileMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  View->Hide();
  // A blank id closes the screen before the close handler is attached or a request is made.
  if (generic::IsBlank(UserId)) {
    generic::debug::Log("UserId is blank");
    ScreenManager->HideView(ViewType::ChessProfile);
    return;
  }
  View->CloseClicked.Please(true, this, &ChessProfileMediator::OnCancel);
  RoutineExecutor->StartRoutine(RequestRoutine());
}

void ChessProfileMediator::Remove() {
  UserId.clear();
  if (ChessProfileUIView* view = View.Get()) {
    view->CloseClicked.Please(false, this, &ChessProfileMediator::OnCancel);
    view->Hide();
  }
  RemoveView();
}

void ChessProfileMediator::OnCancel() { ScreenManager->HideView(ViewType::ChessProfile); }

generic::Steps ChessProfileMediator::RequestRoutine() {
  generic::Ref<ChessProfileMediator> self(this);
  auto task = Requests->RequestStats(UserId, Period);
  // Asked for by the player's tap: a refusal is told and the profile closes, the game going on.
  if (NetworkingNotifier) net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show);
  while (!task->IsDone) co_yield generic::NextFrame();
  // The wait may outlast the screen, so self is tested first, before View, which is a member of
  // the mediator.
  if (!self || View.Get() == nullptr) co_return;
  if (task->Success() && task->Result) {
    ShowView(*task->Result);
    co_return;
  }
  // Reached when the task fails and also when it succeeds without a result.
  ScreenManager->HideView(ViewType::ChessProfile);
}

void ChessProfileMediator::ShowView(const model::ChessStatsData& stats) {
  View->Show();
  const config::RealmConfig realm = RealmsConfig->GetConfig(stats.Player.RealmId);
  // The local keeps the rank alive while SetPlayer uses the raw pointer, which may be null.
  auto rank = ChessConfig->GetRank(stats.Player.ChessRank.Points);
  View->SetPlayer(stats.Player, realm, rank.get());
  View->SetStats(stats.Stats, ChessConfig->StatEntries());
}

void ShowChessProfileCommand::Execute(std::string userId, int period) {
  Mediator->UserId = std::move(userId);
  Mediator->Period = period;
  ScreenManager->ShowPopup(ViewType::ChessProfile);
}

}  // namespace orvik::features::autochess
