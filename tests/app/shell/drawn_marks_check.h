#pragma once

// Holds a screen's marks drawn, as the game draws them: no label shown writes an arrow, a question or an
// exclamation mark, a cross, a tick or a plus alone, and the drawn marks the screen is to show stand in it.

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"

namespace orvik::app::testing {

// Whether a label's text is one mark alone, blanks aside. A lone "-" is left out: the game writes it for
// a figure or a name there is none of, as its rules give, and an "X" is a Roman ten, a card's order.
inline bool WrittenMarkAlone(std::string_view text) {
  std::string mark;
  for (const char c : text)
    if (c != ' ') mark += c;
  static constexpr std::string_view kMarks[] = {"?", "!", "x", "+", "<", ">", "×", "✕", "✖", "✓",
                                                "✔", "−", "‹", "›", "«", "»", "←", "→", "↑", "↓",
                                                "◀", "▶", "▲", "▼", "➤", "⬅", "➡", "⬆", "⬇"};
  return std::find(std::begin(kMarks), std::end(kMarks), mark) != std::end(kMarks);
}

// Under `root`, shown: no label writes a mark alone, and an image draws each of `drawn`.
inline void ExpectMarksDrawn(platform::Node& root, std::initializer_list<std::string_view> drawn,
                             const std::string& where) {
  for (auto* label : root.GetComponentsInChildren<platform::Label>())
    if (label->OwnerNode().ActiveInHierarchy())
      EXPECT_FALSE(WrittenMarkAlone(label->Text()))
          << where << ": " << label->OwnerNode().Name() << " writes \"" << label->Text() << "\" alone";
  const auto images = root.GetComponentsInChildren<platform::CanvasImage>();
  for (const std::string_view sprite : drawn)
    EXPECT_TRUE(std::any_of(images.begin(), images.end(),
                            [&](platform::CanvasImage* image) {
                              return image->OwnerNode().ActiveInHierarchy() && image->SpriteName() == sprite;
                            }))
        << where << " draws " << sprite;
}

// No label the screen shows writes a mark alone: every play test holds it of each screen it saves.
inline void ExpectNoMarkWrittenAlone(const platform::World& world, const std::string& where) {
  for (auto* label : world.FindObjectsOfType<platform::Label>())
    if (label->OwnerNode().ActiveInHierarchy() && WrittenMarkAlone(label->Text()))
      ADD_FAILURE() << where << ": " << label->OwnerNode().Name() << " writes \"" << label->Text()
                    << "\" alone where the game draws its marks";
}

}  // namespace orvik::app::testing
