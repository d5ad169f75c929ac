#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/task.h"
#include "backend_sdk/core/texture_loader.h"
#include "generic/time/date_time.h"
#include "platform/system/outcome.h"

namespace ostrel {

enum class ContentType : std::int32_t { Text = 0, Image = 1, Binary = 2, Unknown = 3 };

// One file that the backend publishes for the application, and its copy in the local cache.
class IContent {
 public:
  virtual ~IContent() = default;
  virtual std::string Identifier() const = 0;
  virtual ContentType Type() const = 0;
  virtual orvik::generic::DateTime Updated() const = 0;
  virtual std::int64_t Size() const = 0;
  // The cache holds the published version.
  virtual bool LatestInCache() const = 0;
  virtual std::string Url() const = 0;

  // Started downloads into the cache, which then hand the file on.
  virtual std::shared_ptr<IProgressTask<Texture>> DownloadAsTexture() = 0;
  virtual std::shared_ptr<IProgressTask<orvik::platform::Bytes>> DownloadAsBinary() = 0;
  virtual std::shared_ptr<IProgressTask<std::string>> DownloadAsText() = 0;
  // Reads of the cached copy as it is, without asking the backend.
  virtual std::shared_ptr<ITaskOf<Texture>> ReadTextureFromCache() = 0;
  virtual std::shared_ptr<ITaskOf<orvik::platform::Bytes>> ReadBinaryFromCache() = 0;
  virtual std::shared_ptr<ITaskOf<std::string>> ReadTextFromCache() = 0;
};

using ContentList = std::vector<std::shared_ptr<IContent>>;

// The files published for an account: the list is fetched on request and kept between requests.
class IContentManager {
 public:
  virtual ~IContentManager() = default;
  virtual std::shared_ptr<ITaskOf<ContentList>> RequestContentList(std::optional<Guid> accountId) = 0;
  // The list as known now, without asking the backend.
  virtual ContentList GetContentList(std::optional<Guid> accountId) const = 0;
  // Compared exactly, letter case included.
  virtual std::shared_ptr<IContent> GetContentById(const std::string& identifier,
                                                   std::optional<Guid> accountId) const = 0;
  virtual void ClearCache() = 0;
};

}  // namespace ostrel
