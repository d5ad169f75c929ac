// Binds the weekly ratings screen to the standings the ratings controller keeps: the shown week and
// tab, the rows with the player's own, the refresh while the screen is open, the rules and the
// rewards; and the command that opens the screen once its week is on hand.
#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "features/ratings/ratings_updater.h"
#include "features/ratings/weekly_ratings_ui_view.h"
#include "framework/commands/base_command.h"
#include "framework/events/notifier.h"
#include "generic/routines/steps.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "ui/screens/base_mediator.h"

namespace orvik::config {
class ILootConfig;
class IRealmsConfig;
class IWeeklyRatingsConfig;
}  // namespace orvik::config
namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::model {
class IDateTimeProvider;
class IHeroesInfoHelper;
class ILootDescriber;
class IMailController;
class IProfileHelper;
class IRatingsHelper;
class IRealmsController;
class IUserProfile;
class IWeeklyRatingsController;
struct RatingPeriod;
}  // namespace orvik::model
namespace orvik::ui {
class IScreenManager;
}

namespace orvik::features::ratings {

class IRatingsUIMediator {
 public:
  virtual ~IRatingsUIMediator() = default;
  virtual std::int32_t ActualPeriod() const = 0;
  virtual void SetActualPeriod(std::int32_t period) = 0;
};

class RatingsUIMediator final : public ui::BaseMediator<WeeklyRatingsUIView>, public IRatingsUIMediator {
 public:
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifier);
  DEPENDENCY(framework::INotifier<model::IRealmEvent>, RealmNotifier);
  DEPENDENCY(framework::INotifier<model::IClickerEvent>, ClickerNotifier);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(config::IWeeklyRatingsConfig, RatingsConfig);
  DEPENDENCY(config::IRealmsConfig, RealmsConfig);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::IWeeklyRatingsController, RatingsController);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::IMailController, MailController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IHeroesInfoHelper, HeroesInfoHelper);
  DEPENDENCY(model::IRatingsHelper, RatingsHelper);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(model::IProfileHelper, ProfileHelper);

  void OnInjected() override;
  void Initialize(const std::vector<std::any>& initParams) override;
  void Remove() override;

  std::int32_t ActualPeriod() const override { return _actualPeriod; }
  void SetActualPeriod(std::int32_t period) override { _actualPeriod = period; }
  bool IsClanRating() const { return _isClanRating; }
  RatingsUpdater* Updater() const { return _updater.get(); }

  void SwitchPeriod();
  void OnRatingTypeClick(bool isClanRating);
  void ShowRewards();
  // The updater's refresh: the current week, without the spinner, shown once it has come.
  generic::Steps RequestUpdate(bool force, bool spinner);

 private:
  void Please(bool subscribe);
  void UpdateView();
  const model::RatingPeriod& ShownPeriod() const;
  generic::Steps Request(std::int32_t period, bool spinner);
  void OnExitView();
  void NewLevelReached(std::int32_t level);
  void OnDayChanged();
  void OnGameStopped(model::StopArgs);
  void OnItemClick(bool isClan, std::string id);
  void OnLootClick(std::int32_t id);
  void OnRulesClick();
  void OnRulesBack();
  void OnRewardsBack();
  void OnRewardsGet();

  std::unique_ptr<RatingsUpdater> _updater;
  std::map<bool, float> _scrollPositions{{false, 0.0F}, {true, 0.0F}};
  bool _isClanRating = false;
  std::int32_t _actualPeriod = 0;
  bool _scrollToOwn = false;
};

// Opens the weekly ratings where the realm runs them, once the shown week's standings have come.
class ShowRatingsCommand final : public framework::Command<> {
 public:
  DEPENDENCY(model::IWeeklyRatingsController, RatingsController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(IRatingsUIMediator, RatingsMediator);
  DEPENDENCY(ui::IScreenManager, ScreenManager);

  void Execute() override;

 private:
  void AssignPeriod();
  generic::Steps Open();
};

}  // namespace orvik::features::ratings
