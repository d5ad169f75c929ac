/*
 * Obtains asset bundles and serves the assets inside them. LoadOrDownloadBundle tries copies
 * shipped with the application, then a matching device copy, then the network; LoadBundlesContent
 * later saves finished downloads and opens the files. The Status of a bundle's record carries the
 * progress between these routines, and MarkAvailable is the one place that makes content usable.
 * Lookups search the base bundle first, then the other available ones, and share one cache by
 * path. Asynchronous loads finish only when PollAsyncLoads is called.
 */
#include "engine/bundles/bundles_manager.h"

#include <system_error>

#include "platform/assets/packaged_resources.h"
#include "platform/http/http_client.h"
#include "platform/storage/atomic_file.h"
#include "platform/storage/digest.h"
#include "platform/storage/preferences.h"
#include "platform/system/log.h"
#include "platform/templates/template_library.h"

namespace orvik::engine {

using generic::NextFrame;
using generic::Steps;
using platform::AssetKind;

BundlesManager::BundlesManager(BundleServices services) : _services(std::move(services)) {}

BundlesManager& BundlesManager::Shared() {
  static BundlesManager manager;
  return manager;
}

Bundle& BundlesManager::InitBundle(std::string_view name) {
  // A known name gives back its existing record, state included. Records are held by unique_ptr,
  // so the pointers kept by running routines stay valid while the collection grows.
  if (auto* found = _bundles.Find(name)) return **found;
  return *_bundles.Set(std::string(name), std::make_unique<Bundle>());
}

Bundle* BundlesManager::Find(std::string_view name) {
  auto* found = _bundles.Find(name);
  return found ? found->get() : nullptr;
}

void BundlesManager::SetBaseBundle(std::string_view name) {
  // An unknown name leaves the current base bundle in place, so the bundle has to be registered
  // with InitBundle first.
  if (Bundle* bundle = Find(name)) _baseBundle = bundle;
}

std::optional<std::string> BundlesManager::GetBundleHash(std::string_view name) const {
  if (!_total) return std::nullopt;
  const BundleData* data = _total->Get(name);
  if (!data) return std::nullopt;
  return data->Hash;
}

std::int32_t BundlesManager::GetBundleSize(std::string_view name) const {
  // Zero stands both for a list not yet loaded and for a name it lacks; LoadOrDownloadBundle
  // refuses sizes below 1.
  if (!_total) return 0;
  const BundleData* data = _total->Get(name);
  return data ? data->Size : 0;
}

bool BundlesManager::IsPlainFileName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  for (char c : name) {
    // Separators and the colon would let a name point outside its folder, and a zero byte could
    // cut the path short. "ui.1.2.ios" passes; "../ui" and "c:ui" don't.
    if (c == '/' || c == '\\' || c == '\0' || c == ':') return false;
  }
  return true;
}

std::filesystem::path BundlesManager::LocalBundlePath(std::string_view name) const {
  // Joins without checking the name, so callers have to apply IsPlainFileName to it beforehand.
  return _services.PersistentFolder / "bundles" / std::string(name);
}

std::string BundlesManager::GetHash(platform::ByteView data) { return platform::Md5Hex(data); }

// ---- lookups ----

const AssetPtr* BundlesManager::Cached(std::string_view path) const {
  auto found = _cache.find(path);
  // There are three answers: a null pointer means the path was never looked up, a pointer to an
  // empty AssetPtr is a remembered miss, and otherwise it is a hit. Callers must test the pointer,
  // not the asset, or misses would be searched again.
  return found == _cache.end() ? nullptr : &found->second;
}

AssetPtr BundlesManager::ReadFrom(const platform::AssetBundle& bundle, std::string_view path) {
  // A path the bundle lacks is an ordinary miss and isn't logged; one that it lists but can't load
  // is.
  if (!bundle.Contains(path)) return nullptr;
  platform::Outcome<platform::Bytes> bytes = bundle.Load(path);
  if (!bytes) {
    platform::LogError("[BundlesManager] " + bytes.ErrorText());
    return nullptr;
  }
  return std::make_shared<BundleAsset>(
      BundleAsset{std::string(path), platform::AssetKindOf(path), std::move(*bytes)});
}

