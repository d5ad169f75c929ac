#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/android/java_bridge.h"
#include "backend_sdk/core/cloud_saves.h"
#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/task.h"

namespace ostrel::android {

class AndroidCloudSaveManager;
class AndroidCloudSave;

// Fetches the backend copy of a save into its cache and ends with the cache's content (none when
// there is none, also after a failed transfer), reporting the library's progress on the way.
class CloudSaveDownloadTask final : public TaskBaseOf<CloudSaveContent>,
                                    public IProgressTask<CloudSaveContent> {
 public:
  CloudSaveDownloadTask(JavaRef save, AndroidCloudSaveManager* manager, bool force)
      : _save(std::move(save)), _manager(manager), _force(force) {}

  // The fraction reported last, as the library gives it.
  float Progress() const override { return _progress; }
  void NotifyProgressChanged(ProgressCallback callback) override;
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
  std::vector<ProgressCallback> _progressCallbacks;
  std::shared_ptr<IJavaProxy> _listener;
};

// One save of the Android library's store; the library names its cache file, so no identifier from
// outside chooses a path here. All but the id and the name are asked of the library at every read.
class AndroidCloudSave final : public ICloudSave {
 public:
  AndroidCloudSave(JavaRef save, AndroidCloudSaveManager* manager);

  Guid Uid() const override { return _uid; }
  std::string Identifier() const override { return _identifier; }
  orvik::generic::DateTime Updated() const override;
  std::int64_t Size() const override;
  std::optional<std::string> RemoteHash() const override;
  bool LatestInCache() const override;
  bool UploadedToServer() const override;
  const JavaRef& Object() const { return _save; }
  std::string FilePath() const;

  std::shared_ptr<ITask> Upload() override { return Upload(false); }
  std::shared_ptr<ITask> ForceUpload() override { return Upload(true); }
  std::shared_ptr<IProgressTask<CloudSaveContent>> DownloadAndRead() override { return Download(false); }
  std::shared_ptr<IProgressTask<CloudSaveContent>> ForceDownload() override { return Download(true); }
  CloudSaveContent ReadFromCache() const override;
  // The library is told that the cache changed once the new content is in place.
  std::unique_ptr<CloudSaveWriter> OpenForWrite() override;

 private:
  std::shared_ptr<ITask> Upload(bool force);
  std::shared_ptr<CloudSaveDownloadTask> Download(bool force);

  JavaRef _save;
  AndroidCloudSaveManager* _manager;
  Guid _uid;
  std::string _identifier;
};

// The library's store of named saves, one object per save.
class AndroidCloudSaveManager final : public ICloudSaveManager {
 public:
  explicit AndroidCloudSaveManager(JavaRef manager);

  std::shared_ptr<ITaskOf<CloudSaveList>> RefreshCloudSaveList(std::optional<Guid> accountId) override;
  CloudSaveList GetCloudSaveList(std::optional<Guid> accountId) override;
  CloudSavePtr GetCloudSaveById(const std::string& identifier, std::optional<Guid> accountId) override;
  CloudSavePtr GetOrCreateNew(const std::string& identifier, std::optional<Guid> accountId) override;
  // None when the library keeps nothing.
  CloudSavePtr Put(const std::filesystem::path& file, const std::string& identifier,
                   std::optional<Guid> accountId) override;
  // A save the manager does not know fails the task with "Unknown save".
  std::shared_ptr<ITask> Delete(const CloudSavePtr& save) override;
  void Flush() override;

  std::vector<std::shared_ptr<AndroidCloudSave>> Saves() const;
  std::shared_ptr<AndroidCloudSave> Find(const Guid& uid) const;
  std::shared_ptr<AndroidCloudSave> UpdateSave(const JavaRef& save);
  static Guid ReadUid(const JavaRef& save);

 private:
  JavaRef _manager;
  mutable std::mutex _lock;
  std::vector<std::shared_ptr<AndroidCloudSave>> _cloudSaves;
};

}  // namespace ostrel::android
