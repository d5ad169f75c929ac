// A clan's leader hands the lead to his one member late on a Tuesday and leaves, calling the server as
// his own game would, while the member plays: past midnight, and again after a restart, the member's
// game lists him as the clan's leader and the old one gone, and its clan chat tells both. An admin who
// asks for the lead is handed it by his leader from the request's letter, in the leader's game.
#include <gtest/gtest.h>

#include <string>

#include "app/shell/clan_profile_row.h"
#include "app/shell/list_place_check.h"
#include "app/shell/mail_session.h"
#include "app/shell/other_player.h"
#include "app/shell/stops_counted.h"
#include "features/chat/ui/chat_panels.h"
#include "features/mail/letter/letter_body_widget.h"
#include "model/players/user_profile.h"
#include "platform/input/input_events.h"
#include "platform/widgets/input_field.h"
#include "ui/models/ui_helper.h"
#include "ui/popups/confirmation_popup.h"

namespace orvik::app {
namespace {

using generic::DateTime;
using model::ViewType;

constexpr const char* kClanId = "2a9c4e71-6b3d-4f08-8e25-9d1c7b3a5f64";

class HandedLeadWeek : public testing::MailSession {
 protected:
  std::string MemberRow(const std::string& member) {
    if (!ViewActive(ViewType::ClanProfileView)) return "";
    return testing::MemberRowTexts(ViewNode(ViewType::ClanProfileView), member);
  }
  void OpenHisClan() {
    ASSERT_NO_FATAL_FAILURE(BackToTheClansMenu());
    Press(Captioned(ViewNode(ViewType::ClansMenuView),
                    localization::Localization::Shared().Get("CLANS_MENU_BUTTON_MYCLAN")));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanProfileView); }, 20));
    ASSERT_TRUE(Settled());
  }
  void OpenTheClanChat() {
    for (int back = 0; back < 4 && Buttons(UiRoot(), "_clansButton").empty(); ++back) {
      game->Host().KeyPress(platform::keys::kEscape);
      ASSERT_TRUE(Settled());
    }
    auto strip = [&] { return UiRoot().GetComponentInChildren<features::chat::ChatPreviewPanel>(); };
    ASSERT_TRUE(Await([&] { return strip() != nullptr && strip()->OwnerNode().ActiveInHierarchy(); }, 30));
    TapOn(strip()->OwnerNode());
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::ClanChatView); })) << "the strip opens the chat";
    ASSERT_TRUE(Settled());
    for (auto* tab : ViewNode(ViewType::ClanChatView).GetComponentsInChildren<features::chat::ChatToggle>())
      if (tab->Type() == model::ChatType::Clan && tab->OwnerNode().ActiveInHierarchy()) {
        TapOn(tab->OwnerNode());
        ASSERT_TRUE(Settled());
        return;
      }
    ADD_FAILURE() << "no clan tab";
  }
  // The chat's lines, each ended by "|".
  std::string ChatLines() {
    std::string lines;
    if (!ViewActive(ViewType::ClanChatView)) return lines;
    for (auto* label : ViewNode(ViewType::ClanChatView).GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy()) lines += std::string(label->Text()) + "|";
    return lines;
  }
  // Whether one line of the chat reads all three texts, whatever colours the names are drawn in.
  bool ALineReads(const std::string& a, const std::string& b, const std::string& c) {
    if (!ViewActive(ViewType::ClanChatView)) return false;
    for (auto* label : ViewNode(ViewType::ClanChatView).GetComponentsInChildren<platform::Label>()) {
      const std::string line(label->Text());
      if (label->OwnerNode().ActiveInHierarchy() && line.find(a) != std::string::npos &&
          line.find(b) != std::string::npos && line.find(c) != std::string::npos)
        return true;
    }
    return false;
  }
  std::int64_t StoredRank(const std::string& uid) {
    auto db = Server();
    auto read = db.Prepare("SELECT rank FROM world_clan_members WHERE player_id = ? AND clan_id = ?");
    read.Bind(1, uid).Bind(2, kClanId);
    return read.Step() ? read.Int(0) : -1;
  }
};

