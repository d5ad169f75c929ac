#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/android/java_bridge.h"
#include "backend_sdk/core/users.h"

namespace ostrel::android {

class AndroidUsersManager;

// A user record read from one of the library's Java user objects.
class AndroidUser final : public UserBase {
 public:
  AndroidUser(std::string id, std::optional<std::string> avatarUrl, orvik::generic::DateTime avatarTimestamp,
              std::weak_ptr<AndroidUsersManager> manager)
      : UserBase(std::move(id), std::move(avatarUrl), avatarTimestamp), _manager(std::move(manager)) {}
  // The users manager's avatar for this id; the placeholder once the manager is gone.
  AvatarTexture GetAvatar(const AvatarTexture& placeholder = {}) const override;

 private:
  std::weak_ptr<AndroidUsersManager> _manager;
};

// Players' records through the library's users manager; one proxy an id for the manager's life, so
// that every later answer about a player updates the object its holders already have.
class AndroidUsersManager final : public UsersManagerBase,
                                  public std::enable_shared_from_this<AndroidUsersManager> {
 public:
  AndroidUsersManager(JavaRef manager, IUsersAvatarsManager* avatars)
      : UsersManagerBase(avatars), _manager(std::move(manager)) {}

  std::shared_ptr<ITaskOf<UserPtr>> RequestUser(const std::string& uid,
                                                std::optional<Guid> accountId = {}) override;
  std::shared_ptr<ITaskOf<std::vector<UserPtr>>> RequestUsers(const std::vector<std::string>& uids,
                                                              std::optional<Guid> accountId = {}) override;

  // The proxy of the Java user's id, made or brought up to date; a user without an id is kept under
  // the empty GUID's text. Any thread: the library's callbacks call it.
  std::shared_ptr<UserProxy> UpdateUser(const JavaRef& javaUser);

 private:
  JavaRef _manager;
  std::mutex _lock;
  std::map<std::string, std::shared_ptr<UserProxy>> _users;
};

}  // namespace ostrel::android