static AssetPtr OfKind(const AssetPtr& asset, AssetKind kind) {
  return asset && asset->Kind == kind ? asset : nullptr;
}

AssetPtr BundlesManager::LoadAsset(std::string_view path, bool searchAllBundles, bool searchInResources) {
  if (const AssetPtr* cached = Cached(path)) return *cached;
  // The returns for a missing base bundle or content don't touch the cache, so the same path is
  // searched properly once the base is ready.
  if (!searchAllBundles && !_baseBundle) return nullptr;
  if (!_baseBundle) {
    platform::LogError("[BundlesManager] Null base bundle during LoadAsset");
    return nullptr;
  }
  if (!_baseBundle->Content) {
    platform::LogError("[BundlesManager] Null base bundle content during LoadAsset");
    return nullptr;
  }
  AssetPtr asset = ReadFrom(*_baseBundle->Content, path);
  if (!asset && searchAllBundles) {
    for (const auto& [name, record] : _bundles) {
      if (record->Status != BundleStatus::Available || !record->Content ||
          record->Content == _baseBundle->Content)
        continue;
      if ((asset = ReadFrom(*record->Content, path))) break;
    }
  }
  if (!asset && searchInResources) {
    platform::Outcome<platform::Bytes> bytes = platform::PackagedResources::Load(path);
    if (bytes)
      asset = std::make_shared<BundleAsset>(
          BundleAsset{std::string(path), platform::AssetKindOf(path), std::move(*bytes)});
  }
  // An empty result is stored too, which spares repeated searches. MarkAvailable removes such
  // misses when another bundle opens.
  _cache[std::string(path)] = asset;
  return asset;
}

AssetPtr BundlesManager::LoadAsset(std::string_view path, AssetKind kind, bool searchAllBundles) {
  if (const AssetPtr* cached = Cached(path)) return OfKind(*cached, kind);
  // Unlike the overload without a kind, this one treats a base that isn't ready as something to
  // step over: with searchAllBundles set, the other bundles are still searched, and nothing is
  // logged.
  bool baseReady = _baseBundle && _baseBundle->Status == BundleStatus::Available && _baseBundle->Content;
  if (!searchAllBundles && !baseReady) return nullptr;
  AssetPtr asset;
  if (baseReady) asset = OfKind(ReadFrom(*_baseBundle->Content, path), kind);
  if (!asset && searchAllBundles) {
    for (const auto& [name, record] : _bundles) {
      if (record->Status != BundleStatus::Available || !record->Content) continue;
      if (_baseBundle && record->Content == _baseBundle->Content) continue;
      if ((asset = OfKind(ReadFrom(*record->Content, path), kind))) break;
    }
  }
  _cache[std::string(path)] = asset;
  return asset;
}

AssetPtr BundlesManager::LoadAssetFrom(std::string_view path, std::string_view bundle) {
  if (const AssetPtr* cached = Cached(path)) return *cached;
  Bundle* record = Find(bundle);
  // An unregistered or unopened bundle returns before the cache is written, so no miss is
  // remembered for it.
  if (!record || record->Status != BundleStatus::Available || !record->Content) return nullptr;
  AssetPtr asset = ReadFrom(*record->Content, path);
  _cache[std::string(path)] = asset;
  return asset;
}

AssetPtr BundlesManager::LoadAssetFrom(std::string_view path, AssetKind kind, std::string_view bundle) {
  if (const AssetPtr* cached = Cached(path)) return OfKind(*cached, kind);
  Bundle* record = Find(bundle);
  if (!record || record->Status != BundleStatus::Available || !record->Content) return nullptr;
  AssetPtr asset = OfKind(ReadFrom(*record->Content, path), kind);
  _cache[std::string(path)] = asset;
  return asset;
}

