// Carries out what the player asks of a letter: taking its attachments, answering, deleting it (with a
// question where it asks for one) or its whole thread, the favourite mark, and the clan actions of
// clan news letters.
#pragma once

#include <memory>
#include <string>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/events/mail_events.h"
#include "model/loot/issued_loot.h"
#include "model/mail/letters.h"

namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IHeroGildController;
class ILootController;
class ILootDescriber;
class IMailController;
class IUserProfile;
struct IUIEvent;
}  // namespace orvik::model
namespace orvik::net {
class INetworkingProfileRequests;
class IRequestController;
}  // namespace orvik::net
namespace orvik::ui {
class IPopupManager;
class ISpinner;
}  // namespace orvik::ui
namespace orvik::features::clans {
class INetworkingClanRequests;
}

namespace orvik::features::mail {

class LetterActionsController final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IMailEvent>, MailNotifier);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(model::IMailController, MailController);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(model::IHeroGildController, HeroGildController);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(clans::INetworkingClanRequests, ClanRequests);
  DEPENDENCY(net::INetworkingProfileRequests, ProfileRequests);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(localization::ILocalization, Localization);

  // How often the trade-out warning was shown on this device.
  static constexpr const char* TradeOutKey = "tradeout_key";
  // What the leader types to hand the lead over when the clan has no name to type.
  static constexpr const char* NamelessClanKeyword = "Lorem? Ipsum!";

  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }

  void OnLetterAction(std::shared_ptr<model::LetterInfo> letter, model::LetterButtonType actionType);
  void OnDeleteThread(std::string threadId);
  // The source that a letter's attachments are issued with; none issues nothing.
  static std::optional<model::LootIssueSource> IssueSource(const model::LetterInfo& letter);

 private:
  void Please(bool subscribe);
  void Delete(const std::shared_ptr<model::LetterInfo>& letter, bool sendToServer);
  bool TryAccrueLoot(const model::LetterInfo& letter);
  void DeleteWithConfirmation(const std::shared_ptr<model::LetterInfo>& letter);
  void DeleteThreadWithConfirmation(const model::LetterInfo& letter);
  void Reply(const model::LetterInfo& letter);
  void LeaveClan(const std::shared_ptr<model::LetterInfo>& letter);
  void KickFromClan(const model::LetterInfo& letter);
  generic::Steps LeaveClanRoutine();
  generic::Steps KickRoutine(std::string playerId);
  // Asks the leader to type the clan's name before the lead passes to the letter's writer.
  void ConfirmLeadershipChange(const std::shared_ptr<model::LetterInfo>& letter);
  generic::Steps ChangeLeadership(std::shared_ptr<model::LetterInfo> letter);
};

}  // namespace orvik::features::mail
