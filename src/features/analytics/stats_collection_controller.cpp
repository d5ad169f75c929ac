/*
 * Sends named events with JSON properties to a fixed set of trackers and reports to telemetry
 * which part of the game is on screen. Sending is static and works without a hub; while one is
 * injected, its profiles add common properties to each event. The hub publishes itself in
 * OnInjected and withdraws in OnDispose. Its UI, battle and chess handlers all end in
 * SetTeleLocation, most of them by working out the location again from the current view.
 */
#include "features/analytics/stats_collection_controller.h"

#include <array>

#include "backend_sdk/sdk_main.h"
#include "engine/orientation/orientation.h"
#include "engine/preferences/cached_preferences.h"
#include "engine/telemetry/tele.h"
#include "features/analytics/event_trackers.h"
#include "framework/container/factory_container.h"
#include "framework/events/notifier.h"
#include "model/events/battler_events.h"
#include "model/events/chess_events.h"
#include "model/events/ui_events.h"
#include "model/players/user_profile.h"
#include "model/profiles/player_profiles.h"
#include "model/stats/analytics.h"
#include "platform/system/device_info.h"
#include "ui/screens/base_view.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::analytics {

using generic::Json;

namespace {

// The hub whose profiles supply the common properties; not owned, and null before injection and
// after disposal.
StatsCollectionController* gInstance = nullptr;
// Kept outside the hub, so the source set at start-up survives a change of hub. It may be empty,
// which counts as 0 seconds.
std::function<float()> gSecondsPlayed;

constexpr const char* NotificationPermissionKey = "nprm_snt_val";

struct PhaseNames {
  const char* event;
  const char* state;
};

PhaseNames NamesOf(LoadingPhase phase) {
  switch (phase) {
    case LoadingPhase::Start:
      return {"loading_start", "start"};
    case LoadingPhase::Configs:
      return {"loading_configs", "configs"};
    case LoadingPhase::MainScene:
      return {"loading_main_scene", "main_scene"};
    case LoadingPhase::UIScene:
      return {"loading_ui_scene", "ui_scene"};
    case LoadingPhase::Controllers:
      return {"loading_controllers", "controllers"};
    case LoadingPhase::OfflineProgress:
      return {"loading_progress", "offline_progress"};
    case LoadingPhase::Finish:
      return {"loading_finish", "finish"};
    default:
      return {"", "Undefined"};
  }
}

class Router final : public model::IAnalyticsSink {
 public:
  // Props arrive by const reference and are copied here, because the static TrackEvent adds to its
  // own copy.
  void TrackEvent(std::string_view name, const Json& props, std::int32_t trackers) override {
    StatsCollectionController::TrackEvent(name, props, trackers);
  }
};

}  // namespace

StatsCollectionController::~StatsCollectionController() {
  // Covers a hub destroyed without OnDispose. The comparison matters when a newer hub has already
  // taken the pointer, which must then stay.
  if (gInstance == this) gInstance = nullptr;
}

// The trackers are function statics shared by successive hubs, so the returned span stays valid
// after the call.
std::span<BaseEventTracker* const> StatsCollectionController::Trackers() {
  static XelEventTracker xel;
  static WebEventTracker web;
  static AmplitudeEventTracker amplitude;
  static AppsflyerEventTracker appsflyer;
  static FirebaseEventTracker firebase;
  static AdjustEventTracker adjust;
  static const std::array<BaseEventTracker*, 6> trackers = {&xel,       &web,      &amplitude,
                                                            &appsflyer, &firebase, &adjust};
  return trackers;
}

StatsCollectionController* StatsCollectionController::Instance() { return gInstance; }

void StatsCollectionController::SetSecondsPlayedSource(std::function<float()> source) {
  gSecondsPlayed = std::move(source);
}

void StatsCollectionController::TrackEvent(std::string_view eventName, Json props, std::int32_t trackers) {
  if (gInstance != nullptr) props = gInstance->AddCommonProps(std::move(props));
  const std::string name(eventName);
  for (BaseEventTracker* tracker : Trackers()) {
    auto type = static_cast<std::int32_t>(tracker->TrackerType());
    // A tracker is chosen when all bits of its type lie in the mask. With 14 (2 + 4 + 8), type 8
    // leaves 8 & ~14 = 0 and is sent, while type 64 leaves 64 and is skipped. All is compared
    // separately, so it works whatever its number is.
    if (trackers == static_cast<std::int32_t>(model::EventTrackerType::All) || (type & ~trackers) == 0)
      tracker->TrackEvent(name, props);
  }
}

void StatsCollectionController::TrackEventBase(std::string_view eventName, Json props) {
  TrackEvent(eventName, std::move(props), 14);
}

void StatsCollectionController::ClearEvents() {
  for (BaseEventTracker* tracker : Trackers()) tracker->Clear();
}

