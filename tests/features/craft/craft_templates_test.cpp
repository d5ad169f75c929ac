#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "features/craft/install.h"
#include "platform/audio/audio_components.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/world/world_components.h"
#include "ui/ui_components.h"

namespace orvik::features::craft {
namespace {

// The craft screen's templates load with their components installed beside those below
// them; other features check their own.
TEST(CraftTemplates, TheCraftScreenLoads) {
  ui::InstallUiComponents();
  platform::InstallWorldComponents();
  platform::InstallAudioComponents();
  InstallComponents(platform::ComponentRegistry::Global());
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "ORVIK_SOURCE_DIR names the checkout";
  platform::World world;
  platform::TemplateLibrary library(world, std::filesystem::path(source) / "content");
  for (const std::string& error : library.CheckAll()) {
    if (error.find("content/craft/") != std::string::npos ||
        error.find("content/views/craft_view") != std::string::npos ||
        error.find("content/views/craft_view.xml") != std::string::npos) {
      ADD_FAILURE() << error;
    }
  }
}

}  // namespace
}  // namespace orvik::features::craft
