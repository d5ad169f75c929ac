#include "app/support/screen_guard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

#include <glm/geometric.hpp>

#include "generic/numbers/big_number.h"
#include "localization/localization.h"
#include "localization/ui_localize.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/canvas_system.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_follower.h"
#include "platform/canvas/rect_transform.h"
#include "platform/host/headless_host.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/render/texture.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/text/font.h"
#include "platform/text/glyph_cache.h"
#include "platform/world/world_view.h"
#include "ui/client/networking_helper.h"
#include "ui/models/literal_heard.h"

namespace orvik::app::testing {
namespace screen_checks {

namespace {

bool Digit(char c) { return c >= '0' && c <= '9'; }
bool Upper(char c) { return c >= 'A' && c <= 'Z'; }
bool Letter(char c) { return std::isalpha(static_cast<unsigned char>(c)) != 0; }
// A byte of a letter, a digit or a multi-byte character: a word goes on through it.
bool WordByte(char c) { return Letter(c) || Digit(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80; }

// The suffix index of a character the formatter puts after its digits; -1 for none. The lower-case
// "s" and "d" are left out: after a number they are far likelier seconds and days, as the timers write.
int SuffixIndex(char c) {
  if (c == 's' || c == 'd') return -1;
  for (int index = 1; index <= generic::BigNumber::LastSymbol; ++index) {
    const std::string_view symbol = generic::BigNumber::Symbol(index);
    // The symbols past the letters ("!", "%", "$"...) read as punctuation, a percentage or a price far
    // more often than as the suffixes of amounts past 10^42.
    if (symbol.size() == 1 && symbol[0] == c && Letter(c)) return index;
  }
  return -1;
}

// Digits grouped by threes with the separator, the first group of one to three: 1,234 and 12,345,678.
bool Grouped(std::string_view digits) {
  const std::size_t first = digits.find(',');
  if (first == std::string_view::npos || first == 0 || first > 3) return false;
  for (std::size_t i = 0; i < first; ++i)
    if (!Digit(digits[i])) return false;
  for (std::size_t at = first; at < digits.size(); at += 4) {
    if (digits[at] != ',' || at + 4 > digits.size()) return false;
    for (std::size_t i = at + 1; i < at + 4; ++i)
      if (!Digit(digits[i])) return false;
  }
  return true;
}

bool AllDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), Digit);
}

}  // namespace

std::string ShownText(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A tag opens with a letter, "/" or "#" right after its bracket; the literal-text helper puts a
    // word joiner there, so that a player's "<" is shown and never taken for one.
    if (text[i] == '<' && i + 1 < text.size() &&
        (Letter(text[i + 1]) || text[i + 1] == '/' || text[i + 1] == '#')) {
      const std::size_t close = text.find('>', i);
      if (close != std::string_view::npos) {
        i = close;
        continue;
      }
    }
    shown += text[i];
  }
  return shown;
}

std::string RawKey(std::string_view shown, const localization::Localization* texts) {
  // The whole text a key of the table whose text is another: a key put where its text belongs.
  if (texts != nullptr && texts->IsInitialized() && !shown.empty() && texts->HasKey(shown) &&
      texts->Get(shown) != shown)
    return std::string(shown);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    if (i > 0 && WordByte(shown[i - 1])) continue;
    // A word in the keys' form: upper-case letters and digits in at least two parts joined by "_".
    if (Upper(shown[i])) {
      std::size_t end = i;
      int parts = 1;
      while (end < shown.size() && (Upper(shown[end]) || Digit(shown[end]) || shown[end] == '_')) {
        if (shown[end] == '_') {
          if (end + 1 >= shown.size() || !(Upper(shown[end + 1]) || Digit(shown[end + 1]))) break;
          ++parts;
        }
        ++end;
      }
      if (parts >= 2 && (end >= shown.size() || !WordByte(shown[end])))
        return std::string(shown.substr(i, end - i));
    }
    // A placeholder the text was never filled in at: "{0}".
    if (shown[i] == '{') {
      std::size_t end = i + 1;
      while (end < shown.size() && Digit(shown[end])) ++end;
      if (end > i + 1 && end < shown.size() && shown[end] == '}')
        return std::string(shown.substr(i, end - i + 1));
    }
    // An inline tag the text's tags were never replaced in: "@coins@".
    if (shown[i] == '@') {
      std::size_t end = i + 1;
      while (end < shown.size() &&
             (std::islower(static_cast<unsigned char>(shown[end])) || Digit(shown[end]) || shown[end] == '_'))
        ++end;
      if (end > i + 1 && end < shown.size() && shown[end] == '@')
        return std::string(shown.substr(i, end - i + 1));
    }
  }
  return {};
}

