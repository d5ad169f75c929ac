// The game's text of a key, for the popups and the screens that fill their texts in code.
#pragma once

#include <string>
#include <string_view>

namespace orvik::ui::popup_texts {

// The game's text of a key; empty when the key is unknown.
std::string Localized(std::string_view key);

}  // namespace orvik::ui::popup_texts
