#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "app/shell/dialog_fit_check.h"
#include "app/shell/drawn_marks_check.h"
#include "app/shell/list_place_check.h"
#include "app/shell/paging_mark_check.h"
#include "app/shell/play_session.h"
#include "app/shell/readable_text_check.h"
#include "config/enumerations/enumerations.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_extensions.h"
#include "config/ratings/weekly_ratings_config.h"
#include "features/mail/list/mail_ui_item.h"
#include "features/mail/list/mail_ui_view.h"
#include "features/mail/requests/mail_requests.h"
#include "features/ratings/ratings_ui_mediator.h"
#include "features/ratings/weekly_ratings_ui_item.h"
#include "features/ratings/weekly_ratings_ui_view.h"
#include "generic/time/time_span.h"
#include "gui/sprites/image_bind.h"
#include "localization/localization.h"
#include "model/loot/loot_helper.h"
#include "model/mail/mail_controller.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/ratings/rating_records.h"
#include "model/ratings/rating_services.h"
#include "model/realm/realms_controller.h"
#include "model/ui/view_type.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/image/image.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/left_buttons.h"

namespace orvik::app {
namespace {

using features::ratings::IRatingsUIMediator;
using features::ratings::WeeklyRatingsUIItem;
using features::ratings::WeeklyRatingsUIItemData;
using features::ratings::WeeklyRatingsUIView;
using model::ViewType;

// The weekly ratings as a player meets them through the HUD's list of places: the world's players
// with the player among them, the week switch, last week's places fixed once the week is over, and the
// letter that a closed week's place brings with its reward.
class RatingsPlay : public testing::PlaySession {
 protected:
  WeeklyRatingsUIView* Screen() {
    return dynamic_cast<WeeklyRatingsUIView*>(screens->GetView(ViewType::WeeklyRatingsView));
  }
  std::int32_t ShownPeriod() { return container->Resolve<IRatingsUIMediator>()->ActualPeriod(); }
  void OpenRatings() {
    ui::LeftButton* ratings = ShowShortcut(ui::ShortcutButtonType::WeeklyRatings);
    ASSERT_NE(ratings, nullptr) << "the list offers the ratings";
    ASSERT_TRUE(Settled());
    Save("ratings_play_shortcut_list");
    TapOn(ratings->OwnerNode());
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::WeeklyRatingsView) && Own() != nullptr; }, 20))
        << "the week's standings come with the player's own row";
    ASSERT_TRUE(Settled());
    Save("ratings_play_standings");
  }
  const WeeklyRatingsUIItemData* Own() {
    if (!Screen()) return nullptr;
    for (const auto& item : Screen()->Items())
      if (item.IsOwnRating && !item.IsSeparator) return &item;
    return nullptr;
  }
  // The own row on the screen shows a portrait: a picture or an icon.
  bool OwnPortraitShown() {
    const WeeklyRatingsUIItemData* own = Own();
    if (own == nullptr) return false;
    for (auto* cell : ViewNode(ViewType::WeeklyRatingsView).GetComponentsInChildren<WeeklyRatingsUIItem>()) {
      if (!cell->OwnerNode().ActiveInHierarchy() || !cell->Name().starts_with(own->Name)) continue;
      for (auto* picture : cell->OwnerNode().GetComponentsInChildren<platform::RawImage>())
        if (picture->OwnerNode().Name() == "portraitPicture" && picture->OwnerNode().ActiveInHierarchy() &&
            picture->GetTexture() != nullptr)
          return true;
      for (auto* icon : cell->OwnerNode().GetComponentsInChildren<gui::ImageBind>())
        if (icon->OwnerNode().Name() == "portraitIcon" && icon->OwnerNode().ActiveInHierarchy() &&
            !icon->SpriteName().empty())
          return true;
    }
    return false;
  }
  // The places of the players listed, by id.
  std::map<std::string, std::int32_t> Places() {
    std::map<std::string, std::int32_t> places;
    for (const auto& item : Screen()->Items())
      if (!item.IsSeparator && !item.IsClan) places[item.ID] = item.Rank;
    return places;
  }
  // The shown node of that name under `under`, pressable or not.
  static platform::Node* Named(platform::Node& under, std::string_view name) {
    if (under.Name() == name && under.ActiveInHierarchy()) return &under;
    for (std::size_t i = 0; i < under.ChildCount(); ++i)
      if (platform::Node* found = Named(under.Child(i), name)) return found;
    return nullptr;
  }
  // The brightest light of the header's week button as the screen draws it.
  int ArrowLight(const char* button) {
    platform::Node* node = Named(ViewNode(ViewType::WeeklyRatingsView), button);
    EXPECT_NE(node, nullptr) << button;
    if (node == nullptr) return 0;
    const platform::Image frame = Drawn();
    const platform::Rect at = platform::RectTransform::Of(*node).WorldBounds();
    int most = 0;
    for (int y = static_cast<int>(frame.Height() - at.Top()); y < static_cast<int>(frame.Height() - at.y);
         ++y)
      for (int x = static_cast<int>(at.x); x < static_cast<int>(at.Right()); ++x) {
        if (x < 0 || y < 0 || x >= frame.Width() || y >= frame.Height()) continue;
        const platform::Rgba8 pixel = frame.At(x, y);
        most = std::max(most, pixel.r + pixel.g + pixel.b);
      }
    return most;
  }
  // The header's way to the week it does not show reads bright, and the way nowhere faded.
  void ExpectTheWayOnLit(bool toLastWeek) {
    const int prev = ArrowLight("_prevButton");
    const int next = ArrowLight("_nextButton");
    const int lit = toLastWeek ? prev : next;
    const int faded = toLastWeek ? next : prev;
    EXPECT_GT(lit, 600) << "the arrow that leads somewhere reads bright";
    EXPECT_LT(faded, lit * 6 / 10) << "the arrow that leads nowhere reads as bright as the other: " << faded
                                   << " beside " << lit;
  }
  // Taps the header's arrow to the previous or the next week and waits for its standings.
  void SwitchWeek(bool next, std::int32_t to) {
    Press(One(ViewNode(ViewType::WeeklyRatingsView), next ? "_nextButton" : "_prevButton"));
    // The header offers the way back once the week's standings are shown.
    const char* back = next ? "_prevButton" : "_nextButton";
    ASSERT_TRUE(Await(
        [&] {
          return ShownPeriod() == to && Own() != nullptr &&
                 !Buttons(ViewNode(ViewType::WeeklyRatingsView), back).empty();
        },
        20))
        << "week " << to;
    ASSERT_TRUE(Settled());
  }
  // The levels week that follows a week of the calendar.
  void UntilALevelsWeek() {
    ASSERT_NO_FATAL_FAILURE(PlaySession::UntilALevelsWeek(screen, [&] {
      return container->Resolve<model::IRealmsController>()->RatingsPreviousPeriod().configId > 0;
    }));
  }
  // Taps the monster until `levels` more levels are behind the player.
  void PlayLevels(std::int32_t levels) {
    auto* progress = container->Resolve<model::IProgressProfile>();
    const std::int32_t target = progress->MaxReachedLevel() + levels;
    for (int tap = 0; tap < 1500 && progress->MaxReachedLevel() < target; ++tap) {
      game->Host().Tap({1000, 420});
      Frames(3);
    }
    ASSERT_GE(progress->MaxReachedLevel(), target);
  }
  // The layout the weeks are looked at in.
  glm::ivec2 screen = Landscape;
  generic::Quad Bottles() {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), config::LootType::Bottle);
  }
};

