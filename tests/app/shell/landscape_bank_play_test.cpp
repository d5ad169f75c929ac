// The wide bank played by taps in the store edition: asked for the server's offers it opens on its
// offers tab; the treasury tab buys the crate of bottles at the store's checkout at once, and the boons tab
// shows the bone chest's contents first and buys it for bottles from there; the close button leads
// back to the game.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/shell/drawn_marks_check.h"
#include "app/shell/icon_text_check.h"
#include "app/shell/list_place_check.h"
#include "app/shell/panel_fit_check.h"
#include "app/shell/play_session.h"
#include "app/shell/readable_text_check.h"
#include "app/shell/store_edition.h"
#include "app/shell/veil_check.h"
#include "features/bank/bank_landscape_ui_item.h"
#include "features/bank/screens/bank_landscape_popup.h"
#include "features/bank/screens/landscape_bank_mediator.h"
#include "features/bank/screens/landscape_bank_ui_view.h"
#include "features/loot/loot_list_container.h"
#include "features/loot/pack_popups.h"
#include "framework/events/notifier.h"
#include "generic/enums/enums.h"
#include "generic/numbers/quad.h"
#include "generic/time/time_span.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/renderer_tint.h"
#include "model/events/server_offers_events.h"
#include "model/loot/loot_helper.h"
#include "model/ui/view_type.h"
#include "net/session/split.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/input/input_events.h"
#include "platform/widgets/button.h"
#include "ui/popups/bank_confirmation_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager.h"

