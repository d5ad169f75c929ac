#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/core/cloud_saves.h"
#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/task.h"
#include "platform/system/outcome.h"

namespace ostrel {

// A download of a save on the desktop: the copy happens in the next frame, so it reports no progress.
class DownloadTaskStub final : public TaskBaseOf<CloudSaveContent>, public IProgressTask<CloudSaveContent> {
 public:
  float Progress() const override { return 0; }
  void NotifyProgressChanged(ProgressCallback) override {}
  std::string Describe() const override { return "DownloadTaskStub"; }

 protected:
  void StartTask() override {}
};

// One named save of an account, emulated on the desktop by two copies: the local one and a "server"
// one, both inside the SDK's own data folder.
class CloudSave final : public ICloudSave, public std::enable_shared_from_this<CloudSave> {
 public:
  static constexpr const char* Server = "net.ostrel.cloudstorage.server";

  CloudSave(std::string identifier, Guid accountId, std::filesystem::path local,
            std::filesystem::path server);

  Guid Uid() const override { return _uid; }
  std::string Identifier() const override { return _identifier; }
  Guid AccountId() const { return _accountId; }
  // Of the latest copy; std::filesystem::filesystem_error when there is neither.
  orvik::generic::DateTime Updated() const override;
  std::int64_t Size() const override;
  std::optional<std::string> RemoteHash() const override { return _serverMd5; }
  bool LatestInCache() const override;
  bool UploadedToServer() const override;

  std::shared_ptr<ITask> Upload() override { return ForceUpload(); }
  std::shared_ptr<ITask> ForceUpload() override;
  std::shared_ptr<IProgressTask<CloudSaveContent>> DownloadAndRead() override { return ForceDownload(); }
  std::shared_ptr<IProgressTask<CloudSaveContent>> ForceDownload() override;
  CloudSaveContent ReadFromCache() const override;
  std::unique_ptr<CloudSaveWriter> OpenForWrite() override;
  void DeleteFiles();

  const std::filesystem::path& LocalPath() const { return _local; }
  const std::filesystem::path& ServerPath() const { return _server; }
  void RefreshServerMd5();

 private:
  Guid _uid = Guid::Random();
  std::string _identifier;
  std::filesystem::path _local;
  std::filesystem::path _server;
  std::optional<std::string> _serverMd5;
  Guid _accountId;
};

// The saves of every account on this device.
class CloudSaveManager final : public ICloudSaveManager {
 public:
  static bool IsValidIdentifier(const std::string& identifier);

  std::shared_ptr<ITaskOf<CloudSaveList>> RefreshCloudSaveList(std::optional<Guid> accountId = {}) override;
  CloudSaveList GetCloudSaveList(std::optional<Guid> accountId = {}) override;
  CloudSavePtr GetCloudSaveById(const std::string& identifier, std::optional<Guid> accountId = {}) override;
  // Throws XelException for an identifier that is not letters, digits, "_" and "-".
  CloudSavePtr GetOrCreateNew(const std::string& identifier, std::optional<Guid> accountId = {}) override;
  CloudSavePtr Put(const std::filesystem::path& file, const std::string& identifier,
                   std::optional<Guid> accountId = {}) override;
  // A save this manager does not hold fails with "Save not found".
  std::shared_ptr<ITask> Delete(const CloudSavePtr& save) override;
  // Starts an upload of every save not on the server yet, without waiting for them.
  void Flush() override;

  void Rebuild(Guid accountId);

 private:
  std::shared_ptr<CloudSave> Make(const std::string& identifier, Guid accountId);
  std::shared_ptr<CloudSave> Find(const std::string& identifier, Guid accountId) const;
  std::vector<std::shared_ptr<CloudSave>> _saves;
};

}  // namespace ostrel
