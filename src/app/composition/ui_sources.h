#pragma once

#include <cstdint>
#include <string_view>

namespace orvik::app::composition {

// Hands the shared screens' static hooks what they read of the running game: a popup shown over the
// game reports itself to the sound controller as a full-screen blocker, and the ban popup takes its
// texts from the text tables, its links from the bootstrap configuration and the player's short
// support id from the statistics; the client update popup takes the support id, the platform's warning
// and the installed version.
void InstallUiSources();

// The bank's vertical tab that the right panel's bank toggle stands for: the bank screen keeps it in
// the preferences, and the default tab until the player has chosen one.
std::int32_t CurrentBankTab();

}  // namespace orvik::app::composition
