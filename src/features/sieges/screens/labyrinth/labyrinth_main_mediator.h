// The labyrinth's main page: draws the week's run the labyrinth requests hold (fetched anew when it
// is stale), sends the step its state asks for (start, a path, a chest, the floor's boss), leads to
// the boss's attack panel, and saves a floor for void shards.
#pragma once

#include <cstdint>
#include <memory>

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "model/events/event_groups.h"
#include "model/realm/labyrinth_data.h"

namespace orvik::config {
class IBattlerConfig;
class ILabyrinthConfig;
class ILootConfig;
struct LabyrinthSaveData;
}  // namespace orvik::config
namespace orvik::framework {
template <class TEventGroup>
class INotifier;
}
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
struct IUIEvent;
class IDateTimeProvider;
class IHeroFrameRegistry;
class ILootController;
class ILootHelper;
class IRealmsController;
class NetworkingException;
struct ServerLootResult;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
class RequestTask;
}  // namespace orvik::net
namespace orvik::ui {
class IPopupManager;
class IScreenManager;
}  // namespace orvik::ui

namespace orvik::features::sieges {

class INetworkingLabyrinthRequests;
class ISiegeUIMediator;
class LabyrinthUIView;

class LabyrinthMainMediator final : public framework::IDependent, public generic::Tracked {
 public:
  // A run held this long is drawn without asking again; a boss that fled asks at most this often.
  static constexpr double ReuseSeconds = 20;
  static constexpr double RequestSeconds = 10;

  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);
  DEPENDENCY(INetworkingLabyrinthRequests, LabyrinthRequests);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::ILootController, LootController);
  DEPENDENCY(model::IRealmsController, RealmsController);
  DEPENDENCY(ui::IScreenManager, ScreenManager);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(model::IHeroFrameRegistry, HeroFrameRegistry);
  DEPENDENCY(config::ILabyrinthConfig, LabyrinthConfig);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(config::ILootConfig, LootConfig);

  explicit LabyrinthMainMediator(ISiegeUIMediator* baseMediator) : _baseMediator(baseMediator) {}
  ~LabyrinthMainMediator() override;

  void OnInjected() override {}

  void Please(LabyrinthUIView* view, bool subscribe);
  void Show();
  void Hide(bool force);
  // Asks for the run; unless forced, not while the one held is younger than ten seconds.
  void Request(bool force);
  bool ShowLabyrinth(std::shared_ptr<const model::LabyrinthData> data);

  void OnButtonClicked(std::int32_t index);
  void ShowSavingPopup();
  void ShowSaveConfirmation();
  void SaveProgress();
  void OnBossExpired();

 private:
  void OnBossClick();
  template <class TTask>
  void SendStep(std::shared_ptr<TTask> task);
  void OnFetchFailed(const model::NetworkingException& error);
  void IssueLootAndShowLabyrinth(const model::ServerLootResult& result);
  std::string Text(std::string_view key) const;
  bool HasSummonItems() const;

  ISiegeUIMediator* _baseMediator;
  LabyrinthUIView* _view = nullptr;
};

}  // namespace orvik::features::sieges
