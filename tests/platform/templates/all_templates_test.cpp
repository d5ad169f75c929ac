#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/animation/animator.h"
#include "platform/audio/audio_components.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/widget_components.h"
#include "platform/world/world_components.h"

namespace orvik::platform {
namespace {

// Every template the game ships must load; a broken one names its file, line and node here. Once
// templates use components of later libraries, this check moves to a program that installs them all.
TEST(AllTemplates, EveryTemplateUnderContentLoads) {
  InstallWidgetComponents();
  InstallAnimationComponents(ComponentRegistry::Global());
  InstallWorldComponents();
  InstallAudioComponents();
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "ORVIK_SOURCE_DIR names the checkout";
  World world;
  TemplateLibrary library(world, std::filesystem::path(source) / "content");
  for (const std::string& error : library.CheckAll()) {
    // The toolkit's own templates use its components; its tests check them with those installed.
    if (error.find("content/gui/") != std::string::npos) continue;
    if (error.find("content/ui/") != std::string::npos) continue;
    if (error.find("content/heroes/") != std::string::npos) continue;
    // The features' templates use their own components; each feature's tests check them.
    if (error.find("content/artifacts/") != std::string::npos) continue;
    if (error.find("content/craft/") != std::string::npos) continue;
    if (error.find("content/loot/") != std::string::npos) continue;
    ADD_FAILURE() << error;
  }
}

TEST(AllTemplates, TheCheckReportsEveryBrokenFile) {
  std::filesystem::path root = std::filesystem::temp_directory_path() / "orvik_check_all";
  std::filesystem::remove_all(root);
  std::filesystem::create_directories(root / "theme");
  std::filesystem::create_directories(root / "views");
  std::ofstream(root / "theme" / "styles.xml") << "<Theme><Style/></Theme>";
  std::ofstream(root / "views" / "good.xml") << "<Node/>";
  std::ofstream(root / "views" / "bad.xml") << "<Node>\n<Nothing/>\n</Node>";
  World world;
  TemplateLibrary library(world, root);
  std::vector<std::string> errors = library.CheckAll();
  ASSERT_EQ(errors.size(), 2U);
  EXPECT_EQ(errors[0], "orvik_check_all/theme/styles.xml:1: <Style>: missing field \"name\"");
  EXPECT_EQ(errors[1], "orvik_check_all/views/bad.xml:2: <Nothing>: unknown component \"Nothing\"");
  std::filesystem::remove_all(root);
}

}  // namespace
}  // namespace orvik::platform
