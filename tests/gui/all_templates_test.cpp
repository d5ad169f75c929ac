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
    // The screens' and features' templates use components that only they install, and their own
    // tests check them; the toolkit's folders and the galleries must load with the toolkit alone.
    bool ours = error.find("content/gui/") != std::string::npos ||
                error.find("content/widgets/") != std::string::npos ||
                error.find("content/theme/") != std::string::npos ||
                error.find("content/gallery.xml") != std::string::npos ||
                error.find("content/gallery_") != std::string::npos;
    if (ours || error.find("unknown component") == std::string::npos) ADD_FAILURE() << error;
  }
}

}  // namespace
}  // namespace orvik::gui
