#pragma once
// A play session in the realm's castles against the local server: the player a member of a clan of
// his own with horseshoes in stock, the castles above the world map and their overview reached by
// taps, parties of other players stationed at the first outpost through the server's data, and a live
// siege there watched from the outpost's battle button.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string>

#include "app/shell/play_session.h"
#include "app/shell/world_map_session.h"
#include "core/gameplay/date_time_provider.h"
#include "features/battler/overlay/battler_ui.h"
#include "features/battler/replay/battle_rewinder_widget.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "features/realms/castles/castle_render.h"
#include "features/realms/castles/castle_root.h"
#include "features/realms/castles/castles_panels.h"
#include "features/realms/castles/castles_view.h"
#include "features/realms/castles/clan_battle_status.h"
#include "features/world_map/screen/world_map_ui_view.h"
#include "model/players/player_records.h"
#include "model/time/client_consts.h"
#include "model/time/date_time_provider.h"
#include "model/ui/view_type.h"
#include "platform/widgets/button.h"

namespace orvik::app::testing {

// Moves the server's clock on by each frame's time.
class ServerClockFollower : public platform::Component {
 public:
  generic::VirtualClock* clock = nullptr;
  void Update(const platform::FrameTime& time) override {
    if (clock != nullptr) clock->Advance(generic::TimeSpan::FromSeconds(time.unscaledDelta));
  }
};

class RealmSiegeSession : public WorldMapSession {
 protected:
  void LaunchInClan(glm::ivec2 screen, std::int64_t units = 0) {
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(60));
    ASSERT_NO_FATAL_FAILURE(SetRunLevel(60));
    GrantItem(model::client_consts::loot::DarkCastleItem.ID, 3);
    if (units > 0)
      for (const auto& unit : kUnits) GrantItem(unit.loot, units);
    ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Delvers", "DLV"));
    ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, AccountUid(), model::ClanRank::Leader));
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
  }

  features::realms::CastlesView* Castles() {
    return dynamic_cast<features::realms::CastlesView*>(screens->GetView(model::ViewType::Castles));
  }

  // A party of another member of the player's clan (attacking) or of the first outpost's owner
  // (defending), of `count` of each of the first `kinds` units, arriving `after` the present; the
  // realm's castles must have been made already.
  void StationAParty(std::int32_t number, bool attacking, generic::TimeSpan after, std::int64_t count,
                     std::size_t kinds = std::size(kUnits)) {
    auto db = Server();
    auto outpost = db.Prepare(
        "SELECT id, owner FROM realm_entities WHERE number = (SELECT MIN(number) + 1 FROM realm_entities)");
    ASSERT_TRUE(outpost.Step());
    const std::string entity = outpost.Text(0);
    const std::string clan = attacking ? std::string(kClanId) : outpost.Text(1);
    std::string cards = "[";
    for (std::size_t i = 0; i < kinds; ++i)
      cards += std::string(i > 0 ? "," : "") + "{\"loot_id\":" + std::to_string(kUnits[i].loot) +
               ",\"card\":{\"config_id\":" + std::to_string(kUnits[i].config) +
               ",\"count\":" + std::to_string(count) +
               ",\"unit_id\":" + std::to_string(800000 + number * 10 + static_cast<int>(i)) + "}}";
    cards += "]";
    ASSERT_NO_FATAL_FAILURE(PutRealmParty(db, {.id = std::to_string(800000 + number),
                                               .entity = entity,
                                               .account = attacking ? kAllyId : kGuardId,
                                               .clan = clan,
                                               .side = attacking ? 0 : 1,
                                               .cards = cards,
                                               .arrives = serverNow + after,
                                               .sequence = 1000 + number}));
  }

  // The first outpost's panel, from its place on the castles overview.
  void OpenTheOutpostFromTheOverview() {
    ASSERT_NO_FATAL_FAILURE(OpenTheOverview());
    auto* item = Castles()->_mainRoot->_castles[1].Get();
    ASSERT_NE(item, nullptr);
    auto* button = item->OwnerNode().GetComponent<platform::Button>();
    ASSERT_NE(button, nullptr);
    Press(*button);
    ASSERT_TRUE(Await(
        [&] {
          return Castles()->CurrentState.state == features::realms::CastlesState::Avanpost &&
                 Castles()->_castleRoot->OwnerNode().ActiveInHierarchy();
        },
        10));
    ASSERT_TRUE(Settled());
  }

  // The open outpost's siege status, once its battle button shows and takes a press that opens the
  // siege to watch.
  void AwaitAWatchableSiege(features::realms::ClanBattleStatus*& status) {
    status = Castles()->_castleRoot->_statuses.Get();
    ASSERT_NE(status, nullptr);
    ASSERT_TRUE(Await(
        [&] {
          return status->_battleButton && status->_battleButton->OwnerNode().ActiveInHierarchy() &&
                 status->_battleButton->Interactable();
        },
        10))
        << "the siege may be watched";
  }

  // From now on the server's clock moves on with the game's frames, as a real server's does beside
  // a player's game, starting where the game's clock stands: the game's clock is set to the server's
  // first, as a validation reply sets it.
  void KeepTheClocksTogether() {
    auto* provider = dynamic_cast<core::DateTimeProvider*>(container->Resolve<model::IDateTimeProvider>());
    ASSERT_NE(provider, nullptr);
    provider->OnServerTimeReceived(game->ServerClock().UtcNow(), false);
    UiRoot().AddComponent<ServerClockFollower>().clock = &game->ServerClock();
  }

  features::battler::BattlerSceneController* BattleScene() {
    return dynamic_cast<features::battler::BattlerSceneController*>(
        container->Resolve<features::battler::IBattlerSceneController>());
  }

  // The castles overview, from a tap on the castle above the world map.
  void OpenTheOverview() {
    features::realms::CastleRender* render = nullptr;
    ASSERT_NO_FATAL_FAILURE(GlideToTheCastle(render));
    // The owners' plates stand over the castle's middle, so the castle takes the press itself.
    render->_castleButton->Press();
    ASSERT_TRUE(Await(
        [&] {
          return ViewActive(model::ViewType::Castles) && Castles() &&
                 Castles()->CurrentState.state == features::realms::CastlesState::Main &&
                 Castles()->_mainRoot->OwnerNode().ActiveInHierarchy();
        },
        10));
    ASSERT_TRUE(Settled());
  }

  static constexpr const char* kClanId = "5b1e7a52-0d6c-4d3e-9a51-2f7d3c9e8a10";
  static constexpr const char* kRivalId = "9d4c2b18-6e3f-4a75-8c21-0b5e9f7a3d64";
  static constexpr const char* kAllyId = "e6a1f3c8-2b7d-4c90-8e15-4d3a9b6f2c71";
  static constexpr const char* kGuardId = "0f5b8d2e-7c4a-4e19-b36d-9a2c5e8f1b47";
  // Unit cards, which a party takes by count: skeletons, wolves, goblins and imps, a full party.
  struct Unit {
    std::int32_t config;
    std::int32_t loot;
  };
  static constexpr Unit kUnits[] = {{2001, 80}, {2002, 81}, {2003, 82}, {2004, 83}};
  // Units held of each kind, above the least a party takes.
  static constexpr std::int64_t kHeld = 60;

  // The living cards shown on the attackers' or the holders' side of the field.
  std::size_t LivingOnTheField(bool attackers) {
    const auto& cards = BattleScene()->Cards();
    const auto owners = static_cast<std::size_t>(BattleScene()->OwnersCount());
    std::size_t living = 0;
    for (std::size_t slot = 0; slot < cards.size(); ++slot)
      if (const auto& card = cards[slot];
          card && (slot < owners) == attackers && card->OwnerNode().ActiveInHierarchy() && card->Hp() > 0)
        ++living;
    return living;
  }
  // The field's slots as the scene shows them, for a failure's message.
  std::string FieldText() {
    std::string text = std::to_string(BattleScene()->Cards().size()) + " slots, " +
                       std::to_string(BattleScene()->OwnersCount()) + " attacking:";
    for (const auto& card : BattleScene()->Cards())
      text += card
                  ? " " + std::to_string(card->AnimatedSnapshot().CardID) + "/" + std::to_string(card->Hp()) +
                        (card->OwnerNode().ActiveInHierarchy() ? "" : "(hidden)")
                  : " -";
    return text;
  }
  // The round the battle screen shows, 0 while it shows none.
  std::int64_t ShownRound() {
    auto* scene = BattleScene();
    auto* ui = scene != nullptr && scene->IsShown() ? scene->BattlerUI() : nullptr;
    auto* rewinder = ui != nullptr ? ui->Rewinder() : nullptr;
    return rewinder != nullptr ? rewinder->CurrentStep() : 0;
  }

  // A live siege of the first outpost watched from its start: an ally of the player's clan besieges
  // it with one great stack of skeletons, which leaves the rest of the attackers' field free, and the
  // owner's members come to its help, so that the siege lasts; the battle screen opens from the
  // outpost's battle button with both sides on the field. `units` of each unit kind are the player's.
  void WatchALiveSiege(glm::ivec2 screen, std::int64_t units = 0) {
    ASSERT_NO_FATAL_FAILURE(LaunchInClan(screen, units));
    // The realm's castles are made by the first look at them.
    ASSERT_NO_FATAL_FAILURE(OpenTheOutpostFromTheOverview());
    ASSERT_NO_FATAL_FAILURE(Stop());
    // An ally besieges the outpost with one great stack of skeletons, which leaves the rest of the
    // attackers' field free; the owner's members come to the outpost's help, so that the siege lasts.
    ASSERT_NO_FATAL_FAILURE(StationAParty(1, true, generic::TimeSpan::FromSeconds(5), 400, 1));
    ASSERT_NO_FATAL_FAILURE(StationAParty(2, false, generic::TimeSpan::FromSeconds(5), 300, 1));
    AwayFor(generic::TimeSpan::FromSeconds(8));
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    ASSERT_NO_FATAL_FAILURE(OpenTheOutpostFromTheOverview());
    features::realms::ClanBattleStatus* status = nullptr;
    ASSERT_NO_FATAL_FAILURE(AwaitAWatchableSiege(status));
    {
      // The bar that weighs the two sides spans the row between their emblems, where across the wide
      // screen it stood a short bar in the middle of the row, far from the counts over its ends.
      ASSERT_TRUE(status->_powerSlider && status->_siegeAllyClanButton && status->_siegeEnemyClanButton);
      const auto bounds = [](platform::Node& node) {
        return platform::RectTransform::Of(node).WorldBounds();
      };
      const platform::Rect bar = bounds(status->_powerSlider->OwnerNode());
      const platform::Rect ally = bounds(status->_siegeAllyClanButton->OwnerNode());
      const platform::Rect enemy = bounds(status->_siegeEnemyClanButton->OwnerNode());
      const float between = enemy.x - ally.Right();
      EXPECT_GE(bar.x, ally.Right() - 1) << "the power bar stands right of the allies' emblem";
      EXPECT_LE(bar.Right(), enemy.x + 1) << "the power bar stands left of the enemies' emblem";
      EXPECT_GT(bar.width, 0.85F * between) << "the power bar spans the row between the emblems";
    }
    ASSERT_NO_FATAL_FAILURE(KeepTheClocksTogether());
    Press(*status->_battleButton);
    ASSERT_TRUE(Await([&] { return ShownRound() >= 1; }, 20)) << "the battle opens";
    // Both sides stand on the field: the ally's skeletons and the holders' garrison.
    ASSERT_TRUE(Await([&] { return LivingOnTheField(true) > 0 && LivingOnTheField(false) > 0; }, 20))
        << "the field shows both sides: " << FieldText();
    // The field is pictured once the curtain the battle opens under has lifted, as a player sees it: the
    // picture taken at once showed the curtain alone, black.
    ASSERT_TRUE(Await(
        [&] {
          auto* shown = BattleScene()->BattlerUI();
          return shown != nullptr && !(shown->_fadeRoot && shown->_fadeRoot->ActiveInHierarchy());
        },
        10))
        << "the curtain over the opening battle lifts";
  }
};

}  // namespace orvik::app::testing
