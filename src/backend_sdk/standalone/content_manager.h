#pragma once

#include <atomic>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/core/content.h"
#include "backend_sdk/core/guid.h"
#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/core/task.h"
#include "generic/json/json.h"
#include "generic/time/date_time.h"
#include "platform/system/outcome.h"

namespace ostrel {

ContentType ParseContentType(const std::string& text);
std::optional<std::string> ContentTypeToString(ContentType type);

// One named file that the backend holds for the application, and its copy in the cache.
struct Content final : IContent, std::enable_shared_from_this<Content> {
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
  bool LatestInCache() const override;

  std::string Identifier() const override { return identifier; }
  ContentType Type() const override { return type; }
  orvik::generic::DateTime Updated() const override { return updated; }
  std::int64_t Size() const override { return size; }
  std::string Url() const override { return url; }
  // The content must be held by a shared pointer, as the list holds it.
  std::shared_ptr<IProgressTask<Texture>> DownloadAsTexture() override;
  std::shared_ptr<IProgressTask<orvik::platform::Bytes>> DownloadAsBinary() override;
  std::shared_ptr<IProgressTask<std::string>> DownloadAsText() override;
  std::shared_ptr<ITaskOf<Texture>> ReadTextureFromCache() override;
  std::shared_ptr<ITaskOf<orvik::platform::Bytes>> ReadBinaryFromCache() override;
  std::shared_ptr<ITaskOf<std::string>> ReadTextFromCache() override;

  orvik::generic::Json ToJson() const;
  static Content FromJson(const orvik::generic::Json& json, std::optional<Guid> accountId);
};

// A download into the cache, with its progress from 0 to 1.
template <class T>
class DownloadTask final : public TaskBaseOf<T>, public IProgressTask<T> {
 public:
  float Progress() const override { return _progress; }
  void NotifyProgressChanged(typename IProgressTask<T>::ProgressCallback callback) override {
    std::lock_guard lock(this->Locker());
    if (callback) _progressCallbacks.push_back(std::move(callback));
  }
  // Any thread: the callbacks run on the main thread.
  void SetProgress(float value) {
    _progress = value;
    std::weak_ptr<DownloadTask<T>> weak =
        std::dynamic_pointer_cast<DownloadTask<T>>(this->shared_from_this());
    MessageQueue::Instance().PostAction([weak] {
      auto self = weak.lock();
      if (!self) return;
      std::vector<typename IProgressTask<T>::ProgressCallback> callbacks;
      {
        std::lock_guard lock(self->Locker());
        callbacks = self->_progressCallbacks;
      }
      for (const auto& callback : callbacks) callback(*self);
    });
  }
  std::function<void(DownloadTask<T>&)> work;

 protected:
  void StartTask() override {
    if (work) work(*this);
  }

 private:
  std::atomic<float> _progress{0};
  std::vector<typename IProgressTask<T>::ProgressCallback> _progressCallbacks;
};

// The remote content lists of the accounts on this device, kept in a list file, and their files.
class ContentManager final : public IContentManager {
 public:
  static constexpr const char* ListFileName = "net.ostrel.remoteresources.list";
  using ContentPtr = std::shared_ptr<Content>;

  ContentManager();

  std::shared_ptr<ITaskOf<ContentList>> RequestContentList(std::optional<Guid> accountId) override;
  ContentList GetContentList(std::optional<Guid> accountId) const override;
  std::shared_ptr<IContent> GetContentById(const std::string& identifier,
                                           std::optional<Guid> accountId) const override;
  void ClearCache() override;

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
