// An ascension answered by the local game server: the ritual's request and processing rebuild the
// rules' heroes, purse, souls and levels, and the next start brings what the ritual kept and reset.
#include <gtest/gtest.h>

#include "config/loot/loot_extensions.h"
#include "core/support/clicker_world.h"
#include "local_server/play_fixture.h"
#include "model/players/user_profile.h"
#include "model/profiles/player_profiles.h"
#include "model/session/clicker_session_data.h"
#include "ui/hud/abilities/dark_ritual_command.h"
#include "ui/support/ritual_fakes.h"

namespace orvik::ui {
namespace {

using config::LootType;
using generic::Quad;

class AscensionServerTest : public local_server::testing::PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    command->NetworkingNotifier = &w.h.networking;
    command->PvpItemsNotifier = &pvp;
    command->AbilitiesNotifier = &w.abilities;
    command->PlayerProfile = &player;
    command->UserProfile = &user;
    command->GameSettings = &w.settings;
    command->ValidationController = &validation;
    command->RequestController = &w.h.requests;
    command->StatisticsController = &statistics;
    command->GameplayController = &w.gameplay;
    command->RoutineExecutor = &w.h.runner;
  }
  // Puts one hero on both sides, as the game and the server both hold it.
  void Both(model::HeroData hero) {
    PutHero(hero);
    w.h.profile.ActivateHero(hero.ConfigId, hero.Level);
    w.h.profile.SetHeroGild(hero.ConfigId, hero.Gild);
  }

  core::testing::ClickerWorld w;
  framework::Notifier<model::IPVPItemsEvent> pvp;
  model::PlayerProfile player;
  model::UserProfile user;
  testing::FakeValidation validation;
  testing::CountingStatistics statistics;
  std::shared_ptr<DarkRitualCommand> command = std::make_shared<DarkRitualCommand>();
};

TEST_F(AscensionServerTest, TheNextRunKeepsTheBestLevelSoulsAndGildsAndStartsAgainFromLevelOne) {
  // A run that reached level 25 with two heroes, the second gilded three times.
  auto clicking = ActiveHero(1, 30);
  auto dps = ActiveHero(2, 40);
  dps.Gild = 3;
  Both(clicking);
  Both(dps);
  SetGold(Quad(5000));
  w.h.SetGold(Quad(5000));
  {
    local_server::RouteContext context = Direct();
    auto record = local_server::game::LoadOrCreatePlayer(context, _player.account);
    record.maxReachedLevel = 25;
    local_server::game::SavePlayer(context, record);
  }
  const std::int32_t souls = Unique(LootType::Soul);
  Grant(souls, 70);
  // The ritual is the ascension ability's, which the run's hires brought into play.
  ASSERT_NE(UnlockAscension(), 0);

  auto task = command->MakeRequest();
  auto reply = SendTask(*task);
  ASSERT_TRUE(reply.has_value()) << _lastStatus;
  ASSERT_TRUE(command->ProcessData(*reply));

  // The rules now play the new run.
  EXPECT_EQ(user.RestartsCount(), 1);
  EXPECT_EQ(w.h.profile.HeroLevel(1), 1) << "the clicking hero keeps one level";
  EXPECT_EQ(w.h.profile.HeroLevel(2), 0);
  EXPECT_FALSE(w.h.profile.IsHeroActive(2));
  EXPECT_EQ(w.h.profile.HeroGild(2), 3) << "gilds stay";
  EXPECT_EQ(w.h.Gold(), Quad(0));
  EXPECT_EQ(reply->Souls, 70);
  EXPECT_EQ(w.progress.CurrentLevel(), 1);
  EXPECT_EQ(w.progress.CurrentMaxLevel(), 1);
  EXPECT_EQ(w.progress.MaxReachedLevel(), 25);
  EXPECT_EQ(w.h.Dps(), Quad(0)) << "no hero of the new run deals damage yet";

  // The next start brings the same.
  auto session = model::ClickerSessionData::Parse(Resume());
  ASSERT_TRUE(session && session->Save && session->Save->Heroes);
  EXPECT_EQ(session->Save->Heroes->HeroLevel(1), 1);
  EXPECT_EQ(session->Save->Heroes->HeroLevel(2), 0);
  EXPECT_EQ(session->Save->Heroes->HeroGild(2), 3);
  EXPECT_EQ(session->Save->MaxReachedLevel, 25);
  EXPECT_EQ(session->Gold.Gold, Quad(0));
  EXPECT_EQ(Held(souls), 70);
  EXPECT_EQ(Gold(), Quad(0));
}

}  // namespace
}  // namespace orvik::ui
