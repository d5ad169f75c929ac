// Small text operations of cell checks and readers: ASCII white space only, no locale.
#pragma once

#include <string>
#include <string_view>

namespace orvik::config::cell_text {

// Bytes from 0x80 up are never white space here, so trimming cannot cut into a multi-byte UTF-8
// character.
inline bool IsSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// The result points into the caller's text and must not outlive it. Text of white space only
// becomes empty.
inline std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

inline bool IsBlank(std::string_view text) { return Trim(text).empty(); }

// The text without its ' ' characters.
inline std::string RemoveSpaces(std::string_view text) {
  std::string compact;
  compact.reserve(text.size());
  for (char c : text) {
    if (c != ' ') compact += c;
  }
  return compact;
}

// Changes ASCII letters only; other bytes stay as they are, so UTF-8 text remains valid and keeps
// its length.
inline std::string Lower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

inline std::string Upper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return upper;
}

}  // namespace orvik::config::cell_text
