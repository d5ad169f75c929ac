#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/system/outcome.h"

namespace orvik::platform {

enum class DigestKind : std::uint8_t { Md5, Sha256 };

// A digest computed over data that arrives in pieces.
class Digest {
 public:
  explicit Digest(DigestKind kind);
  ~Digest();
  Digest(const Digest&) = delete;
  Digest& operator=(const Digest&) = delete;

  void Update(ByteView bytes);
  // The digest of everything given; the object can't be updated afterwards.
  Bytes Finish();

 private:
  struct Context;
  std::unique_ptr<Context> _context;
};

Bytes Md5(ByteView bytes);
Bytes Sha256(ByteView bytes);
// Lower-case hexadecimal digits without separators, as content lists write digests.
std::string Md5Hex(ByteView bytes);
std::string Sha256Hex(ByteView bytes);
std::string HexText(ByteView bytes);
// The bytes that hexadecimal digits (either case, in pairs, nothing else) spell; nothing when the
// text is not such digits. Empty text is no bytes.
std::optional<Bytes> HexBytes(std::string_view text);

}  // namespace orvik::platform