Json StatsCollectionController::AddCommonProps(Json props) const {
  // Keys can be set only on an object, so any other value is dropped and replaced by an empty one.
  // The keys set below overwrite the caller's keys of the same name.
  if (!props.IsObject()) props = Json::MakeObject();
  props.Set("realm", std::to_string(UserProfile->RealmId()));
  props.Set("account_first", UserProfile->Data().FirstProfile ? "True" : "False");
  const model::PlayerProfile& player = *PlayerProfile;
  if (player.SecsPlayedAtRestore > 0) {
    float running = gSecondsPlayed ? gSecondsPlayed() : 0.0F;
    // Counts play time since the restore: 30 seconds running, 1000 in the profile and 400 at
    // restore give 630. Without a positive restore mark the key is left out.
    float played = running + static_cast<float>(player.TotalSecondsPlayed) - player.SecsPlayedAtRestore;
    props.Set("time_played", played);
  }
  return props;
}

void StatsCollectionController::OnLoadingPhase(LoadingPhase phase) {
  PhaseNames names = NamesOf(phase);
  platform::DeviceFacts device = platform::Device::Facts();
  Json props = Json::MakeObject();
  props.Set("total_system_memory", device.systemMemoryMb);
  // The engine reports no graphics device of its own.
  props.Set("total_graphics_memory", 0);
  props.Set("device_model", device.model);
  props.Set("gfx_device_name", "");
  props.Set("gfx_device_vendor", "");
  props.Set("gfx_device_version", "");
  props.Set("max_texture_size", 0);
  // Props are passed by copy because they are used again: the phase's own event goes out without
  // "state", and "loading_main" repeats the same data with it.
  TrackEvent(names.event, props, 14);
  props.Set("state", names.state);
  TrackEvent("loading_main", props, 14);
}

std::string StatsCollectionController::SupportID() {
  if (!ostrel::SdkMain::Initialized()) return "N/A";
  auto id = ostrel::SdkMain::DeviceId();
  return id ? id->ToString() : std::string("N/A");
}

std::string StatsCollectionController::ShortSupportID() {
  std::string id = SupportID();
  // Cuts longer ids to their first 8 characters; "N/A" is short enough to pass unchanged.
  return id.size() < 9 ? id : id.substr(0, 8);
}

void StatsCollectionController::SendNotificationPermissionStatusEvent(bool granted) {
  engine::PlayerPrefsWithCache& prefs = engine::PlayerPrefsWithCache::Shared();
  const std::int32_t value = granted ? 1 : 0;
  // The default of -1 matches neither answer, so the first status is sent. After that only a
  // change is: allowed, allowed, prohibited gives two events.
  if (prefs.GetInt(NotificationPermissionKey, -1) == value) return;
  TrackEvent(granted ? "notifications_allowed" : "notifications_prohibited", Json(), 64);
  prefs.SetInt(NotificationPermissionKey, value);
}

generic::Steps StatsCollectionController::TrySendEnterByNotificationEvent() { co_return; }

void StatsCollectionController::OnInjected() {
  // Needs the injected notifiers, so it cannot move to the constructor.
  MakeSubscriptions(true);
  gInstance = this;
}

void StatsCollectionController::OnDispose() {
  // Detaches first, so that no notifier goes on calling a hub that is being disposed of.
  MakeSubscriptions(false);
  // A disposed hub's profiles are going; events go on without common properties until the next one.
  if (gInstance == this) gInstance = nullptr;
}

// One list serves both directions; an event added here is also detached on disposal.
void StatsCollectionController::MakeSubscriptions(bool subscribe) {
  using UI = model::UIEvents;
  UINotifier->Please<UI::ToggleUI>(subscribe, this, &StatsCollectionController::OnToggleUI);
  UINotifier->Please<UI::ViewFinishedOpening>(subscribe, this, &StatsCollectionController::OnViewOpened);
  UINotifier->Please<UI::ViewFinishedClosing>(subscribe, this, &StatsCollectionController::OnViewClosed);
  // SetViewLocation is overloaded, and the cast picks the version that takes the view type; the
  // bare name would be ambiguous.
  UINotifier->Please<UI::ViewLoaded>(subscribe, this,
                                     static_cast<void (StatsCollectionController::*)(model::ViewType)>(
                                         &StatsCollectionController::SetViewLocation));
  UINotifier->Please<UI::PopupClosed>(subscribe, this, &StatsCollectionController::OnPopupClosed);
  BattlerNotifier->Please<model::BattlerEvents::BattleInit>(subscribe, this,
                                                            &StatsCollectionController::OnBattleInit);
  ChessNotifier->Please<model::ChessEvents::StartChess>(subscribe, this,
                                                        &StatsCollectionController::OnStartChess);
  ChessNotifier->Please<model::ChessEvents::ExitChess>(subscribe, this,
                                                       &StatsCollectionController::OnExitChess);
}

