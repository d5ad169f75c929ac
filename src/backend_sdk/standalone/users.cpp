/*
 * Loads users' records and avatar pictures from the backend. Each request method creates a task
 * whose coroutine sends the request for an account, puts the parsed users in the shared cache and
 * finishes the task; on success a listener passes them on for their avatars. The cache holds one
 * proxy per id, updated in place. Avatar tasks do file and network work on a worker thread and
 * decode on the main thread.
 */
#include "backend_sdk/standalone/users.h"

#include <chrono>

#include "backend_sdk/core/json_utils.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/standalone/config.h"
#include "backend_sdk/standalone/http_request_helper.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "platform/storage/atomic_file.h"
#include "platform/system/worker_pool.h"

namespace ostrel {

namespace fs = std::filesystem;
namespace platform = orvik::platform;
using orvik::generic::Json;
using orvik::generic::Steps;

namespace {

// The id and account are taken by value because the coroutine goes on after its caller has
// returned. The manager is a raw pointer and must outlive the request.
Steps UserFlow(UsersManager* self, std::string uid, std::shared_ptr<Account> account,
               std::shared_ptr<AsyncTask<UserPtr>> task) {
  auto reply = std::make_shared<HttpResponse>();
  // The id becomes part of the address path, so it is escaped.
  co_yield HttpRequestHelper::SendRequest(
      HttpRequestHelper::HttpGet(Config::UserInfoUrl() + "/" + UrlEscape(uid)), account,
      [reply](const HttpResponse& r) { *reply = r; });
  HttpDictionaryResponse json(*reply);
  if (!json.success) {
    task->FinishUnsuccessfully(json.error);
    co_return;
  }
  auto user = User::FromJson(json.dictionary);
  // Cached before the task finishes, so whoever is told of the success already finds the user
  // there.
  self->Cache().AddUser(user);
  task->FinishSuccessfully(user);
}

Steps UsersFlow(UsersManager* self, std::vector<std::string> uids, std::shared_ptr<Account> account,
                std::shared_ptr<AsyncTask<std::vector<UserPtr>>> task) {
  // The ids "a" and "b" give the body {"ids":["a","b"]}.
  Json ids = Json::MakeArray();
  for (const auto& uid : uids) ids.Push(uid);
  Json body = Json::MakeObject();
  body.Set("ids", std::move(ids));
  auto reply = std::make_shared<HttpResponse>();
  co_yield HttpRequestHelper::SendRequest(
      HttpRequestHelper::HttpPost(Config::UserInfoUrl() + "/search", body), account,
      [reply](const HttpResponse& r) { *reply = r; });
  // Unlike the request for a single user, this reply has to be an array.
  HttpArrayResponse json(*reply);
  if (!json.success) {
    task->FinishUnsuccessfully(json.error);
    co_return;
  }
  std::vector<std::shared_ptr<User>> users;
  for (const Json& item : json.array.AsArray()) users.push_back(User::FromJson(item));
  self->Cache().AddUsers(users);
  task->FinishSuccessfully(std::vector<UserPtr>(users.begin(), users.end()));
}

// The file clock may count from another epoch than the system clock, so the time is converted and
// not just cast.
fs::file_time_type ToFileTime(orvik::generic::DateTime time) {
  auto since = std::chrono::milliseconds(time.ToUnixMilliseconds());
  return std::chrono::file_clock::from_sys(std::chrono::sys_time<std::chrono::milliseconds>(since));
}

}  // namespace

std::shared_ptr<UserProxy> UsersCache::GetUser(const std::string& uid) const {
  std::lock_guard lock(_lock);
  auto found = _users.find(uid);
  return found == _users.end() ? nullptr : found->second;
}

// The caller must hold _lock. A known id updates the existing proxy instead of replacing it, so
// proxies handed out earlier show the new data.
std::shared_ptr<UserProxy> UsersCache::AddLocked(std::shared_ptr<User> user) {
  auto found = _users.find(user->Id());
  if (found != _users.end()) {
    Log::Verbose("Update user '" + user->Id() + "' in cache");
    found->second->Update(std::move(user));
    return found->second;
  }
  Log::Verbose("Add user '" + user->Id() + "' to cache");
  auto proxy = std::make_shared<UserProxy>(user);
  _users.emplace(user->Id(), proxy);
  return proxy;
}

std::shared_ptr<UserProxy> UsersCache::AddUser(std::shared_ptr<User> user) {
  std::lock_guard lock(_lock);
  return AddLocked(std::move(user));
}

std::vector<std::shared_ptr<UserProxy>> UsersCache::AddUsers(
    const std::vector<std::shared_ptr<User>>& users) {
  // One lock covers the whole batch, so other threads see all of it or none. An id given twice
  // yields the same proxy twice, holding the later record.
  std::lock_guard lock(_lock);
  std::vector<std::shared_ptr<UserProxy>> proxies;
  for (const auto& user : users) proxies.push_back(AddLocked(user));
  return proxies;
}

std::shared_ptr<ITaskOf<UserPtr>> UsersManager::RequestUser(const std::string& uid,
                                                            std::optional<Guid> accountId) {
  UsersManager* self = this;
  using UserTask = AsyncTask<UserPtr>;
  auto task = UserTask::Create(
      [=](UserTask& task) -> std::optional<Steps> {
        return UserFlow(self, uid, SdkStub::GetAccount(accountId), task.Self());
      },
      "User '" + uid + "' info request failed");
  // The user's avatar address reaches the avatars manager; a failed request leaves no user.
  task->NotifyWhenFinishedTyped([self](ITaskOf<UserPtr>& done) {
    if (done.Success()) self->RegisterUserAvatar(done.Result());
  });
  return task;
}

std::shared_ptr<ITaskOf<std::vector<UserPtr>>> UsersManager::RequestUsers(
    const std::vector<std::string>& uids, std::optional<Guid> accountId) {
  using UsersTask = AsyncTask<std::vector<UserPtr>>;
  // Nothing to ask for: the task is returned already finished, with an empty list and no request.
  if (uids.empty()) {
    auto task = std::make_shared<UsersTask>();
    task->FinishSuccessfully({});
    return task;
  }
  UsersManager* self = this;
  auto task = UsersTask::Create(
      [=](UsersTask& task) -> std::optional<Steps> {
        return UsersFlow(self, uids, SdkStub::GetAccount(accountId), task.Self());
      },
      "Users info request failed");
  task->NotifyWhenFinishedTyped([self](ITaskOf<std::vector<UserPtr>>& done) {
    if (done.Success()) self->RegisterUserAvatars(done.Result());
  });
  return task;
}

fs::path DownloadAvatarTask::CacheDir() { return Config::CacheDir() / "avatars"; }

fs::path DownloadAvatarTask::FilePath() const {
  // The id serves as the file name, and an empty one is stored as "_". An id that is no plain name
  // gives an empty path, which LatestInCache treats as not cached and StartTask as a failure.
  if (_userId.empty()) return CacheDir() / "_";
  if (!IsPlainFileName(_userId)) return {};
  return CacheDir() / _userId;
}

bool DownloadAvatarTask::LatestInCache() const {
  fs::path path = FilePath();
  std::error_code error;
  if (path.empty() || !fs::exists(path, error)) return false;
  // An equal time still counts as current. If the time can't be read, the call returns the
  // smallest file time, so the file counts as outdated.
  return fs::last_write_time(path, error) >= ToFileTime(_serverTimeStamp);
}

void DownloadAvatarTask::StartTask() {
  auto self = std::dynamic_pointer_cast<DownloadAvatarTask>(shared_from_this());
  // The captured pointer keeps the task alive through the worker's part and the later main-thread
  // action.
  platform::WorkerPool::Shared().Post([self] {
    fs::path path = self->FilePath();
    if (path.empty()) {
      self->FinishUnsuccessfully("The user id '" + self->_userId + "' is not a plain file name");
      return;
    }
    // No address means the cache alone is used, so a missing file shows up as a load error below.
    // An empty address means the user has no avatar, which is a success with a null picture.
    if (self->_url && !self->LatestInCache()) {
      if (self->_url->empty()) {
        Log::Debug("Avatar url is empty, so no avatar for user '" + self->_userId + "'");
        self->FinishSuccessfully(nullptr);
        return;
      }
      try {
        HttpStatus status = HttpRequestHelper::SaveResponseToFile(*self->_url, path.string());
        // Thrown so that a bad status takes the same path as a failed transfer: logged, and the
        // task failed.
        if (status.code != 200) throw HttpRequestException(status.ToString(), status.code);
        std::error_code error;
        // The file gets the server's time, not the download time, as LatestInCache compares the
        // two. The extra second covers file systems that round down: 12:00:00.400 becomes
        // 12:00:01.400, and even if kept as 12:00:01 it is not older than the server's time.
        fs::last_write_time(path, ToFileTime(self->_serverTimeStamp) + std::chrono::seconds(1), error);
        if (error)
          Log::Warning("Can't set avatar timestamp: " + DateHelper::DateToString(self->_serverTimeStamp));
        Log::Verbose("Avatar downloaded to '" + path.string() + "'");
      } catch (const std::exception& e) {
        Log::Error("Can't download avatar from " + *self->_url + ": " + e.what());
        self->FinishUnsuccessfully(e.what());
        return;
      }
    }
    // Pictures are decoded on the main thread, as textures are made there.
    MessageQueue::Instance().PostAction([self, path] {
      auto image = platform::Image::Load(path);
      if (!image) {
        self->FinishUnsuccessfully("[TextureLoader] " + image.ErrorText());
        return;
      }
      self->FinishSuccessfully(std::make_shared<platform::Image>(std::move(*image)));
    });
  });
}

std::shared_ptr<IDownloadAvatarTask> UsersAvatarsManagerBackend::DownloadingTask(
    UserAvatarSourceType sourceType, const std::string& uuid, const std::optional<std::string>& url,
    orvik::generic::DateTime timestamp) {
  switch (sourceType) {
    case UserAvatarSourceType::Web:
      return std::make_shared<DownloadAvatarTask>(uuid, url, timestamp);
    case UserAvatarSourceType::Cache:
      // Without an address the task skips the download and only decodes the cached file.
      return std::make_shared<DownloadAvatarTask>(uuid, std::nullopt, timestamp);
    default:
      // Callers must expect null for the other kinds.
      Log::Info("Avatar type " + std::string(UserAvatarSourceTypeName(sourceType)) + " not supported");
      return nullptr;
  }
}

}  // namespace ostrel