bool BundlesManager::LoadAssetAsync(std::string_view path, AssetKind kind,
                                    std::function<void(AssetPtr)> callback, bool searchAllBundles) {
  if (const AssetPtr* cached = Cached(path)) {
    // With a cached path the callback runs before this method returns, so callers must be ready
    // for it at once. Otherwise it runs from PollAsyncLoads.
    if (callback) callback(OfKind(*cached, kind));
    return true;
  }
  bool baseReady = _baseBundle && _baseBundle->Status == BundleStatus::Available && _baseBundle->Content;
  if (!searchAllBundles && !baseReady) return false;
  const platform::AssetBundle* source = nullptr;
  if (baseReady && _baseBundle->Content->Contains(path)) {
    source = _baseBundle->Content.get();
  } else if (searchAllBundles) {
    for (const auto& [name, record] : _bundles) {
      if (record->Status != BundleStatus::Available || !record->Content) continue;
      if (_baseBundle && record->Content == _baseBundle->Content) continue;
      if (record->Content->Contains(path)) {
        source = record->Content.get();
        break;
      }
    }
  }
  // False means that no load was started and the callback will not be called.
  if (!source) return false;
  _pending.push_back({std::string(path), kind, source->LoadAsync(std::string(path)), std::move(callback)});
  return true;
}

void BundlesManager::PollAsyncLoads() {
  // Finished loads are moved out of the pending list before a callback runs. A callback may start
  // another load, which appends to that list and would invalidate an iterator still walking it.
  std::vector<PendingLoad> finished;
  for (auto it = _pending.begin(); it != _pending.end();) {
    if (it->load->IsDone()) {
      finished.push_back(std::move(*it));
      it = _pending.erase(it);
    } else {
      ++it;
    }
  }
  for (PendingLoad& done : finished) {
    AssetPtr asset;
    const auto& result = done.load->Result();
    if (result.Ok()) {
      asset = OfKind(std::make_shared<BundleAsset>(
                         BundleAsset{done.path, platform::AssetKindOf(done.path), result.Value()}),
                     done.kind);
    }
    _cache[done.path] = asset;
    // The callback is also called for a failed load or one of the wrong kind, with an empty asset.
    if (done.callback) done.callback(asset);
  }
}

std::vector<AssetPtr> BundlesManager::LoadAssets(AssetKind kind, bool allBundles) {
  std::vector<AssetPtr> assets;
  // Reads straight from the bundles, past the cache. A path present in two bundles therefore gives
  // two assets when allBundles is set.
  auto collect = [&](const platform::AssetBundle& bundle) {
    for (const std::string& path : bundle.List(kind)) {
      if (AssetPtr asset = ReadFrom(bundle, path)) assets.push_back(std::move(asset));
    }
  };
  if (!allBundles) {
    if (_baseBundle && _baseBundle->Status == BundleStatus::Available && _baseBundle->Content)
      collect(*_baseBundle->Content);
    return assets;
  }
  for (const auto& [name, record] : _bundles) {
    if (record->Status == BundleStatus::Available && record->Content) collect(*record->Content);
  }
  return assets;
}

std::size_t BundlesManager::AddTemplates(platform::TemplateLibrary& library) {
  std::size_t count = 0;
  for (const auto& [name, record] : _bundles) {
    if (record->Status != BundleStatus::Available || !record->Content) continue;
    for (const std::string& path : record->Content->List(AssetKind::Template)) {
      platform::Outcome<std::string> text = record->Content->LoadText(path);
      if (!text) {
        platform::LogError("[BundlesManager] " + text.ErrorText());
        // One unreadable template doesn't stop the others; the returned count covers the sources
        // actually added.
        continue;
      }
      // Cuts the extension off the end and keeps the rest of the path, folders included, as the
      // template's name.
      std::string templateName = path.substr(0, path.size() - platform::ExtensionOf(path).size());
      if (!platform::TemplateLibrary::IsValidName(templateName)) continue;
      library.AddSource(std::move(templateName), std::move(*text));
      ++count;
    }
  }
  return count;
}

// ---- routines ----