std::optional<StrayNumber> NumberNotFromTheFormatter(std::string_view shown, int symbolLimit) {
  const std::size_t n = shown.size();
  for (std::size_t i = 0; i < n; ++i) {
    if (!Digit(shown[i])) continue;
    // A number inside a word ("x2", "Lv10", "#12345", an id) is no amount.
    const bool inWord = i > 0 && (WordByte(shown[i - 1]) || shown[i - 1] == '#');
    // The digits, with the separators and points between them.
    std::size_t end = i;
    while (end < n && (Digit(shown[end]) ||
                       ((shown[end] == ',' || shown[end] == '.') && end + 1 < n && Digit(shown[end + 1]))))
      ++end;
    std::string_view digits = shown.substr(i, end - i);
    // A scientific exponent, with its sign: without one, "e1" is more likely a hexadecimal code's.
    std::string_view exponent;
    if (end + 2 < n && (shown[end] == 'E' || shown[end] == 'e') &&
        (shown[end + 1] == '+' || shown[end + 1] == '-')) {
      std::size_t at = end + 2;
      if (Digit(shown[at])) {
        while (at < n && Digit(shown[at])) ++at;
        exponent = shown.substr(end, at - end);
        end = at;
      }
    }
    // A suffix, a character standing alone after the digits.
    int suffix = -1;
    if (exponent.empty() && end < n && (end + 1 >= n || !WordByte(shown[end + 1]))) {
      suffix = SuffixIndex(shown[end]);
      if (suffix > 0) ++end;
    }
    const std::string_view token = shown.substr(i, end - i);
    // Dates, times and versions ("05.01.2026", "12:30", "2026-01-05", "1.2.3") are no amounts.
    const auto joins = [&](std::size_t at) { return shown[at] == ':' || shown[at] == '-'; };
    const bool chained = (end + 1 < n && joins(end) && Digit(shown[end + 1])) ||
                         (i > 1 && joins(i - 1) && Digit(shown[i - 2])) ||
                         std::count(digits.begin(), digits.end(), '.') > 1;
    const std::size_t next = end;
    if (inWord || chained || (end < n && WordByte(shown[end]) && suffix <= 0 && exponent.empty())) {
      // The rest of the word or the chain goes with it.
      i = next;
      while (i < n && (WordByte(shown[i]) || shown[i] == '.' || shown[i] == ',' || joins(i))) ++i;
      continue;
    }
    i = next;
    const auto stray = [&](std::string why) { return StrayNumber{std::string(token), std::move(why)}; };
    if (!exponent.empty()) {
      const bool plus = exponent.size() > 1 && exponent[1] == '+';
      const int power = std::atoi(std::string(exponent.substr(plus || exponent[1] == '-' ? 2 : 1)).c_str());
      // Past the double's range the amount's own text writes every digit it has: 1.79769313486232E+308.
      const bool wide = power >= 308 && plus && exponent[0] == 'E' &&
                        (digits.size() == 1 || (digits.size() > 2 && Digit(digits[0]) && digits[1] == '.' &&
                                                AllDigits(digits.substr(2))));
      if (wide) continue;
      if (!(exponent[0] == 'E' && plus && digits.size() == 3 && Digit(digits[0]) && digits[1] == '.' &&
            Digit(digits[2])))
        return stray("the formatter's scientific form is one digit, one decimal, \"E+\" and the exponent");
      // The scientific form stands where the suffixes end: past the table's last (or, cut, from 10^66),
      // or past the notation's limit (10,000M is still written with a suffix, cut from 10^9).
      const int least = symbolLimit >= generic::BigNumber::LastSymbol ? 66 : 3 * (symbolLimit + 1);
      if (power < least)
        return stray("an amount below 10^" + std::to_string(least) +
                     " is written with a suffix, not scientific");
      continue;
    }
    if (suffix > 0) {
      const std::string_view body = digits;
      const bool threeDigits = body.size() == 3 && AllDigits(body);
      const std::size_t comma = body.find(',');
      const bool full = comma != std::string_view::npos && comma >= 1 && comma <= 2 &&
                        body.size() == comma + 4 && AllDigits(body.substr(0, comma)) &&
                        AllDigits(body.substr(comma + 1));
      const bool cut = comma != std::string_view::npos && comma >= 1 && comma <= 2 &&
                       body.size() == comma + 2 && AllDigits(body.substr(0, comma)) &&
                       AllDigits(body.substr(comma + 1));
      if (!threeDigits && !full && !cut)
        return stray(
            "with a suffix the formatter writes three digits, or one or two, a comma and three (or one, "
            "cut)");
      if (suffix > symbolLimit)
        return stray("the notation setting writes no suffix past \"" +
                     std::string(generic::BigNumber::Symbol(std::max(symbolLimit, 0))) + "\"");
      continue;
    }
    if (digits.find(',') != std::string_view::npos) {
      // A cut amount past the letters keeps a comma before its one decimal: "1,5*".
      const std::size_t comma = digits.find(',');
      const bool cutBeforeSymbol = end < n &&
                                   std::string_view("!@#$%^&*").find(shown[end]) != std::string_view::npos &&
                                   comma >= 1 && comma <= 2 && digits.size() == comma + 2;
      if (!Grouped(digits) && !cutBeforeSymbol)
        return stray("the formatter's comma groups thousands by threes");
      continue;
    }
    if (digits.find('.') == std::string_view::npos && digits.size() >= 5)
      return stray("the formatter groups the thousands of an amount");
  }
  return std::nullopt;
}

