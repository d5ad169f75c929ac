#include "generic/enums/enums.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

namespace orvik::generic {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool IsIdentifierChar(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

// Evaluates the initialiser of one enumerator: terms joined by '|', each an optionally negated
// literal or earlier name, optionally shifted left by another.
class InitialiserReader {
 public:
  InitialiserReader(std::string_view text, const std::vector<EnumEntry>& earlier, std::string_view typeName)
      : _text(text), _earlier(earlier), _typeName(typeName) {}

  std::int64_t Read() {
    std::uint64_t value = Term();
    while (Skip(), _at < _text.size() && _text[_at] == '|') {
      ++_at;
      value |= Term();
    }
    Skip();
    if (_at != _text.size()) Fail();
    return static_cast<std::int64_t>(value);
  }

 private:
  void Skip() {
    while (_at < _text.size() && IsBlank(_text[_at])) ++_at;
  }

  [[noreturn]] void Fail() const {
    throw std::logic_error(
        fmt::format("Enumeration {}: cannot read the value '{}'; use literals, names, '-', '<<' or '|'",
                    _typeName, _text));
  }

  std::uint64_t Term() {
    std::uint64_t value = Primary();
    Skip();
    if (_at + 1 < _text.size() && _text[_at] == '<' && _text[_at + 1] == '<') {
      _at += 2;
      std::uint64_t shift = Primary();
      if (shift >= 64) Fail();
      value <<= shift;
    }
    return value;
  }

  std::uint64_t Primary() {
    Skip();
    if (_at >= _text.size()) Fail();
    if (_text[_at] == '-') {
      ++_at;
      return 0 - Primary();
    }
    if (_text[_at] == '(') {
      ++_at;
      std::size_t close = _text.find(')', _at);
      if (close == std::string_view::npos) Fail();
      InitialiserReader inner(_text.substr(_at, close - _at), _earlier, _typeName);
      _at = close + 1;
      return static_cast<std::uint64_t>(inner.Read());
    }
    std::size_t start = _at;
    while (_at < _text.size() && (IsIdentifierChar(_text[_at]) || _text[_at] == '\'')) ++_at;
    std::string_view word = _text.substr(start, _at - start);
    if (word.empty()) Fail();
    if (word[0] >= '0' && word[0] <= '9') return Literal(word);
    // A name, optionally qualified with the enumeration's own name.
    for (auto it = _earlier.rbegin(); it != _earlier.rend(); ++it) {
      if (it->name == word) return static_cast<std::uint64_t>(it->value);
    }
    Fail();
  }

  std::uint64_t Literal(std::string_view word) {
    std::string digits;
    for (char c : word) {
      if (c != '\'') digits.push_back(c);
    }
    while (!digits.empty() && (Lower(digits.back()) == 'u' || Lower(digits.back()) == 'l')) digits.pop_back();
    int base = 10;
    std::string_view body = digits;
    if (body.size() > 2 && body[0] == '0' && Lower(body[1]) == 'x') {
      base = 16;
      body.remove_prefix(2);
    } else if (body.size() > 2 && body[0] == '0' && Lower(body[1]) == 'b') {
      base = 2;
      body.remove_prefix(2);
    } else if (body.size() > 1 && body[0] == '0') {
      base = 8;
      body.remove_prefix(1);
    }
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value, base);
    if (error != std::errc() || end != body.data() + body.size()) Fail();
    return value;
  }

  std::string_view _text;
  std::size_t _at = 0;
  const std::vector<EnumEntry>& _earlier;
  std::string_view _typeName;
};

}  // namespace

