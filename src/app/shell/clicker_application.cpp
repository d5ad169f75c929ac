/*
 * Sets the game up and starts it. OnAwake picks up the shared font and the display type; Init
 * configures HTTP, logs the device and locale, connects telemetry to the analytics and starts the
 * orientation routine; StartGame builds the facade and runs its start. Shutdown ends the routines
 * and the facade, and may be called ahead of the destructor.
 */
#include "app/shell/clicker_application.h"

#include <algorithm>
#include <cctype>
#include <stdexcept>

#include "app/shell/app_host.h"
#include "app/shell/clicker_facade.h"
#include "app/shell/game_performance_manager.h"
#include "app/startup/platform_tasks.h"
#include "app/wrappers/attribution.h"
#include "app/wrappers/platform_sdk_tasks.h"
#include "backend_sdk/sdk_main.h"
#include "engine/device/quality_selector.h"
#include "engine/split/platform_split.h"
#include "engine/telemetry/tele.h"
#include "framework/core/logger.h"
#include "localization/locale_provider.h"
#include "model/stats/analytics.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/http/http_client.h"
#include "platform/render/graphics_facts.h"
#include "platform/storage/preferences.h"
#include "platform/system/device_info.h"

namespace orvik::app {

ClickerApplication::ClickerApplication() = default;

// The base's routine set and events still exist while this body runs, so the facade goes before
// them.
ClickerApplication::~ClickerApplication() { Shutdown(); }

void ClickerApplication::Message(std::string_view message) {
  framework::Logger::LogWarning("[GameEntryPoint] " + std::string(message));
}

void ClickerApplication::OnAwake() {
  if (platform::TextShaper* shaper = platform::CanvasResources::Shared().Shaper()) _font = &shaper->Fonts();
  MainFont = _font;
  // Read once here, so an override has to be set before the application awakes.
  Type = static_cast<ClickerDisplayType>(OverrideDisplayType);
}

void ClickerApplication::Init() {
  if (auto* http = AppHost::Current().http) {
    platform::HostSettings every;
    every.maxConnections = 100;
    every.idleTimeout = std::chrono::seconds(33);
    http->SetHostSettings("*", every);
  }
  GamePerformanceManager::Init();
  bool created = ostrel::SdkMain::AccountJustCreated();
  framework::Logger::Log(created ? "game_awoke, acc_new" : "game_awoke, acc_ret");

  platform::DeviceFacts device = platform::Device::Facts();
  std::string locale = localization::LocaleProvider::Shared().GetLocale();
  // True for an empty string as well, so both an empty and an all-space locale stop the set-up.
  // The unsigned char matters because isspace is undefined for negative values.
  if (std::all_of(locale.begin(), locale.end(), [](unsigned char c) { return std::isspace(c); }))
    throw std::runtime_error("[GameEntryPoint] Blank locale!");
  Message("Locale from provider is: " + locale);
  Message("Platform is: " + generic::EnumToString(engine::SplitBase::CurrentPlatform()));
  const platform::GraphicsFacts graphics = platform::QueryGraphics();
  Message("Graphics Device Type: " + AmplitudeStats::GraphicsDeviceType(graphics.version) +
          ", Graphics Device Name: " + graphics.name + ", Graphics Device Vendor: " + graphics.vendor +
          ", os " + device.operatingSystem + ", memory " + std::to_string(device.systemMemoryMb));
  engine::TeleAnalytics analytics;
  // Asks for the sink at each call, so one installed after Init counts as well.
  analytics.IsInitialized = [] { return model::analytics::Sink() != nullptr; };
  analytics.Send = [](std::string_view name, const generic::Json& props) {
    model::analytics::TrackEvent(name, props, model::analytics::ShellTrackers);
  };
  engine::Tele::Configure(analytics, &Executor(), &platform::Preferences::Shared(),
                          engine::QualitySettingsSelector::GetTopRate());
  Executor().StartRoutine(OrientationRoutine());
}

generic::Steps ClickerApplication::OrientationRoutine() {
  co_yield generic::NextFrame();
  co_yield SwitchOrientationTask::TaskRun();
  for (int round = 0; round < 2; ++round) co_yield ForceOrientationTask::TaskRun();
}

generic::Steps ClickerApplication::StartGame() {
  // Stored before the start runs, so Facade() already answers during the start-up.
  _facade = std::make_unique<ClickerFacade>();
  co_yield _facade->Start(this);
}

// The HTTP client closes its connections when the program lets it go.
void ClickerApplication::OnQuit() {}

void ClickerApplication::Shutdown() {
  // The routines end first, so that none can step into a facade that is being shut down. The reset
  // below makes a second call find no facade and do nothing more to it.
  StopAllRoutines();
  if (_facade) {
    _facade->Shutdown();
    _facade.reset();
  }
}

}  // namespace orvik::app
