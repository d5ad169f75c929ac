#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::app {

// Small text values kept in the preferences, tied to the signed-in backend user: both the key and the
// value are scrambled with a key made from the user's id, so another user's entries are never found.
class LocalDataHelper {
 public:
  // The id the key is made from when no user is signed in.
  static constexpr std::string_view FallbackId = "6f1d3c2a-8b4e-4f7a-9c5d-0e2b7a4c9d13";

  // The signed-in user's id, or empty text when there is none; the backend's main account by default.
  static inline std::function<std::string()> UserIdSource;

  static std::string Key();
  static std::vector<std::uint8_t> KeyBytes();

  static void Save(std::string_view key, std::string_view value);
  static void Save(std::string_view key, std::span<const std::uint8_t> encryptKey, std::string_view value);
  // Empty text when there is no entry or it does not descramble.
  static std::string Load(std::string_view key);
  static std::string Load(std::string_view key, std::span<const std::uint8_t> decryptKey);
  static void Clear(std::string_view key);
  static std::string Crypt(std::string_view in, std::span<const std::uint8_t> encryptKey);

 private:
  static void CheckKeys();
};

}  // namespace orvik::app