Steps BundlesManager::DownloadList(std::string url,
                                   std::function<void(std::shared_ptr<const TotalBundlesData>)> onComplete) {
  if (!_services.Http) co_return;
  platform::HttpRequest request;
  // Joined without a separator, so the address has to end in a slash. The same holds for bundle
  // names in LoadOrDownloadBundle.
  request.url = url + std::string(TotalBundlesData::TotalJsonPath);
  request.timeout = _services.ListTimeout;
  request.maxResponseBytes = _services.MaxListBytes;
  std::shared_ptr<platform::HttpTransfer> transfer = _services.Http->Send(std::move(request));
  while (!transfer->IsDone()) co_yield NextFrame();
  const platform::HttpResult& result = transfer->Result();
  // When the transfer fails, onComplete isn't called and the caller's list stays as it was. A body
  // that arrives but can't be parsed does call it, with null.
  if (!result.Succeeded()) {
    platform::LogWarning("[BundlesManager] Bundle list download failed: " + result.error);
    co_return;
  }
  if (onComplete) onComplete(TotalBundlesData::Parse(result.BodyText()));
}

Steps BundlesManager::LoadBundlesData(std::string url) {
  co_yield DownloadList(std::move(url),
                        [this](std::shared_ptr<const TotalBundlesData> list) { _total = std::move(list); });
}

// Brings a bundle to Available, Saved, Completed or Error. The strings are taken by value because
// the routine suspends: a reference could outlive the caller's text, while the copies live in the
// routine's own frame.
Steps BundlesManager::LoadOrDownloadBundle(std::string name, std::string url) {
  Bundle* record = &InitBundle(name);
  if (!IsPlainFileName(name)) {
    // The name becomes a file name of the bundle folder and part of the address: refuse anything else.
    record->Status = BundleStatus::Error;
    record->ErrorMessage = "The bundle name '" + name + "' is not a plain file name";
    co_return;
  }
  if (record->Status == BundleStatus::None || record->Status == BundleStatus::Error) {
    // A copy that came with the application needs no download; one that another run is already
    // obtaining or has obtained is left alone.
    co_yield LoadBundlePersistentRoutine(record, name);
    if (record->Status == BundleStatus::Available) co_return;
    co_yield LoadBundleStreamingAssetsRoutine(record, name);
  }
  // None and Error go on to the download; the other states mean that the bundle is at hand or that
  // another run is working on it.
  switch (record->Status) {
    case BundleStatus::Loading:
    case BundleStatus::Completed:
    case BundleStatus::Saved:
    case BundleStatus::Available:
      co_return;
    default:
      break;
  }
  // Set before the first wait of the download part, so a second run started meanwhile sees Loading
  // and returns.
  record->Status = BundleStatus::Loading;
  record->SourceUrl = url;
  // The list is fetched once and then shared by later bundles. If it is still missing after the
  // wait, neither hash nor size is known and the download can't go on.
  if (!_total) co_yield LoadBundlesData(url);
  if (!_total) {
    record->Status = BundleStatus::Error;
    co_return;
  }

  std::filesystem::path local = LocalBundlePath(name);
  std::error_code error;
  if (std::filesystem::exists(local, error)) {
    std::optional<std::string> hash = GetBundleHash(name);
    std::string recorded =
        _services.Preferences ? _services.Preferences->GetString(std::string(PrefsKey) + name, "") : "";
    // Compares the listed hash with the one recorded when the file was saved; the file itself
    // isn't read. With record "a1" and list "a1" the copy is kept; with list "b2", or with no
    // entry, it is removed and fetched again.
    if (hash && recorded == *hash) {
      record->Status = BundleStatus::Saved;
      co_return;
    }
    // remove also returns false when the file is already gone, but without an error; that case
    // goes on to the download.
    if (!std::filesystem::remove(local, error) && error) {
      record->Status = BundleStatus::Error;
      record->ErrorMessage = "Can't delete '" + local.string() + "': " + error.message();
      co_return;
    }
  }

  std::int32_t size = GetBundleSize(name);
  if (size < 1) {
    // Nothing can be received into an empty buffer; a wait for it would never end.
    record->Status = BundleStatus::Error;
    record->ErrorMessage = "The bundle list gives '" + name + "' no size";
    co_return;
  }
  if (!_services.Http) {
    record->Status = BundleStatus::Error;
    record->ErrorMessage = "No HTTP client for bundle downloads";
    co_return;
  }
  // Shared by the request, which fills it, and the record, which keeps it until SaveDownload
  // writes it out.
  auto handler = std::make_shared<BundleDownloadHandler>(size);
  platform::HttpRequest request;
  request.url = url + name;
  request.timeout = _services.BundleTimeout;
  request.downloadHandler = handler;
  record->Handler = handler;
  record->Request = _services.Http->Send(std::move(request));
  // This second owner keeps the transfer, and the result referred to below, alive even when
  // record->Request is cleared.
  std::shared_ptr<platform::HttpTransfer> transfer = record->Request;
  while (!transfer->IsDone()) {
    // The size is at least 1 here, so the division is defined: 512 of 2,048 bytes gives 0.25.
    record->Progress = static_cast<float>(transfer->BytesReceived()) / static_cast<float>(size);
    co_yield NextFrame();
  }
  const platform::HttpResult& result = transfer->Result();
  // The handler refuses a body that is too long, but a short one can still end as a successful
  // transfer. It has to be caught here, because Save writes the whole buffer and would fill the
  // missing end with zeros.
  if (result.Succeeded() && handler->Received() == size) {
    record->Progress = 1;
    record->Status = BundleStatus::Completed;
    co_return;
  }
  record->Status = BundleStatus::Error;
  record->ErrorMessage = result.Succeeded()
                             ? "The body of '" + name + "' is " + std::to_string(handler->Received()) +
                                   " bytes, the list says " + std::to_string(size)
                             : result.error;
  record->Request = nullptr;
  record->Handler = nullptr;
}