TEST_F(HandedLeadWeek, TheHandedLeadWeekAndTheOldLeaderGoneAreToldToTheNewLeaderAcrossMidnight) {
  serverNow = DateTime(2026, 4, 7, 23, 0);
  ASSERT_NO_FATAL_FAILURE(OpenTheReadersGame());
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string oldLeader = writer;
  const std::string member = reader;
  ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Lanterns", "LNT"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, oldLeader, model::ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, member, model::ClanRank::Member));
  {
    auto db = Server();
    db.Prepare("UPDATE game_progress SET max_reached_level = 500").Run();
    // Both have been in the clan long enough for the lead to pass.
    db.Prepare("UPDATE world_clan_members SET since = ?")
        .Bind(1, (serverNow - generic::TimeSpan::FromDays(30)).Ticks())
        .Run();
  }

  // The member plays while his leader hands him the lead and leaves.
  root = readerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_EQ(container->Resolve<model::IUserProfile>()->ClanId(), std::optional<std::string>(kClanId));
  {
    auto db = Server();
    testing::OtherPlayer leader;
    leader.SignIn(*game, db, oldLeader);
    const platform::HttpResult handed =
        leader.Send(platform::HttpMethod::Put, std::string("/api/clans/") + kClanId + "/users/" + member,
                    R"({"role":1})");
    ASSERT_EQ(handed.status, 200) << handed.BodyText();
    const platform::HttpResult left = leader.Send(
        platform::HttpMethod::Delete, std::string("/api/clans/") + kClanId + "/users/" + oldLeader);
    ASSERT_EQ(left.status, 200) << left.BodyText();
  }
  EXPECT_EQ(StoredRank(member), static_cast<std::int64_t>(model::ClanRank::Leader));
  EXPECT_EQ(StoredRank(oldLeader), -1) << "the old leader is out";
  ASSERT_TRUE(Answered());
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Past midnight, and after a restart, his game names him the leader and tells what happened.
  serverNow = DateTime(2026, 4, 8, 0, 30);
  const std::string leaderRank = ui::UIHelper::GetLocalizedClanRank(model::ClanRank::Leader);
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "past midnight" : "after a restart");
    ASSERT_NO_FATAL_FAILURE(Launch());
    ASSERT_NO_FATAL_FAILURE(OpenHisClan());
    EXPECT_TRUE(Await([&] { return MemberRow(member).find(leaderRank) != std::string::npos; }, 20))
        << "his row names him the leader: " << MemberRow(member);
    EXPECT_EQ(MemberRow(oldLeader), "") << "the old leader is listed no more";
    ASSERT_NO_FATAL_FAILURE(OpenTheClanChat());
    EXPECT_TRUE(Await([&] { return ALineReads(WriterName, ReaderName, leaderRank); }, 20))
        << "the chat tells of the lead handed on: " << ChatLines();
    EXPECT_TRUE(Await([&] { return ALineReads(WriterName, " left the clan", ""); }, 20))
        << "the chat tells of the old leader's going: " << ChatLines();
    ASSERT_NO_FATAL_FAILURE(Stop());
  }
  EXPECT_EQ(StoredRank(member), static_cast<std::int64_t>(model::ClanRank::Leader));
}

