#include <gtest/gtest.h>

#include "onboarding/clicker/tiny_clicker.h"
#include "ui/support/feature_templates.h"

namespace orvik::onboarding {
namespace {

// The miniature clicker's templates load with its components installed beside those below them.
TEST(OnboardingTemplates, TheMiniatureClickersTemplatesLoad) {
  ui::testing::ExpectFeatureTemplatesLoad(InstallTinyClickerComponents, {"content/onboarding/"});
}

}  // namespace
}  // namespace orvik::onboarding
