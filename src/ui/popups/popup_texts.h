#pragma once

#include <string>
#include <string_view>

namespace orvik::platform {
class Button;
class Label;
class Node;
}  // namespace orvik::platform

namespace orvik::ui::popup_texts {

// The game's text of a key; empty when the key is unknown.
std::string Localized(std::string_view key);
// Sets a label's text when the label is there.
void Set(platform::Label* label, std::string_view text);
// Sets the caption of a button (the first label under it).
void SetCaption(platform::Button* button, std::string_view text);
// Shows or hides a node when it is there.
void Show(platform::Node* node, bool shown);

}  // namespace orvik::ui::popup_texts
