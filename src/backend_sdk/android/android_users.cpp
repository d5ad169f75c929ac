#include "backend_sdk/android/android_users.h"

#include "backend_sdk/android/android_helper.h"
#include "backend_sdk/android/listener_proxies.h"
#include "backend_sdk/core/log.h"

namespace ostrel::android {

AvatarTexture AndroidUser::GetAvatar(const AvatarTexture& placeholder) const {
  auto manager = _manager.lock();
  return manager ? manager->GetUserAvatar(Id(), placeholder) : placeholder;
}

std::shared_ptr<UserProxy> AndroidUsersManager::UpdateUser(const JavaRef& javaUser) {
  JavaValue id = Bridge().Call(javaUser, "getId", {});
  std::string uid = std::holds_alternative<std::string>(id) ? TextOf(id) : Guid().ToString();
  JavaValue url = Bridge().Call(javaUser, "getAvatarUrl", {});
  std::optional<std::string> avatarUrl =
      std::holds_alternative<std::string>(url) ? std::optional<std::string>(TextOf(url)) : std::nullopt;
  JavaRef date = ObjectOf(Bridge().Call(javaUser, "getAvatarTimestamp", {}));
  orvik::generic::DateTime timestamp = AndroidHelper::ConvertDateTime(date);
  if (date) Bridge().Release(date);
  auto user = std::make_shared<AndroidUser>(uid, std::move(avatarUrl), timestamp, weak_from_this());

  std::lock_guard lock(_lock);
  auto found = _users.find(uid);
  if (found != _users.end()) {
    found->second->Update(user);
    Log::Verbose("Updated user proxy: " + found->second->ToJSON());
    return found->second;
  }
  auto proxy = std::make_shared<UserProxy>(user);
  _users.emplace(uid, proxy);
  Log::Verbose("New user proxy: " + proxy->ToJSON());
  return proxy;
}

std::shared_ptr<ITaskOf<UserPtr>> AndroidUsersManager::RequestUser(const std::string& uid,
                                                                   std::optional<Guid> accountId) {
  auto self = shared_from_this();
  JavaRef manager = _manager;
  auto task = AndroidTask<UserPtr>::Create(
      [self, manager, uid, accountId](AndroidTask<UserPtr>& started) {
        Bridge().Call(
            manager, "queryUser",
            {uid, AndroidHelper::ConvertUid(accountId), started.Listener([self](const JavaRef& user) {
               if (!user) throw XelException("The library gave no user");
               return UserPtr(self->UpdateUser(user));
             })});
      },
      "User '" + uid + "' info request failed");
  task->NotifyWhenFinishedTyped([self](ITaskOf<UserPtr>& done) {
    if (done.Success()) self->RegisterUserAvatar(done.Result());
  });
  return task;
}

std::shared_ptr<ITaskOf<std::vector<UserPtr>>> AndroidUsersManager::RequestUsers(
    const std::vector<std::string>& uids, std::optional<Guid> accountId) {
  auto self = shared_from_this();
  JavaRef manager = _manager;
  using Users = std::vector<UserPtr>;
  auto task = AndroidTask<Users>::Create(
      [self, manager, uids, accountId](AndroidTask<Users>& started) {
        Bridge().Call(
            manager, "queryUsers",
            {uids, AndroidHelper::ConvertUid(accountId), started.Listener([self](const JavaRef& list) {
               Users users;
               if (!list) return users;
               JavaValue elements = Bridge().Call(list, "toArray", {});
               auto converted = AndroidHelper::ConvertArray<UserPtr>(
                   elements, [self](const JavaRef& user) { return UserPtr(self->UpdateUser(user)); });
               return converted.value_or(Users{});
             })});
      },
      "Users info request failed");
  task->NotifyWhenFinishedTyped([self](ITaskOf<Users>& done) {
    if (done.Success()) self->RegisterUserAvatars(done.Result());
  });
  return task;
}

}  // namespace ostrel::android
