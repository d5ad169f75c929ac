#pragma once

#include <cstdint>
#include <istream>
#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace orvik::engine {

// Raised when a text record promises more bytes than the stream holds.
class EndOfStreamError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Numbers, integer lists and texts on byte streams in one little-endian layout; a text is a 16-bit
// byte count and that many bytes of UTF-8.
namespace binary_utils {

// A number read short gives 0; the bytes that were there are consumed.
std::int32_t ReadInt(std::istream& stream);
std::uint16_t ReadShortInt(std::istream& stream);
float ReadFloat(std::istream& stream);
std::uint64_t ReadUInt64(std::istream& stream);
std::int64_t ReadInt64(std::istream& stream);
// Empty for a count above `limit` (nothing more is read) or below 0.
std::vector<std::int32_t> ReadIntList(std::istream& stream, std::int32_t limit);
// Throws EndOfStreamError when fewer bytes remain than the count says.
std::string ReadText(std::istream& stream);
// Exactly two bytes, or none when the stream ends first: for readers that treat a cut as damage.
std::optional<std::uint16_t> ReadShortIntExact(std::istream& stream);

// Each reports whether every byte was written.
bool WriteInt(std::ostream& stream, std::int32_t value);
bool WriteShortInt(std::ostream& stream, std::uint16_t value);
bool WriteFloat(std::ostream& stream, float value);
bool WriteUInt64(std::ostream& stream, std::uint64_t value);
bool WriteInt64(std::ostream& stream, std::int64_t value);
bool WriteIntList(std::ostream& stream, const std::vector<std::int32_t>& list);
// A text longer than 65,535 bytes does not fit the record and is refused, writing nothing.
bool WriteText(std::ostream& stream, std::string_view text);

}  // namespace binary_utils
}  // namespace orvik::engine
