#include <gtest/gtest.h>

#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "platform/world/world_components.h"
#include "ui/scene/fx_manager.h"
#include "ui/ui_components.h"

namespace orvik::ui::scene {
namespace {

class FxScene {
 public:
  FxScene() {
    InstallUiComponents();
    platform::InstallWorldComponents();
    library.AddSource("t/tap", R"(<Node name="tap"/>)");
    library.AddSource("t/fx", R"(<Node><FXManager tap="t/tap" tapCrit="t/tap" tapMiss="t/tap" tapFire="t/tap"
                                   tapIce="t/tap"/></Node>)");
    host.GetWorld().CreateScene("Clicker");
    fx = library.Instantiate("t/fx", &host.GetWorld().ActiveScene().Holder()).GetComponent<FXManager>();
  }
  void Tap() { fx->PlayTapFX({10, 10}, model::TapType::Normal, config::Element::Neutral, generic::Quad(1)); }

  platform::HeadlessHost host;
  platform::TemplateLibrary library{host.GetWorld(), "no-such-folder"};
  FXManager* fx = nullptr;
};

class FxManagerTest : public ::testing::Test, public FxScene {};

TEST_F(FxManagerTest, TapEffectsAreLimitedToTheirNumberASecond) {
  fx->Initialize({config::Element::Neutral}, 10);
  Tap();
  EXPECT_EQ(fx->TapEffectsPlayed(), 0u);  // the spacing counts from the limiter's making
  host.RunFrames(1, 0.1);
  Tap();
  host.RunFrames(1, 0.05);
  Tap();
  EXPECT_EQ(fx->TapEffectsPlayed(), 1u);
  host.RunFrames(1, 0.05);
  Tap();
  EXPECT_EQ(fx->TapEffectsPlayed(), 2u);
}

TEST_F(FxManagerTest, ALimitOfZeroShowsNoTapsAndANegativeOneShowsAll) {
  fx->Initialize({config::Element::Neutral}, 0);
  host.RunFrames(10, 1);
  Tap();
  EXPECT_EQ(fx->TapEffectsPlayed(), 0u);
  FxScene other;
  other.fx->Initialize({config::Element::Neutral}, -1);
  for (int i = 0; i < 3; ++i) other.Tap();
  EXPECT_EQ(other.fx->TapEffectsPlayed(), 3u);
}

}  // namespace
}  // namespace orvik::ui::scene
