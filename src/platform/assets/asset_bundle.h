#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/assets/asset_kind.h"
#include "platform/assets/async_load.h"
#include "platform/system/outcome.h"

struct zip;

namespace orvik::platform {

// A bundle of named assets: a zip file whose entry paths are the asset paths. Opening checks the
// archive; a damaged bundle or asset gives an error that names the bundle file. Safe from any thread.
class AssetBundle : public std::enable_shared_from_this<AssetBundle> {
 public:
  // The largest asset that Load reads; a bigger entry is refused rather than filling memory.
  static constexpr std::uint64_t kMaxAssetSize = 512ull << 20;

  static Outcome<std::shared_ptr<AssetBundle>> OpenFile(const std::filesystem::path& file);
  // A bundle already in memory, such as a fresh download; `name` stands for its file in errors.
  static Outcome<std::shared_ptr<AssetBundle>> OpenMemory(Bytes bytes, std::string name);
  // Reads and opens the file on the background loader thread.
  static std::shared_ptr<AsyncLoad<std::shared_ptr<AssetBundle>>> OpenFileAsync(std::filesystem::path file);

  ~AssetBundle();
  AssetBundle(const AssetBundle&) = delete;
  AssetBundle& operator=(const AssetBundle&) = delete;

  // The bundle file's path, or the name given for a bundle in memory.
  const std::string& Name() const { return _name; }
  bool Contains(std::string_view path) const;
  Outcome<Bytes> Load(std::string_view path) const;
  Outcome<std::string> LoadText(std::string_view path) const;
  std::shared_ptr<AsyncLoad<Bytes>> LoadAsync(std::string path) const;

  // Every asset path, in the archive's order.
  const std::vector<std::string>& Paths() const { return _paths; }
  std::vector<std::string> List(AssetKind kind) const;
  // Paths ending in `extension` (".png"), letter case ignored.
  std::vector<std::string> ListByExtension(std::string_view extension) const;

 private:
  struct Passkey {};

 public:
  AssetBundle(Passkey, std::string name, zip* archive, Bytes bytes);

 private:
  static Outcome<std::shared_ptr<AssetBundle>> Index(std::string name, zip* archive, Bytes bytes);

  std::string _name;
  mutable std::mutex _lock;  // the archive reads one entry at a time
  zip* _archive;
  Bytes _bytes;  // the archive itself, for a bundle opened from memory
  std::vector<std::string> _paths;
  std::map<std::string, std::uint64_t, std::less<>> _index;
};

// Writes a bundle of the given assets, replacing the file as one step; for packing content and tests.
Status WriteBundle(const std::filesystem::path& file,
                   const std::vector<std::pair<std::string, Bytes>>& assets);

}  // namespace orvik::platform
