// Reading JSON text into a value.
#include "generic/json/json.h"

#include <fmt/core.h>

#include <charconv>
#include <limits>

namespace orvik::generic {

namespace {

// Recursive descent over one text: ParseValue picks a reader by the first character, and
// ParseObject and ParseArray come back to it for what they contain. All of them share the cursor
// _at, and each leaves it just past what it has read. A JsonError can leave _members and _items
// partly filled, so a parser that has thrown is not to be used again.
class Parser {
 public:
  Parser(std::string_view text, const JsonParseOptions& options)
      : _begin(text.data()), _at(text.data()), _end(text.data() + text.size()), _options(options) {
    _members.reserve(64);
    _items.reserve(64);
  }

  // The depth counts the containers already open around this value, so a container found here is
  // one deeper. Empty or blank text fails at once: three spaces give an error at position 3.
  Json ParseValue(int depth) {
    SkipSpace();
    if (_at == _end) throw JsonError("Reached end of string unexpectedly", Offset());
    char c = *_at;
    switch (c) {
      case '{':
        return ParseObject(depth + 1);
      case '[':
        return ParseArray(depth + 1);
      case '"': {
        // ParseString expects the opening quotation mark to lie behind the cursor.
        ++_at;
        std::string text;
        ParseString(text);
        return Json(std::move(text));
      }
      case 't':
        ExpectWord("true");
        return Json(true);
      case 'f':
        ExpectWord("false");
        return Json(false);
      case 'n':
        ExpectWord("null");
        return Json();
      case '}':
      case ']':
      case ':':
      case ',':
        // ParseObject and ParseArray consume the commas and closing brackets they accept, so one
        // that arrives here stands where a value belongs, as in {"a":,}.
        throw JsonError(fmt::format("Unrecognized token at index{}", Offset()), Offset());
      default:
        if (c == '-' || c == '+' || c == '.' || (c >= '0' && c <= '9')) return ParseNumber();
        throw JsonError(fmt::format("Could not find token at index {}", Offset()), Offset());
    }
  }

 private:
  std::size_t Offset() const { return static_cast<std::size_t>(_at - _begin); }

  void SkipSpace() {
    while (_at != _end && (*_at == ' ' || *_at == '\t' || *_at == '\n' || *_at == '\r')) ++_at;
  }

  void ExpectWord(std::string_view word) {
    // The length test has to come first, because the view built after it reads word.size() bytes
    // from the cursor.
    if (static_cast<std::size_t>(_end - _at) < word.size() || std::string_view(_at, word.size()) != word) {
      throw JsonError(fmt::format("Could not find token at index {}", Offset()), Offset());
    }
    _at += word.size();
  }

  void CheckDepth(int depth) {
    // The outermost container has depth 1, so with a maxDepth of 2 the text [[1]] passes and
    // [[[1]]] fails. The callers check before stepping over the bracket, so the reported position
    // is the bracket itself.
    if (depth > _options.maxDepth) {
      throw JsonError(fmt::format("Nesting deeper than {} at index {}", _options.maxDepth, Offset()),
                      Offset());
    }
  }

