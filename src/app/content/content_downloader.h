#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/networking/networking_exception.h"
#include "model/networking/networking_params.h"
#include "platform/system/outcome.h"

namespace orvik::platform {
class HttpClient;
}

namespace orvik::app {

class BootstrapConfig;

// The remote asset list: list keys (relative file paths) to version values, in the server's order.
using ServerFileList = std::vector<std::pair<std::string, std::string>>;
// The manifest of the files on the device, by list key.
using FileManifest = std::map<std::string, std::string>;

// What the content-file download needs: the HTTP client, the networking parameters that hold the
// content hashes, the bootstrap configuration's addresses and the content folder.
struct ContentServices {
  platform::HttpClient* Http = nullptr;
  model::NetworkingParams* Params = nullptr;
  const BootstrapConfig* Config = nullptr;
  std::filesystem::path Folder;
};

// Downloads the content files that the game server lists into the content folder, keeping a manifest
// ("list.dat") of which version of each file is on the device, so that unchanged files are never
// fetched again and files no longer listed are removed.
class ContentDownloader final : public generic::Tracked {
 public:
  static constexpr std::string_view AsetsUrlPath = "remote_assets";
  static constexpr std::string_view ListPath = "list.dat";
  static constexpr int ResourceLoadRetries = 0;
  static constexpr int MaxStartsPerFrame = 10;

  using ErrorCallback = std::function<void(model::NetworkingException)>;
  using Filter = std::function<bool(const std::string& key)>;

  explicit ContentDownloader(ContentServices services);

  // Files in the current pass, and those finished.
  std::int32_t DataSize = 0;
  std::int32_t Progress = 0;
  // True exactly while a pass runs.
  bool DownloadingServerFiles = false;
  // The content hash that came with the last list.
  const model::ContentHash& Hash() const { return _hash; }

  std::filesystem::path ManifestFullPath() const { return _services.Folder / ListPath; }
  const ContentServices& Services() const { return _services; }

  // One whole pass: the list, then every wanted file that is missing or of another version, at most
  // `routines` at once, each stepped by the pass itself; `wait` yields a frame after each list entry. Calls
  // `onError` once and ends on a failure; ends quietly when the list is older than the content already known.
  generic::Steps DownloadServerFiles(Filter filter, ErrorCallback onError, std::function<void()> onProgress,
                                     bool wait, int routines);
  // The remote asset list into `result`, its hash into Hash() and the networking parameters.
  generic::Steps DownloadList(std::shared_ptr<ServerFileList> result, Filter filter, ErrorCallback onError);
  // One file into `path`; `onLoading` once it is written.
  generic::Steps DownloadSmallFile(std::filesystem::path path, std::string url, int retries,
                                   ErrorCallback onError, std::function<void()> onLoading);

  FileManifest LoadCurrentList() const;
  bool SaveCurrentList(const FileManifest& list) const;
  // Where a list key is stored: its file name in the content folder; none for a key whose name could
  // leave the folder or would replace the manifest.
  std::optional<std::filesystem::path> LocalPath(std::string_view key) const;

  static bool TryDelete(const std::filesystem::path& localPath, const ErrorCallback& onError);
  // True for a content type that is blank or does not mention html.
  static bool CheckHeader(std::string_view contentType);
  static std::string GetHashString(platform::ByteView hash);
  static std::string GetTotalHash(const std::vector<std::string>& parts);

 private:
  struct Pass;
  generic::Steps FileRoutine(std::shared_ptr<Pass> pass, std::string key, std::string value);

  ContentServices _services;
  model::ContentHash _hash;
};

}  // namespace orvik::app
