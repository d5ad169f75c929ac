#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/shell/bank_session.h"
#include "app/shell/caption_check.h"
#include "app/shell/dialog_fit_check.h"
#include "app/shell/list_place_check.h"
#include "app/shell/panel_place_check.h"
#include "app/shell/play_session.h"
#include "app/shell/readable_text_check.h"
#include "features/bank/bank_popups.h"
#include "features/bank/bank_ui_item.h"
#include "features/bank/screens/bank_ui_view.h"
#include "features/heroes/hero_info_popups.h"
#include "generic/numbers/quad.h"
#include "generic/text/string_extensions.h"
#include "gui/sprites/image_bind.h"
#include "model/heroes/hero_data.h"
#include "model/loot/loot_helper.h"
#include "model/ui/view_type.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/input/input_events.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/popups/bank_confirmation_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager.h"
#include "ui/screens/widgets/elite_heroes_item.h"

namespace orvik::app {
namespace {

constexpr std::int32_t Bottles = 10;
// A hero sold for 300 void shards on the bank's heroes page, to every player.
constexpr std::int32_t HeroLot = 9;
constexpr std::int32_t VoidShards = 37;

// A dialog drawn for the layout it stands in: within the screen, and every caption, name, figure and
// line of it shown set at the size the tall screen gives its smallest text, where the tall dialog shrunk
// over the wide screen set them at 9 to 10 pixels.
void ExpectReadAtTheTallSize(platform::Node& dialog, platform::Node& screen, std::string_view what) {
  const platform::Rect whole = platform::RectTransform::Of(screen).WorldBounds();
  const platform::Rect drawn = platform::RectTransform::Of(dialog).WorldBounds();
  EXPECT_TRUE(drawn.y >= whole.y - 1 && drawn.Top() <= whole.Top() + 1)
      << what << " stands within the screen";
  int read = 0;
  for (auto* label : dialog.GetComponentsInChildren<platform::Label>()) {
    if (!label->OwnerNode().ActiveInHierarchy() || label->Text().empty()) continue;
    const float size = testing::SetTextSize(*label);
    if (size == std::numeric_limits<float>::infinity()) continue;
    ++read;
    EXPECT_GE(size, 13.0F) << what << ": " << label->OwnerNode().Path() << " \"" << label->Text() << "\"";
  }
  EXPECT_GT(read, 2) << what << " shows its texts";
}

// The bank's dialogs as a player meets them, each looked at in both layouts and held as tall as what it
// shows.
class BankPopupsPlay : public testing::BankSession, public ::testing::WithParamInterface<bool> {
 protected:
  glm::ivec2 Screen() const { return GetParam() ? Landscape : Portrait; }
  std::string Layout() const { return GetParam() ? "_landscape" : "_portrait"; }
  void Launch() {
    ASSERT_NO_FATAL_FAILURE(BankSession::Launch(Screen()));
    loot = container->Resolve<model::ILootHelper>();
    popups = container->Resolve<ui::IPopupManager>();
  }
  generic::Quad Held(std::int32_t id) { return model::loot_helper::Count(*loot, id); }
  // Holds the opened popup's dialog as tall as its heading, what it shows and its row of buttons: the
  // dialog is the last shown child of the popup's content, over the dimmed ground; its heading is its
  // first label and its buttons' row its last child.
  void ExpectFits(std::string_view what) {
    ASSERT_NE(popups->OpenedPopup(), nullptr) << what;
    platform::Node* content = popups->OpenedPopup()->OwnerNode().Find("_content");
    ASSERT_NE(content, nullptr) << what;
    platform::Node* box = nullptr;
    for (std::size_t i = 0; i < content->ChildCount(); ++i)
      if (content->Child(i).ActiveSelf()) box = &content->Child(i);
    ASSERT_TRUE(box != nullptr && box->ChildCount() > 1) << what << ": a dialog";
    std::size_t heading = 0;
    while (heading < box->ChildCount() &&
           (!box->Child(heading).ActiveInHierarchy() ||
            box->Child(heading).GetComponentInChildren<platform::Label>() == nullptr))
      ++heading;
    ASSERT_LT(heading, box->ChildCount()) << what << ": a heading";
    platform::Node& buttons = box->Child(box->ChildCount() - 1);
    std::vector<platform::Node*> shown;
    for (std::size_t i = heading + 1; i + 1 < box->ChildCount(); ++i)
      if (box->Child(i).ActiveInHierarchy()) shown.push_back(&box->Child(i));
    ASSERT_NO_FATAL_FAILURE(
        testing::ExpectTheDialogAsTallAsItShows(*box, box->Child(heading), shown, buttons, what));
  }
  template <typename Popup>
  bool Opened() {
    return dynamic_cast<Popup*>(popups->OpenedPopup()) != nullptr;
  }
  model::ILootHelper* loot = nullptr;
  ui::IPopupManager* popups = nullptr;
};

// A lot bought for bottles, then an hour of time warp, each shows what it gave in a dialog as tall as
// its picture or rows and its message, and its OK puts it away over the bank.
TEST_P(BankPopupsPlay, WhatAPurchaseGaveShowsInADialogAsTallAsItShows) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottles, 200));
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(21));
  ASSERT_NO_FATAL_FAILURE(HireDamageDealer());
  ASSERT_NO_FATAL_FAILURE(SetPace(2.0));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenBank());
  {
    // Over the bank the top bar's bottles and green shards are each named under their figure, as its
    // damage counters are, where two bare figures stood beside their pictures.
    ASSERT_TRUE(Settled());
    platform::Node& bar = ViewNode(model::ViewType::InfoPanelView);
    for (const auto& [figure, name] :
         {std::pair{"_bottlesText", "Bottles"}, std::pair{"_shardsText", "Green Shards"}}) {
      platform::Node* shown = testing::NodeNamed(bar, figure);
      ASSERT_NE(shown, nullptr) << figure;
      EXPECT_TRUE(testing::CaptionedUnder(bar, name, *shown))
          << figure << " is not named " << name << " under it";
    }
  }

  ASSERT_NO_FATAL_FAILURE(Buy(ChestLot));
  ASSERT_TRUE(Await([&] { return Opened<features::bank::ItemPurchasedUIPopup>(); }, 20))
      << "the chest is bought";
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(Save("bank_purchased_chest" + Layout()));
  ASSERT_NO_FATAL_FAILURE(ExpectFits("the bought chest"));
  {
    // Across the wide screen it stands in the bank's place in the right panel, beside the fight, where
    // it stood in the middle of the wide screen over the fight and the bank.
    platform::Node& popup = popups->OpenedPopup()->OwnerNode();
    platform::Node* content = testing::NodeNamed(popup, "_content");
    platform::Node* dialog = testing::NodeNamed(popup, "_dialog");
    ASSERT_TRUE(content != nullptr && dialog != nullptr);
    ASSERT_NO_FATAL_FAILURE(testing::ExpectInThePanelsPlace(game->Host(), *content, *dialog, GetParam(),
                                                            "the bought chest", testing::PanelSide::Right));
  }
  Press(Captioned(popups->OpenedPopup()->OwnerNode(), "OK"));
  ASSERT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10));

  ASSERT_NO_FATAL_FAILURE(BuyTheWarp());
  ASSERT_TRUE(Await([&] { return Opened<features::bank::ItemPurchasedUIPopup>(); }, 30))
      << "the warp is bought";
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(Save("bank_purchased_warp" + Layout()));
  ASSERT_NO_FATAL_FAILURE(ExpectFits("the bought warp"));
  Press(Captioned(popups->OpenedPopup()->OwnerNode(), "OK"));
  ASSERT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10));
}