TEST_F(RatingsPlay, TheWorldsPlayersStandWithThePlayerAndLastWeeksPlacesStayOnceItEnds) {
  ASSERT_NO_FATAL_FAILURE(UntilALevelsWeek());
  // Levels completed are the week's points.
  ASSERT_NO_FATAL_FAILURE(PlayLevels(2));
  ASSERT_NO_FATAL_FAILURE(OpenRatings());
  const std::int32_t week = ShownPeriod();
  ASSERT_GT(week, 0);
  std::size_t others = 0;
  for (const auto& item : Screen()->Items())
    if (!item.IsSeparator && !item.IsOwnRating && !item.IsClan && !item.Name.empty()) ++others;
  EXPECT_GE(others, 10u) << "the world's players stand in the week";
  ASSERT_NE(Own(), nullptr);
  EXPECT_GT(Own()->Rank, 0) << "the player has his place";
  // The levels reach the server with the progress, and the open screen's refresh brings them.
  EXPECT_TRUE(Await([&] { return Own() && Own()->Score >= 2; }, 90)) << "the levels count: " << Own()->Score;
  EXPECT_EQ(Screen()->OwnIndex() > 0, true) << "the own row is in the list";

  // The arrows switch to last week and back; on each week the arrow to the other one is the lit one.
  ExpectTheWayOnLit(true);
  ASSERT_NO_FATAL_FAILURE(SwitchWeek(false, week - 1));
  ExpectTheWayOnLit(false);
  ASSERT_NO_FATAL_FAILURE(SwitchWeek(true, week));
  ASSERT_NO_FATAL_FAILURE(Stop());

  // A week later the week the player played is last week, its places fixed at its end.
  AwayFor(generic::TimeSpan::FromDays(7));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenRatings());
  EXPECT_EQ(ShownPeriod(), week + 1) << "the screen opens on the new week";
  ASSERT_NO_FATAL_FAILURE(SwitchWeek(false, week));
  Save("ratings_play_last_week");
  // The weeks are stepped by the drawn arrows, where a written "◀" and "▶" were the buttons' faces.
  testing::ExpectMarksDrawn(ViewNode(ViewType::WeeklyRatingsView), {"mark_page_back", "mark_page_next"},
                            "the weeks' header");
  EXPECT_TRUE(OwnPortraitShown()) << "the player's row of a closed week shows his portrait";
  const std::map<std::string, std::int32_t> closed = Places();
  ASSERT_TRUE(closed.contains(Own()->ID));
  EXPECT_GT(closed.at(Own()->ID), 0);
  ASSERT_NO_FATAL_FAILURE(Stop());

  // Days on, the world's players have gone on playing, and the closed week's places are the same.
  AwayFor(generic::TimeSpan::FromDays(2));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenRatings());
  ASSERT_EQ(ShownPeriod(), week + 1);
  ASSERT_NO_FATAL_FAILURE(SwitchWeek(false, week));
  EXPECT_EQ(Places(), closed) << "last week's places are frozen";
}

