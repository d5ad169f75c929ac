#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "backend_sdk/core/avatar_backend.h"
#include "backend_sdk/core/avatars.h"
#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/task.h"
#include "backend_sdk/core/users.h"
#include "backend_sdk/standalone/account.h"
#include "generic/time/date_time.h"
#include "platform/image/image.h"

namespace ostrel {

// The users seen so far, by id; shared by the account manager and the users manager.
class UsersCache {
 public:
  std::shared_ptr<UserProxy> GetUser(const std::string& uid) const;
  std::shared_ptr<UserProxy> AddUser(std::shared_ptr<User> user);
  std::vector<std::shared_ptr<UserProxy>> AddUsers(const std::vector<std::shared_ptr<User>>& users);

 private:
  std::shared_ptr<UserProxy> AddLocked(std::shared_ptr<User> user);
  mutable std::mutex _lock;
  std::map<std::string, std::shared_ptr<UserProxy>> _users;
};

// Other players' records from the backend, and their avatar pictures.
class UsersManager final : public UsersManagerBase {
 public:
  explicit UsersManager(UsersCache& cache, IUsersAvatarsManager* avatars = nullptr)
      : UsersManagerBase(avatars), _cache(cache) {}
  UsersCache& Cache() { return _cache; }
  std::shared_ptr<UserProxy> GetUser(const std::string& uid) const { return _cache.GetUser(uid); }
  std::shared_ptr<ITaskOf<UserPtr>> RequestUser(const std::string& uid,
                                                std::optional<Guid> accountId = {}) override;
  std::shared_ptr<ITaskOf<std::vector<UserPtr>>> RequestUsers(const std::vector<std::string>& uids,
                                                              std::optional<Guid> accountId = {}) override;

 private:
  UsersCache& _cache;
};

// Fetches avatar pictures for the avatars manager: a web address is downloaded when the cached file is
// older than it, an absent one is read from the cache; other kinds are not supported here.
class UsersAvatarsManagerBackend final : public IUsersAvatarsManagerBackend {
 public:
  std::shared_ptr<IDownloadAvatarTask> DownloadingTask(UserAvatarSourceType sourceType,
                                                       const std::string& uuid,
                                                       const std::optional<std::string>& url,
                                                       orvik::generic::DateTime timestamp) override;
};

// A user's avatar: fetched into the avatar folder when the cached file is older than the server's
// time, then decoded. A picture that does not decode fails the task.
class DownloadAvatarTask final : public TaskBaseOf<Texture>, public IDownloadAvatarTask {
 public:
  IDownloadAvatarTask& Start() override {
    TaskBase::Start();
    return *this;
  }
  DownloadAvatarTask(std::string userId, std::optional<std::string> url,
                     orvik::generic::DateTime serverTimeStamp)
      : _userId(std::move(userId)), _url(std::move(url)), _serverTimeStamp(serverTimeStamp) {}
  static std::filesystem::path CacheDir();
  // Empty for an id that is no plain file name.
  std::filesystem::path FilePath() const;
  bool LatestInCache() const;

 protected:
  void StartTask() override;

 private:
  std::string _userId;
  std::optional<std::string> _url;
  orvik::generic::DateTime _serverTimeStamp;
};

}  // namespace ostrel