// On the bank's heroes page a hero's info button opens his details, whose list ends under his
// abilities or scrolls on; his buy button opens his call from the void, whose question calls him, and
// whose OK then leaves it for the bank.
TEST_P(BankPopupsPlay, AHeroOfTheBanksHeroesPageIsShownCalledAndLeftForTheBank) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(VoidShards, 500));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenTheHeroesPage());
  auto* view = BankScreen();
  ASSERT_NE(view, nullptr);
  auto lot = view->Items().find(HeroLot);
  std::string listed;
  for (const auto& [id, cell] : view->Items()) listed += " " + std::to_string(id);
  ASSERT_NE(lot, view->Items().end()) << "the hero is on sale among" << listed;
  Press(One(lot->second->OwnerNode(), "_infoButton"));
  ASSERT_TRUE(Await([&] { return Opened<features::heroes::HeroInfoUIPopup>(); }, 10)) << "his details open";
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(Save("bank_hero_info" + Layout()));
  {
    // Across the wide screen his details stand in the bank's place in the right panel, where they stood
    // in the middle of the wide screen over the fight, and the fight beside them takes a tap.
    platform::Node& popup = popups->OpenedPopup()->OwnerNode();
    platform::Node* content = testing::NodeNamed(popup, "_content");
    platform::Node* rows = testing::NodeNamed(popup, "_rows");
    ASSERT_TRUE(content != nullptr && rows != nullptr);
    platform::Node* dialog = rows;
    while (dialog != nullptr && dialog->Parent() != content) dialog = dialog->Parent();
    ASSERT_NE(dialog, nullptr) << "his details' dialog";
    ASSERT_NO_FATAL_FAILURE(testing::ExpectInThePanelsPlace(game->Host(), *content, *dialog, GetParam(),
                                                            "his details", testing::PanelSide::Right));
  }
  {
    platform::Node& popup = popups->OpenedPopup()->OwnerNode();
    platform::Node* list = nullptr;
    float lowest = 1e9F;
    for (auto* row : popup.GetComponentsInChildren<features::heroes::HeroInfoAbilityItem>()) {
      if (!row->OwnerNode().ActiveInHierarchy()) continue;
      lowest = std::min(lowest, platform::RectTransform::Of(row->OwnerNode()).WorldBounds().y);
      list = &row->OwnerNode();
    }
    ASSERT_NE(list, nullptr) << "his abilities are listed";
    for (auto* scroll : popup.GetComponentsInChildren<platform::ScrollRect>()) {
      const platform::Rect frame = platform::RectTransform::Of(scroll->OwnerNode()).WorldBounds();
      EXPECT_LT(lowest - frame.y, 40.0F) << "the frame ends under his last ability, or they scroll on";
      // His five abilities stand whole in the dialog, which the screen has room for in either layout:
      // at a set height it showed four and the top of the fifth.
      const platform::Rect shown = scroll->Viewport().WorldBounds();
      for (auto* row : popup.GetComponentsInChildren<features::heroes::HeroInfoAbilityItem>()) {
        if (!row->OwnerNode().ActiveInHierarchy()) continue;
        const platform::Rect at = platform::RectTransform::Of(row->OwnerNode()).WorldBounds();
        EXPECT_TRUE(at.y >= shown.y - 1 && at.Top() <= shown.Top() + 1)
            << row->OwnerNode().Path() << " is cut by the frame's edge";
      }
    }
  }
  game->Host().KeyPress(platform::keys::kEscape);
  ASSERT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10)) << "the back key closes them";

  // A hero sold for void shards is called from the void: his portrait over the shards held against
  // his price, then the question before they are spent.
  ASSERT_NO_FATAL_FAILURE(Buy(HeroLot));
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::VoidShardsProgressView); }, 10));
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(Save("bank_hero_call" + Layout()));
  platform::Node& call = ViewNode(model::ViewType::VoidShardsProgressView);
  {
    platform::Node* name = testing::NodeNamed(call, "_heroName");
    ASSERT_NE(name, nullptr);
    ExpectReadAtTheTallSize(*name->Parent(), call, "the call from the void");
  }
  // The shards against his price are a gauge, drawn in its own gold: it was drawn with the grey look
  // of a control that cannot be used, a grey bar that read as nothing gathered.
  {
    const platform::Node* fill = testing::NodeNamed(call, "fill");
    ASSERT_NE(fill, nullptr) << "the shards' gauge";
    for (const platform::Node* at = fill; at != nullptr && at != &call; at = at->Parent()) {
      const platform::RectTransform* rect = platform::RectTransform::Find(*at);
      EXPECT_TRUE(rect == nullptr || rect->Look().Plain()) << at->Path() << " draws the shards' gauge grey";
    }
    // The gauge says what it counts, as the hero's row in the list does, where "500/300" stood alone.
    platform::Node* gauge = testing::NodeNamed(call, "_progressSlider");
    ASSERT_NE(gauge, nullptr);
    EXPECT_TRUE(testing::CaptionedOver(call, "Void Shards", *gauge)) << "the shards' gauge is captioned";
  }
  Press(One(call, "_activateButton"));
  platform::Node* question = call.Find("_confirmationPopup");
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(Await([&] { return question->ActiveInHierarchy(); }, 10)) << "the question";
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(Save("bank_hero_call_question" + Layout()));
  {
    platform::Node* ok = testing::NodeNamed(*question, "_okButton");
    ASSERT_NE(ok, nullptr);
    platform::Node* dialog = ok;
    while (dialog != nullptr && dialog->Parent() != question) dialog = dialog->Parent();
    ASSERT_NE(dialog, nullptr);
    ExpectReadAtTheTallSize(*dialog, call, "the question before the call");
  }
  Press(One(*question, "_okButton"));
  ASSERT_TRUE(Await([&] { return !question->ActiveInHierarchy(); }, 30)) << "the hero is called";
  EXPECT_EQ(Held(VoidShards), generic::Quad(200)) << "for his price";
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(Save("bank_hero_called" + Layout()));
  // Called, he answers: the call shows no shards against a price paid and no button to call him
  // again, and its OK leaves it for the bank that opened it, which still stands under it.
  platform::Node* again = testing::NodeNamed(call, "_activateButton");
  ASSERT_NE(again, nullptr);
  EXPECT_FALSE(again->ActiveInHierarchy()) << "he is not called twice";
  Press(One(call, "_finishButton"));
  EXPECT_TRUE(Await([&] { return !ViewActive(model::ViewType::VoidShardsProgressView); }, 10))
      << "the OK leaves the hero's call";
  EXPECT_TRUE(ViewActive(model::ViewType::BankView)) << "for the bank";
}

