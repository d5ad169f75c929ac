#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "gui/widgets/gui_components.h"
#include "platform/animation/animator.h"
#include "platform/audio/audio_components.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/world/world_components.h"

namespace orvik::gui {
namespace {

// Every template under content/ loads once the toolkit's components are installed beside the
// platform's; a broken one names its file, line and node here.
TEST(AllTemplates, EveryTemplateUnderContentLoadsWithTheToolkit) {
  InstallGuiComponents();
  platform::InstallAnimationComponents(platform::ComponentRegistry::Global());
  platform::InstallWorldComponents();
  platform::InstallAudioComponents();
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "ORVIK_SOURCE_DIR names the checkout";
  platform::World world;
  platform::TemplateLibrary library(world, std::filesystem::path(source) / "content");
  for (const std::string& error : library.CheckAll()) {
    // The screens' own templates use their components; their tests check them with those installed.
    if (error.find("content/ui/") != std::string::npos) continue;
    if (error.find("content/heroes/") != std::string::npos) continue;
    // The features' templates use their own components; each feature's tests check them.
    if (error.find("content/artifacts/") != std::string::npos) continue;
    if (error.find("content/craft/") != std::string::npos) continue;
    if (error.find("content/loot/") != std::string::npos) continue;
    ADD_FAILURE() << error;
  }
}

}  // namespace
}  // namespace orvik::gui
