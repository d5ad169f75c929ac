#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/startup/initialization_task.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"

namespace orvik::generic {
class IRoutineExecutor;
}
namespace orvik::model {
class IErrorHandler;
}
namespace orvik::platform {
class HttpClient;
}

namespace orvik::app {

// Updates a build that no store distributes: downloads the package of the required version into the
// data folder and hands it to the system's installer, and later removes packages that are not newer
// than the running version.
class AutoupdateController final : public generic::Tracked {
 public:
  static constexpr const char* InstallPermission = "android.permission.REQUEST_INSTALL_PACKAGES";
  // A smaller body is not a package.
  static constexpr std::uint64_t MinPackageBytes = 1'000'000;
  // The pause before a download is tried again.
  static constexpr double RetryPause = 1.0;

  struct Services {
    platform::HttpClient* Http = nullptr;
    std::filesystem::path Folder;
    // The address the packages are downloaded from; empty when the bootstrap gave none.
    std::function<std::string()> UpdateUrl;
    // Hands a package to the platform's installer; the desktop build has none.
    std::function<void(const std::filesystem::path& package)> Install;
    // The download error the player confirms before the next try.
    model::IErrorHandler* ErrorHandler = nullptr;
    std::function<void(float progress, const std::string& text)> Progress;
    std::function<std::string(const std::string& key)> Text;
  };

  explicit AutoupdateController(Services services) : _services(std::move(services)) {}

  // The file name of a version's package; none for a label that is not dot-separated digits, so that
  // the text a server sends never names another file.
  static std::optional<std::string> PackageName(std::string_view version);

  void TryUpdate(generic::IRoutineExecutor& executor, std::string version);
  // Runs until the process ends: the installer replaces the application or the player quits.
  generic::Steps TryUpdateRoutine(std::string version);
  void StartUpdate();
  generic::Steps ShowError();
  // Deletes every package that is not newer than `appVersion`.
  void RemoveOld(std::string_view appVersion);

  const std::filesystem::path& ApkPath() const { return _apkPath; }

 private:
  // One download into a temporary file; true once a complete package is at `_apkPath`.
  generic::Steps Download(std::string url, std::shared_ptr<bool> installed);

  Services _services;
  std::filesystem::path _apkPath;
};

// Removes packages of an earlier self-update; only the builds that update themselves have any.
class ClearAutoupdateTask final : public InitializationTask {
 public:
  static bool IsSupported();
  bool Supported() const override { return IsSupported(); }
  TaskType Type() const override { return TaskType::ClearAutoupdate; }
  generic::Steps Run(std::shared_ptr<TaskArguments> args) override;

  // The controller of the run; the application sets it.
  static inline AutoupdateController* Controller = nullptr;
  static generic::Steps RunStatic(AutoupdateController* controller);
};

}  // namespace orvik::app
