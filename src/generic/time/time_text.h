// A small reading cursor and digit writer shared by the invariant time texts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace orvik::generic::time_text {

inline void AppendDigits(std::string& out, uint64_t value, int width) {
  char digits[20];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (int i = count; i < width; ++i) out += '0';
  while (count > 0) out += digits[--count];
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}
inline char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

class Cursor {
 public:
  explicit Cursor(std::string_view text) : _text(text) {}

  bool AtEnd() const { return _position >= _text.size(); }
  char Peek() const { return AtEnd() ? '\0' : _text[_position]; }
  size_t Position() const { return _position; }
  void Reset(size_t position) { _position = position; }
  void SkipSpace() {
    while (!AtEnd() && IsSpace(_text[_position])) ++_position;
  }
  bool Take(char c) {
    if (Peek() != c) return false;
    ++_position;
    return true;
  }
  // One to maxDigits decimal digits.
  std::optional<uint64_t> Number(int maxDigits) {
    uint64_t value = 0;
    int count = 0;
    while (!AtEnd() && IsDigit(_text[_position]) && count < maxDigits) {
      value = value * 10 + static_cast<uint64_t>(_text[_position++] - '0');
      ++count;
    }
    if (count == 0 || (!AtEnd() && IsDigit(_text[_position]))) return std::nullopt;
    return value;
  }
  // Decimal fraction digits as ticks (seven places); digits past the seventh are dropped.
  std::optional<uint64_t> Fraction7() {
    uint64_t value = 0;
    int count = 0;
    while (!AtEnd() && IsDigit(_text[_position])) {
      if (count < 7) value = value * 10 + static_cast<uint64_t>(_text[_position] - '0');
      ++_position;
      ++count;
    }
    if (count == 0) return std::nullopt;
    for (int i = count; i < 7; ++i) value *= 10;
    return value;
  }
  // A run of ASCII letters, lower-cased.
  std::string Word() {
    std::string word;
    while (!AtEnd() && ((_text[_position] >= 'a' && _text[_position] <= 'z') ||
                        (_text[_position] >= 'A' && _text[_position] <= 'Z'))) {
      word += Lower(_text[_position++]);
    }
    return word;
  }

 private:
  std::string_view _text;
  size_t _position = 0;
};

}  // namespace orvik::generic::time_text
