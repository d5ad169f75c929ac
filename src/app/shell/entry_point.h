#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/app/project_settings.h"
#include "engine/device/quality.h"
#include "model/networking/error_handler.h"
#include "platform/scene/component.h"

namespace orvik::platform {
class SceneOperation;
}

namespace orvik::app {

// The component of the loader scene, the first of the process: it prepares logging, orientation,
// quality and the backend SDK, fetches the bootstrap configuration, logs in and loads the main scene
// side by side, then starts the game on the returning player's road or after the onboarding game.
// Before the game exists it shows the network failures of its own steps, with texts of its own.
class BaseEntryPoint : public platform::Component {
 public:
  BaseEntryPoint();

  static BaseEntryPoint* Instance();
  // Whether a development run shows the developer panel before start-up goes on; off in a normal run.
  static inline bool ShowSandbox = false;

  virtual engine::Project CurrentProject() const = 0;
  // The build's store ids, links and tokens, handed to the process when the road starts.
  std::optional<engine::ProjectRuntimeSettings> _projectRuntimeSettings;

  // The built-in text of `key` in the device's language (English when it has no row); none for an
  // unknown key.
  std::optional<std::string> GetText(std::string_view key);
  // The language rows of the built-in texts.
  static const std::map<std::string, std::map<std::string, std::string>>& Texts();

  static void SetupQuality();
  static void SetupOrientation();
  // Stores the level under "render_quality" and applies it; None stores 0, so that the next start asks
  // the device again.
  static void SetQualityLevel(engine::QualitySettingLevel level);
  static void SetQualityLevel(int level) { SetQualityLevel(static_cast<engine::QualitySettingLevel>(level)); }
  // High on the desktop store edition, Normal elsewhere.
  static engine::QualitySettingLevel GetBaseLevel();
  // In a development run, the developer panel unless it was told to skip itself; it ends when the panel
  // has closed.
  static generic::Steps TryShowSandboxRoutine();
  // The backend SDK's stored user data to the log, secrets left out.
  static void LogUserData();

  void Awake() override;
  void Start() override;

 protected:
  virtual void OnAwake() = 0;
  virtual generic::Steps OnStart() = 0;

 private:
  generic::Steps BaseRoad();
  void InitLoggers();
  void CheckData();
  std::optional<std::map<std::string, std::string>> _locale;
};

class ClickerEntryPoint final : public BaseEntryPoint, public model::IErrorHandler {
 public:
  engine::Project CurrentProject() const override { return engine::Project::Clicker; }
  // The loader's real time when it was first shown, and the main scene's load.
  generic::Steps HandleError(model::NetworkingException exc) override;
  generic::Steps ShowError(std::optional<model::NetworkingException> exc,
                           std::optional<std::string> text) override;
  generic::Steps ShowBanned(model::NetworkingException exc) override;

  // Whether errors may be shown now: not during the new player's road until the game has started.
  bool CanShowError() const { return _canShowError; }
  // How many error messages have been shown.
  int ErrorsShown() const { return _errorsShown; }

  static constexpr float RetryPauseSeconds = 2.0F;

 protected:
  void OnAwake() override {}
  generic::Steps OnStart() override;

 private:
  generic::Steps LoadBootstrapRoutine();
  generic::Steps XelAuthRoutine();
  generic::Steps TinyClickerRoutine();
  static generic::Steps Hide(float p);

  bool _canShowError = false;
  int _errorsShown = 0;
  double _loaderStart = 0;
  std::shared_ptr<platform::SceneOperation> _mainScene;
};

}  // namespace orvik::app