// Moves a completed download to the device folder. Returns false only when writing fails; the
// handler and the Completed status then stay, so a later call can try again. Without `save` the
// record lets go of the download and the call counts as a success.
bool BundlesManager::SaveDownload(Bundle& bundle, const std::string& name, bool save) {
  if (!save || !bundle.Handler) {
    bundle.Request = nullptr;
    bundle.Handler = nullptr;
    return true;
  }
  std::filesystem::path path = LocalBundlePath(name);
  platform::Status folder = platform::CreateFolders(path.parent_path());
  std::optional<std::string> failed = folder ? bundle.Handler->Save(path, true) : folder.ErrorText();
  if (failed) {
    platform::LogError("[BundlesManager] " + *failed);
    return false;
  }
  bundle.Handler = nullptr;
  // The hash is recorded after the file is in place. If the process stops in between, the old
  // record doesn't match the list and the bundle is fetched again.
  if (_services.Preferences)
    _services.Preferences->SetString(std::string(PrefsKey) + name, GetBundleHash(name).value_or(""));
  bundle.Status = BundleStatus::Saved;
  return true;
}

bool BundlesManager::DropLocalCopy(Bundle& bundle, const std::string& name, const std::string& why) {
  std::filesystem::path path = LocalBundlePath(name);
  std::error_code error;
  bool existed = std::filesystem::exists(path, error);
  if (existed) std::filesystem::remove(path, error);
  // The record goes with the file; a hash left behind would describe a copy that no longer exists.
  if (_services.Preferences) _services.Preferences->DeleteKey(std::string(PrefsKey) + name);
  bundle.Status = BundleStatus::Error;
  bundle.ErrorMessage = why;
  bundle.Content = nullptr;
  return existed;
}

