#pragma once

#include <functional>
#include <string_view>

namespace orvik::ui {

// Hears each text that UIHelper::Literal is given, for a check that must tell what is shown as it was
// written (what players wrote, the log) from the game's own words, which only the game's texts hold;
// none in the game.
extern std::function<void(std::string_view text)> LiteralHeard;

}  // namespace orvik::ui
