#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvik::config {
namespace {

std::filesystem::path Source() { return std::filesystem::path(std::getenv("ORVIK_SOURCE_DIR")); }

std::string ReadAll(const std::filesystem::path& path) {
  std::ifstream stream(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

// The code points of UTF-8 text; a broken sequence reads as U+FFFD.
std::vector<char32_t> CodePoints(std::string_view text) {
  std::vector<char32_t> out;
  for (std::size_t i = 0; i < text.size();) {
    const auto lead = static_cast<unsigned char>(text[i]);
    const int length = lead < 0x80         ? 1
                       : lead >> 5 == 0x6  ? 2
                       : lead >> 4 == 0xE  ? 3
                       : lead >> 3 == 0x1E ? 4
                                           : 0;
    if (length == 0 || i + length > text.size()) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t point = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) point = (point << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
    out.push_back(point);
    i += length;
  }
  return out;
}

// Whether text holds a character that the colour emoji font draws: one of the pictographs, a character
// shown as emoji by default, or any character asked for in its emoji form (U+FE0F after it). Symbols
// that the text face draws, such as a check mark or an arrow, are not.
bool HoldsEmoji(std::string_view text) {
  static constexpr std::pair<char32_t, char32_t> kShownAsEmoji[] = {
      {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE},
      {0x2614, 0x2615}, {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1},
      {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4},
      {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5}, {0x26FA, 0x26FA}, {0x26FD, 0x26FD},
      {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C}, {0x274E, 0x274E},
      {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
      {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55}};
  const std::vector<char32_t> points = CodePoints(text);
  for (std::size_t i = 0; i < points.size(); ++i) {
    const char32_t c = points[i];
    if (c >= 0x1F000 && c <= 0x1FAFF) return true;
    for (const auto& [first, last] : kShownAsEmoji)
      if (c >= first && c <= last) return true;
    if (i + 1 < points.size() && points[i + 1] == 0xFE0F) return true;
  }
  return false;
}

TEST(DrawnPictures, TellsEmojiFromTheTextFacesSymbols) {
  struct Case {
    const char* text;
    bool emoji;
  };
  for (const Case& c :
       {Case{"Play", false}, Case{"✓", false}, Case{"→ 1,5K ×2", false}, Case{"⭐", true}, Case{"💀", true},
        Case{"⚔️", true}, Case{"⚔", false}, Case{"Hire 🪙", true}, Case{"\xF0\x9F", false}})
    EXPECT_EQ(HoldsEmoji(c.text), c.emoji) << c.text;
}

// The attribute values of every template that name a label's text or a picture drawn as text; the icon
// list names sprites, whose glyphs are pictures rather than labels, and is left out.
std::map<std::string, int> EmojiInTemplates() {
  const std::filesystem::path content = Source() / "content";
  static const std::regex value("=\"([^\"]*)\"");
  std::map<std::string, int> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
    const std::string name = entry.path().lexically_relative(content).generic_string();
    if (name == "theme/icon_sprites.xml") continue;
    const std::string text = ReadAll(entry.path());
    int count = 0;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), value); it != std::sregex_iterator(); ++it)
      count += HoldsEmoji((*it)[1].str()) ? 1 : 0;
    if (count > 0) found[name] = count;
  }
  return found;
}

// No label that a template draws shows a glyph of the emoji font: every small icon is a drawn picture
// shown by an Image.
TEST(DrawnPictures, NoTemplateDrawsAnEmojiLabel) {
  for (const auto& [name, count] : EmojiInTemplates())
    ADD_FAILURE() << name << " draws " << count << " emoji as labels: give each a drawn picture (tools/art) "
                  << "shown by an Image";
  // The texts a label shows by its key carry none at all.
  std::ifstream texts(Source() / "content" / "texts" / "english.csv");
  int row = 0;
  for (std::string line; std::getline(texts, line);) {
    ++row;
    EXPECT_FALSE(HoldsEmoji(line)) << "english.csv row " << row << ": " << line;
  }
}

// Whether text is one symbol alone, of the arrows, the technical signs, the dingbats and the other
// pictographic symbols that the text face draws, or the multiplication sign written for a cross: a tick,
// a cross, a pause, a pair of swords standing where a picture belongs.
bool IsALoneSymbol(std::string_view text) {
  std::vector<char32_t> points;
  for (const char32_t c : CodePoints(text))
    if (c != U' ' && c != 0xFE0F) points.push_back(c);
  if (points.size() != 1) return false;
  const char32_t c = points.front();
  return c == 0x00D7 || (c >= 0x2190 && c <= 0x21FF) || (c >= 0x2300 && c <= 0x23FF) ||
         (c >= 0x2600 && c <= 0x27BF) || (c >= 0x2B00 && c <= 0x2BFF);
}

TEST(DrawnPictures, TellsALoneSymbolFromSymbolsInText) {
  struct Case {
    const char* text;
    bool lone;
  };
  for (const Case& c : {Case{"✓", true}, Case{"✖", true}, Case{" ⏸ ", true}, Case{"↩", true}, Case{"⚔", true},
                        Case{"★", true}, Case{"☠ Fallen", false}, Case{"+10", false}, Case{"×", true},
                        Case{"×2", false}, Case{"▶", false}, Case{"", false}})
    EXPECT_EQ(IsALoneSymbol(c.text), c.lone) << c.text;
}

// No label or button caption of a template is a symbol alone: a close button, a tick of something done,
// a pause or a recall shows a drawn picture, as the other marks do. A symbol beside words stays text.
TEST(DrawnPictures, NoTemplateFacesAButtonOrAMarkWithALoneSymbol) {
  // The arrow between a hero's two values in the onboarding's row reads as text, as "1 → 2" does.
  const std::set<std::pair<std::string, std::string>> standing = {{"onboarding/hero_expanded.xml", "→"}};
  const std::filesystem::path content = Source() / "content";
  static const std::regex labelled("<(?:Label|Set)\\b[^>]*\\btext=\"([^\"]*)\"");
  int read = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
    const std::string name = entry.path().lexically_relative(content).generic_string();
    const std::string text = ReadAll(entry.path());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), labelled); it != std::sregex_iterator();
         ++it) {
      ++read;
      const std::string shown = (*it)[1].str();
      if (IsALoneSymbol(shown) && !standing.contains({name, shown}))
        ADD_FAILURE() << name << " shows \"" << shown << "\" alone where a picture belongs: show a drawn "
                      << "mark (tools/art) by an Image";
    }
  }
  EXPECT_GT(read, 100) << "the templates' texts are read";
}

