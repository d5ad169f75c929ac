#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/outcome.h"

namespace orvik::platform {

// Seals small secrets (passwords, tokens) so that none is stored in the clear.
//
// The key is 32 random bytes in a file of mode 0600 in the data folder, made on first use; a sealed
// text is AES-256-GCM over the secret with a fresh nonce, bound to a context name (such as the
// preference key it is stored under) so that it can't be moved to another key. What this protects
// against: the secret being read by accident, from a preferences file, a backup or a screenshot of
// a folder. What it does not: any program running as the same user, which can read the key file too.
class KeyStore {
 public:
  // Opens the key in `keyFile`, making it when the file doesn't exist. A key file of the wrong size is
  // set aside as "<name>.damaged" and a new key is made; what it sealed can't be opened any more.
  static Outcome<KeyStore> Open(const std::filesystem::path& keyFile);
  // The store of the current data folder, opened on first use; none when the key file can't be made.
  // A holder keeps it open while it seals or unseals, even across `ForgetShared`.
  static std::shared_ptr<const KeyStore> Shared();
  // Lets go of the shared store, so that the next use opens the key of the data folder current then:
  // a game's end calls it, since the next game in the process may keep its data elsewhere.
  static void ForgetShared();
  static std::filesystem::path DefaultKeyFile();

  // A printable text: a "sealed:1:" prefix and base64.
  std::string Seal(std::string_view secret, std::string_view context) const;
  // The secret, or none when the text was not sealed by this key and context, or was altered.
  std::optional<std::string> Unseal(std::string_view sealed, std::string_view context) const;
  // Whether a text has the sealed form (as opposed to a value stored in the clear by an older version).
  static bool IsSealed(std::string_view text);

  ~KeyStore();
  KeyStore(KeyStore&& other) noexcept;
  KeyStore& operator=(KeyStore&&) = delete;
  KeyStore(const KeyStore&) = delete;
  KeyStore& operator=(const KeyStore&) = delete;

 private:
  KeyStore() = default;
  unsigned char _key[32] = {};
};

}  // namespace orvik::platform
