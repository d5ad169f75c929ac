// Drives the clan profile: who may join, leave and see when members were last in, the sorted member
// list with the sort column and scroll position kept for each clan while the game runs, and the
// join and leave routines.
#pragma once

#include <any>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "features/clans/profile/clan_profile_ui_view.h"
#include "generic/routines/steps.h"
#include "model/clans/members_order.h"
#include "model/clans/science_modifiers.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class IRealmsConfig;
class IWeeklyRatingsConfig;
}  // namespace orvik::config
namespace orvik::generic {
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::localization {
class ILocalization;
}  // namespace orvik::localization
namespace orvik::model {
class IClan;
class IDateTimeProvider;
class ILootDescriber;
class IProfileHelper;
class IProgressProfile;
class IRealmsController;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::ui {
class IScreenManager;
class ISpinner;
}  // namespace orvik::ui

namespace orvik::features::clans {

class INetworkingClanRequests;

class IClanProfileUIMediator {
 public:
  virtual ~IClanProfileUIMediator() = default;
  virtual const model::ClanBonusInfo& BonusData() const = 0;
  virtual void SetBonusData(model::ClanBonusInfo value) = 0;
};

class ClanProfileUIMediator final
    : public ui::NetworkingMediator<ClanProfileUIView, std::shared_ptr<const model::IClan>>,
      public IClanProfileUIMediator {
 public:
  DEPENDENCY(config::IRealmsConfig, RealmsConfig);
  DEPENDENCY(config::IWeeklyRatingsConfig, WeeklyRatingsConfig);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(INetworkingClanRequests, ClanRequests);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IProfileHelper, ProfileHelper);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::IProgressProfile, ProgressProfile);
  DEPENDENCY(model::IUserProfile, UserProfile);

  const model::ClanBonusInfo& BonusData() const override { return _bonusData; }
  void SetBonusData(model::ClanBonusInfo value) override { _bonusData = value; }

  bool IsOwnRealm() const;
  bool CanJoin() const;
  bool CanLeave() const;
  bool CanShowOnline() const;

  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;
  void UpdatePlayerList(bool resetScroll);

  void OnButtonClicked(ClanProfileUIButton button);
  void OnPlayersSortChanged(model::PlayersSortColumn sort);
  void OnItemClick(std::string playerID);
  void OnRewardClick(std::int32_t id);

  generic::Steps JoinImpl();
  generic::Steps LeaveImpl();

  // The column last chosen for a clan, and where its list stood with how many members.
  const std::unordered_map<std::string, model::PlayersSortColumn>& Sorting() const { return _sorting; }
  const std::unordered_map<std::string, std::pair<std::int32_t, float>>& ScrollPositions() const {
    return _scrollPosition;
  }

 private:
  void Please(bool subscribe);
  const std::string& ClanId() const;

  model::ClanBonusInfo _bonusData;
  std::unordered_map<std::string, model::PlayersSortColumn> _sorting;
  std::unordered_map<std::string, std::pair<std::int32_t, float>> _scrollPosition;
};

}  // namespace orvik::features::clans