std::string WithoutSupportId(std::string_view text, std::string_view supportId) {
  std::string read(text);
  if (supportId.empty()) return read;
  for (std::size_t at = read.find(supportId); at != std::string::npos; at = read.find(supportId, at + 2))
    read.replace(at, supportId.size(), "id");
  return read;
}

namespace {

bool NameByte(char c) { return (c >= 'a' && c <= 'z') || Upper(c) || Digit(c) || c == '_' || c == '-'; }

std::string Lower(std::string_view word) {
  std::string lower(word);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// Parts of letters and digits joined by "_", at least one of them holding a letter: the form of an id.
bool Identifier(std::string_view word) {
  bool joined = false;
  bool letter = false;
  for (std::size_t i = 0; i < word.size(); ++i) {
    if (word[i] == '-') return false;
    if (word[i] == '_') {
      if (i == 0 || i + 1 >= word.size() || word[i - 1] == '_' || word[i + 1] == '_') return false;
      joined = true;
    } else if (Letter(word[i])) {
      letter = true;
    }
  }
  return joined && letter;
}

}  // namespace

std::vector<std::string_view> NameWords(std::string_view shown) {
  std::vector<std::string_view> words;
  for (std::size_t i = 0; i < shown.size();) {
    if (!NameByte(shown[i])) {
      ++i;
      continue;
    }
    std::size_t end = i;
    while (end < shown.size() && NameByte(shown[end])) ++end;
    std::string_view word = shown.substr(i, end - i);
    while (!word.empty() && word.front() == '-') word.remove_prefix(1);
    while (!word.empty() && word.back() == '-') word.remove_suffix(1);
    if (!word.empty()) words.push_back(word);
    i = end;
  }
  return words;
}

std::set<std::string, std::less<>> TextWords(const localization::Localization& texts) {
  std::set<std::string, std::less<>> words;
  for (const std::string& key : texts.Keys()) {
    const std::string shown = ShownText(texts.Get(key));
    for (std::string_view word : NameWords(shown)) {
      words.insert(Lower(word));
      if (word.find('-') == std::string_view::npos) continue;
      for (std::size_t from = 0; from < word.size();) {
        const std::size_t dash = std::min(word.find('-', from), word.size());
        if (dash > from) words.insert(Lower(word.substr(from, dash - from)));
        from = dash + 1;
      }
    }
  }
  return words;
}

std::string RawName(std::string_view shown, const NameReading& reading) {
  const std::vector<std::string_view> words = NameWords(shown);
  for (std::string_view word : words) {
    // A sprite's name in a name's form, of parts or with digits or a capital inside ("portrait-rare",
    // "TabMarker"), wherever it stands; one that is a plain word ("skull", "USA") only alone, where
    // a line would not use it as a word. A name of one or two letters ("V") reads as a numeral or a
    // mark.
    const bool named = std::any_of(word.begin(), word.end(), [](char c) { return !Letter(c); }) ||
                       (std::any_of(word.begin(), word.end(), [](char c) { return c >= 'a' && c <= 'z'; }) &&
                        std::any_of(word.begin() + 1, word.end(), Upper));
    const bool sprite =
        word.size() >= 3 && (named || words.size() == 1) && reading.isSprite && reading.isSprite(word);
    if (!sprite && !Identifier(word)) continue;
    if (reading.isTextWord && reading.isTextWord(Lower(word))) continue;
    if (reading.playerWrote && reading.playerWrote(word)) continue;
    return std::string(word);
  }
  return {};
}

std::string WrittenMark(std::string_view shown, const NameReading& reading) {
  // The text without the spaces around it and the emoji form's selector.
  std::string_view text = shown;
  const auto strip = [&](std::string_view piece) {
    bool stripped = false;
    while (text.starts_with(piece)) text.remove_prefix(piece.size()), stripped = true;
    while (text.ends_with(piece)) text.remove_suffix(piece.size()), stripped = true;
    return stripped;
  };
  while (strip(" ") || strip("\u00a0") || strip("\ufe0f")) {
  }
  const char* mark = nullptr;
  if (text == "\u2713" || text == "\u2714") mark = "mark_done";
  if (text == "\u00d7" || text == "\u2716") mark = "mark_close";
  if (mark == nullptr || !reading.isSprite || !reading.isSprite(mark)) return {};
  return mark;
}

bool ShouldHoldText(const platform::Label& label) {
  const auto* localize = label.OwnerNode().GetComponent<localization::UILocalizeRichText>();
  return localize != nullptr && localize->Enabled() && !localize->key.empty();
}

bool ShowsNothing(std::string_view text) {
  const std::string shown = ShownText(text);
  return std::all_of(shown.begin(), shown.end(),
                     [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; });
}

std::string TextFault(std::string_view text, const localization::Localization* texts, int symbolLimit,
                      const NameReading* names) {
  // The binding of a key the table lacks marks its label red, struck and underlined.
  if (text.starts_with("<color=red><s><u>")) return "shows the mark of a missing text";
  const std::string shown = ShownText(text);
  if (std::string key = RawKey(shown, texts); !key.empty()) return "shows the raw key \"" + key + "\"";
  if (names != nullptr) {
    // The lookup's name for no picture is no tag a label knows: it is drawn as written.
    if (text.find("<Empty>") != std::string_view::npos)
      return "shows the name \"<Empty>\" where its picture or its text belongs";
    if (std::string name = RawName(shown, *names); !name.empty())
      return "shows the name \"" + name + "\" where its picture or its text belongs";
    if (std::string mark = WrittenMark(shown, *names); !mark.empty())
      return "writes a mark by hand where the drawn \"" + mark + "\" belongs";
  }
  if (auto stray = NumberNotFromTheFormatter(shown, symbolLimit))
    return "writes " + stray->number + " by hand: " + stray->why;
  return {};
}

std::optional<ScreenFault> LabelFault(const platform::Label& label, const localization::Localization* texts,
                                      int symbolLimit, const NameReading* names) {
  const platform::Node& node = label.OwnerNode();
  if (ShowsNothing(label.Text())) {
    if (!ShouldHoldText(label)) return std::nullopt;
    return ScreenFault{node.Path(), ShownText(label.Text()),
                       "is empty where the text of \"" +
                           node.GetComponent<localization::UILocalizeRichText>()->key + "\" belongs"};
  }
  if (std::string what = TextFault(label.Text(), texts, symbolLimit, names); !what.empty())
    return ScreenFault{node.Path(), ShownText(label.Text()), std::move(what)};
  return std::nullopt;
}

// An ASCII letter or digit, or a character past the punctuation, signs, arrows and shapes of Latin-1
// and of U+2000 to U+2BFF ("·", "×", "−", "…", "★").
bool LetterOrDigit(std::string_view text, std::size_t at) {
  const auto lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) return std::isalnum(lead) != 0;
  char32_t code = 0;
  int more = 0;
  if ((lead & 0xE0) == 0xC0)
    code = lead & 0x1F, more = 1;
  else if ((lead & 0xF0) == 0xE0)
    code = lead & 0x0F, more = 2;
  else if ((lead & 0xF8) == 0xF0)
    code = lead & 0x07, more = 3;
  else
    return false;
  for (int i = 1; i <= more; ++i) {
    if (at + i >= text.size()) return false;
    code = (code << 6) | (static_cast<unsigned char>(text[at + i]) & 0x3F);
  }
  if (code < 0xC0 || code == 0xD7 || code == 0xF7) return false;
  return (code < 0x2000 || code > 0x2BFF) && code < 0x1F000;
}

