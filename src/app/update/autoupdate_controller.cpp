/*
 * Runs a self-update as a chain of coroutines. A version label becomes a package name, Download
 * streams the body through FileDownload into a partial file, and only a complete body is renamed
 * to the path that StartUpdate passes to the install callback. The outer routine loops over these
 * steps, using the existence of the package file to decide between downloading and installing. The
 * clean-up goes the other way: it reads versions back from file names and compares them with the
 * running build.
 */
#include "app/update/autoupdate_controller.h"

#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <vector>

#include "engine/settings/build_settings.h"
#include "engine/split/platform_split.h"
#include "generic/routines/routine_executor.h"
#include "generic/text/parsing.h"
#include "model/networking/error_handler.h"
#include "platform/http/http_client.h"
#include "platform/storage/atomic_file.h"
#include "platform/system/log.h"

namespace orvik::app {

namespace fs = std::filesystem;

namespace {

// The parts of a version label, or none when one is not a whole number.
std::optional<std::vector<std::int32_t>> VersionParts(std::string_view text) {
  // An empty text gives an empty list, not none, so callers that need at least one part must check
  // for that themselves.
  std::vector<std::int32_t> parts;
  if (text.empty()) return parts;
  std::size_t start = 0;
  // Each pass takes the text up to the next dot, and the part with no dot after it ends the loop:
  // "1.20.3" gives 1, 20 and 3.
  while (true) {
    std::size_t dot = text.find('.', start);
    auto part = generic::try_parse::ToInt(
        text.substr(start, dot == std::string_view::npos ? text.npos : dot - start));
    if (!part) return std::nullopt;
    parts.push_back(*part);
    if (dot == std::string_view::npos) return parts;
    start = dot + 1;
  }
}

// Writes the body into a temporary file beside the package; the package itself appears only by a
// rename once the whole body is there.
class FileDownload final : public platform::DownloadHandler {
 public:
  // When the file can't be opened, the handle stays null, and both Receive and Close then report
  // failure.
  explicit FileDownload(const fs::path& path) : _path(path), _file(std::fopen(path.c_str(), "wb")) {}
  ~FileDownload() override { Close(); }
  bool Receive(platform::ByteView chunk) override {
    if (!_file) return false;
    _bytes += chunk.size();
    return std::fwrite(chunk.data(), 1, chunk.size(), _file) == chunk.size();
  }
  void Begin(std::optional<std::uint64_t> length) override { _announced = length; }
  // Forces the data to disk before the caller renames the file. The handle is closed even when the
  // flush fails, and is then nulled, so the destructor's second call does nothing.
  bool Close() {
    if (!_file) return false;
    bool ok = std::fflush(_file) == 0 && ::fsync(::fileno(_file)) == 0;
    ok = std::fclose(_file) == 0 && ok;
    _file = nullptr;
    return ok;
  }
  std::uint64_t Bytes() const { return _bytes; }
  std::optional<std::uint64_t> Announced() const { return _announced; }
  std::string RefusalReason() const override { return "The package can't be written to " + _path.string(); }

