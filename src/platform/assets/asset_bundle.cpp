/*
 * Reads assets out of zip archives and packs new ones. Opening from disk or memory ends in Index,
 * which maps entry paths to archive positions once; lookups and listings then use only that map
 * and the path list, while Load goes back to the archive under a lock. The async forms run the
 * same synchronous code on the background loader and deliver its outcome, error or not, through
 * Finish. Errors travel as returned values that carry libzip's text.
 */
#include "platform/assets/asset_bundle.h"

#include <algorithm>

#include <zip.h>

#include "platform/storage/atomic_file.h"

namespace orvik::platform {
namespace {

// Consumes the error: the text belongs to it, so it is copied out before zip_error_fini, and the
// caller must not finalise it again.
std::string ArchiveError(zip_error_t* error) {
  std::string text = zip_error_strerror(error);
  zip_error_fini(error);
  return text;
}

// Folds ASCII letters only. For "ui/Icon.PNG" and ".png" it compares the last 4 of 11 characters;
// an empty end matches every text.
bool EndsWithIgnoringCase(std::string_view text, std::string_view end) {
  // Without this the unsigned subtraction below would wrap and substr would throw.
  if (end.size() > text.size()) return false;
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::ranges::equal(text.substr(text.size() - end.size()), end,
                            [&](char a, char b) { return lower(a) == lower(b); });
}

}  // namespace

// Takes ownership of the archive, so every later failure in Index closes it through the
// destructor.
AssetBundle::AssetBundle(Passkey, std::string name, zip* archive, Bytes bytes)
    : _name(std::move(name)), _archive(archive), _bytes(std::move(bytes)) {}

AssetBundle::~AssetBundle() {
  // Closes without writing anything back. It runs before the members are destroyed, so a buffer in
  // _bytes outlives the archive that reads from it.
  if (_archive != nullptr) zip_discard(_archive);
}

Outcome<std::shared_ptr<AssetBundle>> AssetBundle::Index(std::string name, zip* archive, Bytes bytes) {
  auto bundle = std::make_shared<AssetBundle>(Passkey{}, std::move(name), archive, std::move(bytes));
  zip_int64_t count = zip_get_num_entries(archive, 0);
  for (zip_int64_t i = 0; i < count; ++i) {
    const char* entry = zip_get_name(archive, static_cast<zip_uint64_t>(i), ZIP_FL_ENC_GUESS);
    if (entry == nullptr) return Error{"Bundle '" + bundle->_name + "' is damaged: an entry has no name"};
    std::string path = entry;
    if (path.empty() || path.back() == '/') continue;  // folders
    // For a repeated path the first entry wins and the path is listed once, which keeps _paths and
    // _index in step.
    if (bundle->_index.emplace(path, static_cast<std::uint64_t>(i)).second) bundle->_paths.push_back(path);
  }
  return bundle;
}

Outcome<std::shared_ptr<AssetBundle>> AssetBundle::OpenFile(const std::filesystem::path& file) {
  int code = 0;
  zip* archive = zip_open(file.c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &code);
  if (archive == nullptr) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string what = code == ZIP_ER_NOENT || code == ZIP_ER_OPEN ? "can't be opened" : "is damaged";
    return Error{"Bundle '" + file.string() + "' " + what + ": " + ArchiveError(&error)};
  }
  return Index(file.string(), archive, {});
}

Outcome<std::shared_ptr<AssetBundle>> AssetBundle::OpenMemory(Bytes bytes, std::string name) {
  // An empty buffer would read as an empty archive; for a bundle it means a download that never came.
  if (bytes.empty()) return Error{"Bundle '" + name + "' is damaged: it is empty"};
  zip_error_t error;
  zip_error_init(&error);
  // The 0 means libzip neither copies nor frees the buffer, so the bytes must live as long as the
  // archive.
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source == nullptr) return Error{"Bundle '" + name + "' can't be read: " + ArchiveError(&error)};
  zip* archive = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  if (archive == nullptr) {
    // A failed open leaves the source with the caller; after a successful one the archive owns it.
    zip_source_free(source);
    return Error{"Bundle '" + name + "' is damaged: " + ArchiveError(&error)};
  }
  zip_error_fini(&error);
  // The source points into `bytes`, whose buffer moves into the bundle unchanged.
  return Index(std::move(name), archive, std::move(bytes));
}

std::shared_ptr<AsyncLoad<std::shared_ptr<AssetBundle>>> AssetBundle::OpenFileAsync(
    std::filesystem::path file) {
  auto load = std::make_shared<AsyncLoad<std::shared_ptr<AssetBundle>>>();
  RunInBackground([load, file = std::move(file)] {
    std::error_code error;
    auto size = std::filesystem::file_size(file, error);
    std::FILE* in = error ? nullptr : std::fopen(file.c_str(), "rbe");
    if (in == nullptr) {
      load->Finish(Error{"Bundle '" + file.string() + "' can't be opened"});
      return;
    }
    // The size is fixed here: a file that shrinks meanwhile fails the check after the loop. An
    // empty file skips the loop, and so the division by size, and gets OpenMemory's error.
    Bytes bytes(size);
    std::size_t done = 0;
    while (done < size) {
      // Pieces of at most 1 MiB let progress move: a 4 MiB file read in full pieces reports 0.225,
      // 0.45, 0.675 and 0.9.
      std::size_t got = std::fread(bytes.data() + done, 1, std::min<std::size_t>(size - done, 1u << 20), in);
      if (got == 0) break;
      done += got;
      // Reading is most of the work; indexing the last tenth.
      load->SetProgress(0.9f * static_cast<float>(done) / static_cast<float>(size));
    }
    std::fclose(in);
    if (done != size) {
      load->Finish(Error{"Bundle '" + file.string() + "' can't be read to its end"});
      return;
    }
    load->Finish(OpenMemory(std::move(bytes), file.string()));
  });
  return load;
}

