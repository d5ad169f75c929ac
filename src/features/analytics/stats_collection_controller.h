// The analytics hub: the one door through which the game reports analytics events. It adds the
// player's common properties and hands each event to the trackers that the event's mask selects.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "framework/container/dependent.h"
#include "generic/enums/enums.h"
#include "generic/json/json.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"

namespace orvik::model {
class IUserProfile;
struct PlayerProfile;
}  // namespace orvik::model

namespace orvik::features::analytics {

class BaseEventTracker;

// The start-up's loading phases, each reported with the device's properties.
ORVIK_ENUM(LoadingPhase, std::int32_t, Undefined = 0, Start = 1, Configs = 2, MainScene = 3, UIScene = 4,
           Controllers = 5, OfflineProgress = 6, Finish = 7)

class StatsCollectionController final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(model::PlayerProfile, PlayerProfile);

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
};

// Hands the events of `model::analytics::TrackEvent` to the hub, for the whole process; `secondsPlayed`
// gives the application's seconds played in this run.
void InstallAnalyticsRouting(std::function<float()> secondsPlayed = {});

}  // namespace orvik::features::analytics
