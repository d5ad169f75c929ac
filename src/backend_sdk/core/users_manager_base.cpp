/*
 * Writes user records as JSON, swaps the record behind a shared user object, and ties record
 * requests to the avatar cache. An avatar request returns the cache's texture at once and asks for
 * the record only when the address is unknown and no request for that id is running. The address
 * reaches the cache through RegisterUserAvatar, after which textures already handed out can fill
 * in.
 */
#include <algorithm>

#include "backend_sdk/core/users.h"

#include "backend_sdk/core/json_utils.h"

namespace ostrel {

using orvik::generic::Json;

std::string UserBase::ToJSON() const { return orvik::generic::WriteJson(ToJson(this)); }

Json UserBase::ToJson(const IUser* user) {
  Json json = Json::MakeObject();
  json.Set("uid", user ? user->Id() : std::string());
  std::optional<std::string> url = user ? user->AvatarURL() : std::nullopt;
  json.Set("avatar_url", url ? Json(*url) : Json());
  json.Set("avatar_updated_at",
           DateHelper::DateToString(user ? user->AvatarTimestamp() : orvik::generic::DateTime()));
  return json;
}

// Copies the pointer under the lock, so the caller's record stays alive if Update replaces it
// meanwhile.
UserPtr UserProxy::Get() const {
  std::lock_guard lock(_lock);
  return _user;
}

void UserProxy::Update(UserPtr user) {
  std::vector<UpdatedHandler> handlers;
  {
    std::lock_guard lock(_lock);
    if (_user && user && SameUserRecord(*_user, *user)) return;
    _user = std::move(user);
    handlers = _updated;
  }
  // Runs on a copy after the lock is released: a handler that reads the proxy calls Get, which
  // would deadlock on a held std::mutex. A handler added meanwhile waits for the next change.
  for (const auto& handler : handlers) handler(*this);
}

void UserProxy::OnUpdated(UpdatedHandler handler) {
  std::lock_guard lock(_lock);
  _updated.push_back(std::move(handler));
}

AvatarTexture UsersManagerBase::GetUserAvatar(const std::string& uid, const AvatarTexture& placeholder) {
  if (!_avatars) return placeholder;
  // insert reports false for an id already being asked for, so repeated calls share one request
  // until Keep's callback removes the id.
  if (!_avatars->IsUserAvatarUrlRegistred(uid) && _requestedUsersForAvatars.insert(uid).second) {
    Keep(RequestUser(uid), {uid});
  }
  return _avatars->GetUserAvatar(uid, placeholder);
}

std::vector<std::pair<std::string, AvatarTexture>> UsersManagerBase::GetUserAvatars(
    const std::vector<std::string>& uids, const AvatarTexture& placeholder) {
  std::vector<std::pair<std::string, AvatarTexture>> avatars;
  std::vector<std::string> missing;
  // Asked for a, b, a with only b's address known, this returns a and b and sends one request, for
  // a.
  for (const std::string& uid : uids) {
    if (std::any_of(avatars.begin(), avatars.end(), [&](const auto& entry) { return entry.first == uid; }))
      continue;
    if (!_avatars) {
      avatars.emplace_back(uid, placeholder);
      continue;
    }
    if (!_avatars->IsUserAvatarUrlRegistred(uid) && _requestedUsersForAvatars.insert(uid).second)
      missing.push_back(uid);
    avatars.emplace_back(uid, _avatars->GetUserAvatar(uid, placeholder));
  }
  if (!missing.empty()) {
    Keep(RequestUsers(missing), missing);
  }
  return avatars;
}

void UsersManagerBase::Keep(std::shared_ptr<ITask> task, std::vector<std::string> uids) {
  // Kept until it ends, as a platform's task may have nobody else to hold it; then its ids may be
  // asked for again.
  ITask* key = task.get();
  // Stored before the callback is attached, so that a callback run at once finds the entry to
  // erase. It captures a raw pointer just for comparison; a shared one would make the task keep
  // itself alive.
  _avatarRequests.push_back(task);
  task->NotifyWhenFinished([this, key, uids](ITask&) {
    for (const std::string& uid : uids) _requestedUsersForAvatars.erase(uid);
    std::erase_if(_avatarRequests, [key](const auto& held) { return held.get() == key; });
  });
}

void UsersManagerBase::ReleaseUserAvatar(const AvatarTexture& texture) {
  if (_avatars) _avatars->ReleaseUserAvatar(texture);
}

void UsersManagerBase::ReleaseUserAvatars(const std::vector<AvatarTexture>& textures) {
  for (const AvatarTexture& texture : textures) ReleaseUserAvatar(texture);
}

void UsersManagerBase::RegisterUserAvatar(const UserPtr& user) {
  if (user && _avatars)
    _avatars->RegisterUserAvatarUrl(user->Id(), user->AvatarURL(), user->AvatarTimestamp());
}

void UsersManagerBase::RegisterUserAvatars(const std::vector<UserPtr>& users) {
  for (const auto& user : users) RegisterUserAvatar(user);
}

}  // namespace ostrel