bool StatsCollectionController::SetTeleLocation(const std::optional<std::string>& location) {
  auto& listeners = engine::Tele::OnSetLocation();
  if (!listeners.Any()) return false;
  // A missing location is still dispatched, as an empty string, so listeners do not keep the
  // previous one. The return value says only whether anyone was listening.
  listeners.Dispatch(location.value_or(""));
  return true;
}

std::optional<std::string> StatsCollectionController::PortraitLocation(model::ViewType type) {
  switch (type) {
    case model::ViewType::InfoPanelView:
    case model::ViewType::GameHUDView:
    case model::ViewType::OffersView:
      return TeleLocationClicker;
    case model::ViewType::HeroesView:
      return TeleLocationHeroes;
    case model::ViewType::WorldMapUIView:
      return TeleLocationWorld;
    default:
      return std::nullopt;
  }
}

std::optional<std::string> StatsCollectionController::LandscapeLocation(model::ViewType type,
                                                                        bool worldActive, bool heroesActive) {
  switch (type) {
    case model::ViewType::Undefined:
    case model::ViewType::GameHUDView:
    case model::ViewType::HeroesView:
    case model::ViewType::WorldMapUIView:
      // The pair is tested before the single flags, or it would be reported as just one of them.
      // Only heroes active gives the clicker and heroes location; neither gives the clicker alone.
      if (worldActive && heroesActive) return TeleLocationClickerHeroesWorld;
      if (worldActive) return TeleLocationClickerWorld;
      if (heroesActive) return TeleLocationClickerHeroes;
      return TeleLocationClicker;
    default:
      return std::nullopt;
  }
}

void StatsCollectionController::SetViewLocation(model::ViewType type) {
  // In portrait the view type alone decides. In landscape the world map and heroes views can be
  // active together, so the screen manager is asked about both.
  if (engine::OR::Portrait()) {
    SetTeleLocation(PortraitLocation(type));
    return;
  }
  // The screen manager may not be registered; both flags are then false.
  auto* screens = Services->TryResolve<ui::IScreenManager>();
  const bool world = screens != nullptr && screens->ViewActive(model::ViewType::WorldMapUIView);
  const bool heroes = screens != nullptr && screens->ViewActive(model::ViewType::HeroesView);
  SetTeleLocation(LandscapeLocation(type, world, heroes));
}

void StatsCollectionController::SetViewLocation() {
  auto* screens = Services->TryResolve<ui::IScreenManager>();
  // Undefined is a working fallback in landscape, where it maps to the clicker group; in portrait
  // it gives no location.
  SetViewLocation(screens != nullptr ? screens->CurrentView() : model::ViewType::Undefined);
}

void StatsCollectionController::OnToggleUI(bool shown) {
  // Hiding the UI leaves the last location in place.
  if (shown) SetViewLocation();
}

void StatsCollectionController::OnViewOpened(ui::BaseView* view) {
  if (view != nullptr) SetViewLocation(view->GetViewType());
}

// The closed view is ignored: what counts is the view that is current now.
void StatsCollectionController::OnViewClosed(ui::BaseView*) { SetViewLocation(); }

void StatsCollectionController::OnPopupClosed() { SetViewLocation(); }

void StatsCollectionController::OnBattleInit(model::BattlerBattleType type) {
  switch (type) {
    case model::BattlerBattleType::Arena:
      SetTeleLocation(TeleLocationArena);
      break;
    case model::BattlerBattleType::Siege:
      SetTeleLocation(TeleLocationSiege);
      break;
    case model::BattlerBattleType::ClanMine:
      SetTeleLocation(TeleLocationMine);
      break;
    case model::BattlerBattleType::Avanpost:
      SetTeleLocation(TeleLocationAvanpost);
      break;
    case model::BattlerBattleType::Castle:
      SetTeleLocation(TeleLocationCastle);
      break;
    case model::BattlerBattleType::Lair:
      SetTeleLocation(TeleLocationLair);
      break;
    // Other battle types keep the location that was set before the battle.
    default:
      break;
  }
}

void StatsCollectionController::OnStartChess(std::string) { SetTeleLocation(TeleLocationChess); }

// The location before the chess game is not remembered; it is worked out again from the current
// view.
void StatsCollectionController::OnExitChess(bool) { SetViewLocation(); }

void InstallAnalyticsRouting(std::function<float()> secondsPlayed) {
  // Static because the sink is handed over as a pointer and has to outlive this call. Events
  // routed before a hub is injected still reach the trackers, without the common properties.
  static Router router;
  StatsCollectionController::SetSecondsPlayedSource(std::move(secondsPlayed));
  model::analytics::SetSink(&router);
}

}  // namespace orvik::features::analytics