// Every page of the game goes back, closes, gives attacks back and opens its rules by buttons that show a
// drawn mark (beside a word where the mark alone would not say it), where "◀", "+" and "?" were a button's
// whole face. The paging arrows (a previous and next pair, a week's or a page's arrows) are no way back and
// are not read here.
TEST(DrawnPictures, TheBattlePagesGoBackAndRestoreByDrawnMarks) {
  static const std::regex button(
      "id=\"(_\\w*(?:[bB]ack|[cC]lose|[rR]estore|[rR]ules)(?:Button)?)\"[^>]*>\\s*<Set "
      "path=\"caption\"([^>]*)>");
  static const std::regex written("\\btext=\"([^\"]*)\"");
  int read = 0;
  const std::filesystem::path root = Source() / "content";
  std::set<std::string> folders;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
    const std::string text = ReadAll(entry.path());
    const std::string name = entry.path().lexically_relative(root).generic_string();
    for (auto it = std::sregex_iterator(text.begin(), text.end(), button); it != std::sregex_iterator();
         ++it) {
      ++read;
      folders.insert(name.substr(0, name.find('/')));
      const std::string attributes = (*it)[2].str();
      std::smatch caption;
      const std::string shown =
          std::regex_search(attributes, caption, written) ? caption[1].str() : std::string();
      const bool worded = std::regex_search(shown, std::regex("[A-Za-z]"));
      EXPECT_TRUE(shown.empty() || worded)
          << name << ": " << (*it)[1] << " shows \"" << shown
          << "\" alone: show the drawn mark (mark_back, mark_restore, the rules' scroll) by an Image";
    }
  }
  EXPECT_GT(read, 10) << "the pages' back buttons are read";
  for (const char* folder : {"sieges", "battler", "autochess", "ratings", "clans", "realms"})
    EXPECT_TRUE(folders.contains(folder)) << "the back buttons of content/" << folder << " are read";
}

// No code of the game's screens writes a back arrow as a label's or a button's text: the way back shows the
// drawn arrow, as the templates do. A paging arrow written in code would be read as one too, so there is
// none.
TEST(DrawnPictures, NoScreenCodeWritesABackArrowAsText) {
  static const std::regex arrow("\"\\s*(◀|‹|←|⬅|\\\\u25[cC]0|\\\\u2039|\\\\u2190|\\\\u2B05)\\s*\"");
  int read = 0;
  for (const char* folder : {"src/features", "src/ui", "src/app"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Source() / folder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      ++read;
      const std::string text = ReadAll(entry.path());
      for (auto it = std::sregex_iterator(text.begin(), text.end(), arrow); it != std::sregex_iterator();
           ++it)
        ADD_FAILURE() << entry.path().lexically_relative(Source()).generic_string() << " writes \""
                      << (*it)[1] << "\" as a text: show the drawn arrow (mark_back) by an Image";
    }
  }
  EXPECT_GT(read, 100) << "the screens' sources are read";
}

// Whether text is one arrow alone: a triangle pointing aside, a guillemet or an arrow sign.
bool IsAWrittenArrow(std::string_view text) {
  std::vector<char32_t> points;
  for (const char32_t c : CodePoints(text))
    if (c != U' ' && c != 0xFE0F) points.push_back(c);
  if (points.size() != 1) return false;
  const char32_t c = points.front();
  return c == 0x00AB || c == 0x00BB || c == 0x2039 || c == 0x203A || (c >= 0x2190 && c <= 0x21FF) ||
         (c >= 0x25B2 && c <= 0x25C5) || c == 0x2B05 || c == 0x27A1;
}

TEST(DrawnPictures, TellsAWrittenArrowAloneFromAnArrowInText) {
  struct Case {
    const char* text;
    bool alone;
  };
  for (const Case& c : {Case{"◀", true}, Case{" ▶ ", true}, Case{"›", true}, Case{"«", true}, Case{"→", true},
                        Case{"⬅️", true}, Case{"Next level ▶", false}, Case{"1 → 2", false}, Case{"★", false},
                        Case{"", false}})
    EXPECT_EQ(IsAWrittenArrow(c.text), c.alone) << c.text;
}

// Each shortcut of the HUD's list shows a picture of its own, and none a hero's portrait: a player tells
// the list's features by their pictures, where the first steps were pictured by the first hero, as the
// heroes list and the first step's "Hire a hero" show him. The two ways into the first steps, named
// alike, share theirs.
TEST(DrawnPictures, EveryShortcutHasAPictureOfItsOwn) {
  const std::string sprites = ReadAll(Source() / "content" / "theme" / "icon_sprites.xml");
  std::map<std::string, std::string> files;
  static const std::regex svg("<Svg name=\"([^\"]+)\" file=\"([^\"]+)\"");
  for (auto it = std::sregex_iterator(sprites.begin(), sprites.end(), svg); it != std::sregex_iterator();
       ++it)
    files[(*it)[1].str()] = (*it)[2].str();
  std::map<std::string, std::string> texts;
  std::ifstream table(Source() / "content" / "texts" / "english.csv");
  for (std::string line; std::getline(table, line);)
    if (const auto semicolon = line.find(';'); semicolon != std::string::npos)
      texts[line.substr(0, semicolon)] = line.substr(semicolon + 1);
  const std::string list = ReadAll(Source() / "content" / "hud" / "left_buttons.xml");
  static const std::regex button(
      "key=\"(SHORTCUT_\\w+)\"/><Set path=\"root/button/icon\" spriteName=\"(\\w+)\"");
  std::map<std::string, std::string> nameOf;  // a picture's file, and the shortcut it pictures
  int read = 0;
  for (auto it = std::sregex_iterator(list.begin(), list.end(), button); it != std::sregex_iterator(); ++it) {
    ++read;
    const std::string name = texts[(*it)[1].str()], sprite = (*it)[2].str();
    ASSERT_TRUE(files.contains(sprite)) << sprite << " is drawn";
    const std::string& file = files[sprite];
    EXPECT_NE(file.rfind("heroes/", 0), 0U)
        << "\"" << name << "\" is pictured by a hero's portrait, " << file;
    const auto [at, added] = nameOf.emplace(file, name);
    EXPECT_TRUE(added || at->second == name)
        << "\"" << name << "\" and \"" << at->second << "\" share one picture, " << file;
  }
  EXPECT_GT(read, 12) << "the shortcuts' pictures are read";
}

