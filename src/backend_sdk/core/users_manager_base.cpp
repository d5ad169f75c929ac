#include <algorithm>

#include "backend_sdk/core/users.h"

namespace ostrel {

AvatarTexture UsersManagerBase::GetUserAvatar(const std::string& uid, const AvatarTexture& placeholder) {
  if (!_avatars) return placeholder;
  if (!_avatars->IsUserAvatarUrlRegistred(uid) && _requestedUsersForAvatars.insert(uid).second) {
    RequestUser(uid)->NotifyWhenFinished([this, uid](ITask&) { _requestedUsersForAvatars.erase(uid); });
  }
  return _avatars->GetUserAvatar(uid, placeholder);
}

std::vector<std::pair<std::string, AvatarTexture>> UsersManagerBase::GetUserAvatars(
    const std::vector<std::string>& uids, const AvatarTexture& placeholder) {
  std::vector<std::pair<std::string, AvatarTexture>> avatars;
  std::vector<std::string> missing;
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
    RequestUsers(missing)->NotifyWhenFinished([this, missing](ITask&) {
      for (const std::string& uid : missing) _requestedUsersForAvatars.erase(uid);
    });
  }
  return avatars;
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
