// The analytics hub: the one door through which the game reports analytics events. It adds the
// player's common properties and hands each event to the trackers that the event's mask selects.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/container/dependent.h"
#include "generic/enums/enums.h"
#include "generic/json/json.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/events/event_groups.h"
#include "model/ui/view_type.h"

namespace orvik::framework {
class IFactoryContainer;
template <class TEventGroup>
class INotifier;
}  // namespace orvik::framework

namespace orvik::model {
class IUserProfile;
struct IUIEvent;
struct PlayerProfile;
enum class BattlerBattleType : std::int32_t;
}  // namespace orvik::model

namespace orvik::ui {
class BaseView;
}  // namespace orvik::ui

namespace orvik::features::analytics {

class BaseEventTracker;

// The start-up's loading phases, each reported with the device's properties.
ORVIK_ENUM(LoadingPhase, std::int32_t, Undefined = 0, Start = 1, Configs = 2, MainScene = 3, UIScene = 4,
           Controllers = 5, OfflineProgress = 6, Finish = 7)

class StatsCollectionController final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::PlayerProfile, PlayerProfile);
  DEPENDENCY(framework::INotifier<model::IUIEvent>, UINotifier);
  DEPENDENCY(framework::INotifier<model::IBattlerEvent>, BattlerNotifier);
  DEPENDENCY(framework::INotifier<model::IChessEvent>, ChessNotifier);
  // The screen manager is looked up when a location is asked for: it comes with the UI scene.
  DEPENDENCY(framework::IFactoryContainer, Services);

  // The places the frame-time telemetry groups its samples by.
  static constexpr const char* TeleLocationClicker = "clicker";
  static constexpr const char* TeleLocationHeroes = "heroes";
  static constexpr const char* TeleLocationWorld = "worldmap";
  static constexpr const char* TeleLocationClickerWorld = "clicker_worldmap";
  static constexpr const char* TeleLocationClickerHeroes = "clicker_heroes";
  static constexpr const char* TeleLocationClickerHeroesWorld = "clicker_heroes_worldmap";
  static constexpr const char* TeleLocationArena = "league";
  static constexpr const char* TeleLocationSiege = "siege";
  static constexpr const char* TeleLocationMine = "mine";
  static constexpr const char* TeleLocationAvanpost = "outpost";
  static constexpr const char* TeleLocationCastle = "castle";
  static constexpr const char* TeleLocationLair = "lair";
  static constexpr const char* TeleLocationChess = "chess";

  ~StatsCollectionController() override;

  // Routes one event: the common properties are added once a hub is injected, and every tracker whose
  // type lies inside the mask (1: every tracker) is given it, in the list's order.
  static void TrackEvent(std::string_view eventName, generic::Json props, std::int32_t trackers);
  // The development, backend and web trackers.
  static void TrackEventBase(std::string_view eventName, generic::Json props);
  // Drops every held-back event of every tracker.
  static void ClearEvents();
  static void OnLoadingPhase(LoadingPhase phase);
  // The device id of the backend, hyphenated; "N/A" without one.
  static std::string SupportID();
  // Its first group of digits.
  static std::string ShortSupportID();
  // Reports the first answer to the notification permission and then only its changes.
  static void SendNotificationPermissionStatusEvent(bool granted);
  // Reports an opening of the game from a notification; this build has no notification centre, so
  // there is never one to report.
  static generic::Steps TrySendEnterByNotificationEvent();

  // The six trackers, in the order of delivery.
  static std::span<BaseEventTracker* const> Trackers();
  // The hub injected last, while it is not disposed.
  static StatsCollectionController* Instance();
  // The application's seconds played in this run; none counts as 0.
  static void SetSecondsPlayedSource(std::function<float()> source);

  // Writes "realm", "account_first" and, once a save has been restored, "time_played".
  generic::Json AddCommonProps(generic::Json props) const;

  void OnInjected() override;
  void OnDispose() override;
  void MakeSubscriptions(bool subscribe);

  // Hands the location to the telemetry; false when the telemetry does not listen. None is no place.
  static bool SetTeleLocation(const std::optional<std::string>& location);
  // The place of a screen in portrait; none for screens that are no place.
  static std::optional<std::string> PortraitLocation(model::ViewType type);
  // The place in the wide layout, from the screens that are active beside the clicker.
  static std::optional<std::string> LandscapeLocation(model::ViewType type, bool worldActive,
                                                      bool heroesActive);
  void SetViewLocation();
  void SetViewLocation(model::ViewType type);

 private:
  void OnToggleUI(bool shown);
  void OnViewOpened(ui::BaseView* view);
  void OnViewClosed(ui::BaseView* view);
  void OnPopupClosed();
  void OnBattleInit(model::BattlerBattleType type);
  void OnStartChess(std::string token);
  void OnExitChess(bool reopen);
};

// Hands the events of `model::analytics::TrackEvent` to the hub, for the whole process; `secondsPlayed`
// gives the application's seconds played in this run.
void InstallAnalyticsRouting(std::function<float()> secondsPlayed = {});

}  // namespace orvik::features::analytics
