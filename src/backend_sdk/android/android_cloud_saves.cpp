/*
 * Mirrors the Java library's saves in a list of C++ objects and runs their transfers, cache reads
 * and cache writes. Java saves returned by direct calls pass through one lookup that hands back
 * the object already listed under the same uid, or adds a new one. A refresh swaps the whole list
 * and a deletion removes its entry, each under the manager's mutex. Downloads end by reading the
 * cache file that the library names, and writes go to that same file. Saves, download tasks and
 * listeners hold a plain pointer to the manager, so it must outlive them.
 */
#include "backend_sdk/android/android_cloud_saves.h"

#include <filesystem>
#include <iterator>

#include "platform/storage/atomic_file.h"

#include "backend_sdk/android/android_helper.h"
#include "backend_sdk/android/listener_proxies.h"
#include "backend_sdk/core/log.h"

namespace ostrel::android {

namespace {

using SaveList = std::vector<std::shared_ptr<AndroidCloudSave>>;

// The library reports progress as a Java Float.
float ProgressOf(const JavaValue& value) {
  // Accepts a float that is already unboxed as well as the object form. A null object or any other
  // type counts as 0.
  if (const auto* number = std::get_if<float>(&value)) return *number;
  if (const JavaRef* object = std::get_if<JavaRef>(&value); object && *object) {
    JavaValue unboxed = Bridge().Call(*object, "floatValue", {});
    if (const auto* number = std::get_if<float>(&unboxed)) return *number;
  }
  return 0;
}

// Throws to the caller, so Put and GetOrCreateNew stop before the library stores or creates
// anything.
void CheckIdentifier(const JavaRef& manager, const std::string& identifier) {
  if (!BoolOf(Bridge().Call(manager, "checkIdentifierValid", {identifier}))) {
    throw XelException("Save identifier '" + identifier + "' is not valid");
  }
}

// storage.CloudSaveRequestListener: the refreshed list of saves, or why not.
class CloudSaveRequestListenerProxy final : public OstrelJavaProxy {
 public:
  CloudSaveRequestListenerProxy(AndroidCloudSaveManager* manager, std::function<void(SaveList)> onSucceeded,
                                std::function<void(std::string)> onFailed)
      : OstrelJavaProxy("storage.CloudSaveRequestListener", true),
        _manager(manager),
        _onSucceeded(std::move(onSucceeded)),
        _onFailed(std::move(onFailed)) {}

 protected:
  std::optional<std::function<void()>> GetCallback(const std::string& method, const JavaArgs& args) override {
    if (method == "onQuerySucceeded") {
      Log::Debug("CloudSaveRequestListener.onQuerySucceeded called. Args count: " +
                 std::to_string(args.size()));
      // Every entry gets a new AndroidCloudSave here, even for a uid already listed, so the
      // pointers in the list change with a refresh. A missing or non-array argument gives an empty
      // list.
      SaveList saves;
      if (!args.empty()) {
        if (const auto* objects = std::get_if<std::vector<JavaRef>>(&args[0])) {
          for (const JavaRef& object : *objects)
            saves.push_back(std::make_shared<AndroidCloudSave>(object, _manager));
        }
      }
      // Copied to a local so that the returned function does not depend on this proxy still
      // existing.
      auto onSucceeded = _onSucceeded;
      return [onSucceeded, saves] { onSucceeded(saves); };
    }
    if (method == "onQueryFailed") {
      std::string error = FailureText(args);
      auto onFailed = _onFailed;
      return [onFailed, error] { onFailed(error); };
    }
    return std::nullopt;
  }
  std::string Name() const override { return "CloudSaveRequestListenerProxy"; }

