// Drives the clan management screen: whether the player may ask for the clan's lead (an admin of more
// than a month past level 1500), how long the lead stays where it is, and the request itself.
#pragma once

#include <any>
#include <memory>
#include <vector>

#include "features/clans/manage/manage_clan_ui_view.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/players/player_records.h"
#include "ui/screens/base_mediator.h"

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class IClan;
class IDateTimeProvider;
class IProgressProfile;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}  // namespace orvik::net
namespace orvik::ui {
class IPopupManager;
}  // namespace orvik::ui

namespace orvik::features::clans {

class IManageClanUIMediator {
 public:
  virtual ~IManageClanUIMediator() = default;
};

class ManageClanUIMediator final
    : public ui::NetworkingMediator<ManageClanUIView, std::shared_ptr<const model::IClan>>,
      public IManageClanUIMediator {
 public:
  static constexpr const char* ReqSentSuccessfullyKey = "CLAN_MANAGE_REQ_LEADERSHIP_SUCCESS_TEXT";
  static constexpr model::ClanRank CanRequestLeadershipRanks = model::ClanRank::Admin;
  static constexpr double MembershipDays = 30;
  static constexpr std::int32_t MinLevel = 1500;
  // The lead stays a month and six minutes after it last passed on.
  static constexpr double BlockMinutes = 43206;

  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(ui::IPopupManager, PopupManager);

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void OnRequestLeadership();
  generic::Steps ReqRoutine();

 private:
  std::shared_ptr<generic::IRoutine> _reqRoutine;
};

}  // namespace orvik::features::clans
