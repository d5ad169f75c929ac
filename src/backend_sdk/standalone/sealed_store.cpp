/*
 * Keeps secret records sealed in a preferences store. Read tells a missing record from one that
 * can't be opened, so a caller can set the latter aside before writing a new one. Nothing here
 * saves the store, which is left to the caller.
 */
#include "backend_sdk/standalone/sealed_store.h"

#include "backend_sdk/core/log.h"
#include "platform/storage/key_store.h"
#include "platform/storage/preferences.h"

namespace ostrel {

using orvik::platform::KeyStore;

SealedStore::Record SealedStore::Read(orvik::platform::Preferences& preferences, std::string_view key) {
  if (!preferences.HasKey(key)) return {};
  std::string stored = preferences.GetString(key);
  if (!KeyStore::IsSealed(stored)) return {State::Read, stored};
  auto keys = KeyStore::Shared();
  if (keys == nullptr) return {State::Unreadable, {}};
  if (auto secret = keys->Unseal(stored, key)) return {State::Read, *secret};
  return {State::Unreadable, {}};
}

bool SealedStore::Write(orvik::platform::Preferences& preferences, std::string_view key,
                        std::string_view text) {
  auto keys = KeyStore::Shared();
  if (keys == nullptr) {
    Log::Error("No key store: the record " + std::string(key) + " is not stored");
    return false;
  }
  // The record's key takes part in the sealing, and Read passes the same key to Unseal, so sealed
  // text belongs to its own key.
  preferences.SetString(key, keys->Seal(text, key));
  return true;
}

void SealedStore::SetAside(orvik::platform::Preferences& preferences, std::string_view key) {
  if (!preferences.HasKey(key)) return;
  std::string damaged = std::string(key) + ".damaged";
  // Copied before the delete, so the value is never without a place in the store.
  preferences.SetString(damaged, preferences.GetString(key));
  preferences.DeleteKey(key);
  Log::Warning("The unreadable record " + std::string(key) + " was set aside as " + damaged);
}

}  // namespace ostrel
