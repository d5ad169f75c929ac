/*
 * Turns markup into plain text, styled byte ranges and lists of link ids and sprite names. Run
 * walks the bytes and offers whatever stands between < and > to Tag; a refused tag is appended as
 * ordinary text. Tag changes the current style, which Append stamps on the text that follows, and
 * keeps the earlier style on a stack for the closing tag. Runs are added in order and without
 * gaps, so together they cover the plain text exactly.
 */
#include "platform/text/rich_text.h"

#include <algorithm>
#include <charconv>

namespace orvik::platform {
namespace {

// The UTF-8 form of U+FFFC, three bytes in the plain text for each inline sprite. The shaper looks
// for this code point in runs that have a sprite index.
constexpr std::string_view kObjectReplacement = "\xEF\xBF\xBC";

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string_view Unquote(std::string_view s) {
  s = Trim(s);
  if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
    return s.substr(1, s.size() - 2);
  return s;
}

std::optional<float> ParseNumber(std::string_view s) {
  float value = 0;
  // The number must use up the whole text: "12" passes, while "12a" and an empty text give
  // nothing.
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  if (error != std::errc() || end != s.data() + s.size()) return std::nullopt;
  return value;
}

// The value of `key` in attributes such as `name="coins" index=0`.
std::optional<std::string_view> Attribute(std::string_view attributes, std::string_view key) {
  size_t at = 0;
  while ((at = attributes.find(key, at)) != std::string_view::npos) {
    // The key has to begin a word, so that looking for name does not stop at the end of rename=.
    bool startsWord = at == 0 || attributes[at - 1] == ' ';
    size_t after = at + key.size();
    while (after < attributes.size() && attributes[after] == ' ') ++after;
    if (startsWord && after < attributes.size() && attributes[after] == '=') {
      std::string_view rest = Trim(attributes.substr(after + 1));
      if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
        size_t close = rest.find(rest.front(), 1);
        if (close != std::string_view::npos) return rest.substr(1, close - 1);
        return std::nullopt;
      }
      return rest.substr(0, rest.find(' '));
    }
    at = after;
  }
  return std::nullopt;
}

enum class Kind { Color, Size, Bold, Italic, Underline, Strike, Link };

// A tag still waiting for its close, with the style that stood before it was opened.
struct Open {
  Kind kind;
  TextRunStyle before;
};

std::optional<Kind> KindOf(std::string_view name) {
  if (name == "color" || name == "colour") return Kind::Color;
  if (name == "size") return Kind::Size;
  if (name == "b") return Kind::Bold;
  if (name == "i") return Kind::Italic;
  if (name == "u") return Kind::Underline;
  if (name == "s") return Kind::Strike;
  if (name == "link") return Kind::Link;
  return std::nullopt;
}

class Parser {
 public:
  RichText Run(std::string_view markup) {
    size_t i = 0;
    while (i < markup.size()) {
      if (markup[i] == '<') {
        // When the tag is refused, only the < is taken as text and the scan goes on at the next
        // byte. In "a < b <i>" the first < pairs with the only >, its body has no known name, and
        // <i> is still found afterwards.
        size_t close = markup.find('>', i + 1);
        if (close != std::string_view::npos && Tag(markup.substr(i + 1, close - i - 1))) {
          i = close + 1;
          continue;
        }
      }
      // Bytes go in one at a time; Append joins them into the same run, so a character of several
      // bytes is not divided between runs.
      Append(markup.substr(i, 1));
      ++i;
    }
    return std::move(_out);
  }

 private:
  void Append(std::string_view text) {
    auto begin = static_cast<uint32_t>(_out.plain.size());
    _out.plain.append(text);
    auto end = static_cast<uint32_t>(_out.plain.size());
    // A run grows only while the style is the same and the bytes touch. A sprite's run is kept
    // apart because it has to stand for exactly one picture.
    if (!_out.runs.empty() && _out.runs.back().style == _style && _out.runs.back().end == begin &&
        _style.sprite < 0) {
      _out.runs.back().end = end;
    } else {
      _out.runs.push_back({begin, end, _style});
    }
  }

