// Writes the match records as MessagePack maps keyed by member name and reads them back: unknown
// keys are ignored, missing ones leave the default, and any integer form reads into any integer whose
// range holds its value. A value outside the member's range does not read (a `FormatError`), never
// wrapped into it: a card id of 70,000 is no card id, not card 4,464.
#pragma once

#include <array>
#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "generic/debug/errors.h"
#include "model/chess/chess_records.h"
#include "model/chess/message_pack.h"

namespace orvik::model::chess {

// GUIDs travel with their first three groups' bytes reversed; the mapping is its own inverse.
std::array<std::uint8_t, 16> GuidToWire(const Guid& guid);
Guid GuidFromWire(ByteSpan bytes16);

inline constexpr std::int8_t kGuidExtType = 43;
inline constexpr std::int8_t kDateExtType = 40;

void WriteValue(MsgWriter& out, const Guid& value);
void WriteValue(MsgWriter& out, const DateTime& value);
void WriteValue(MsgWriter& out, const generic::Json& value);
void WriteValue(MsgWriter& out, const FieldPos& value);
void ReadValue(const MsgValue& in, Guid& value);
void ReadValue(const MsgValue& in, DateTime& value);
void ReadValue(const MsgValue& in, generic::Json& value);
void ReadValue(const MsgValue& in, FieldPos& value);
void ReadValue(const MsgValue& in, bool& value);
void ReadValue(const MsgValue& in, std::string& value);
void ReadValue(const MsgValue& in, std::vector<std::uint8_t>& value);
// The value of any integer form as a signed 64-bit one; throws for any other kind, and for an
// unsigned value past the signed range.
std::int64_t ReadInteger(const MsgValue& in);

template <class T>
concept WireInteger = std::integral<T> && !std::same_as<T, bool>;

// The value of any integer form as a `T`; throws for any other kind and for a value outside `T`'s range.
template <WireInteger T>
T ReadIntegerAs(const MsgValue& in) {
  if (in.kind == MsgValue::Kind::UInt) {
    if (!std::in_range<T>(in.unsignedInt)) throw generic::FormatError("MessagePack: an integer out of range");
    return static_cast<T>(in.unsignedInt);
  }
  if (in.kind != MsgValue::Kind::Int) throw generic::FormatError("MessagePack: an integer was expected");
  if (!std::in_range<T>(in.integer)) throw generic::FormatError("MessagePack: an integer out of range");
  return static_cast<T>(in.integer);
}

namespace codec_detail {
struct Counter {
  std::size_t count = 0;
  template <class T>
  void operator()(const char*, const T&) {
    ++count;
  }
};
}  // namespace codec_detail

template <class T>
void WriteValue(MsgWriter& out, const T& value);

struct RecordWriter {
  MsgWriter& out;
  template <class T>
  void operator()(const char* name, const T& value) {
    out.String(name);
    WriteValue(out, value);
  }
};

template <class T>
void WriteValue(MsgWriter& out, const T& value) {
  if constexpr (std::same_as<T, bool>) {
    out.Bool(value);
  } else if constexpr (std::same_as<T, std::uint32_t> || std::same_as<T, std::uint64_t>) {
    out.UInt(value);
  } else if constexpr (WireInteger<T>) {
    out.Int(static_cast<std::int64_t>(value));
  } else if constexpr (std::is_enum_v<T>) {
    WriteValue(out, static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::same_as<T, std::string>) {
    out.String(value);
  } else if constexpr (std::same_as<T, std::vector<std::uint8_t>>) {
    out.Binary(value);
  } else if constexpr (requires { value.has_value(); }) {
    if (value) {
      WriteValue(out, *value);
    } else {
      out.Nil();
    }
  } else if constexpr (requires {
                         value.size();
                         value.begin();
                       }) {
    out.ArrayHeader(value.size());
    for (const auto& item : value) WriteValue(out, item);
  } else {
    codec_detail::Counter counter;
    T::Visit(value, counter);
    out.MapHeader(counter.count);
    RecordWriter writer{out};
    T::Visit(value, writer);
  }
}

template <class T>
void ReadValue(const MsgValue& in, T& value);

struct RecordReader {
  const MsgValue& map;
  template <class T>
  void operator()(const char* name, T& value) {
    if (const MsgValue* found = map.Find(name)) ReadValue(*found, value);
  }
};

template <class T>
void ReadValue(const MsgValue& in, T& value) {
  if constexpr (WireInteger<T>) {
    if (in.IsNil()) return;
    value = ReadIntegerAs<T>(in);
  } else if constexpr (std::is_enum_v<T>) {
    if (in.IsNil()) return;
    value = static_cast<T>(ReadIntegerAs<std::underlying_type_t<T>>(in));
  } else if constexpr (requires {
                         value.has_value();
                         value.emplace();
                       }) {
    if (in.IsNil()) {
      value.reset();
    } else {
      ReadValue(in, value.emplace());
    }
  } else if constexpr (requires { value.push_back(*value.begin()); }) {
    value.clear();
    if (in.IsNil()) return;
    if (in.kind != MsgValue::Kind::Array) throw generic::FormatError("MessagePack: an array was expected");
    value.resize(in.items.size());
    for (std::size_t i = 0; i < in.items.size(); ++i) ReadValue(in.items[i], value[i]);
  } else {
    if (in.IsNil()) return;
    if (in.kind != MsgValue::Kind::Map) throw generic::FormatError("MessagePack: a map was expected");
    RecordReader reader{in};
    T::Visit(value, reader);
  }
}

// One record or value as a payload, and back. An empty payload gives the default value.
template <class T>
ByteBuffer Pack(const T& value) {
  MsgWriter out;
  WriteValue(out, value);
  return out.Take();
}

template <class T>
T Unpack(ByteSpan payload, const MsgLimits& limits = {}) {
  T value{};
  if (payload.empty()) return value;
  ReadValue(DecodeMsg(payload, limits), value);
  return value;
}

}  // namespace orvik::model::chess
