/*
 * Keeps small texts in the shared preferences, with entry names and values both scrambled by a key
 * derived from the current user's id. The calls without an explicit key go through KeyBytes, which
 * has CheckKeys compare the current id with the one cached for the process and rebuild the key
 * when it differs. A change of user therefore takes effect at the next call, with no notification
 * needed. Finding an entry again relies on Crypt giving the same text for the same name and key.
 */
#include "app/local_data_helper.h"

#include <algorithm>
#include <cctype>

#include "app/startup/initialization_task.h"
#include "engine/preferences/cached_preferences.h"
#include "generic/text/scrambler.h"

namespace orvik::app {

namespace {

struct Cache {
  std::string userId;
  std::vector<std::uint8_t> bytes;
  std::string text;
};

Cache& TheCache() {
  static Cache cache;
  return cache;
}

// Empty text counts as blank too, since all_of holds for an empty range. The unsigned parameter
// keeps isspace defined for bytes above 127.
bool IsBlank(std::string_view text) {
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c); });
}

std::string SourceText() {
  std::string id;
  if (LocalDataHelper::UserIdSource) {
    id = LocalDataHelper::UserIdSource();
  } else {
    id = MainAccountIdText();
    if (id == "00000000-0000-0000-0000-000000000000") id.clear();
  }
  return IsBlank(id) ? std::string(LocalDataHelper::FallbackId) : id;
}

}  // namespace

void LocalDataHelper::CheckKeys() {
  Cache& cache = TheCache();
  std::string source = SourceText();
  // SourceText never gives blank text, so a blank cached id means that the key has not been built
  // yet.
  if (!IsBlank(cache.userId) && cache.userId == source) return;
  // One byte a character: its low eight bits.
  cache.bytes.assign(source.begin(), source.end());
  cache.text.assign(cache.bytes.begin(), cache.bytes.end());
  cache.userId = source;
}

std::string LocalDataHelper::Key() {
  CheckKeys();
  return TheCache().text;
}

std::vector<std::uint8_t> LocalDataHelper::KeyBytes() {
  CheckKeys();
  return TheCache().bytes;
}

std::string LocalDataHelper::Crypt(std::string_view in, std::span<const std::uint8_t> encryptKey) {
  return generic::scrambler::EncryptString(in, encryptKey);
}

// The temporary vector from KeyBytes lives until the whole call ends, so the span made from it
// stays valid throughout.
void LocalDataHelper::Save(std::string_view key, std::string_view value) { Save(key, KeyBytes(), value); }

void LocalDataHelper::Save(std::string_view key, std::span<const std::uint8_t> encryptKey,
                           std::string_view value) {
  auto& prefs = engine::PlayerPrefsWithCache::Shared();
  prefs.SetString(Crypt(key, encryptKey), Crypt(value, encryptKey));
  prefs.Save();
}

std::string LocalDataHelper::Load(std::string_view key) { return Load(key, KeyBytes()); }

std::string LocalDataHelper::Load(std::string_view key, std::span<const std::uint8_t> decryptKey) {
  try {
    auto& prefs = engine::PlayerPrefsWithCache::Shared();
    std::string stored = prefs.GetString(Crypt(key, decryptKey), "");
    // A missing entry comes back as the empty default and is not passed on to be descrambled.
    if (stored.empty()) return {};
    return generic::scrambler::DecryptString(stored, decryptKey).value_or("");
  } catch (...) {
    return {};
  }
}

void LocalDataHelper::Clear(std::string_view key) {
  auto& prefs = engine::PlayerPrefsWithCache::Shared();
  // The name is scrambled with the current user's key, so an entry saved under a different key is
  // not touched.
  std::string scrambled = Crypt(key, KeyBytes());
  if (prefs.HasKey(scrambled)) prefs.DeleteKey(scrambled);
}

}  // namespace orvik::app
