// Opens the composer a letter is written in: the clan mail screen for clan members, or the private
// letter screen once the addressee's profile has arrived.
#pragma once

#include <memory>
#include <string>

#include "framework/commands/base_command.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/events/mail_events.h"

namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::model {
class IUserProfile;
}
namespace orvik::net {
class IRequestController;
}
namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::mail {

class ClanMailUIMediator;
class ISendLetterMediator;

class ShowSendLetterCommand final
    : public framework::Command<std::shared_ptr<const model::ShowSendLetterCommandDto>> {
 public:
  DEPENDENCY(ISendLetterMediator, LetterMediator);
  DEPENDENCY(ClanMailUIMediator, ClanMailMediator);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  void Execute(std::shared_ptr<const model::ShowSendLetterCommandDto> dto) override;

 private:
  generic::Steps OpenPrivate(std::string recipient, std::string prevLetterId);
};

}  // namespace orvik::features::mail