 private:
  fs::path _path;
  std::FILE* _file;
  std::uint64_t _bytes = 0;
  std::optional<std::uint64_t> _announced;
};

}  // namespace

std::optional<std::string> AutoupdateController::PackageName(std::string_view version) {
  auto parts = VersionParts(version);
  // The character check stands beside the number check to keep signs and path separators out of
  // the name: "1.20" becomes "1.20.apk", while "-1" or an empty label gives none.
  if (!parts || parts->empty() || version.find_first_not_of("0123456789.") != std::string_view::npos)
    return std::nullopt;
  return std::string(version) + ".apk";
}

void AutoupdateController::TryUpdate(generic::IRoutineExecutor& executor, std::string version) {
  executor.StartRoutine(TryUpdateRoutine(std::move(version)));
}

void AutoupdateController::StartUpdate() {
  if (_services.Install) {
    // An exception from the installer is logged and goes no further, so the update routine lives
    // on and can show its error and try again.
    try {
      _services.Install(_apkPath);
    } catch (const std::exception& e) {
      platform::LogWarning(std::string("[AutoupdateController] ") + e.what());
    }
  }
}

generic::Steps AutoupdateController::ShowError() {
  auto text = [this](const char* key) { return _services.Text ? _services.Text(key) : std::string(key); };
  if (_services.ErrorHandler) {
    co_yield _services.ErrorHandler->ShowError(std::nullopt, text("APK_DOWNLOAD_ERR_MSG"));
  } else {
    // Without a handler there is no dialog to wait for, and this pause keeps the caller's endless
    // loop from spinning.
    co_yield generic::Wait::Seconds(RetryPause);
  }
}

// Reports its result through the shared flag, because a coroutine of steps has no return value to
// give its caller. The flag is written once, at the end, and the strings are taken by value so
// that they live in the coroutine's frame across the waits.
generic::Steps AutoupdateController::Download(std::string url, std::shared_ptr<bool> installed) {
  fs::path partial = _apkPath;
  partial += ".part";
  std::error_code error;
  // Clears what an interrupted download may have left; a missing file is no error here.
  fs::remove(partial, error);
  // This routine keeps its own share of the handler, since it closes the file and reads the byte
  // counts after the request has been moved away.
  auto handler = std::make_shared<FileDownload>(partial);
  platform::HttpRequest request;
  request.url = url;
  request.downloadHandler = handler;
  if (_services.Progress) _services.Progress(0, "");
  auto transfer = _services.Http->Send(std::move(request));
  // Polls five times a second. The percentage is cut, not rounded, so a progress of 0.999 shows as
  // 99%.
  while (!transfer->IsDone()) {
    float progress = transfer->DownloadProgress();
    std::string label = _services.Text ? _services.Text("APK_DOWNLOAD_PROGRESS") : "APK_DOWNLOAD_PROGRESS";
    if (_services.Progress)
      _services.Progress(progress,
                         label + " " + std::to_string(static_cast<int>(std::trunc(progress * 100))) + "%");
    co_yield generic::Wait::Seconds(0.2);
  }
  if (_services.Progress) _services.Progress(1, "");
  // Closing comes before the checks and the rename, so a body that could not be flushed to disk
  // counts as incomplete.
  bool closed = handler->Close();
  // Only a whole package reaches the installer: the transfer succeeded, the body is as long as the
  // server said, and it is large enough to be one.
  bool complete = closed && transfer->Result().Succeeded() && handler->Bytes() >= MinPackageBytes &&
                  (!handler->Announced() || *handler->Announced() == handler->Bytes());
  if (complete) {
    // Both names are in the same folder, so the package appears under its final name in one step.
    // A failed rename makes the whole download count as failed.
    fs::rename(partial, _apkPath, error);
    complete = !error;
  }
  // After a successful rename nothing is left under this name; after a failure this drops the
  // unusable body.
  fs::remove(partial, error);
  *installed = complete;
}

// Returns only for a bad label; otherwise it loops for good. A failed download shows the error and
// is tried again. After an install attempt the loop finds the package still on disk, skips the
// download and offers the installer again.
generic::Steps AutoupdateController::TryUpdateRoutine(std::string version) {
  auto name = PackageName(version);
  if (!name) {
    platform::LogError("[AutoupdateController] Not a version label: " + version);
    co_return;
  }
  _apkPath = _services.Folder / *name;
  while (true) {
    auto installed = std::make_shared<bool>(false);
    std::error_code error;
    if (fs::exists(_apkPath, error)) {
      *installed = true;
    } else {
      // The address is asked for on every try, so one that becomes known later is picked up. While
      // it is empty, only the error is shown.
      std::string base = _services.UpdateUrl ? _services.UpdateUrl() : std::string();
      if (!base.empty()) co_yield Download(base + "/" + *name, installed);
      if (!*installed) co_yield ShowError();
    }
    if (*installed) {
      StartUpdate();
      co_yield generic::Wait::Seconds(0.3);
      co_yield ShowError();
    }
  }
}

void AutoupdateController::RemoveOld(std::string_view appVersion) {
  auto app = VersionParts(appVersion);
  if (!app) return;
  std::error_code error;
  for (fs::directory_iterator it(_services.Folder, error), end; !error && it != end; it.increment(error)) {
    // Partial downloads end in ".part" and are passed over here.
    if (it->path().extension() != ".apk") continue;
    auto parts = VersionParts(it->path().stem().string());
    // A name that is not a version ends the clean-up.
    if (!parts) return;
    // Parts are compared from the left and the first difference decides, as numbers: against 1.10,
    // package 1.9 goes and 1.11 stays. An equal version goes too, as does a shorter one whose
    // parts all match, while 1.10.1 stays because it has a part more.
    bool remove = true;
    for (std::size_t i = 0; i < parts->size(); ++i) {
      if (i >= app->size()) {
        remove = false;
        break;
      }
      if ((*parts)[i] != (*app)[i]) {
        remove = (*parts)[i] < (*app)[i];
        break;
      }
    }
    // Kept apart from the iterator's error, which ends the loop, so one file that can't be deleted
    // doesn't stop the rest.
    std::error_code removeError;
    if (remove) fs::remove(it->path(), removeError);
  }
}

bool ClearAutoupdateTask::IsSupported() {
  return engine::SplitBase::CurrentPlatform() == engine::Platform::AndroidStandalone;
}

generic::Steps ClearAutoupdateTask::Run(std::shared_ptr<TaskArguments>) { return RunStatic(Controller); }

generic::Steps ClearAutoupdateTask::RunStatic(AutoupdateController* controller) {
  // The running version is the build number here, a list of one part. Support is checked again
  // because this static entry can be called without asking Supported first.
  if (controller && IsSupported()) controller->RemoveOld(std::to_string(engine::Settings::Build()));
  co_return;
}

}  // namespace orvik::app
