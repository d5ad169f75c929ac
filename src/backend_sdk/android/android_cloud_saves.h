#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/android/java_bridge.h"
#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/task.h"

namespace ostrel::android {

class AndroidCloudSaveManager;
class AndroidCloudSave;

// Fetches the backend copy of a save into its cache and ends with the cache's content (none when
// there is none, also after a failed transfer), reporting the library's progress on the way.
class CloudSaveDownloadTask final : public TaskBaseOf<std::optional<std::string>> {
 public:
  CloudSaveDownloadTask(JavaRef save, AndroidCloudSaveManager* manager, bool force)
      : _save(std::move(save)), _manager(manager), _force(force) {}

  // The fraction reported last, as the library gives it.
  float Progress() const { return _progress; }
  // Told on the main thread whenever the progress changes; returns the task.
  CloudSaveDownloadTask& NotifyProgressChanged(std::function<void(CloudSaveDownloadTask&)> callback);
  // On the main thread.
  void OnDownloadProgress(float progress);
  std::string Describe() const override { return "CloudSaveDownloadTask"; }

 protected:
  void StartTask() override;

 private:
  JavaRef _save;
  AndroidCloudSaveManager* _manager;
  bool _force;
  float _progress = 0;
  std::vector<std::function<void(CloudSaveDownloadTask&)>> _progressCallbacks;
  std::shared_ptr<IJavaProxy> _listener;
};

// One save of the Android library's store; the library names its cache file, so no identifier from
// outside chooses a path here.
class AndroidCloudSave {
 public:
  AndroidCloudSave(JavaRef save, AndroidCloudSaveManager* manager);

  const Guid& Uid() const { return _uid; }
  const std::string& Identifier() const { return _identifier; }
  const JavaRef& Object() const { return _save; }
  std::string FilePath() const;

  std::shared_ptr<ITask> Upload(bool force = false);
  // Ends with the cache's copy (none when there is none), also after a failed transfer.
  std::shared_ptr<CloudSaveDownloadTask> DownloadAndRead(bool force = false);
  std::optional<std::string> ReadFromCache() const;
  // Creates the folder, truncates the file and marks the cache as changed; uploading is a separate step.
  std::ofstream OpenForWrite();

 private:
  JavaRef _save;
  AndroidCloudSaveManager* _manager;
  Guid _uid;
  std::string _identifier;
};

// The library's store of named saves, one object per save.
class AndroidCloudSaveManager {
 public:
  explicit AndroidCloudSaveManager(JavaRef manager);

  std::vector<std::shared_ptr<AndroidCloudSave>> Saves() const;
  // The saves of an account as the library knows them now, one object per save.
  std::vector<std::shared_ptr<AndroidCloudSave>> GetCloudSaveList(std::optional<Guid> accountId);
  // Stores a local file as the save of that name; none when the library keeps nothing. Throws
  // XelException for an identifier the library does not accept.
  std::shared_ptr<AndroidCloudSave> Put(const std::filesystem::path& file, const std::string& identifier,
                                        std::optional<Guid> accountId);
  std::shared_ptr<AndroidCloudSave> GetCloudSaveById(const std::string& identifier,
                                                     std::optional<Guid> accountId);
  // Throws XelException for an identifier the library does not accept.
  std::shared_ptr<AndroidCloudSave> GetOrCreateNew(const std::string& identifier,
                                                   std::optional<Guid> accountId);
  std::shared_ptr<ITaskOf<std::vector<std::shared_ptr<AndroidCloudSave>>>> RefreshCloudSaveList(
      std::optional<Guid> accountId);
  // A save the manager does not know fails the task.
  std::shared_ptr<ITask> Delete(const std::shared_ptr<AndroidCloudSave>& save);
  void Flush();

  std::shared_ptr<AndroidCloudSave> Find(const Guid& uid) const;
  std::shared_ptr<AndroidCloudSave> UpdateSave(const JavaRef& save);
  static Guid ReadUid(const JavaRef& save);

 private:
  JavaRef _manager;
  mutable std::mutex _lock;
  std::vector<std::shared_ptr<AndroidCloudSave>> _cloudSaves;
};

}  // namespace ostrel::android
