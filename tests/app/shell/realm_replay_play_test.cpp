// A realm battle replayed by taps against the local server: three parties of the player's clan besiege
// an outpost whose garrison fills the field, the siege is fought out while the player is away, and
// the outpost's battle history replays it with both sides' queues over the field and the rewinder
// stepping back and forth.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/shell/battle_field_check.h"
#include "app/shell/caption_check.h"
#include "app/shell/play_session.h"
#include "app/shell/world_map_session.h"
#include "config/enumerations/enumerations.h"
#include "features/battler/overlay/battler_ui.h"
#include "features/battler/queue/battle_queue_component.h"
#include "features/battler/replay/battle_rewinder_widget.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "features/realms/castles/castle_render.h"
#include "features/realms/castles/castles_view.h"
#include "features/realms/history/entity_battles_history.h"
#include "features/realms/requests/realm_requests.h"
#include "features/world_map/screen/world_map_ui_view.h"
#include "model/missions/mission_id.h"
#include "model/players/player_records.h"
#include "model/players/user_profile.h"
#include "model/time/client_consts.h"
#include "model/ui/view_type.h"
#include "net/requests/request_controller.h"
#include "platform/canvas/canvas.h"
#include "platform/widgets/button.h"
#include "ui/screens/screen_manager.h"

namespace orvik::app {
namespace {

using model::ViewType;

class RealmReplayPlay : public testing::WorldMapSession {
 protected:
  static constexpr const char* kClanId = "7c2d9e14-3b5a-4f61-8d20-6a9e1f4b7c30";
  // Skeletons, wolves, goblins and imps: a full party each time.
  static constexpr std::int32_t kUnitLoot[] = {80, 81, 82, 83};
  static constexpr std::int32_t kUnitConfig[] = {2001, 2002, 2003, 2004};
  static constexpr std::int64_t kPerParty = 20;
  // Parties a side for a siege of well over a hundred and fifty steps.
  static constexpr std::int32_t kLongSiegeParties = 40;
  // The attackers arrive after the minute's march, which starts the siege's first step; the defenders'
  // help comes before the second, while the garrison still fills its field.
  static inline const generic::TimeSpan kReinforcedAfter = generic::TimeSpan::FromSeconds(65);
  static constexpr const char* kDefenderId = "3f8a6c21-9d4e-4b7a-a150-8e2c6d9b4f17";
  static constexpr const char* kAllyId = "b0c4e7d2-5a19-4e86-9f3b-71d2a8c5e046";
  // The game's seconds a replayed step is given: a step of a full field plays its round in about
  // thirteen.
  static constexpr double kSecondsAStep = 60;

