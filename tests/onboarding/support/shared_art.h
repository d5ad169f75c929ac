#pragma once

#include <filesystem>
#include <system_error>

#include "gui/sprites/sprite_sources.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/templates/template_library.h"

namespace orvik::onboarding::testing {

// The theme's sprites and the game's icons (rasterised into the build folder when it has them, else
// their glyphs), added to the canvases' shared resources once a process, as the game's own start adds
// them: each load packs a new atlas that the resources keep for as long as the process runs, so a
// fixture that loaded them for every test grew by the whole art's pages each time.
inline void LoadSharedArt(platform::TemplateLibrary& library, const std::filesystem::path& content) {
  static bool loaded = false;
  if (loaded) return;
  loaded = true;
  (void)platform::LoadCanvasTheme(library, platform::CanvasResources::Shared());
  std::error_code error;
  std::filesystem::path art = std::filesystem::canonical("/proc/self/exe", error).parent_path();
  while (!art.empty() && art != art.root_path() && !std::filesystem::exists(art / "content_server" / "art"))
    art = art.parent_path();
  (void)gui::SpriteSources::Load(content, art / "content_server" / "art");
}

}  // namespace orvik::onboarding::testing