// Takes one bundle from a finished download, a device copy or a packaged copy to open content. The
// loop allows one repeat: attempt 0 finds a broken file, drops it and downloads again, attempt 1
// saves and opens the new one, and a second failure ends with Error.
Steps BundlesManager::ObtainContent(Bundle* bundle, std::string name, bool save, bool* saveFailed) {
  for (int attempt = 0;; ++attempt) {
    if (bundle->Status == BundleStatus::Completed) {
      // Has to be read before SaveDownload, which clears the handler.
      bool wasSaving = save && bundle->Handler;
      if (!SaveDownload(*bundle, name, save)) {
        *saveFailed = true;
        co_return;
      }
      if (wasSaving) {
        co_yield NextFrame();
        bundle->Request = nullptr;
      }
    }
    if (bundle->Status == BundleStatus::Available) co_return;
    std::error_code error;
    if (!IsPlainFileName(name) || !std::filesystem::exists(LocalBundlePath(name), error)) {
      // No device copy: the application's own, when it has one.
      std::string message = bundle->ErrorMessage;
      // This call may overwrite the status and the message, so the earlier reason is kept aside
      // and put back when there is no packaged copy either.
      co_yield LoadBundleStreamingAssetsRoutine(bundle, name);
      if (bundle->Content) co_return;
      bundle->Status = BundleStatus::Error;
      bundle->ErrorMessage = std::move(message);
      co_return;
    }
    co_yield LoadBundleLocalRoutine(bundle, name);
    if (bundle->Content) co_return;
    // A copy that can't be loaded is never kept: drop it and its record, and fetch it once more.
    std::string why = "The bundle file of '" + name + "' can't be loaded: " + bundle->ErrorMessage;
    DropLocalCopy(*bundle, name, why);
    // A new download makes sense only if the address is known and the result may be saved, since
    // the next pass opens it from disk.
    if (attempt > 0 || bundle->SourceUrl.empty() || !save) co_return;
    std::string url = bundle->SourceUrl;
    bundle->Status = BundleStatus::None;
    co_yield LoadOrDownloadBundle(name, url);
    if (bundle->Status != BundleStatus::Completed) co_return;
  }
}

Steps BundlesManager::LoadBundlesContent(bool save, std::function<void()> onError) {
  // Walks by index and reads the size on each pass, because other code can register bundles while
  // this routine waits, which might invalidate an iterator.
  for (std::size_t i = 0; i < _bundles.size(); ++i) {
    std::string name = _bundles.At(i).first;
    Bundle* bundle = _bundles.At(i).second.get();
    bool saveFailed = false;
    co_yield ObtainContent(bundle, name, save, &saveFailed);
    // A failed write ends the whole run and is reported once. A bundle that can't be opened just
    // keeps its Error status, and the loop moves on to the next.
    if (saveFailed) {
      if (onError) onError();
      co_return;
    }
  }
}

void BundlesManager::MarkAvailable(Bundle& bundle, std::shared_ptr<platform::AssetBundle> content) {
  bundle.Content = std::move(content);
  bundle.Status = BundleStatus::Available;
  bundle.Progress = 1;
  // A path missed before may be in the new bundle: forget the misses.
  std::erase_if(_cache, [](const auto& entry) { return entry.second == nullptr; });
}

Steps BundlesManager::LoadBundleRoutine(Bundle* bundle, std::filesystem::path path) {
  auto load = platform::AssetBundle::OpenFileAsync(path);
  while (!load->IsDone()) {
    bundle->Progress = load->Progress();
    co_yield NextFrame();
  }
  const auto& result = load->Result();
  if (result.Ok()) {
    MarkAvailable(*bundle, result.Value());
  } else {
    // Any failure to open counts as an error here, a missing file included; ReadAssetBundleRoutine
    // returns quietly in that case.
    bundle->Status = BundleStatus::Error;
    bundle->ErrorMessage = result.ErrorText();
  }
}

Steps BundlesManager::LoadBundleLocalRoutine(Bundle* bundle, std::string name) {
  if (!IsPlainFileName(name)) {
    bundle->Status = BundleStatus::Error;
    co_return;
  }
  co_yield LoadBundleRoutine(bundle, LocalBundlePath(name));
}

Steps BundlesManager::InitBundleLocal(std::string name) {
  Bundle* bundle = &InitBundle(name);
  // Opens the device copy as it is, with no download and no comparison with the list.
  co_yield LoadBundleLocalRoutine(bundle, std::move(name));
}