  // Applies a tag's body (what is between < and >); false when it is not a tag we know.
  bool Tag(std::string_view body) {
    if (body.empty()) return false;
    if (body.front() == '/') {
      auto kind = KindOf(Trim(body.substr(1)));
      if (!kind) return false;
      // The search goes from the innermost tag outwards, so in <size=20><size=30> the first
      // </size> ends the 30.
      for (size_t k = _open.size(); k-- > 0;) {
        if (_open[k].kind == *kind) {
          _style = _open[k].before;
          // Tags opened inside the closed one keep their effect only through their own close.
          _open.erase(_open.begin() + static_cast<long>(k));
          return true;
        }
      }
      return true;  // a stray close tag is dropped
    }
    // npos is the largest value, so min gives whichever separator comes first, or npos when the
    // tag is a bare name such as b.
    size_t nameEnd = std::min(body.find('='), body.find(' '));
    std::string_view name = body.substr(0, nameEnd);
    std::string_view value = nameEnd == std::string_view::npos ? std::string_view{} : body.substr(nameEnd);
    if (!value.empty() && value.front() == '=') value.remove_prefix(1);
    if (name == "br") {
      Append("\n");
      return true;
    }
    if (name == "sprite") {
      std::string_view spriteName;
      if (body.size() > 6 && body[6] == '=') {
        std::string_view rest = Trim(body.substr(7));
        if (!rest.empty() && (rest.front() == '"' || rest.front() == '\'')) {
          size_t q = rest.find(rest.front(), 1);
          spriteName = q == std::string_view::npos ? std::string_view{} : rest.substr(1, q - 1);
        } else {
          spriteName = rest.substr(0, rest.find(' '));
        }
      } else if (auto attr = Attribute(body.substr(6), "name")) {
        spriteName = *attr;
      }
      if (spriteName.empty()) return false;
      // The sprite index belongs to the one replacement character only, so the style is put back
      // right after it; text that follows would otherwise count as part of the sprite.
      TextRunStyle saved = _style;
      _style.sprite = static_cast<int>(_out.sprites.size());
      _out.sprites.emplace_back(spriteName);
      Append(kObjectReplacement);
      _style = saved;
      return true;
    }
    auto kind = KindOf(name);
    if (!kind) return false;
    // Changes are made on a copy, so a tag refused for a bad value leaves the current style and
    // the stack as they were.
    TextRunStyle next = _style;
    switch (*kind) {
      case Kind::Color: {
        auto color = ParseColor(Unquote(value));
        if (!color) return false;
        next.color = color;
        break;
      }
      case Kind::Size: {
        std::string_view v = Unquote(value);
        if (v.empty()) return false;
        if (v.back() == '%') {
          auto n = ParseNumber(v.substr(0, v.size() - 1));
          if (!n || *n <= 0) return false;
          // Percentages multiply when nested: 50% inside 50% gives a scale of 0.25.
          next.sizeScale = _style.sizeScale * *n / 100.0f;
        } else if (v.front() == '+' || v.front() == '-') {
          auto n = ParseNumber(v.substr(1));
          if (!n) return false;
          // A relative size adds to the current one, which is only known in pixels when it was set so.
          float base = _style.sizeAbsolute;
          next.sizeAbsolute = 0;
          next.sizeScale = _style.sizeScale;
          if (base > 0) {
            // Inside <size=30>, <size=-4> gives 26 pixels; the result does not fall below 1,
            // because SizeIn reads 0 as no absolute size.
            next.sizeAbsolute = std::max(1.0f, base + (v.front() == '+' ? *n : -*n));
          } else {
            // Without an absolute size the change is kept as a delta until the label's size is
            // known. In a label of 20, <size=+4> inside <size=50%> gives (20 + 4) * 0.5 = 12.
            next.sizeDelta = _style.sizeDelta + (v.front() == '+' ? *n : -*n);
          }
        } else {
          auto n = ParseNumber(v.ends_with("px") ? v.substr(0, v.size() - 2) : v);
          if (!n || *n <= 0) return false;
          // An absolute size starts afresh: 30 inside 50% is 30 pixels, not 15.
          next.sizeAbsolute = *n;
          next.sizeScale = 1;
          next.sizeDelta = 0;
        }
        break;
      }
      case Kind::Bold:
        next.bold = true;
        break;
      case Kind::Italic:
        next.italic = true;
        break;
      case Kind::Underline:
        next.underline = true;
        break;
      case Kind::Strike:
        next.strike = true;
        break;
      case Kind::Link: {
        std::string_view id = Unquote(value);
        if (id.empty()) {
          if (auto attr = Attribute(body.substr(4), "id")) id = *attr;
        }
        // Each link tag gets its own index even when ids repeat, so two neighbouring links keep
        // separate areas in the layout.
        next.link = static_cast<int>(_out.links.size());
        _out.links.emplace_back(id);
        break;
      }
    }
    // The style from before the tag is pushed first; pushing after the change would make the
    // closing tag restore the tag's own look.
    _open.push_back({*kind, _style});
    _style = next;
    return true;
  }

  RichText _out;
  TextRunStyle _style;
  std::vector<Open> _open;
};

}  // namespace

RichText RichText::Parse(std::string_view markup) { return Parser().Run(markup); }

RichText RichText::Plain(std::string_view text) {
  RichText out;
  out.plain = text;
  // An empty text gets no run at all, so code that reads runs has to handle the empty text before
  // it looks one up.
  if (!text.empty()) out.runs.push_back({0, static_cast<uint32_t>(text.size()), {}});
  return out;
}

}  // namespace orvik::platform