std::optional<float> LetterHeight(platform::Label& label) {
  if (label.Text().empty()) return std::nullopt;
  const platform::TextLayout& layout = label.Layout();
  // The layout is set in the screen's pixels at the canvas's scale; the nodes between the canvas and
  // the label (a dialog drawn at three quarters) scale what it draws again.
  const glm::mat4& toWorld = label.OwnerNode().LocalToWorld();
  const float perPixel = glm::length(glm::vec3(toWorld[1])) / label.LayoutScale();
  platform::GlyphCache& glyphs = platform::CanvasResources::Shared().Glyphs();
  const std::string& plain = layout.Text().plain;
  // The tallest letter of each size the text is set at.
  std::vector<std::pair<float, float>> tallest;
  for (const platform::PlacedGlyph& glyph : layout.Glyphs()) {
    if (glyph.font == nullptr || glyph.font->IsColor() || glyph.byte >= plain.size()) continue;
    // A letter or a digit, in any script; dots, dashes, signs and emoji are no measure of a text's size.
    if (!LetterOrDigit(plain, glyph.byte)) continue;
    // The letters' own layer, which the label drew with these glyphs: read from the cache, drawn anew
    // by nothing.
    const platform::CachedGlyph& cached = glyphs.Get(*glyph.font, glyph.glyph, glyph.size, 0);
    if (cached.texture == nullptr || cached.color) continue;
    auto size = std::find_if(tallest.begin(), tallest.end(),
                             [&](const std::pair<float, float>& known) { return known.first == glyph.size; });
    if (size == tallest.end())
      tallest.emplace_back(glyph.size, cached.size.y);
    else
      size->second = std::max(size->second, cached.size.y);
  }
  if (tallest.empty()) return std::nullopt;
  float least = tallest.front().second;
  for (const auto& [size, height] : tallest) least = std::min(least, height);
  return least * perPixel;
}

