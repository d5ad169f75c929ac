/*
 * Brings the content folder in line with the server's file list. DownloadServerFiles drives a
 * pass: it reads the manifest, fetches the list through DownloadList, sorts the entries into kept
 * and wanted files, and steps a limited number of FileRoutine downloads once per frame. The
 * downloads report back through a shared Pass, whose loaded map becomes the next manifest. Only a
 * pass that completes announces the new hash and removes files that are no longer listed.
 */
#include "app/content/content_downloader.h"

#include <algorithm>
#include <cctype>

#include "app/bootstrap/bootstrap_config.h"
#include "generic/json/json.h"
#include "generic/routines/routine.h"
#include "net/requests/headers.h"
#include "net/requests/request_builder.h"
#include "net/requests/request_controller.h"
#include "platform/http/http_client.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/digest.h"
#include "platform/system/log.h"

namespace orvik::app {

namespace fs = std::filesystem;
using generic::Json;
using generic::Steps;
using model::NetworkingException;

namespace {

// 16 shifted left by 20 bits is 16,777,216 bytes. The limit applies to reading the manifest on the
// device, not to the list from the server.
constexpr std::uint64_t kMaxManifestBytes = 16u << 20;

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\r\n") == std::string_view::npos; }

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

// The version value of a list entry as text; none for a null.
std::optional<std::string> ValueText(const Json& value) {
  // Text is returned without quotes and a number as its JSON form, so 12 and "12" both give 12.
  // This keeps versions comparable after a save, because the manifest stores each one as text.
  if (value.IsNull()) return std::nullopt;
  if (const std::string* text = value.IfString()) return *text;
  return generic::WriteJson(value);
}

}  // namespace

// The state of one pass that its file downloads share; they may outlive the pass's own routine.
struct ContentDownloader::Pass {
  // Holds only files known to be on the device: unchanged ones found by the scan and those whose
  // write has finished.
  FileManifest loaded;
  ErrorCallback onError;
  std::function<void()> onProgress;
  bool isError = false;
};

ContentDownloader::ContentDownloader(ContentServices services) : _services(std::move(services)) {}

// Case does not matter: "Text/HTML; charset=utf-8" is refused, while "image/png" and a missing
// type pass.
bool ContentDownloader::CheckHeader(std::string_view contentType) {
  return IsBlank(contentType) || Lower(std::string(contentType)).find("html") == std::string::npos;
}

std::string ContentDownloader::GetHashString(platform::ByteView hash) { return platform::HexText(hash); }

// The parts are joined without a separator, so their order decides the digest.
std::string ContentDownloader::GetTotalHash(const std::vector<std::string>& parts) {
  std::string joined;
  for (const auto& part : parts) joined += part;
  return platform::Md5Hex(platform::AsBytes(joined));
}

std::optional<fs::path> ContentDownloader::LocalPath(std::string_view key) const {
  // Folders in the key are dropped: "icons/a.png" is stored as "a.png". A key ending in a slash
  // has no file name and is refused, and so is "LIST.DAT", as the manifest's name is compared in
  // lower case.
  std::string name = fs::path(std::string(key)).filename().string();
  // The key comes from the server: only a plain name may become a file of the content folder.
  if (name.empty() || name == "." || name == ".." || Lower(name) == ListPath) return std::nullopt;
  return _services.Folder / name;
}

bool ContentDownloader::TryDelete(const fs::path& localPath, const ErrorCallback& onError) {
  std::error_code error;
  // A file that is already gone counts as deleted, since remove sets no error for it.
  fs::remove(localPath, error);
  if (!error) return true;
  if (onError)
    onError(NetworkingException(error.message(), model::HttpMethod::UNKNOWN, localPath.string(), 0));
  return false;
}

// A missing, unreadable or malformed manifest gives an empty list. The pass then treats every
// listed file on disk as outdated and fetches it again.
FileManifest ContentDownloader::LoadCurrentList() const {
  FileManifest list;
  auto text = platform::ReadTextFile(ManifestFullPath(), kMaxManifestBytes);
  if (!text || !BootstrapConfig::CheckJson(*text)) return list;
  try {
    Json json = generic::ParseJson(*text);
    const auto* object = json.IfObject();
    if (!object) return list;
    // Keys keep the case they were written in, so a listed name with capitals matches its own entry.
    for (const auto& [key, value] : *object)
      if (auto version = ValueText(value)) list[key] = *version;
  } catch (const generic::JsonError&) {
    list.clear();
  }
  return list;
}

bool ContentDownloader::SaveCurrentList(const FileManifest& list) const {
  Json json = Json::MakeObject();
  for (const auto& [key, value] : list) json.Set(key, value);
  auto status = platform::WriteFileAtomically(ManifestFullPath(), generic::WriteJson(json));
  if (!status) platform::LogError("[ContentDownloader] " + status.ErrorText());
  return status.Ok();
}

Steps ContentDownloader::DownloadList(std::shared_ptr<ServerFileList> result, Filter filter,
                                      ErrorCallback onError) {
  std::string address =
      _services.Config->Networking.BackendUrl.value_or("") + "/" + std::string(AsetsUrlPath);
  net::RequestSpec spec;
  spec.Method = model::HttpMethod::GET;
  spec.ShortUrl = address;
  spec.IgnoreAuthentication = true;
  auto request = net::BuildRequest(*_services.Params, spec, {}, false, "remote_assets");
  if (!request) {
    onError(NetworkingException("Not an address", model::HttpMethod::GET, address));
    co_return;
  }
  auto transfer = _services.Http->Send(std::move(*request));
  // The transfer stays in a local variable because the answer read below is a reference into it.
  co_yield std::static_pointer_cast<generic::IAsyncOperation>(transfer);

  const platform::HttpResult& answer = transfer->Result();
  if (auto error = net::AnswerError(*_services.Params, model::HttpMethod::GET, address, answer)) {
    onError(std::move(*error));
    co_return;
  }
  auto fail = [&](const char* message) {
    onError(NetworkingException(message, model::HttpMethod::GET, address, answer.status));
  };
  model::ContentHash hash = net::RequestController::GetContentHash(answer, address);
  if (IsBlank(hash.Hash)) {
    fail("Wrong content hash");
    co_return;
  }
  // The hash is handed on before the body is read, so it stays set even if the body then fails as
  // JSON.
  _services.Params->OnHashReceived(hash);
  _hash = hash;

  auto bytes = net::ReadResponse(answer);
  std::string text = bytes ? std::string(platform::AsText(*bytes)) : std::string();
  if (!BootstrapConfig::CheckJson(text)) {
    fail("Wrong json");
    co_return;
  }
  Json json;
  try {
    json = generic::ParseJson(text);
  } catch (const generic::JsonError&) {
  }
  const auto* object = json.IfObject();
  if (!object) {
    fail("Wrong asset json");
    co_return;
  }
  for (const auto& [key, value] : *object) {
    // An entry dropped here, by the filter or for a null version, is unlisted for the rest of the
    // pass, so the closing sweep removes its file from the folder.
    if (filter && !filter(key)) continue;
    if (auto version = ValueText(value)) result->emplace_back(key, *version);
  }
}

Steps ContentDownloader::DownloadSmallFile(fs::path path, std::string url, int retries, ErrorCallback onError,
                                           std::function<void()> onLoading) {
  std::shared_ptr<platform::HttpTransfer> transfer;
  bool accepted = false;
  // The first request is not a retry: 0 retries make one request and 2 make up to three, each with
  // its own 60 seconds. The count must not be negative, as the code after the loop reads the last
  // transfer.
  for (int attempt = 0; attempt <= retries && !accepted; ++attempt) {
    platform::HttpRequest request;
    request.url = url;
    request.headers.Set(net::headers::Platform, model::NetworkingParams::PlatformValue);
    request.headers.Set(net::headers::Version, _services.Params->BuildVersion.value_or(""));
    request.timeout = std::chrono::seconds(60);
    request.decodeGzip = true;
    transfer = _services.Http->Send(std::move(request));
    co_yield std::static_pointer_cast<generic::IAsyncOperation>(transfer);
    const platform::HttpResult& result = transfer->Result();
    // A page of html (a proxy's or a portal's) is never a content file, whatever its status.
    accepted = result.Succeeded() && CheckHeader(result.headers.GetOr("content-type", ""));
  }
  const platform::HttpResult& result = transfer->Result();
  if (!accepted) {
    co_yield generic::NextFrame();
    std::string message =
        result.error.empty() ? "[" + std::to_string(result.status) + "] " + url : result.error;
    onError(NetworkingException(message, model::HttpMethod::GET, url, result.status));
    co_return;
  }
  auto bytes = net::ReadResponse(result);
  // An empty body is a failure even with a good status, so it never replaces a file.
  if (!bytes || bytes->empty()) {
    std::string size = result.body.empty() && !bytes ? "" : std::to_string(result.body.size());
    co_yield generic::NextFrame();
    onError(NetworkingException("[LoadFile][No data " + size + " bytes (" + url + ")]",
                                model::HttpMethod::GET, url, result.status));
    co_return;
  }
  platform::Status written = platform::CreateFolders(path.parent_path());
  if (written) written = platform::WriteFileAtomically(path, *bytes);
  if (!written) {
    onError(NetworkingException(written.ErrorText(), model::HttpMethod::GET, url, result.status));
    co_return;
  }
  // Counted and reported only after the write has succeeded; this is what lets the manifest trust
  // each recorded entry.
  ++Progress;
  if (onLoading) onLoading();
}

// The key names the local file and the value is the tail of the address: "icons/a.png" with
// "/v2/a.png" is fetched from the assets address plus "/v2/a.png" and stored as "a.png". The path
// is used unchecked, so keys that LocalPath refuses must be dropped beforehand, as the pass does.
Steps ContentDownloader::FileRoutine(std::shared_ptr<Pass> pass, std::string key, std::string value) {
  auto path = LocalPath(key);
  co_yield DownloadSmallFile(
      *path, _services.Config->Networking.AssetsUrl.value_or("") + value, ResourceLoadRetries,
      [this, pass](NetworkingException error) {
        // Saving what has arrived so far lets the next pass skip those files after this failure.
        SaveCurrentList(pass->loaded);
        if (pass->onError) pass->onError(std::move(error));
        pass->isError = true;
      },
      [pass, key, value] {
        pass->loaded[key] = value;
        if (pass->onProgress) pass->onProgress();
      });
}

Steps ContentDownloader::DownloadServerFiles(Filter filter, ErrorCallback onError,
                                             std::function<void()> onProgress, bool wait, int routines) {
  DownloadingServerFiles = true;
  DataSize = 0;
  Progress = 0;
  model::NetworkingParams& params = *_services.Params;
  // Copied before the list request, because DownloadList hands the parameters a new hash.
  model::ContentHash needed = params.CurrentContentData.value_or(model::ContentHash{});

  // A folder that cannot be made fails the first file's write, which reports it.
  (void)platform::CreateFolders(_services.Folder);
  FileManifest current = LoadCurrentList();

  auto serverList = std::make_shared<ServerFileList>();
  std::optional<NetworkingException> listError;
  co_yield DownloadList(serverList, filter,
                        [&listError](NetworkingException e) { listError = std::move(e); });
  if (listError) {
    DownloadingServerFiles = false;
    onError(std::move(*listError));
    co_return;
  }
  // Only a strictly older list ends the pass here; equal times go on to the file check.
  if (_hash.Time < needed.Time) {
    DownloadingServerFiles = false;
    co_return;
  }
  // The list is the content server's own word on the current content: a state republished since the
  // game server last named one becomes the one the files are checked against, or the check would wait
  // for a content state that no download can bring.
  if (!params.CurrentContentData || params.CurrentContentData->Hash != _hash.Hash)
    params.CurrentContentData = _hash;

  auto pass = std::make_shared<Pass>();
  pass->onError = onError;
  pass->onProgress = onProgress;
  std::vector<std::pair<std::string, std::string>> toLoad;
  for (const auto& [key, value] : *serverList) {
    auto local = LocalPath(key);
    if (!local) {
      platform::LogWarning("[ContentDownloader] Skipped a listed file that is not a plain name: " + key);
      continue;
    }
    std::error_code error;
    // Disk is checked before the manifest, so an entry whose file has vanished is fetched again.
    // If the manifest has "a.png" at 3, a listed 3 keeps the file, while a listed 4 deletes and
    // queues it. A file the manifest does not know is replaced too.
    if (fs::exists(*local, error)) {
      auto found = current.find(key);
      if (found != current.end() && found->second == value) {
        pass->loaded[key] = value;
        if (wait) co_yield generic::NextFrame();
        continue;
      }
      if (!TryDelete(*local, onError)) {
        DownloadingServerFiles = false;
        co_return;
      }
    }
    toLoad.emplace_back(key, value);
    current.erase(key);
    if (wait) co_yield generic::NextFrame();
  }

  DataSize = static_cast<std::int32_t>(toLoad.size());
  std::vector<std::shared_ptr<generic::Routine>> started;
  std::size_t next = 0;
  // Each turn checks for the end and for errors, steps the running downloads, drops the finished
  // ones, starts new ones and then gives up the frame.
  while (true) {
    if (next >= toLoad.size() && started.empty()) {
      co_yield generic::NextFrame();
      break;
    }
    if (pass->isError) {
      DownloadingServerFiles = false;
      co_return;
    }
    if (onProgress) onProgress();
    for (const auto& download : started)
      if (!download->IsFinished()) download->MoveNext();
    for (std::size_t i = started.size(); i-- > 0;)
      if (started[i]->IsFinished()) started.erase(started.begin() + static_cast<std::ptrdiff_t>(i));
    // Two limits apply: with 25 routines allowed and 30 files waiting, the first frame starts 10,
    // not 25. With 4 allowed and 1 running, up to 3 start. At least one routine must be allowed,
    // or a waiting file would keep the loop going forever.
    for (int n = 0;
         n < MaxStartsPerFrame && static_cast<int>(started.size()) < routines && next < toLoad.size();
         ++n, ++next) {
      started.push_back(generic::Routine::Run(FileRoutine(pass, toLoad[next].first, toLoad[next].second)));
    }
    co_yield generic::NextFrame();
  }
  // The loop tests for its end before it tests for errors, so a failure of the last running file
  // leaves through the break and is caught here.
  if (pass->isError) {
    DownloadingServerFiles = false;
    co_return;
  }
  if (onProgress) onProgress();
  // Reached only when every wanted file has been written, so the parameters never take a partial
  // set for complete.
  params.OnServerFilesReceived(_hash);

  std::vector<std::string> listed;
  for (const auto& [key, value] : *serverList)
    if (auto local = LocalPath(key)) listed.push_back(local->filename().string());
  std::error_code error;
  // The sweep looks at regular files directly in the folder and passes over subfolders and the
  // manifest. A file that cannot be removed is left without a report.
  for (fs::directory_iterator it(_services.Folder, error), end; !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (!it->is_regular_file() || Lower(name) == ListPath) continue;
    if (std::find(listed.begin(), listed.end(), name) == listed.end()) TryDelete(it->path(), nullptr);
  }
  // The manifest is rebuilt from this pass alone, so entries of files no longer listed disappear
  // with it.
  SaveCurrentList(pass->loaded);
  DownloadingServerFiles = false;
}

}  // namespace orvik::app