// Whether text is a mark written alone where the game draws its marks: an arrow, a question or an
// exclamation mark, a cross ("x", "×", "✕", "✖", "✗"), a tick ("✓", "✔"), a plus or a minus, with nothing
// but blanks beside it. Words, figures and a mark beside them are text, and so is "X", a Roman ten.
bool IsAWrittenMark(std::string_view text) {
  if (IsAWrittenArrow(text)) return true;
  std::vector<char32_t> points;
  for (const char32_t c : CodePoints(text))
    if (c != U' ' && c != 0xFE0F) points.push_back(c);
  if (points.size() != 1) return false;
  static constexpr char32_t kMarks[] = {U'<',   U'>',   U'?',   U'!',   U'x',   U'+',   U'-',   0x00D7,
                                        0x2212, 0x2013, 0x2715, 0x2716, 0x2717, 0x2718, 0x2713, 0x2714,
                                        0x25B2, 0x25BC, 0x25B6, 0x25C0, 0x27A4, 0x25BA, 0x25C4};
  return std::find(std::begin(kMarks), std::end(kMarks), points.front()) != std::end(kMarks);
}

// The text a label shows of `text`: its rich text's tags ("<color=#fff>", "</size>") left out.
std::string ShownOf(const std::string& text) {
  static const std::regex tag("<[A-Za-z/#][^>]*>");
  return std::regex_replace(text, tag, "");
}

TEST(DrawnPictures, TellsAWrittenMarkAloneFromAMarkInText) {
  struct Case {
    const char* text;
    bool alone;
  };
  for (const Case& c :
       {Case{"?", true},    Case{" ! ", true}, Case{"›", true},    Case{"▲", true},      Case{"▼", true},
        Case{"<", true},    Case{"x", true},   Case{"X", false},   Case{"×", true},      Case{"✕", true},
        Case{"✓", true},    Case{"+", true},   Case{" - ", true},  Case{"−", true},      Case{"???", false},
        Case{"+10", false}, Case{"x2", false}, Case{"(V)", false}, Case{"1 → 2", false}, Case{"Why?", false},
        Case{"", false}})
    EXPECT_EQ(IsAWrittenMark(c.text), c.alone) << c.text;
}

TEST(DrawnPictures, ReadsAMarkInsideRichTextTagsAsWrittenAlone) {
  EXPECT_TRUE(IsAWrittenMark(ShownOf("<color=#ffd873>›</color>")));
  EXPECT_TRUE(IsAWrittenMark(ShownOf("<size=30><b>?</b></size>")));
  EXPECT_FALSE(IsAWrittenMark(ShownOf("<color=#ffd873>+10</color>")));
}

// A template's attribute text with the markup's entities read back.
std::string Unescaped(std::string text) {
  for (const auto& [entity, character] :
       {std::pair{"&lt;", "<"}, std::pair{"&gt;", ">"}, std::pair{"&quot;", "\""}, std::pair{"&amp;", "&"}}) {
    for (std::size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at + 1))
      text.replace(at, std::string_view(entity).size(), character);
  }
  return text;
}

// A source's string literal with its \uXXXX escapes read back as UTF-8.
std::string FromLiteral(std::string_view literal) {
  std::string out;
  for (std::size_t i = 0; i < literal.size(); ++i) {
    if (literal[i] == '\\' && i + 5 < literal.size() && (literal[i + 1] == 'u' || literal[i + 1] == 'U')) {
      const std::string hex(literal.substr(i + 2, 4));
      if (std::all_of(hex.begin(), hex.end(),
                      [](char h) { return std::isxdigit(static_cast<unsigned char>(h)); })) {
        const auto c = static_cast<char32_t>(std::stoul(hex, nullptr, 16));
        if (c < 0x80) {
          out += static_cast<char>(c);
        } else if (c < 0x800) {
          out += static_cast<char>(0xC0 | (c >> 6));
          out += static_cast<char>(0x80 | (c & 0x3F));
        } else {
          out += static_cast<char>(0xE0 | (c >> 12));
          out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
          out += static_cast<char>(0x80 | (c & 0x3F));
        }
        i += 5;
        continue;
      }
    }
    out += literal[i];
  }
  return out;
}

// The mark of a text, blanks left out: the key of the tables of sound cases below.
std::string MarkOf(std::string_view text) {
  std::string out;
  for (const char c : text)
    if (c != ' ') out += c;
  return out;
}

// Whether the string literal at [open, close] of a source is a label's whole text: not joined to another
// text by "+", whole or as a branch of a choice in brackets, nor compared, streamed or appended to.
bool StandsAlone(std::string_view source, std::size_t open, std::size_t close) {
  const auto before = [&](std::size_t at) {
    while (at > 0 && std::isspace(static_cast<unsigned char>(source[at - 1]))) --at;
    return at;
  };
  const auto after = [&](std::size_t at) {
    while (at < source.size() && std::isspace(static_cast<unsigned char>(source[at]))) ++at;
    return at;
  };
  const std::size_t left = before(open), right = after(close + 1);
  const std::string_view lead = source.substr(left >= 2 ? left - 2 : 0, left >= 2 ? 2 : left);
  if (lead.ends_with('+') || lead == "<<" || lead == "==" || lead == "!=") return false;
  if (right < source.size() &&
      (source[right] == '+' || source.substr(right, 2) == "==" || source.substr(right, 2) == "!="))
    return false;
  // A branch of a choice in brackets is joined when the brackets are.
  int depth = 0;
  for (std::size_t at = close + 1; at < source.size() && source[at] != ';' && source[at] != '{'; ++at) {
    if (source[at] == '(') ++depth;
    if (source[at] != ')') continue;
    if (--depth >= 0) continue;
    const std::size_t next = after(at + 1);
    return next >= source.size() || source[next] != '+';
  }
  return true;
}

