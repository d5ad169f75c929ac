#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/task.h"
#include "platform/system/outcome.h"

namespace ostrel {

// One named save of an account, emulated on the desktop by two copies: the local one and a "server"
// one, both inside the SDK's own data folder.
class CloudSave : public std::enable_shared_from_this<CloudSave> {
 public:
  static constexpr const char* Server = "net.ostrel.cloudstorage.server";

  CloudSave(std::string identifier, Guid accountId, std::filesystem::path local,
            std::filesystem::path server);

  Guid Uid() const { return _uid; }
  const std::string& Identifier() const { return _identifier; }
  Guid AccountId() const { return _accountId; }
  std::filesystem::file_time_type Updated() const;
  std::uintmax_t Size() const;
  const std::optional<std::string>& RemoteHash() const { return _serverMd5; }
  bool LatestInCache() const;
  bool UploadedToServer() const;

  std::shared_ptr<ITask> Upload() { return ForceUpload(); }
  std::shared_ptr<ITask> ForceUpload();
  std::shared_ptr<ITaskOf<orvik::platform::Bytes>> DownloadAndRead() { return ForceDownload(); }
  std::shared_ptr<ITaskOf<orvik::platform::Bytes>> ForceDownload();
  std::optional<orvik::platform::Bytes> ReadFromCache() const;
  // Replaces the local copy as one step.
  orvik::platform::Status Write(orvik::platform::ByteView bytes);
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
class CloudSaveManager {
 public:
  using SavePtr = std::shared_ptr<CloudSave>;
  static bool IsValidIdentifier(const std::string& identifier);

  std::shared_ptr<ITaskOf<std::vector<SavePtr>>> RefreshCloudSaveList(std::optional<Guid> accountId = {});
  std::vector<SavePtr> GetCloudSaveList(std::optional<Guid> accountId = {}) const;
  SavePtr GetCloudSaveById(const std::string& identifier, std::optional<Guid> accountId = {}) const;
  // Throws XelException for an identifier that is not letters, digits, "_" and "-".
  SavePtr GetOrCreateNew(const std::string& identifier, std::optional<Guid> accountId = {});
  SavePtr Put(const std::filesystem::path& file, const std::string& identifier,
              std::optional<Guid> accountId = {});
  std::shared_ptr<ITask> Delete(const SavePtr& save);
  void Flush();

  void Rebuild(Guid accountId);

 private:
  SavePtr Make(const std::string& identifier, Guid accountId);
  std::vector<SavePtr> _saves;
};

}  // namespace ostrel
