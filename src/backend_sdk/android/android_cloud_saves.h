#pragma once

#include <fstream>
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
  std::shared_ptr<ITaskOf<std::optional<std::string>>> DownloadAndRead(bool force = false);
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