 private:
  AndroidCloudSaveManager* _manager;
  std::function<void(SaveList)> _onSucceeded;
  std::function<void(std::string)> _onFailed;
};

// storage.CloudSaveDownloadListener: progress, the end of the transfer, or its failure.
class CloudSaveDownloadListenerProxy final : public OstrelJavaProxy {
 public:
  using Task = CloudSaveDownloadTask;
  CloudSaveDownloadListenerProxy(AndroidCloudSaveManager* manager, std::weak_ptr<Task> task)
      : OstrelJavaProxy("storage.CloudSaveDownloadListener", true),
        _manager(manager),
        _task(std::move(task)) {}

 protected:
  // Every event names its save in the first argument, and the save is looked up by uid before the
  // method name is examined. An event for a save that is not listed thus never reaches the
  // branches below.
  std::optional<std::function<void()>> GetCallback(const std::string& method, const JavaArgs& args) override {
    auto weak = _task;
    // With no first argument, ReadUid gets null and returns a default Guid, which then goes
    // through the same lookup.
    Guid uid = AndroidCloudSaveManager::ReadUid(args.empty() ? nullptr : ObjectOf(args[0]));
    auto save = _manager->Find(uid);
    if (!save) {
      Log::Error("Save \"" + uid.ToString() + "\" not found in the manager's list");
      // The transfer still ends, so that the task does too.
      if (method == "onDownloadProgress") return [] {};
      return [weak, uid] {
        if (auto task = weak.lock()) task->FinishUnsuccessfully("Unknown save " + uid.ToString());
      };
    }
    if (method == "onDownloadProgress") {
      float progress = args.size() > 1 ? ProgressOf(args[1]) : 0.0F;
      return [weak, progress] {
        if (auto task = weak.lock()) task->OnDownloadProgress(progress);
      };
    }
    if (method == "onDownloadSucceeded") {
      // The file is read when the returned function runs, not here. Capturing the save keeps it
      // alive even if a refresh replaces the list in between.
      return [weak, save] {
        if (auto task = weak.lock()) task->FinishSuccessfully(save->ReadFromCache());
      };
    }
    if (method == "onDownloadFailed") {
      // The save takes the first place, so the error is the second argument. It is wrapped in a
      // list of its own because FailureText otherwise gets lists that start with the error.
      std::string error = args.size() > 1 ? FailureText(JavaArgs{args[1]}) : std::string();
      return [weak, save, error] {
        // Finish is used directly because the failed task also carries the cached content.
        if (auto task = weak.lock()) task->Finish(false, save->ReadFromCache(), error);
      };
    }
    return std::nullopt;
  }
  std::string Name() const override { return "CloudSaveDownloadListenerProxy"; }