namespace orvik::app {
namespace {

using model::ViewType;

constexpr std::int32_t Bottles = 10;
constexpr std::int32_t CrateLot = 2;
constexpr std::int32_t ChestLot = 6;
constexpr std::int32_t CircleLot = 8;
constexpr std::int32_t WarpLot = 5;
constexpr std::int32_t Chest = 91;

class LandscapeBankPlay : public testing::PlaySession {
 protected:
  testing::StoreEdition edition{"pay"};
  generic::Quad Held(std::int32_t id) {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), id);
  }
  features::bank::LandscapeBankUIView& Bank() {
    return *dynamic_cast<features::bank::LandscapeBankUIView*>(screens->GetView(ViewType::LandscapeBankView));
  }
  static platform::Node* Named(platform::Node& under, std::string_view name) {
    if (under.Name() == name && under.ActiveInHierarchy()) return &under;
    for (std::size_t i = 0; i < under.ChildCount(); ++i)
      if (auto* found = Named(under.Child(i), name)) return found;
    return nullptr;
  }
  std::size_t ShownLots() {
    std::size_t lots = 0;
    for (const auto& [id, cell] : Bank().Items()) lots += cell->OwnerNode().ActiveInHierarchy() ? 1 : 0;
    return lots;
  }
  // A page of lots narrower than the list stands in the middle of its width, the add-on's cell with
  // them, where the lots stood at the list's left with the rest of it empty beside them.
  void ExpectLotsInTheListsMiddle(std::string_view page) {
    platform::Node& bank = ViewNode(ViewType::LandscapeBankView);
    platform::Node* grid = Named(bank, "viewport");
    ASSERT_NE(grid, nullptr);
    const platform::Rect room = platform::RectTransform::Of(*grid).WorldBounds();
    std::vector<platform::Node*> cells;
    for (const auto& [id, cell] : Bank().Items())
      if (cell->OwnerNode().ActiveInHierarchy()) cells.push_back(&cell->OwnerNode());
    if (platform::Node* addon = Named(bank, "bank_addon")) cells.push_back(addon);
    ASSERT_FALSE(cells.empty()) << page;
    // The hoard beside a page's one lot stands in the middle with it.
    if (platform::Node* hoard = Named(bank, "_treasury"); hoard != nullptr && hoard->ActiveInHierarchy())
      cells.push_back(hoard);
    float left = room.Right(), right = room.x;
    for (platform::Node* cell : cells) {
      const platform::Rect drawn = platform::RectTransform::Of(*cell).WorldBounds();
      left = std::min(left, drawn.x);
      right = std::max(right, drawn.Right());
    }
    EXPECT_NEAR((left + right) / 2, room.Center().x, room.width * 0.02F)
        << page << " stand in the list's middle, from " << left << " to " << right;
    EXPECT_GE(left, room.x - 1) << page;
    EXPECT_LE(right, room.Right() + 1) << page;
  }
  // The wide bank is drawn for the wide screen, not at the tall one's dialog size over its middle: its
  // frame takes most of the screen's width and the height under the top bar's counters, whose row stays
  // whole above it, and every name, figure and line of its page is set at least as large as the tall
  // screen sets its smallest text, where the lots' descriptions and counts stood at 8 to 9 pixels.
  void ExpectDrawnForTheWideScreen(std::string_view page) {
    platform::Node& bank = ViewNode(ViewType::LandscapeBankView);
    platform::Node* panel = Named(bank, "_panel");
    platform::Node* grid = Named(bank, "viewport");
    platform::Node* counters = testing::NodeNamed(UiRoot(), "_clickDamageRoot");
    ASSERT_TRUE(panel != nullptr && grid != nullptr && counters != nullptr) << page;
    const platform::Rect screen = platform::RectTransform::Of(bank).WorldBounds();
    const platform::Rect frame = platform::RectTransform::Of(*panel).WorldBounds();
    EXPECT_GE(frame.width, screen.width * 0.85F) << page << ": the frame takes most of the screen's width";
    EXPECT_GE(frame.height, screen.height * 0.8F) << page << ": and most of its height";
    const platform::Rect row = platform::RectTransform::Of(*counters).WorldBounds();
    EXPECT_LE(frame.Top(), row.y + 1) << page << ": the top bar's counters stand whole above the frame";
    const platform::Rect room = platform::RectTransform::Of(*grid).WorldBounds();
    int read = 0;
    for (auto* label : grid->GetComponentsInChildren<platform::Label>()) {
      if (!label->OwnerNode().ActiveInHierarchy() || label->Text().empty()) continue;
      if (!room.Contains(platform::RectTransform::Of(label->OwnerNode()).WorldBounds().Center())) continue;
      const float size = testing::SetTextSize(*label);
      if (size == std::numeric_limits<float>::infinity()) continue;
      ++read;
      EXPECT_GE(size, 13.0F) << page << ": " << label->OwnerNode().Path() << " \"" << label->Text() << "\"";
    }
    EXPECT_GT(read, 0) << page << " shows its lots' texts";
  }
  void Tab(std::string_view name) {
    platform::Node* tab = Named(ViewNode(ViewType::LandscapeBankView), name);
    ASSERT_NE(tab, nullptr) << name;
    TapOn(*tab);
    ASSERT_TRUE(Settled());
  }
  // The tab the bank shows reads as the chosen one, its caption and picture bright where the other
  // tabs' are dimmed, whether it was tapped or the bank opened on it.
  void ExpectChosenTab(std::string_view chosen) {
    for (std::string_view name : {"_currencyToggle", "_heroesToggle", "_bonusesToggle", "_offersToggle"}) {
      platform::Node* tab = Named(ViewNode(ViewType::LandscapeBankView), name);
      ASSERT_NE(tab, nullptr) << name;
      // The picture and the caption that reads, whichever label of the tab holds it.
      std::vector<std::pair<std::string, platform::Graphic*>> parts;
      if (platform::Node* icon = Named(*tab, "icon"))
        parts.emplace_back("icon", icon->GetComponent<platform::Graphic>());
      for (auto* label : tab->GetComponentsInChildren<platform::Label>())
        if (!label->Text().empty()) parts.emplace_back(std::string(label->Text()), label);
      ASSERT_EQ(parts.size(), 2U) << name << ": a picture and a caption";
      for (const auto& [part, graphic] : parts) {
        ASSERT_NE(graphic, nullptr) << name << " " << part;
        const platform::Color tint = gui::RendererTint::Of(*graphic).Tint();
        if (name == chosen)
          EXPECT_GT(tint.r, 0.95F) << name << " " << part << " is bright, chosen";
        else
          EXPECT_LT(tint.r, 0.7F) << name << " " << part << " is dimmed beside the chosen " << chosen;
      }
    }
  }
  // Presses the lot's cell once the grid has scrolled it into sight with its arrows.
  void PressLot(std::int32_t lot) {
    auto items = Bank().Items();
    ASSERT_EQ(items.count(lot), 1U) << "lot " << lot << " is in the grid";
    platform::Node& button = *Named(items[lot]->OwnerNode(), "_button");
    auto* scroll = Named(ViewNode(ViewType::LandscapeBankView), "viewport");
    ASSERT_NE(scroll, nullptr);
    auto inSight = [&] {
      return platform::RectTransform::Of(*scroll).WorldBounds().Contains(
          platform::RectTransform::Of(button).WorldBounds().Center());
    };
    for (int step = 0; step < 10 && !inSight(); ++step) {
      Press(One(ViewNode(ViewType::LandscapeBankView), "_buttonScrollRight"));
      ASSERT_TRUE(ListsStill(ViewNode(ViewType::LandscapeBankView))) << "the lots glide to rest";
    }
    ASSERT_TRUE(inSight()) << "lot " << lot;
    TapOn(button);
  }
};

