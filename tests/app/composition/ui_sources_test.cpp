#include "app/composition/ui_sources.h"

#include <gtest/gtest.h>

#include <optional>

#include "app/bootstrap/bootstrap_config.h"
#include "app/content/game_content.h"
#include "ui/client/networking_helper.h"

namespace orvik::app {
namespace {

// The ban popup's links: the bootstrap reply's when it names them, the built-in table's otherwise.
TEST(UiSources, TheBanPopupsLinksComeFromTheBootstrapReplyThenTheBuiltInTexts) {
  composition::InstallUiSources();
  BootstrapConfig& config = GameBootstrapConfig();
  const BootstrapConfig kept = config;
  config.SupportUrl = "https://support.example/ask";
  config.TermsUrl = std::nullopt;
  EXPECT_EQ(ui::NetworkingHelper::GetSupportUrl(), "https://support.example/ask");
  EXPECT_EQ(ui::NetworkingHelper::GetTermsUrl(), "https://gloomdelver.example/terms");
  config = kept;
  ui::NetworkingHelper::SetSources({});
}

}  // namespace
}  // namespace orvik::app