 private:
  AndroidCloudSaveManager* _manager;
  std::weak_ptr<Task> _task;
};

}  // namespace

// The uid and identifier are read once and kept. Find can therefore compare uids while holding the
// manager's mutex without calling into Java.
AndroidCloudSave::AndroidCloudSave(JavaRef save, AndroidCloudSaveManager* manager)
    : _save(std::move(save)), _manager(manager) {
  _uid = AndroidCloudSaveManager::ReadUid(_save);
  _identifier = TextOf(Bridge().Call(_save, "getIdentifier", {}));
}

std::string AndroidCloudSave::FilePath() const { return TextOf(Bridge().Call(_save, "getFilePath", {})); }

// The lambda captures the Java reference and the method name instead of this, so the task does not
// need this C++ object.
std::shared_ptr<ITask> AndroidCloudSave::Upload(bool force) {
  JavaRef save = _save;
  std::string method = force ? "forceUpload" : "upload";
  return AndroidTask<Nothing>::Create(
      [save, method](AndroidTask<Nothing>& task) { Bridge().Call(save, method, {task.VoidListener()}); });
}

// Empty callbacks are dropped, because calling an empty std::function throws. A late subscriber
// hears of the next report, not of earlier ones.
void CloudSaveDownloadTask::NotifyProgressChanged(ProgressCallback callback) {
  if (callback) _progressCallbacks.push_back(std::move(callback));
}

void CloudSaveDownloadTask::OnDownloadProgress(float progress) {
  // Stored before the callbacks run, so that a callback asking the task for Progress() gets the
  // new value.
  _progress = progress;
  // A snapshot, so that a callback may subscribe another.
  auto callbacks = _progressCallbacks;
  for (const auto& callback : callbacks) callback(*this);
}

// The Java call is made on the UI thread, so its errors arrive as the task's result and not as an
// exception from Start.
void CloudSaveDownloadTask::StartTask() {
  auto self = std::dynamic_pointer_cast<CloudSaveDownloadTask>(shared_from_this());
  // Stored in the task before the call is posted, because the posted function takes the listener
  // from there.
  _listener = std::make_shared<CloudSaveDownloadListenerProxy>(_manager, self);
  std::weak_ptr<CloudSaveDownloadTask> weak = self;
  Bridge().RunOnUiThread([weak] {
    auto task = weak.lock();
    // A task dropped before the UI thread gets here starts no transfer.
    if (!task) return;
    try {
      Bridge().Call(task->_save, task->_force ? "forceDownload" : "download",
                    {Bridge().MakeProxy(task->_listener)});
    } catch (const std::exception& e) {
      // Ends the task when the call itself fails; the listener may then never be called to do it.
      task->FinishUnsuccessfully(e.what());
    }
  });
}

std::shared_ptr<CloudSaveDownloadTask> AndroidCloudSave::Download(bool force) {
  auto task = std::make_shared<CloudSaveDownloadTask>(_save, _manager, force);
  // Download hands back a task that is already started, so progress callbacks are added
  // afterwards.
  task->Start();
  return task;
}

// No path, no regular file and a failed read all give nullopt. Only the log tells them apart: an
// absent file is a debug line, a failed read an error.
CloudSaveContent AndroidCloudSave::ReadFromCache() const {
  std::string path = FilePath();
  std::error_code error;
  // The error_code overload reports a file system problem as false instead of throwing.
  if (path.empty() || !std::filesystem::is_regular_file(path, error)) {
    Log::Debug("No chache for " + _identifier + " at '" + path + "'");
    return std::nullopt;
  }
  auto bytes = orvik::platform::ReadWholeFile(path);
  if (!bytes) {
    Log::Error(bytes.ErrorText());
    return std::nullopt;
  }
  Log::Debug("Read content of " + _identifier + " to '" + path + "'");
  return std::move(*bytes);
}

std::unique_ptr<CloudSaveWriter> AndroidCloudSave::OpenForWrite() {
  std::filesystem::path path = FilePath();
  // Creates all missing parent directories and throws if that fails. A bare name such as "a.sav"
  // has no parent path, so nothing is created for it.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
  Log::Debug("Write content of " + _identifier + " to '" + path.string() + "'");
  JavaRef save = _save;
  // Marked only once the new content is there, so that an upload in between cannot clear the mark
  // with the old content.
  return std::make_unique<CloudSaveWriter>(path, [save] { Bridge().Call(save, "setCacheModified", {}); });
}

orvik::generic::DateTime AndroidCloudSave::Updated() const {
  JavaRef date = ObjectOf(Bridge().Call(_save, "getModified", {}));
  orvik::generic::DateTime value = AndroidHelper::ConvertDateTime(date);
  if (date) Bridge().Release(date);
  return value;
}

// A 64-bit value is returned whole; any other type goes through IntOf.
std::int64_t AndroidCloudSave::Size() const {
  JavaValue size = Bridge().Call(_save, "getSize", {});
  if (const auto* wide = std::get_if<std::int64_t>(&size)) return *wide;
  return IntOf(size);
}

// Anything but a string, such as null, means that there is no remote hash.
std::optional<std::string> AndroidCloudSave::RemoteHash() const {
  JavaValue hash = Bridge().Call(_save, "getRemoteHash", {});
  if (std::holds_alternative<std::string>(hash)) return TextOf(hash);
  return std::nullopt;
}

bool AndroidCloudSave::LatestInCache() const { return BoolOf(Bridge().Call(_save, "latestInCache", {})); }

bool AndroidCloudSave::UploadedToServer() const {
  return BoolOf(Bridge().Call(_save, "uploadedToServer", {}));
}

// Fills the list from what the library already knows, so saves can be found before the first
// refresh.
AndroidCloudSaveManager::AndroidCloudSaveManager(JavaRef manager) : _manager(std::move(manager)) {
  JavaValue listed = Bridge().Call(_manager, "getAllSaveGameList", {});
  if (const auto* objects = std::get_if<std::vector<JavaRef>>(&listed)) {
    for (const JavaRef& object : *objects) UpdateSave(object);
  }
}

// A null save gives a default Guid instead of a Java call on null.
Guid AndroidCloudSaveManager::ReadUid(const JavaRef& save) {
  if (!save) return Guid();
  return AndroidHelper::ConvertUidNotNull(ObjectOf(Bridge().Call(save, "getUid", {})));
}

// Takes _lock itself, and std::mutex is not recursive, so it must not be called with the lock
// held.
std::shared_ptr<AndroidCloudSave> AndroidCloudSaveManager::Find(const Guid& uid) const {
  std::lock_guard lock(_lock);
  for (const auto& save : _cloudSaves) {
    if (save->Uid() == uid) return save;
  }
  return nullptr;
}

// Returns a copy, so the caller can walk the list without the lock.
std::vector<std::shared_ptr<AndroidCloudSave>> AndroidCloudSaveManager::Saves() const {
  std::lock_guard lock(_lock);
  return _cloudSaves;
}

// For a known uid the earlier object is returned unchanged and the new Java reference is not
// stored: two calls for the same uid give the same AndroidCloudSave. Null gives null, which lets
// callers pass on an empty Java answer.
std::shared_ptr<AndroidCloudSave> AndroidCloudSaveManager::UpdateSave(const JavaRef& save) {
  if (!save) return nullptr;
  if (auto known = Find(ReadUid(save))) return known;
  auto made = std::make_shared<AndroidCloudSave>(save, this);
  // Locked only for the append. Find above takes the same mutex, and the constructor calls into
  // Java, so both come before it.
  std::lock_guard lock(_lock);
  _cloudSaves.push_back(made);
  return made;
}

CloudSavePtr AndroidCloudSaveManager::GetCloudSaveById(const std::string& identifier,
                                                       std::optional<Guid> accountId) {
  return UpdateSave(
      ObjectOf(Bridge().Call(_manager, "getSaveGame", {identifier, AndroidHelper::ConvertUid(accountId)})));
}

// Asks the library at each call. Saves not seen before also join the manager's list, and null
// entries are skipped.
CloudSaveList AndroidCloudSaveManager::GetCloudSaveList(std::optional<Guid> accountId) {
  JavaValue listed = Bridge().Call(_manager, "getSaveGameList", {AndroidHelper::ConvertUid(accountId)});
  CloudSaveList saves;
  if (const auto* objects = std::get_if<std::vector<JavaRef>>(&listed)) {
    for (const JavaRef& object : *objects) {
      if (auto save = UpdateSave(object)) saves.push_back(std::move(save));
    }
  }
  return saves;
}

CloudSavePtr AndroidCloudSaveManager::Put(const std::filesystem::path& file, const std::string& identifier,
                                          std::optional<Guid> accountId) {
  CheckIdentifier(_manager, identifier);
  // Made absolute first, because Java resolves a relative path against its own user directory,
  // which need not be the process's working directory.
  JavaRef javaFile = Bridge().NewObject("java.io.File", {std::filesystem::absolute(file).string()});
  return UpdateSave(
      ObjectOf(Bridge().Call(_manager, "put", {javaFile, identifier, AndroidHelper::ConvertUid(accountId)})));
}

CloudSavePtr AndroidCloudSaveManager::GetOrCreateNew(const std::string& identifier,
                                                     std::optional<Guid> accountId) {
  // Checked before the call, since an unknown identifier leads to a new save.
  CheckIdentifier(_manager, identifier);
  return UpdateSave(ObjectOf(
      Bridge().Call(_manager, "getOrCreateNew", {identifier, AndroidHelper::ConvertUid(accountId)})));
}

// A success replaces the entire list, whichever account was asked for, and does so even if the
// task is gone. A failure leaves the list in place and ends the task with the saves from
// GetCloudSaveList.
std::shared_ptr<ITaskOf<CloudSaveList>> AndroidCloudSaveManager::RefreshCloudSaveList(
    std::optional<Guid> accountId) {
  JavaRef manager = _manager;
  using RefreshTask = AndroidTask<CloudSaveList>;
  return RefreshTask::Create([this, manager, accountId](RefreshTask& task) {
    std::weak_ptr<RefreshTask> weak = std::dynamic_pointer_cast<RefreshTask>(task.shared_from_this());
    auto proxy = std::make_shared<CloudSaveRequestListenerProxy>(
        this,
        [this, weak](SaveList saves) {
          {
            // The braces end the lock before the task finishes, because code that reacts to the
            // finish may call Find or Saves, which lock again.
            std::lock_guard lock(_lock);
            _cloudSaves = saves;
          }
          // Rebuilt element by element, because the task's list type is not the SaveList held
          // here.
          if (auto held = weak.lock()) held->FinishSuccessfully(CloudSaveList(saves.begin(), saves.end()));
        },
        [this, weak, accountId](std::string error) {
          // The list as the library knows it for that account.
          if (auto held = weak.lock()) held->Finish(false, GetCloudSaveList(accountId), std::move(error));
        });
    task.Keep(proxy);
    Bridge().Call(manager, "refreshSaveGameList",
                  {AndroidHelper::ConvertUid(accountId), Bridge().MakeProxy(proxy)});
  });
}

std::shared_ptr<ITask> AndroidCloudSaveManager::Delete(const CloudSavePtr& save) {
  Guid uid = save ? save->Uid() : Guid();
  // Looked up when Delete is called, not when the task starts. A null save is looked up under a
  // default Guid, and a miss is reported through the task instead of thrown.
  auto known = Find(uid);
  JavaRef manager = _manager;
  return AndroidTask<Nothing>::Create([this, manager, uid, known](AndroidTask<Nothing>& task) {
    if (!known) {
      task.FinishUnsuccessfully("Unknown save");
      return;
    }
    std::weak_ptr<AndroidTask<Nothing>> weak =
        std::dynamic_pointer_cast<AndroidTask<Nothing>>(task.shared_from_this());
    auto proxy = std::make_shared<AsyncTaskListenerProxy>(
        [this, weak, uid] {
          {
            std::lock_guard lock(_lock);
            // Matched by uid and not by pointer, since a refresh during the deletion may have put
            // a new object in the list for the same save.
            std::erase_if(_cloudSaves, [&](const auto& item) { return item->Uid() == uid; });
          }
          if (auto held = weak.lock()) held->FinishSuccessfully(Nothing{});
        },
        [weak](std::string error) {
          if (auto held = weak.lock()) held->FinishUnsuccessfully(std::move(error));
        });
    task.Keep(proxy);
    // Passes the Java object of the manager's own entry, which may differ from the one the caller
    // holds.
    Bridge().Call(manager, "delete", {known->Object(), Bridge().MakeProxy(proxy)});
  });
}

// Gives no result: the call is handed to the UI thread, and the caller is not told when it ends.
void AndroidCloudSaveManager::Flush() {
  JavaRef manager = _manager;
  Bridge().RunOnUiThread([manager] { Bridge().Call(manager, "flush", {}); });
}

}  // namespace ostrel::android
