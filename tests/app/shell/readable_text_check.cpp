#include "app/shell/readable_text_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <string>

#include <glm/geometric.hpp>

#include "app/support/screen_guard.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/text/font.h"
#include "platform/text/text_layout.h"

namespace orvik::app::testing {

namespace {

// A label that may stand under the floor, by what its path holds, and why it may: the few small texts
// the game still shows, each until its mend takes its line off.
struct SmallOnPurpose {
  std::string_view path;
  std::string_view why;
};

constexpr SmallOnPurpose kSmallOnPurpose[] = {
    {"/TestPanelViewRef/", "the developer's test panel, which a player's game never opens"},
};

// Where the labels under the floor are written instead of failing, if anywhere.
const char* RecordFile() {
  const char* file = std::getenv("ORVIK_SMALL_TEXT_RECORD");
  return file != nullptr && *file != '\0' ? file : nullptr;
}

// The sizes written down while recording: everything under this, so that a floor can be chosen.
constexpr float kRecordedUnder = 16;

std::string OneLine(std::string_view shown) {
  std::string text(shown);
  std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\t' || c == '\r'; }, ' ');
  return text;
}

}  // namespace

bool RunningText(platform::Label& label) {
  const platform::TextLayout& layout = label.Layout();
  if (layout.Lines().size() > 1) return true;
  int words = 0;
  bool inWord = false;
  for (const char c : layout.Text().plain) {
    const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (!blank && !inWord) ++words;
    inWord = !blank;
  }
  return words >= 6;
}

float LeastReadableTextSize(glm::vec2 screen, bool running) {
  // The theme's caption (17) and body (21) are set in the canvas's units. The wide layout reads its units
  // against a reference height of 1130, so that on a screen 720 high a unit is drawn 0.64 of a pixel, and
  // lifts small type to its least sizes: a caption, a name or a figure to 19 units (12.1 pixels) and
  // running text to 20.5 (13.06). Every box of the wide layout holds its text at them, so that the floor
  // is each less about a seventh of a pixel, as a dialog still settling into its scale draws it a hair
  // smaller. The tall one draws a unit a pixel at its reference width of 720, where nothing of the game's
  // reads under 13.
  if (screen.x > screen.y) return running ? 12.95F : 11.95F;
  return 13.0F;
}

float SetTextSize(platform::Label& label) {
  const platform::TextLayout& layout = label.Layout();
  const glm::mat4& toWorld = label.OwnerNode().LocalToWorld();
  // The layout is set in the screen's pixels at the canvas's scale; the nodes between the canvas and the
  // label (a panel drawn at three quarters) scale what it draws again.
  const float perPixel = glm::length(glm::vec3(toWorld[1])) / label.LayoutScale();
  const std::string& plain = layout.Text().plain;
  float least = std::numeric_limits<float>::infinity();
  for (const platform::PlacedGlyph& glyph : layout.Glyphs()) {
    if (glyph.font == nullptr || glyph.font->IsColor() || glyph.byte >= plain.size()) continue;
    // Letters and digits of any script; a blank, a dot, a sign or a drawn mark (a star, an arrow) is no
    // measure of a text's size.
    if (!screen_checks::LetterOrDigit(plain, glyph.byte)) continue;
    least = std::min(least, glyph.size);
  }
  return least == std::numeric_limits<float>::infinity() ? least : least * perPixel;
}

std::string_view WhySmallTextStands(const platform::Label& label) {
  const std::string path = label.OwnerNode().Path();
  for (const SmallOnPurpose& known : kSmallOnPurpose)
    if (path.find(known.path) != std::string::npos) return known.why;
  return {};
}

std::string UnreadableText(platform::Label& label, glm::vec2 screen, float alpha, const platform::Rect* clip,
                           float least) {
  if (alpha < 0.5F || screen_checks::ShowsNothing(label.Text())) return {};
  const platform::Rect bounds = platform::RectTransform::Of(label.OwnerNode()).WorldBounds();
  platform::Rect seen = bounds.Intersect(platform::Rect{0, 0, screen.x, screen.y});
  if (clip != nullptr) seen = seen.Intersect(*clip);
  if (seen.Empty()) return {};
  if (least <= 0) least = LeastReadableTextSize(screen, RunningText(label));
  const float size = SetTextSize(label);
  if (size >= least || !WhySmallTextStands(label).empty()) return {};
  char what[160];
  std::snprintf(what, sizeof what, "is set at %.1f pixels, under the %.1f a player reads on this screen",
                size, least);
  return what;
}

namespace {

// Holds every text shown under `root` at no less than `caption`, or `running` for running text.
void ExpectTextsAtLeast(platform::Node& root, float caption, float running, const std::string& what) {
  int read = 0;
  for (platform::Label* label : root.GetComponentsInChildren<platform::Label>()) {
    // A label switched off draws nothing, whatever it holds (a card's count while it counts nothing).
    if (!label->OwnerNode().ActiveInHierarchy() || !label->Enabled() ||
        screen_checks::ShowsNothing(label->Text()))
      continue;
    const float size = SetTextSize(*label);
    if (size == std::numeric_limits<float>::infinity()) continue;
    ++read;
    EXPECT_GE(size, RunningText(*label) ? running : caption)
        << what << ": " << label->OwnerNode().Path() << " \"" << label->Text() << "\"";
  }
  EXPECT_GT(read, 1) << what << " shows its texts";
}

}  // namespace

void ExpectReadAtTheWideDialogSize(platform::Node& dialog, const std::string& what) {
  ExpectTextsAtLeast(dialog, WideDialogTextSize, WideDialogTextSize, what);
}

void ExpectReadAtTheWideColumnSize(platform::Node& screen, const std::string& what) {
  ExpectTextsAtLeast(screen, WideColumnCaptionSize, WideColumnRunningSize, what);
}

void RecordTextUnderTheFloor(platform::HeadlessHost& host, const std::string& where) {
  if (RecordFile() != nullptr) ExpectTextReadable(host, where);
}

void ExpectTextReadable(platform::HeadlessHost& host, const std::string& where) {
  const glm::vec2 screen(host.ScreenSize());
  const char* record = RecordFile();
  // While recording, every label under a size somewhat above the floors, so that they can be chosen.
  const float least = record != nullptr ? kRecordedUnder : 0;
  screen_checks::ForEachDrawnLabel(host.GetWorld(), [&](platform::Label& label, float light,
                                                        const platform::Rect* clip) {
    const std::string what = UnreadableText(label, screen, light, clip, least);
    if (what.empty()) return;
    if (record == nullptr) {
      ADD_FAILURE() << where << ": " << label.OwnerNode().Path() << " \"" << label.Text() << "\" " << what;
      return;
    }
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    char size[16];
    std::snprintf(size, sizeof size, "%.1f", SetTextSize(label));
    std::ofstream(record, std::ios::app)
        << size << '\t' << (screen.x > screen.y ? "wide" : "tall")
        << (RunningText(label) ? "\trunning" : "\tshort") << '\t'
        << (test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "") << '\t' << where
        << '\t' << label.OwnerNode().Path() << '\t' << OneLine(label.Text()) << '\n';
  });
}

}  // namespace orvik::app::testing
