// The MessagePack values of the match protocol: a decoded value tree, a reader that caps what a
// peer may make it allocate, and a writer that picks exactly the forms the protocol fixes.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvik::model::chess {

using ByteSpan = std::span<const std::uint8_t>;
using ByteBuffer = std::vector<std::uint8_t>;

// One decoded MessagePack value. A map keeps its entries in the order read.
struct MsgValue {
  enum class Kind : std::uint8_t { Nil, Bool, Int, UInt, Float, String, Binary, Array, Map, Ext };

  Kind kind = Kind::Nil;
  bool boolean = false;
  std::int64_t integer = 0;       // Int
  std::uint64_t unsignedInt = 0;  // UInt: only values above the signed range
  double real = 0;
  std::int8_t extType = 0;
  std::string text;  // String
  ByteBuffer bytes;  // Binary and Ext payloads
  // Array elements; for a Map, keys and values in turn.
  std::vector<MsgValue> items;

  bool IsNil() const { return kind == Kind::Nil; }
  bool IsInteger() const { return kind == Kind::Int || kind == Kind::UInt; }
  std::size_t MapSize() const { return kind == Kind::Map ? items.size() / 2 : 0; }
  const MsgValue& Key(std::size_t entry) const { return items[2 * entry]; }
  const MsgValue& Value(std::size_t entry) const { return items[2 * entry + 1]; }
  // The map entry under the text key, or null.
  const MsgValue* Find(std::string_view key) const;
};

// What a reader accepts before it gives up on a payload.
struct MsgLimits {
  int maxDepth = 32;
  std::size_t maxString = 4 * 1024;
  std::size_t maxElements = 1024;  // array elements and map entries, each
};

// Reads exactly one value filling the whole input; throws generic::FormatError on malformed input,
// trailing bytes or anything past the limits, before allocating for it.
MsgValue DecodeMsg(ByteSpan input, const MsgLimits& limits = {});

// Appends MessagePack forms to a buffer. Signed integers take the shortest signed form, unsigned
// ones the shortest unsigned form; byte arrays switch to bin16 past 254 bytes.
class MsgWriter {
 public:
  void Nil() { _out.push_back(0xc0); }
  void Bool(bool value) { _out.push_back(value ? 0xc3 : 0xc2); }
  void Int(std::int64_t value);
  void UInt(std::uint64_t value);
  void Double(double value);
  void String(std::string_view value);
  void Binary(ByteSpan value);
  void ArrayHeader(std::size_t count);
  void MapHeader(std::size_t count);
  // A 16-byte extension (fixext16).
  void Ext16(std::int8_t type, ByteSpan payload16);
  void Raw(const MsgValue& value);

  ByteBuffer& Buffer() { return _out; }
  ByteBuffer Take() { return std::move(_out); }

 private:
  void Be(std::uint64_t value, int bytes);
  ByteBuffer _out;
};

}  // namespace orvik::model::chess
