/*
 * Turns MessagePack bytes into a MsgValue tree and writes values back as bytes. DecodeMsg runs one
 * Reader over the input: Read takes a type byte and hands over to a helper for that form, and
 * Array and Map call Read again for their children. All of them move one shared position, so
 * lengths, type bytes and payloads must be consumed in wire order. MsgWriter works the other way,
 * appending a head and then its payload to one buffer. Containers get only a header there, so the
 * caller must follow it with exactly the announced number of values.
 */
#include "model/chess/message_pack.h"

#include <bit>
#include <cstring>

#include "generic/debug/errors.h"

namespace orvik::model::chess {

// Scans the entries in order and compares text keys only, so the first of two equal keys wins and
// a non-text key is passed over. The result points into this value's items and lives only as long
// as they stay unchanged.
const MsgValue* MsgValue::Find(std::string_view key) const {
  if (kind != Kind::Map) return nullptr;
  for (std::size_t i = 0; i < MapSize(); ++i) {
    if (Key(i).kind == Kind::String && Key(i).text == key) return &Value(i);
  }
  return nullptr;
}

namespace {

// Recursive reader over one input. Lengths are checked against the bytes left before anything is
// copied or reserved, and a failure leaves through an exception, so no half-read value is
// returned.
class Reader {
 public:
  Reader(ByteSpan input, const MsgLimits& limits) : _in(input), _limits(limits) {}

  MsgValue Read(int depth) {
    // Scalars count as a level too: with maxDepth 32, an empty array at depth 32 reads, but one
    // holding an element fails when that element is read at depth 33.
    if (depth > _limits.maxDepth) Fail("nested too deeply");
    std::uint8_t head = Byte();
    MsgValue value;
    if (head <= 0x7f) return Signed(head);
    // The top 32 byte values are small negatives held in the byte itself: 0xff gives -1 and 0xe0
    // gives -32.
    if (head >= 0xe0) return Signed(static_cast<std::int8_t>(head));
    // The short forms carry their count in the low bits: 0x83 is a map of 3 entries, 0x92 an array
    // of 2 elements, 0xa5 a string of 5 bytes.
    if ((head & 0xf0) == 0x80) return Map(head & 0x0f, depth);
    if ((head & 0xf0) == 0x90) return Array(head & 0x0f, depth);
    if ((head & 0xe0) == 0xa0) return Str(head & 0x1f);
    switch (head) {
      case 0xc0:
        return value;
      case 0xc2:
      case 0xc3:
        value.kind = MsgValue::Kind::Bool;
        value.boolean = head == 0xc3;
        return value;
      case 0xc4:
        return Bin(Be(1));
      case 0xc5:
        return Bin(Be(2));
      case 0xc6:
        return Bin(Be(4));
      case 0xc7: {
        // The length comes before the extension type byte, which Ext reads itself.
        std::size_t n = Be(1);
        return Ext(n);
      }
      case 0xc8: {
        std::size_t n = Be(2);
        return Ext(n);
      }
      case 0xc9: {
        std::size_t n = Be(4);
        return Ext(n);
      }
      case 0xca: {
        value.kind = MsgValue::Kind::Float;
        // The 32-bit pattern is reinterpreted, then widened to double without loss. The width is
        // not kept, so Raw writes such a value back in the 64-bit form.
        value.real = std::bit_cast<float>(static_cast<std::uint32_t>(Be(4)));
        return value;
      }
      case 0xcb:
        value.kind = MsgValue::Kind::Float;
        value.real = std::bit_cast<double>(Be(8));
        return value;
      case 0xcc:
        return Unsigned(Be(1));
      case 0xcd:
        return Unsigned(Be(2));
      case 0xce:
        return Unsigned(Be(4));
      case 0xcf:
        return Unsigned(Be(8));
      case 0xd0:
        return Signed(static_cast<std::int8_t>(Be(1)));
      case 0xd1:
        return Signed(static_cast<std::int16_t>(Be(2)));
      case 0xd2:
        return Signed(static_cast<std::int32_t>(Be(4)));
      case 0xd3:
        return Signed(static_cast<std::int64_t>(Be(8)));
      case 0xd4:
        return Ext(1);
      case 0xd5:
        return Ext(2);
      case 0xd6:
        return Ext(4);
      case 0xd7:
        return Ext(8);
      case 0xd8:
        return Ext(16);
      case 0xd9:
        return Str(Be(1));
      case 0xda:
        return Str(Be(2));
      case 0xdb:
        return Str(Be(4));
      case 0xdc:
        return Array(Be(2), depth);
      case 0xdd:
        return Array(Be(4), depth);
      case 0xde:
        return Map(Be(2), depth);
      case 0xdf:
        return Map(Be(4), depth);
      // Only 0xc1 gets here; each other head byte is handled above.
      default:
        Fail("unused type byte");
    }
    return value;
  }

