#include <gtest/gtest.h>

#include <string>

#include "app/shell/play_session.h"
#include "features/battler/decks/battler_cards_panel.h"
#include "features/realms/castles/castle_render.h"
#include "features/realms/castles/castles_view.h"
#include "features/world_map/screen/world_map_ui_view.h"
#include "model/players/player_records.h"
#include "model/time/client_consts.h"
#include "model/ui/view_type.h"
#include "model/world_map/world_map_ui.h"
#include "platform/canvas/label.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/widgets/button.h"

namespace orvik::app {
namespace {

using model::ViewType;

// The realm's castles reached by taps against the local server: the castle above the world map with
// its owners, an outpost opened from its admin's plate, and the send-party panel of a clan's member
// with the horseshoes in stock.
class RealmPlay : public testing::PlaySession {
 protected:
  void LaunchInClan(glm::ivec2 screen) {
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(60));
    ASSERT_NO_FATAL_FAILURE(SetRunLevel(60));
    GrantItem(model::client_consts::loot::DarkCastleItem.ID, 3);
    auto db = Server();
    auto clan = db.Prepare(
        "INSERT INTO world_clans (id, name, prefix, description, country, emblem, privacy, min_level,"
        " min_influence, min_science, max_users, created_at) VALUES (?, 'Delvers', 'DLV', '', 'WOR',"
        " '3_2_5_7', 1, 0, 0, 0, 50, ?)");
    clan.Bind(1, kClanId).Bind(2, serverNow.Ticks());
    clan.Step();
    auto member =
        db.Prepare("INSERT INTO world_clan_members (player_id, clan_id, rank, since) VALUES (?, ?, ?, ?)");
    member.Bind(1, AccountUid())
        .Bind(2, kClanId)
        .Bind(3, static_cast<std::int64_t>(model::ClanRank::Leader))
        .Bind(4, serverNow.Ticks());
    member.Step();
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
  }
  features::realms::CastlesView* Castles() {
    return dynamic_cast<features::realms::CastlesView*>(screens->GetView(ViewType::Castles));
  }
  void Save(const std::string& name) {
    if (!platform::testing::SharedWindow()) return;
    platform::Renderer renderer;
    auto image = game->Host().Canvases().Capture(renderer, game->Host().ScreenSize(), {0, 0, 0, 1});
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(*image, name);
  }

  void PlayTheCastles(glm::ivec2 screen, const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(LaunchInClan(screen));
    Press(One(UiRoot(), "_mapButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::WorldMapUIView); }, 10));
    auto& map = *ViewNode(ViewType::WorldMapUIView).GetComponent<features::world_map::WorldMapUIView>();
    map.SmoothCenterOnCastle(10000, 1);
    auto* render = map._castleRender.Get();
    ASSERT_NE(render, nullptr);
    // The realm's castles come from the server, and the plates name their owners.
    ASSERT_TRUE(Await(
        [&] {
          auto* king = render->_userIcons[0].Get();
          return king && king->_title.Get() && !std::string(king->_title->Text()).empty() &&
                 render->OwnerNode().ActiveInHierarchy();
        },
        10));
    Frames(Settle);
    Save(name + "_map_castle");

    // The first outpost's admin opens that outpost.
    auto* plate = render->_userIcons[1].Get();
    ASSERT_NE(plate, nullptr);
    Press(*plate->OwnerNode().GetComponentInChildren<platform::Button>());
    ASSERT_TRUE(Await(
        [&] {
          return ViewActive(ViewType::Castles) && Castles() &&
                 Castles()->CurrentState.state == features::realms::CastlesState::Avanpost;
        },
        10));
    EXPECT_EQ(Castles()->CurrentState.parameter, 1);
    Frames(Settle);
    Save(name + "_outpost");

    // A member of a clan sends from there: the panel shows the horseshoes in stock.
    Press(One(ViewNode(ViewType::Castles), "_send"));
    ASSERT_TRUE(Await(
        [&] { return Castles()->CurrentState.state == features::realms::CastlesState::SendParty; }, 10));
    auto* panel = Castles()->_sendPartyRoot.Get();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Await([&] { return panel->IsActive(); }, 10));
    Frames(Settle);
    EXPECT_EQ(std::string(panel->_partyPanel->_currencyCounter->Text()), "3");
    Save(name + "_send_party");
    // Back returns to the outpost.
    Press(One(ViewNode(ViewType::Castles), "_back"));
    ASSERT_TRUE(
        Await([&] { return Castles()->CurrentState.state == features::realms::CastlesState::Avanpost; }, 10));
  }

  static constexpr const char* kClanId = "5b1e7a52-0d6c-4d3e-9a51-2f7d3c9e8a10";
};

TEST_F(RealmPlay, TheMapsCastleLeadsToAnOutpostAndItsSendPanel) {
  PlayTheCastles(Landscape, "realm_landscape");
}

TEST_F(RealmPlay, TheMapsCastleLeadsToAnOutpostAndItsSendPanelInPortrait) {
  PlayTheCastles(Portrait, "realm_portrait");
}

}  // namespace
}  // namespace orvik::app
