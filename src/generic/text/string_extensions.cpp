/*
 * Trims, compares, rewrites and counts text byte by byte, with fixed ASCII tables for letters and
 * white space, so bytes of multi-byte characters are neither folded nor taken for blanks. The
 * helpers that trim, cut or substitute return views into their arguments, which must outlive the
 * result; those that rewrite build a new string. The blank tests and the word count share one
 * trimming routine, and the joiner gathers its text across calls.
 */
#include "generic/text/string_extensions.h"

#include <stdexcept>

#include "generic/numbers/double_text.h"

namespace orvik::generic {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string_view TrimSpace(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

}  // namespace

bool IsEmpty(std::string_view text) { return text.empty(); }
bool IsNotEmpty(std::string_view text) { return !text.empty(); }
bool IsBlank(std::string_view text) { return TrimSpace(text).empty(); }
bool IsNotBlank(std::string_view text) { return !IsBlank(text); }
std::string_view OrIfEmpty(std::string_view text, std::string_view substitute) {
  return text.empty() ? substitute : text;
}
std::string_view OrIfBlank(std::string_view text, std::string_view substitute) {
  return IsBlank(text) ? substitute : text;
}

// Tries each start position in turn, so the cost grows with the product of both lengths.
bool ContainsIgnoreCase(std::string_view text, std::string_view part) {
  if (part.empty()) return true;
  if (part.size() > text.size()) return false;
  for (std::size_t i = 0; i + part.size() <= text.size(); ++i) {
    if (EqualsIgnoreCase(text.substr(i, part.size()), part)) return true;
  }
  return false;
}

// Folding replaces one byte by one byte, so texts of different length can never match and the
// sizes settle that first.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

std::string_view TrimStart(std::string_view text, std::string_view prefix) {
  if (!text.empty() && text.starts_with(prefix)) text.remove_prefix(prefix.size());
  return text;
}

std::string_view TrimEnd(std::string_view text, std::string_view suffix) {
  if (!text.empty() && text.ends_with(suffix)) text.remove_suffix(suffix.size());
  return text;
}

std::string DelimitAsNum(std::string_view text, std::string_view delimiter) {
  std::string sign;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    sign = text.front();
    text.remove_prefix(1);
  }
  // Fewer than four characters hold no second group. The sign is already off, so it does not count
  // towards the length.
  if (text.size() < 4) return sign + std::string(text);
  std::string out = sign;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A delimiter goes in wherever a multiple of three characters is left: in 1234567 before index
    // 1 (six left) and index 4 (three left). Without i > 0, 123456 would start with a delimiter.
    if (i > 0 && (text.size() - i) % 3 == 0) out += delimiter;
    out.push_back(text[i]);
  }
  return out;
}

std::string Camelize(std::string_view underscored) {
  std::string out;
  if (underscored.empty()) return out;
  while (true) {
    std::size_t cut = underscored.find('_');
    std::string_view piece = underscored.substr(0, cut);
    // Also guards piece[0] below. A trailing '_' leaves an empty rest, which is caught here on the
    // next round.
    if (piece.empty()) throw std::out_of_range("Camelize: empty piece between underscores");
    out.push_back(Upper(piece[0]));
    out.append(piece.substr(1));
    if (cut == std::string_view::npos) break;
    underscored.remove_prefix(cut + 1);
  }
  return out;
}

std::string Underscore(std::string_view camelCased) {
  std::string out;
  for (std::size_t i = 0; i < camelCased.size(); ++i) {
    char c = camelCased[i];
    // Each capital after the first character opens a new word, so a run of capitals is split
    // letter by letter.
    if (i > 0 && c >= 'A' && c <= 'Z') out.push_back('_');
    out.push_back(Lower(c));
  }
  return out;
}

std::string Dasherize(std::string_view underscored) {
  std::string out(underscored);
  for (char& c : out) {
    if (c == '_') c = '-';
  }
  return out;
}

// Each pass works on the result of the one before, so order matters: from "abc", removing "b" then
// "ac" leaves nothing, while "ac" then "b" leaves "ac".
std::string RemoveStrings(std::string_view text, const std::vector<std::string>& toRemove) {
  std::string out(text);
  for (const std::string& part : toRemove) {
    // An empty part would be found at every position without moving `from`, and the inner loop
    // would never end.
    if (part.empty()) continue;
    std::string next;
    std::size_t from = 0;
    for (std::size_t at = out.find(part); at != std::string::npos; at = out.find(part, from)) {
      next.append(out, from, at - from);
      // The search goes on behind the match in the old text, so a match formed by the removal
      // itself stays: "aabb" without "ab" gives "ab".
      from = at + part.size();
    }
    next.append(out, from);
    out = std::move(next);
  }
  return out;
}

std::string RemoveCharacters(std::string_view text, std::string_view toRemove) {
  std::string out;
  for (char c : text) {
    if (toRemove.find(c) == std::string_view::npos) out.push_back(c);
  }
  return out;
}

int WordCount(std::string_view text) {
  text = TrimSpace(text);
  if (text.empty()) return 0;
  int count = 1;
  for (std::size_t i = 1; i < text.size(); ++i) {
    // Only the first blank of a run counts, so "a  b" is two words. Trimming ensures that text[0]
    // is not blank and that a word follows each run.
    if (IsSpace(text[i]) && !IsSpace(text[i - 1])) ++count;
  }
  return count;
}

int LinesCount(std::string_view text) {
  if (text.empty()) return 0;
  int count = 1;
  for (char c : text) {
    if (c == '\n' || c == '\v') ++count;
  }
  return count;
}

std::string_view CutLines(std::string_view text, int count) {
  // With enough lines allowed the text comes back untouched, including a break at its end.
  if (count >= LinesCount(text)) return text;
  int line = 1;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\v') continue;
    // `line` is the number of the line that starts after this break. For "a\nb\r\nc" and count 2,
    // the second break makes it 3, and the cut falls before "\r\n", giving "a\nb".
    if (++line > count) {
      std::size_t end = i;
      if (end > 0 && text[end - 1] == '\r') --end;
      return text.substr(0, end);
    }
  }
  return text;
}

std::string RemoveSurrogatePairs(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead >= 0xF0 && lead <= 0xF7) {
      // A character beyond the basic plane: four bytes, or fewer when the text is broken off.
      std::size_t length = 1;
      // Stops at the first byte that is not a continuation byte, so a character following a broken
      // sequence is kept.
      while (length < 4 && i + length < text.size() &&
             (static_cast<unsigned char>(text[i + length]) & 0xC0) == 0x80) {
        ++length;
      }
      i += length;
      continue;
    }
    // In well-formed UTF-8 the byte after 0xED is at most 0x9F; 0xA0 and above would encode U+D800
    // to U+DFFF.
    if (lead == 0xED && i + 1 < text.size() && static_cast<unsigned char>(text[i + 1]) >= 0xA0) {
      // An encoded surrogate half.
      i += std::min<std::size_t>(3, text.size() - i);
      continue;
    }
    out.push_back(text[i]);
    ++i;
  }
  return out;
}

void TextJoiner::Add(const std::optional<std::string>& item) {
  if (!item && !_nullRep) return;
  // Tests the text, not the number of items, so leading empty items leave no delimiter: "", "a"
  // gives "a", but "a", "" gives "a" with a delimiter after it.
  if (!_text.empty()) _text += _delimiter;
  if (item) {
    _text += *item;
  } else {
    // The replacement is held as a view, so its text must live until the last Add.
    _text += *_nullRep;
  }
}

std::string AggregateItemText(double value) { return FormatDouble(value); }

}  // namespace orvik::generic