// An admin of long standing asks for the lead late on a Monday from his own game; the leader, in his,
// opens the request's letter, answers it with his clan's name and hands the lead on. Past midnight, and
// again after a restart, the old leader's game names him an admin, his letter offers the change no more,
// and nothing he did was refused.
TEST_F(HandedLeadWeek, ALeadAskedForIsHandedOnFromItsLetterAndHeldPastMidnight) {
  serverNow = DateTime(2026, 4, 6, 23, 20);
  ASSERT_NO_FATAL_FAILURE(OpenTheReadersGame());
  ASSERT_NO_FATAL_FAILURE(Stop());
  const std::string admin = writer;
  const std::string leader = reader;
  ASSERT_NO_FATAL_FAILURE(PutClan(kClanId, "Lanterns", "LNT"));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, leader, model::ClanRank::Leader));
  ASSERT_NO_FATAL_FAILURE(PutClanMember(kClanId, admin, model::ClanRank::Admin));
  {
    auto db = Server();
    db.Prepare("UPDATE game_progress SET max_reached_level = 1600").Run();
    // Both have been in the clan for two months, and it was founded then.
    const std::int64_t since = (serverNow - generic::TimeSpan::FromDays(60)).Ticks();
    db.Prepare("UPDATE world_clan_members SET since = ?").Bind(1, since).Run();
    db.Prepare("UPDATE world_clans SET created_at = ?").Bind(1, since).Run();
  }

  root = readerRoot;
  ASSERT_NO_FATAL_FAILURE(Launch());
  auto stops = std::make_unique<testing::StopsCounted>(
      container->Resolve<framework::INotifier<model::INetworkingEvent>>());
  {
    auto db = Server();
    testing::OtherPlayer asking;
    asking.SignIn(*game, db, admin);
    const platform::HttpResult asked = asking.Send(
        platform::HttpMethod::Post, std::string("/api/clans/") + kClanId + "/request_ownership", "{}");
    ASSERT_EQ(asked.status, 200) << asked.BodyText();
  }
  ASSERT_NO_FATAL_FAILURE(OpenMail());
  std::shared_ptr<model::LetterInfo> request;
  ASSERT_TRUE(Await(
      [&] {
        for (const auto& letter : Mail()->IncomeLetters())
          if (letter->Type == model::MailType::ClanChanges && letter->Subtype == 8) request = letter;
        return request != nullptr && Row(request->ID) != nullptr;
      },
      30))
      << "the admin's request reaches the leader's mail";
  features::mail::LetterBodyWidget* body = OpenLetter(request->ID);
  ASSERT_NE(body, nullptr);
  platform::Node* change = testing::NodeNamed(body->OwnerNode(), "_firstButton");
  ASSERT_TRUE(change != nullptr && change->ActiveInHierarchy()) << "the letter offers the change";
  Press(One(body->OwnerNode(), "_firstButton"));
  ui::ConfirmationPopup* confirm = nullptr;
  ASSERT_TRUE(Await(
      [&] {
        confirm = UiRoot().GetComponentInChildren<ui::ConfirmationPopup>();
        return confirm != nullptr && confirm->OwnerNode().ActiveInHierarchy();
      },
      10))
      << "the change asks first";
  ASSERT_TRUE(Settled());
  Press(One(confirm->OwnerNode(), "_yesButton"));
  ASSERT_TRUE(Settled());
  ASSERT_TRUE(confirm->IsCheckingInput()) << "the yes asks for the clan's name";
  confirm->OwnerNode().GetComponentInChildren<platform::InputField>()->SetText("Lanterns");
  Press(One(confirm->OwnerNode(), "_yesButton"));
  ASSERT_TRUE(
      Await([&] { return StoredRank(admin) == static_cast<std::int64_t>(model::ClanRank::Leader); }, 20))
      << "the server hands the lead on";
  EXPECT_EQ(StoredRank(leader), static_cast<std::int64_t>(model::ClanRank::Admin))
      << "the old leader stays on";
  auto* profile = container->Resolve<model::IUserProfile>();
  EXPECT_TRUE(Await([&] { return profile->CurrentPlayer().Rank == model::ClanRank::Admin; }, 20))
      << "his game names him an admin";
  ASSERT_TRUE(Answered());
  EXPECT_EQ(stops->count, 0) << stops->told;
  stops.reset();
  ASSERT_NO_FATAL_FAILURE(Stop());

  serverNow = DateTime(2026, 4, 7, 0, 30);
  for (int start = 0; start < 2; ++start) {
    SCOPED_TRACE(start == 0 ? "past midnight" : "after a restart");
    ASSERT_NO_FATAL_FAILURE(Launch());
    stops = std::make_unique<testing::StopsCounted>(
        container->Resolve<framework::INotifier<model::INetworkingEvent>>());
    profile = container->Resolve<model::IUserProfile>();
    EXPECT_EQ(profile->CurrentPlayer().Rank, model::ClanRank::Admin);
    ASSERT_NO_FATAL_FAILURE(OpenMail());
    ASSERT_TRUE(Await([&] { return Row(request->ID) != nullptr; }, 20)) << "the request's letter is kept";
    body = OpenLetter(request->ID);
    ASSERT_NE(body, nullptr);
    change = testing::NodeNamed(body->OwnerNode(), "_firstButton");
    EXPECT_FALSE(change != nullptr && change->ActiveInHierarchy()) << "the change is offered no more";
    ASSERT_TRUE(Answered());
    EXPECT_EQ(stops->count, 0) << stops->told;
    stops.reset();
    ASSERT_NO_FATAL_FAILURE(Stop());
  }
  EXPECT_EQ(StoredRank(admin), static_cast<std::int64_t>(model::ClanRank::Leader));
  EXPECT_EQ(StoredRank(leader), static_cast<std::int64_t>(model::ClanRank::Admin));
}

}  // namespace
}  // namespace orvik::app
