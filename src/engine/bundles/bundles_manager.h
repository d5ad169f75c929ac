#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/bundles/bundle_download_handler.h"
#include "engine/bundles/bundle_list.h"
#include "generic/collections/ordered_map.h"
#include "generic/enums/enums.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "platform/assets/asset_bundle.h"
#include "platform/assets/asset_kind.h"

namespace orvik::platform {
class HttpClient;
class HttpTransfer;
class Preferences;
class TemplateLibrary;
}  // namespace orvik::platform

namespace orvik::engine {

ORVIK_ENUM(BundleStatus, std::int32_t, None = 0, Error = 1, Loading = 2, Completed = 3, Saved = 4,
           Available = 5)

// One asset read from a bundle or from the packaged resources.
struct BundleAsset {
  std::string Path;
  platform::AssetKind Kind = platform::AssetKind::Unknown;
  platform::Bytes Data;

  std::string_view Text() const { return platform::AsText(Data); }
};
using AssetPtr = std::shared_ptr<const BundleAsset>;

// The state of one named bundle: its download, its device copy and its loaded content.
struct Bundle {
  float Progress = 0;  // of the download while downloading, of the load while loading
  std::shared_ptr<platform::HttpTransfer> Request;
  std::shared_ptr<BundleDownloadHandler> Handler;  // the request's body, until saved or dropped
  std::string ErrorMessage = "n/a";
  BundleStatus Status = BundleStatus::None;
  std::shared_ptr<platform::AssetBundle> Content;
  std::string SourceUrl;  // where it was last downloaded from, to fetch a broken copy again
};

// What the registry needs of the application: the HTTP client, the preferences store that records
// which listed version each device copy is, and the folder the copies live in.
struct BundleServices {
  platform::HttpClient* Http = nullptr;
  platform::Preferences* Preferences = nullptr;
  std::filesystem::path PersistentFolder;
  // Bundles that come with the application instead of a download: those packaged beside it and those
  // prepared in a folder at install. Empty: none. A copy there wins over the device copy and the list.
  std::filesystem::path StreamingAssetsFolder;
  std::filesystem::path PersistentBundlesFolder;
  std::chrono::milliseconds ListTimeout{30000};
  std::chrono::milliseconds BundleTimeout{300000};
  std::size_t MaxListBytes = 4u << 20;
};

// The asset-bundle registry: the bundle list, one record per bundle name, the base bundle searched
// first, and a cache of every asset already looked up by path. Main thread only.
class BundlesManager final : public generic::Tracked {
 public:
  static constexpr std::string_view PrefsKey = "bundles_";
  static constexpr std::string_view BaseBundleName = "clicker_base";

  explicit BundlesManager(BundleServices services = {});
  // The game's registry; the application gives it its services at start.
  static BundlesManager& Shared();
  void SetServices(BundleServices services) { _services = std::move(services); }
  const BundleServices& Services() const { return _services; }

  // Records.
  Bundle& InitBundle(std::string_view name);
  Bundle* Find(std::string_view name);
  void SetBaseBundle(std::string_view name);
  Bundle* BaseBundle() const { return _baseBundle; }
  const generic::OrderedMap<std::string, std::unique_ptr<Bundle>>& Bundles() const { return _bundles; }

  // The list.
  const std::shared_ptr<const TotalBundlesData>& TotalBundles() const { return _total; }
  void SetTotalBundles(std::shared_ptr<const TotalBundlesData> list) { _total = std::move(list); }
  std::optional<std::string> GetBundleHash(std::string_view name) const;
  std::int32_t GetBundleSize(std::string_view name) const;

  // The platform folder of the bundle address.
  static std::string_view GetPlatform() { return "android"; }
  std::filesystem::path LocalBundlePath(std::string_view name) const;
  // Whether a listed name can name a file of the bundle folder: one plain segment, no separators.
  static bool IsPlainFileName(std::string_view name);
  // The MD5 digest of the bytes as 32 lower-case hex digits.
  static std::string GetHash(platform::ByteView data);