std::string SmallText(platform::Label& label, glm::vec2 screen, float alpha, const platform::Rect* clip,
                      float least) {
  if (alpha < 0.5F || ShowsNothing(label.Text())) return {};
  const platform::Rect bounds = platform::RectTransform::Of(label.OwnerNode()).WorldBounds();
  platform::Rect seen = bounds.Intersect(platform::Rect{0, 0, screen.x, screen.y});
  if (clip != nullptr) seen = seen.Intersect(*clip);
  if (seen.Empty()) return {};
  const std::optional<float> height = LetterHeight(label);
  if (!height || *height >= least) return {};
  char what[160];
  std::snprintf(what, sizeof what, "is drawn %.1f pixels high, under the %.1f a player reads", *height,
                least);
  return what;
}

std::vector<ScreenFault> UndrawnPlaces(const platform::Image& frame, platform::Rgba8 ground, int tile) {
  std::vector<ScreenFault> places;
  const auto bare = [&](int tx, int ty) {
    for (int y = ty; y < ty + tile; ++y)
      for (int x = tx; x < tx + tile; ++x) {
        const platform::Rgba8 p = frame.At(x, y);
        if (p.r != ground.r || p.g != ground.g || p.b != ground.b) return false;
      }
    return true;
  };
  // Runs of bare tiles along each row, then the runs of the rows below that begin and end alike.
  struct Run {
    int x0, x1, y0, y1;
  };
  std::vector<Run> runs;
  for (int ty = 0; ty + tile <= frame.Height(); ty += tile) {
    for (int tx = 0; tx + tile <= frame.Width();) {
      if (!bare(tx, ty)) {
        tx += tile;
        continue;
      }
      int end = tx;
      while (end + tile <= frame.Width() && bare(end, ty)) end += tile;
      auto above = std::find_if(runs.begin(), runs.end(), [&](const Run& run) {
        return run.x0 == tx && run.x1 == end && run.y1 == ty;
      });
      if (above != runs.end())
        above->y1 = ty + tile;
      else
        runs.push_back({tx, end, ty, ty + tile});
      tx = end;
    }
  }
  for (const Run& run : runs) {
    char where[96];
    std::snprintf(where, sizeof where, "the screen's pixels %d,%d to %d,%d", run.x0, run.y0, run.x1, run.y1);
    places.push_back({where, "", "are drawn by nothing"});
  }
  return places;
}

void ForEachDrawnGraphic(const platform::World& world,
                         const std::function<void(platform::Graphic&, float, const platform::Rect*)>& visit) {
  for (platform::Canvas* canvas : platform::Canvas::AllEnabled()) {
    if (!canvas->IsActiveAndEnabled() || &canvas->OwnerNode().OwnerWorld() != &world ||
        canvas->RenderMode() != platform::CanvasRenderMode::Overlay || !canvas->DrawsApart())
      continue;
    const platform::Canvas::BuildState& built = canvas->Built();
    for (const platform::Canvas::DrawCommand& command : built.commands) {
      std::uint8_t light = 0;
      for (const auto& part : command.graphic->WorldMesh().parts)
        for (const platform::Vertex& vertex : part.mesh.vertices) light = std::max(light, vertex.color.a);
      const platform::Rect* clip =
          command.clip >= 0 && static_cast<std::size_t>(command.clip) < built.clips.size()
              ? &built.clips[static_cast<std::size_t>(command.clip)]
              : nullptr;
      visit(*command.graphic, light / 255.0F, clip);
    }
  }
}

void ForEachDrawnLabel(const platform::World& world,
                       const std::function<void(platform::Label&, float, const platform::Rect*)>& visit) {
  ForEachDrawnGraphic(world, [&](platform::Graphic& graphic, float light, const platform::Rect* clip) {
    if (auto* label = dynamic_cast<platform::Label*>(&graphic)) visit(*label, light, clip);
  });
}

}  // namespace screen_checks

namespace {

// The ground a frame is drawn on for the check: a colour no screen of the game is painted in.
constexpr platform::Rgba8 Magenta{255, 0, 255, 255};
// Frames a new screen is given to open and lay itself out before its drawing is checked.
constexpr int SettleFrames = 12;
// Frames past those that a screen still moving (a fade, a panel sliding in) is waited for.
constexpr int MotionFrames = 90;

// Faults the game still shows, each with why it stands; the guard does not tell them. Keep the list
// short: a fault mended comes off it.
struct KnownFault {
  const char* screen;  // the screen on top, as reported
  const char* where;   // the start of the place
  const char* what;
  const char* reason;
};
constexpr std::array<KnownFault, 0> Known{};

bool IsKnown(const std::string& screen, const ScreenFault& fault) {
  for (const KnownFault& known : Known)
    if (screen == known.screen && fault.where.starts_with(known.where) && fault.what == known.what)
      return true;
  return false;
}

std::string TestName() {
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = test ? std::string(test->test_suite_name()) + "." + test->name() : "game";
  std::replace(name.begin(), name.end(), '/', '-');
  return name;
}

}  // namespace

