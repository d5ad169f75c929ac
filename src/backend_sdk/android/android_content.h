#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "backend_sdk/android/java_bridge.h"
#include "backend_sdk/core/content.h"
#include "backend_sdk/core/task.h"
#include "backend_sdk/core/texture_loader.h"
#include "backend_sdk/standalone/content_manager.h"
#include "platform/system/outcome.h"

namespace ostrel::android {

// One file the Android library lists; its cache and transfer are the library's own, so no title or id
// from the backend ever names a path here.
class AndroidContent final : public IContent, public std::enable_shared_from_this<AndroidContent> {
 public:
  explicit AndroidContent(JavaRef content) { SetObject(std::move(content)); }

  std::string Identifier() const override { return _identifier; }
  ContentType Type() const override { return _type; }
  orvik::generic::DateTime Updated() const override;
  std::int64_t Size() const override;
  bool LatestInCache() const override;
  std::string Url() const override;
  std::string CachedFilePath() const;

  // Started tasks that end on the main thread; each reports its progress from 0 to 1.
  std::shared_ptr<IProgressTask<Texture>> DownloadAsTexture() override;
  std::shared_ptr<IProgressTask<orvik::platform::Bytes>> DownloadAsBinary() override;
  std::shared_ptr<IProgressTask<std::string>> DownloadAsText() override;
  std::shared_ptr<ITaskOf<Texture>> ReadTextureFromCache() override;
  // Both are finished when they return.
  std::shared_ptr<ITaskOf<orvik::platform::Bytes>> ReadBinaryFromCache() override;
  std::shared_ptr<ITaskOf<std::string>> ReadTextFromCache() override;

  // Points the record at a newer Java object of the same file.
  void SetObject(JavaRef content);
  const JavaRef& Object() const { return _content; }

 private:
  JavaRef _content;
  std::string _identifier;
  ContentType _type = ContentType::Unknown;
};

// A download through the library with the progress it reports.
template <class T>
class AndroidDownloadTask final : public TaskBaseOf<T>, public IProgressTask<T> {
 public:
  using Converter = std::function<void(AndroidDownloadTask<T>&, const std::string& path)>;
  AndroidDownloadTask(JavaRef content, Converter converter)
      : _content(std::move(content)), _converter(std::move(converter)) {}

  float Progress() const override { return _progress; }
  void NotifyProgressChanged(typename IProgressTask<T>::ProgressCallback callback) override {
    if (callback) _progressCallbacks.push_back(std::move(callback));
  }
  // On the main thread.
  void OnDownloadProgress(float progress) {
    _progress = progress;
    auto callbacks = _progressCallbacks;
    for (const auto& callback : callbacks) callback(*this);
  }
  void OnDownloadSucceeded(const std::string& path) { _converter(*this, path); }
  std::string Describe() const override { return "DownloadContentTask"; }

 protected:
  void StartTask() override;

 private:
  JavaRef _content;
  Converter _converter;
  float _progress = 0;
  std::vector<typename IProgressTask<T>::ProgressCallback> _progressCallbacks;
  std::shared_ptr<IJavaProxy> _listener;
};

// The Android library's remote content: the list it keeps, refreshed on request.
class AndroidContentManager final : public IContentManager {
 public:
  explicit AndroidContentManager(JavaRef manager);

  // The library keeps one list for the device: the account is only passed on to its refresh.
  ContentList GetContentList(std::optional<Guid> accountId) const override;
  std::shared_ptr<IContent> GetContentById(const std::string& identifier,
                                           std::optional<Guid> accountId) const override;
  std::shared_ptr<ITaskOf<ContentList>> RequestContentList(std::optional<Guid> accountId) override;
  void ClearCache() override;

  // Reads the library's list again, keeping the records of files still listed (any thread).
  ContentList Rebuild();

 private:
  JavaRef _manager;
  mutable std::mutex _lock;
  std::vector<std::shared_ptr<AndroidContent>> _contentList;
};

}  // namespace ostrel::android
