#pragma once

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "backend_sdk/core/avatars.h"
#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/json_builder.h"
#include "backend_sdk/core/task.h"
#include "generic/time/date_time.h"

namespace ostrel {

// A backend player's public record: id, avatar address and when the avatar last changed.
class IUser : public IJsonable {
 public:
  virtual std::string Id() const = 0;
  virtual std::optional<std::string> AvatarURL() const = 0;
  virtual orvik::generic::DateTime AvatarTimestamp() const = 0;
  // The avatar at the placeholder's size, filled in when the picture arrives.
  virtual AvatarTexture GetAvatar(const AvatarTexture& placeholder = {}) const = 0;
};
using UserPtr = std::shared_ptr<IUser>;

// The same id, the same avatar address and the same avatar instant.
bool SameUserRecord(const IUser& a, const IUser& b);

// Players' records by id, and their avatars as textures that fill in later.
class IUsersManager {
 public:
  virtual ~IUsersManager() = default;
  virtual std::shared_ptr<ITaskOf<UserPtr>> RequestUser(const std::string& uid,
                                                        std::optional<Guid> accountId = {}) = 0;
  virtual std::shared_ptr<ITaskOf<std::vector<UserPtr>>> RequestUsers(const std::vector<std::string>& uids,
                                                                      std::optional<Guid> accountId = {}) = 0;
  virtual AvatarTexture GetUserAvatar(const std::string& uid, const AvatarTexture& placeholder = {}) = 0;
  // Each distinct id once, in the order first asked for.
  virtual std::vector<std::pair<std::string, AvatarTexture>> GetUserAvatars(
      const std::vector<std::string>& uids, const AvatarTexture& placeholder = {}) = 0;
  virtual void ReleaseUserAvatar(const AvatarTexture& texture) = 0;
  virtual void ReleaseUserAvatars(const std::vector<AvatarTexture>& textures) = 0;
};

// The avatar half of a users manager, the same on every platform: the platforms fetch the records.
// Main thread only.
class UsersManagerBase : public IUsersManager {
 public:
  explicit UsersManagerBase(IUsersAvatarsManager* avatars) : _avatars(avatars) {}

  // The user's record is asked for first when its avatar address is not known yet. The placeholder
  // itself without an avatars manager.
  AvatarTexture GetUserAvatar(const std::string& uid, const AvatarTexture& placeholder = {}) override;
  // One request for all the records not known yet; the textures fill in later.
  std::vector<std::pair<std::string, AvatarTexture>> GetUserAvatars(
      const std::vector<std::string>& uids, const AvatarTexture& placeholder = {}) override;
  void ReleaseUserAvatar(const AvatarTexture& texture) override;
  void ReleaseUserAvatars(const std::vector<AvatarTexture>& textures) override;
  void RegisterUserAvatar(const UserPtr& user);
  void RegisterUserAvatars(const std::vector<UserPtr>& users);

 protected:
  IUsersAvatarsManager* AvatarsManager() const { return _avatars; }

 private:
  IUsersAvatarsManager* _avatars;
  std::set<std::string> _requestedUsersForAvatars;
};

}  // namespace ostrel