std::vector<ScreenGuard*>& ScreenGuard::Listening() {
  static std::vector<ScreenGuard*> guards;
  return guards;
}

ScreenGuard::ScreenGuard(platform::HeadlessHost& host, ScreenName screenName, Motion motion)
    : _host(host), _screenName(std::move(screenName)), _motion(std::move(motion)) {
  // The labels are read once the canvases are built, before the frame's destructions; the drawing is
  // checked at the frame's end, where the window draws.
  _host.Loop().LateUpdated.Subscribe(this, &ScreenGuard::OnLateUpdated);
  _host.Loop().FrameEnded.Subscribe(this, &ScreenGuard::OnFrameEnded);
  // A name or an id is the game's fault unless a player wrote it: every text of a player's is shown
  // literally, which tells its words. Every guard alive hears them, the games of a test sharing the one
  // helper.
  Listening().push_back(this);
  ui::LiteralHeard = [](std::string_view text) {
    const std::vector<std::string_view> words = screen_checks::NameWords(text);
    for (ScreenGuard* guard : Listening())
      for (std::string_view word : words)
        if (guard->_playersWords.find(word) == guard->_playersWords.end()) guard->_playersWords.emplace(word);
  };
  _names.isSprite = [](std::string_view name) {
    const platform::SpriteLookup lookup = platform::CanvasResources::Shared().TextLookup();
    return lookup && lookup(name) != nullptr;
  };
  _names.isTextWord = [this](std::string_view word) { return _textWords.find(word) != _textWords.end(); };
  _names.playerWrote = [this](std::string_view word) {
    return _playersWords.find(word) != _playersWords.end();
  };
}

ScreenGuard::~ScreenGuard() {
  std::erase(Listening(), this);
  if (Listening().empty()) ui::LiteralHeard = nullptr;
  _host.Loop().LateUpdated.Unsubscribe(this, &ScreenGuard::OnLateUpdated);
  _host.Loop().FrameEnded.Unsubscribe(this, &ScreenGuard::OnFrameEnded);
}

void ScreenGuard::BeforeTap() {
  // A screen is drawn once, the first time it comes on top: before the first tap on it when that comes
  // sooner than its settling. Drawing costs a tenth of a second, and a walk through the screens comes
  // back to the same few again and again.
  const std::string screen = _screenName ? _screenName() : std::string();
  if (screen != _screen) {
    _screen = screen;
    _screenFrames = 0;
    _screenDrawn = false;
  }
  CheckTextSizes("before a tap");
  if (_screenDrawn || screen.empty()) return;
  _screenDrawn = true;
  if (_drawnScreens.insert(screen).second) CheckDrawing("before a tap");
}

void ScreenGuard::AtRest() { CheckTextSizes("once the screen had come to rest"); }

void ScreenGuard::OnLateUpdated(const platform::FrameTime&) {
  // Every frame, right after the canvases are built and before anything else of the frame can change
  // a label: what is read is what the frame draws, however briefly it shows.
  CheckLabels();
  CheckFollowers();
}

void ScreenGuard::CheckFollowers() {
  // What stands itself from the layout stands as the frame's layout is now in the frame it draws, not
  // a frame later: what fitted itself in a late update drew the frame a panel first showed in against
  // that panel's old layout.
  for (const auto& [owner, follower] : platform::ILayoutFollower::Enabled(_host.GetWorld()))
    if (std::string misplaced = follower->Misplaced(); !misplaced.empty())
      Report({owner->OwnerNode().Path(), "", misplaced + " in the frame it draws"}, "as a frame is drawn");
}

void ScreenGuard::OnFrameEnded(const platform::FrameTime&) {
  const std::string screen = _screenName ? _screenName() : std::string();
  if (screen != _screen) {
    _screen = screen;
    _screenFrames = 0;
    _screenDrawn = false;
  } else if (!_screenDrawn && !screen.empty() && ++_screenFrames >= SettleFrames &&
             (_screenFrames >= SettleFrames + MotionFrames || !_motion || _motion().empty())) {
    _screenDrawn = true;
    CheckTextSizes("once the screen had settled");
    if (_drawnScreens.insert(screen).second) CheckDrawing("once the screen had settled");
  }
}

