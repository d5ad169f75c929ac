#include "backend_sdk/standalone/cloud_saves.h"

#include <algorithm>

#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/standalone/account.h"
#include "backend_sdk/standalone/config.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/digest.h"

namespace ostrel {

namespace fs = std::filesystem;
namespace platform = orvik::platform;

namespace {

constexpr std::uint64_t kMaxSave = 64u << 20;

struct Folders {
  fs::path local;
  fs::path server;
  Guid account;
};

// The emulated server copy lives in the SDK's own data folder, not in a temporary folder that every
// user of the machine can read and replace.
Folders FoldersOf(std::optional<Guid> accountId) {
  std::shared_ptr<Account> account = SdkStub::GetAccount(accountId);
  return {account->DataDir() / "cloudsaves", Config::DataDir() / CloudSave::Server / account->DirName(),
          account->Id()};
}

void CreateFolder(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) Log::Error("Can't create directory '" + folder.string() + "': " + error.message());
}

orvik::generic::DateTime ToDateTime(fs::file_time_type time) {
  auto since = std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::file_clock::to_sys(time));
  return orvik::generic::DateTime::FromUnixMilliseconds(since.time_since_epoch().count());
}

bool Exists(const fs::path& path) {
  std::error_code error;
  return fs::exists(path, error);
}

platform::Status Copy(const fs::path& from, const fs::path& to) {
  Log::Debug("Copy save from: " + from.string() + "\nto: " + to.string());
  auto bytes = platform::ReadWholeFile(from, kMaxSave);
  if (!bytes) return platform::Error{bytes.ErrorText()};
  return platform::WriteFileAtomically(to, *bytes, 0600);
}

std::shared_ptr<AsyncTaskVoid> NextFrameTask(std::function<std::optional<std::string>()> work) {
  auto task = std::make_shared<AsyncTaskVoid>();
  std::weak_ptr<AsyncTaskVoid> weak = task;
  MessageQueue::Instance().ScheduleNextFrame([weak, work] {
    auto held = weak.lock();
    if (!held) return;
    if (auto error = work()) {
      held->FinishUnsuccessfully(*error);
    } else {
      held->FinishSuccessfully(Nothing{});
    }
  });
  return task;
}

}  // namespace

CloudSave::CloudSave(std::string identifier, Guid accountId, fs::path local, fs::path server)
    : _identifier(std::move(identifier)),
      _local(std::move(local)),
      _server(std::move(server)),
      _accountId(accountId) {
  CreateFolder(_local.parent_path());
  CreateFolder(_server.parent_path());
  RefreshServerMd5();
}

void CloudSave::RefreshServerMd5() {
  _serverMd5.reset();
  if (!Exists(_server)) return;
  auto bytes = platform::ReadWholeFile(_server, kMaxSave);
  if (!bytes) {
    Log::Error("Error while calculating MD5 for '" + _server.string() + "': " + bytes.ErrorText());
    return;
  }
  _serverMd5 = platform::Md5Hex(*bytes);
}

bool CloudSave::LatestInCache() const {
  if (!Exists(_local)) return false;
  if (!Exists(_server)) return true;
  return fs::last_write_time(_local) >= fs::last_write_time(_server);
}

orvik::generic::DateTime CloudSave::Updated() const {
  return ToDateTime(fs::last_write_time(LatestInCache() ? _local : _server));
}

std::int64_t CloudSave::Size() const {
  return static_cast<std::int64_t>(fs::file_size(LatestInCache() ? _local : _server));
}

bool CloudSave::UploadedToServer() const {
  if (!Exists(_server)) return false;
  if (!Exists(_local)) return true;
  return fs::last_write_time(_server) >= fs::last_write_time(_local);
}

std::shared_ptr<ITask> CloudSave::ForceUpload() {
  std::weak_ptr<CloudSave> weak = weak_from_this();
  return NextFrameTask([weak]() -> std::optional<std::string> {
    auto self = weak.lock();
    if (!self) return "The save is gone";
    platform::Status copied = Copy(self->_local, self->_server);
    if (!copied) return copied.ErrorText();
    self->RefreshServerMd5();
    return std::nullopt;
  });
}

std::shared_ptr<IProgressTask<CloudSaveContent>> CloudSave::ForceDownload() {
  auto task = std::make_shared<DownloadTaskStub>();
  std::weak_ptr<DownloadTaskStub> weakTask = task;
  std::weak_ptr<CloudSave> weak = weak_from_this();
  MessageQueue::Instance().ScheduleNextFrame([weakTask, weak] {
    auto held = weakTask.lock();
    auto self = weak.lock();
    if (!held) return;
    if (!self) {
      held->FinishUnsuccessfully("The save is gone");
      return;
    }
    platform::Status copied = Copy(self->_server, self->_local);
    auto bytes = copied ? self->ReadFromCache() : std::nullopt;
    if (!bytes) {
      held->FinishUnsuccessfully(copied ? std::string("The local copy can't be read") : copied.ErrorText());
      return;
    }
    held->FinishSuccessfully(std::move(bytes));
  });
  return task;
}