EnumTable::EnumTable(std::string_view typeName, std::string_view declaration, bool isSigned, int byteSize)
    : _typeName(typeName), _declaration(declaration), _signed(isSigned), _byteSize(byteSize) {
  std::string_view rest = _declaration;
  std::int64_t next = 0;
  std::vector<EnumEntry> declared;
  while (!rest.empty()) {
    std::size_t comma = rest.find(',');
    std::string_view item = Trim(rest.substr(0, comma));
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    if (item.empty()) continue;  // a trailing comma
    std::size_t equals = item.find('=');
    std::string_view name = Trim(item.substr(0, equals));
    std::int64_t value = next;
    if (equals != std::string_view::npos) {
      value = InitialiserReader(Trim(item.substr(equals + 1)), declared, _typeName).Read();
    }
    // Keep the value as the underlying type holds it.
    if (_byteSize < 8) {
      int bits = _byteSize * 8;
      std::uint64_t mask = (std::uint64_t{1} << bits) - 1;
      std::uint64_t pattern = static_cast<std::uint64_t>(value) & mask;
      if (_signed && (pattern >> (bits - 1)) != 0) pattern |= ~mask;
      value = static_cast<std::int64_t>(pattern);
    }
    declared.push_back({name, value});
    next = static_cast<std::int64_t>(static_cast<std::uint64_t>(value) + 1);
  }
  // Ascending by value, declaration order kept among equal values.
  std::vector<std::size_t> order(declared.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    if (Less(declared[a].value, declared[b].value)) return true;
    if (Less(declared[b].value, declared[a].value)) return false;
    return a < b;
  });
  _entries.reserve(declared.size());
  for (std::size_t i : order) _entries.push_back(declared[i]);
}

bool EnumTable::Less(std::int64_t a, std::int64_t b) const {
  if (_signed) return a < b;
  return static_cast<std::uint64_t>(a) < static_cast<std::uint64_t>(b);
}

int EnumTable::IndexOf(std::int64_t value) const {
  auto found =
      std::lower_bound(_entries.begin(), _entries.end(), value,
                       [this](const EnumEntry& entry, std::int64_t v) { return Less(entry.value, v); });
  if (found == _entries.end() || found->value != value) return -1;
  return static_cast<int>(found - _entries.begin());
}

std::string_view EnumTable::NameOf(std::int64_t value) const {
  int index = IndexOf(value);
  if (index < 0) return {};
  // Among equal values the sort kept declaration order, so the first is the first declared.
  return _entries[static_cast<std::size_t>(index)].name;
}

std::string EnumTable::ToString(std::int64_t value) const {
  std::string_view name = NameOf(value);
  if (!name.empty()) return std::string(name);
  if (_signed) return std::to_string(value);
  return std::to_string(static_cast<std::uint64_t>(value));
}

std::optional<std::int64_t> EnumTable::ParseOne(std::string_view text, bool ignoreCase) const {
  text = Trim(text);
  if (text.empty()) return std::nullopt;
  char first = text[0];
  if ((first >= '0' && first <= '9') || first == '-' || first == '+') {
    std::string_view digits = text;
    if (digits[0] == '+') digits.remove_prefix(1);
    int bits = _byteSize * 8;
    if (_signed) {
      std::int64_t value = 0;
      auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
      if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
      if (bits < 64) {
        std::int64_t limit = std::int64_t{1} << (bits - 1);
        if (value < -limit || value >= limit) return std::nullopt;
      }
      return value;
    }
    std::uint64_t value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size()) return std::nullopt;
    if (bits < 64 && value >> bits != 0) return std::nullopt;
    return static_cast<std::int64_t>(value);
  }
  for (const EnumEntry& entry : _entries) {
    if (ignoreCase ? EqualsIgnoreCase(entry.name, text) : entry.name == text) return entry.value;
  }
  return std::nullopt;
}

std::optional<std::int64_t> EnumTable::Parse(std::string_view text, bool ignoreCase) const {
  if (text.find(',') == std::string_view::npos) return ParseOne(text, ignoreCase);
  std::uint64_t combined = 0;
  while (true) {
    std::size_t comma = text.find(',');
    std::optional<std::int64_t> part = ParseOne(text.substr(0, comma), ignoreCase);
    if (!part) return std::nullopt;
    combined |= static_cast<std::uint64_t>(*part);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return static_cast<std::int64_t>(combined);
}

void ThrowEnumParseError(const EnumTable& table, std::string_view text) {
  throw EnumParseError(fmt::format("'{}' is not a value of {}", text, table.TypeName()));
}

}  // namespace orvik::generic