TEST_F(LandscapeBankPlay, AskedForOffersTheWideBankOpensOnThemAndItsTabsBuyALotAtOnceOrAfterItsContents) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottles, 100));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  const generic::Quad bottles = Held(Bottles);
  const generic::Quad chests = Held(Chest);

  // As the HUD's offers button asks, which shows while the server has offers.
  container->Resolve<framework::INotifier<model::IServerOfferEvent>>()
      ->Notify<model::ServerOffersEvents::ShowOffers>();
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::LandscapeBankView); }, 10)) << "the wide bank opens";
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(!Bank().OfferItems().empty() || Bank().NoOffersShown()) << "on its offers tab";
  ExpectChosenTab("_offersToggle");
  // The bank's heroes and offers tabs wear the pictures those pages wear elsewhere: the heroes page's
  // tab of the right panel and the HUD's offers button, where a dark portrait of one hero stood on the
  // heroes tab and a chest on the offers'.
  platform::Node& bankNode = ViewNode(ViewType::LandscapeBankView);
  {
    auto picture = [&](platform::Node* node) -> std::string {
      if (node == nullptr) return "(none)";
      if (auto* bound = node->GetComponent<gui::ImageBind>()) return bound->SpriteName();
      auto* image = node->GetComponent<platform::CanvasImage>();
      return image != nullptr ? image->SpriteName() : "(none)";
    };
    const std::pair<const char*, platform::Node*> pages[] = {
        {"_heroesToggle", testing::NodeNamed(*testing::NodeNamed(UiRoot(), "_bankHeroesTab"), "icon")},
        {"_offersToggle", testing::NodeNamed(UiRoot(), "_serverOfferImg")}};
    for (const auto& [tab, elsewhere] : pages) {
      platform::Node* tabNode = Named(bankNode, tab);
      ASSERT_NE(tabNode, nullptr) << tab;
      ASSERT_NE(elsewhere, nullptr) << tab << "'s page elsewhere";
      EXPECT_EQ(picture(Named(*tabNode, "icon")), picture(elsewhere)) << tab;
    }
  }
  // The game and its panels lie under the screens' one dim; the bank's own ground lays none over it.
  const platform::Rect screen = platform::RectTransform::Of(bankNode).WorldBounds();
  ASSERT_NE(ui::ScreenManager::Instance(), nullptr);
  ASSERT_NE(ui::ScreenManager::Instance()->BackdropLayer(), nullptr);
  EXPECT_TRUE(ui::ScreenManager::Instance()->BackdropLayer()->ActiveInHierarchy()) << "the game is dimmed";
  for (auto* graphic : bankNode.GetComponentsInChildren<platform::Graphic>()) {
    if (platform::RectTransform::Of(graphic->OwnerNode()).WorldBounds().width < screen.width - 1) continue;
    EXPECT_LE(graphic->GetColor().a, 0.01F) << graphic->OwnerNode().Path() << " dims the game again";
  }
  ExpectDrawnForTheWideScreen("the offers");
  ASSERT_NO_FATAL_FAILURE(Save("wide_bank_offers"));
  {
    // An offer of a single drop draws it larger in its card's spare room, still over the card's price,
    // where a small picture and its figure stood in a card mostly empty.
    int lone = 0;
    for (auto* loot : bankNode.GetComponentsInChildren<features::loot::LootListContainer>()) {
      if (!loot->OwnerNode().ActiveInHierarchy() || loot->Shown() != 1) continue;
      ++lone;
      EXPECT_GE(loot->OwnerNode().LocalScale().x, 1.2F) << loot->OwnerNode().Path();
      platform::Node* card = loot->OwnerNode().Parent()->Parent()->Parent();
      platform::Node* buy = Named(*card, "_buyButton");
      ASSERT_NE(buy, nullptr);
      const platform::Rect drawn = platform::RectTransform::Of(loot->OwnerNode()).WorldBounds();
      const platform::Rect place = platform::RectTransform::Of(*card).WorldBounds();
      EXPECT_GE(drawn.y, platform::RectTransform::Of(*buy).WorldBounds().Top()) << "the drop over its price";
      EXPECT_GE(drawn.x, place.x);
      EXPECT_LE(drawn.Right(), place.Right()) << "and in its card";
    }
    EXPECT_EQ(lone, 2) << "the sword's and the bargain's bottles";
  }

  ASSERT_NO_FATAL_FAILURE(Tab("_currencyToggle"));
  ExpectChosenTab("_currencyToggle");
  {
    // Each lot of the treasury says what it gives under its name: its amount, or, for a lot of none,
    // its description, where the lantern circle's card showed its name alone.
    std::map<std::int32_t, std::string> says;
    for (const auto& [id, cell] : Bank().Items()) {
      if (!cell->OwnerNode().ActiveInHierarchy()) continue;
      std::string& text = says[id];
      for (auto* label : cell->OwnerNode().GetComponentsInChildren<platform::Label>())
        if ((label->OwnerNode().Name() == "_count" || label->OwnerNode().Name() == "_descr") &&
            !label->Text().empty())
          text = label->Text();
      EXPECT_FALSE(text.empty()) << "lot " << id << " says nothing of what it gives";
    }
    ASSERT_TRUE(says.contains(CircleLot)) << "the lantern circle is on sale";
    EXPECT_EQ(says[CircleLot], "Your heroes deal 10% more damage, and your critical chance rises by 1%.");
  }
  ExpectLotsInTheListsMiddle("the treasury's lots, two to a column");
  ExpectDrawnForTheWideScreen("the treasury");
  ASSERT_NO_FATAL_FAILURE(Save("wide_bank_treasury"));
  // No label writes an arrow; and the treasury's lots all stand in sight, so no scroll arrow stands
  // beside them to promise more, where both stood, greyed, beside every page that fits.
  testing::ExpectMarksDrawn(ViewNode(ViewType::LandscapeBankView), {}, "the wide bank's lots");
  for (const char* arrow : {"_buttonScrollLeft", "_buttonScrollRight"}) {
    EXPECT_EQ(Named(ViewNode(ViewType::LandscapeBankView), arrow), nullptr)
        << arrow << " stands beside the treasury, whose lots all fit";
  }
  ASSERT_NO_FATAL_FAILURE(PressLot(CrateLot));
  ASSERT_TRUE(Await([&] { return Held(Bottles) == bottles + generic::Quad(300); }, 30))
      << "a lot for real money is bought at once";
  for (int back = 0; back < 10 && container->Resolve<ui::IPopupManager>()->OpenedPopup() != nullptr; ++back) {
    game->Host().KeyPress(platform::keys::kEscape);
    ASSERT_TRUE(Settled());
  }
  ASSERT_TRUE(ViewActive(ViewType::LandscapeBankView));

  ASSERT_NO_FATAL_FAILURE(Tab("_bonusesToggle"));
  // The page's two lots fill the list's width and most of its height rather than a band across it.
  {
    platform::Node* list = Named(bankNode, "viewport");
    ASSERT_NE(list, nullptr);
    const platform::Rect room = platform::RectTransform::Of(*list).WorldBounds();
    float left = room.Right(), right = room.x, low = room.Top(), high = room.y;
    int lots = 0;
    for (const auto& [id, cell] : Bank().Items()) {
      if (!cell->OwnerNode().ActiveInHierarchy()) continue;
      const platform::Rect at = platform::RectTransform::Of(cell->OwnerNode()).WorldBounds();
      left = std::min(left, at.x);
      right = std::max(right, at.Right());
      low = std::min(low, at.y);
      high = std::max(high, at.Top());
      ++lots;
    }
    ASSERT_EQ(lots, 2) << "the boons' page holds the gold and the chest";
    EXPECT_GE(left, room.x - 1);
    EXPECT_LE(right, room.Right() + 1) << "the lots stand inside the list";
    EXPECT_GT(right - left, room.width * 0.8F) << "the lots span the list";
    EXPECT_GT(high - low, room.height * 0.6F) << "the lots fill most of the list's height";
    ExpectDrawnForTheWideScreen("the boons");
    ASSERT_NO_FATAL_FAILURE(Save("wide_bank_boons"));
  }
  ASSERT_NO_FATAL_FAILURE(PressLot(ChestLot));
  features::bank::BankLandscapePopup* popup = Bank().ConfirmationPopup();
  ASSERT_NE(popup, nullptr);
  ASSERT_TRUE(Await([&] { return popup->IsShown(); }, 10)) << "the chest shows its contents first";
  EXPECT_EQ(Held(Chest), chests) << "nothing is bought yet";
  {
    // The chest's name stands once, as the dialog's title, and its card ends a margin under what it
    // shows rather than round an empty lower third.
    int names = 0;
    for (auto* label : popup->OwnerNode().GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy() && label->Text() == "Bone Chest") ++names;
    EXPECT_EQ(names, 1) << "one name once";
    platform::Node* card = Named(popup->OwnerNode(), "_popupCell");
    ASSERT_NE(card, nullptr);
    const platform::Rect cell = platform::RectTransform::Of(*card).WorldBounds();
    float lowest = cell.Top(), rightmost = cell.x;
    for (auto* image : card->GetComponentsInChildren<platform::CanvasImage>()) {
      if (!image->OwnerNode().ActiveInHierarchy()) continue;
      const platform::Rect at = platform::RectTransform::Of(image->OwnerNode()).WorldBounds();
      if (at.height > cell.height * 0.9F) continue;  // the card's own paper
      lowest = std::min(lowest, at.y);
      rightmost = std::max(rightmost, at.Right());
    }
    EXPECT_LT(lowest - cell.y, cell.height * 0.2F) << "the card is as tall as its picture";
    EXPECT_LT(cell.Right() - rightmost, cell.width * 0.2F)
        << "the chest shows no amount, and its card is only as wide as its picture";
  }
  ASSERT_NO_FATAL_FAILURE(Save("wide_bank_chest"));
  {
    // The card's info button opens all that the chest may give, over the dialog, and the back key
    // puts that away again and leaves the dialog standing.
    platform::Node* card = Named(popup->OwnerNode(), "_popupCell");
    ASSERT_NE(card, nullptr);
    platform::Node* info = Named(*card, "_info");
    ASSERT_NE(info, nullptr) << "the chest's card carries its info button";
    const bool look = platform::testing::SharedWindow();
    std::optional<platform::Image> alone;
    std::optional<testing::Veil> lowerVeil;
    if (look) {
      alone = Drawn();
      lowerVeil = testing::VeilOver(popup->OwnerNode());
    }
    TapOn(*info);
    auto* popups = container->Resolve<ui::IPopupManager>();
    ASSERT_TRUE(
        Await([&] { return dynamic_cast<features::loot::PackInfoUIPopup*>(popups->OpenedPopup()); }, 10))
        << "the chest's contents open";
    ASSERT_TRUE(Settled());
    if (look) {
      // The contents dim the game once, with the chest's dialog dimmed under them, where it stood undimmed.
      const platform::Image stacked = Drawn();
      platform::Node& shown = popups->OpenedPopup()->OwnerNode();
      platform::Node* lower = Named(popup->OwnerNode(), "_popupTitle");
      platform::Node* upper = Named(shown, "_title");
      ASSERT_TRUE(lower != nullptr && upper != nullptr);
      ASSERT_NO_FATAL_FAILURE(testing::ExpectDimmedOnce(
          {*alone, lowerVeil, stacked, shown, platform::RectTransform::Of(*lower->Parent()).WorldBounds(),
           platform::RectTransform::Of(*upper->Parent()).WorldBounds()},
          "what the chest holds over the chest's dialog"));
    }
    {
      // A chest of one row is a short and narrow dialog: the scrolled box ends under that row and
      // beside it and its caption.
      platform::Node& shown = popups->OpenedPopup()->OwnerNode();
      platform::Node* box = Named(shown, "_scroll");
      ASSERT_NE(box, nullptr);
      ASSERT_NO_FATAL_FAILURE(testing::ExpectOneItemInItsBox<features::loot::PackInfoUIItem>(
          shown, *box, "the chest's contents"));
    }
    ASSERT_NO_FATAL_FAILURE(Save("wide_bank_chest_contents"));
    game->Host().KeyPress(platform::keys::kEscape);
    ASSERT_TRUE(Await([&] { return popups->OpenedPopup() == nullptr; }, 10)) << "the back key closes them";
    ASSERT_TRUE(Settled());
    EXPECT_TRUE(popup->IsShown()) << "the chest's dialog stays";
  }
  Press(One(popup->OwnerNode(), "_popupBuyButton"));
  ASSERT_TRUE(Await([&] { return Held(Chest) == chests + generic::Quad(1); }, 30)) << "the chest is bought";
  EXPECT_EQ(Held(Bottles), bottles + generic::Quad(300 - 40));
  EXPECT_FALSE(popup->IsShown());

  for (int back = 0; back < 10 && container->Resolve<ui::IPopupManager>()->OpenedPopup() != nullptr; ++back) {
    game->Host().KeyPress(platform::keys::kEscape);
    ASSERT_TRUE(Settled());
  }
  Press(One(ViewNode(ViewType::LandscapeBankView), "_closeButton"));
  ASSERT_TRUE(Await([&] { return !ViewActive(ViewType::LandscapeBankView); }, 10))
      << "the close button leaves";

  // A tab's scroll is kept while the game runs; the next game in the process opens every tab at its
  // start.
  using features::bank::LandscapeBankMediator;
  LandscapeBankMediator::ScrollPositions()[model::BankTab::Bonuses] = 0.5F;
  ASSERT_NO_FATAL_FAILURE(Stop());
  for (const auto& [tab, position] : LandscapeBankMediator::ScrollPositions())
    EXPECT_EQ(position, 0.0F) << generic::EnumName(tab);
}

