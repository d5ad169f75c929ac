// A letter of the server's world met by taps: the beast of a royal hunt that the player joined falls
// to the hunters while the game is away, and the next start finds the hunt's letter behind the HUD's
// mail badge, with the player's points, the whole hunt's and its best hunter, in both layouts.
#include <gtest/gtest.h>

#include <string>

#include "features/mail/list/mail_ui_item.h"
#include "features/mail/list/mail_ui_view.h"
#include "generic/numbers/big_number.h"
#include "generic/text/string_extensions.h"
#include "gui/sprites/image_bind.h"
#include "list_place_check.h"
#include "model/mail/letters.h"
#include "model/mail/mail_controller.h"
#include "model/ui/view_type.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/gl_fixture.h"
#include "play_session.h"
#include "portrait_check.h"
#include "ui/hud/markers/markers_ui_view.h"

namespace orvik::app::testing {
namespace {

using model::ViewType;

constexpr const char* kSiege = "5e6f7a8b-0000-4000-8000-0000000000c1";
constexpr const char* kOtherHunter = "5e6f7a8b-0000-4000-8000-0000000000c2";

constexpr const char* kHunterName = "Maren Holloway";

class WorldLetterPlay : public PlaySession, public ::testing::WithParamInterface<glm::ivec2> {
 protected:
  bool Wide() const { return GetParam().x > GetParam().y; }

