/*
 * Keeps one AES-256 key in a file and uses it to seal short texts and to open them again. Open
 * loads the key, or makes and writes one, and Shared keeps one opened store for the process behind
 * a mutex. Seal and Unseal agree on one byte layout: nonce, ciphertext, tag, put in base64 behind
 * a fixed prefix. The key bytes are wiped when a store is destroyed or moved from.
 */
#include "platform/storage/key_store.h"

#include <algorithm>
#include <iterator>
#include <mutex>
#include <system_error>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>

#include "platform/storage/atomic_file.h"
#include "platform/storage/folders.h"
#include "platform/system/log.h"

namespace orvik::platform {
namespace {

constexpr std::string_view kPrefix = "sealed:1:";
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

std::string Base64(ByteView bytes) {
  // EncodeBlock also writes a zero byte after the text; it lands on the string's own terminator,
  // so the size needs no extra byte. 31 bytes give 4 * 11 = 44 characters.
  std::string out(4 * ((bytes.size() + 2) / 3), '\0');
  int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                               static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(length));
  return out;
}

std::optional<Bytes> FromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  Bytes out(3 * text.size() / 4);
  int length = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                               static_cast<int>(text.size()));
  if (length < 0) return std::nullopt;
  // DecodeBlock counts the padding as zero bytes.
  std::size_t padding = 0;
  if (!text.empty() && text.back() == '=') ++padding;
  if (text.size() > 1 && text[text.size() - 2] == '=') ++padding;
  // For 31 packed bytes the 44 characters end in "==": DecodeBlock reports 33, and taking off 2
  // gives 31 back. Without this the tag would be looked for in the wrong place.
  out.resize(static_cast<std::size_t>(length) - padding);
  return out;
}

}  // namespace

KeyStore::~KeyStore() { OPENSSL_cleanse(_key, sizeof _key); }

KeyStore::KeyStore(KeyStore&& other) noexcept {
  std::copy(std::begin(other._key), std::end(other._key), _key);
  // The moved-from store is left with an all-zero key, so one copy of the key remains.
  OPENSSL_cleanse(other._key, sizeof other._key);
}

std::filesystem::path KeyStore::DefaultKeyFile() { return Folders::Current().data / "keystore.key"; }

Outcome<KeyStore> KeyStore::Open(const std::filesystem::path& keyFile) {
  KeyStore store;
  std::error_code error;
  if (std::filesystem::exists(keyFile, error)) {
    auto bytes = ReadWholeFile(keyFile, 4096);
    // A file that exists but can't be read is an error, not a reason for a new key: replacing it
    // would lose all that the old key sealed.
    if (!bytes) return Error{bytes.ErrorText()};
    if (bytes->size() == sizeof store._key) {
      std::copy(bytes->begin(), bytes->end(), store._key);
      OPENSSL_cleanse(bytes->data(), bytes->size());
      // A key file that others can read has lost its one protection; take the access back.
      struct stat info{};
      // For example, mode 0644 & 077 is 044, not zero, so the file is set to 0600.
      if (::stat(keyFile.c_str(), &info) == 0 && (info.st_mode & 077) != 0) ::chmod(keyFile.c_str(), 0600);
      return std::move(store);
    }
    std::filesystem::path aside = keyFile;
    aside += ".damaged";
    std::filesystem::rename(keyFile, aside, error);
    LogWarning("[KeyStore] The key file '" + keyFile.string() + "' is damaged; a new key is made");
  }
  if (RAND_bytes(store._key, sizeof store._key) != 1) return Error{"Can't make a key: no random source"};
  // The key must be on disk before the store is handed out; texts sealed with an unwritten key
  // couldn't be opened by a later run.
  Status written = WriteFileAtomically(keyFile, ByteView(store._key, sizeof store._key), 0600);
  if (!written) return Error{written.ErrorText()};
  return std::move(store);
}

namespace {
std::mutex& SharedLock() {
  static std::mutex lock;
  return lock;
}
std::shared_ptr<const KeyStore>& SharedSlot() {
  static std::shared_ptr<const KeyStore> shared;
  return shared;
}
}  // namespace