CloudSaveContent CloudSave::ReadFromCache() const {
  if (!Exists(_local)) return std::nullopt;
  auto bytes = platform::ReadWholeFile(_local, kMaxSave);
  if (!bytes) return std::nullopt;
  return std::move(*bytes);
}

std::unique_ptr<CloudSaveWriter> CloudSave::OpenForWrite() {
  CreateFolder(_local.parent_path());
  return std::make_unique<CloudSaveWriter>(_local, nullptr);
}

void CloudSave::DeleteFiles() {
  std::error_code error;
  fs::remove(_local, error);
  fs::remove(_server, error);
}

bool CloudSaveManager::IsValidIdentifier(const std::string& identifier) {
  if (identifier.empty()) return false;
  return std::all_of(identifier.begin(), identifier.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

std::shared_ptr<CloudSave> CloudSaveManager::Make(const std::string& identifier, Guid accountId) {
  Folders folders = FoldersOf(accountId);
  auto save = std::make_shared<CloudSave>(identifier, folders.account, folders.local / identifier,
                                          folders.server / identifier);
  _saves.push_back(save);
  return save;
}

void CloudSaveManager::Rebuild(Guid accountId) {
  Folders folders = FoldersOf(accountId);
  CreateFolder(folders.server);
  CreateFolder(folders.local);
  std::erase_if(_saves, [&](const auto& save) { return save->AccountId() == folders.account; });
  std::vector<std::string> names;
  for (const auto& folder : {folders.server, folders.local}) {
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
      std::string name = it->path().filename().string();
      // Leftovers of an interrupted write and other strays are not saves.
      if (!IsValidIdentifier(name)) continue;
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
    }
  }
  for (const auto& name : names) Make(name, folders.account);
}

std::shared_ptr<ITaskOf<CloudSaveList>> CloudSaveManager::RefreshCloudSaveList(
    std::optional<Guid> accountId) {
  Guid account = SdkStub::GetAccount(accountId)->Id();
  auto task = std::make_shared<AsyncTask<CloudSaveList>>();
  std::weak_ptr<AsyncTask<CloudSaveList>> weak = task;
  CloudSaveManager* self = this;
  MessageQueue::Instance().ScheduleNextFrame([weak, self, account] {
    auto held = weak.lock();
    if (!held) return;
    self->Rebuild(account);
    held->FinishSuccessfully(self->GetCloudSaveList(account));
  });
  return task;
}

CloudSaveList CloudSaveManager::GetCloudSaveList(std::optional<Guid> accountId) {
  Guid account = SdkStub::GetAccount(accountId)->Id();
  CloudSaveList list;
  for (const auto& save : _saves) {
    if (save->AccountId() == account) list.push_back(save);
  }
  return list;
}

std::shared_ptr<CloudSave> CloudSaveManager::Find(const std::string& identifier, Guid accountId) const {
  for (const auto& save : _saves) {
    if (save->AccountId() == accountId && save->Identifier() == identifier) return save;
  }
  return nullptr;
}

CloudSavePtr CloudSaveManager::GetCloudSaveById(const std::string& identifier,
                                                std::optional<Guid> accountId) {
  return Find(identifier, SdkStub::GetAccount(accountId)->Id());
}

CloudSavePtr CloudSaveManager::GetOrCreateNew(const std::string& identifier, std::optional<Guid> accountId) {
  if (!IsValidIdentifier(identifier)) throw XelException("Save identifier '" + identifier + "' is not valid");
  Guid account = SdkStub::GetAccount(accountId)->Id();
  if (auto save = Find(identifier, account)) return save;
  return Make(identifier, account);
}

CloudSavePtr CloudSaveManager::Put(const fs::path& file, const std::string& identifier,
                                   std::optional<Guid> accountId) {
  if (!IsValidIdentifier(identifier)) throw XelException("Save identifier '" + identifier + "' is not valid");
  if (!Exists(file)) throw XelException("File not found: " + fs::absolute(file).string());
  GetOrCreateNew(identifier, accountId);
  std::shared_ptr<CloudSave> save = Find(identifier, SdkStub::GetAccount(accountId)->Id());
  if (fs::absolute(file) != fs::absolute(save->LocalPath())) {
    platform::Status copied = Copy(file, save->LocalPath());
    if (!copied) throw XelException(copied.ErrorText());
  }
  return save;
}

std::shared_ptr<ITask> CloudSaveManager::Delete(const CloudSavePtr& target) {
  auto found = std::find_if(_saves.begin(), _saves.end(), [&](const auto& held) { return held == target; });
  if (found == _saves.end()) return std::make_shared<FailedTask<Nothing>>("Save not found");
  std::shared_ptr<CloudSave> save = *found;
  CloudSaveManager* self = this;
  return NextFrameTask([self, save]() -> std::optional<std::string> {
    save->DeleteFiles();
    std::erase(self->_saves, save);
    return std::nullopt;
  });
}

void CloudSaveManager::Flush() {
  for (const auto& save : _saves) {
    if (!save->UploadedToServer()) save->ForceUpload();
  }
}

}  // namespace ostrel
