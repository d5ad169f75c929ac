// The realm's titles on the game's own templates: which titles are held, locked or free, the holder's
// name as written, the award menu's buttons and what a tap awards or opens, the refresh every 10 s,
// and the command that opens the menu only once the titles came back.
#include <gtest/gtest.h>

#include "platform/canvas/graphic.h"
#include "platform/render/color.h"

#include <string>
#include <utility>
#include <vector>

#include "../support/service_fakes.h"
#include "features/clans/install.h"
#include "features/clans/titles/title_list.h"
#include "features/clans/titles/titles_ui_mediators.h"
#include "features/clans/titles/titles_ui_views.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "model/realm/titles_service.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/widgets/button.h"
#include "ui/models/ui_helper.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/screen_fakes.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::clans {
namespace {

using generic::DateTime;
using generic::TimeSpan;
using model::ViewType;

// The realm's titles as the test sets them; it counts the requests and remembers the awards.
class Titles final : public model::ITitlesController {
 public:
  model::TitlesInfo GetInfos() const override { return infos; }
  std::optional<model::TitleInfo> GetInfo(const model::PlayerWithTitleData*) const override {
    return std::nullopt;
  }
  // The callback gets a pointer to the fake's own map, or null when answers is off, which is how a
  // failed request is played. The co_return is what makes this a coroutine, as its Steps return
  // type needs.
  generic::Steps RequestTitles(std::function<void(const model::TitlesInfo*)> callback) override {
    ++requests;
    if (callback) callback(answers ? &infos : nullptr);
    co_return;
  }
  // Only the id and the player are noted; infos stays as it was, so an awarded title still looks
  // free to a later read.
  generic::Steps SetupTitle(std::int32_t id, std::string userId) override {
    awards.emplace_back(id, std::move(userId));
    co_return;
  }
  model::TitlesInfo infos;
  int requests = 0;
  bool answers = true;
  std::vector<std::pair<std::int32_t, std::string>> awards;
};

// The opened list here hides the base's list of bare view types and adds the id, so a test can
// check whose profile was opened. Popups still land in the base's own list.
class Screens final : public ui::testing::RecordingScreens {
 public:
  void OpenPanelByView(ViewType type, std::string id, bool, bool) override { opened.emplace_back(type, id); }
  void HideView(ViewType type, bool) override { hidden.push_back(type); }
  std::vector<std::pair<ViewType, std::string>> opened;
  std::vector<ViewType> hidden;
};

std::shared_ptr<config::TitleEntry> Entry(std::int32_t id, const char* name, const char* description,
                                          config::TitleAlignment alignment) {
  auto entry = std::make_shared<config::TitleEntry>();
  entry->ID = id;
  entry->NameID = name;
  entry->DescriptionID = description;
  // Only title 1 gets the warden icon. Title 3 has the warden's texts but the usurper's icon, so
  // the icon can't be used to tell which texts an entry carries.
  entry->IconID = id == 1 ? "title_warden" : "title_usurper";
  entry->Alignment = alignment;
  // These three values fill the placeholders of the description; they differ in sign so that the
  // colouring can be checked for a plus, a minus and a plain zero.
  entry->Params = {"+10%", "-5%", "0"};
  return entry;
}

model::PlayerWithTitleData Holder(const std::string& id, const std::string& name, DateTime expires) {
  model::PlayerWithTitleData holder;
  holder.ID = id;
  holder.Name = name;
  holder.Title.ID = 1;
  holder.Title.ExpiresAt = expires;
  // The tag contains markup on purpose: shown unescaped, it would be read as a bold tag instead of
  // appearing as written.
  holder.ClanPrefixData.Prefix = "D<b>V";
  return holder;
}

class TitlesTest : public ::testing::Test {
 protected:
  // Call this before opening either view. The mediators are mapped before the fixture starts and
  // get their services after it, so they are ready only when this returns. Both belong to the test
  // fixture and are handed out by plain pointer, which works because the ui in each test is a
  // local and goes first. A failed ASSERT in here leaves only this method; the test itself runs
  // on.
  void Bind(ui::testing::UiFixture& ui) {
    // The registry is shared by the whole process, so the components are installed once. Finding
    // TitleList stands for the whole set being there.
    if (platform::ComponentRegistry::Global().Find(typeid(TitleList)) == nullptr)
      InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    ASSERT_TRUE(ui::testing::LoadGameArt());
    ui.map.Add(ViewType::Titles,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &screen; });
    ui.map.Add(ViewType::TitlesMenu,
               [this](framework::IFactoryContainer&) -> framework::IMediator* { return &menu; });
    ui.Start();
    // The mediators talk to the recording navigation, not to the fixture's real screens. What they
    // open or hide is only noted, so the tests open and close the views through ui.screens
    // themselves.
    screen.ScreenManager = &navigation;
    screen.DateTimeProvider = &clock;
    screen.RoutineExecutor = &ui.routines;
    screen.TitlesController = &titles;
    menu.ScreenManager = &navigation;
    menu.DateTimeProvider = &clock;
    menu.RoutineExecutor = &ui.routines;
    menu.TitlesController = &titles;
    if (ui.landscape) ui.screens->SetLeftPanelState(model::LeftPanelState::Visible);
  }
  void SetUp() override {
    // A held title (its holder's name and tag as written), one held once whose time ran out, a
    // locked one, and a free one.
    auto held = Entry(1, "TITLE_WARDEN_NAME", "TITLE_WARDEN_DESC", config::TitleAlignment::Good);
    auto expired = Entry(2, "TITLE_USURPER_NAME", "TITLE_USURPER_DESC", config::TitleAlignment::Bad);
    auto locked = Entry(3, "TITLE_WARDEN_NAME", "TITLE_WARDEN_DESC", config::TitleAlignment::Neutral);
    auto free = Entry(4, "TITLE_USURPER_NAME", "TITLE_USURPER_DESC", config::TitleAlignment::Good);
    // The key is the title's id, and the items later appear in the order of these keys. The three
    // parts are the entry, the holder if there is one, and the time until which the title is
    // locked.
    titles.infos[1] = {
        held,
        Holder("p1", "Ragna <i>the Long-Winded Keeper of Gates</i>", clock.now + TimeSpan::FromHours(30)),
        std::nullopt};
    // The holder is still recorded but ran out a minute ago, so a view that only asked whether a
    // holder exists would wrongly show this title as held.
    titles.infos[2] = {expired, Holder("p2", "Old Usurper", clock.now - TimeSpan::FromMinutes(1)),
                       std::nullopt};
    titles.infos[3] = {locked, std::nullopt, clock.now + TimeSpan::FromHours(5)};
    titles.infos[4] = {free, std::nullopt, std::nullopt};
  }
  // A missing list gives an empty result, so a test fails on its size check instead of reading
  // through a null pointer.
  std::vector<TitleListItem*> Items(TitleList* list) {
    return list ? list->ActiveItems() : std::vector<TitleListItem*>{};
  }
  // Asks for activity in the hierarchy, so a button also counts as hidden when one of its parents
  // is switched off.
  static bool Shown(platform::Node& node) { return node.ActiveInHierarchy(); }
  // Takes a picture for the eye and checks nothing. Without a shared window it does nothing, and
  // the tests keep their full value.
  void Look(ui::testing::UiFixture& ui, const std::string& what, glm::ivec2 size) {
    if (!platform::testing::SharedWindow()) return;
    ui::testing::CaptureWithoutClipping(ui, "titles_" + what + "_" + ui::testing::ScreenName(size));
  }