void ScreenGuard::CheckLabels() {
  const auto& texts = localization::Localization::Shared();
  const localization::Localization* table = texts.IsInitialized() ? &texts : nullptr;
  // A text's verdict holds while the table and the notation setting stay; past a bound (a counter
  // writes a new text at every frame) the verdicts start again.
  const std::int64_t tableVersion = table != nullptr ? texts.InternalVersion() : -1;
  if (tableVersion != _verdictsTable || generic::BigNumber::SymbolLimit != _verdictsLimit ||
      _verdicts.size() > 20000) {
    _verdicts.clear();
    if (tableVersion != _verdictsTable)
      _textWords = table != nullptr ? screen_checks::TextWords(*table) : decltype(_textWords){};
    _verdictsTable = tableVersion;
    _verdictsLimit = generic::BigNumber::SymbolLimit;
  }
  const glm::vec2 screen(_host.ScreenSize());
  // Ids outlive their nodes, so the list only grows; past a bound it starts again, at the cost of
  // reading every label once more.
  if (_checked.size() > 100000) _checked.clear();
  const platform::World& world = _host.GetWorld();
  std::size_t cursor = 0;
  const std::uint64_t builtBefore = _builtBefore;
  // Plain pointers and few calls: this runs at every frame of every play test, for a hundred canvases
  // and more, in a unit built without optimising.
  const std::vector<platform::Canvas*>& enabled = platform::Canvas::AllEnabled();
  const platform::Canvas* const* all = enabled.data();
  const std::size_t allCount = enabled.size();
  for (std::size_t k = 0; k < allCount; ++k) {
    const platform::Canvas* canvas = all[k];
    // The canvases drawn apart are built anew at every frame, right before this reading, and stamped
    // past every build before it: one stamped no later than the last reading is not drawn.
    const platform::Canvas::BuildState& built = canvas->Built();
    if (built.stamp <= builtBefore) continue;
    if (built.stamp > _builtBefore) _builtBefore = built.stamp;
    // The canvases come in the same order at every frame: the last frame's reading of this one is at
    // the cursor. One that is not is checked to be of this world and drawn apart (the first reading
    // may see builds of old), and read whole; those the cursor passes over have gone. A canvas made
    // where a gone one stood is read whole too: its first build draws all it has anew.
    if (cursor >= _canvases.size() || _canvases.data()[cursor].canvas != canvas) {
      if (!canvas->IsActiveAndEnabled() || &canvas->OwnerNode().OwnerWorld() != &world ||
          !(canvas->OverrideSorting() || canvas->IsRoot()))
        continue;
      std::size_t at = cursor;
      while (at < _canvases.size() && _canvases[at].canvas != canvas) ++at;
      if (at == _canvases.size()) {
        _canvases.insert(_canvases.begin() + static_cast<std::ptrdiff_t>(cursor), CanvasRead{canvas});
      } else {
        _canvases.erase(_canvases.begin() + static_cast<std::ptrdiff_t>(cursor),
                        _canvases.begin() + static_cast<std::ptrdiff_t>(at));
      }
    }
    CanvasRead& read = _canvases.data()[cursor++];
    // The leading commands that have stayed as they were since the build last read (by the build's
    // stamps) draw what was read then; only the blank labels among them are read again, for their keys.
    const std::size_t count = built.commands.size();
    const std::size_t before = read.seen.size();
    // Nothing changed: the list was kept from the build last read, the same commands drawing the same.
    const bool unchanged =
        built.version == read.version && built.previousStamp == read.stamp && count == before;
    const std::size_t from =
        unchanged ? count
                  : std::min<std::size_t>(
                        before, static_cast<std::size_t>(
                                    std::upper_bound(built.settled.begin(), built.settled.end(), read.stamp) -
                                    built.settled.begin()));
    read.stamp = built.stamp;
    read.version = built.version;
    const platform::Canvas::DrawCommand* commands = built.commands.data();
    const std::uint32_t* blanks = read.blanks.data();
    const std::size_t blankCount = read.blanks.size();
    if (unchanged) {
      for (std::size_t b = 0; b < blankCount; ++b)
        CheckBlank(*static_cast<const platform::Label*>(commands[blanks[b]].graphic));
      continue;
    }
    _blanks.clear();
    for (std::size_t b = 0; b < blankCount && blanks[b] < from; ++b) {
      _blanks.push_back(blanks[b]);
      CheckBlank(*static_cast<const platform::Label*>(commands[blanks[b]].graphic));
    }
    read.seen.resize(count);
    Seen* seens = read.seen.data();
    const bool overlay = canvas->RenderMode() == platform::CanvasRenderMode::Overlay;
    for (std::size_t i = from; i < count; ++i) {
      const platform::Canvas::DrawCommand& command = commands[i];
      const platform::Node& node = command.graphic->OwnerNode();
      const std::uint64_t id = node.Id();
      Seen& seen = seens[i];
      // The same graphic in the same place of the list, drawing the same mesh (only moved, or recoloured
      // by its group), was read then.
      if (i < before && seen.node == id && seen.version == command.version && seen.state == Seen::State::Read)
        continue;
      seen = {id, command.version, Seen::State::Read};
      if (auto checked = _checked.find(id); checked != _checked.end() && checked->second == command.version)
        continue;
      const auto* label = dynamic_cast<const platform::Label*>(command.graphic);
      if (label == nullptr) {
        _checked[id] = command.version;
        continue;
      }
      if (overlay) {
        // A label beside the screen (a panel sliding in) is read once it is on it: moving there draws
        // it anew.
        const platform::Rect bounds = platform::RectTransform::Find(node)->WorldBounds();
        if (bounds.Right() <= 0 || bounds.Top() <= 0 || bounds.x >= screen.x || bounds.y >= screen.y) {
          seen.state = Seen::State::Beside;
          continue;
        }
      }
      const Verdict& verdict = VerdictOn(label->Text(), table);
      if (verdict.blank) {
        seen.state = Seen::State::Blank;
        _blanks.push_back(static_cast<std::uint32_t>(i));
        CheckBlank(*label);
        continue;
      }
      _checked[id] = command.version;
      if (!verdict.what.empty())
        Report({node.Path(), screen_checks::ShownText(label->Text()), verdict.what}, "as it was drawn");
    }
    read.blanks.swap(_blanks);
  }
  _canvases.resize(cursor);
}