// Every written mark of the game, where the game draws its marks as pictures: a template's text, a text of
// the shipped tables that is a mark alone, and a label's whole text written by the screens' code. A way
// back or on, up or down, a closing cross, a tick, more to read, something not yet known, something new to
// see and a button that adds or takes one show the drawn mark (tools/art/marks.py) by an Image. A written
// character that is the game's text is no mark: those are the sound cases below, each with its reason.
TEST(DrawnPictures, NoScreenWritesAMarkWhereTheGameDrawsItsMarks) {
  // The template, and the mark it writes as text.
  const std::set<std::pair<std::string, std::string>> soundTemplates = {
      // The arrow between a hero's two values reads as "1 → 2" does.
      {"onboarding/hero_expanded.xml", "→"},
      // The chances of a pot that matches no recipe read "-" until the code writes them, as the rules give.
      {"craft/crafting_widget.xml", "-"},
      // An ability's activation and chance, and a rune's title and prices, read " - " where there is none.
      {"heroes/battle_card/ability_item.xml", "-"},
      {"heroes/battle_card/rune_view.xml", "-"},
      // A card place that fights in no round reads "-", as the rules give.
      {"realms/battle_party_widget.xml", "-"},
      // A profile's figure that the player has none of yet.
      {"autochess/profile/stat_item.xml", "-"}};
  // The source under src/, and the mark it writes as a label's whole text.
  const std::set<std::pair<std::string, std::string>> soundSources = {
      // "-" where there is no figure, name or time: a stat, clan or rank of a profile, a pot's chance, a
      // rune's title and prices, a letter's unknown league, a lot with no price, a card place in no round,
      // a siege with no time left, a nobility not reached, an ability without info, a clan bonus of none.
      {"features/autochess/profile/chess_profile_view.cpp", "-"},
      {"features/craft/craft_views.cpp", "-"},
      {"features/heroes/battle_card/hero_rune_view.cpp", "-"},
      {"features/mail/info/service_letter_creators.cpp", "-"},
      {"features/market/views/market_forms.h", "-"},
      {"features/realms/battles/battle_party_widget.h", "-"},
      {"features/sieges/screens/siege_attack_widget.cpp", "-"},
      {"features/sieges/screens/siege_list_widgets.cpp", "-"},
      {"features/statistics/statistics_ui_view.cpp", "-"},
      {"ui/battler/battler_ability_ui_item.cpp", "-"},
      {"ui/clans/clan_display_utils.cpp", "-"},
      // The word a player types to confirm a loss, "+" in the development editor: typed, not shown as a mark.
      {"features/heroes/hero_runes_ui_mediator.cpp", "+"},
      {"features/settings/screen/settings_ui_mediator.cpp", "+"},
      {"features/sieges/screens/labyrinth/labyrinth_main_mediator.cpp", "+"}};
  std::set<std::pair<std::string, std::string>> used;

  const std::filesystem::path content = Source() / "content";
  static const std::regex written("\\btext=\"([^\"]*)\"");
  int read = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
    const std::string name = entry.path().lexically_relative(content).generic_string();
    if (name == "theme/icon_sprites.xml") continue;  // the glyphs a picture falls back to, never a label
    const std::string text = ReadAll(entry.path());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), written); it != std::sregex_iterator();
         ++it) {
      ++read;
      const std::string shown = ShownOf(Unescaped((*it)[1].str()));
      if (!IsAWrittenMark(shown)) continue;
      if (soundTemplates.contains({name, MarkOf(shown)})) {
        used.insert({name, MarkOf(shown)});
        continue;
      }
      const auto line = std::count(text.begin(), text.begin() + it->position(), '\n') + 1;
      ADD_FAILURE() << "content/" << name << ":" << line << " writes \"" << shown
                    << "\" alone: show the drawn mark (tools/art/marks.py) by an Image";
    }
  }
  EXPECT_GT(read, 1000) << "the templates' texts are read";

  int rows = 0;
  for (const auto& entry : std::filesystem::directory_iterator(content / "texts")) {
    if (entry.path().extension() != ".csv") continue;
    std::ifstream table(entry.path());
    for (std::string line; std::getline(table, line);) {
      ++rows;
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const auto semicolon = line.find(';');
      if (semicolon == std::string::npos) continue;
      std::istringstream cells(line.substr(semicolon + 1));
      for (std::string cell; std::getline(cells, cell, ';');)
        EXPECT_FALSE(IsAWrittenMark(ShownOf(cell)))
            << entry.path().filename().string() << "'s " << line.substr(0, semicolon) << " is \"" << cell
            << "\" alone";
    }
  }
  EXPECT_GT(rows, 1000) << "the texts are read";

  int sources = 0;
  for (const char* folder : {"src/features", "src/app", "src/ui", "src/onboarding"}) {
    for (const auto& entry : std::filesystem::recursive_directory_iterator(Source() / folder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
      ++sources;
      const std::string name = entry.path().lexically_relative(Source() / "src").generic_string();
      const std::string text = ReadAll(entry.path());
      for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '/' && i + 1 < text.size() && text[i + 1] == '/') {  // a comment to the line's end
          i = text.find('\n', i);
          if (i == std::string::npos) break;
          continue;
        }
        const char open = text[i];
        if (open != '"' && open != '\'') continue;
        std::size_t end = i + 1;
        while (end < text.size() && text[end] != open && text[end] != '\n') end += text[end] == '\\' ? 2 : 1;
        if (open == '"' && end < text.size()) {
          const std::string shown = ShownOf(FromLiteral(std::string_view(text).substr(i + 1, end - i - 1)));
          if (IsAWrittenMark(shown) && StandsAlone(text, i, end)) {
            if (soundSources.contains({name, MarkOf(shown)})) {
              used.insert({name, MarkOf(shown)});
            } else {
              const auto line =
                  std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(i), '\n') + 1;
              ADD_FAILURE() << "src/" << name << ":" << line << " writes \"" << shown
                            << "\" as a text alone: show the drawn mark (tools/art/marks.py) by an Image";
            }
          }
        }
        i = end;
      }
    }
  }
  EXPECT_GT(sources, 500) << "the screens' sources are read";

  // A sound case that nothing writes any more is gone from its table.
  for (const auto* table : {&soundTemplates, &soundSources})
    for (const auto& each : *table)
      EXPECT_TRUE(used.contains(each))
          << each.first << " no longer writes \"" << each.second << "\": take it from the sound cases";
}

