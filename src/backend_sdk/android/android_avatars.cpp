/*
 * Downloads avatars through a Java downloader and turns the resulting files into textures. The
 * backend makes one task per request; starting it calls the library on the UI thread, and the
 * listener proxy brings back a path or an error. A path leads to a second, inner task for the
 * texture loader, whose outcome finishes the outer one.
 */
#include "backend_sdk/android/android_avatars.h"

#include "backend_sdk/android/android_helper.h"
#include "backend_sdk/core/log.h"

namespace ostrel::android {

namespace {

// One avatar download: the library's call on the UI thread, then the file loaded on the main thread.
class AndroidDownloadAvatarTask final : public TaskBaseOf<Texture>, public IDownloadAvatarTask {
 public:
  IDownloadAvatarTask& Start() override {
    TaskBase::Start();
    return *this;
  }
  AndroidDownloadAvatarTask(JavaRef downloader, std::string uuid, std::optional<std::string> url,
                            orvik::generic::DateTime timestamp)
      : _downloader(std::move(downloader)),
        _uuid(std::move(uuid)),
        _url(std::move(url)),
        _timestamp(timestamp) {}
  std::string Describe() const override { return "DownloadAvatarTask"; }

 protected:
  void StartTask() override {
    // shared_from_this needs the task to be owned by a shared_ptr, as DownloadingTask makes it.
    // The strong capture keeps it alive until the UI thread has run the call.
    auto self = std::dynamic_pointer_cast<AndroidDownloadAvatarTask>(shared_from_this());
    Bridge().RunOnUiThread([self] {
      try {
        self->CallLibrary();
      } catch (const std::exception& e) {
        self->FinishUnsuccessfully(e.what());
      }
    });
  }

 private:
  void CallLibrary() {
    // The task owns the proxy and the proxy holds these callbacks, so a strong pointer would form
    // a cycle and neither would be freed. If the task is gone when the answer comes, the answer is
    // dropped.
    std::weak_ptr<AndroidDownloadAvatarTask> weak =
        std::dynamic_pointer_cast<AndroidDownloadAvatarTask>(shared_from_this());
    _proxy = std::make_shared<AvatarListenerProxy>(
        [weak](std::optional<std::string> path) {
          auto task = weak.lock();
          if (!task) return;
          if (!path) {
            // No file counts as success with a null texture, so callers must check the result even
            // then.
            task->FinishSuccessfully(nullptr);
            return;
          }
          task->LoadFile(*path);
        },
        [weak](std::string error) {
          if (auto task = weak.lock()) task->FinishUnsuccessfully(std::move(error));
        });
    JavaRef date = AndroidHelper::ConvertDateTime(_timestamp);
    JavaValue url = _url ? JavaValue(*_url) : JavaValue();
    Bridge().Call(_downloader, "downloadAvatar", {_uuid, url, date, Bridge().MakeProxy(_proxy)});
    if (date) Bridge().Release(date);
  }

  // On the main thread: the file becomes this task's picture, or its failure.
  void LoadFile(const std::string& path) {
    auto self = std::dynamic_pointer_cast<AndroidDownloadAvatarTask>(shared_from_this());
    auto load = std::make_shared<FileTask>();
    // Registered before the load begins, so one that finishes inside LoadFile is still noticed.
    // Capturing `self` keeps the outer task alive meanwhile.
    load->NotifyWhenFinished([self](ITask& done) {
      auto& file = dynamic_cast<FileTask&>(done);
      // A load counts only with the success flag, a texture and no error text; lacking one of
      // them, the task fails.
      if (file.Success() && file.Result() && file.ErrorMessage().empty()) {
        self->FinishSuccessfully(file.Result());
      } else {
        self->FinishUnsuccessfully(file.ErrorMessage());
      }
    });
    TextureLoader::LoadFile(path, load, false);
  }

  class FileTask final : public TaskBaseOf<Texture> {
   protected:
    // Nothing to start: the texture loader does the work for this task.
    void StartTask() override {}
  };

  JavaRef _downloader;
  std::string _uuid;
  std::optional<std::string> _url;
  orvik::generic::DateTime _timestamp;
  std::shared_ptr<AvatarListenerProxy> _proxy;
};

}  // namespace

// Returns the action for a listener method instead of running it, and none for an unknown name.
// The path or message is taken from `args` now, and the callback is copied, so the action needs
// neither the Java arguments nor this proxy.
std::optional<std::function<void()>> AvatarListenerProxy::GetCallback(const std::string& method,
                                                                      const JavaArgs& args) {
  if (method == "onDownloadSucceeded") {
    std::optional<std::string> path;
    if (JavaRef file = args.empty() ? nullptr : ObjectOf(args[0])) {
      path = TextOf(Bridge().Call(file, "getAbsolutePath", {}));
    }
    auto onFile = _onFile;
    return [onFile, path] { onFile(path); };
  }
  if (method == "onDownloadFailed") {
    std::string message = args.empty() ? std::string("<no error message>") : FailureText(args);
    auto onFailed = _onFailed;
    return [onFailed, message] { onFailed(message); };
  }
  return std::nullopt;
}

AndroidAvatarsBackend::AndroidAvatarsBackend()
    : _avatarDownloader(Bridge().NewObject("users.AvatarDownloader", {})) {}

std::shared_ptr<IDownloadAvatarTask> AndroidAvatarsBackend::DownloadingTask(
    UserAvatarSourceType sourceType, const std::string& uuid, const std::optional<std::string>& url,
    orvik::generic::DateTime timestamp) {
  // Other sources get null instead of a failing task, so the caller must check before starting it.
  if (sourceType != UserAvatarSourceType::Cache && sourceType != UserAvatarSourceType::Web) {
    Log::Info("Avatar type " + std::string(UserAvatarSourceTypeName(sourceType)) + " not supported");
    return nullptr;
  }
  return std::make_shared<AndroidDownloadAvatarTask>(_avatarDownloader, uuid, url, timestamp);
}

void AndroidAvatarsBackend::Dispose() {
  // Also run by the destructor: clearing the reference makes a repeated call harmless, and
  // HasBridge covers a bridge that is already gone.
  if (_avatarDownloader && HasBridge()) Bridge().Release(_avatarDownloader);
  _avatarDownloader = nullptr;
}

}  // namespace ostrel::android
