#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/bootstrap/bootstrap_task.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"

namespace orvik::engine {
class BundlesManager;
}
namespace orvik::platform {
class Preferences;
}
namespace orvik::model {
class IErrorHandler;
class NetworkingParams;
}  // namespace orvik::model

namespace orvik::app {

class BootstrapConfig;
class ContentDownloader;

// What the resource load needs besides the content download: the bundle registry, the preferences
// store (written directly) and the onboarding game's state.
struct ResourceServices {
  ContentDownloader* Content = nullptr;
  engine::BundlesManager* Bundles = nullptr;
  model::NetworkingParams* Params = nullptr;
  const BootstrapConfig* Config = nullptr;
  platform::Preferences* Prefs = nullptr;
  StartupTrack Track;
  // The onboarding game is on screen, and it was not skipped.
  std::function<bool()> OnboardingShowing;
  // Which listed content files the game wants.
  std::function<bool(const std::string&)> Filter;
  // The text of a start-up key, before the game's localisation exists.
  std::function<std::string(const std::string&)> Text;
};

// Loads the asset bundles and the content files once per process, side by side (one after the other
// under the onboarding game), reporting progress and retrying each failure behind the error handler.
class ResourceLoader final : public generic::Tracked {
 public:
  using ProgressCallback = std::function<void(float progress, const std::string& text)>;
  static constexpr const char* CacheKey = "bundles_cache_cleared";
  static constexpr const char* BaseBundle = "clicker_base";

  explicit ResourceLoader(ResourceServices services) : _services(std::move(services)) {}

  bool Running() const { return _running; }
  bool Loaded() const { return _loaded; }

  // The task's run: waits for a pass already under way, then makes its own unless one completed.
  generic::Steps Run(ProgressCallback onProgress, model::IErrorHandler* handler);
  // One pass. With `errorStop` the first error ends it (the entry point's run, with no handler);
  // otherwise every error is shown through `handler` and retried.
  generic::Steps RunStatic(ProgressCallback onProgress, bool errorStop, model::IErrorHandler* handler);

  // The build's bundle folder on the bundle server.
  std::string BundlesUrl();

  // The halves of a pass; `error` set ends them early, `progress` is the share done.
  generic::Steps DownloadBundles(std::shared_ptr<float> progress, std::shared_ptr<bool> error,
                                 model::IErrorHandler* handler);
  generic::Steps LoadOrDownloadBundle(std::string bundleKey, int bundleSize, std::shared_ptr<bool> error,
                                      std::shared_ptr<int> sizeLoaded, model::IErrorHandler* handler);
  generic::Steps DownloadConfigs(std::shared_ptr<float> progress, std::shared_ptr<bool> error,
                                 model::IErrorHandler* handler);

 private:
  static generic::Steps ProgressRoutine(ProgressCallback onProgress, float p, std::string text);
  bool Onboarding() const { return _services.OnboardingShowing && _services.OnboardingShowing(); }
  void Track(const std::string& state, float value, const std::string& error = {}) const;
  std::string Text(const std::string& key) const;

  ResourceServices _services;
  std::string _bundlesUrl;
  bool _running = false;
  bool _loaded = false;
};

}  // namespace orvik::app