// The week's end fixes the places and the server posts the player the letter of his place's band; the
// bank button, which leads to the mail while a letter is unread, opens it, and its loot is taken once.
TEST_F(RatingsPlay, AClosedWeeksPlaceBringsItsRewardLetterWhoseLootIsTakenOnce) {
  ASSERT_NO_FATAL_FAILURE(UntilALevelsWeek());
  ASSERT_NO_FATAL_FAILURE(PlayLevels(2));
  ASSERT_NO_FATAL_FAILURE(OpenRatings());
  const std::int32_t week = ShownPeriod();
  ASSERT_TRUE(Await([&] { return Own() && Own()->Score >= 2; }, 90)) << "the levels reached the server";
  const std::string own = Own()->ID;
  std::int64_t best = 0;
  for (const auto& item : Screen()->Items())
    if (!item.IsSeparator && !item.IsClan)
      best = std::max<std::int64_t>(best, static_cast<std::int64_t>(item.Score));
  ASSERT_NO_FATAL_FAILURE(Stop());

  // The rest of the player's week is a strong one, well past the best of the world's players so far,
  // so that his place falls in a band with a reward.
  {
    auto db = Server();
    auto strong = db.Prepare(
        "UPDATE world_standings SET points = points + ? WHERE board = 'weekly' AND period = ? AND player_id "
        "= ?");
    strong.Bind(1, best * 3 + 100).Bind(2, static_cast<std::int64_t>(week)).Bind(3, AccountUid());
    strong.Step();
    ASSERT_EQ(db.Changes(), 1) << "the player's week is stored";
  }
  AwayFor(generic::TimeSpan::FromDays(7));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenRatings());
  ASSERT_NO_FATAL_FAILURE(SwitchWeek(false, week));
  Save("ratings_play_last_week");
  EXPECT_TRUE(OwnPortraitShown()) << "the player's row of a closed week shows his portrait";
  const std::map<std::string, std::int32_t> closed = Places();
  ASSERT_TRUE(closed.contains(own));
  const std::int32_t place = closed.at(own);
  const std::int32_t rating =
      container->Resolve<model::IRealmsController>()->RatingsPreviousPeriod().configId;

  // What the place's band gives, as the tables say.
  auto* ratings = container->Resolve<config::IWeeklyRatingsConfig>();
  auto* lootConfig = container->Resolve<config::ILootConfig>();
  std::int64_t reward = 0;
  for (const auto& band : ratings->GetRatingPlaceRewards(rating, false, false))
    if (place >= band->Place.first && place <= band->Place.second)
      config::LootConfigExtensions::FindLootEntry(*lootConfig, band->Packs, config::LootType::Bottle, reward);
  ASSERT_GT(reward, 0) << "place " << place << " of rating " << rating << " earns bottles";

  screens->OpenPanelByView(ViewType::GameHUDView);
  ASSERT_TRUE(Settled());
  auto* mail = container->Resolve<model::IMailController>();
  ASSERT_TRUE(Await([&] { return mail->HasUnreadMail(); }, 20)) << "the week's letter came";
  const generic::Quad before = Bottles();
  Press(One(ViewNode(ViewType::GameHUDView), "_bankButton"));
  std::shared_ptr<model::LetterInfo> letter;
  ASSERT_TRUE(Await(
      [&] {
        for (const auto& income : mail->IncomeLetters())
          if (income->Type == model::MailType::WeeklyRatingsMail) letter = income;
        return ViewActive(ViewType::MailView) && letter != nullptr;
      },
      20))
      << "the bank button opens the mail, which holds the week's letter";
  ASSERT_TRUE(Settled());
  const model::WeeklyRatingAddition* addition = nullptr;
  for (const auto& extra : letter->Additions)
    if (auto* found = dynamic_cast<const model::WeeklyRatingAddition*>(extra.get())) addition = found;
  ASSERT_NE(addition, nullptr);
  EXPECT_TRUE(addition->IsPlace);
  EXPECT_EQ(addition->RatingResult, place) << "the letter names the place the week closed on";

  ASSERT_NO_FATAL_FAILURE(OpenLetter(*letter));
  Save("ratings_play_reward_letter");
  Press(One(ViewNode(ViewType::MailView), "_firstButton"));
  EXPECT_EQ(Bottles(), before + generic::Quad(static_cast<double>(reward))) << "the letter's loot is taken";
  auto* requests = container->Resolve<features::mail::INetMailReqs>();
  ASSERT_TRUE(Await([&] { return !requests->HasUnconfirmedRemovedLetters(); }))
      << "the taken letter's deletion reached the server";
  ASSERT_NO_FATAL_FAILURE(Stop());

  ASSERT_NO_FATAL_FAILURE(Launch());
  EXPECT_EQ(Bottles(), before + generic::Quad(static_cast<double>(reward))) << "the server granted it once";
  for (const auto& income : container->Resolve<model::IMailController>()->IncomeLetters())
    EXPECT_NE(income->ID, letter->ID) << "the taken letter does not come back";
}