Steps BundlesManager::ReadAssetBundleRoutine(Bundle* bundle, std::filesystem::path path,
                                             bool setErrorStatusOnFail) {
  std::error_code error;
  // A missing file leaves the record untouched, so trying an optional location doesn't erase an
  // earlier status or message.
  if (!bundle || !std::filesystem::exists(path, error)) co_return;
  auto load = platform::AssetBundle::OpenFileAsync(path);
  while (!load->IsDone()) {
    bundle->Progress = load->Progress();
    co_yield NextFrame();
  }
  if (load->Result().Ok()) {
    MarkAvailable(*bundle, load->Result().Value());
  } else {
    // Callers that have another source to try pass false: None then says that nothing was obtained
    // yet.
    bundle->Status = setErrorStatusOnFail ? BundleStatus::Error : BundleStatus::None;
    bundle->ErrorMessage = load->Result().ErrorText();
  }
}

bool BundlesManager::ReadAssetBundle(Bundle* bundle, const std::filesystem::path& path) {
  std::error_code error;
  if (!bundle || !std::filesystem::exists(path, error)) return false;
  // Opens the file within the call, so the caller waits for it; the routine above spreads the work
  // over frames. A failure here sets Error in every case.
  auto opened = platform::AssetBundle::OpenFile(path);
  if (!opened) {
    bundle->Status = BundleStatus::Error;
    bundle->ErrorMessage = opened.ErrorText();
    return false;
  }
  MarkAvailable(*bundle, std::move(*opened));
  return true;
}

std::optional<std::filesystem::path> BundlesManager::PackagedPath(const std::filesystem::path& folder,
                                                                  std::string_view name) const {
  // An empty folder means that none is configured; joining it with the name would give a path
  // relative to the working directory.
  if (folder.empty() || !IsPlainFileName(name)) return std::nullopt;
  std::filesystem::path path = folder / std::string(name);
  std::error_code error;
  // With the error_code overload, an unreadable path counts as absent instead of throwing.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  return path;
}

bool BundlesManager::StreamingAssetsBundlesAvailable() const {
  std::error_code error;
  return !_services.StreamingAssetsFolder.empty() &&
         std::filesystem::is_directory(_services.StreamingAssetsFolder, error);
}

bool BundlesManager::PersistentBundlesAvailable() const {
  std::error_code error;
  return !_services.PersistentBundlesFolder.empty() &&
         std::filesystem::is_directory(_services.PersistentBundlesFolder, error);
}

bool BundlesManager::LoadBundleStreamingAssets(Bundle* bundle, std::string_view name) {
  if (!bundle || !StreamingAssetsBundlesAvailable()) return false;
  std::optional<std::filesystem::path> path = PackagedPath(_services.StreamingAssetsFolder, name);
  return path && ReadAssetBundle(bundle, *path);
}

bool BundlesManager::LoadBundlePersistent(Bundle* bundle, std::string_view name) {
  if (!bundle || !PersistentBundlesAvailable()) return false;
  std::optional<std::filesystem::path> path = PackagedPath(_services.PersistentBundlesFolder, name);
  return path && ReadAssetBundle(bundle, *path);
}

Steps BundlesManager::LoadBundleStreamingAssetsRoutine(Bundle* bundle, std::string name) {
  if (!bundle || !StreamingAssetsBundlesAvailable()) co_return;
  // Passes false, so a packaged copy that can't be opened leaves None and LoadOrDownloadBundle
  // goes on to the download.
  if (auto path = PackagedPath(_services.StreamingAssetsFolder, name))
    co_yield ReadAssetBundleRoutine(bundle, *path, false);
}

Steps BundlesManager::LoadBundlePersistentRoutine(Bundle* bundle, std::string name) {
  if (!bundle || !PersistentBundlesAvailable()) co_return;
  if (auto path = PackagedPath(_services.PersistentBundlesFolder, name))
    co_yield ReadAssetBundleRoutine(bundle, *path, false);
}

bool BundlesManager::LoadBundleLocal(Bundle* bundle, std::string_view name) {
  // Refuses the name without changing the record, while LoadBundleLocalRoutine marks it as Error.
  if (!IsPlainFileName(name)) return false;
  return ReadAssetBundle(bundle, LocalBundlePath(name));
}

}  // namespace orvik::engine