  ui::testing::EnglishTexts english;
  features::testing::FakeServerClock clock;
  Titles titles;
  Screens navigation;
  TitlesUIMediator screen;
  TitlesMenuUIMediator menu;
};

TEST_F(TitlesTest, EachTitleShowsWhetherItIsHeldLockedOrFreeAndOnlyTheMenuOffersAwards) {
  const auto& texts = localization::Localization::Shared();
  for (glm::ivec2 size : ui::testing::Screens()) {
    SCOPED_TRACE(ui::testing::ScreenName(size));
    // Every size gets a new ui, but the mediators, the titles and the navigation are the fixture's
    // and carry over from round to round. Whatever a round records must be cleared before the next
    // one counts it.
    ui::testing::UiFixture ui(size);
    Bind(ui);
    // The view gets a copy of the map, so a later change to titles.infos would not reach it
    // through this data.
    screen.SetData(std::make_shared<const model::TitlesInfo>(titles.infos));
    ui.Open(ViewType::Titles);
    ui.Frames(3);
    auto* view = dynamic_cast<TitlesUIView*>(ui.screens->GetView(ViewType::Titles));
    ASSERT_NE(view, nullptr);
    auto items = Items(view->List());
    ASSERT_EQ(items.size(), 4u);
    using S = TitleListItem::State;
    EXPECT_EQ(items[0]->GetState(), S::Awarded);
    EXPECT_EQ(items[1]->GetState(), S::Default) << "a holding that ran out leaves the title free";
    EXPECT_EQ(items[2]->GetState(), S::Locked);
    EXPECT_EQ(items[3]->GetState(), S::Default);
    // Each item takes the background of its title's alignment from its own list of colours.
    auto background = [](TitleListItem* item) {
      // Colours are compared as 8-bit channels, so small rounding differences in the float values
      // don't fail the test.
      return platform::Rgba8::From(item->OwnerNode().GetComponent<platform::Graphic>()->GetColor());
    };
    EXPECT_EQ(background(items[0]), platform::Rgba8::From(*platform::ParseColor("#2c3a24ff"))) << "good";
    EXPECT_EQ(background(items[1]), platform::Rgba8::From(*platform::ParseColor("#3d2024ff"))) << "bad";
    EXPECT_EQ(background(items[2]), platform::Rgba8::From(*platform::ParseColor("#35302aff"))) << "neutral";
    // Name and tag are each made literal on their own, and the brackets are added outside. The
    // markup inside both must show as text.
    EXPECT_EQ(items[0]->FullHeader()->Text(),
              ui::UIHelper::Literal("Ragna <i>the Long-Winded Keeper of Gates</i>") + " [" +
                  ui::UIHelper::Literal("D<b>V") + "]");
    EXPECT_TRUE(items[0]->OwnerButton()->IsInteractable());
    // With no holder there is no profile to open, so the button is off as well as without effect;
    // the press further down checks the second half.
    EXPECT_FALSE(items[3]->OwnerButton()->IsInteractable());
    EXPECT_EQ(items[3]->ShortHeader()->Text(), texts.Get("TITLE_USURPER_NAME"));
    EXPECT_EQ(items[3]->AvailableFrom()->Text(), texts.Get(TitleListItem::NoOwnerKey));
    // The lock ends five hours after the fake clock's now. Only the digit is looked for, so the
    // wording around it may change freely.
    EXPECT_NE(items[2]->AvailableFrom()->Text().find("5"), std::string::npos) << "hours until it opens";
    // All three values take the same green, the minus and the zero too: the colour does not follow
    // the sign of a value.
    EXPECT_EQ(
        items[0]->Description()->Text(),
        texts.Format("TITLE_WARDEN_DESC", {"<color=#8BEF49FF>+10%</color>", "<color=#8BEF49FF>-5%</color>",
                                           "<color=#8BEF49FF>0</color>"}));
    for (auto* item : items)
      EXPECT_FALSE(Shown(item->AwardButton()->OwnerNode())) << "the screen awards nothing";
    Look(ui, "screen", size);

    // A holder's name opens the holder's profile; a free title's does nothing.
    items[0]->OwnerButton()->Press();
    items[3]->OwnerButton()->Press();
    // Two presses but one opening, and it carries the holder's id p1, so the free title's press
    // added nothing.
    ASSERT_EQ(navigation.opened.size(), 1u);
    EXPECT_EQ(navigation.opened[0], std::make_pair(ViewType::ClanPlayerProfileView, std::string("p1")));
    // Without this the next screen size would count this round's opening as well.
    navigation.opened.clear();
    ui.screens->HideView(ViewType::Titles, false);
    ui.Frames(2);

    // The player and the titles are set by hand here because the view is opened directly; in play
    // the command tested at the end of this file fills them in. Both must be there before the menu
    // opens.
    menu.PlayerId = "target";
    menu.Data = std::make_shared<const model::TitlesInfo>(titles.infos);
    ui.screens->OpenPanelByView(ViewType::TitlesMenu, {}, true, true);
    ui.Frames(3);
    auto* menuView = dynamic_cast<TitlesMenuUIView*>(ui.screens->GetView(ViewType::TitlesMenu));
    ASSERT_NE(menuView, nullptr);
    auto offered = Items(menuView->List());
    ASSERT_EQ(offered.size(), 4u);
    std::vector<bool> awardable;
    for (auto* item : offered) awardable.push_back(Shown(item->AwardButton()->OwnerNode()));
    // In the order of the ids: held, run out, locked, free. The run-out title can be awarded again
    // just like the one that never had a holder.
    EXPECT_EQ(awardable, (std::vector<bool>{false, true, false, true}));
    // The same free title shows the no-owner text on the screen; in the menu that text stays empty
    // and the award button shows instead.
    EXPECT_TRUE(offered[3]->AvailableFrom()->Text().empty());
    Look(ui, "menu", size);
    ui.screens->HideView(ViewType::TitlesMenu, false);
    ui.Frames(2);
  }
}

