// The clicker's long game over a week, as a player far into his first run plays it: he descends from the
// ascension's question, which moves his inactive souls into his souls and restarts the run, his clan
// reads it in its news, and across restarts, a day's end and a week's end the souls, the run and the
// count of his ascensions stay as the descent left them, each once.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/shell/play_session.h"
#include "app/shell/portrait_check.h"
#include "app/shell/stops_counted.h"
#include "framework/events/notifier.h"
#include "generic/numbers/quad.h"
#include "generic/time/time_span.h"
#include "model/artifacts/artifacts_profile.h"
#include "model/events/event_groups.h"
#include "model/loot/loot_helper.h"
#include "model/players/player_records.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/ui/view_type.h"
#include "platform/scene/node.h"
#include "ui/hud/abilities/ascension_popup.h"
#include "ui/hud/left_buttons.h"

namespace orvik::app {
namespace {

constexpr const char* kClanId = "7c2e4a90-3b1d-4f6e-a5c8-00000000a10c";
// The souls, and the inactive souls that an ascension wakes.
constexpr std::int32_t Souls = 30;
constexpr std::int32_t InactiveSouls = 38;
// The hero whose tenth level opens the descent.
constexpr std::int32_t Gravecall = 25;
// An artifact that raises the tap damage, which a descent leaves with its owner.
constexpr std::int32_t TapArtifact = 20007;

class ClickerWeeksPlay : public testing::PlaySession {
 protected:
  model::IUserProfile* User() { return container->Resolve<model::IUserProfile>(); }
  generic::Quad Held(std::int32_t lootId) {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), lootId);
  }
  // The artifact's level as the game holds it; 0 when it holds none.
  std::int32_t ArtifactLevel(std::int32_t id) {
    const auto* artifact = container->Resolve<model::IArtifactsProfile>()->Item(id);
    return artifact != nullptr ? artifact->Level : 0;
  }
  framework::INotifier<model::INetworkingEvent>* Networking() {
    return container->Resolve<framework::INotifier<model::INetworkingEvent>>();
  }
  // The clan chat's lines of that type.
  int NewsLines(std::string_view type) {
    auto db = Server();
    auto rows = db.Prepare("SELECT message FROM chat_messages WHERE chat_id = ?");
    rows.Bind(1, std::string("CL-") + kClanId);
    int count = 0;
    while (rows.Step()) count += rows.Text(0).find(type) != std::string::npos ? 1 : 0;
    return count;
  }
  // The ascension's question, opened from the shortcut list, its part `part` showing.
  ui::AscensionPopup* Ask(std::string_view part) {
    ui::LeftButton* ascend = ShowShortcut(ui::ShortcutButtonType::Ascend);
    if (ascend == nullptr) return nullptr;
    TapOn(ascend->OwnerNode());
    EXPECT_TRUE(Await([&] { return ViewActive(model::ViewType::AbilitiesView); }, 5));
    auto* question = ViewNode(model::ViewType::AbilitiesView)
                         .GetComponentInChildren<ui::AscensionPopup>(platform::Search::IncludeInactive);
    if (question == nullptr || !Await([&] { return question->Shown(); }, 10)) return nullptr;
    EXPECT_TRUE(Settled());
    platform::Node* root = question->OwnerNode().Find("_root");
    if (root == nullptr || root->ChildCount() == 0) return nullptr;
    platform::Node* texts = root->Child(root->ChildCount() - 1).Find(part);
    EXPECT_TRUE(texts != nullptr && texts->ActiveInHierarchy()) << "the question shows " << part;
    return question;
  }
};

TEST_F(ClickerWeeksPlay, ADescentsSoulsRunAndCountStayOnceAcrossADaysEndAWeeksEndAndRestarts) {
  // Monday: far into his first run, with the souls of a run to wake and the hero who opens the descent,
  // a member of a clan.
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(250));
  ASSERT_NO_FATAL_FAILURE(SetRunLevel(250));
  ASSERT_NO_FATAL_FAILURE(GrantItem(InactiveSouls, 100));
  ASSERT_NO_FATAL_FAILURE(GrantItem(Souls, 7));
  ASSERT_TRUE(PutHero(Gravecall, 10));
  ASSERT_NO_FATAL_FAILURE(GrantArtifact(TapArtifact, 3));
  {
    auto db = Server();
    testing::StorePlayer(db, AccountUid(), "Wendel Sorrowby");
  }
  ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Duskbound", "DSK"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, AccountUid(), model::ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  auto stops = std::make_unique<testing::StopsCounted>(Networking());
  const std::int32_t restarts = User()->RestartsCount();
  EXPECT_EQ(Held(Souls), generic::Quad(7));

  ui::AscensionPopup* question = Ask("_enabledRoot");
  ASSERT_NE(question, nullptr) << "the descent is offered";
  Press(One(question->OwnerNode(), "_acceptButton"));
  ASSERT_TRUE(Await([&] { return User()->RestartsCount() == restarts + 1; }, 30)) << "the run restarts";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(container->Resolve<model::IProgressProfile>()->CurrentLevel(), 1);
  EXPECT_TRUE(Await([&] { return Held(Souls) == generic::Quad(107); }, 10))
      << "the woken souls join his souls: " << Held(Souls).ToString();
  EXPECT_EQ(StoredItem(Souls), 107);
  EXPECT_EQ(StoredItem(InactiveSouls), 0);
  EXPECT_EQ(NewsLines("darkritual"), 1) << "the clan reads of the descent";
  EXPECT_EQ(ArtifactLevel(TapArtifact), 3) << "the descent leaves the artifacts";
  EXPECT_EQ(stops->count, 0) << stops->told;
  stops.reset();
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Past Monday's end: the new run, the souls and the count are as the descent left them.
  AwayFor(generic::TimeSpan::FromHours(13));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  stops = std::make_unique<testing::StopsCounted>(Networking());
  EXPECT_EQ(User()->RestartsCount(), restarts + 1);
  EXPECT_EQ(Held(Souls), generic::Quad(107)) << "the souls came once";
  EXPECT_EQ(StoredItem(Souls), 107);
  EXPECT_LT(container->Resolve<model::IProgressProfile>()->CurrentLevel(), 250) << "the run began anew";
  EXPECT_EQ(ArtifactLevel(TapArtifact), 3);
  EXPECT_EQ(NewsLines("darkritual"), 1);
  EXPECT_EQ(stops->count, 0) << stops->told;
  stops.reset();
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Past Sunday's end, a new week: nothing of the descent was lost or doubled.
  AwayFor(generic::TimeSpan::FromDays(6));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_TRUE(Answered());
  stops = std::make_unique<testing::StopsCounted>(Networking());
  EXPECT_EQ(User()->RestartsCount(), restarts + 1);
  EXPECT_EQ(Held(Souls), generic::Quad(107));
  EXPECT_EQ(StoredItem(Souls), 107);
  EXPECT_EQ(StoredItem(InactiveSouls), 0);
  EXPECT_EQ(NewsLines("darkritual"), 1);
  EXPECT_EQ(ArtifactLevel(TapArtifact), 3);
  EXPECT_EQ(stops->count, 0) << stops->told;
  stops.reset();
  ASSERT_NO_FATAL_FAILURE(Stop());
}

}  // namespace
}  // namespace orvik::app