std::shared_ptr<const KeyStore> KeyStore::Shared() {
  // Held while the key file is opened too, so that two threads can't both make a key on first use.
  std::lock_guard guard(SharedLock());
  auto& shared = SharedSlot();
  if (!shared) {
    auto opened = Open(DefaultKeyFile());
    if (!opened) {
      LogError("[KeyStore] " + opened.ErrorText());
      // The slot stays empty after a failure, so the next call tries again.
      return nullptr;
    }
    shared = std::make_shared<const KeyStore>(std::move(opened).Value());
  }
  return shared;
}

void KeyStore::ForgetShared() {
  std::lock_guard guard(SharedLock());
  SharedSlot().reset();
}

bool KeyStore::IsSealed(std::string_view text) { return text.starts_with(kPrefix); }

std::string KeyStore::Seal(std::string_view secret, std::string_view context) const {
  // A 5-byte secret packs to 12 + 5 + 16 = 33 bytes, which is 44 characters of base64 and 53 with
  // the prefix.
  Bytes packed(kNonceSize + secret.size() + kTagSize);
  // GCM must not use a nonce twice under one key. As it is random, sealing the same secret again
  // gives a different text, so sealed texts can't be compared for equality.
  RAND_bytes(packed.data(), kNonceSize);
  EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
  int length = 0;
  EVP_EncryptInit_ex(cipher, EVP_aes_256_gcm(), nullptr, _key, packed.data());
  // With no output buffer the context is only authenticated, not stored in the result; Unseal has
  // to be given the same one.
  EVP_EncryptUpdate(cipher, nullptr, &length, reinterpret_cast<const unsigned char*>(context.data()),
                    static_cast<int>(context.size()));
  EVP_EncryptUpdate(cipher, packed.data() + kNonceSize, &length,
                    reinterpret_cast<const unsigned char*>(secret.data()), static_cast<int>(secret.size()));
  // In GCM this adds no ciphertext but completes the tag, so it has to come before the tag is
  // fetched.
  EVP_EncryptFinal_ex(cipher, packed.data() + kNonceSize + length, &length);
  EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_GET_TAG, kTagSize, packed.data() + kNonceSize + secret.size());
  EVP_CIPHER_CTX_free(cipher);
  return std::string(kPrefix) + Base64(packed);
}

std::optional<std::string> KeyStore::Unseal(std::string_view sealed, std::string_view context) const {
  if (!IsSealed(sealed)) return std::nullopt;
  auto packed = FromBase64(sealed.substr(kPrefix.size()));
  // Exactly 28 bytes is valid: a sealed empty secret.
  if (!packed || packed->size() < static_cast<std::size_t>(kNonceSize + kTagSize)) return std::nullopt;
  std::size_t secretSize = packed->size() - kNonceSize - kTagSize;
  std::string secret(secretSize, '\0');
  EVP_CIPHER_CTX* cipher = EVP_CIPHER_CTX_new();
  int length = 0;
  // The order matters: the tag has to be set before the final call, which compares it. Until that
  // call succeeds, the decrypted bytes are unverified and must not be returned.
  bool ok =
      EVP_DecryptInit_ex(cipher, EVP_aes_256_gcm(), nullptr, _key, packed->data()) == 1 &&
      EVP_DecryptUpdate(cipher, nullptr, &length, reinterpret_cast<const unsigned char*>(context.data()),
                        static_cast<int>(context.size())) == 1 &&
      EVP_DecryptUpdate(cipher, reinterpret_cast<unsigned char*>(secret.data()), &length,
                        packed->data() + kNonceSize, static_cast<int>(secretSize)) == 1 &&
      EVP_CIPHER_CTX_ctrl(cipher, EVP_CTRL_GCM_SET_TAG, kTagSize, packed->data() + kNonceSize + secretSize) ==
          1 &&
      EVP_DecryptFinal_ex(cipher, reinterpret_cast<unsigned char*>(secret.data()) + length, &length) == 1;
  EVP_CIPHER_CTX_free(cipher);
  if (!ok) {
    OPENSSL_cleanse(secret.data(), secret.size());
    return std::nullopt;
  }
  return secret;
}

}  // namespace orvik::platform
