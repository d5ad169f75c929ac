/*
 * Runs two start-up steps as cooperative routines. The first hands the shared resource loader a
 * progress callback and lets it fetch what is not there yet. The second repeats Step until the
 * initializer reports Configured, then lets Finish load the texts and clean up the main config.
 * Step returns no result, so its success is read from the initializer alone, and a failed attempt
 * simply leads to the next one.
 */
#include "app/content/content_tasks.h"

#include <optional>
#include <string>

#include "app/composition/entry_steps.h"
#include "app/content/content_downloader.h"
#include "app/content/game_content.h"
#include "app/content/resource_loader.h"
#include "app/startup/onboarding_tasks.h"
#include "app/wrappers/crash_reports.h"
#include "config/catalogue/config_names.h"
#include "config/configure/game_initializer.h"
#include "config/loading/config_provider.h"
#include "engine/settings/build_settings.h"
#include "engine/settings/command_line_provider.h"
#include "generic/routines/routine.h"
#include "localization/locale_provider.h"
#include "localization/localization.h"
#include "model/networking/error_handler.h"
#include "platform/system/log.h"
#include "ui/client/loader_interface.h"

namespace orvik::app {

using generic::Steps;

bool LoadResourcesTask::SpecialMode() {
  return engine::CommandLineProvider::Shared().Check(engine::switches::SpecialResourcesOrder);
}

Steps LoadResourcesTask::Run(std::shared_ptr<TaskArguments>) {
  ResourceLoader& resources = GameResources();
  if (resources.Loaded()) co_return;
  // The resource loader tests this same condition to choose its order, so a pass begun right after
  // the wait fetches bundles and content files side by side.
  if (SpecialMode())
    while (ShowTutorialTask::ShowingTutorial && !composition::SkipTutorial()) co_yield generic::NextFrame();
  ui::ILoader* loader = Loader;
  co_yield resources.Run(
      [loader](float progress, const std::string& text) { loader->UpdateProgressBar(progress, text); },
      ErrorHandler);
}

// Constructor and destructor are defined here because the header only forward-declares
// ConfigProvider, and the unique_ptr member needs the complete type to destroy it.
InitializeConfigsTask::InitializeConfigsTask() = default;
InitializeConfigsTask::~InitializeConfigsTask() = default;

Steps InitializeConfigsTask::Run(std::shared_ptr<TaskArguments>) {
  co_yield RunStatic(Initializer, ErrorHandler);
  Loader->UpdateProgressBar(0.19F, std::nullopt);
}

Steps InitializeConfigsTask::RunStatic(config::GameInitializer* initializer, model::IErrorHandler* handler) {
  // Counts attempts from 1 and goes out as the value of Step's events. The clean-up before each
  // attempt keeps a half-loaded main config from reaching the next one.
  int k = 0;
  while (!initializer->Configured()) {
    ++k;
    initializer->CleanUpMainConfig();
    co_yield Step(k, initializer, handler, false);
  }
  co_yield Finish(initializer, handler, false);
}

Steps InitializeConfigsTask::Step(int k, config::GameInitializer* initializer, model::IErrorHandler* handler,
                                  bool wait) {
  CrashlyticsWrapper::SetCustomKey("config_load", "main load");
  TrackEvent("init_configs_main", {}, static_cast<float>(k));
  // Kept in a member, so the pointer handed to LoadMainConfig stays valid after this step ends,
  // until the next attempt replaces the provider.
  _provider = std::make_unique<config::ConfigProvider>(ServerFilesPath().string());
  std::optional<std::string> loadError;
  co_yield initializer->LoadMainConfig(
      _provider.get(), [&loadError](const std::string& error) { loadError = error; }, wait);
  CrashlyticsWrapper::SetCustomKey("config_load", "main loaded");
  if (loadError) {
    platform::LogWarning("[InitializeConfigsTask] " + *loadError);
    TrackEvent("init_configs_failed", *loadError, static_cast<float>(k));
    co_yield handler->ShowError(std::nullopt, std::nullopt);
    co_return;
  }
  CrashlyticsWrapper::SetCustomKey("config_load", "configure");
  TrackEvent("init_configs_configure", {}, static_cast<float>(k));
  // Stepped by hand instead of being yielded whole, so that an error set by the initializer stops
  // the pass at once. The second test inside the loop saves a frame: nothing is yielded once the
  // pass has finished or failed.
  auto pass = generic::Routine::Make(initializer->Configure(true, false, false));
  while (!pass->IsFinished() && !initializer->Error()) {
    pass->MoveNext();
    if (!pass->IsFinished() && !initializer->Error()) co_yield generic::NextFrame();
  }
  if (!initializer->Error() && initializer->Configured()) {
    CrashlyticsWrapper::SetCustomKey("config_load", "configured");
    co_return;
  }
  CrashlyticsWrapper::SetCustomKey("config_load", "failed");
  // Also reached when the pass ended without an error but Configured is still false; UnknownError
  // then stands in for the text.
  platform::LogWarning("[InitializeConfigsTask] " + initializer->Error().value_or(UnknownError));
  TrackEvent("init_configs_failed", initializer->Error().value_or(UnknownError), static_cast<float>(k));
  co_yield handler->ShowError(std::nullopt, std::nullopt);
}

Steps InitializeConfigsTask::Finish(config::GameInitializer* initializer, model::IErrorHandler* handler,
                                    bool wait) {
  CrashlyticsWrapper::SetCustomKey("config_load", "locale init");
  TrackEvent("init_configs_localize_init");
  if (wait) co_yield generic::NextFrame();
  const auto& key = engine::Settings::S().ContentKey;
  // Only a successful Init leaves this loop. A failed download is shown through the handler, and
  // Init is tried again either way.
  while (true) {
    bool loaded = localization::Localization::Shared().Init(
        std::nullopt, ServerFilesPath(), localization::LocaleProvider::Shared().GetLocalizationLanguage(),
        key.empty() ? std::nullopt : std::optional<std::vector<std::uint8_t>>(key), false);
    if (loaded) break;
    co_yield handler->ShowError(std::nullopt, std::nullopt);
    // A damaged language file has been deleted: fetch what is missing before trying again, or the
    // retry would look for a file that no longer exists.
    std::optional<model::NetworkingException> failure;
    co_yield GameContent().DownloadServerFiles(
        [](const std::string& name) { return config::ConfigNames::IsValidSource(name); },
        [&failure](model::NetworkingException e) { failure = std::move(e); }, nullptr, false, 20);
    if (failure) co_yield handler->HandleError(*failure);
  }
  co_yield generic::NextFrame();
  CrashlyticsWrapper::SetCustomKey("config_load", "cleanup");
  TrackEvent("init_configs_cleanup");
  initializer->CleanUpMainConfig();
  if (wait) co_yield generic::NextFrame();
  CrashlyticsWrapper::SetCustomKey("config_load", "finish");
  TrackEvent("init_configs_finished");
}

}  // namespace orvik::app
