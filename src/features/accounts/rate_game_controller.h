// Asks the player to rate the game in the store after moments of success: at most a few times a place,
// once a day, and never again once the player agreed.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/routine_executor.h"
#include "generic/time/date_time.h"
#include "model/events/event_groups.h"
#include "model/gameplay/scene_controller.h"

namespace orvik::config {
class IBankItemInfo;
class IGlobalConfig;
}  // namespace orvik::config

namespace orvik::generic {
class IClock;
}  // namespace orvik::generic

namespace orvik::model {
class IGameplayController;
struct PlayerProfile;
}  // namespace orvik::model

namespace orvik::ui {
class IPopupManager;
}  // namespace orvik::ui

namespace orvik::features::accounts {

// The places that ask, and the mark of a player who agreed.
struct RateGameConst {
  static constexpr const char* DailyBoss = "daily_boss";
  static constexpr const char* Pvp = "pvp";
  static constexpr const char* L50 = "l50";
  static constexpr const char* Hero = "hero";
  static constexpr const char* HeroAurora = "hero_aurora";
  static constexpr const char* Restart = "restart";
  static constexpr const char* ClickedRate = "clicked_rate";
  static constexpr int LegacyCap = 3;
};

class RateGameController final : public model::IRateGameController,
                                 public framework::IDependent,
                                 public generic::Tracked {
 public:
  // The preference holding the time of the last popup.
  static constexpr const char* Key = "RATE_GAME_POPUP_TIME";
  static constexpr std::int32_t Selected = 2;
  static constexpr std::int32_t Variants = 3;

  // The hero whose purchase is a moment to ask.
  static constexpr std::int32_t AuroraLootId = 30295;

  DEPENDENCY(framework::INotifier<model::IBankEvent>, BankNotifier);
  DEPENDENCY(framework::INotifier<model::IStatEvent>, StatNotifier);
  DEPENDENCY(ui::IPopupManager, PopupManager);
  DEPENDENCY(model::PlayerProfile, PlayerProfile);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IGameplayController, GameplayController);
  DEPENDENCY(config::IGlobalConfig, GlobalConfig);
  DEPENDENCY(generic::IClock, Clock);

  void OnInjected() override;
  void OnDispose() override;

  void TryToShowRateGamePopup(const char* location) override;
  void ShowRateGamePopup(const std::string& location) override;
  std::string GetShowDate() const override;
  // A popup waits for its moment.
  bool PopupPending() const { return generic::RoutineExtensions::IsWorking(_showRoutine.get()); }

  // The most prompts a place may show.
  static std::int32_t ShowLimit(const std::string& location);
  // The invariant general form, "05/17/2024 13:45:10", and back; none for a text of another form.
  static std::string FormatShowDate(generic::DateTime time);
  static std::optional<generic::DateTime> ParseShowDate(const std::string& text);
  // The web pages that stand for the stores' applications.
  static std::string AppStorePage(const std::string& appId);
  static std::string PlayStorePage(const std::string& applicationId);
  static std::string HuaweiMarketPage(const std::string& applicationId);
  // What opens a store page; the system's opener unless replaced (none puts it back).
  static void SetStoreOpener(std::function<void(const std::string&)> opener);

 private:
  void OnItemPurchased(std::shared_ptr<const config::IBankItemInfo> info);
  generic::Steps ShowRoutine(std::string location, float delay);
  void OnAgreed();
  void Track(const char* eventName);

  std::string _currentLocation;
  std::int32_t _currentVariant = 0;
  std::shared_ptr<generic::IRoutine> _showRoutine;
};

}  // namespace orvik::features::accounts
