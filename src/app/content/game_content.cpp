#include "app/content/game_content.h"

#include <memory>

#include "app/bootstrap/bootstrap_config.h"
#include "app/composition/entry_steps.h"
#include "app/content/content_downloader.h"
#include "app/content/resource_loader.h"
#include "app/shell/app_host.h"
#include "app/startup/game_networking_params.h"
#include "app/startup/initialization_task.h"
#include "app/startup/onboarding_tasks.h"
#include "config/catalogue/config_names.h"
#include "engine/bundles/bundles_manager.h"
#include "generic/lifetime/tracked.h"
#include "generic/time/clock.h"
#include "localization/small_localization.h"
#include "model/stats/analytics.h"
#include "platform/http/http_client.h"
#include "platform/storage/folders.h"
#include "platform/storage/preferences.h"

namespace orvik::app {

namespace {

platform::HttpLogLevel ClientLogLevel(std::int32_t level) {
  // 0 all, 1 information, 2 warning, 3 error, 4 exception, 5 none.
  if (level <= 0) return platform::HttpLogLevel::Verbose;
  if (level == 1) return platform::HttpLogLevel::Requests;
  if (level <= 4) return platform::HttpLogLevel::Errors;
  return platform::HttpLogLevel::None;
}

}  // namespace

BootstrapConfig& GameBootstrapConfig() {
  static BootstrapConfig config;
  return config;
}

std::filesystem::path ServerFilesPath() { return platform::Folders::Current().data / "server"; }

namespace {

ResourceServices MakeResourceServices(ContentDownloader* content) {
  ResourceServices services;
  services.Content = content;
  services.Bundles = &engine::BundlesManager::Shared();
  services.Params = &GameNetworkingParams();
  services.Config = &GameBootstrapConfig();
  services.Prefs = &platform::Preferences::Shared();
  services.Track = [](const std::string& state, const std::string& error, float value) {
    InitializationTask::TrackEvent(state, error, value);
  };
  services.OnboardingShowing = [] {
    return ShowTutorialTask::ShowingTutorial && !composition::SkipTutorial();
  };
  services.Filter = [](const std::string& key) { return config::ConfigNames::IsValidSource(key); };
  services.Text = [](const std::string& key) { return localization::SmallLocalization::Shared().Get(key); };
  return services;
}

// One download and one load per game run: the run's end forgets them (`ForgetGameContent`), so that
// the next game starts with fresh ones, made over its own client, folder and server. A client's address
// alone does not tell one game from the next: the next game's client is often made where the last
// one's stood, and a load kept from then asked the last game's server, long gone, for the bundles.
struct ContentState {
  // Made first, so that the table of live objects outlives the objects below at exit.
  struct Anchor final : generic::Tracked {};
  Anchor anchor;
  platform::HttpClient* http = nullptr;
  std::unique_ptr<ContentDownloader> content;
  std::unique_ptr<ResourceLoader> resources;
};

ContentState& TheState() {
  static ContentState state;
  return state;
}

ContentState& State() {
  ContentState& state = TheState();
  platform::HttpClient* http = AppHost::Current().http;
  if (!state.content || state.http != http) {
    state.http = http;
    state.resources.reset();
    // The bundles are fetched with the game's client into the data folder, their versions recorded in
    // the game's preferences.
    auto& bundles = engine::BundlesManager::Shared();
    const std::filesystem::path& data = platform::Folders::Current().data;
    if (bundles.Services().Http != http || bundles.Services().PersistentFolder != data)
      bundles.SetServices({http, &platform::Preferences::Shared(), data});
    state.content = std::make_unique<ContentDownloader>(
        ContentServices{http, &GameNetworkingParams(), &GameBootstrapConfig(), ServerFilesPath()});
    state.resources = std::make_unique<ResourceLoader>(MakeResourceServices(state.content.get()));
  }
  return state;
}

}  // namespace

ContentDownloader& GameContent() { return *State().content; }

ResourceLoader& GameResources() { return *State().resources; }

void ForgetGameContent() {
  ContentState& state = TheState();
  state.resources.reset();
  state.content.reset();
  state.http = nullptr;
}

BootstrapServices GameBootstrapServices() {
  static generic::SystemClock clock;
  BootstrapServices services;
  services.Http = AppHost::Current().http;
  services.Params = &GameNetworkingParams();
  services.Prefs = &platform::Preferences::Shared();
  services.Clock = &clock;
  services.Config = &GameBootstrapConfig();
  services.Track = [](const std::string& state, const std::string& error, float value) {
    InitializationTask::TrackEvent(state, error, value);
  };
  services.Failed = [](const model::NetworkingException& error, int tries) {
    generic::Json props = generic::Json::MakeObject();
    props.Set("error_message", error.ToString());
    props.Set("progress_value", tries);
    props.Set("accid", MainAccountIdText());
    model::analytics::TrackEvent("load_bootstrap_failed", props, model::analytics::ShellTrackers);
  };
  services.LogLevel = [](std::int32_t level) {
    if (auto* http = AppHost::Current().http) http->SetLogLevel(ClientLogLevel(level));
  };
  return services;
}

}  // namespace orvik::app