TEST_F(TitlesTest, TheMenuAwardsAFreeTitleToItsPlayerAndReturnsToTheProfile) {
  ui::testing::UiFixture ui(glm::ivec2{720, 1280});
  Bind(ui);
  menu.PlayerId = "target";
  menu.Data = std::make_shared<const model::TitlesInfo>(titles.infos);
  ui.screens->OpenPanelByView(ViewType::TitlesMenu, {}, true, true);
  ui.Frames(3);
  // The handler is called directly because a held title shows no award button to press. Id 9 is in
  // no entry, so it covers a title missing from the data.
  menu.OnAwardClicked(1);
  menu.OnAwardClicked(9);
  ui.Frames(3);
  EXPECT_TRUE(titles.awards.empty()) << "a held title and an unknown one are not awarded";
  auto* view = dynamic_cast<TitlesMenuUIView*>(ui.screens->GetView(ViewType::TitlesMenu));
  // The second item is title 2, the one whose holder ran out, so this also proves that an expired
  // holding doesn't block a new award.
  Items(view->List())[1]->AwardButton()->Button()->Press();
  ui.Frames(3);
  ASSERT_EQ(titles.awards.size(), 1u);
  EXPECT_EQ(titles.awards[0], std::make_pair(std::int32_t{2}, std::string("target")));
  // Exactly one hide and one opening are expected: the two refused awards must not have closed the
  // menu either.
  EXPECT_EQ(navigation.hidden, std::vector<ViewType>{ViewType::TitlesMenu});
  ASSERT_EQ(navigation.opened.size(), 1u);
  EXPECT_EQ(navigation.opened[0], std::make_pair(ViewType::ClanPlayerProfileView, std::string("target")));

  // Open 25 s, the menu asks for the titles twice.
  const int before = titles.requests;
  // 250 frames of 0.1 s make 25 s, which holds two refreshes of 10 s and ends well before a third.
  // The menu is still open after the award because the hide was only recorded. The runner is
  // stepped after each frame because the menu was given ui.routines as its executor.
  for (int i = 0; i < 250; ++i) {
    ui.host.RunFrames(1, 0.1);
    ui.routines.Step();
  }
  EXPECT_EQ(titles.requests - before, 2);
  view->CloseButton()->Button()->Press();
  // The award already recorded one hide, so only the last entry tells about the close button.
  EXPECT_EQ(navigation.hidden.back(), ViewType::TitlesMenu);
}

