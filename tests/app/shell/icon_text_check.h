// What the play tests hold of a details panel's small marks: none is drawn over the text of a label,
// as a lock once stood over the description of the ability it locked.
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

// Every shown mark (a drawn "mark_" picture) under `under` stands clear of the drawn text of every shown
// label there but those inside it; returns how many marks were looked at.
inline int ExpectNoMarkOverText(platform::Node& under, std::string_view what) {
  std::vector<platform::Label*> labels;
  for (auto* label : under.GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().ActiveInHierarchy() && !label->Text().empty()) labels.push_back(label);
  int marks = 0;
  for (auto* image : under.GetComponentsInChildren<platform::CanvasImage>()) {
    if (!image->OwnerNode().ActiveInHierarchy() || !image->SpriteName().starts_with("mark_")) continue;
    ++marks;
    const platform::Rect mark = platform::RectTransform::Of(image->OwnerNode()).WorldBounds();
    for (platform::Label* label : labels) {
      bool inside = false;
      for (const platform::Node* n = &label->OwnerNode(); n != nullptr && !inside; n = n->Parent())
        inside = n == &image->OwnerNode();
      if (inside) continue;
      for (const platform::Rect& line : DrawnLines(*label)) {
        const platform::Rect common = mark.Intersect(line);
        EXPECT_FALSE(common.width > 1 && common.height > 1)
            << what << ": " << image->SpriteName() << " is drawn over \"" << label->Text() << "\"";
      }
    }
  }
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