// In the default edition, midwinter gone, the server has no offer: the offers tab says so.
// The bank's own question before a time warp stands at the wide bank's scale over it, whole on the
// screen, its message, cost and buttons set at 16 pixels or more as the bank's own texts are, where
// the dialog opened at its authored size over the larger bank with its lines at 13. Turned down, it
// spends nothing.
TEST_F(LandscapeBankPlay, TheWarpsQuestionStandsAtTheWideBanksScaleAndItsBackButtonSpendsNothing) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE(GrantItem(Bottles, 100));
  ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(21));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  const generic::Quad bottles = Held(Bottles);
  screens->OpenPanelByView(ViewType::LandscapeBankView, {}, true, true);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::LandscapeBankView); }, 10)) << "the wide bank opens";
  ASSERT_TRUE(Settled());
  for (std::string_view tab : {"_currencyToggle", "_bonusesToggle", "_heroesToggle"}) {
    if (Bank().Items().count(WarpLot) == 1 && Bank().Items()[WarpLot]->OwnerNode().ActiveInHierarchy()) break;
    ASSERT_NO_FATAL_FAILURE(Tab(tab));
  }
  // The boons' three lots, a row as wide as the list, stand at its head with the bank's hoard under
  // them in the height they leave, inside the list, where the row stood alone across its middle between
  // two bare bands.
  {
    platform::Node& bank = ViewNode(ViewType::LandscapeBankView);
    platform::Node* list = Named(bank, "viewport");
    platform::Node* hoard = Named(bank, "_treasury");
    ASSERT_NE(list, nullptr);
    ASSERT_NE(hoard, nullptr) << "the hoard stands under the boons' row";
    const platform::Rect room = platform::RectTransform::Of(*list).WorldBounds();
    const platform::Rect pile = platform::RectTransform::Of(*hoard).WorldBounds();
    float foot = room.Top();
    int lots = 0;
    for (const auto& [id, cell] : Bank().Items()) {
      if (!cell->OwnerNode().ActiveInHierarchy()) continue;
      const platform::Rect at = platform::RectTransform::Of(cell->OwnerNode()).WorldBounds();
      foot = std::min(foot, at.y);
      EXPECT_GE(at.Top(), room.Top() - room.height * 0.1F) << "lot " << id << " stands at the list's head";
      ++lots;
    }
    ASSERT_EQ(lots, 3) << "the boons' page holds the gold, the warp and the chest";
    EXPECT_LE(pile.Top(), foot + 1) << "the hoard stands under the lots";
    EXPECT_GE(pile.height, room.height * 0.3F) << "the hoard takes the height the row leaves";
    EXPECT_GE(pile.y, room.y - 1) << "the hoard stands inside the list";
    EXPECT_LE(pile.Right(), room.Right() + 1);
    EXPECT_GE(pile.x, room.x - 1);
    EXPECT_NEAR(pile.Center().x, room.Center().x, room.width * 0.02F) << "under the row's middle";
  }
  ExpectLotsInTheListsMiddle("the boons' three lots");
  ASSERT_NO_FATAL_FAILURE(PressLot(WarpLot));
  ui::BankConfirmationUIPopup* question = Bank().CustomConfirmationPopup();
  ASSERT_NE(question, nullptr);
  ASSERT_TRUE(Await([&] { return question->IsShown(); }, 10)) << "the warp is asked first";
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(Save("wide_bank_warp_question"));
  platform::Node* dialog = Named(question->OwnerNode(), "_dialog");
  ASSERT_NE(dialog, nullptr);
  const platform::Rect screen =
      platform::RectTransform::Of(ViewNode(ViewType::LandscapeBankView)).WorldBounds();
  const platform::Rect drawn = platform::RectTransform::Of(*dialog).WorldBounds();
  EXPECT_TRUE(drawn.x >= screen.x - 1 && drawn.Right() <= screen.Right() + 1 && drawn.y >= screen.y - 1 &&
              drawn.Top() <= screen.Top() + 1)
      << "the question stands whole on the screen";
  int read = 0;
  for (auto* label : dialog->GetComponentsInChildren<platform::Label>()) {
    if (!label->OwnerNode().ActiveInHierarchy() || label->Text().empty()) continue;
    const float size = testing::SetTextSize(*label);
    if (size == std::numeric_limits<float>::infinity()) continue;
    ++read;
    EXPECT_GE(size, 16.0F) << label->OwnerNode().Path() << " \"" << label->Text() << "\"";
  }
  EXPECT_GT(read, 3) << "the question shows its message, cost and buttons";
  Press(One(*dialog, "_cancelButton"));
  ASSERT_TRUE(Await([&] { return !question->IsShown(); }, 10)) << "the back button closes the question";
  ASSERT_TRUE(Settled());
  EXPECT_EQ(Held(Bottles), bottles) << "and spends nothing";
  EXPECT_TRUE(ViewActive(ViewType::LandscapeBankView)) << "the bank stays open under it";
}