// The week's standings in either layout: in the wide one they stand in the left panel's place with the
// fight beside them; in the tall one they fill the screen from its top to its foot, where the week's
// header stood under a band of the plain ground that the left frame's tabs would have taken.
class RatingsLayoutPlay : public RatingsPlay, public ::testing::WithParamInterface<bool> {};

TEST_P(RatingsLayoutPlay, TheStandingsStandInTheLeftPanelsPlaceOrFillTheTallScreen) {
  const bool wide = GetParam();
  screen = wide ? Landscape : Portrait;
  ASSERT_NO_FATAL_FAILURE(UntilALevelsWeek());
  ASSERT_NO_FATAL_FAILURE(OpenRatings());
  Save(wide ? "ratings_standings_wide" : "ratings_standings_tall");
  // The weeks' arrows at the head turn a page: they do not wear the arrow of the Back at the foot.
  ASSERT_NO_FATAL_FAILURE(testing::ExpectPagingMarkedApartFromBack(
      ViewNode(ViewType::WeeklyRatingsView), {"_prevButton", "_nextButton"}, "_backButton", "the standings"));
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  const platform::Rect page = bounds(ViewNode(ViewType::WeeklyRatingsView));
  const auto whole = glm::vec2(screen);
  if (wide) {
    EXPECT_LT(page.Right(), 0.5F * whole.x) << "the standings stand in the left panel's place";
    EXPECT_GT(page.x, 0.0F) << "beside the tab column";
  } else {
    EXPECT_NEAR(page.width, whole.x, 1) << "the standings take the tall screen's width";
    EXPECT_GT(page.Top(), whole.y - 0.02F * whole.y)
        << "the week's header stands at the screen's top, " << whole.y - page.Top() << " px under it";
    EXPECT_LT(page.y, 0.02F * whole.y) << "the standings reach the screen's foot";
  }
}

