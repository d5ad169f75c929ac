#include "features/mail/install.h"

#include "features/mail/info/mail_info_factory.h"
#include "features/mail/letter_actions_controller.h"
#include "features/mail/mail_controller.h"
#include "features/mail/requests/mail_requests.h"
#include "features/mail/send_letter_command.h"
#include "framework/container/container.h"
#include "framework/events/notifier.h"

namespace orvik::features::mail {

void Install(framework::Container& container) {
  container.RegisterSingleton<MailInfoFactory, MailInfoFactory>()
      .RegisterStandalone<model::IMailController, MailController>()
      .RegisterStandalone<INetMailReqs, NetMailReqs>()
      .RegisterStandalone<LetterActionsController>();
}

}  // namespace orvik::features::mail

namespace orvik::features::mail {

void BindCommands(framework::INotifier<model::IMailEvent>& mail) {
  mail.Bind<model::MailEvents::SendLetter, SendLetterCommand>();
}

}  // namespace orvik::features::mail