  // Members and items are gathered on shared stacks and moved into a container of the exact size
  // once the closing bracket is read, so that no container grows step by step.
  Json ParseObject(int depth) {
    CheckDepth(depth);
    ++_at;  // '{'
    // Entries below this index belong to objects that are still open further out; this call may
    // only touch those from here on.
    std::size_t start = _members.size();
    while (true) {
      SkipSpace();
      if (_at == _end) throw JsonError("Reached end of string unexpectedly", Offset());
      char c = *_at;
      // Commas are skipped wherever a key could stand, so {,"a":1,,} yields just the member "a".
      if (c == ',') {
        ++_at;
        continue;
      }
      if (c == '}') {
        ++_at;
        break;
      }
      if (c != '"') {
        if (c == '{' || c == '[' || c == ']' || c == ':' || c == '-' || c == '+' || c == '.' ||
            (c >= '0' && c <= '9') || c == 't' || c == 'f' || c == 'n') {
          throw JsonError(fmt::format("Unrecognized token at index{}", Offset()), Offset());
        }
        throw JsonError(fmt::format("Could not find token at index {}", Offset()), Offset());
      }
      ++_at;
      std::string key;
      ParseString(key);
      // This runs on the decoded key and before the object is built, so "Name" and "name" become
      // one key and the later value wins. Bytes of non-ASCII characters fall outside the range and
      // stay as they are.
      if (_options.lowerCaseKeys) {
        for (char& k : key) {
          if (k >= 'A' && k <= 'Z') k = static_cast<char>(k - 'A' + 'a');
        }
      }
      SkipSpace();
      if (_at == _end) throw JsonError("Reached end of string unexpectedly", Offset());
      if (*_at != ':') throw JsonError(fmt::format("Expected colon at index {}", Offset()), Offset());
      ++_at;
      // An index is kept, not a reference, because nested objects push onto the same vector and
      // may reallocate it.
      std::size_t slot = _members.size();
      _members.emplace_back(std::move(key), Json());
      // Nested values use the stack above this slot and leave it as they found it.
      Json value = ParseValue(depth);
      _members[slot].second = std::move(value);
    }
    Json::Object object;
    // The count includes repeated keys, so it is an upper bound on the members the object ends up
    // with.
    object.Reserve(_members.size() - start);
    // A repeated key keeps its first place and takes the last value.
    for (std::size_t i = start; i < _members.size(); ++i) {
      object.Set(std::move(_members[i].first), std::move(_members[i].second));
    }
    // Removes the moved-from entries, so that an enclosing object finds its own newest slot on top
    // again.
    _members.resize(start);
    return Json(std::move(object));
  }

  Json ParseArray(int depth) {
    CheckDepth(depth);
    ++_at;  // '['
    std::size_t start = _items.size();
    while (true) {
      SkipSpace();
      if (_at == _end) throw JsonError("Reached end of string unexpectedly", Offset());
      char c = *_at;
      if (c == ',') {
        ++_at;
        continue;
      }
      if (c == ']') {
        ++_at;
        break;
      }
      // The item is pushed only after its value is complete, by when nested arrays have taken
      // their items off the stack. For [1,[2,3]] the inner array starts at index 1, pushes 2 and
      // 3, moves them out and cuts the stack back to 1; then it is itself pushed at index 1.
      _items.push_back(ParseValue(depth));
    }
    Json::Array array(std::make_move_iterator(_items.begin() + static_cast<std::ptrdiff_t>(start)),
                      std::make_move_iterator(_items.end()));
    _items.resize(start);
    return Json(std::move(array));
  }

  static int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  }

