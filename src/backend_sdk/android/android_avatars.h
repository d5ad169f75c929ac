#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "backend_sdk/android/listener_proxies.h"
#include "backend_sdk/core/avatar_backend.h"

namespace ostrel::android {

// users.AvatarListener: the library's downloaded file, or why it could not fetch one.
class AvatarListenerProxy final : public OstrelJavaProxy {
 public:
  // `onFile` gets the picture's path, or none when the library had no file to give.
  AvatarListenerProxy(std::function<void(std::optional<std::string>)> onFile,
                      std::function<void(std::string)> onFailed)
      : OstrelJavaProxy("users.AvatarListener", true),
        _onFile(std::move(onFile)),
        _onFailed(std::move(onFailed)) {}

 protected:
  std::optional<std::function<void()>> GetCallback(const std::string& method, const JavaArgs& args) override;
  std::string Name() const override { return "AvatarListenerProxy"; }

 private:
  std::function<void(std::optional<std::string>)> _onFile;
  std::function<void(std::string)> _onFailed;
};

// Fetches avatars through the library's avatar downloader and loads the files it leaves.
class AndroidAvatarsBackend final : public IUsersAvatarsManagerBackend {
 public:
  AndroidAvatarsBackend();
  ~AndroidAvatarsBackend() override { Dispose(); }

  std::shared_ptr<IDownloadAvatarTask> DownloadingTask(UserAvatarSourceType sourceType,
                                                       const std::string& uuid,
                                                       const std::optional<std::string>& url,
                                                       orvik::generic::DateTime timestamp) override;
  void Dispose() override;

 private:
  JavaRef _avatarDownloader;
};

}  // namespace ostrel::android
