#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "features/heroes/install.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_components.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/world/world_components.h"
#include "ui/ui_components.h"

namespace orvik::features::heroes {
namespace {

// The hero screens' templates load with their components installed beside those below them; other
// features check their own.
TEST(HeroesTemplates, TheHeroScreensTemplatesLoad) {
  ui::InstallUiComponents();
  platform::InstallWorldComponents();
  platform::InstallAudioComponents();
  InstallHeroesComponents(platform::ComponentRegistry::Global());
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "ORVIK_SOURCE_DIR names the checkout";
  platform::World world;
  platform::TemplateLibrary library(world, std::filesystem::path(source) / "content");
  for (const std::string& error : library.CheckAll()) {
    if (error.find("content/heroes/") != std::string::npos ||
        error.find("content/views/heroes_view") != std::string::npos ||
        error.find("content/views/infinity_gem_view") != std::string::npos) {
      ADD_FAILURE() << error;
    }
  }
}

}  // namespace
}  // namespace orvik::features::heroes