// An elite hero's details, opened from the elite heroes of the bank's heroes page, lead by their buy
// button to his call from the void, which stands over the elite heroes: its back button leaves it for
// them, and so it does when the call is opened again. The call stood under the elite heroes, which
// took the taps meant for its buttons, in both layouts. Both stand over the game dimmed.
TEST_P(BankPopupsPlay, AnEliteHerosCallFromTheVoidStandsOverTheEliteHeroesAndIsLeftByItsBackButton) {
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(VoidShards, 500));
  ASSERT_NO_FATAL_FAILURE(Launch());
  ASSERT_NO_FATAL_FAILURE(OpenTheHeroesPage());
  platform::Node* elite = testing::NodeNamed(ViewNode(model::ViewType::BankView), "bank_addon");
  ASSERT_NE(elite, nullptr) << "the heroes page starts with the elite heroes";
  TapOn(*elite);
  ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::EliteHeroes); }, 10)) << "the elite heroes open";
  ASSERT_TRUE(Settled());
  {
    // Each mark on a hero is told by the line over them: the heroes on sale wore a plus that the line,
    // which told only of the tick of those who serve already, left unexplained.
    platform::Node& page = ViewNode(model::ViewType::EliteHeroes);
    std::string line;
    for (auto* label : page.GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy() && label->Text().find("void shards") != std::string::npos)
        line = label->Text();
    ASSERT_FALSE(line.empty()) << "the line over the heroes";
    const std::pair<std::string_view, std::string_view> told[] = {{"elite_icon_v", "tick"},
                                                                  {"elite_icon_plus", "plus"}};
    int marks = 0;
    for (auto* cell : page.GetComponentsInChildren<ui::EliteHeroesItem>()) {
      platform::Node* shown = testing::NodeNamed(cell->OwnerNode(), "_available");
      auto* mark = shown != nullptr ? shown->GetComponent<gui::ImageBind>() : nullptr;
      if (mark == nullptr || !shown->ActiveInHierarchy()) continue;
      ++marks;
      for (const auto& [sprite, word] : told)
        if (mark->SpriteName() == sprite)
          EXPECT_NE(line.find(word), std::string::npos) << "the line tells the " << word << ": " << line;
    }
    EXPECT_GT(marks, 0) << "some hero is marked";
    // Each hero is named under his portrait, whole, where six faces stood with no word of who they are.
    for (auto* cell : page.GetComponentsInChildren<ui::EliteHeroesItem>()) {
      platform::Node* named = testing::NodeNamed(cell->OwnerNode(), "_name");
      auto* name = named != nullptr ? named->GetComponent<platform::Label>() : nullptr;
      ASSERT_TRUE(name != nullptr && named->ActiveInHierarchy()) << "elite hero " << cell->Id() << "'s name";
      EXPECT_FALSE(name->Text().empty()) << "elite hero " << cell->Id();
      platform::Node* portrait = testing::NodeNamed(cell->OwnerNode(), "_icon");
      if (portrait == nullptr || !portrait->ActiveInHierarchy())
        portrait = testing::NodeNamed(cell->OwnerNode(), "_animated");
      ASSERT_NE(portrait, nullptr);
      EXPECT_TRUE(testing::CaptionedUnder(cell->OwnerNode(), name->Text(), *portrait, 20))
          << name->Text() << " under his portrait";
    }
    // The six heroes are drawn large, each at least a sixth of the screen's height: in three rows of two
    // that take most of the tall screen's height, and in one row across the wide screen, where on the
    // tall screen two rows of three small ones stood in a dialog over the middle of a dark field.
    const platform::Rect screen = platform::RectTransform::Of(page).WorldBounds();
    std::vector<platform::Rect> cells;
    for (auto* cell : page.GetComponentsInChildren<ui::EliteHeroesItem>())
      cells.push_back(platform::RectTransform::Of(cell->OwnerNode()).WorldBounds());
    ASSERT_EQ(cells.size(), 6u);
    float low = screen.Top(), high = screen.y;
    for (const platform::Rect& cell : cells) {
      EXPECT_GE(cell.height, screen.height / 6) << "an elite hero drawn " << cell.height << " px high";
      low = std::min(low, cell.y);
      high = std::max(high, cell.Top());
    }
    if (Layout() == "_portrait")
      EXPECT_GE(high - low, screen.height * 0.6F) << "the heroes stand in " << high - low << " px";
    else
      EXPECT_LE(high - low, cells.front().height + 2) << "the heroes stand in one row";
  }
  for (int opened = 1; opened <= 2; ++opened) {
    SCOPED_TRACE(opened);
    platform::Node* hero = testing::NodeNamed(ViewNode(model::ViewType::EliteHeroes), "elite30");
    ASSERT_NE(hero, nullptr);
    TapOn(*hero);
    ASSERT_TRUE(Await([&] { return Opened<features::heroes::HeroInfoUIPopup>(); }, 10)) << "his details";
    ASSERT_TRUE(Settled());
    {
      // His details stand in the middle over the elite heroes they were asked from and dim them all,
      // though the bank beside them marks a panel's place: standing in the bank's place, they left the
      // other heroes open to taps beside them, and a second hero's details opened under the first's.
      platform::Node& page = ViewNode(model::ViewType::EliteHeroes);
      platform::Node* dialog = testing::NodeNamed(popups->OpenedPopup()->OwnerNode(), "_dialog");
      ASSERT_NE(dialog, nullptr);
      EXPECT_NEAR(platform::RectTransform::Of(*dialog).WorldBounds().Center().x,
                  platform::RectTransform::Of(page).WorldBounds().Center().x, 2)
          << "his details stand in the middle";
      for (const char* name : {"elite31", "elite35"}) {
        platform::Node* other = testing::NodeNamed(page, name);
        ASSERT_NE(other, nullptr) << name;
        const platform::Node* hit =
            game->Host().Canvases().Raycast(platform::RectTransform::Of(*other).WorldBounds().Center());
        while (hit != nullptr && hit != other) hit = hit->Parent();
        EXPECT_EQ(hit, nullptr) << name << " takes a tap beside his details";
      }
      // His name, base damage and every ability's name and line read at the tall screen's sizes, the
      // dialog whole on the screen: across the wide screen it stood at the tall scale, its base damage's
      // caption at 11 pixels and its abilities' lines at 12.
      ExpectReadAtTheTallSize(*dialog, popups->OpenedPopup()->OwnerNode(), "his details");
    }
    Press(One(popups->OpenedPopup()->OwnerNode(), "_buyButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(model::ViewType::VoidShardsProgressView); }, 10))
        << "his call from the void";
    ASSERT_TRUE(Settled());
    platform::Node& call = ViewNode(model::ViewType::VoidShardsProgressView);
    platform::Node& back = One(call, "_closeButton").OwnerNode();
    const platform::Node* hit =
        game->Host().Canvases().Raycast(platform::RectTransform::Of(back).WorldBounds().Center());
    while (hit != nullptr && hit != &back) hit = hit->Parent();
    EXPECT_EQ(hit, &back) << "the call's back button stands over the elite heroes";
    // Both are dialogs over the game, dimmed, in either layout: on the tall screen they stood on the
    // screens' black ground, over which the call read as a box on a dark field.
    for (model::ViewType dialog : {model::ViewType::EliteHeroes, model::ViewType::VoidShardsProgressView})
      EXPECT_NE(ui::ScreenManager::Instance()->BackdropOf(dialog), ui::ScreenBackdrop::Ground)
          << generic::EnumToString(dialog) << " stands over the game";
    // The called hero is drawn large, a third of the screen's height in either layout, so that the call
    // takes most of the tall screen's height, where a small portrait left a dialog over its middle.
    {
      const platform::Rect screen = platform::RectTransform::Of(call).WorldBounds();
      const platform::Rect portrait =
          platform::RectTransform::Of(*testing::NodeNamed(call, "_heroPortrait")).WorldBounds();
      EXPECT_GE(portrait.height, screen.height * 0.3F)
          << "the hero drawn " << portrait.height << " px high on a screen " << screen.height << " high";
    }
    if (opened == 1) ASSERT_NO_FATAL_FAILURE(Save("elite_hero_call" + Layout()));
    TapOn(back);
    ASSERT_TRUE(Await([&] { return !ViewActive(model::ViewType::VoidShardsProgressView); }, 10))
        << "its back button leaves it";
    EXPECT_TRUE(ViewActive(model::ViewType::EliteHeroes)) << "for the elite heroes";
    ASSERT_TRUE(Settled());
  }
}

INSTANTIATE_TEST_SUITE_P(Orientations, BankPopupsPlay, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? std::string("Landscape") : std::string("Portrait");
                         });

}  // namespace
}  // namespace orvik::app
