#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "framework/container/dependent.h"
#include "generic/enums/enums.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "generic/time/date_time.h"
#include "model/events/event_args.h"
#include "model/events/event_groups.h"
#include "model/events/ui_events.h"
#include "model/ui/view_type.h"

namespace orvik::config {
class IQuestsConfig;
}
namespace orvik::framework {
template <class>
class INotifier;
struct IGlobalEvent;
class IFactoryContainer;
}  // namespace orvik::framework
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class IDateTimeProvider;
class IDayRewardsController;
class IQuestsController;
class IRealmsController;
class IUserProfile;
struct PlayerProfile;
}  // namespace orvik::model
namespace orvik::net {
class IOnlineController;
}

namespace orvik::ui {

class BaseView;

// The feature entry points that can carry an attention badge.
ORVIK_ENUM(MarkerType, std::int32_t, Undefined = 0, DailyRewards = 1, DailyTasks = 20, NewbieQuests = 21)

// Whether a feature's entry point carries its badge now.
class IMarkersHelper {
 public:
  virtual ~IMarkersHelper() = default;
  virtual bool IsActive(MarkerType type) const = 0;
};

// Keeps one badge: its state, until when that state stands, and what to call when it is set.
class IMarkerUpdater {
 public:
  virtual ~IMarkerUpdater() = default;
  virtual MarkerType Type() const = 0;
  virtual bool IsActive() const = 0;
  virtual generic::DateTime ActualTo() const = 0;
  virtual void Update() = 0;
  virtual void Reset() = 0;
  virtual void Please(std::function<void()> updater, bool subscribe) = 0;
};

// The transitions every badge shares. Durations are whole seconds; Forever stands for no end.
class BaseMarkerUpdater : public IMarkerUpdater, public framework::IDependent, public generic::Tracked {
 public:
  static constexpr std::int64_t Forever = INT64_MAX;

  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(model::IRealmsController, RealmsController);

  bool IsActive() const override { return _isActive; }
  generic::DateTime ActualTo() const override { return _actualTo; }
  void Reset() override;

 protected:
  void Activate(std::int64_t seconds);
  void Deactivate(std::int64_t seconds);
  void ActivateUntillEndOfDay();
  void DeactivateUntilEndOfDay();
  void WithoutChanges(std::int64_t seconds);
  void Changed();
  generic::DateTime Until(std::int64_t seconds) const;

  std::function<void()> _updater;

 private:
  bool _isActive = false;
  generic::DateTime _actualTo = generic::DateTime::MinValue();
};

// The day reward's badge: on while today's reward waits, re-examined when the realm's day ends.
class DayRewardsMarkerUpdater final : public BaseMarkerUpdater {
 public:
  DEPENDENCY(framework::INotifier<model::IDailyBonusesEvent>, DailyBonusesNotifier);
  DEPENDENCY(model::IDayRewardsController, DayRewardsController);

  MarkerType Type() const override { return MarkerType::DailyRewards; }
  void Update() override;
  void Please(std::function<void()> updater, bool subscribe) override;
};

// The daily tasks' badge: a score reward or a finished task waiting, or a cycle that has run out.
class DailyTasksMarkerUpdater final : public BaseMarkerUpdater {
 public:
  DEPENDENCY(framework::INotifier<model::IQuestEvent>, QuestsNotifier);
  DEPENDENCY(config::IQuestsConfig, QuestsConfig);
  DEPENDENCY(model::IQuestsController, QuestsController);

  MarkerType Type() const override { return MarkerType::DailyTasks; }
  void Update() override;
  void Please(std::function<void()> updater, bool subscribe) override;
};

// The newbie quests' badge: a reward waiting, or a quest newer than the player has seen.
class NewbieQuestsMarkerUpdater final : public BaseMarkerUpdater {
 public:
  DEPENDENCY(framework::INotifier<model::IQuestEvent>, QuestsNotifier);
  DEPENDENCY(config::IQuestsConfig, QuestsConfig);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::PlayerProfile, PlayerProfile);
  DEPENDENCY(model::IQuestsController, QuestsController);

  MarkerType Type() const override { return MarkerType::NewbieQuests; }
  void Update() override;
  void Please(std::function<void()> updater, bool subscribe) override;

 private:
  void OnViewFinishedOpening(BaseView* view);
};

// Keeps the three badges, re-evaluates each when its events fire and when its state runs out, and
// announces every change, gathered over half a second, as one MarkersUpdated.
class MarkersHelper final : public IMarkersHelper, public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::INotifier<framework::IGlobalEvent>, GlobalNotifiers);
  DEPENDENCY(framework::IFactoryContainer, FactoryContainer);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);

  MarkersHelper();
  ~MarkersHelper() override;

  bool IsActive(MarkerType type) const override;
  void OnInjected() override;
  void OnDispose() override;

  IMarkerUpdater* Updater(MarkerType type) const;

 private:
  void OnMarkerUpdated();
  void OnGameStopped(model::StopArgs args);
  generic::Steps DelayedMarkerUpdate();
  generic::Steps MarkersUpdateRoutine();

  std::vector<std::unique_ptr<BaseMarkerUpdater>> _markers;
  std::shared_ptr<generic::IRoutine> _delayedUpdate, _updateRoutine;
};

}  // namespace orvik::ui
