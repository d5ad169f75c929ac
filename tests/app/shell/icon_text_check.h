// What the play tests hold of the screen's small marks: none is drawn over the text of a label where a
// player sees both, as a lock once stood over the description of the ability it locked.
#pragma once

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"

namespace orvik::platform {
class HeadlessHost;
}

namespace orvik::app::testing {

// The world rectangles of the lines a label draws: its set text, not its box.
inline std::vector<platform::Rect> DrawnLines(platform::Label& label) {
  std::vector<platform::Rect> out;
  const platform::Rect box = platform::RectTransform::Of(label.OwnerNode()).WorldBounds();
  const glm::vec2 size = label.Rectangle().Size() * label.LayoutScale();
  if (size.x <= 0 || size.y <= 0) return out;
  const float across = box.width / size.x, down = box.height / size.y;
  // The layout's origin is the box's top left corner, y up.
  for (const platform::PlacedLine& line : label.Layout().Lines()) {
    const float top = box.Top() + (line.baseline + line.ascent) * down;
    const float foot = box.Top() + (line.baseline - std::abs(line.descent)) * down;
    out.push_back({box.x + line.left * across, foot, line.width * across, top - foot});
  }
  return out;
}

// Whether an image is a mark: a small picture set on or beside what it marks, a "mark_" picture or a
// badge, a dot or a counter drawn on the "badge" picture.
inline bool IsMark(const platform::CanvasImage& image) {
  return image.SpriteName().starts_with("mark_") || image.SpriteName() == "badge";
}

// A mark drawn over a text, where a player sees both.
struct MarkOverText {
  std::string mark;   // the mark's picture and path
  std::string label;  // the label's path
  std::string text;
  int pixels = 0;  // where the mark and the text are both seen
};

// The marks that the screen's canvases drew at their last build over the drawn lines of a label, each
// with the label, where a player sees in the same pixels both the mark (the text left out) and the text
// (the mark left out): what is drawn later over either of them, a panel or a dialog, the masks and
// scroll views that clip them, hidden and faded nodes and a picture's own clear pixels all count as
// the screen draws them. A label drawn wholly within a mark is its own, a counter's number. Only what
// stands under `under` is read when it is given. `marks`, when given, learns how many marks were drawn
// there. Without GL nothing is seen, and none is found.
std::vector<MarkOverText> MarksOverText(platform::HeadlessHost& host, const platform::Node* under = nullptr,
                                        int* marks = nullptr);

// Every play test holds of each screen it saves and taps that no mark stands over a text.
void ExpectNoMarkOverTextOnScreen(platform::HeadlessHost& host, const std::string& where);

// Every mark drawn under `under` stands clear of the drawn text of every label there; returns how many
// marks were looked at.
inline int ExpectNoMarkOverText(platform::HeadlessHost& host, platform::Node& under, std::string_view what) {
  int marks = 0;
  for (const MarkOverText& found : MarksOverText(host, &under, &marks))
    ADD_FAILURE() << what << ": " << found.mark << " is drawn over \"" << found.text << "\" (" << found.label
                  << ", " << found.pixels << " pixels)";
  return marks;
}

// Every shown label under `under` that writes the mark `sprite` in its text draws that one mark at least
// `scale` times its text's size, so that the mark stands out beside the count it prices; returns how
// many labels write it.
inline int ExpectTheTextsMarkStandsOut(platform::Node& under, std::string_view sprite, float scale,
                                       std::string_view what) {
  const std::string written = "<sprite=\"" + std::string(sprite) + "\"";
  int marks = 0;
  for (auto* label : under.GetComponentsInChildren<platform::Label>()) {
    if (!label->OwnerNode().ActiveInHierarchy() || label->Text().find(written) == std::string_view::npos)
      continue;
    ++marks;
    const platform::TextLayout& drawn = label->Layout();
    if (drawn.Sprites().size() != 1 || drawn.Glyphs().empty()) {
      ADD_FAILURE() << what << ": \"" << label->Text() << "\" draws " << drawn.Sprites().size()
                    << " marks and " << drawn.Glyphs().size() << " glyphs";
      continue;
    }
    EXPECT_GE(drawn.Sprites()[0].rect.height, drawn.Glyphs()[0].size * scale)
        << what << ": the " << sprite << " mark stands larger than the count";
  }
  return marks;
}

}  // namespace orvik::app::testing
