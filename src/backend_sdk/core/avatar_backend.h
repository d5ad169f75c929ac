#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "backend_sdk/core/task.h"
#include "backend_sdk/core/texture_loader.h"
#include "generic/time/date_time.h"

namespace ostrel {

// Where an avatar address points: the platform's own cache (no address), the web, or a game centre.
enum class UserAvatarSourceType : std::uint8_t { Cache = 0, Web = 1, Gamecenter = 2, Unknown = 3 };

std::string_view UserAvatarSourceTypeName(UserAvatarSourceType type);
// No address is Cache; "http" and "https" are Web, "gamecenter" Gamecenter; anything else is logged
// and Unknown.
UserAvatarSourceType GetAvatarUrlType(const std::optional<std::string>& url);

// The download of one user's picture, made by a platform's back-end and started by the avatar cache.
class IDownloadAvatarTask : public virtual ITaskOf<Texture> {
 public:
  // Runs the download the first time; returns the task.
  virtual IDownloadAvatarTask& Start() = 0;
};

// A platform's way of fetching one user's picture for the avatar cache.
class IUsersAvatarsManagerBackend {
 public:
  virtual ~IUsersAvatarsManagerBackend() = default;
  // An unstarted task, or none for an address kind the platform cannot fetch.
  virtual std::shared_ptr<IDownloadAvatarTask> DownloadingTask(UserAvatarSourceType sourceType,
                                                               const std::string& uuid,
                                                               const std::optional<std::string>& url,
                                                               orvik::generic::DateTime timestamp) = 0;
  virtual void Dispose() {}
};

}  // namespace ostrel
