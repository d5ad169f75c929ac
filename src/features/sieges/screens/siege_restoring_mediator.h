// Keeps the attack panel's counters and timers current (the boss's time left, the next attack back,
// the attacks held, sharing and replay) once a second while the panel shows.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/battler/siege_data.h"

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::model {
class IDateTimeProvider;
class IUserProfile;
}  // namespace orvik::model

namespace orvik::features::sieges {

class INetworkingSiegeRequests;
class ISiegeUIMediator;
class ISiegeUIView;

class SiegeRestoringMediator : public framework::IDependent, public generic::Tracked {
 public:
  static constexpr std::int32_t PowerAttackCount = 3;

  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(INetworkingSiegeRequests, Requests);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IUserProfile, UserProfile);

  explicit SiegeRestoringMediator(ISiegeUIMediator* baseMediator);
  ~SiegeRestoringMediator() override;

  void OnInjected() override {}

  void Please(ISiegeUIView* view, bool subscribe);
  void UpdateAttackWidget();
  // The restore popup's rows; nothing on a screen without the popup.
  virtual void UpdateRestoreWidget() {}

  // The attacks held, with a restore that has come due counted in.
  virtual model::SiegeRefillData RefillData() const;
  virtual std::int32_t AttacksLimit() const { return 3; }
  // 0 disabled, 1 locked (no clan), 2 enabled, as the attack panel reads it.
  virtual std::int32_t SharingState() const;

 protected:
  ISiegeUIMediator* BaseMediator = nullptr;
  ISiegeUIView* View = nullptr;

 private:
  generic::Steps TickRoutine();

  std::shared_ptr<generic::IRoutine> _routine;
};

}  // namespace orvik::features::sieges