  void LaunchInClan() {
    ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(60));
    ASSERT_NO_FATAL_FAILURE(SetRunLevel(60));
    GrantItem(model::client_consts::loot::DarkCastleItem.ID, 3);
    for (std::int32_t loot : kUnitLoot) GrantItem(loot, 3 * kPerParty);
    ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Besiegers", "BSG", "2_4_1_6"));
    ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, AccountUid(), model::ClanRank::Leader));
    ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  }

  features::realms::CastlesView* Castles() {
    return dynamic_cast<features::realms::CastlesView*>(screens->GetView(ViewType::Castles));
  }

  // The first outpost, opened from its plate over the world map's castle.
  void OpenTheOutpost() {
    features::realms::CastleRender* render = nullptr;
    ASSERT_NO_FATAL_FAILURE(GlideToTheCastle(render, 1));
    Press(*render->_userIcons[1]->OwnerNode().GetComponentInChildren<platform::Button>());
    ASSERT_TRUE(Await(
        [&] {
          return ViewActive(ViewType::Castles) && Castles() &&
                 Castles()->CurrentState.state == features::realms::CastlesState::Avanpost;
        },
        10));
    ASSERT_TRUE(Settled());
  }

  std::string OutpostId() {
    auto db = Server();
    auto row = db.Prepare("SELECT id FROM realm_entities WHERE number = 1");
    return row.Step() ? row.Text(0) : std::string();
  }
  // The steps of the outpost's finished siege; 0 while none has ended.
  std::int64_t SiegeSteps() {
    auto db = Server();
    auto row = db.Prepare("SELECT MAX(steps) FROM realm_sieges");
    return row.Step() ? row.Int(0) : 0;
  }

  // A party of another member of the outpost's clan that comes to its help once the siege runs: the
  // cards a battle starts with all stand on the field, and those that come later queue up.
  void StationADefence(const std::string& outpost, std::int32_t number) {
    ASSERT_NO_FATAL_FAILURE(StationAParty(outpost, number, false, kReinforcedAfter));
  }
  // A party of another member of the player's clan (attacking) or of the outpost's (defending),
  // arriving `after` the present.
  void StationAParty(const std::string& outpost, std::int32_t number, bool attacking,
                     generic::TimeSpan after) {
    auto db = Server();
    auto owner = db.Prepare("SELECT owner FROM realm_entities WHERE id = ?");
    owner.Bind(1, outpost);
    ASSERT_TRUE(owner.Step());
    const std::string clan = attacking ? std::string(kClanId) : owner.Text(0);
    std::string cards = "[";
    for (std::int32_t i = 0; i < 4; ++i)
      cards += std::string(i > 0 ? "," : "") + "{\"loot_id\":" + std::to_string(kUnitLoot[i]) +
               ",\"card\":{\"config_id\":" + std::to_string(kUnitConfig[i]) +
               ",\"count\":" + std::to_string(kPerParty) +
               ",\"unit_id\":" + std::to_string(900000 + number * 10 + i) + "}}";
    cards += "]";
    ASSERT_NO_FATAL_FAILURE(PutRealmParty(db, {.id = std::to_string(900000 + number),
                                               .entity = outpost,
                                               .account = attacking ? kAllyId : kDefenderId,
                                               .clan = clan,
                                               .side = attacking ? 0 : 1,
                                               .cards = cards,
                                               .arrives = serverNow + after,
                                               .sequence = 1000 + number}));
  }

  // A party of every kind of unit, sent as the send panel sends it.
  void SendAParty(const std::string& outpost) {
    auto* requests = container->Resolve<features::realms::INetworkingRealmRequests>();
    auto* controller = container->Resolve<net::IRequestController>();
    ASSERT_NE(requests, nullptr);
    ASSERT_NE(controller, nullptr);
    std::string party = "[";
    for (std::int32_t loot : kUnitLoot)
      party += (party.size() > 1 ? "," : "") + std::string("[") + std::to_string(loot) + "," +
               std::to_string(kPerParty) + "]";
    party += "]";
    const std::int64_t before = PartiesOnTheWay();
    auto task = requests->SendParty(model::MissionId::Realm(outpost, config::RealmEntityType::DarkCastle),
                                    container->Resolve<model::IUserProfile>()->RealmId(), party);
    net::Send(task, *controller, net::RequestSpinner::None);
    ASSERT_TRUE(Await([&] { return PartiesOnTheWay() == before + 1; }, 10)) << "the party is on its way";
  }

  features::battler::BattlerSceneController* Scene() {
    return dynamic_cast<features::battler::BattlerSceneController*>(
        container->Resolve<features::battler::IBattlerSceneController>());
  }
  features::battler::BattlerUI* Overlay() { return Scene() ? Scene()->BattlerUI() : nullptr; }
  features::battler::BattleRewinderWidget* Rewinder() { return Overlay() ? Overlay()->Rewinder() : nullptr; }

  // The rewinder fades out when left alone: a tap on the battle brings it back before its button is
  // pressed, once the button has rested from its last press.
  void PressOnRewinder(platform::Button& button) {
    auto& rewinder = *Rewinder();
    ASSERT_TRUE(Await([&] { return !rewinder.Hiding(); }, 5));
    if (rewinder._cGroup->Alpha() == 0) TapOn(button.OwnerNode());
    ASSERT_TRUE(Await([&] { return rewinder._cGroup->Alpha() == 1 && !rewinder.Hiding(); }, 5))
        << "the rewinder shows";
    ASSERT_TRUE(Await([&] { return button.Interactable(); }, 5)) << "the button rests";
    Press(button);
  }

  // Plays the game on in frames of a tenth of a second until `done` holds, for at most `seconds` of
  // the game's time, however long the machine takes over them: a replay plays its steps one after the
  // other on the game's clock, with nothing to wait for from the server's, and a step takes its
  // seconds whatever the frames' length.
  bool PlayOn(const std::function<bool()>& done, double seconds) {
    constexpr double kLongFrame = 0.1;
    for (double played = 0; !done(); played += kLongFrame) {
      if (played >= seconds) return false;
      game->Host().RunFrames(1, kLongFrame);
    }
    return true;
  }
};

