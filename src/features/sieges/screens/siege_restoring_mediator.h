// Keeps the attack panel's counters and timers current (the boss's time left, the next attack back,
// the attacks held, sharing and replay) once a second while the panel shows, and runs the restore
// popup, where a small horn gives one attack back and a big horn fills the stock.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <utility>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/battler/siege_data.h"
#include "model/events/event_groups.h"

namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IDateTimeProvider;
class IGameSettings;
class ILootDescriber;
class ILootController;
class ILootHelper;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
class RequestTask;
}  // namespace orvik::net

namespace orvik::features::sieges {

class INetworkingSiegeRequests;
class ISiegeUIMediator;
class ISiegeUIView;

class SiegeRestoringMediator : public framework::IDependent, public generic::Tracked {
 public:
  static constexpr std::int32_t PowerAttackCount = 3;
  // The items that give attacks back, with whether a press without stock opens the shop.
  static constexpr std::pair<std::int32_t, bool> SiegeRestoreIds[] = {{55, false}, {56, true}};

  DEPENDENCY(framework::INotifier<model::ISiegeEvent>, SiegeNotifier);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(INetworkingSiegeRequests, Requests);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(model::IGameSettings, GameSettings);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  explicit SiegeRestoringMediator(ISiegeUIMediator* baseMediator);
  ~SiegeRestoringMediator() override;

  void OnInjected() override {}

  void Please(ISiegeUIView* view, bool subscribe);
  void UpdateAttackWidget();
  // The restore popup's rows; nothing on a screen without the popup.
  virtual void UpdateRestoreWidget();
  // Spends the item of the row for attacks; a big horn without stock opens the shop's offer when
  // `shopAvailable` and the screen has a shop.
  virtual void UseRestore(std::int32_t index, bool shopAvailable);

  void OnRestoreClick();
  void OnRestoreBackClick();
  void OnRestoreItemClick(std::int32_t index);
  void OnAutorestoreToggleClick(bool value);
  void OnRefillDataUpdated(std::shared_ptr<const model::SiegeRefillData> data);

  // The attacks held, with a restore that has come due counted in.
  virtual model::SiegeRefillData RefillData() const;
  virtual std::int32_t AttacksLimit() const { return 3; }
  // 0 disabled, 1 locked (no clan), 2 enabled, as the attack panel reads it.
  virtual std::int32_t SharingState() const;
  virtual std::span<const std::pair<std::int32_t, bool>> RestoreItems() const { return SiegeRestoreIds; }

 protected:
  virtual void PleaseClicks(bool subscribe);
  virtual void PleaseEvents(bool subscribe);
  std::int64_t Stock(std::int32_t lootId) const;
  // Sends a refill that spends one `lootId` at the press: one the server turns down is told, and the
  // item comes back, as the server spent none.
  void SendRefill(const std::shared_ptr<net::RequestTask>& task, std::int32_t lootId);

  ISiegeUIMediator* BaseMediator = nullptr;
  ISiegeUIView* View = nullptr;

 private:
  generic::Steps TickRoutine();
  generic::Steps RedrawNextFrame();

  std::shared_ptr<generic::IRoutine> _routine;
};

}  // namespace orvik::features::sieges