  // A beast of the first lair, beaten by the player and one more hunter before the game came back.
  void BeastFell() {
    auto db = Server();
    auto siege = db.Prepare(
        "INSERT INTO sieges (id, kind, boss_id, battle_config_id, hp, max_hp, created_at, updated_at,"
        " expires_at, personal, owner, players_limit, period, top_attack, top_damage, bot_clan, bot_hours)"
        " VALUES (?, 1, 1, 1, 0, 2000, ?, ?, ?, 1, ?, 5, 1, '', 0, '', 0)");
    siege.Bind(1, kSiege)
        .Bind(2, serverNow.Ticks())
        .Bind(3, serverNow.Ticks())
        .Bind(4, serverNow.Ticks() + 3600LL * 10'000'000)
        .Bind(5, AccountUid());
    siege.Step();
    ASSERT_EQ(db.Changes(), 1);
    for (auto [who, damage] :
         {std::pair<std::string, std::int64_t>{AccountUid(), 1500}, {kOtherHunter, 500}}) {
      db.Prepare("INSERT INTO siege_members (siege_id, player, joined_at) VALUES (?, ?, ?)")
          .Bind(1, kSiege)
          .Bind(2, who)
          .Bind(3, serverNow.Ticks())
          .Step();
      db.Prepare("INSERT INTO siege_damage (siege_id, player, damage) VALUES (?, ?, ?)")
          .Bind(1, kSiege)
          .Bind(2, who)
          .Bind(3, damage)
          .Step();
    }
  }
  bool Badge() {
    auto* markers = UiRoot().GetComponentInChildren<ui::MarkersUIView>();
    if (markers == nullptr) return false;
    return Wide() ? markers->MailMarkerEnabled() : markers->RightPanelMarkerEnabled();
  }
  // A badge belongs to its button: no screen that stands over the button has the badge drawn over
  // it, as the HUD's own red dots are not.
  void ExpectNoScreenUnderABadge(ViewType open) {
    auto* markers = UiRoot().GetComponentInChildren<ui::MarkersUIView>();
    ASSERT_NE(markers, nullptr);
    auto* own = markers->OwnerNode().GetComponentInParent<platform::Canvas>();
    ASSERT_NE(own, nullptr);
    auto* screen = screens->GetView(open);
    ASSERT_NE(screen, nullptr);
    auto* canvas = screen->OwnerNode().GetComponentInParent<platform::Canvas>();
    ASSERT_NE(canvas, nullptr);
    for (auto* badge : markers->OwnerNode().GetComponentsInChildren<platform::Graphic>()) {
      if (!badge->OwnerNode().ActiveInHierarchy() || &badge->OwnerNode() == &markers->OwnerNode()) continue;
      const platform::Rect at = platform::RectTransform::Of(badge->OwnerNode()).WorldBounds();
      const glm::vec2 middle{at.x + at.width / 2, at.y + at.height / 2};
      bool covered = false;
      for (auto* graphic : screen->OwnerNode().GetComponentsInChildren<platform::Graphic>())
        covered = covered || (graphic->GetColor().a > 0.5F &&
                              platform::RectTransform::Of(graphic->OwnerNode()).ContainsWorldPoint(middle));
      if (!covered) continue;
      EXPECT_LT(own->SortOrder(), canvas->SortOrder())
          << badge->OwnerNode().Path() << " is drawn over " << generic::EnumToString(open);
    }
  }
  features::mail::MailUIItem* Row(const std::string& id) {
    for (auto* item : ViewNode(ViewType::MailView).GetComponentsInChildren<features::mail::MailUIItem>())
      if (item->MailInfo() && item->MailInfo()->ID == id && item->OwnerNode().ActiveInHierarchy())
        return item;
    return nullptr;
  }
  // The screen once what was just opened has laid itself out, named after the layout.
  void Save(const std::string& name) {
    if (!platform::testing::SharedWindow()) return;
    ASSERT_TRUE(Settled());
    PlaySession::Save(name + (Wide() ? "_wide" : "_tall"));
  }
};

TEST_P(WorldLetterPlay, TheHuntsLetterWaitsBehindTheBadgeWithThePlayersPoints) {
  ASSERT_NO_FATAL_FAILURE(Launch(GetParam()));
  ASSERT_NO_FATAL_FAILURE(Stop());
  {
    // The player hunts under a name of his own, which the letter gives its best hunter.
    auto db = Server();
    StorePlayer(db, AccountUid(), kHunterName);
  }
  ASSERT_NO_FATAL_FAILURE(BeastFell());
  ASSERT_NO_FATAL_FAILURE(Launch(GetParam()));
  auto* mail = container->Resolve<model::IMailController>();
  ASSERT_TRUE(Await([&] { return Badge(); }, 20)) << "the server's reply counts the hunt's letter";

  // A screen over the whole game hides the badge with the button under it.
  auto* bank = One(ViewNode(ViewType::GameHUDView), "_bankButton")
                   .OwnerNode()
                   .GetComponentInParent<platform::Canvas>();
  auto* badges = UiRoot()
                     .GetComponentInChildren<ui::MarkersUIView>()
                     ->OwnerNode()
                     .GetComponentInParent<platform::Canvas>();
  ASSERT_NE(bank, nullptr);
  EXPECT_GT(badges->SortOrder(), bank->SortOrder()) << "the badge stands on its button";
  Save("world_letter_badge");
  for (ViewType full : {ViewType::WorldMapUIView, ViewType::Quests, ViewType::Marketplace}) {
    screens->OpenPanelByView(full);
    if (!Await([&] { return ViewActive(full); }, 10)) continue;
    ASSERT_TRUE(Settled());
    ExpectNoScreenUnderABadge(full);
    Save(std::string("world_letter_badge_under_") + generic::EnumToString(full));
    screens->OpenPanelByView(ViewType::GameHUDView);
    ASSERT_TRUE(Await([&] { return !ViewActive(full); }, 10));
  }
  ASSERT_TRUE(Await([&] { return Badge(); }, 10));

  // The bank button carries the badge and opens the mail while a letter waits.
  Press(One(ViewNode(ViewType::GameHUDView), "_bankButton"));
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::MailView) && !mail->IncomeLetters().empty(); }, 20));
  ASSERT_TRUE(Settled());
  ASSERT_EQ(mail->IncomeLetters().size(), 1u);
  auto letter = mail->IncomeLetters().front();
  EXPECT_EQ(letter->Type, model::MailType::LairSiege);
  EXPECT_EQ(letter->Subtype, static_cast<std::int32_t>(model::BossSiegeMailSubtype::ScoreRewardsCombined));
  Save("world_letter_list");
  // One letter stands in the list's whole frame, which runs down to the foot of the lists' place, with
  // no picture drawn under it.
  {
    platform::Node& panel = ViewNode(ViewType::MailView);
    platform::Node* frame = testing::NodeNamed(panel, "_list");
    platform::Node* place = testing::NodeNamed(panel, "_lists");
    ASSERT_TRUE(frame && place && frame->ActiveInHierarchy());
    const platform::Rect at = platform::RectTransform::Of(*frame).WorldBounds();
    const platform::Rect room = platform::RectTransform::Of(*place).WorldBounds();
    EXPECT_NEAR(at.y, room.y, 1.0F) << "the frame ends " << at.y - room.y << " px over its place's foot";
    EXPECT_NEAR(at.height, room.height, 1.0F);
    EXPECT_EQ(testing::NodeNamed(panel, "_mailPicture"), nullptr) << "a picture under the letter";
  }

  auto* row = Row(letter->ID);
  ASSERT_NE(row, nullptr);
  Press(One(row->OwnerNode(), "_background"));
  ASSERT_TRUE(Await([&] { return letter->Read(); }, 10));
  if (Wide()) {
    auto* view = dynamic_cast<features::mail::MailUIView*>(screens->GetView(ViewType::MailView));
    ASSERT_TRUE(Await([&] { return view->SelectedLetter() == std::optional<std::string>(letter->ID); }));
  } else {
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::LetterViewPortrait); }, 10));
  }
  const auto* points = letter->GetAddition<model::LairSiegeRatingAddition>();
  ASSERT_NE(points, nullptr);
  const auto shortened = [](std::int64_t value) {
    return generic::BigNumber::ShortenToString(value, false, true);
  };
  EXPECT_EQ(points->Points, shortened(1500));
  EXPECT_EQ(points->PointsTotal, shortened(2000));
  EXPECT_NE(points->PointsAverage.find("2 hunters"), std::string::npos) << points->PointsAverage;
  EXPECT_NE(points->PointsMvp.find(shortened(1500)), std::string::npos) << points->PointsMvp;
  EXPECT_NE(points->PointsMvp.find(kHunterName), std::string::npos) << points->PointsMvp;
  ASSERT_NE(letter->GetTextByKey(model::LetterInfo::OpenedMessage), nullptr);
  EXPECT_EQ(*letter->GetTextByKey(model::LetterInfo::OpenedMessage), "The beast fell. Here is your share.");
  Save("world_letter_open");
  // A short letter does not stand over an empty page: the desk it lies open on is drawn under it. Across
  // the wide screen the letter stands a fifth larger in its column and leaves the desk less height.
  platform::Node& reader = ViewNode(Wide() ? ViewType::MailView : ViewType::LetterViewPortrait);
  ASSERT_NO_FATAL_FAILURE(testing::ExpectAPictureUnderTheList(reader, "_content", "_underPage",
                                                              "_letterPicture", "_letterMark", !Wide()));
  auto* mark = testing::NodeNamed(reader, "_letterMarkImage")->GetComponent<gui::ImageBind>();
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(mark->SpriteName(), "under_letter_desk")
      << "the desk the letter lies open on, where the letter's icon was drawn large";
  screens->OpenPanelByView(ViewType::GameHUDView);
  EXPECT_TRUE(Await([&] { return !Badge(); }, 10)) << "read, the letter takes the badge away";
}

INSTANTIATE_TEST_SUITE_P(Layouts, WorldLetterPlay,
                         ::testing::Values(glm::ivec2{1280, 720}, glm::ivec2{720, 1280}),
                         [](const auto& info) {
                           return std::string(info.param.x > info.param.y ? "Wide" : "Tall");
                         });

}  // namespace
}  // namespace orvik::app::testing
