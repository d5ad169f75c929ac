#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/templates/template_library.h"

namespace orvik::platform {
namespace {

// Every template the game ships must load; a broken one names its file, line and node here.
TEST(AllTemplates, EveryTemplateUnderContentLoads) {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  ASSERT_NE(source, nullptr) << "ORVIK_SOURCE_DIR names the checkout";
  std::filesystem::path content = std::filesystem::path(source) / "content";
  World world;
  TemplateLibrary library(world, content);
  if (std::filesystem::exists(content / "theme" / "styles.xml")) library.LoadTheme();
  for (const std::string& name : library.ListTemplates()) {
    if (name == "theme/styles") continue;
    try {
      library.Get(name);
    } catch (const TemplateError& error) {
      ADD_FAILURE() << error.what();
    }
  }
}

}  // namespace
}  // namespace orvik::platform
