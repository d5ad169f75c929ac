/*
 * Fetches asset bundles and content files, then loads the bundles' content, as routines that
 * advance a step at a time. Run waits for a pass under way and calls RunStatic, which drives
 * DownloadBundles and DownloadConfigs itself and reads their progress through shared floats. A
 * shared error flag exists only when the pass must stop on errors; a null flag means that the
 * halves retry instead. _running and _loaded tie the callers together: whoever ends a pass must
 * clear _running, or a waiting Run would never go on.
 */
#include "app/content/resource_loader.h"

#include <cmath>

#include "app/bootstrap/bootstrap_config.h"
#include "app/content/content_downloader.h"
#include "engine/bundles/bundle_list.h"
#include "engine/bundles/bundles_manager.h"
#include "engine/settings/build_settings.h"
#include "generic/routines/routine.h"
#include "model/networking/error_handler.h"
#include "model/networking/networking_params.h"
#include "platform/storage/preferences.h"

namespace orvik::app {

using generic::Steps;

namespace {

// An absent text counts as blank, so callers may dereference the optional once this returns false.
bool IsBlank(const std::optional<std::string>& text) {
  return !text || text->find_first_not_of(" \t\r\n") == std::string::npos;
}

// Cuts the fraction off instead of rounding, so 0.999 shows as 99% and an unfinished load does not
// read 100%.
std::string Percent(const std::string& label, float share) {
  return label + " " + std::to_string(static_cast<int>(std::trunc(share * 100.0F))) + "%";
}

}  // namespace

void ResourceLoader::Track(const std::string& state, float value, const std::string& error) const {
  if (_services.Track) _services.Track(state, error, value);
}

std::string ResourceLoader::Text(const std::string& key) const {
  return _services.Text ? _services.Text(key) : key;
}

// Built on the first call and kept, so a bundle address that reaches the config later has no
// effect. RunStatic therefore waits for the backend address before it starts the downloads. Build
// 12 gives a path with "/b12/" between the branch and the platform.
std::string ResourceLoader::BundlesUrl() {
  if (_bundlesUrl.empty()) {
    const auto& listed = _services.Config->Networking.BundlesUrl;
    std::string base = IsBlank(listed) ? engine::Settings::BundlesUrl() : *listed;
    _bundlesUrl = base + "/" + engine::Settings::BundleIdentifier() + "/" + engine::Settings::Branch() +
                  "/b" + std::to_string(engine::Settings::Build()) + "/" +
                  std::string(engine::BundlesManager::GetPlatform()) + "/";
  }
  return _bundlesUrl;
}

// The callback and the text are taken by value because a coroutine keeps its parameters in its
// frame; references could dangle by the time it resumes.
Steps ResourceLoader::ProgressRoutine(ProgressCallback onProgress, float p, std::string text) {
  if (onProgress) onProgress(p, text);
  co_yield generic::NextFrame();
}

Steps ResourceLoader::Run(ProgressCallback onProgress, model::IErrorHandler* handler) {
  if (_loaded) co_return;
  while (_running) co_yield generic::NextFrame();
  // RunStatic tests _loaded again, so a pass that completed during the wait is reused, while one
  // that stopped on an error is followed by a full pass here.
  co_yield RunStatic(std::move(onProgress), false, handler);
}

Steps ResourceLoader::RunStatic(ProgressCallback onProgress, bool errorStop, model::IErrorHandler* handler) {
  if (_loaded) co_return;
  _running = true;
  // Null unless errorStop is set. The halves raise the flag and return early; with a null pointer
  // they loop until they succeed.
  auto error = errorStop ? std::make_shared<bool>(false) : nullptr;
  auto bundleProgress = std::make_shared<float>(0.0F);
  auto configProgress = std::make_shared<float>(0.0F);
  while (IsBlank(_services.Config->Networking.BackendUrl)) co_yield generic::NextFrame();

  auto bundles = generic::Routine::Make(DownloadBundles(bundleProgress, error, handler));
  auto configs = generic::Routine::Make(DownloadConfigs(configProgress, error, handler));
  Track("load_configs_and_bundles", 0);

  // Tells the two orders apart in the closing event: 1 for side by side, 3 for one after the
  // other, where 2 marks the point between the halves.
  float value = 1;
  if (Onboarding()) {
    while (!bundles->IsFinished()) {
      bundles->MoveNext();
      if (onProgress) onProgress(*bundleProgress, Percent(Text("LOADING_RESOURCES"), *bundleProgress));
      co_yield generic::NextFrame();
    }
    Track("load_configs_and_bundles", 2);
    while (!configs->IsFinished()) {
      configs->MoveNext();
      if (onProgress) onProgress(*configProgress, Percent(Text("UPDATING_CONFIG"), *configProgress));
      co_yield generic::NextFrame();
    }
    value = 3;
  } else {
    // Starts at -1 so that 0% is reported too; after that the callback runs only when the whole
    // percent changes.
    int last = -1;
    while (!bundles->IsFinished() || !configs->IsFinished()) {
      if (!bundles->IsFinished()) bundles->MoveNext();
      if (!configs->IsFinished()) configs->MoveNext();
      co_yield generic::NextFrame();
      if (error && *error) {
        _running = false;
        co_return;
      }
      // The weights add up to 1, so both halves done give the full share. Bundles at 0.5 and files
      // at 1.0 give 0.345 + 0.31 = 0.655, shown as 65%.
      float p = *bundleProgress * 0.69F + *configProgress * 0.31F;
      int percent = static_cast<int>(std::trunc(p * 100.0F));
      if (percent != last) {
        last = percent;
        if (onProgress) onProgress(p, Percent(Text("LOADING_RESOURCES"), p));
      }
    }
  }
  Track("load_configs_and_bundles", value);
  if (onProgress) onProgress(0, Text("STARTING"));

  while (Onboarding()) co_yield generic::NextFrame();
  Track("load_bundles_content", 0);
  while (true) {
    // Fresh for each attempt, so an earlier failure does not count against a retry. The callback
    // holds it by reference, which works because this frame stays suspended here until both
    // routines end.
    bool contentError = false;
    co_yield generic::Wait::All(
        generic::Routine::Make(_services.Bundles->LoadBundlesContent(true,
                                                                     [&contentError, error] {
                                                                       contentError = true;
                                                                       if (error) *error = true;
                                                                     })),
        generic::Routine::Make(ProgressRoutine(onProgress, 0.08F, "")));
    if (error && *error) {
      _running = false;
      co_return;
    }
    if (!contentError) break;
    if (handler) co_yield handler->ShowError(std::nullopt, Text("APK_DOWNLOAD_ERR_DATA_SAVE_MSG"));
  }
  Track("load_bundles_content", 1);
  co_yield ProgressRoutine(onProgress, 0.1F, "");
  Track("load_bundles_content", 2);
  // No yield lies between these two assignments, so a waiting Run cannot see the pass ended but
  // not yet loaded.
  _running = false;
  _loaded = true;
}

Steps ResourceLoader::DownloadBundles(std::shared_ptr<float> progress, std::shared_ptr<bool> error,
                                      model::IErrorHandler* handler) {
  platform::Preferences& prefs = *_services.Prefs;
  // The engine keeps no bundle cache besides the device copies, so there is nothing older to clear;
  // the mark still records that this installation has been through it.
  if (!prefs.HasKey(CacheKey)) prefs.SetInt(CacheKey, 1);
  engine::BundlesManager& manager = *_services.Bundles;
  while (true) {
    co_yield manager.LoadBundlesData(BundlesUrl());
    if (manager.TotalBundles()) break;
    // The error is shown, or a frame passed, before the flag is looked at, so a retry without a
    // handler still gives way to other routines.
    if (handler) {
      co_yield handler->ShowError(std::nullopt, std::nullopt);
    } else {
      co_yield generic::NextFrame();
    }
    if (error) {
      *error = true;
      co_return;
    }
  }
  auto total = manager.TotalBundles();
  double totalSize = total->GetTotalSize();
  double done = 0;
  for (const auto& [key, data] : total->Datas) {
    auto loadedSize = std::make_shared<int>(0);
    auto routine = generic::Routine::Run(LoadOrDownloadBundle(key, data.Size, error, loadedSize, handler));
    while (!routine->IsFinished()) {
      // Weighs bundles by size: with 30 done, 10 of the current one loaded and a total of 80, the
      // share is 0.5. The test avoids dividing by zero when the listed sizes add up to nothing.
      if (totalSize > 0) *progress = static_cast<float>((done + *loadedSize) / totalSize);
      co_yield generic::NextFrame();
      routine->MoveNext();
    }
    if (error && *error) co_return;
    done += data.Size;
  }
  *progress = 1;
  Track("load_bundles_fin", 0);
  // Comes after the loop, when each listed bundle has reported itself ready.
  manager.SetBaseBundle(BaseBundle);
}

Steps ResourceLoader::LoadOrDownloadBundle(std::string bundleKey, int bundleSize, std::shared_ptr<bool> error,
                                           std::shared_ptr<int> sizeLoaded, model::IErrorHandler* handler) {
  engine::BundlesManager& manager = *_services.Bundles;
  while (true) {
    auto download = generic::Routine::Run(manager.LoadOrDownloadBundle(bundleKey, BundlesUrl()));
    engine::Bundle& bundle = manager.InitBundle(bundleKey);
    bool failed = false;
    // The bundle's status decides the outcome, not the end of the download routine: after a
    // routine finishes, the loop still polls until the status says ready or failed. For a bundle
    // of size 200, a progress of 0.25 counts as 50.
    while (true) {
      if (bundle.Status == engine::BundleStatus::Error) {
        failed = true;
        break;
      }
      *sizeLoaded = static_cast<int>(bundle.Progress * static_cast<float>(bundleSize));
      co_yield generic::NextFrame();
      if (!download->IsFinished()) download->MoveNext();
      if (bundle.Status == engine::BundleStatus::Completed || bundle.Status == engine::BundleStatus::Saved ||
          bundle.Status == engine::BundleStatus::Available) {
        *sizeLoaded = bundleSize;
        co_return;
      }
    }
    if (!failed) co_return;
    Track("load_bundle_" + bundleKey, bundle.Progress, bundle.ErrorMessage);
    if (handler) {
      co_yield handler->ShowError(std::nullopt, std::nullopt);
    } else {
      co_yield generic::NextFrame();
    }
    if (error) {
      *error = true;
      co_return;
    }
  }
}

Steps ResourceLoader::DownloadConfigs(std::shared_ptr<float> progress, std::shared_ptr<bool> error,
                                      model::IErrorHandler* handler) {
  ContentDownloader& content = *_services.Content;
  model::NetworkingParams& params = *_services.Params;
  int k = 0;
  // Fewer parallel routines are asked for while the onboarding game is on screen. The number is
  // fixed for the whole call, whereas the wait flag below is read anew for each attempt.
  int routines = Onboarding() ? 10 : 20;
  while (true) {
    ++k;
    Track("load_configs_start", static_cast<float>(k));
    std::optional<model::NetworkingException> failure;
    bool wait = Onboarding();
    co_yield content.DownloadServerFiles(
        _services.Filter, [&failure](model::NetworkingException e) { failure = std::move(e); },
        [&content, progress] {
          *progress = content.DataSize >= 1 ? static_cast<float>(content.Progress) / content.DataSize : 0.0F;
        },
        wait, routines);
    if (failure) {
      Track("load_configs_error", static_cast<float>(k),
            failure->Message() + "\n\n\n" + failure->ServerErrorMessage.value_or(""));
      if (handler) {
        co_yield handler->HandleError(*failure);
      } else {
        co_yield generic::NextFrame();
      }
      if (error) {
        *error = true;
        co_return;
      }
      continue;
    }
    // A download without an error is not enough: the content now held must carry the hash that the
    // bootstrap announced. A mismatch, or either record missing, calls no handler and leaves the
    // error flag alone; the loop just tries again after a second.
    if (params.CurrentContentData && params.BootstrapContentData &&
        params.CurrentContentData->Hash == params.BootstrapContentData->Hash) {
      Track("load_configs_finished", static_cast<float>(k));
      co_return;
    }
    co_yield generic::Wait::Seconds(1.0);
    Track("load_configs_bad", static_cast<float>(k));
  }
}

}  // namespace orvik::app