TEST_F(LandscapeBankPlay, WithoutOffersTheOffersTabSaysSo) {
  ::unsetenv("GLOOMDELVER_STORE_EDITION");
  ::unsetenv("GLOOMDELVER_STORE_OUTCOME");
  AwayFor(generic::TimeSpan::FromDays(5));
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  screens->OpenPanelByView(ViewType::LandscapeBankView, {}, true, true);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::LandscapeBankView); }, 10)) << "the wide bank opens";
  ASSERT_TRUE(Settled());
  // The treasury of a store with no edition sells one lot, which stood at the list's left, then alone
  // in the middle of the large frame: it stands beside the bank's hoard, drawn as tall as the lot and
  // about as wide as the room it leaves, the two in the list's middle.
  ASSERT_EQ(ShownLots(), 1U);
  ExpectLotsInTheListsMiddle("the treasury's one lot");
  {
    platform::Node& bankNode = ViewNode(ViewType::LandscapeBankView);
    platform::Node* hoard = Named(bankNode, "_treasury");
    platform::Node* grid = Named(bankNode, "viewport");
    ASSERT_TRUE(hoard != nullptr && grid != nullptr);
    EXPECT_TRUE(hoard->ActiveInHierarchy()) << "the hoard stands beside the one lot";
    platform::Node* lot = nullptr;
    for (const auto& [id, cell] : Bank().Items())
      if (cell->OwnerNode().ActiveInHierarchy()) lot = &cell->OwnerNode();
    ASSERT_NE(lot, nullptr);
    const platform::Rect room = platform::RectTransform::Of(*grid).WorldBounds();
    const platform::Rect drawn = platform::RectTransform::Of(*hoard).WorldBounds();
    const platform::Rect card = platform::RectTransform::Of(*lot).WorldBounds();
    EXPECT_GE(drawn.x, card.Right() - 1) << "beside the lot, not over it";
    EXPECT_LE(drawn.Right(), room.Right() + 1) << "within the list";
    EXPECT_NEAR(drawn.height, card.height, 2) << "as tall as the lot";
    EXPECT_NEAR(drawn.Center().y, card.Center().y, 2) << "beside its middle";
    EXPECT_GT(drawn.width, 0.3F * room.width) << "it fills the room the lot leaves";
  }
  ASSERT_NO_FATAL_FAILURE(Tab("_offersToggle"));
  EXPECT_TRUE(Bank().NoOffersShown());
  {
    // Not a line alone in the grid's empty box: the offers' bag stands large over it, both in the
    // grid's middle.
    platform::Node& bankNode = ViewNode(ViewType::LandscapeBankView);
    platform::Node* grid = Named(bankNode, "viewport");
    platform::Node* picture = Named(bankNode, "Picture");
    platform::Node* text = Named(bankNode, "_noOffersText");
    ASSERT_TRUE(grid != nullptr && picture != nullptr && text != nullptr);
    const platform::Rect room = platform::RectTransform::Of(*grid).WorldBounds();
    const platform::Rect drawn = platform::RectTransform::Of(*picture).WorldBounds();
    const platform::Rect said = platform::RectTransform::Of(*text).WorldBounds();
    EXPECT_GT(drawn.height, room.height * 0.35F) << "the picture takes a good part of the box's height";
    EXPECT_NEAR(drawn.Center().x, room.Center().x, 2);
    EXPECT_NEAR((std::max(drawn.Top(), said.Top()) + std::min(drawn.y, said.y)) / 2, room.Center().y,
                room.height * 0.1F)
        << "the picture and the line stand in the box's middle";
  }
  ASSERT_NO_FATAL_FAILURE(Save("wide_bank_no_offers"));
}