  bool AtEnd() const { return _at == _in.size(); }

 private:
  // The reported position is where reading stands, not where the value began: for a lone 0xc1 the
  // head is already consumed, so the message says byte 1.
  [[noreturn]] void Fail(const char* what) const {
    throw generic::FormatError(std::string("MessagePack: ") + what + " at byte " + std::to_string(_at));
  }
  void Need(std::size_t count) const {
    // Compares with the bytes left instead of adding to the position, so a huge count cannot
    // overflow the sum. The position never passes the end, so the subtraction cannot wrap either.
    if (count > _in.size() - _at) Fail("input ends early");
  }
  std::uint8_t Byte() {
    Need(1);
    return _in[_at++];
  }
  std::uint64_t Be(int width) {
    Need(static_cast<std::size_t>(width));
    std::uint64_t value = 0;
    for (int i = 0; i < width; ++i) value = (value << 8) | _in[_at++];
    return value;
  }
  static MsgValue Signed(std::int64_t number) {
    MsgValue value;
    value.kind = MsgValue::Kind::Int;
    value.integer = number;
    return value;
  }
  // Values that fit the signed range become Int, so a number has one kind whichever form carried
  // it: 0xcc 0x05 and 0x05 both give Int 5. UInt starts at 2^63.
  static MsgValue Unsigned(std::uint64_t number) {
    if (number <= static_cast<std::uint64_t>(INT64_MAX)) return Signed(static_cast<std::int64_t>(number));
    MsgValue value;
    value.kind = MsgValue::Kind::UInt;
    value.unsignedInt = number;
    return value;
  }
  MsgValue Str(std::size_t length) {
    if (length > _limits.maxString) Fail("string too long");
    Need(length);
    MsgValue value;
    value.kind = MsgValue::Kind::String;
    value.text.assign(reinterpret_cast<const char*>(_in.data() + _at), length);
    _at += length;
    return value;
  }
  // No limit of its own applies here, unlike Str; the copy is bounded by the bytes really present
  // in the input.
  MsgValue Bin(std::size_t length) {
    Need(length);
    MsgValue value;
    value.kind = MsgValue::Kind::Binary;
    value.bytes.assign(_in.begin() + static_cast<std::ptrdiff_t>(_at),
                       _in.begin() + static_cast<std::ptrdiff_t>(_at + length));
    _at += length;
    return value;
  }
  MsgValue Ext(std::size_t length) {
    auto type = static_cast<std::int8_t>(Byte());
    // Borrows Bin to check and copy the payload, then relabels the result as an extension.
    MsgValue value = Bin(length);
    value.kind = MsgValue::Kind::Ext;
    value.extType = type;
    return value;
  }
  MsgValue Array(std::size_t count, int depth) {
    // Every element takes at least one byte, so a count past the input is a lie, not a big array.
    if (count > _limits.maxElements) Fail("array too long");
    Need(count);
    MsgValue value;
    value.kind = MsgValue::Kind::Array;
    value.items.reserve(count);
    for (std::size_t i = 0; i < count; ++i) value.items.push_back(Read(depth + 1));
    return value;
  }
  MsgValue Map(std::size_t count, int depth) {
    if (count > _limits.maxElements) Fail("map too long");
    // Each entry needs a key and a value of at least one byte each, so 3 entries need 6 bytes
    // left. The cap is tested first, which keeps the doubled count small under ordinary limits.
    Need(count * 2);
    MsgValue value;
    value.kind = MsgValue::Kind::Map;
    value.items.reserve(count * 2);
    for (std::size_t i = 0; i < count * 2; ++i) value.items.push_back(Read(depth + 1));
    return value;
  }

