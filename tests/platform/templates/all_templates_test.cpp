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

// Every template the game ships parses, and the platform's own load; a broken one names its file,
// line and node here.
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
    // Templates of the libraries above use components that only those install, and their own tests
    // check them; a template of this library's folders must load with the platform's alone.
    bool ours = error.find("content/widgets/") != std::string::npos ||
                error.find("content/theme/") != std::string::npos ||
                error.find("content/animations/") != std::string::npos;
    if (ours || error.find("unknown component") == std::string::npos) ADD_FAILURE() << error;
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
