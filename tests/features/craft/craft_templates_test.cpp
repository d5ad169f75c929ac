#include <gtest/gtest.h>

#include "features/craft/install.h"
#include "ui/support/feature_templates.h"

namespace orvik::features::craft {
namespace {

// The craft screen's templates load with their components installed beside those below
// them; other features check their own.
TEST(CraftTemplates, TheCraftScreenLoads) {
  ui::testing::ExpectFeatureTemplatesLoad(InstallComponents, {"content/craft/", "content/views/craft_view"});
}

}  // namespace
}  // namespace orvik::features::craft