// The item that calls a personal boss is the demon horn that the siege list offers for bottles when none
// is held: one name and one picture in the player's stock, the summons and the offer, where the stock
// named it a seal and drew a wax seal.
TEST(DrawnPictures, TheDemonHornIsOneThingByNameAndByPicture) {
  const std::string sprites = ReadAll(Source() / "content" / "theme" / "icon_sprites.xml");
  const auto file = [&](const std::string& name) {
    std::smatch found;
    const std::regex entry("<Svg name=\"" + name + "\" file=\"([^\"]+)\"");
    return std::regex_search(sprites, found, entry) ? found[1].str() : std::string();
  };
  const std::string texts = ReadAll(Source() / "content" / "texts" / "english.csv");
  const auto text = [&](const std::string& key) {
    std::smatch found;
    const std::regex line("(?:^|\n)" + key + ";([^\r\n]*)");
    return std::regex_search(texts, found, line) ? found[1].str() : std::string();
  };
  ASSERT_FALSE(file("UI_demon_horn").empty());
  EXPECT_EQ(file("loot_57"), file("UI_demon_horn")) << "the held horn is drawn as the offered one";
  ASSERT_FALSE(text("POPUP_BTP_DEMONHORN_NAME").empty());
  EXPECT_EQ(text("LOOT_57"), text("POPUP_BTP_DEMONHORN_NAME")) << "and named as it";
}

// The string literals of every source file of the game that carry a glyph of the emoji font, by file:
// a text written in code reaches a label as surely as a template's.
std::map<std::string, int> EmojiInSources() {
  const std::filesystem::path sources = Source() / "src";
  std::map<std::string, int> found;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(sources)) {
    const std::string extension = entry.path().extension().string();
    if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
    const std::string text = ReadAll(entry.path());
    int count = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      // A character literal may be a quote; a string literal ends at its unescaped quote or the line.
      const char open = text[i];
      if (open != '"' && open != '\'') continue;
      std::size_t end = i + 1;
      while (end < text.size() && text[end] != open && text[end] != '\n') end += text[end] == '\\' ? 2 : 1;
      if (open == '"') count += HoldsEmoji(std::string_view(text).substr(i + 1, end - i - 1)) ? 1 : 0;
      i = end;
    }
    if (count > 0) found[entry.path().lexically_relative(sources).generic_string()] = count;
  }
  return found;
}

// No source file writes a text that the emoji font draws: an icon beside a number or a word in code
// is a drawn sprite, named by an Image or by the inline sprite markup of a label.
TEST(DrawnPictures, NoSourceWritesAnEmojiText) {
  std::size_t read = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(Source() / "src"))
    read += entry.is_regular_file() && entry.path().extension() == ".cpp" ? 1 : 0;
  ASSERT_GT(read, 0U) << "the sources are read";
  for (const auto& [name, count] : EmojiInSources())
    ADD_FAILURE() << "src/" << name << " writes " << count << " emoji in its texts: give each a drawn "
                  << "picture (tools/art) shown by an Image or a label's inline sprite";
}

// The sprite names that the icon list draws as the game's own art.
std::set<std::string> DrawnSprites() {
  const std::string text = ReadAll(Source() / "content" / "theme" / "icon_sprites.xml");
  static const std::regex svg("<Svg name=\"([^\"]+)\"");
  std::set<std::string> names;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), svg); it != std::sregex_iterator(); ++it)
    names.insert((*it)[1].str());
  return names;
}

// The column of a table's rows, by its header.
std::vector<std::string> Column(const std::string& table, const std::string& column) {
  std::istringstream lines(ReadAll(Source() / "content" / "tables" / table));
  std::string header;
  std::getline(lines, header);
  const auto cells = [](const std::string& line) {
    std::vector<std::string> out;
    std::istringstream row(line);
    for (std::string cell; std::getline(row, cell, ';');) out.push_back(cell);
    return out;
  };
  const std::vector<std::string> names = cells(header);
  std::size_t at = names.size();
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == column) at = i;
  std::vector<std::string> out;
  for (std::string line; std::getline(lines, line);)
    if (const auto row = cells(line); at < row.size()) out.push_back(row[at]);
  return out;
}

// The achievements' tiers, the daily tasks, the royal hunt's lairs and the level packs show pictures of
// the game's own, where glyphs of the emoji font stood in; and no two tiers of the achievements show the
// same one.
TEST(DrawnPictures, TheTablesPicturesOfTiersTasksLairsAndPacksAreDrawn) {
  const std::set<std::string> drawn = DrawnSprites();
  struct Table {
    const char* file;
    const char* column;
  };
  for (const Table& table :
       {Table{"achievements.achievements.csv", "iconid"}, Table{"quests.dailies.csv", "iconid"},
        Table{"royal_hunt.lairs.csv", "iconid"}, Table{"levels.packs.csv", "iconid"}}) {
    const std::vector<std::string> icons = Column(table.file, table.column);
    EXPECT_FALSE(icons.empty()) << table.file;
    for (const std::string& icon : icons)
      EXPECT_TRUE(drawn.contains(icon)) << table.file << " shows " << icon;
  }
  const std::vector<std::string> tiers = Column("achievements.achievements.csv", "iconid");
  EXPECT_EQ(std::set<std::string>(tiers.begin(), tiers.end()).size(), tiers.size());
  for (const char* sprite : {"labyrinth_scores", "labyrinth_icon", "mail_crown", "tutorial_pointer_up"})
    EXPECT_TRUE(drawn.contains(sprite)) << sprite;
}

