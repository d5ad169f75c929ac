/*
 * Checks the loot templates against the real content: first that they load once their components
 * are installed, then that the theme's rarity styles end up in the rarity table. The second test
 * builds its own world and library, and needs ORVIK_SOURCE_DIR to find the content folder.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "features/loot/install.h"
#include "features/loot/rarity_styles.h"
#include "model/loot/loot_ui_data.h"
#include "platform/audio/audio_components.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/world/world_components.h"
#include "ui/support/feature_templates.h"
#include "ui/ui_components.h"

namespace orvik::features::loot {
namespace {

// The loot screens' and popups' templates load with their components installed beside those below
// them; other features check their own.
TEST(LootTemplates, TheLootScreensAndPopupsLoad) {
  ui::testing::ExpectFeatureTemplatesLoad(
      InstallComponents, {"content/loot/", "content/views/loot_view", "content/views/chest_info_view"});
}

TEST(LootTemplates, TheThemesRarityStylesFillTheRarityTable) {
  ui::InstallUiComponents();
  InstallComponents(platform::ComponentRegistry::Global());
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  ASSERT_NE(source, nullptr);
  platform::World world;
  platform::TemplateLibrary library(world, std::filesystem::path(source) / "content");
  model::LootRarity rarity;
  ASSERT_TRUE(LoadRarityStyles(library, rarity));
  for (std::int32_t id : {0, 1, 2, 3, 4, 10}) {
    auto entry = rarity.GetEntry(id);
    ASSERT_NE(entry, nullptr) << id;
    EXPECT_FALSE(entry->NameKey.empty()) << id;
    // Looks at the red channel alone. The tolerance lets an equal value pass, as 0.5 is below 0.5
    // + 1e-6.
    EXPECT_LT(entry->GetColorise().r, entry->Color.r + 1e-6F) << "a frame is never brighter than its rarity";
  }
  // The ids have a gap between 4 and 10, and an id inside it yields null, not a fallback entry.
  EXPECT_EQ(rarity.GetEntry(5), nullptr);
}

}  // namespace
}  // namespace orvik::features::loot