const ScreenGuard::Verdict& ScreenGuard::VerdictOn(std::string_view text,
                                                   const localization::Localization* texts) {
  auto found = _verdicts.find(text);
  if (found != _verdicts.end()) return found->second;
  Verdict verdict;
  verdict.blank = screen_checks::ShowsNothing(text);
  if (!verdict.blank)
    verdict.what = screen_checks::TextFault(
        screen_checks::WithoutSupportId(text, ui::NetworkingHelper::ShortSupportId()), texts,
        generic::BigNumber::SymbolLimit, &_names);
  return _verdicts.emplace(std::string(text), std::move(verdict)).first->second;
}

void ScreenGuard::CheckBlank(const platform::Label& label) {
  if (!screen_checks::ShouldHoldText(label)) return;
  const platform::Node& node = label.OwnerNode();
  Report({node.Path(), screen_checks::ShownText(label.Text()),
          "is empty where the text of \"" + node.GetComponent<localization::UILocalizeRichText>()->key +
              "\" belongs"},
         "as it was drawn");
}

void ScreenGuard::CheckTextSizes(const std::string& when) {
  const glm::vec2 screen(_host.ScreenSize());
  screen_checks::ForEachDrawnLabel(
      _host.GetWorld(), [&](platform::Label& label, float light, const platform::Rect* clip) {
        const std::string what = screen_checks::SmallText(label, screen, light, clip);
        if (!what.empty())
          Report({label.OwnerNode().Path(), screen_checks::ShownText(label.Text()), what}, when);
      });
}

void ScreenGuard::CheckDrawing(const std::string& when) {
  auto frame = Draw(Magenta);
  if (!frame) return;
  for (const auto& place : screen_checks::UndrawnPlaces(*frame, Magenta)) Report(place, when);
}

void ScreenGuard::Report(const ScreenFault& fault, const std::string& when) {
  const std::string screen = _screenName ? _screenName() : std::string();
  if (IsKnown(screen, fault)) return;
  // A fault is told once for each place and screen, however many frames show it.
  if (!_reported.insert(screen + "\n" + fault.where + "\n" + fault.what).second) return;
  _found.push_back(fault);
  std::string picture;
  if (const char* folder = std::getenv("ORVIK_SAVE_RENDERS"); folder != nullptr && *folder != '\0') {
    char count[8];
    std::snprintf(count, sizeof count, "%03d", ++_pictures);
    picture = "guard_" + TestName() + "_" + count;
    SavePicture(picture);
  }
  const glm::ivec2 size = _host.ScreenSize();
  ADD_FAILURE() << "On " << (screen.empty() ? "the screen" : screen) << " (" << size.x << "x" << size.y
                << ", " << when << "), " << fault.where
                << (fault.text.empty() ? "" : " \"" + fault.text + "\"") << " " << fault.what
                << (picture.empty() ? "" : " (picture " + picture + ".png)");
}

std::optional<platform::Image> ScreenGuard::Draw(platform::Rgba8 ground) {
  if (platform::testing::SharedWindow() == nullptr) return std::nullopt;
  const glm::ivec2 size = _host.ScreenSize();
  if (!_renderer) {
    _renderer = std::make_unique<platform::Renderer>();
    _view = std::make_unique<platform::WorldView>(_host.GetWorld());
  }
  if (!_target || _target->Width() != size.x || _target->Height() != size.y)
    _target = platform::RenderTarget::Create(size.x, size.y);
  _view->SetScreenSize(glm::vec2(size));
  _renderer->SetScreenSize(size.x, size.y);
  _renderer->Clear(platform::Color{ground.r / 255.0F, ground.g / 255.0F, ground.b / 255.0F, 1.0F},
                   _target.get());
  if (!_host.Canvases().HidesScreen(_target.get()))
    _view->Draw(*_renderer, _host.Loop().ScaledTime(), _target.get());
  _host.Canvases().Draw(*_renderer, _target.get());
  return _renderer->ReadPixels(_target.get());
}

void ScreenGuard::SavePicture(const std::string& name) {
  // As the window shows it, on the window's own ground.
  if (auto frame = Draw({15, 10, 20, 255})) platform::testing::SaveForViewing(*frame, name);
}

}  // namespace orvik::app::testing