// The crafting materials, the other things a player carries, the currencies, the boosters, the artifacts, the
// recipes, the chests, the offers and the daily gifts show drawn pictures, each its own: two members of a
// family that shared a file would look alike in the same list, as two grades of one material would.
TEST(DrawnPictures, EachMaterialBoosterRecipeAndChestIsDrawnAsItsOwnPicture) {
  const std::string text = ReadAll(Source() / "content" / "theme" / "icon_sprites.xml");
  static const std::regex svg("<Svg name=\"([^\"]+)\" file=\"([^\"]+)\"");
  std::map<std::string, std::string> files;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), svg); it != std::sregex_iterator(); ++it)
    files[(*it)[1].str()] = (*it)[2].str();
  struct Family {
    const char* table;
    const char* column;
    const char* prefix;
    std::size_t members;
    // A prefix within `prefix` that another row of the table holds to.
    const char* other = nullptr;
  };
  for (const Family& family : {Family{"looting.item_loot.csv", "smalliconid", "loot_mat_", 54},
                               Family{"looting.item_loot.csv", "smalliconid", "loot_", 16, "loot_mat_"},
                               Family{"looting.item_currency.csv", "smalliconid", "loot_", 15},
                               Family{"looting.item_expendables.csv", "smalliconid", "loot_", 9},
                               Family{"looting.item_artifacts.csv", "smalliconid", "art_", 30},
                               Family{"craft.recipes.csv", "iconid", "recipe_", 30},
                               Family{"looting.item_chest.csv", "smalliconid", "chest_", 5},
                               Family{"offers.offers.csv", "offericon", "offer_", 6},
                               Family{"dailybonuses.rewards.csv", "iconid", "daily_", 7}}) {
    std::map<std::string, std::string> shownBy;
    for (const std::string& icon : Column(family.table, family.column)) {
      if (!icon.starts_with(family.prefix)) continue;
      if (family.other != nullptr && icon.starts_with(family.other)) continue;
      const auto file = files.find(icon);
      if (file == files.end()) {
        ADD_FAILURE() << family.table << ": " << icon << " is not drawn";
        continue;
      }
      EXPECT_TRUE(std::filesystem::is_regular_file(Source() / "content" / "art" / (file->second + ".svg")))
          << icon << " names " << file->second;
      const auto [at, fresh] = shownBy.emplace(file->second, icon);
      EXPECT_TRUE(fresh || at->second == icon)
          << icon << " and " << at->second << " both show " << file->second;
    }
    EXPECT_EQ(shownBy.size(), family.members)
        << family.table << "'s " << family.prefix << " members are read";
  }
  // The rough and the fine grade of a material are two things a player holds side by side: each shows
  // a picture of its own, in the inventory's cell as in the list's.
  for (const char* column : {"smalliconid", "iconid"}) {
    const std::vector<std::string> names = Column("looting.item_loot.csv", "nameid");
    const std::vector<std::string> icons = Column("looting.item_loot.csv", column);
    ASSERT_EQ(names.size(), icons.size());
    std::map<std::string, std::string> itemOf;
    for (std::size_t i = 0; i < icons.size(); ++i) {
      if (!icons[i].starts_with("loot_mat_")) continue;
      const auto [at, fresh] = itemOf.emplace(icons[i], names[i]);
      EXPECT_TRUE(fresh) << at->second << " and " << names[i] << " both show " << icons[i] << " (" << column
                         << ")";
    }
  }
}

// The clan arena's chests are pictured by chests, each its own: the golden chest stood as a purse of
// coins and the Champion's Chest as the gift box of a loot reward.
TEST(DrawnPictures, TheArenasChestsAreEachAChestOfItsOwn) {
  const std::string text = ReadAll(Source() / "content" / "theme" / "icon_sprites.xml");
  static const std::regex svg("<Svg name=\"([^\"]+)\" file=\"([^\"]+)\"");
  std::map<std::string, std::string> files;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), svg); it != std::sregex_iterator(); ++it)
    files[(*it)[1].str()] = (*it)[2].str();
  const std::vector<std::string> icons = Column("arena.chests.csv", "iconid");
  ASSERT_EQ(icons.size(), 4U) << "the wooden, iron and golden chests and the Champion's Chest";
  std::set<std::string> shown;
  for (const std::string& icon : icons) {
    const auto file = files.find(icon);
    ASSERT_NE(file, files.end()) << icon << " is not drawn";
    EXPECT_TRUE(file->second.starts_with("ui/chests/") || file->second.starts_with("monsters/chest/"))
        << icon << " shows " << file->second << ", no chest";
    EXPECT_TRUE(shown.insert(file->second).second) << icon << " shares " << file->second;
  }
}

// The fifteen heroes of the first run's list (its clicking hero, the heroes it hires and the far dearer
// ones it lists beside them) are drawn each as a figure of its own: none shows the portrait of another,
// nor of one of the game's heroes, who bear other names.
TEST(DrawnPictures, TheFirstRunsHeroesAreEachTheirOwnFigure) {
  const std::string text = ReadAll(Source() / "content" / "theme" / "icon_sprites.xml");
  static const std::regex svg("<Svg name=\"([^\"]+)\" file=\"([^\"]+)\"");
  std::map<std::string, std::string> files;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), svg); it != std::sregex_iterator(); ++it)
    files[(*it)[1].str()] = (*it)[2].str();
  std::map<std::string, std::string> gameHeroOf;
  for (const std::string& icon : Column("heroes.heroes.csv", "iconid"))
    if (const auto file = files.find(icon); file != files.end()) gameHeroOf.emplace(file->second, icon);
  ASSERT_GE(gameHeroOf.size(), 30U) << "the game's heroes' portraits are read";
  std::map<std::string, std::string> shownBy;
  for (const char* sprite :
       {"UI_hero01", "UI_hero02", "UI_hero03", "UI_hero04", "UI_hero05", "UI_hero06", "UI_hero07",
        "UI_hero08", "UI_hero09", "UI_hero_light_angel", "UI_hero_gods_zeus", "UI_hero_grasshoper",
        "UI_hero_gods2_1_xing", "UI_hero_gods2_2_naga", "UI_hero_bsevent_boss_03"}) {
    const auto file = files.find(sprite);
    ASSERT_NE(file, files.end()) << sprite << " is drawn";
    EXPECT_TRUE(std::filesystem::is_regular_file(Source() / "content" / "art" / (file->second + ".svg")))
        << sprite << " names " << file->second;
    const auto game = gameHeroOf.find(file->second);
    EXPECT_EQ(game, gameHeroOf.end()) << sprite << " shows the game's hero " << game->second;
    const auto [at, fresh] = shownBy.emplace(file->second, sprite);
    EXPECT_TRUE(fresh) << sprite << " and " << at->second << " both show " << file->second;
  }
}

