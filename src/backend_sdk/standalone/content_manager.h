#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/task.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "platform/system/outcome.h"

namespace ostrel {

enum class ContentType : std::uint8_t { Text = 0, Image = 1, Binary = 2, Unknown = 3 };
ContentType ParseContentType(const std::string& text);
std::optional<std::string> ContentTypeToString(ContentType type);

// One named file that the backend holds for the application, and its copy in the cache.
struct Content {
  static constexpr const char* CacheDirName = "remoteresources";

  std::string identifier;
  ContentType type = ContentType::Unknown;
  orvik::generic::DateTime updated;
  std::int64_t size = 0;
  std::string url;
  std::string md5;
  std::optional<std::string> localMd5;
  Guid accountId;

  static std::filesystem::path CacheDir();
  // Empty when the title is no plain file name: such a content is never written to disk.
  std::filesystem::path FilePath() const;
  // The cached file exists, was recorded with the published checksum, and still has it.
  bool LatestInCache() const;
  orvik::generic::Json ToJson() const;
  static Content FromJson(const orvik::generic::Json& json, std::optional<Guid> accountId);
};

// A download into the cache, with its progress from 0 to 1.
template <class T>
class DownloadTask final : public TaskBaseOf<T> {
 public:
  float Progress() const { return _progress; }
  void SetProgress(float value) { _progress = value; }
  std::function<void(DownloadTask<T>&)> work;

 protected:
  void StartTask() override {
    if (work) work(*this);
  }

 private:
  std::atomic<float> _progress{0};
};

// The remote content lists of the accounts on this device, kept in a list file, and their files.
class ContentManager {
 public:
  static constexpr const char* ListFileName = "net.ostrel.remoteresources.list";
  using ContentPtr = std::shared_ptr<Content>;

  ContentManager();

  std::shared_ptr<ITaskOf<std::vector<ContentPtr>>> RequestContentList(
      std::optional<Guid> accountId = std::nullopt);
  std::vector<ContentPtr> GetContentList(std::optional<Guid> accountId = std::nullopt) const;
  ContentPtr GetContentById(const std::string& id, std::optional<Guid> accountId = std::nullopt) const;
  void ClearCache();

  std::shared_ptr<DownloadTask<orvik::platform::Bytes>> DownloadAsBinary(const ContentPtr& content);
  std::shared_ptr<DownloadTask<std::string>> DownloadAsText(const ContentPtr& content);
  std::shared_ptr<ITaskOf<orvik::platform::Bytes>> ReadBinaryFromCache(const ContentPtr& content) const;
  std::shared_ptr<ITaskOf<std::string>> ReadTextFromCache(const ContentPtr& content) const;

  static std::optional<std::vector<ContentPtr>> ParseResponce(std::string_view text,
                                                              std::optional<Guid> account);
  void SaveCachedContentList() const;
  void ReplaceAccount(Guid accountId, std::vector<ContentPtr> fresh);
  const std::vector<ContentPtr>& All() const { return _list; }

 private:
  void LoadCachedContentList();
  std::vector<ContentPtr> _list;
};

}  // namespace ostrel
