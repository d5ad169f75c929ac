/*
 * Converts GUIDs, dates, JSON values, field positions and a few plain types between their C++ form
 * and MessagePack. The record templates in the header call these overloads for members of matching
 * type, and the JSON ones call themselves for nested values. Readers work on an already decoded
 * MsgValue, so size and depth limits have been applied before they run. Nil usually leaves the
 * target as it was, but it empties strings and byte arrays and makes a JSON value null; a wrong
 * kind throws FormatError.
 */
#include "model/chess/record_codec.h"

#include <stdexcept>

namespace orvik::model::chess {

namespace {
// Wire byte i is GUID byte kWireOrder[i], so wire byte 0 is byte 3. Swapped positions point at
// each other, which lets one table serve both directions.
constexpr std::array<std::size_t, 16> kWireOrder = {3, 2, 1, 0, 5, 4, 7, 6, 8, 9, 10, 11, 12, 13, 14, 15};

// Never returns, so a reader may end with this call without giving a value.
[[noreturn]] void WrongKind(const char* expected) {
  throw generic::FormatError(std::string("MessagePack: ") + expected + " was expected");
}
}  // namespace

std::array<std::uint8_t, 16> GuidToWire(const Guid& guid) {
  std::array<std::uint8_t, 16> wire{};
  for (std::size_t i = 0; i < 16; ++i) wire[i] = guid.Bytes()[kWireOrder[i]];
  return wire;
}

Guid GuidFromWire(ByteSpan bytes16) {
  // The loop below indexes 16 bytes unchecked, and the extension payload passed in can have any
  // length.
  if (bytes16.size() != 16) throw generic::FormatError("MessagePack: a GUID takes 16 bytes");
  std::array<std::uint8_t, 16> bytes{};
  for (std::size_t i = 0; i < 16; ++i) bytes[kWireOrder[i]] = bytes16[i];
  return Guid(bytes);
}

void WriteValue(MsgWriter& out, const Guid& value) { out.Ext16(kGuidExtType, GuidToWire(value)); }

// The payload is one kind byte, eight bytes of ticks with the highest first, and seven bytes left
// zero. The date reader takes its ticks from the same bytes 1 to 8.
void WriteValue(MsgWriter& out, const DateTime& value) {
  std::array<std::uint8_t, 16> payload{};
  payload[0] = 1;  // universal time
  auto ticks = static_cast<std::uint64_t>(value.Ticks());
  for (int i = 0; i < 8; ++i)
    payload[static_cast<std::size_t>(1 + i)] = static_cast<std::uint8_t>(ticks >> (56 - 8 * i));
  out.Ext16(kDateExtType, payload);
}

void WriteValue(MsgWriter& out, const generic::Json& value) {
  using generic::JsonKind;
  // The JSON number's own kind picks the wire form: an Int of 200 takes a signed form and a UInt
  // of 200 an unsigned one. The matching kind is also what makes each dereference below valid.
  switch (value.Kind()) {
    case JsonKind::Null:
      out.Nil();
      break;
    case JsonKind::Bool:
      out.Bool(value.AsBool());
      break;
    case JsonKind::Int:
      out.Int(*value.IfInt());
      break;
    case JsonKind::UInt:
      out.UInt(*value.IfUInt());
      break;
    case JsonKind::Double:
      out.Double(*value.IfDouble());
      break;
    case JsonKind::String:
      out.String(value.AsString());
      break;
    case JsonKind::Array:
      out.ArrayHeader(value.AsArray().size());
      for (const generic::Json& item : value.AsArray()) WriteValue(out, item);
      break;
    case JsonKind::Object:
      out.MapHeader(value.AsObject().size());
      for (const auto& [key, item] : value.AsObject()) {
        out.String(key);
        WriteValue(out, item);
      }
      break;
  }
}

void WriteValue(MsgWriter& out, const FieldPos& value) {
  out.MapHeader(2);
  out.String("X");
  out.Int(value.X);
  out.String("Y");
  out.Int(value.Y);
}

// A decoded UInt lies above the signed range, so it passes this kind test and is then refused as
// out of range.
std::int64_t ReadInteger(const MsgValue& in) {
  if (in.kind == MsgValue::Kind::Int || in.kind == MsgValue::Kind::UInt)
    return ReadIntegerAs<std::int64_t>(in);
  WrongKind("an integer");
}

void ReadValue(const MsgValue& in, Guid& value) {
  if (in.IsNil()) return;
  if (in.kind == MsgValue::Kind::Ext && in.extType == kGuidExtType) {
    value = GuidFromWire(in.bytes);
    return;
  }
  // Text is accepted besides the extension form; text that does not parse falls through to the
  // same error as a wrong kind.
  if (in.kind == MsgValue::Kind::String) {
    if (auto parsed = Guid::TryParse(in.text)) {
      value = *parsed;
      return;
    }
  }
  WrongKind("a GUID");
}

void ReadValue(const MsgValue& in, DateTime& value) {
  if (in.IsNil()) return;
  // The size test must come before the loop, which reads bytes 1 to 8 by index.
  if (in.kind != MsgValue::Kind::Ext || in.extType != kDateExtType || in.bytes.size() != 16)
    WrongKind("a date");
  std::uint64_t ticks = 0;
  for (std::size_t i = 1; i <= 8; ++i) ticks = (ticks << 8) | in.bytes[i];
  // Ticks come from the peer and may lie outside what DateTime accepts. Its exception is
  // translated so that callers see the same error type as for other malformed input.
  try {
    value = DateTime(static_cast<std::int64_t>(ticks));
  } catch (const std::out_of_range&) {
    throw generic::FormatError("MessagePack: a date outside the calendar");
  }
}

// JSON has no binary, GUID or date kind, so bytes become a string unchanged, and GUIDs and dates
// become their text. Writing the result back therefore gives strings, not extensions.
void ReadValue(const MsgValue& in, generic::Json& value) {
  using Kind = MsgValue::Kind;
  switch (in.kind) {
    case Kind::Nil:
      value = generic::Json();
      break;
    case Kind::Bool:
      value = generic::Json(in.boolean);
      break;
    case Kind::Int:
      value = generic::Json(in.integer);
      break;
    case Kind::UInt:
      value = generic::Json(in.unsignedInt);
      break;
    case Kind::Float:
      value = generic::Json(in.real);
      break;
    case Kind::String:
      value = generic::Json(in.text);
      break;
    case Kind::Binary:
      value = generic::Json(std::string(in.bytes.begin(), in.bytes.end()));
      break;
    case Kind::Ext:
      if (in.extType == kGuidExtType && in.bytes.size() == 16) {
        value = generic::Json(GuidFromWire(in.bytes).ToString());
      } else if (in.extType == kDateExtType) {
        DateTime date;
        ReadValue(in, date);
        value = generic::Json(date.ToString());
      } else {
        // Unknown extensions become null, and so does a GUID type with a payload other than 16
        // bytes. A date type of the wrong size throws instead, from the date reader.
        value = generic::Json();
      }
      break;
    case Kind::Array: {
      generic::Json::Array items(in.items.size());
      for (std::size_t i = 0; i < in.items.size(); ++i) ReadValue(in.items[i], items[i]);
      value = generic::Json(std::move(items));
      break;
    }
    case Kind::Map: {
      generic::Json object = generic::Json::MakeObject();
      for (std::size_t i = 0; i < in.MapSize(); ++i) {
        // Object members are named by text, so a map with an integer key, legal in MessagePack, is
        // refused here.
        if (in.Key(i).kind != Kind::String) WrongKind("a text key");
        generic::Json member;
        ReadValue(in.Value(i), member);
        object.Set(in.Key(i).text, std::move(member));
      }
      value = std::move(object);
      break;
    }
  }
}

void ReadValue(const MsgValue& in, FieldPos& value) {
  if (in.IsNil()) return;
  if (in.kind != MsgValue::Kind::Map) WrongKind("a map");
  // A missing key leaves that coordinate alone. The range checked is that of a byte, not of the
  // battle field: 200 reads, 256 throws.
  if (const MsgValue* x = in.Find("X")) value.X = ReadIntegerAs<std::uint8_t>(*x);
  if (const MsgValue* y = in.Find("Y")) value.Y = ReadIntegerAs<std::uint8_t>(*y);
}

void ReadValue(const MsgValue& in, bool& value) {
  if (in.IsNil()) return;
  // Integers are not taken as booleans: a 1 on the wire throws.
  if (in.kind != MsgValue::Kind::Bool) WrongKind("a boolean");
  value = in.boolean;
}

void ReadValue(const MsgValue& in, std::string& value) {
  if (in.IsNil()) {
    value.clear();
    return;
  }
  if (in.kind != MsgValue::Kind::String) WrongKind("a string");
  value = in.text;
}

void ReadValue(const MsgValue& in, std::vector<std::uint8_t>& value) {
  value.clear();
  if (in.IsNil()) return;
  if (in.kind == MsgValue::Kind::Binary) {
    value = in.bytes;
  } else if (in.kind == MsgValue::Kind::Array) {
    // An array of integers is taken as bytes too, each from 0 to 255. If one is out of range the
    // exception leaves the earlier ones in the target.
    for (const MsgValue& item : in.items) value.push_back(ReadIntegerAs<std::uint8_t>(item));
  } else {
    WrongKind("a byte array");
  }
}

}  // namespace orvik::model::chess