  ByteSpan _in;
  // Held by reference, so the limits must outlive the reader; DecodeMsg's parameter does.
  const MsgLimits& _limits;
  std::size_t _at = 0;
};

}  // namespace

MsgValue DecodeMsg(ByteSpan input, const MsgLimits& limits) {
  Reader reader(input, limits);
  // The outermost value is level 1, not 0.
  MsgValue value = reader.Read(1);
  if (!reader.AtEnd()) throw generic::FormatError("MessagePack: trailing bytes after the value");
  return value;
}

// Highest byte first, as Reader::Be expects: 0x1234 in 2 bytes gives 0x12 0x34. Bytes above the
// given width are dropped, so callers pick a width that holds the value.
void MsgWriter::Be(std::uint64_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) _out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

// Never uses the unsigned heads, even for positive numbers: 200 does not fit a signed byte, so it
// goes out as 0xd1 0x00 0xc8, where UInt would write 0xcc 0xc8.
void MsgWriter::Int(std::int64_t value) {
  if (value >= 0 && value <= 127) {
    _out.push_back(static_cast<std::uint8_t>(value));
  } else if (value >= -32 && value < 0) {
    // The cast keeps the low byte, which already is the head: -1 gives 0xff and -32 gives 0xe0.
    // -33 no longer fits and takes 0xd0 0xdf.
    _out.push_back(static_cast<std::uint8_t>(value));
  } else if (value >= INT8_MIN && value <= INT8_MAX) {
    _out.push_back(0xd0);
    Be(static_cast<std::uint8_t>(value), 1);
  } else if (value >= INT16_MIN && value <= INT16_MAX) {
    _out.push_back(0xd1);
    Be(static_cast<std::uint16_t>(value), 2);
  } else if (value >= INT32_MIN && value <= INT32_MAX) {
    _out.push_back(0xd2);
    Be(static_cast<std::uint32_t>(value), 4);
  } else {
    _out.push_back(0xd3);
    Be(static_cast<std::uint64_t>(value), 8);
  }
}

void MsgWriter::UInt(std::uint64_t value) {
  if (value <= 127) {
    _out.push_back(static_cast<std::uint8_t>(value));
  } else if (value <= UINT8_MAX) {
    _out.push_back(0xcc);
    Be(value, 1);
  } else if (value <= UINT16_MAX) {
    _out.push_back(0xcd);
    Be(value, 2);
  } else if (value <= UINT32_MAX) {
    _out.push_back(0xce);
    Be(value, 4);
  } else {
    _out.push_back(0xcf);
    Be(value, 8);
  }
}

void MsgWriter::Double(double value) {
  _out.push_back(0xcb);
  Be(std::bit_cast<std::uint64_t>(value), 8);
}

// The length counts bytes, not characters. 31 is the most the five low bits of the short head can
// hold.
void MsgWriter::String(std::string_view value) {
  std::size_t n = value.size();
  if (n <= 31) {
    _out.push_back(static_cast<std::uint8_t>(0xa0 | n));
  } else if (n <= UINT8_MAX) {
    _out.push_back(0xd9);
    Be(n, 1);
  } else if (n <= UINT16_MAX) {
    _out.push_back(0xda);
    Be(n, 2);
  } else {
    _out.push_back(0xdb);
    Be(n, 4);
  }
  _out.insert(_out.end(), value.begin(), value.end());
}

void MsgWriter::Binary(ByteSpan value) {
  std::size_t n = value.size();
  // The limits sit one below what each length field could hold: 255 bytes go out as 0xc5 0x00
  // 0xff, not 0xc4 0xff. The reader takes either form.
  if (n <= 254) {
    _out.push_back(0xc4);
    Be(n, 1);
  } else if (n <= 65534) {
    _out.push_back(0xc5);
    Be(n, 2);
  } else {
    _out.push_back(0xc6);
    Be(n, 4);
  }
  _out.insert(_out.end(), value.begin(), value.end());
}

void MsgWriter::ArrayHeader(std::size_t count) {
  if (count <= 15) {
    _out.push_back(static_cast<std::uint8_t>(0x90 | count));
  } else if (count <= UINT16_MAX) {
    _out.push_back(0xdc);
    Be(count, 2);
  } else {
    _out.push_back(0xdd);
    Be(count, 4);
  }
}

// Counts entries, not values: after a header of 3 the caller owes 3 keys and 3 values in turn.
void MsgWriter::MapHeader(std::size_t count) {
  if (count <= 15) {
    _out.push_back(static_cast<std::uint8_t>(0x80 | count));
  } else if (count <= UINT16_MAX) {
    _out.push_back(0xde);
    Be(count, 2);
  } else {
    _out.push_back(0xdf);
    Be(count, 4);
  }
}

void MsgWriter::Ext16(std::int8_t type, ByteSpan payload16) {
  // The head 0xd8 implies a 16-byte payload and no length is written, so another size would make a
  // reader misplace everything after it.
  if (payload16.size() != 16) throw generic::ArgumentError("payload16");
  _out.push_back(0xd8);
  _out.push_back(static_cast<std::uint8_t>(type));
  _out.insert(_out.end(), payload16.begin(), payload16.end());
}

// Re-encodes a tree by kind, not by the form it was read from, so the bytes may differ from the
// source: 0xcc 0xc8 decodes to Int 200 and is written as 0xd1 0x00 0xc8.
void MsgWriter::Raw(const MsgValue& value) {
  using Kind = MsgValue::Kind;
  switch (value.kind) {
    case Kind::Nil:
      Nil();
      break;
    case Kind::Bool:
      Bool(value.boolean);
      break;
    case Kind::Int:
      Int(value.integer);
      break;
    case Kind::UInt:
      UInt(value.unsignedInt);
      break;
    case Kind::Float:
      Double(value.real);
      break;
    case Kind::String:
      String(value.text);
      break;
    case Kind::Binary:
      Binary(value.bytes);
      break;
    case Kind::Array:
      ArrayHeader(value.items.size());
      for (const MsgValue& item : value.items) Raw(item);
      break;
    case Kind::Map:
      MapHeader(value.MapSize());
      // Items already alternate keys and values, so a flat pass writes the entries in order,
      // repeated keys included.
      for (const MsgValue& item : value.items) Raw(item);
      break;
    case Kind::Ext:
      if (value.bytes.size() == 16) {
        Ext16(value.extType, value.bytes);
      } else {
        std::size_t n = value.bytes.size();
        // Sizes other than 16 take a form with an explicit length, the small ones too: 8 bytes are
        // written as 0xc7 0x08, the type, then the payload. Reader accepts this as well as the
        // fixed-size heads.
        int width = n <= UINT8_MAX ? 1 : n <= UINT16_MAX ? 2 : 4;
        _out.push_back(width == 1 ? 0xc7 : width == 2 ? 0xc8 : 0xc9);
        Be(n, width);
        _out.push_back(static_cast<std::uint8_t>(value.extType));
        _out.insert(_out.end(), value.bytes.begin(), value.bytes.end());
      }
      break;
  }
}

}  // namespace orvik::model::chess