TEST_F(RealmReplayPlay, AFoughtSiegeReplaysFromTheHistoryWithBothQueuesAndTheRewinderStepsBackAndForth) {
  ASSERT_NO_FATAL_FAILURE(LaunchInClan());
  // The realm's castles are made by the first look at them.
  ASSERT_NO_FATAL_FAILURE(OpenTheOutpost());
  const std::string outpost = OutpostId();
  ASSERT_FALSE(outpost.empty());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(StationADefence(outpost, 1));
  ASSERT_NO_FATAL_FAILURE(StationADefence(outpost, 2));
  // An ally's party comes after the player's two have filled the attackers' field, and queues.
  ASSERT_NO_FATAL_FAILURE(StationAParty(outpost, 3, true, kReinforcedAfter));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  // Two attacking parties, which fill the attackers' field, and two parties of help for the
  // garrison, queueing as they come.
  ASSERT_NO_FATAL_FAILURE(SendAParty(outpost));
  ASSERT_NO_FATAL_FAILURE(SendAParty(outpost));

  // The siege is fought out while the player is away.
  ASSERT_NO_FATAL_FAILURE(Stop());
  AwayFor(generic::TimeSpan::FromHours(6));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenTheOutpost());
  const std::int64_t steps = SiegeSteps();
  ASSERT_GE(steps, 4) << "the siege was fought over several steps";

  // The outpost's log lists the siege, and its replay button takes the game into the battle.
  Press(One(ViewNode(ViewType::Castles), "_log"));
  platform::Button* replay = nullptr;
  ASSERT_TRUE(Await(
      [&] {
        for (auto* row : ViewNode(ViewType::Castles)
                             .GetComponentsInChildren<features::realms::EntityBattlesHistoryUIItem>())
          if (row->OwnerNode().ActiveInHierarchy() && row->_replayButton &&
              row->_replayButton->OwnerNode().ActiveInHierarchy())
            replay = row->_replayButton->OwnerNode().GetComponent<platform::Button>();
        return replay != nullptr;
      },
      10))
      << "the siege offers its replay";
  ASSERT_TRUE(Settled());
  {
    // The replay's button says what it does, where its crossed swords alone read as a close.
    bool captioned = false;
    for (auto* label : replay->OwnerNode().GetComponentsInChildren<platform::Label>())
      captioned = captioned || (label->Text() == "Watch" && label->OwnerNode().ActiveInHierarchy());
    EXPECT_TRUE(captioned) << "the replay's button is captioned";
  }
  Save("realm_replay_history");
  Press(*replay);

  ASSERT_TRUE(Await([&] { return Scene() && Scene()->IsShown() && Rewinder() && Rewinder()->Active(); }, 20))
      << "the replay shows the battle with its rewinder";
  auto* attackers = Overlay()->_attackerQueue.Get();
  auto* defenders = Overlay()->_defenderQueue.Get();
  ASSERT_NE(attackers, nullptr);
  ASSERT_NE(defenders, nullptr);
  ASSERT_TRUE(Await([&] { return attackers->Count() > 0 && defenders->Count() > 0; }, 20))
      << "each side's queue holds the cards waiting for the field: " << attackers->Count() << " and "
      << defenders->Count() << " at step " << Rewinder()->CurrentStep() << " of " << steps;
  EXPECT_TRUE(attackers->OwnerNode().ActiveInHierarchy());
  EXPECT_TRUE(defenders->OwnerNode().ActiveInHierarchy());
  EXPECT_EQ(Rewinder()->StepsCount(), steps);
  ASSERT_TRUE(Settled());
  Save("realm_replay_queues");
  // The field's cards read whole beside the rewinder, which stands under them.
  testing::ExpectTheFieldReadable(testing::CardsOnTheField(*Scene(), game->Host().ScreenSize()),
                                  game->Host().ScreenSize(), 85, 22, 0, static_cast<float>(Landscape.y),
                                  testing::OverlayBoxes(*Overlay()), "realm_replay");

  // Paused, the rewinder moves two steps on and one back.
  auto& rewinder = *Rewinder();
  ASSERT_TRUE(Await([&] { return rewinder.CurrentStep() >= 1; }, 10));
  ASSERT_NO_FATAL_FAILURE(PressOnRewinder(*rewinder._pauseButton));
  ASSERT_TRUE(rewinder.Paused());
  const std::int64_t from = rewinder.CurrentStep();
  ASSERT_LE(from + 2, steps);
  ASSERT_NO_FATAL_FAILURE(PressOnRewinder(*rewinder._stepForward));
  EXPECT_EQ(rewinder.CurrentStep(), from + 1) << "forward, a step at a time";
  ASSERT_NO_FATAL_FAILURE(PressOnRewinder(*rewinder._stepForward));
  EXPECT_EQ(rewinder.CurrentStep(), from + 2);
  ASSERT_NO_FATAL_FAILURE(PressOnRewinder(*rewinder._stepBackward));
  EXPECT_EQ(rewinder.CurrentStep(), from + 1) << "and back";
  ASSERT_TRUE(Settled());
  EXPECT_EQ(rewinder.CurrentStep(), from + 1) << "paused, the replay stays on the step it was sent to";
  EXPECT_EQ(std::string(rewinder._stepTxt->Text()), std::to_string(from + 1));
  EXPECT_TRUE(testing::CaptionedBeside(rewinder.OwnerNode(), "Step", rewinder._stepTxt->OwnerNode()))
      << "the step's number says what it counts";
  Save("realm_replay_rewound");

  // Played on and sent back past the start with the big step, the replay stops at the first step,
  // fetches the battle again from there and plays every step in order to the end.
  ASSERT_NO_FATAL_FAILURE(PressOnRewinder(*rewinder._pauseButton));
  ASSERT_FALSE(rewinder.Paused());
  ASSERT_NO_FATAL_FAILURE(PressOnRewinder(*rewinder._stepBackward10));
  EXPECT_EQ(rewinder.CurrentStep(), 1);
  std::vector<std::int64_t> shown;
  ASSERT_TRUE(PlayOn(
      [&] {
        if (shown.empty() || shown.back() != rewinder.CurrentStep()) shown.push_back(rewinder.CurrentStep());
        return rewinder.CurrentStep() == steps;
      },
      steps * kSecondsAStep))
      << "the replay plays on to the last step: step " << rewinder.CurrentStep() << " of " << steps;
  ASSERT_GE(shown.size(), 2U);
  EXPECT_EQ(shown[0], 1);
  EXPECT_EQ(shown[1], 2) << "it plays on from the first step";
  EXPECT_TRUE(std::is_sorted(shown.begin(), shown.end())) << "in order";
  EXPECT_TRUE(Scene()->IsShown());
}

