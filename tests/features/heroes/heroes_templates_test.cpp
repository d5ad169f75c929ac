#include <gtest/gtest.h>

#include "features/heroes/install.h"
#include "ui/support/feature_templates.h"

namespace orvik::features::heroes {
namespace {

// The hero screens' templates load with their components installed beside those below them; other
// features check their own.
TEST(HeroesTemplates, TheHeroScreensTemplatesLoad) {
  ui::testing::ExpectFeatureTemplatesLoad(
      InstallHeroesComponents,
      {"content/heroes/", "content/views/heroes_view", "content/views/infinity_gem_view"});
}

}  // namespace
}  // namespace orvik::features::heroes
