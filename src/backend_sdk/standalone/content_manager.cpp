#include "backend_sdk/standalone/content_manager.h"

#include <algorithm>

#include "backend_sdk/core/json_utils.h"
#include "backend_sdk/core/log.h"
#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/standalone/account.h"
#include "backend_sdk/standalone/config.h"
#include "backend_sdk/standalone/http_request_helper.h"
#include "backend_sdk/standalone/sdk_stub.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/digest.h"
#include "platform/system/worker_pool.h"

namespace ostrel {

namespace fs = std::filesystem;
namespace platform = orvik::platform;
using orvik::generic::Json;
using orvik::generic::Steps;

namespace {

constexpr std::uint64_t kMaxContentBytes = 256ull << 20;

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::optional<std::string> FileMd5(const fs::path& path) {
  auto bytes = platform::ReadWholeFile(path, kMaxContentBytes);
  if (!bytes) return std::nullopt;
  return platform::Md5Hex(*bytes);
}

// Downloads the content into the cache when it is not current there, checks it and hands the bytes
// on; runs on a worker thread.
std::optional<std::string> Fetch(const Content& content, platform::Bytes& bytes) {
  fs::path path = content.FilePath();
  if (path.empty()) return "The content title '" + content.identifier + "' is not a plain file name";
  if (!content.LatestInCache()) {
    try {
      HttpStatus status = HttpRequestHelper::SaveResponseToFile(content.url, path.string());
      if (status.code != 200)
        return "Error downloading file from server. Server response: " + status.ToString();
    } catch (const std::exception& e) {
      Log::Error("Can't download content file: " + content.identifier);
      return std::string(e.what());
    }
  }
  auto read = platform::ReadWholeFile(path, kMaxContentBytes);
  if (!read) return "Can't load file: " + read.ErrorText();
  if (Lower(platform::Md5Hex(*read)) != Lower(content.md5)) {
    std::error_code ignored;
    fs::remove(path, ignored);
    return "The downloaded file " + content.identifier + " does not match its checksum";
  }
  bytes = std::move(*read);
  return std::nullopt;
}

template <class T>
std::shared_ptr<DownloadTask<T>> MakeDownload(
    const ContentManager::ContentPtr& content,
    std::function<void(DownloadTask<T>&, const Content&, platform::Bytes&&)> convert) {
  auto task = std::make_shared<DownloadTask<T>>();
  Content snapshot = *content;
  std::weak_ptr<Content> weakContent = content;
  task->work = [snapshot, convert](DownloadTask<T>& started) {
    auto self = std::dynamic_pointer_cast<DownloadTask<T>>(started.shared_from_this());
    platform::WorkerPool::Shared().Post([self, snapshot, convert] {
      platform::Bytes bytes;
      if (auto error = Fetch(snapshot, bytes)) {
        self->FinishUnsuccessfully(*error);
        return;
      }
      self->SetProgress(1);
      convert(*self, snapshot, std::move(bytes));
    });
  };
  std::string md5 = content->md5;
  task->NotifyWhenFinished([weakContent, md5](ITask& done) {
    if (!done.Success()) return;
    if (auto held = weakContent.lock()) held->localMd5 = md5;
  });
  task->Start();
  return task;
}

Steps ListFlow(ContentManager* self, Guid accountId, std::shared_ptr<AsyncTask<ContentList>> task) {
  auto reply = std::make_shared<HttpResponse>();
  co_yield HttpRequestHelper::SendRequest(HttpRequestHelper::HttpGet(Config::RemoteContentUrl()),
                                          SdkStub::GetMainAccount(),
                                          [reply](const HttpResponse& r) { *reply = r; });
  HttpArrayResponse json(*reply);
  if (!json.success) {
    task->FinishUnsuccessfully(json.error);
    co_return;
  }
  auto fresh = ContentManager::ParseResponce(reply->Text(), accountId);
  if (!fresh) {
    task->FinishUnsuccessfully("The content list can't be read");
    co_return;
  }
  self->ReplaceAccount(accountId, std::move(*fresh));
  const auto& all = self->All();
  task->FinishSuccessfully(ContentList(all.begin(), all.end()));
}

}  // namespace

ContentType ParseContentType(const std::string& text) {
  std::string lower = Lower(text);
  if (lower == "image") return ContentType::Image;
  if (lower == "file") return ContentType::Binary;
  if (lower == "json") return ContentType::Text;
  Log::Error("Unknown content type: " + text);
  return ContentType::Unknown;
}

std::optional<std::string> ContentTypeToString(ContentType type) {
  switch (type) {
    case ContentType::Text:
      return "json";
    case ContentType::Image:
      return "image";
    case ContentType::Binary:
      return "file";
    default:
      Log::Error("Bad content type: Unknown");
      return std::nullopt;
  }
}

fs::path Content::CacheDir() { return Config::CacheDir() / CacheDirName; }

fs::path Content::FilePath() const {
  if (!IsPlainFileName(identifier)) return {};
  return CacheDir() / identifier;
}

bool Content::LatestInCache() const {
  fs::path path = FilePath();
  std::error_code error;
  if (path.empty() || !fs::exists(path, error)) return false;
  if (!localMd5 || Lower(*localMd5) != Lower(md5)) return false;
  // The record alone is not proof: a damaged or replaced file is fetched again.
  auto actual = FileMd5(path);
  return actual && *actual == Lower(md5);
}

Json Content::ToJson() const {
  Json json = Json::MakeObject();
  json.Set("title", identifier);
  auto typeText = ContentTypeToString(type);
  json.Set("type", typeText ? Json(*typeText) : Json());
  json.Set("size", size);
  Json attachment = Json::MakeObject();
  attachment.Set("url", url);
  json.Set("attachment", std::move(attachment));
  json.Set("updated_at", DateHelper::DateToString(updated));
  json.Set("md5", md5);
  json.Set("local_md5", localMd5 ? Json(*localMd5) : Json());
  json.Set("account", accountId.ToString());
  return json;
}

Content Content::FromJson(const Json& json, std::optional<Guid> accountId) {
  Content content;
  content.identifier = JsonUtils::GetString(json, "title").value_or("");
  content.type = ParseContentType(JsonUtils::GetOptString(json, "type").value_or(""));
  content.size = JsonUtils::GetLong(json, "size");
  content.url = JsonUtils::GetString(json["attachment"], "url").value_or("");
  content.updated = JsonUtils::GetDate(json, "updated_at");
  content.md5 = JsonUtils::GetString(json, "md5").value_or("");
  content.localMd5 = JsonUtils::GetOptString(json, "local_md5");
  if (accountId) {
    content.accountId = *accountId;
  } else if (auto stored = JsonUtils::GetOptString(json, "account")) {
    content.accountId = Guid::Parse(*stored);
  } else {
    content.accountId = SdkStub::GetMainAccount()->Id();
  }
  return content;
}

ContentManager::ContentManager() {
  std::error_code error;
  fs::create_directories(Content::CacheDir(), error);
  LoadCachedContentList();
}

void ContentManager::LoadCachedContentList() {
  auto text = platform::ReadTextFile(Config::CacheDir() / ListFileName, 16u << 20);
  if (!text) return;
  if (auto list = ParseResponce(*text, std::nullopt)) _list = std::move(*list);
}

std::optional<std::vector<ContentManager::ContentPtr>> ContentManager::ParseResponce(
    std::string_view text, std::optional<Guid> account) {
  Log::Debug("Response: " + std::string(text));
  Json json;
  try {
    json = orvik::generic::ParseJson(text);
  } catch (const std::exception&) {
    Log::Error("Error parsing responce");
    return std::nullopt;
  }
  if (!json.IsArray()) {
    Log::Error("Error parsing responce");
    return std::nullopt;
  }
  std::vector<ContentPtr> list;
  for (const Json& element : json.AsArray()) {
    try {
      if (!element.IsObject()) throw XelException("A content record is not an object");
      list.push_back(std::make_shared<Content>(Content::FromJson(element, account)));
    } catch (const std::exception& e) {
      Log::Error(e.what());
      return std::nullopt;
    }
  }
  return list;
}

void ContentManager::SaveCachedContentList() const {
  Json list = Json::MakeArray();
  for (const auto& content : _list) list.Push(content->ToJson());
  platform::Status written =
      platform::WriteFileAtomically(Config::CacheDir() / ListFileName, orvik::generic::WriteJson(list));
  if (!written) Log::Error("Can't write the content list: " + written.ErrorText());
}

void ContentManager::ReplaceAccount(Guid accountId, std::vector<ContentPtr> fresh) {
  for (auto& content : fresh) {
    auto old = std::find_if(_list.begin(), _list.end(),
                            [&](const ContentPtr& c) { return c->identifier == content->identifier; });
    if (old != _list.end()) content->localMd5 = (*old)->localMd5;
  }
  std::erase_if(_list, [&](const ContentPtr& c) { return c->accountId == accountId; });
  _list.insert(_list.end(), fresh.begin(), fresh.end());
  SaveCachedContentList();
}

std::shared_ptr<ITaskOf<ContentList>> ContentManager::RequestContentList(std::optional<Guid> accountId) {
  Guid picked = SdkStub::GetAccount(accountId)->Id();
  ContentManager* self = this;
  using ListTask = AsyncTask<ContentList>;
  return ListTask::Create([self, picked](ListTask& task) -> std::optional<Steps> {
    return ListFlow(self, picked, std::dynamic_pointer_cast<ListTask>(task.shared_from_this()));
  });
}

ContentList ContentManager::GetContentList(std::optional<Guid> accountId) const {
  Guid picked = SdkStub::GetAccount(accountId)->Id();
  ContentList list;
  for (const auto& content : _list) {
    if (content->accountId == picked) list.push_back(content);
  }
  return list;
}

std::shared_ptr<IContent> ContentManager::GetContentById(const std::string& identifier,
                                                         std::optional<Guid> accountId) const {
  for (const auto& content : GetContentList(accountId)) {
    if (content->Identifier() == identifier) return content;
  }
  return nullptr;
}

void ContentManager::ClearCache() {
  _list.clear();
  std::error_code error;
  fs::remove_all(Content::CacheDir(), error);
  fs::create_directories(Content::CacheDir(), error);
}

std::shared_ptr<IProgressTask<Texture>> Content::DownloadAsTexture() {
  // The texture loader reads the checked file from the cache on the main thread and finishes the task.
  return MakeDownload<Texture>(
      shared_from_this(), [](DownloadTask<Texture>& task, const Content& content, platform::Bytes&&) {
        auto held = std::dynamic_pointer_cast<DownloadTask<Texture>>(task.shared_from_this());
        std::string path = content.FilePath().string();
        MessageQueue::Instance().PostAction([held, path] { TextureLoader::LoadFile(path, held, false); });
      });
}

std::shared_ptr<IProgressTask<platform::Bytes>> Content::DownloadAsBinary() {
  return MakeDownload<platform::Bytes>(
      shared_from_this(), [](DownloadTask<platform::Bytes>& task, const Content&, platform::Bytes&& bytes) {
        task.FinishSuccessfully(std::move(bytes));
      });
}

std::shared_ptr<IProgressTask<std::string>> Content::DownloadAsText() {
  return MakeDownload<std::string>(
      shared_from_this(), [](DownloadTask<std::string>& task, const Content&, platform::Bytes&& bytes) {
        task.FinishSuccessfully(std::string(bytes.begin(), bytes.end()));
      });
}

std::shared_ptr<ITaskOf<Texture>> Content::ReadTextureFromCache() {
  fs::path path = FilePath();
  std::error_code error;
  if (path.empty() || !fs::exists(path, error))
    return std::make_shared<FailedTask<Texture>>("File not found");
  auto task = std::make_shared<DownloadTask<Texture>>();
  TextureLoader::LoadFile(path.string(), task, false);
  return task;
}

std::shared_ptr<ITaskOf<platform::Bytes>> Content::ReadBinaryFromCache() {
  fs::path path = FilePath();
  std::error_code error;
  if (path.empty() || !fs::exists(path, error))
    return std::make_shared<FailedTask<platform::Bytes>>("File not found");
  auto bytes = platform::ReadWholeFile(path, kMaxContentBytes);
  if (!bytes) {
    Log::Error("Can't load file " + path.string() + ": " + bytes.ErrorText());
    return std::make_shared<FailedTask<platform::Bytes>>(bytes.ErrorText());
  }
  return std::make_shared<SuccessfulTask<platform::Bytes>>(std::move(*bytes));
}

std::shared_ptr<ITaskOf<std::string>> Content::ReadTextFromCache() {
  auto binary = ReadBinaryFromCache();
  if (!binary->Success()) return std::make_shared<FailedTask<std::string>>(binary->ErrorMessage());
  const auto& bytes = binary->Result();
  return std::make_shared<SuccessfulTask<std::string>>(std::string(bytes.begin(), bytes.end()));
}

}  // namespace ostrel