TEST_F(TitlesTest, TheAwardMenuOpensOnlyOnceTheTitlesCameBack) {
  generic::RoutineRunner routines;
  ui::testing::FakeSpinner spinner;
  auto command = std::make_shared<ShowTitlesMenuCommand>();
  command->Menu = &menu;
  command->TitlesController = &titles;
  command->ScreenManager = &navigation;
  command->Spinner = &spinner;
  command->RoutineExecutor = &routines;
  // The request now answers with null, so the command must neither open the menu nor hold on to
  // the spinner.
  titles.answers = false;
  command->Execute("target");
  routines.Step();
  EXPECT_TRUE(navigation.opened.empty());
  EXPECT_TRUE(navigation.popups.empty());
  EXPECT_TRUE(spinner.owners.empty()) << "the spinner is let go";
  titles.answers = true;
  command->Execute("target");
  routines.Step();
  // Over the member's profile, which stays open under it.
  EXPECT_TRUE(navigation.opened.empty());
  // The base records popups apart from opened panels, so one entry here and none in opened shows
  // that the menu went over the profile and did not replace it.
  ASSERT_EQ(navigation.popups.size(), 1u);
  EXPECT_EQ(navigation.popups[0], ViewType::TitlesMenu);
  EXPECT_EQ(menu.PlayerId, "target");
  ASSERT_TRUE(menu.Data);
  EXPECT_EQ(menu.Data->size(), 4u);
  EXPECT_TRUE(spinner.owners.empty());
  // On and off for the failed try, on and off for the good one: 2 runs of 2 toggles each.
  EXPECT_EQ(spinner.toggles, 4);
}

}  // namespace
}  // namespace orvik::features::clans