// The bank's lots of one tab show each its own picture, in the tall bank and, under the icon's landscape
// name, in the wide one: the flask, the crate and the cellar of bottles, the Sword of Doom and the trader's
// bottles are not one flask, and each picture is drawn.
TEST(DrawnPictures, EachBankLotOfATabShowsItsOwnPicture) {
  const std::string text = ReadAll(Source() / "content" / "theme" / "icon_sprites.xml");
  static const std::regex svg("<Svg name=\"([^\"]+)\" file=\"([^\"]+)\"");
  std::map<std::string, std::string> files;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), svg); it != std::sregex_iterator(); ++it)
    files[(*it)[1].str()] = (*it)[2].str();
  const std::vector<std::string> ids = Column("bank.lots.csv", "id");
  const std::vector<std::string> tabs = Column("bank.lots.csv", "tab");
  const std::vector<std::string> icons = Column("bank.lots.csv", "iconid");
  ASSERT_EQ(ids.size(), icons.size());
  ASSERT_EQ(tabs.size(), icons.size());
  ASSERT_GE(ids.size(), 10U) << "the lots are read";
  for (const char* suffix : {"", "_landscape"}) {
    std::map<std::pair<std::string, std::string>, std::string> lotOf;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const std::string icon = icons[i] + suffix;
      const auto file = files.find(icon);
      if (file == files.end()) {
        ADD_FAILURE() << "lot " << ids[i] << "'s " << icon << " is not drawn";
        continue;
      }
      const auto [at, fresh] = lotOf.emplace(std::pair{tabs[i], file->second}, ids[i]);
      EXPECT_TRUE(fresh) << "lots " << at->second << " and " << ids[i] << " both show " << file->second;
    }
  }
}

// What the bank sells and what the clicker's offers give bear names of their own, read without case
// or spaces: the bank's hour of warp was the "Hour Glass" beside the offers' four-hour "Hourglass",
// two things on sale under one name.
TEST(DrawnPictures, EachLotAndOfferOnSaleBearsItsOwnName) {
  const std::string texts = ReadAll(Source() / "content" / "texts" / "english.csv");
  const auto text = [&](const std::string& key) {
    std::smatch found;
    const std::regex line("(?:^|\n)" + key + ";([^\r\n]*)");
    return std::regex_search(texts, found, line) ? found[1].str() : std::string();
  };
  std::map<std::string, std::string> seen;
  int named = 0;
  for (const auto& [table, what] :
       {std::pair{"bank.lots.csv", "bank lot"}, std::pair{"offers.offers.csv", "offer"}}) {
    const std::vector<std::string> ids = Column(table, "id");
    const std::vector<std::string> keys = Column(table, "nameid");
    ASSERT_EQ(ids.size(), keys.size()) << table;
    for (std::size_t i = 0; i < ids.size(); ++i) {
      const std::string name = text(keys[i]);
      ASSERT_FALSE(name.empty()) << what << " " << ids[i] << " names " << keys[i] << ", which has no text";
      std::string folded;
      for (const char c : name)
        if (c != ' ') folded += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      const std::string thing = std::string(what) + " " + ids[i] + " (\"" + name + "\")";
      const auto [at, fresh] = seen.emplace(folded, thing);
      EXPECT_TRUE(fresh) << at->second << " and " << thing << " bear one name";
      ++named;
    }
  }
  EXPECT_GE(named, 20) << "the lots and offers are read";
}

// The icon list draws every picture as the game's own, the flags of the lands and languages too: no
// sprite is a glyph of the emoji font, and each names a picture under content/art, which the packing
// step rasterises into the atlas. The gild points' token, a list's free place, the flag of a player who
// chose no land and the sign-in buttons, which a player sees, are drawn; each sign-in source has a mark
// of its own, the same on its big and small button.
TEST(DrawnPictures, EverySpriteIsDrawnArtAndEachSignInSourceHasItsOwnMark) {
  const std::string text = ReadAll(Source() / "content" / "theme" / "icon_sprites.xml");
  static const std::regex entry("<(\\w+) name=\"([^\"]+)\"");
  int entries = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), entry); it != std::sregex_iterator(); ++it) {
    ++entries;
    EXPECT_EQ((*it)[1].str(), "Svg") << (*it)[2].str() << " is a glyph, not a drawn picture (tools/art)";
  }
  EXPECT_GT(entries, 500) << "the list's sprites are read";
  static const std::regex svg("<Svg name=\"([^\"]+)\" file=\"([^\"]+)\"");
  std::map<std::string, std::string> files;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), svg); it != std::sregex_iterator(); ++it) {
    files[(*it)[1].str()] = (*it)[2].str();
    EXPECT_TRUE(std::filesystem::is_regular_file(Source() / "content" / "art" / ((*it)[2].str() + ".svg")))
        << (*it)[1].str() << " names " << (*it)[2].str() << ", which is not drawn";
  }
  for (const char* sprite : {"Rank_point", "&lt;Empty&gt;", "boss_mind_wraith", "WOR", "RUS", "flag_en"})
    EXPECT_TRUE(files.contains(sprite)) << sprite << " is not drawn";
  std::map<std::string, std::string> markOf;
  for (const char* source :
       {"device", "facebook", "google_plus", "appleid", "huawei", "vkontakte", "game_center",
        "google_play_games", "odnoklassniki", "steam", "mailru", "discord"}) {
    const auto big = files.find(std::string("link_btn_") + source);
    const auto small = files.find(std::string("link_btn_s_") + source);
    ASSERT_NE(big, files.end()) << source << "'s sign-in button is not drawn";
    ASSERT_NE(small, files.end()) << source << "'s small sign-in button is not drawn";
    EXPECT_EQ(big->second, small->second) << source;
    EXPECT_TRUE(std::filesystem::is_regular_file(Source() / "content" / "art" / (big->second + ".svg")))
        << source << " names " << big->second;
    const auto [at, fresh] = markOf.emplace(big->second, source);
    EXPECT_TRUE(fresh) << source << " and " << at->second << " both show " << big->second;
  }
}

// The relative brightness of a "#rrggbb" colour, as screens' contrast is measured.
double Luminance(const std::string& hex) {
  double out = 0;
  const double weights[] = {0.2126, 0.7152, 0.0722};
  for (int i = 0; i < 3; ++i) {
    const double c = std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16) / 255.0;
    out += weights[i] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
  }
  return out;
}