// The elite heroes open from the heroes tab's first cell over the bank, with the side panel still open
// on the heroes as the wide game starts; the back key puts them away and leaves the bank, even once the
// panel has folded away beneath them.
TEST_F(LandscapeBankPlay, TheBackKeyClosesTheEliteHeroesBackToTheBank) {
  ASSERT_NO_FATAL_FAILURE(Launch(Landscape));
  screens->OpenPanelByView(ViewType::LandscapeBankView, {}, true, true);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::LandscapeBankView); }, 10)) << "the wide bank opens";
  ASSERT_TRUE(Settled());
  ASSERT_NO_FATAL_FAILURE(Tab("_heroesToggle"));
  {
    // The heroes sold for void shards write their price on a violet button, the shard's mark drawn
    // larger than the count beside it, where at the count's size the pale shard was a speck.
    EXPECT_GE(testing::ExpectTheTextsMarkStandsOut(ViewNode(ViewType::LandscapeBankView), "void_shards", 1.5F,
                                                   "the wide heroes page"),
              3)
        << "the heroes priced in void shards";
  }
  platform::Node* addon = Named(ViewNode(ViewType::LandscapeBankView), "bank_addon");
  ASSERT_NE(addon, nullptr) << "the heroes tab starts with the elite heroes' cell";
  ExpectLotsInTheListsMiddle("the elite heroes' cell and the heroes sold");
  {
    // The entry and the heroes fill every place of the rows and columns they stand in, where three
    // heroes stood two beside the entry and one under them, the entry's empty place and the last one
    // bare beside them.
    std::vector<platform::Rect> cells{platform::RectTransform::Of(*addon).WorldBounds()};
    for (const auto& [id, cell] : Bank().Items())
      if (cell->OwnerNode().ActiveInHierarchy())
        cells.push_back(platform::RectTransform::Of(cell->OwnerNode()).WorldBounds());
    ASSERT_GE(cells.size(), 2U);
    std::vector<float> xs, ys;
    auto place = [](std::vector<float>& at, float v) {
      if (std::ranges::none_of(at, [&](float a) { return std::abs(a - v) < 4; })) at.push_back(v);
    };
    for (const platform::Rect& cell : cells) {
      place(xs, cell.Center().x);
      place(ys, cell.Center().y);
    }
    EXPECT_EQ(xs.size() * ys.size(), cells.size())
        << cells.size() << " cells in " << xs.size() << " columns and " << ys.size() << " rows";
  }
  ExpectDrawnForTheWideScreen("the heroes");
  TapOn(*addon);
  ASSERT_TRUE(Await([&] { return ViewActive(ViewType::EliteHeroes); }, 10)) << "the elite heroes open";
  ASSERT_TRUE(Settled());
  EXPECT_EQ(screens->CurrentView(), ViewType::EliteHeroes);
  ASSERT_TRUE(ViewActive(ViewType::HeroesView)) << "the side panel's heroes stay under the elite heroes";
  // The side panel folds under them, as it does when a back press at the game started it just before,
  // and takes its heroes away with it: the elite heroes stay the current screen.
  screens->SetLeftPanelState(model::LeftPanelState::Hidden);
  ASSERT_TRUE(Await([&] { return !ViewActive(ViewType::HeroesView); }, 10)) << "the panel folds";
  ASSERT_TRUE(Settled());
  EXPECT_EQ(screens->CurrentView(), ViewType::EliteHeroes);

  game->Host().KeyPress(platform::keys::kEscape);
  ASSERT_TRUE(Await([&] { return !ViewActive(ViewType::EliteHeroes); }, 10)) << "the back key closes them";
  ASSERT_TRUE(Settled());
  EXPECT_TRUE(ViewActive(ViewType::LandscapeBankView)) << "back at the bank";
  EXPECT_EQ(screens->CurrentView(), ViewType::LandscapeBankView);
}

}  // namespace
}  // namespace orvik::app
