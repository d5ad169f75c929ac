#include "features/mail/compose/show_send_letter_command.h"

#include "engine/orientation/orientation.h"
#include "features/mail/compose/clan_mail_ui_mediator.h"
#include "features/mail/compose/send_letter_mediator.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine_executor.h"
#include "model/players/user_profile.h"
#include "net/features/profile_requests.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::mail {

void ShowSendLetterCommand::Execute(std::shared_ptr<const model::ShowSendLetterCommandDto> dto) {
  if (!dto) return;
  if (dto->ClanLetter) {
    if (ClanMailMediator) ClanMailMediator->SetPreData(dto->Recipients, dto->PrevLetterId);
    ScreenManager->OpenPanelByView(model::ViewType::ClanMailView, UserProfile->ClanId().value_or(""), true,
                                   true);
    return;
  }
  if (dto->Recipients.empty()) return;
  RoutineExecutor->StartRoutine(Retained(OpenPrivate(dto->Recipients.front(), dto->PrevLetterId)));
}

generic::Steps ShowSendLetterCommand::OpenPrivate(std::string recipient, std::string prevLetterId) {
  auto task = net::profile_requests::RequestUserProfile(recipient);
  // An addressee the server no longer knows (an account deleted since his letter came) or the server's
  // trouble is told, and the composer stays closed.
  if (NetworkingNotifier) net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  if (!task->Success() || !task->Result) co_return;
  LetterMediator->SetData(recipient, ui::UIHelper::FormattedPlayerName(&*task->Result, false), prevLetterId);
  // In the wide layout the composer stands in the side panel's place at the left; the mail, open on
  // the right when a letter is answered, gives way with its frame, so that the fight keeps the rest
  // of the screen rather than a slot between the two. Closing the composer brings the mail back. With
  // the side panel switched off the composer cannot open, and the mail stays.
  if (engine::OR::Landscape() && ScreenManager->GetLeftPanelState() != model::LeftPanelState::Disabled &&
      ScreenManager->ViewActive(model::ViewType::MailView))
    ScreenManager->HideView(model::ViewType::MailView);
  ScreenManager->OpenPanelByView(model::ViewType::SendLetterView, {}, true, true);
}

}  // namespace orvik::features::mail