// The colour halfway between two "#rrggbb" colours: a gradient's or a two-toned plate's middle.
std::string Middle(const std::string& a, const std::string& b) {
  std::string out = "#";
  for (int i = 0; i < 3; ++i) {
    const int mid =
        (std::stoi(a.substr(1 + 2 * i, 2), nullptr, 16) + std::stoi(b.substr(1 + 2 * i, 2), nullptr, 16)) / 2;
    static const char* digits = "0123456789abcdef";
    out += digits[mid / 16];
    out += digits[mid % 16];
  }
  return out;
}

double ContrastOf(const std::string& a, const std::string& b) {
  const double x = Luminance(a), y = Luminance(b);
  return (std::max(x, y) + 0.05) / (std::min(x, y) + 0.05);
}

// A drawn mark's own colour: its first shape's fill, or the middle of the gradient that fill names.
std::string MarkColour(const std::string& sprite) {
  const std::string list = ReadAll(Source() / "content" / "theme" / "icon_sprites.xml");
  const std::smatch entry = [&] {
    std::smatch m;
    std::regex_search(list, m, std::regex("<Svg name=\"" + sprite + "\" file=\"([^\"]+)\""));
    return m;
  }();
  if (entry.empty()) return {};
  const std::string svg = ReadAll(Source() / "content" / "art" / (entry[1].str() + ".svg"));
  std::smatch fill;
  if (!std::regex_search(svg, fill, std::regex("<path\\b[^>]*\\bfill=\"([^\"]+)\""))) return {};
  const std::string named = fill[1].str();
  if (named.starts_with("#")) return named;
  std::smatch gradient;
  const std::string id = named.substr(5, named.size() - 6);  // url(#id)
  if (!std::regex_search(svg, gradient,
                         std::regex("id=\"" + id +
                                    "\"[^>]*>\\s*<stop[^>]*stop-color=\"(#[0-9a-fA-F]{6})\"[^>]*/>"
                                    "\\s*<stop[^>]*stop-color=\"(#[0-9a-fA-F]{6})\"")))
    return {};
  return Middle(gradient[1].str(), gradient[2].str());
}

TEST(DrawnPictures, MeasuresAColoursContrast) {
  EXPECT_NEAR(ContrastOf("#ffffff", "#000000"), 21.0, 0.01);
  EXPECT_NEAR(ContrastOf("#777777", "#777777"), 1.0, 0.001);
  EXPECT_EQ(Middle("#000000", "#ff8040"), "#7f4020");
  EXPECT_EQ(MarkColour("mark_done"), Middle("#9ad86a", "#3a7a2a"));
  EXPECT_EQ(MarkColour("mark_close"), "#f4eee0");
}

// A drawn mark that stands on a round plate of the theme reads against it: the plate's fill is far from
// the mark's own brightness, where a green tick on a green plate, a card's mark in a deck, blurred into
// one green dot. The deck's code gives another owner's copy the blue plate in the green one's place.
TEST(DrawnPictures, AMarkOnAPlateStandsOutOfIt) {
  const std::string theme = ReadAll(Source() / "content" / "theme" / "sprites.xml");
  std::map<std::string, std::string> plates;
  static const std::regex circle(
      "<Circle "
      "name=\"([^\"]+)\"[^>]*\\bfillTop=\"(#[0-9a-fA-F]{6})\"[^>]*\\bfillBottom=\"(#[0-9a-fA-F]{6})\"");
  for (auto it = std::sregex_iterator(theme.begin(), theme.end(), circle); it != std::sregex_iterator(); ++it)
    plates[(*it)[1].str()] = Middle((*it)[2].str(), (*it)[3].str());
  ASSERT_TRUE(plates.contains("V") && plates.contains("badge")) << "the theme's plates are read";
  const std::map<std::string, std::vector<std::string>> alternates = {{"V", {"Vblue"}}};
  static const std::regex onPlate(
      "<Image\\b[^>]*\\bsprite=\"([^\"]+)\"[^>]*[^/]>\\s*<Image\\b[^>]*\\bsprite=\"(mark_[a-z_]+)\"");
  const std::filesystem::path content = Source() / "content";
  int found = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
    const std::string text = ReadAll(entry.path());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), onPlate); it != std::sregex_iterator();
         ++it) {
      const std::string plate = (*it)[1].str(), mark = (*it)[2].str();
      if (!plates.contains(plate)) continue;
      ++found;
      const std::string colour = MarkColour(mark);
      ASSERT_FALSE(colour.empty()) << mark << "'s colour is read";
      std::vector<std::string> worn = {plate};
      if (alternates.contains(plate))
        worn.insert(worn.end(), alternates.at(plate).begin(), alternates.at(plate).end());
      for (const std::string& each : worn)
        EXPECT_GE(ContrastOf(plates.at(each), colour), 3.0)
            << entry.path().lexically_relative(content).generic_string() << " draws " << mark
            << " on the plate " << each << " of nearly its own brightness";
    }
  }
  EXPECT_GE(found, 2) << "the decks' and the camp's marks on their plates are read";
}

// Every picture that a template names by its sprite is one the theme declares, drawn or a glyph: a name
// that nothing declares draws nothing, and the screen shows an empty place where the picture should be.
TEST(DrawnPictures, EveryTemplatesSpriteIsDeclared) {
  static const std::regex declared("\\bname=\"([^\"]+)\"");
  std::set<std::string> names;
  for (const char* list : {"sprites.xml", "icon_sprites.xml"}) {
    const std::string text = ReadAll(Source() / "content" / "theme" / list);
    for (auto it = std::sregex_iterator(text.begin(), text.end(), declared); it != std::sregex_iterator();
         ++it)
      names.insert((*it)[1].str());
  }
  ASSERT_TRUE(names.contains("panel") && names.contains("mark_attack"))
      << "the theme's sprite lists are read";
  static const std::regex named("\\bsprite=\"([^\"]+)\"");
  const std::filesystem::path content = Source() / "content";
  for (const auto& entry : std::filesystem::recursive_directory_iterator(content)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".xml") continue;
    const std::string text = ReadAll(entry.path());
    for (auto it = std::sregex_iterator(text.begin(), text.end(), named); it != std::sregex_iterator(); ++it)
      EXPECT_TRUE(names.contains((*it)[1].str()))
          << entry.path().lexically_relative(content).generic_string() << " names the sprite "
          << (*it)[1].str() << ", which the theme does not declare";
  }
}

}  // namespace
}  // namespace orvik::config
