#include "features/mail/install.h"

#include "features/mail/info/mail_info_factory.h"
#include "features/mail/mail_controller.h"
#include "features/mail/requests/mail_requests.h"
#include "framework/container/container.h"

namespace orvik::features::mail {

void Install(framework::Container& container) {
  container.RegisterSingleton<MailInfoFactory, MailInfoFactory>()
      .RegisterStandalone<model::IMailController, MailController>()
      .RegisterStandalone<INetMailReqs, NetMailReqs>();
}

}  // namespace orvik::features::mail