  // The caller has already replaced lone surrogates, so the code is a valid character of at most
  // 0x10FFFF. For example, 0xE9 takes the second branch and gives the bytes C3 A9. Code 0 is
  // stored as a zero byte inside the string.
  static void AppendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
      out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (code >> 6)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (code >> 12)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (code >> 18)));
      out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
  }

  // Four hex digits after "\u"; _at points at the first.
  std::uint32_t ReadHex4() {
    if (_end - _at < 4) throw JsonError("Unexpectedly reached end of string", Offset());
    std::uint32_t code = 0;
    for (int i = 0; i < 4; ++i) {
      int digit = HexDigit(_at[i]);
      if (digit < 0) {
        throw JsonError(fmt::format("Bad hexadecimal digit in escape at index {}", Offset() + i),
                        Offset() + i);
      }
      code = code * 16 + static_cast<std::uint32_t>(digit);
    }
    // The cursor moves only once all four digits are good; until then the error position is
    // computed as cursor plus digit index.
    _at += 4;
    return code;
  }

  // Reads up to the closing quotation mark; _at is just past the opening one.
  void ParseString(std::string& out) {
    while (true) {
      const char* run = _at;
      while (_at != _end && *_at != '"' && *_at != '\\') ++_at;
      // Everything between escapes is appended in one piece and unchanged, UTF-8 bytes included.
      out.append(run, static_cast<std::size_t>(_at - run));
      if (_at == _end) throw JsonError("Unexpectedly reached end of string", Offset());
      if (*_at == '"') {
        ++_at;
        return;
      }
      ++_at;  // backslash
      if (_at == _end) throw JsonError("Unexpectedly reached end of string", Offset());
      char c = *_at++;
      switch (c) {
        case '"':
          out.push_back('"');
          break;
        case '\\':
          out.push_back('\\');
          break;
        case '/':
          out.push_back('/');
          break;
        case 'b':
          out.push_back('\b');
          break;
        case 'f':
          out.push_back('\f');
          break;
        case 'n':
          out.push_back('\n');
          break;
        case 'r':
          out.push_back('\r');
          break;
        case 't':
          out.push_back('\t');
          break;
        case 'u': {
          std::uint32_t code = ReadHex4();
          if (code >= 0xD800 && code <= 0xDBFF) {
            // A high surrogate joins the low one of a following escape into one character.
            if (_end - _at >= 6 && _at[0] == '\\' && _at[1] == 'u') {
              // Remembers the backslash of the second escape, in case that escape turns out not to
              // be a low surrogate.
              const char* save = _at;
              _at += 2;
              std::uint32_t low = ReadHex4();
              if (low >= 0xDC00 && low <= 0xDFFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
              } else {
                _at = save;
                code = 0xFFFD;
              }
            } else {
              code = 0xFFFD;
            }
          } else if (code >= 0xDC00 && code <= 0xDFFF) {
            // A low surrogate that follows a high one is consumed above, so one seen here has no
            // partner.
            code = 0xFFFD;
          }
          AppendUtf8(out, code);
          break;
        }
        default:
          // An unknown escape stands for nothing: both characters are dropped.
          break;
      }
    }
  }

  // Roughly the decimal exponent of a well-formed number text: positive for overflow, else underflow.
  static std::int64_t DecimalMagnitude(std::string_view text) {
    // Whole digits from the first non-zero one count up, and zeros between the point and the first
    // non-zero digit count down; the exponent is then added. So 1e400 gives 1 + 400 = 401, and
    // 0.001e-400 gives -2 - 400 = -402.
    std::int64_t magnitude = 0;
    bool seenPoint = false;
    bool seenDigit = false;
    std::size_t i = 0;
    for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
      char c = text[i];
      if (c == '.') {
        seenPoint = true;
      } else if (c >= '0' && c <= '9') {
        if (c != '0') seenDigit = true;
        if (!seenPoint && seenDigit) ++magnitude;
        if (seenPoint && !seenDigit) --magnitude;
      }
    }
    if (i < text.size()) {
      std::int64_t exponent = 0;
      bool negative = false;
      for (++i; i < text.size(); ++i) {
        char c = text[i];
        if (c == '-') negative = true;
        // The cap keeps a very long exponent from overflowing: the value stops growing below
        // 1000000000, and only its sign matters by then.
        if (c >= '0' && c <= '9' && exponent < 100000000) exponent = exponent * 10 + (c - '0');
      }
      magnitude += negative ? -exponent : exponent;
    }
    return magnitude;
  }

  // JSON's grammar of a number: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
  static bool IsJsonNumber(std::string_view text) {
    std::size_t i = 0;
    const auto digits = [&] {
      const std::size_t start = i;
      while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
      return i - start;
    };
    if (i < text.size() && text[i] == '-') ++i;
    // A leading zero must be the whole integer part. For "01" the index stops at 1, no later part
    // matches the "1", and the final length test rejects the text.
    if (i < text.size() && text[i] == '0') {
      ++i;
    } else if (digits() == 0) {
      return false;
    }
    if (i < text.size() && text[i] == '.') {
      ++i;
      if (digits() == 0) return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
      ++i;
      if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
      if (digits() == 0) return false;
    }
    return i == text.size();
  }

  Json ParseNumber() {
    std::size_t start = Offset();
    const char* first = _at;
    bool floating = false;
    // Takes every character that can occur in a number without checking their order, so "1-2" is
    // gathered as one text and rejected later, and is not split into two values.
    while (_at != _end) {
      char c = *_at;
      if (c >= '0' && c <= '9') {
      } else if (c == '.' || c == 'e' || c == 'E') {
        floating = true;
      } else if (c != '+' && c != '-') {
        break;
      }
      ++_at;
    }
    std::string_view text(first, static_cast<std::size_t>(_at - first));
    // It always throws; the Json return type only lets callers write it as a return statement. The
    // start offset was saved because the cursor has already moved past the text.
    auto fail = [&]() -> Json {
      throw JsonError(fmt::format("Malformed number '{}' at index {}", text, start), start);
    };
    // The check sees the text with its sign still on, so strict mode also refuses "+5".
    if (_options.strictNumbers && !IsJsonNumber(text)) return fail();
    // from_chars takes no leading '+'.
    std::string_view unsigned_text = text;
    if (!unsigned_text.empty() && unsigned_text[0] == '+') unsigned_text.remove_prefix(1);
    if (unsigned_text.empty() || unsigned_text[0] == '+') return fail();
    const char* b = unsigned_text.data();
    const char* e = b + unsigned_text.size();
    if (floating) {
      double value = 0;
      auto [end, error] = std::from_chars(b, e, value);
      // A conversion that stops early means stray characters, as in "1.2.3", where it ends before
      // the second point.
      if (end != e) return fail();
      // On a range error from_chars still reports the end of the number but leaves value
      // untouched, so the result has to be chosen here: infinity for 1e400, zero for 1e-400, each
      // with the sign of the text.
      if (error == std::errc::result_out_of_range) {
        bool negative = unsigned_text[0] == '-';
        if (DecimalMagnitude(unsigned_text) > 0) {
          value =
              negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
        } else {
          value = negative ? -0.0 : 0.0;
        }
      } else if (error != std::errc()) {
        return fail();
      }
      return Json(value);
    }
    std::int64_t signedValue = 0;
    auto [signedEnd, signedError] = std::from_chars(b, e, signedValue);
    // Signed is tried first, so the unsigned kind arises only above the signed maximum:
    // 9223372036854775807 becomes Int and 9223372036854775808 becomes UInt.
    if (signedEnd == e && signedError == std::errc()) return Json(signedValue);
    // A negative number that does not fit the signed type cannot fit the unsigned one either and
    // goes straight on to the double.
    if (unsigned_text[0] != '-') {
      std::uint64_t unsignedValue = 0;
      auto [unsignedEnd, unsignedError] = std::from_chars(b, e, unsignedValue);
      if (unsignedEnd == e && unsignedError == std::errc()) return Json(unsignedValue);
    }
    // Whole numbers beyond 64 bits are kept as the nearest double.
    double value = 0;
    auto [end, error] = std::from_chars(b, e, value);
    if (end == e && error == std::errc()) return Json(value);
    return fail();
  }

  const char* _begin;
  const char* _at;
  const char* _end;
  // Held by reference, as the text is by pointer, so both must outlive the parser.
  const JsonParseOptions& _options;
  // Stacks shared by all nesting levels; each open container owns the stretch from its own start
  // index upwards.
  std::vector<std::pair<std::string, Json>> _members;
  std::vector<Json> _items;
};

}  // namespace

// Each call has its own parser, so calls share no state. Strings are copied out of the text, so
// the result does not depend on the text staying alive.
Json ParseJson(std::string_view text, const JsonParseOptions& options) {
  Parser parser(text, options);
  return parser.ParseValue(0);
}

}  // namespace orvik::generic
