// What the play tests hold of a discount's badge: its text, "-20%" (or a bonus's "+20%"), is drawn bold
// and outlined in the badge's dark colour, so that the sign stands out of the badge's light band rather
// than vanish into it and read as "20%" beside another badge's "-40%".
#pragma once

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "platform/canvas/label.h"
#include "platform/scene/node.h"

namespace orvik::app::testing {

// Holds every discount and bonus shown under `under`, at least `least` of them.
inline void ExpectDiscountsStandOut(platform::Node& under, int least, const std::string& what) {
  static const std::regex discount("[-+][0-9]+%");
  int shown = 0;
  for (auto* label : under.GetComponentsInChildren<platform::Label>()) {
    const std::string text(label->Text());
    if (!label->OwnerNode().ActiveInHierarchy() || !std::regex_match(text, discount)) continue;
    ++shown;
    EXPECT_GE(label->Style().outlineWidth, 1.5F)
        << what << ": \"" << text << "\" is drawn without its outline";
    EXPECT_TRUE(label->Style().bold) << what << ": \"" << text << "\" is drawn thin";
  }
  EXPECT_GE(shown, least) << what << " shows its discounts";
}

}  // namespace orvik::app::testing
