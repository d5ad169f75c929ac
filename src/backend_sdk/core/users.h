#pragma once

#include <functional>
#include <memory>
#include <mutex>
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

// The fields every platform's user record holds, and their JSON form.
class UserBase : public IUser {
 public:
  UserBase() = default;
  UserBase(std::string id, std::optional<std::string> avatarUrl, orvik::generic::DateTime avatarTimestamp)
      : _id(std::move(id)), _avatarUrl(std::move(avatarUrl)), _avatarTimestamp(avatarTimestamp) {}

  std::string Id() const override { return _id; }
  std::optional<std::string> AvatarURL() const override { return _avatarUrl; }
  orvik::generic::DateTime AvatarTimestamp() const override { return _avatarTimestamp; }
  // {"uid", "avatar_url", "avatar_updated_at"}, compact.
  std::string ToJSON() const override;
  std::string ToString() const { return ToJSON(); }

  // The JSON form of any user record; an empty record for none.
  static orvik::generic::Json ToJson(const IUser* user);

 private:
  std::string _id;
  std::optional<std::string> _avatarUrl;
  orvik::generic::DateTime _avatarTimestamp;
};

// The user object the SDK hands out: it keeps its identity while the record behind it is replaced,
// so that holders see later answers about the same id. Any thread.
class UserProxy final : public IUser {
 public:
  using UpdatedHandler = std::function<void(IUser&)>;
  explicit UserProxy(UserPtr user) : _user(std::move(user)) {}

  UserPtr Get() const;
  // Keeps the current record when `user` holds the same values; otherwise replaces it and tells the
  // `Updated` handlers, on the calling thread.
  void Update(UserPtr user);
  void OnUpdated(UpdatedHandler handler);

  std::string Id() const override { return Get()->Id(); }
  std::optional<std::string> AvatarURL() const override { return Get()->AvatarURL(); }
  orvik::generic::DateTime AvatarTimestamp() const override { return Get()->AvatarTimestamp(); }
  AvatarTexture GetAvatar(const AvatarTexture& placeholder = {}) const override {
    return Get()->GetAvatar(placeholder);
  }
  std::string ToJSON() const override { return Get()->ToJSON(); }

 private:
  mutable std::mutex _lock;
  UserPtr _user;
  std::vector<UpdatedHandler> _updated;
};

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
  void Keep(std::shared_ptr<ITask> task, std::vector<std::string> uids);

  IUsersAvatarsManager* _avatars;
  std::set<std::string> _requestedUsersForAvatars;
  std::vector<std::shared_ptr<ITask>> _avatarRequests;
};

}  // namespace ostrel
