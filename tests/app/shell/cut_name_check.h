#pragma once

// Holds that a name or a caption is cut short with an ellipsis only where its box cannot hold it whole
// at a size a player reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>

#include <glm/geometric.hpp>

#include "app/shell/readable_text_check.h"
#include "app/support/screen_guard.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/text/rich_text.h"
#include "platform/text/text_layout.h"

namespace orvik::app::testing {

// The words of a plain text: runs of anything but blanks.
inline int WordsOf(std::string_view plain) {
  int words = 0;
  bool inWord = false;
  for (const char c : plain) {
    const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (!blank && !inWord) ++words;
    inWord = !blank;
  }
  return words;
}

// Whether a label draws its text cut short with an ellipsis.
inline bool DrawnCut(platform::Label& label) {
  if (!label.Style().ellipsis) return false;
  const std::string whole =
      label.Style().richText ? platform::RichText::Parse(label.Text()).plain : std::string(label.Text());
  return label.Layout().Text().plain != whole;
}

// Whether a label's text is set wider than its box, and so drawn past its edge or clipped.
inline bool SetWiderThanItsBox(platform::Label& label) {
  const platform::TextLayout& set = label.Layout();
  return set.Overflows() && set.Size().x > label.Rectangle().Size().x * label.LayoutScale() + 0.5F;
}

// How a cut label's box holds its whole text at a size a player reads, when it does: the size in the
// screen's pixels and the lines it takes. Empty when the label shows its whole text or its box holds it
// at no readable size.
inline std::string RoomForTheWholeText(platform::Label& label, glm::vec2 screen) {
  const platform::TextStyle& style = label.Style();
  if (!DrawnCut(label)) return {};
  const std::string whole =
      style.richText ? platform::RichText::Parse(label.Text()).plain : std::string(label.Text());
  // Running text (a chat line, a letter's first words) is cut to its row on purpose; names and captions
  // are not.
  if (WordsOf(whole) >= 6) return {};
  platform::TextShaper* shaper = platform::CanvasResources::Shared().Shaper();
  if (shaper == nullptr) return {};
  const float scale = label.LayoutScale();
  // The layout is set in the screen's pixels at the canvas's scale; the nodes over the label scale it
  // again, as the readable-text check reads it.
  const float perPixel = glm::length(glm::vec3(label.OwnerNode().LocalToWorld()[1])) / scale;
  if (perPixel <= 0) return {};
  const glm::vec2 box = label.Rectangle().Size() * scale;
  // The screen guard reads its letters' height too: a face whose letters stand low reads only larger.
  float lettersAtLeast = 0;
  const std::optional<float> letters = screen_checks::LetterHeight(label);
  if (const float set = SetTextSize(label); letters && *letters > 0 && set > 0 && std::isfinite(set))
    lettersAtLeast = screen_checks::LeastLetterHeight * set / *letters;
  // On one line at a caption's least size, or on the lines the box's height takes at running text's.
  for (const bool wrap : {false, true}) {
    platform::TextStyle trial = style;
    const float least = std::max(LeastReadableTextSize(screen, wrap), lettersAtLeast) / perPixel;
    trial.size = std::max(style.size * scale, least);
    trial.minSize = least;
    trial.outlineWidth *= scale;
    trial.characterSpacing *= scale;
    trial.wrap = wrap;
    trial.shrinkToFit = true;
    trial.ellipsis = false;
    const platform::TextLayout set = shaper->Layout(label.Text(), trial, box);
    if (set.Overflows() || set.SplitsWord()) continue;
    char room[96];
    std::snprintf(room, sizeof room, "at %.1f pixels on %zu line%s", set.FontSize() * perPixel,
                  set.Lines().size(), set.Lines().size() == 1 ? "" : "s");
    return room;
  }
  return {};
}

// Reads every text drawn cut with an ellipsis: fails it, when `fail`, where its box holds it whole at a
// readable size, and with $ORVIK_CUT_TEXT_RECORD naming a file writes each there, one a line with the
// room its box has for it, and each text set wider than its box, so that they can be looked at too.
inline void ReadTheCutTexts(platform::HeadlessHost& host, const std::string& where, bool fail) {
  const glm::vec2 screen(host.ScreenSize());
  const char* record = std::getenv("ORVIK_CUT_TEXT_RECORD");
  if (record != nullptr && *record == '\0') record = nullptr;
  if (!fail && record == nullptr) return;
  screen_checks::ForEachDrawnLabel(host.GetWorld(), [&](platform::Label& label, float light,
                                                        const platform::Rect* clip) {
    if (light < 0.5F || screen_checks::ShowsNothing(label.Text())) return;
    const platform::Rect bounds = platform::RectTransform::Of(label.OwnerNode()).WorldBounds();
    platform::Rect seen = bounds.Intersect(platform::Rect{0, 0, screen.x, screen.y});
    if (clip != nullptr) seen = seen.Intersect(*clip);
    if (seen.Empty()) return;
    const auto write = [&](const std::string& what) {
      const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
      std::ofstream(record, std::ios::app)
          << (screen.x > screen.y ? "wide" : "tall") << '\t'
          << (test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "") << '\t'
          << where << '\t' << label.OwnerNode().Path() << '\t' << label.Layout().Text().plain << '\t'
          << label.Text() << '\t' << what << '\n';
    };
    if (!DrawnCut(label)) {
      // Written down only: a text set wider than its box, drawn past its edge or clipped by a mask.
      if (record != nullptr && SetWiderThanItsBox(label)) write("wider than its box");
      return;
    }
    const std::string room = RoomForTheWholeText(label, screen);
    if (record != nullptr) write(room.empty() ? "no room" : room);
    if (fail && !room.empty())
      ADD_FAILURE() << where << ": " << label.OwnerNode().Path() << " shows \"" << label.Layout().Text().plain
                    << "\" of \"" << label.Text() << "\", which its box holds whole " << room;
  });
}

// Every play test holds it of each screen it saves: no name or caption drawn there is cut short with an
// ellipsis where its box holds it whole at a readable size, on one line set smaller or on the lines its
// height takes.
inline void ExpectNoNameCutWhereItFits(platform::HeadlessHost& host, const std::string& where) {
  ReadTheCutTexts(host, where, true);
}

// Holds of the texts drawn under a node (a row of captioned buttons) that each is set within its box,
// none running past it into a border or a neighbour.
inline void ExpectTextsWithinTheirBoxes(platform::Node& under, const std::string& where) {
  for (auto* label : under.GetComponentsInChildren<platform::Label>()) {
    if (!label->OwnerNode().ActiveInHierarchy() || screen_checks::ShowsNothing(label->Text())) continue;
    EXPECT_FALSE(SetWiderThanItsBox(*label))
        << where << ": \"" << label->Text() << "\" is set wider than its box, " << label->Layout().Size().x
        << " against " << label->Rectangle().Size().x * label->LayoutScale() << ", at "
        << label->OwnerNode().Path();
  }
}

}  // namespace orvik::app::testing
