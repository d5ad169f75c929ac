#include "backend_sdk/android/android_content.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "backend_sdk/android/android_helper.h"
#include "backend_sdk/android/listener_proxies.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"

namespace ostrel::android {

namespace {

// rcontent.FileDownloadFinishedListener: progress, the downloaded file, or the failure.
template <class T>
class DownloadFinishedListenerProxy final : public OstrelJavaProxy {
 public:
  explicit DownloadFinishedListenerProxy(std::weak_ptr<AndroidDownloadTask<T>> task)
      : OstrelJavaProxy("rcontent.FileDownloadFinishedListener", true), _task(std::move(task)) {}

 protected:
  std::optional<std::function<void()>> GetCallback(const std::string& method, const JavaArgs& args) override {
    auto weak = _task;
    JavaRef second = args.size() > 1 ? ObjectOf(args[1]) : nullptr;
    if (method == "onDownloadSucceeded") {
      std::string path = second ? TextOf(Bridge().Call(second, "getAbsolutePath", {})) : std::string();
      return [weak, path] {
        if (auto task = weak.lock()) task->OnDownloadSucceeded(path);
      };
    }
    if (method == "onDownloadProgress") {
      float progress = 0;
      if (args.size() > 1) {
        if (const float* value = std::get_if<float>(&args[1])) {
          progress = *value;
        } else if (second) {
          JavaValue boxed = Bridge().Call(second, "floatValue", {});
          if (const float* value = std::get_if<float>(&boxed)) progress = *value;
        }
      }
      return [weak, progress] {
        if (auto task = weak.lock()) task->OnDownloadProgress(progress);
      };
    }
    if (method == "onDownloadFailed") {
      std::string error = args.size() > 1 ? FailureText(JavaArgs{args[1]}) : std::string();
      return [weak, error] {
        if (auto task = weak.lock()) task->FinishUnsuccessfully(error);
      };
    }
    return std::nullopt;
  }
  std::string Name() const override { return "DownloadFinishedListenerProxy"; }

 private:
  std::weak_ptr<AndroidDownloadTask<T>> _task;
};

// rcontent.ListDownloadFinishedListener: the list was refreshed (it is read again), or why not.
class ListDownloadListenerProxy final : public OstrelJavaProxy {
 public:
  using List = ContentList;
  ListDownloadListenerProxy(std::function<List()> rebuild, std::function<void(List)> onSucceeded,
                            std::function<void(std::string)> onFailed)
      : OstrelJavaProxy("rcontent.ListDownloadFinishedListener", true),
        _rebuild(std::move(rebuild)),
        _onSucceeded(std::move(onSucceeded)),
        _onFailed(std::move(onFailed)) {}

 protected:
  std::optional<std::function<void()>> GetCallback(const std::string& method, const JavaArgs& args) override {
    if (method == "onDownloadSucceeded") {
      List list = _rebuild();
      auto onSucceeded = _onSucceeded;
      return [onSucceeded, list] { onSucceeded(list); };
    }
    if (method == "onDownloadFailed") {
      std::string error = FailureText(args);
      auto onFailed = _onFailed;
      return [onFailed, error] { onFailed(error); };
    }
    return std::nullopt;
  }
  std::string Name() const override { return "ListDownloadListenerProxy"; }

 private:
  std::function<List()> _rebuild;
  std::function<void(List)> _onSucceeded;
  std::function<void(std::string)> _onFailed;
};

std::optional<std::string> ReadWhole(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(file), {});
}

template <class T>
T FromText(std::string text) {
  if constexpr (std::is_same_v<T, std::string>) {
    return text;
  } else {
    return orvik::platform::Bytes(text.begin(), text.end());
  }
}

// The file as the task's result, or "Can't load file: ..." when it is not there.
template <class T>
void FinishWithFile(AndroidDownloadTask<T>& task, const std::string& path) {
  auto text = ReadWhole(path);
  if (!text) {
    task.FinishUnsuccessfully("Can't load file: Could not find file '" + path + "'");
    return;
  }
  task.FinishSuccessfully(FromText<T>(std::move(*text)));
}

class CachedTask final : public TaskBaseOf<Texture> {
 protected:
  void StartTask() override {}
};

template <class T>
std::shared_ptr<ITaskOf<T>> ReadFromCache(const std::string& path) {
  auto task = std::make_shared<AndroidTask<T>>([](AndroidTask<T>&) {});
  if (!std::filesystem::exists(path)) {
    task->FinishUnsuccessfully("File not found");
    return task;
  }
  auto text = ReadWhole(path);
  if (!text) {
    Log::Error("Can't load file " + path + ": the file cannot be opened");
    task->FinishUnsuccessfully("Could not find file '" + path + "'");
    return task;
  }
  task->FinishSuccessfully(FromText<T>(std::move(*text)));
  return task;
}

template <class T>
std::shared_ptr<AndroidDownloadTask<T>> StartDownload(JavaRef content,
                                                      typename AndroidDownloadTask<T>::Converter converter) {
  auto task = std::make_shared<AndroidDownloadTask<T>>(std::move(content), std::move(converter));
  task->Start();
  return task;
}

}  // namespace

template <class T>
void AndroidDownloadTask<T>::StartTask() {
  auto self = std::dynamic_pointer_cast<AndroidDownloadTask<T>>(this->shared_from_this());
  _listener = std::make_shared<DownloadFinishedListenerProxy<T>>(self);
  Bridge().RunOnUiThread([self] {
    try {
      Bridge().Call(self->_content, "download", {Bridge().MakeProxy(self->_listener)});
    } catch (const std::exception& e) {
      self->FinishUnsuccessfully(e.what());
    }
  });
}

