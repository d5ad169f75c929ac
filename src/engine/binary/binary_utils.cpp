/*
 * Reads and writes numbers, integer lists and texts byte by byte with shifts, so the layout is the
 * same whatever the byte order of the machine. The public number functions are thin wrappers over
 * two templates, and lists and texts are built on those. Readers and writers must stay in step,
 * since the stream carries no type marks.
 */
#include "engine/binary/binary_utils.h"

#include <array>
#include <bit>
#include <cstring>

#include "generic/text/utf8.h"

namespace orvik::engine::binary_utils {
namespace {

template <class T>
T ReadLittle(std::istream& stream) {
  std::array<unsigned char, sizeof(T)> bytes{};
  stream.read(reinterpret_cast<char*>(bytes.data()), sizeof(T));
  if (stream.gcount() != static_cast<std::streamsize>(sizeof(T))) {
    // A short read sets failbit as well as eofbit. Dropping failbit makes a cut number read as
    // zero instead of leaving the stream failed; eofbit stays, so further reads give zero too.
    stream.clear(stream.rdstate() & ~std::ios::failbit);
    return T{};
  }
  std::uint64_t raw = 0;
  // The lowest byte comes first: 01 02 00 00 gives 1 + 2 * 256 = 513.
  for (std::size_t i = 0; i < sizeof(T); ++i) raw |= static_cast<std::uint64_t>(bytes[i]) << (8 * i);
  if constexpr (std::is_same_v<T, float>) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(raw));
  } else {
    return static_cast<T>(raw);
  }
}

template <class T>
bool WriteLittle(std::ostream& stream, T value) {
  std::uint64_t raw;
  if constexpr (std::is_same_v<T, float>) {
    raw = std::bit_cast<std::uint32_t>(value);
  } else {
    // Widening a negative number extends its sign, and the loop below keeps just the low sizeof(T)
    // bytes, so -2 as a 32-bit integer becomes FE FF FF FF.
    raw = static_cast<std::uint64_t>(value);
  }
  std::array<char, sizeof(T)> bytes{};
  for (std::size_t i = 0; i < sizeof(T); ++i) bytes[i] = static_cast<char>((raw >> (8 * i)) & 0xFF);
  try {
    stream.write(bytes.data(), sizeof(T));
  } catch (const std::exception&) {
    // A stream set to throw on errors is reported the same way as one that only sets its state.
    return false;
  }
  return static_cast<bool>(stream);
}

}  // namespace

std::int32_t ReadInt(std::istream& stream) { return ReadLittle<std::int32_t>(stream); }
std::uint16_t ReadShortInt(std::istream& stream) { return ReadLittle<std::uint16_t>(stream); }
float ReadFloat(std::istream& stream) { return ReadLittle<float>(stream); }
std::uint64_t ReadUInt64(std::istream& stream) { return ReadLittle<std::uint64_t>(stream); }
std::int64_t ReadInt64(std::istream& stream) { return ReadLittle<std::int64_t>(stream); }

std::optional<std::uint16_t> ReadShortIntExact(std::istream& stream) {
  unsigned char bytes[2];
  stream.read(reinterpret_cast<char*>(bytes), 2);
  // Unlike ReadShortInt, this tells a cut stream from a stored zero, and it leaves failbit set.
  if (stream.gcount() != 2) return std::nullopt;
  return static_cast<std::uint16_t>(bytes[0] | (bytes[1] << 8));
}

std::vector<std::int32_t> ReadIntList(std::istream& stream, std::int32_t limit) {
  std::int32_t count = ReadInt(stream);
  std::vector<std::int32_t> list;
  // The count is checked before memory is reserved, so a damaged count can't ask for more than
  // `limit` elements. If the stream ends inside the list, the remaining elements are zeros.
  if (count > limit || count < 0) return list;
  list.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i) list.push_back(ReadInt(stream));
  return list;
}

std::string ReadText(std::istream& stream) {
  std::uint16_t length = ReadShortInt(stream);
  // Covers both an empty text and a missing count, as ReadShortInt gives 0 for a count it can't
  // read in full.
  if (length == 0) return {};
  std::string bytes(length, '\0');
  stream.read(bytes.data(), length);
  if (stream.gcount() != length) throw EndOfStreamError("Could not read the expected number of bytes.");
  return generic::utf8::Repaired(bytes);
}

bool WriteInt(std::ostream& stream, std::int32_t value) { return WriteLittle(stream, value); }
bool WriteShortInt(std::ostream& stream, std::uint16_t value) { return WriteLittle(stream, value); }
bool WriteFloat(std::ostream& stream, float value) { return WriteLittle(stream, value); }
bool WriteUInt64(std::ostream& stream, std::uint64_t value) { return WriteLittle(stream, value); }
bool WriteInt64(std::ostream& stream, std::int64_t value) { return WriteLittle(stream, value); }

bool WriteIntList(std::ostream& stream, const std::vector<std::int32_t>& list) {
  bool ok = WriteInt(stream, static_cast<std::int32_t>(list.size()));
  // WriteInt stands before `&& ok` so that it still runs after an earlier failure; the other order
  // would skip the remaining items.
  for (std::int32_t item : list) ok = WriteInt(stream, item) && ok;
  return ok;
}

bool WriteText(std::ostream& stream, std::string_view text) {
  if (text.size() > 0xFFFF) return false;
  if (!WriteShortInt(stream, static_cast<std::uint16_t>(text.size()))) return false;
  try {
    stream.write(text.data(), static_cast<std::streamsize>(text.size()));
  } catch (const std::exception&) {
    return false;
  }
  return static_cast<bool>(stream);
}

}  // namespace orvik::engine::binary_utils
