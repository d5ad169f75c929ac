/*
 * Computes MD5 and SHA-256 through OpenSSL's EVP interface and converts bytes to and from
 * hexadecimal text. The one-shot helpers take the streaming object through the order it needs:
 * construct, update, finish once. The hex forms then spell out that result.
 */
#include "platform/storage/digest.h"

#include <openssl/evp.h>

namespace orvik::platform {

struct Digest::Context {
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  ~Context() { EVP_MD_CTX_free(context); }
};

Digest::Digest(DigestKind kind) : _context(std::make_unique<Context>()) {
  EVP_DigestInit_ex(_context->context, kind == DigestKind::Md5 ? EVP_md5() : EVP_sha256(), nullptr);
}

Digest::~Digest() = default;

void Digest::Update(ByteView bytes) { EVP_DigestUpdate(_context->context, bytes.data(), bytes.size()); }

Bytes Digest::Finish() {
  // Sized for the largest digest OpenSSL has, then cut to the length it reports: 16 bytes for MD5,
  // 32 for SHA-256.
  Bytes out(EVP_MAX_MD_SIZE);
  unsigned int length = 0;
  EVP_DigestFinal_ex(_context->context, out.data(), &length);
  out.resize(length);
  return out;
}

Bytes Md5(ByteView bytes) {
  Digest digest(DigestKind::Md5);
  digest.Update(bytes);
  return digest.Finish();
}

Bytes Sha256(ByteView bytes) {
  Digest digest(DigestKind::Sha256);
  digest.Update(bytes);
  return digest.Finish();
}

std::string HexText(ByteView bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (std::uint8_t byte : bytes) {
    // The high half goes first: 0xA7 becomes "a7".
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0xF];
  }
  return text;
}

std::optional<Bytes> HexBytes(std::string_view text) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // An odd count would leave a digit without its partner, and the loop reads text[i + 1] without
  // checking.
  if (text.size() % 2 != 0) return std::nullopt;
  Bytes bytes;
  bytes.reserve(text.size() / 2);
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int high = digit(text[i]), low = digit(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    // For "7f" this is 7 * 16 + 15 = 127.
    bytes.push_back(static_cast<std::uint8_t>(high * 16 + low));
  }
  return bytes;
}

std::string Md5Hex(ByteView bytes) { return HexText(Md5(bytes)); }
std::string Sha256Hex(ByteView bytes) { return HexText(Sha256(bytes)); }

}  // namespace orvik::platform