  // Lookups. An untyped lookup takes an asset of any kind; a typed one only an asset of that kind.
  AssetPtr LoadAsset(std::string_view path, bool searchAllBundles, bool searchInResources);
  AssetPtr LoadAsset(std::string_view path, platform::AssetKind kind, bool searchAllBundles);
  AssetPtr LoadAssetFrom(std::string_view path, std::string_view bundle);
  AssetPtr LoadAssetFrom(std::string_view path, platform::AssetKind kind, std::string_view bundle);
  // True when the callback was or will be called; a started load completes in PollAsyncLoads.
  bool LoadAssetAsync(std::string_view path, platform::AssetKind kind, std::function<void(AssetPtr)> callback,
                      bool searchAllBundles);
  // Completes the asynchronous loads that have finished; the frame calls it once.
  void PollAsyncLoads();
  std::vector<AssetPtr> LoadAssets(platform::AssetKind kind, bool allBundles);
  // Gives every template of the loaded bundles to the library, named by path without ".xml";
  // the number given.
  std::size_t AddTemplates(platform::TemplateLibrary& library);

  // Routines, stepped once a frame.
  // Fetches url + "total.json" and makes it the list (none when it does not parse).
  generic::Steps LoadBundlesData(std::string url);
  // Fetches url + "total.json" and hands the parsed list to `onComplete`; a failed fetch calls nothing.
  generic::Steps DownloadList(std::string url,
                              std::function<void(std::shared_ptr<const TotalBundlesData>)> onComplete);
  // Obtains one bundle: the device copy when its recorded hash matches the list, else a download.
  generic::Steps LoadOrDownloadBundle(std::string name, std::string url);
  // Saves the downloaded bundles (when `save`) and loads every record.
  generic::Steps LoadBundlesContent(bool save, std::function<void()> onError);
  generic::Steps LoadBundleRoutine(Bundle* bundle, std::filesystem::path path);
  generic::Steps LoadBundleLocalRoutine(Bundle* bundle, std::string name);
  generic::Steps InitBundleLocal(std::string name);
  generic::Steps ReadAssetBundleRoutine(Bundle* bundle, std::filesystem::path path,
                                        bool setErrorStatusOnFail);
  bool ReadAssetBundle(Bundle* bundle, const std::filesystem::path& path);
  bool LoadBundleLocal(Bundle* bundle, std::string_view name);

  // Whether bundles came with the application; the game packages none, so by default they find nothing.
  bool StreamingAssetsBundlesAvailable() const;
  bool PersistentBundlesAvailable() const;
  // Loads the packaged copy of `name` into the record; false, leaving it as it was, without one.
  bool LoadBundleStreamingAssets(Bundle* bundle, std::string_view name);
  bool LoadBundlePersistent(Bundle* bundle, std::string_view name);
  // The same, loading over frames; a packaged copy that can't be loaded leaves the record without a status.
  generic::Steps LoadBundleStreamingAssetsRoutine(Bundle* bundle, std::string name);
  generic::Steps LoadBundlePersistentRoutine(Bundle* bundle, std::string name);

 private:
  struct PendingLoad {
    std::string path;
    platform::AssetKind kind;
    std::shared_ptr<platform::AsyncLoad<platform::Bytes>> load;
    std::function<void(AssetPtr)> callback;
  };

  generic::Steps ObtainContent(Bundle* bundle, std::string name, bool save, bool* saveFailed);
  bool SaveDownload(Bundle& bundle, const std::string& name, bool save);
  std::optional<std::filesystem::path> PackagedPath(const std::filesystem::path& folder,
                                                    std::string_view name) const;
  bool DropLocalCopy(Bundle& bundle, const std::string& name, const std::string& why);
  void MarkAvailable(Bundle& bundle, std::shared_ptr<platform::AssetBundle> content);
  static AssetPtr ReadFrom(const platform::AssetBundle& bundle, std::string_view path);
  const AssetPtr* Cached(std::string_view path) const;

  BundleServices _services;
  generic::OrderedMap<std::string, std::unique_ptr<Bundle>> _bundles;
  std::map<std::string, AssetPtr, std::less<>> _cache;
  std::shared_ptr<const TotalBundlesData> _total;
  Bundle* _baseBundle = nullptr;
  std::vector<PendingLoad> _pending;
};

}  // namespace orvik::engine
