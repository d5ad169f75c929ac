/*
 * Parses the sound scheme text into a table of names and hands it over in place of a file's raw
 * text.
 */
#include "ui/sound/sound_scheme.h"

#include <fstream>
#include <iterator>

#include "engine/sound/sound_notifier.h"

namespace orvik::ui {
namespace {

// Spaces, tabs and no-break spaces go wherever they stand.
std::string WithoutBlanks(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == ' ' || text[i] == '\t') continue;
    // In UTF-8 a no-break space is the two bytes C2 A0, so the second byte is skipped as well.
    if (text.substr(i, 2) == "\xC2\xA0") {
      ++i;
      continue;
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace

SoundScheme::Table SoundScheme::Load(std::string_view text) {
  Table table;
  std::size_t start = 0;
  while (start <= text.size()) {
    // A "\r\n" pair ends two lines, the second one empty; having no "=", it is dropped below.
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    if (auto comment = line.find_first_of("#;"); comment != std::string_view::npos)
      line = line.substr(0, comment);
    const std::size_t equals = line.find('=');
    // Tested after the comment is cut, so "tap = click # soft" gives "tap" and "click", while
    // "tap=#soft" gives no entry.
    if (equals == std::string_view::npos || equals + 1 == line.size()) continue;
    table.emplace(WithoutBlanks(line.substr(0, equals)), WithoutBlanks(line.substr(equals + 1)));
  }
  return table;
}

bool SoundScheme::Install(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  engine::SoundNotifier::SetSoundScheme(Load(text));
  return true;
}

}  // namespace orvik::ui