// The rules' few lines and the week's few rewards are each a dialog as tall as what it shows, over the
// standings veiled, in either layout, where each stood at the head of a frame of the page's whole height
// whose lower half or more was empty.
void ExpectAsTallAsItShows(platform::Node& view, const char* titleName, const char* contentName,
                           const char* buttonName, const std::string& what) {
  platform::Node* title = testing::NodeNamed(view, titleName);
  platform::Node* content = testing::NodeNamed(view, contentName);
  platform::Node* button = testing::NodeNamed(view, buttonName);
  ASSERT_TRUE(title != nullptr && content != nullptr && button != nullptr) << what;
  platform::Node* dialog = title->Parent();
  ASSERT_NO_FATAL_FAILURE(testing::ExpectTheDialogAsTallAsItShows(*dialog, *title, {content}, *button, what));
  const platform::Rect box = platform::RectTransform::Of(*dialog).WorldBounds();
  const platform::Rect page = platform::RectTransform::Of(view).WorldBounds();
  EXPECT_LT(box.height, 0.6F * page.height) << what << " stand in a dialog " << box.height << " px high";
  for (auto* image : view.GetComponentsInChildren<platform::CanvasImage>())
    if (image->OwnerNode().ActiveInHierarchy())
      EXPECT_NE(image->SpriteName(), "fx_loot_glow") << "a glow drawn under " << what;
}

TEST_P(RatingsLayoutPlay, TheRulesAndTheRewardsAreAsTallAsWhatTheyShow) {
  const bool wide = GetParam();
  screen = wide ? Landscape : Portrait;
  ASSERT_NO_FATAL_FAILURE(UntilALevelsWeek());
  ASSERT_NO_FATAL_FAILURE(OpenRatings());
  platform::Node& view = ViewNode(ViewType::WeeklyRatingsView);
  Press(One(view, "_rulesButton"));
  ASSERT_TRUE(Await([&] { return testing::NodeNamed(view, "_rulesScroll")->ActiveInHierarchy(); }, 10));
  ASSERT_TRUE(Settled());
  Save(wide ? "ratings_rules_wide" : "ratings_rules_tall");
  ASSERT_NO_FATAL_FAILURE(
      ExpectAsTallAsItShows(view, "_rulesTitle", "rulesContent", "_rulesBackButton", "the rules"));
  // The rules read at the tall screen's size in both layouts, where across the wide screen the tall page
  // shrunk into the side column set them at 13.4 pixels.
  for (const char* text : {"_rulesText", "_currencyText"}) {
    auto* label = testing::NodeNamed(view, text)->GetComponent<platform::Label>();
    ASSERT_NE(label, nullptr) << text;
    EXPECT_GE(testing::SetTextSize(*label), 15.0F) << text << " is drawn small";
  }
  {
    // The points' mark stands in the room their line opens with, at its start, where it stood beside
    // the line and the room pushed the first line a mark's width further in than the next.
    auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    const platform::Rect mark = bounds(*testing::NodeNamed(view, "_currencyIcon"));
    const platform::Rect line = bounds(*testing::NodeNamed(view, "_currencyText"));
    EXPECT_NEAR(mark.x, line.x, 2) << "the mark stands " << mark.x - line.x << " px from the line's start";
    EXPECT_NEAR(mark.Top(), line.Top(), 4) << "the mark stands beside the line's first row";
  }
  Press(One(view, "_rulesRewardsButton"));
  ASSERT_TRUE(Await([&] { return testing::NodeNamed(view, "_rewardsScroll")->ActiveInHierarchy(); }, 10));
  ASSERT_TRUE(Settled());
  Save(wide ? "ratings_rewards_wide" : "ratings_rewards_tall");
  ASSERT_NO_FATAL_FAILURE(
      ExpectAsTallAsItShows(view, "_rewardsTitle", "rewardsColumn", "_rewardsBackButton", "the rewards"));
}

