/*
 * Refreshes the game's content while it runs. Execute turns away calls that cannot start and hands
 * UpdateContent to the executor, which requests the bootstrap again, optionally downloads the
 * files, then loads and applies the configs and the texts. The stages run strictly in order, since
 * each works on what the one before left. _isRunning guards the whole run, and the failures along
 * the way end in FailUpdate, which releases it.
 */
#include "app/content/update_game.h"

#include <optional>

#include "app/bootstrap/bootstrap_config.h"
#include "app/bootstrap/bootstrap_task.h"
#include "app/content/content_downloader.h"
#include "app/content/game_content.h"
#include "app/startup/game_networking_params.h"
#include "config/catalogue/config_names.h"
#include "config/configure/game_initializer.h"
#include "config/loading/config_provider.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "localization/localization.h"
#include "model/networking/networking_params.h"
#include "model/stats/analytics.h"

namespace orvik::app {

using generic::Json;
using generic::Steps;

namespace {

double RealTime() { return generic::RoutineClock().UnscaledTime(); }

bool IsBlank(const std::optional<std::string>& text) {
  return !text || text->find_first_not_of(" \t\r\n") == std::string::npos;
}

void Track(const char* name, Json props) {
  model::analytics::TrackEvent(name, props, model::analytics::ShellTrackers);
}

Json StartedAt(double t) {
  Json props = Json::MakeObject();
  props.Set("started_at", t);
  return props;
}

// The value names the stage that failed: 0 for loading the main config, 1 for configuring, 2 for
// the texts.
Json Failure(const std::string& error, int value) {
  Json props = Json::MakeObject();
  props.Set("error", error);
  props.Set("value", value);
  return props;
}

}  // namespace

void UpdateGameCommand::Execute(Services services, bool reloadServerFiles) {
  model::NetworkingParams& params = GameNetworkingParams();
  if (_isRunning || !params.BootstrapContentData) return;
  if (GameContent().DownloadingServerFiles) {
    Track("conf_upd_stopped", StartedAt(RealTime()));
    return;
  }
  services.Executor->StartRoutine(UpdateContent(services, reloadServerFiles));
}

// An exit that skipped this after _isRunning was set would leave the flag up, and later calls to
// Execute would return at once.
void UpdateGameCommand::FailUpdate(config::GameInitializer* initializer) {
  _isRunning = false;
  GameNetworkingParams().UnvalidateContentHash();
  initializer->CleanUpMainConfig();
}

// Clears the bookkeeping only; it does not stop a routine that has already started.
void UpdateGameCommand::Reset() {
  _isRunning = false;
  _runningId = 0;
  _startedAt = 0;
}

Steps UpdateGameCommand::UpdateContent(Services services, bool reloadServerFiles) {
  model::NetworkingParams& params = GameNetworkingParams();
  // Tested again because Execute does not set the flag itself: two routines may be queued before
  // the first one runs. The content record is needed for the hash read below.
  if (_isRunning || !params.CurrentContentData) co_return;
  _isRunning = true;
  ++_runningId;
  double t = RealTime();
  _startedAt = t;
  Track("conf_upd_start", StartedAt(t));
  std::string hash = params.CurrentContentData->Hash;
  config::GameInitializer* initializer = services.Initializer;

  bool bootstrapLoaded = false;
  for (int tries = 0; tries < BootrapTriesLimit && !bootstrapLoaded; ++tries) {
    std::optional<model::NetworkingException> exception;
    co_yield BootstrapTask::Request(
        GameBootstrapServices(), false,
        [&exception](model::NetworkingException e) { exception = std::move(e); },
        [&](const Json* reply) {
          bootstrapLoaded = GameBootstrapConfig().Restore(reply, BootstrapConfig::PortOverride(), params);
        });
    // An exception outweighs a reply that was restored, so the attempt counts as failed. Each
    // failed attempt costs a second, the last one included, while a success leaves the loop
    // without waiting.
    if (exception || !bootstrapLoaded) {
      bootstrapLoaded = false;
      co_yield generic::Wait::Seconds(1.0);
    }
  }
  if (!bootstrapLoaded) {
    FailUpdate(initializer);
    co_return;
  }

  // Without a reload this starts out true, the loop is skipped, and the files already in the
  // server folder are applied.
  bool resourcesLoaded = !reloadServerFiles;
  for (int tries = 0; !resourcesLoaded; ++tries) {
    // With a limit of 3, tries 0, 1 and 2 would download and the run would fail on reaching 3.
    if (tries > ResourcesTriesLimit - 1) {
      FailUpdate(initializer);
      co_return;
    }
    bool isError = false;
    co_yield generic::NextFrame();
    co_yield GameContent().DownloadServerFiles(
        [](const std::string& name) { return config::ConfigNames::IsValidSource(name); },
        [&isError](model::NetworkingException) { isError = true; }, nullptr, false, 20);
    co_yield generic::Wait::Seconds(1.0);
    resourcesLoaded = !isError && params.BootstrapContentData && params.BootstrapContentData->Hash == hash;
  }

  std::optional<std::string> loadError;
  // Lives in the coroutine's frame, so the pointer given to the initializer is valid until this
  // routine ends, across its yields.
  config::ConfigProvider provider(ServerFilesPath().string());
  co_yield initializer->LoadMainConfig(
      &provider, [&loadError](const std::string& error) { loadError = error; }, true);
  if (!IsBlank(loadError)) {
    FailUpdate(initializer);
    Track("conf_upd_error", Failure(*loadError, 0));
    co_return;
  }
  co_yield initializer->Configure(true, true, true);
  if (!IsBlank(initializer->Error())) {
    // The pass has reverted every config object to the data it had.
    FailUpdate(initializer);
    Track("conf_con_error", Failure(*initializer->Error(), 1));
    co_return;
  }
  co_yield generic::NextFrame();
  // Texts that do not load would leave the game with none; the old ones stay, and the update counts
  // as failed.
  if (!localization::Localization::Shared().Init(std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                 false)) {
    FailUpdate(initializer);
    Track("conf_upd_error", Failure("The texts of the current language did not load", 2));
    co_return;
  }
  co_yield generic::NextFrame();
  initializer->CleanUpMainConfig();
  // Called while _isRunning is still set, so an Execute made from inside the callback returns
  // without starting a second update.
  if (services.ServerFilesUpdated) services.ServerFilesUpdated();
  _isRunning = false;
  Json props = StartedAt(t);
  props.Set("duration", RealTime() - t);
  // Counts the updates begun since the last Reset, failed ones included.
  props.Set("value", _runningId);
  Track("conf_upd_finished", props);
}

}  // namespace orvik::app
