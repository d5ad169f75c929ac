#pragma once

namespace orvik::platform {
class Button;
}  // namespace orvik::platform

namespace orvik::gui {
class ActionButton;
}  // namespace orvik::gui

namespace orvik::ui {

// The one rule of the arrows that page a list, a row of tabs or a set of pages: an arrow stands while it
// leads somewhere and is gone where it leads nowhere, at the list's end or with nothing to page. A gone
// arrow cannot be pressed, is not drawn and lets taps through, and it keeps its place, so that what stands
// between two arrows does not move as one of them goes.
void ShowPagingArrow(platform::Button* arrow, bool leads);
void ShowPagingArrow(gui::ActionButton* arrow, bool leads);
// Whether the arrow stands: shown, and not faded out of sight by the rule.
bool PagingArrowShown(const platform::Button& arrow);

}  // namespace orvik::ui