// A siege of many parties on both sides, fought out while the player is away, replayed from its first
// step and sent on to its hundred and fiftieth by the rewinder's big step: the server gives at most a
// window of steps at a time, so the steps on the way are fetched as the rewinder asks for them.
TEST_F(RealmReplayPlay, ALongSiegeReplayedFromItsFirstStepIsRewoundToItsHundredAndFiftieth) {
  constexpr std::int64_t kWanted = 150;
  ASSERT_NO_FATAL_FAILURE(LaunchInClan());
  ASSERT_NO_FATAL_FAILURE(OpenTheOutpost());
  const std::string outpost = OutpostId();
  ASSERT_FALSE(outpost.empty());
  ASSERT_NO_FATAL_FAILURE(Stop());
  for (std::int32_t number = 1; number <= kLongSiegeParties; ++number) {
    ASSERT_NO_FATAL_FAILURE(StationAParty(outpost, 2 * number, true, generic::TimeSpan::FromSeconds(5)));
    ASSERT_NO_FATAL_FAILURE(StationAParty(outpost, 2 * number + 1, false, kReinforcedAfter));
  }
  AwayFor(generic::TimeSpan::FromHours(12));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(OpenTheOutpost());
  const std::int64_t steps = SiegeSteps();
  ASSERT_GT(steps, kWanted) << "the siege was long";

  Press(One(ViewNode(ViewType::Castles), "_log"));
  platform::Button* replay = nullptr;
  const auto findReplay = [&] {
    replay = nullptr;
    for (auto* row :
         ViewNode(ViewType::Castles).GetComponentsInChildren<features::realms::EntityBattlesHistoryUIItem>())
      if (row->OwnerNode().ActiveInHierarchy() && row->_replayButton &&
          row->_replayButton->OwnerNode().ActiveInHierarchy())
        replay = row->_replayButton->OwnerNode().GetComponent<platform::Button>();
    return replay != nullptr;
  };
  ASSERT_TRUE(Await(findReplay, 10));
  // The history's panel takes the height of its rows once they are laid out: the replay is tapped where
  // it comes to rest, as a player's finger would.
  ASSERT_TRUE(Settled());
  ASSERT_TRUE(findReplay());
  Press(*replay);
  ASSERT_TRUE(Await([&] { return Scene() && Scene()->IsShown() && Rewinder() && Rewinder()->Active(); }, 20));
  auto& rewinder = *Rewinder();
  EXPECT_EQ(rewinder.StepsCount(), steps);
  ASSERT_TRUE(Await([&] { return rewinder.CurrentStep() >= 1; }, 10));
  ASSERT_NO_FATAL_FAILURE(PressOnRewinder(*rewinder._pauseButton));
  ASSERT_TRUE(rewinder.Paused());
  ASSERT_LT(rewinder.CurrentStep(), 11) << "the replay begins at its first steps";

  // Ten steps a press up to the wanted one's ten, then a step at a time. A press the rewinder did not
  // take, as it began to fade out, is pressed again.
  const auto stepOn = [&](platform::Button& button, std::int64_t by) {
    const std::int64_t before = rewinder.CurrentStep();
    for (int attempt = 0; attempt < 3; ++attempt) {
      ASSERT_NO_FATAL_FAILURE(PressOnRewinder(button));
      if (Await([&] { return rewinder.CurrentStep() != before; }, 5)) break;
    }
    ASSERT_EQ(rewinder.CurrentStep(), before + by) << "from " << before;
  };
  // The queues wait beside the field of the step it shows, at once: the units a count says wait stand
  // in its row, where the row stood empty under the first step's count of 156 until the chosen step
  // had been fetched and played.
  auto* attackers = Overlay()->_attackerQueue.Get();
  ASSERT_NE(attackers, nullptr);
  ASSERT_NO_FATAL_FAILURE(stepOn(*rewinder._stepForward10, 10));
  ASSERT_GT(attackers->Count(), 0);
  EXPECT_TRUE(attackers->Cards().front().d.has_value())
      << attackers->Count() << " wait at step " << rewinder.CurrentStep() << " over an empty row";
  Save("realm_replay_step_11");
  while (rewinder.CurrentStep() + 10 <= kWanted)
    ASSERT_NO_FATAL_FAILURE(stepOn(*rewinder._stepForward10, 10));
  while (rewinder.CurrentStep() < kWanted) ASSERT_NO_FATAL_FAILURE(stepOn(*rewinder._stepForward, 1));
  EXPECT_EQ(rewinder.CurrentStep(), kWanted);
  ASSERT_TRUE(Settled());
  EXPECT_EQ(rewinder.CurrentStep(), kWanted) << "paused, the replay stays on the step it was sent to";
  EXPECT_EQ(std::string(rewinder._stepTxt->Text()).find(std::to_string(kWanted)) != std::string::npos, true)
      << rewinder._stepTxt->Text();
  Save("realm_replay_step_150");
}

}  // namespace
}  // namespace orvik::app