bool AssetBundle::Contains(std::string_view path) const { return _index.find(path) != _index.end(); }

Outcome<Bytes> AssetBundle::Load(std::string_view path) const {
  auto found = _index.find(path);
  if (found == _index.end()) return Error{"Bundle '" + _name + "' has no asset '" + std::string(path) + "'"};
  auto fail = [&](const std::string& why) {
    return Error{"Bundle '" + _name + "' is damaged: can't read '" + std::string(path) + "': " + why};
  };
  // Held until return, because the entry handle and the archive's error text are shared state. The
  // index lookup above needs no lock, as the index doesn't change after opening.
  std::lock_guard guard(_lock);
  zip_stat_t info;
  zip_stat_init(&info);
  if (zip_stat_index(_archive, found->second, 0, &info) != 0) return fail(zip_strerror(_archive));
  // Refused before the reserve below, which trusts the declared size.
  if ((info.valid & ZIP_STAT_SIZE) != 0 && info.size > kMaxAssetSize) {
    return fail("it is larger than " + std::to_string(kMaxAssetSize) + " bytes");
  }
  zip_file_t* entry = zip_fopen_index(_archive, found->second, 0);
  if (entry == nullptr) return fail(zip_strerror(_archive));
  Bytes bytes;
  bytes.reserve(static_cast<std::size_t>(info.size));
  std::uint8_t chunk[65536];
  for (;;) {
    zip_int64_t got = zip_fread(entry, chunk, sizeof chunk);
    if (got < 0) {
      // The text belongs to the entry, so it is copied before the entry is closed.
      std::string why = zip_file_strerror(entry);
      zip_fclose(entry);
      return fail(why);
    }
    if (got == 0) break;
    // The size in the directory may lie; the cap holds for what is actually read.
    if (bytes.size() + static_cast<std::size_t>(got) > kMaxAssetSize) {
      zip_fclose(entry);
      return fail("it is larger than " + std::to_string(kMaxAssetSize) + " bytes");
    }
    bytes.insert(bytes.end(), chunk, chunk + got);
  }
  zip_fclose(entry);
  if (bytes.size() != info.size) return fail("its length differs from the directory's");
  return bytes;
}

Outcome<std::string> AssetBundle::LoadText(std::string_view path) const {
  auto bytes = Load(path);
  if (!bytes) return Error{bytes.ErrorText()};
  return std::string(AsText(*bytes));
}

std::shared_ptr<AsyncLoad<Bytes>> AssetBundle::LoadAsync(std::string path) const {
  auto load = std::make_shared<AsyncLoad<Bytes>>();
  // Holding self keeps the bundle and its archive alive until the load ends, even if the caller
  // drops its last pointer. An unknown path is reported through Finish too.
  RunInBackground(
      [load, self = shared_from_this(), path = std::move(path)] { load->Finish(self->Load(path)); });
  return load;
}

std::vector<std::string> AssetBundle::List(AssetKind kind) const {
  std::vector<std::string> paths;
  for (const auto& path : _paths) {
    if (AssetKindOf(path) == kind) paths.push_back(path);
  }
  return paths;
}

// The dot is part of the match: "png" would also accept a path ending in "xpng".
std::vector<std::string> AssetBundle::ListByExtension(std::string_view extension) const {
  std::vector<std::string> paths;
  for (const auto& path : _paths) {
    if (EndsWithIgnoringCase(path, extension)) paths.push_back(path);
  }
  return paths;
}

Status WriteBundle(const std::filesystem::path& file,
                   const std::vector<std::pair<std::string, Bytes>>& assets) {
  // Built in memory and written by WriteFileAtomically, so that a reader never sees half a bundle.
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* target = zip_source_buffer_create(nullptr, 0, 0, &error);
  if (target == nullptr)
    return Error{"Can't build the bundle '" + file.string() + "': " + ArchiveError(&error)};
  // The archive gives up its own reference when closed or discarded; this extra one keeps the
  // target readable afterwards and needs its own zip_source_free.
  zip_source_keep(target);
  zip* archive = zip_open_from_source(target, ZIP_TRUNCATE, &error);
  if (archive == nullptr) {
    zip_source_free(target);
    return Error{"Can't build the bundle '" + file.string() + "': " + ArchiveError(&error)};
  }
  // The reason arrives as a string copied from the archive's error, so it survives the discard.
  auto fail = [&](const std::string& why) {
    zip_discard(archive);
    zip_source_free(target);
    return Error{"Can't build the bundle '" + file.string() + "': " + why};
  };
  for (const auto& [path, bytes] : assets) {
    // The asset bytes are not copied and are read at zip_close, so assets must stay unchanged
    // until then.
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (source == nullptr ||
        zip_file_add(archive, path.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      // Only a successful add hands the source to the archive. A path given twice is no failure:
      // the later asset replaces the earlier.
      if (source != nullptr) zip_source_free(source);
      return fail(zip_strerror(archive));
    }
  }
  if (zip_close(archive) != 0) {
    std::string why = zip_strerror(archive);
    // A failed close leaves the archive open, so it still has to be discarded.
    zip_discard(archive);
    zip_source_free(target);
    return Error{"Can't build the bundle '" + file.string() + "': " + why};
  }
  Bytes packed;
  zip_stat_t info;
  if (zip_source_stat(target, &info) == 0 && zip_source_open(target) == 0) {
    packed.resize(info.size);
    zip_source_read(target, packed.data(), info.size);
    zip_source_close(target);
  }
  zip_source_free(target);
  return WriteFileAtomically(file, packed);
}

}  // namespace orvik::platform