void AndroidContent::SetObject(JavaRef content) {
  _content = std::move(content);
  _identifier = TextOf(Bridge().Call(_content, "getTitle", {}));
  JavaRef type = ObjectOf(Bridge().Call(_content, "getType", {}));
  _type = type ? ParseContentType(TextOf(Bridge().Call(type, "toString", {}))) : ContentType::Unknown;
}

orvik::generic::DateTime AndroidContent::Updated() const {
  JavaRef date = ObjectOf(Bridge().Call(_content, "getUpdated", {}));
  auto value = AndroidHelper::ConvertDateTime(date);
  if (date) Bridge().Release(date);
  return value;
}

std::int64_t AndroidContent::Size() const {
  JavaValue size = Bridge().Call(_content, "getSize", {});
  if (const auto* wide = std::get_if<std::int64_t>(&size)) return *wide;
  return IntOf(size);
}

bool AndroidContent::LatestInCache() const { return BoolOf(Bridge().Call(_content, "latestInCache", {})); }
std::string AndroidContent::Url() const { return TextOf(Bridge().Call(_content, "getUrl", {})); }
std::string AndroidContent::CachedFilePath() const {
  return TextOf(Bridge().Call(_content, "getCachedFilePath", {}));
}

std::shared_ptr<IProgressTask<Texture>> AndroidContent::DownloadAsTexture() {
  return StartDownload<Texture>(_content, [](AndroidDownloadTask<Texture>& task, const std::string& path) {
    auto held = std::dynamic_pointer_cast<AndroidDownloadTask<Texture>>(task.shared_from_this());
    MessageQueue::Instance().PostAction([held, path] { TextureLoader::LoadFile(path, held, false); });
  });
}

std::shared_ptr<IProgressTask<orvik::platform::Bytes>> AndroidContent::DownloadAsBinary() {
  return StartDownload<orvik::platform::Bytes>(_content, FinishWithFile<orvik::platform::Bytes>);
}

std::shared_ptr<IProgressTask<std::string>> AndroidContent::DownloadAsText() {
  return StartDownload<std::string>(_content, FinishWithFile<std::string>);
}

std::shared_ptr<ITaskOf<Texture>> AndroidContent::ReadTextureFromCache() {
  auto task = std::make_shared<CachedTask>();
  TextureLoader::LoadFile(CachedFilePath(), task, false);
  return task;
}

std::shared_ptr<ITaskOf<orvik::platform::Bytes>> AndroidContent::ReadBinaryFromCache() {
  return ReadFromCache<orvik::platform::Bytes>(CachedFilePath());
}

std::shared_ptr<ITaskOf<std::string>> AndroidContent::ReadTextFromCache() {
  return ReadFromCache<std::string>(CachedFilePath());
}

AndroidContentManager::AndroidContentManager(JavaRef manager) : _manager(std::move(manager)) { Rebuild(); }

ContentList AndroidContentManager::Rebuild() {
  JavaValue listed = Bridge().Call(_manager, "getContentList", {});
  const auto* objects = std::get_if<std::vector<JavaRef>>(&listed);
  std::lock_guard lock(_lock);
  std::vector<std::shared_ptr<AndroidContent>> rebuilt;
  if (objects != nullptr) {
    for (const JavaRef& object : *objects) {
      auto fresh = std::make_shared<AndroidContent>(object);
      auto kept = std::find_if(_contentList.begin(), _contentList.end(),
                               [&](const auto& item) { return item->Identifier() == fresh->Identifier(); });
      if (kept != _contentList.end()) {
        (*kept)->SetObject(object);
        rebuilt.push_back(*kept);
      } else {
        rebuilt.push_back(std::move(fresh));
      }
    }
  }
  _contentList = rebuilt;
  return {rebuilt.begin(), rebuilt.end()};
}

ContentList AndroidContentManager::GetContentList(std::optional<Guid> /*accountId*/) const {
  std::lock_guard lock(_lock);
  return {_contentList.begin(), _contentList.end()};
}

std::shared_ptr<IContent> AndroidContentManager::GetContentById(const std::string& identifier,
                                                                std::optional<Guid> /*accountId*/) const {
  std::lock_guard lock(_lock);
  for (const auto& item : _contentList) {
    if (item->Identifier() == identifier) return item;
  }
  return nullptr;
}

std::shared_ptr<ITaskOf<ContentList>> AndroidContentManager::RequestContentList(
    std::optional<Guid> accountId) {
  using List = ContentList;
  JavaRef manager = _manager;
  return AndroidTask<List>::Create([this, manager, accountId](AndroidTask<List>& task) {
    std::weak_ptr<AndroidTask<List>> weak =
        std::dynamic_pointer_cast<AndroidTask<List>>(task.shared_from_this());
    // The list listener reads the list again on the library's thread and hands a snapshot on.
    auto proxy = std::make_shared<ListDownloadListenerProxy>([this] { return Rebuild(); },
                                                             [weak](List list) {
                                                               if (auto held = weak.lock())
                                                                 held->FinishSuccessfully(std::move(list));
                                                             },
                                                             [weak](std::string error) {
                                                               if (auto held = weak.lock())
                                                                 held->FinishUnsuccessfully(std::move(error));
                                                             });
    task.Keep(proxy);
    Bridge().Call(manager, "refreshContentList",
                  {AndroidHelper::ConvertUid(accountId), Bridge().MakeProxy(proxy)});
  });
}

void AndroidContentManager::ClearCache() {
  {
    std::lock_guard lock(_lock);
    _contentList.clear();
  }
  Bridge().Call(_manager, "clearCache", {});
}

}  // namespace ostrel::android