// The week's eight clans are a short list in either layout: they stand in the list's whole frame, as the
// players' long list does, with no medal drawn large under them as the page's only picture.
TEST_P(RatingsLayoutPlay, TheClansFewRowsStandInTheListsWholeFrame) {
  const bool wide = GetParam();
  screen = wide ? Landscape : Portrait;
  ASSERT_NO_FATAL_FAILURE(UntilALevelsWeek());
  ASSERT_NO_FATAL_FAILURE(OpenRatings());
  platform::Node& view = ViewNode(ViewType::WeeklyRatingsView);
  platform::Node* frame = testing::NodeNamed(view, "_list");
  ASSERT_NE(frame, nullptr);
  auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
  const float whole = bounds(*frame).height;
  TapOn(*testing::NodeNamed(view, "_clansTab"));
  ASSERT_TRUE(Await(
      [&] {
        return !Screen()->Items().empty() && std::ranges::all_of(Screen()->Items(), [](const auto& item) {
          return item.IsClan || item.IsSeparator;
        });
      },
      20))
      << "the clans' standings come";
  ASSERT_TRUE(Settled());
  Save(wide ? "ratings_clans_wide" : "ratings_clans_tall");
  // Each clan's emblem keeps its round shape, where the row's height drew it as a tall oval.
  int emblems = 0;
  for (auto* cell : frame->GetComponentsInChildren<WeeklyRatingsUIItem>()) {
    platform::Node* logo = testing::NodeNamed(cell->OwnerNode(), "_clanLogo");
    if (!cell->OwnerNode().ActiveInHierarchy() || logo == nullptr || !logo->ActiveInHierarchy()) continue;
    const platform::Rect drawn = bounds(*logo);
    EXPECT_NEAR(drawn.width, drawn.height, 1.5F)
        << "an emblem drawn " << drawn.width << " by " << drawn.height;
    ++emblems;
  }
  EXPECT_GT(emblems, 0) << "the clans' rows show their emblems";
  EXPECT_NEAR(bounds(*frame).height, whole, 1) << "the clans' frame is as tall as the players'";
}

// A week that nobody is rated in yet says so in the list's frame in either layout, where the frame
// stood empty under "Rated: 0"; the line stands inside the frame and goes once rows come.
TEST_P(RatingsLayoutPlay, AWeekWithNobodyRatedSaysSoInTheListsFrame) {
  const bool wide = GetParam();
  ASSERT_NO_FATAL_FAILURE(Launch(wide ? Landscape : Portrait));
  screens->OpenPanelByView(ViewType::WeeklyRatingsView, {}, true, true);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::WeeklyRatingsView) && Screen() != nullptr; }, 20));
  ASSERT_TRUE(Await([&] { return Screen()->TotalText() == "0"; }, 20)) << "the new week's count came";
  ASSERT_TRUE(Settled());
  ASSERT_TRUE(Screen()->Items().empty()) << "nobody is rated in the new game's first week";
  Save(wide ? "ratings_nobody_rated_wide" : "ratings_nobody_rated_tall");
  EXPECT_TRUE(Screen()->EmptyTextShown()) << "the empty list says so";
  ASSERT_NO_FATAL_FAILURE(testing::ExpectTheEmptyListSays(
      ViewNode(ViewType::WeeklyRatingsView), localization::Localization::Shared().Get("RATINGS_EMPTY")));

  // Rows that come put the line away.
  Screen()->AddItem(WeeklyRatingsUIItemData{.ID = "someone", .Score = 3, .Rank = 1, .Name = "Someone"});
  Screen()->UpdateItems();
  EXPECT_FALSE(Screen()->EmptyTextShown()) << "a list with a row says nothing of an empty one";
}

INSTANTIATE_TEST_SUITE_P(Layouts, RatingsLayoutPlay, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Wide" : "Tall"; });

}  // namespace
}  // namespace orvik::app
