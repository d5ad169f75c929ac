// The server's offers played by taps in the store edition: the HUD's offers button shows while the
// server has an offer, and opens the offers, in the tall layout over the game and in the wide one on
// the wide bank's offers tab; the discounted crate of bottles bought from its cell and the purchase
// confirmation pays at the store's checkout and gives its bottles, still there after a restart.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "app/shell/play_session.h"
#include "generic/numbers/quad.h"
#include "model/loot/loot_helper.h"
#include "model/ui/view_type.h"
#include "net/session/split.h"
#include "platform/canvas/label.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/widgets/button.h"

namespace orvik::app {
namespace {

using model::ViewType;

constexpr std::int32_t Bottles = 10;

class ServerOffersPlay : public testing::PlaySession, public ::testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    PlaySession::SetUp();
    ::setenv("GLOOMDELVER_STORE_EDITION", "1", 1);
    ::setenv("GLOOMDELVER_STORE_OUTCOME", "pay", 1);
  }
  void TearDown() override {
    ::unsetenv("GLOOMDELVER_STORE_EDITION");
    ::unsetenv("GLOOMDELVER_STORE_OUTCOME");
    net::Split::SetStoreEdition(false);
    PlaySession::TearDown();
  }
  bool Wide() const { return GetParam(); }
  glm::ivec2 Screen() const { return Wide() ? Landscape : Portrait; }
  generic::Quad Held(std::int32_t id) {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), id);
  }
  static platform::Node* Named(platform::Node& under, std::string_view name) {
    if (under.Name() == name && under.ActiveInHierarchy()) return &under;
    for (std::size_t i = 0; i < under.ChildCount(); ++i)
      if (auto* found = Named(under.Child(i), name)) return found;
    return nullptr;
  }
  static std::string TextOf(platform::Node& under, std::string_view name) {
    platform::Node* node = Named(under, name);
    auto* label = node ? node->GetComponent<platform::Label>() : nullptr;
    return label ? std::string(label->Text()) : std::string();
  }
  void Look(const std::string& what) {
    if (!platform::testing::SharedWindow()) return;
    platform::Renderer renderer;
    auto image = game->Host().Canvases().Capture(renderer, game->Host().ScreenSize(), {0, 0, 0, 1});
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(*image, what);
  }
};

TEST_P(ServerOffersPlay, TheHudsOffersButtonOpensTheOffersWhoseCrateIsBoughtAtTheCheckout) {
  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  const generic::Quad bottles = Held(Bottles);

  platform::Node& hud = ViewNode(ViewType::GameHUDView);
  ASSERT_TRUE(Await([&] { return Named(hud, "_serverOffersRoot") != nullptr; }, 20))
      << "the HUD shows its offers button while the server has an offer";
  Frames(Settle);
  platform::Node* offersButton = nullptr;
  for (auto* button : Named(hud, "_serverOffersRoot")->GetComponentsInChildren<platform::Button>())
    if (button->OwnerNode().ActiveInHierarchy()) offersButton = &button->OwnerNode();
  ASSERT_NE(offersButton, nullptr);
  TapOn(*offersButton);

  const ViewType offers = Wide() ? ViewType::LandscapeBankView : ViewType::ServerOffersView;
  ASSERT_TRUE(
      Await([&] { return ViewActive(offers) && Named(ViewNode(offers), "_buyButton") != nullptr; }, 10))
      << "the offers open with the crate's cell";
  Frames(Settle);
  EXPECT_EQ(TextOf(ViewNode(offers), "_title"), "Bottles at a Bargain");
  EXPECT_EQ(TextOf(ViewNode(offers), "_discount"), "-20%");
  EXPECT_FALSE(TextOf(ViewNode(offers), "_curPrice").empty()) << "the store's price";
  ASSERT_NO_FATAL_FAILURE(Look(Wide() ? "server_offers_wide" : "server_offers_tall"));

  Press(One(ViewNode(offers), "_buyButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::PurchaseConfirmation); }, 10))
      << "the offer asks to be confirmed";
  Frames(Settle);
  ASSERT_NO_FATAL_FAILURE(Look(Wide() ? "server_offer_confirm_wide" : "server_offer_confirm_tall"));
  Press(One(ViewNode(ViewType::PurchaseConfirmation), "_priceButtonFace"));
  ASSERT_TRUE(Await([&] { return Held(Bottles) == bottles + generic::Quad(300); }, 30))
      << "the checkout pays and the crate's bottles come";
  EXPECT_TRUE(Await([&] { return !ViewActive(ViewType::PurchaseConfirmation); }, 10));
  ASSERT_NO_FATAL_FAILURE(Stop());

  ASSERT_NO_FATAL_FAILURE(Launch(Screen()));
  EXPECT_EQ(Held(Bottles), bottles + generic::Quad(300)) << "the server kept them, once";
}

INSTANTIATE_TEST_SUITE_P(Layouts, ServerOffersPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::app
