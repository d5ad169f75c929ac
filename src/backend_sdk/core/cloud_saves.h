#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/task.h"
#include "generic/time/date_time.h"
#include "platform/system/outcome.h"

namespace ostrel {

// The content of a save's cache file, read whole; none when there is no cache file.
using CloudSaveContent = std::optional<orvik::platform::Bytes>;

// The new content of a save's cache file. Nothing reaches the file until `Close`, which puts the
// whole content in place as one step, so that a failed or abandoned write leaves the old copy whole.
class CloudSaveWriter {
 public:
  // `committed` runs once the new content is in place.
  CloudSaveWriter(std::filesystem::path path, std::function<void()> committed)
      : _path(std::move(path)), _committed(std::move(committed)) {}

  void Write(orvik::platform::ByteView bytes) { _content.insert(_content.end(), bytes.begin(), bytes.end()); }
  void Write(std::string_view text) { Write(orvik::platform::AsBytes(text)); }
  // Replaces the cache file with what was written; a second close fails.
  orvik::platform::Status Close();

 private:
  std::filesystem::path _path;
  std::function<void()> _committed;
  orvik::platform::Bytes _content;
  bool _closed = false;
};

// One named save of an account, with a copy in the local cache and one on the backend.
class ICloudSave {
 public:
  virtual ~ICloudSave() = default;
  virtual Guid Uid() const = 0;
  virtual std::string Identifier() const = 0;
  // The time of the last change and the size, of the latest copy.
  virtual orvik::generic::DateTime Updated() const = 0;
  virtual std::int64_t Size() const = 0;
  // The hash of the backend's copy; none while there is none.
  virtual std::optional<std::string> RemoteHash() const = 0;
  virtual bool LatestInCache() const = 0;
  virtual bool UploadedToServer() const = 0;

  virtual std::shared_ptr<ITask> Upload() = 0;
  virtual std::shared_ptr<ITask> ForceUpload() = 0;
  // Fetch the backend's copy into the cache, then end with the cache's content, which a failed
  // transfer also carries where the platform keeps a copy.
  virtual std::shared_ptr<IProgressTask<CloudSaveContent>> DownloadAndRead() = 0;
  virtual std::shared_ptr<IProgressTask<CloudSaveContent>> ForceDownload() = 0;
  virtual CloudSaveContent ReadFromCache() const = 0;
  // Creates the cache's folder; uploading is a separate step.
  virtual std::unique_ptr<CloudSaveWriter> OpenForWrite() = 0;
};
using CloudSavePtr = std::shared_ptr<ICloudSave>;
using CloudSaveList = std::vector<CloudSavePtr>;

// The named saves of the accounts on this device, one object per save. Identifiers that the platform
// does not accept throw XelException "Save identifier '<identifier>' is not valid".
class ICloudSaveManager {
 public:
  virtual ~ICloudSaveManager() = default;
  virtual std::shared_ptr<ITaskOf<CloudSaveList>> RefreshCloudSaveList(std::optional<Guid> accountId) = 0;
  // As known now, without asking the backend.
  virtual CloudSaveList GetCloudSaveList(std::optional<Guid> accountId) = 0;
  virtual CloudSavePtr GetCloudSaveById(const std::string& identifier, std::optional<Guid> accountId) = 0;
  virtual CloudSavePtr GetOrCreateNew(const std::string& identifier, std::optional<Guid> accountId) = 0;
  // Stores a local file as the save of that name.
  virtual CloudSavePtr Put(const std::filesystem::path& file, const std::string& identifier,
                           std::optional<Guid> accountId) = 0;
  virtual std::shared_ptr<ITask> Delete(const CloudSavePtr& save) = 0;
  virtual void Flush() = 0;
};

}  // namespace ostrel
