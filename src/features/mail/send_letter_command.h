// Sends a composed letter, private or to clan members, with its attachments: checks the right to send
// loot, maps the server's refusals to the player's popups, confirms, takes the sent loot from the
// player's own count and files the sent letter.
#pragma once

#include <memory>
#include <string>

#include "framework/commands/base_command.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/events/mail_events.h"

namespace orvik::config {
class IGlobalConfig;
}
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IInfluenceController;
class ILootProfile;
class IMailController;
class IUserProfile;
class NetworkingException;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}
namespace orvik::ui {
class IPopupManager;
}

namespace orvik::features::mail {

class INetMailReqs;

class SendLetterCommand final
    : public framework::Command<std::shared_ptr<const model::SendLetterCommandParams>> {
 public:
  DEPENDENCY(framework::INotifier<model::IMailEvent>, MailNotifier);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::ILootProfile, LootProfile);
  DEPENDENCY(model::IInfluenceController, InfluenceController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(INetMailReqs, MailReqs);
  DEPENDENCY(model::IMailController, MailController);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(ui::IPopupManager, PopupManager);

  // The longest text a letter carries, in characters.
  static constexpr std::size_t MaxMessageLength = 1500;

  void Execute(std::shared_ptr<const model::SendLetterCommandParams> param) override;
  // The text as it is sent: without characters beyond the basic plane, cut to the longest.
  static std::string SentText(std::string_view message);
  void ProcessSendMessageError(const model::NetworkingException& error);

 private:
  generic::Steps SendLetterImpl(std::shared_ptr<const model::SendLetterCommandParams> param);
};

}  // namespace orvik::features::mail
