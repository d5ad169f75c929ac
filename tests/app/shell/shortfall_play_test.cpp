// Every way a player meets a shortfall, played through taps in both layouts: short of what a purchase or
// an action asks, he presses its button, reads what is lacking and where the dialog leads, follows it
// there and back, and closes it. The screen under it then stands as it stood, dimmed once while the
// dialog stood over it, nothing is bought or spent, and no dialog comes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "app/shell/bank_session.h"
#include "app/shell/list_place_check.h"
#include "app/shell/play_session.h"
#include "app/shell/veil_check.h"
#include "features/bank/fast_bottles.h"
#include "features/bank/screens/bank_ui_view.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/heroes_ui_mediator.h"
#include "generic/numbers/quad.h"
#include "model/heroes/hero_data.h"
#include "model/heroes/hero_info.h"
#include "model/loot/loot_helper.h"
#include "model/ui/view_type.h"
#include "net/session/split.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/popups/bank_confirmation_popup.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup.h"
#include "ui/popups/popup_manager_interface.h"

namespace orvik::app {
namespace {

using model::ViewType;

constexpr std::int32_t Bottles = 10;
// The bone chest, sold for 40 bottles.
constexpr std::int32_t ChestLot = 6;
constexpr std::int32_t Chest = 91;
// An hour of time warp, sold for 60 bottles from level 10.
constexpr std::int32_t WarpLot = 5;
// A damage hero, readied at the level cap of his first rarity: the next costs 100 bottles.
constexpr std::int32_t CappedHero = 2;
constexpr std::int32_t RarityCost = 100;
constexpr const char* NotEnoughBottles = "Not enough bottles";
constexpr const char* Cancelled = "The purchase was cancelled. Nothing was charged.";

// What stands on the screen a shortfall opens over: the screens open, and the path of every node shown
// under the screen itself.
struct Standing {
  std::set<int> views;
  std::vector<std::string> shown;
  bool operator==(const Standing&) const = default;
};

class ShortfallPlay : public testing::BankSession,
                      public ::testing::WithParamInterface<std::tuple<int, bool>> {
 public:
  // One chain: what the player is readied with while the game is stopped, and the walk of it once the
  // game runs.
  struct Chain {
    const char* name;
    void (ShortfallPlay::*ready)();
    void (ShortfallPlay::*walk)();
  };
  static const std::vector<Chain>& Chains();

  ~ShortfallPlay() override {
    ::unsetenv("GLOOMDELVER_STORE_EDITION");
    ::unsetenv("GLOOMDELVER_STORE_OUTCOME");
    net::Split::SetStoreEdition(false);
  }

  bool Wide() const { return std::get<1>(GetParam()); }
  std::string Named(const std::string& what) const {
    return "shortfall_" + what + (Wide() ? "_landscape" : "_portrait");
  }
  generic::Quad Held(std::int32_t id) {
    return model::loot_helper::Count(*container->Resolve<model::ILootHelper>(), id);
  }
  ui::IPopupManager& Popups() { return *container->Resolve<ui::IPopupManager>(); }
  template <class T>
  T* Opened() {
    return dynamic_cast<T*>(Popups().OpenedPopup());
  }
  // The text of the label of that name under `under`, or "<none>".
  static std::string TextOf(platform::Node& under, const std::string& name) {
    platform::Node* at = testing::NodeNamed(under, name);
    auto* label = at != nullptr ? at->GetComponent<platform::Label>() : nullptr;
    return label != nullptr ? std::string(label->Text()) : std::string("<none>");
  }
  // Whether a shown label reads `text`.
  bool Shows(const std::string& text) {
    bool found = false;
    game->Host().GetWorld().ForEachNode(platform::Search::ActiveOnly, [&](const platform::Node& node) {
      auto* label = node.GetComponent<platform::Label>();
      if (label != nullptr && label->Text() == text) found = true;
    });
    return found;
  }

  Standing StandingOf(platform::Node& screen) {
    Standing standing;
    for (int type = 0; type < 256; ++type)
      if (screens->ViewActive(static_cast<ViewType>(type))) standing.views.insert(type);
    screen.ForEachInSubtree(platform::Search::ActiveOnly,
                            [&](const platform::Node& node) { standing.shown.push_back(node.Path()); });
    return standing;
  }
  // What the server keeps of the items a shortfall is about: the currency short and what it would buy.
  // (The fight beside the screens brings gold and drops of its own meanwhile.)
  std::vector<std::string> Stored(const std::vector<std::int32_t>& items) {
    std::vector<std::string> rows;
    for (const std::int32_t item : items)
      rows.push_back(std::to_string(item) + ": " + std::to_string(StoredItem(item)));
    return rows;
  }

  // The dialog's face: the widest part of it under its whole-screen layers that holds `inside`.
  static platform::Rect FaceOf(platform::Node& dialog, platform::Node& inside) {
    const platform::Rect whole = platform::RectTransform::Of(dialog).WorldBounds();
    platform::Node* face = &inside;
    for (platform::Node* up = inside.Parent(); up != nullptr && up != &dialog; up = up->Parent()) {
      const platform::Rect at = platform::RectTransform::Of(*up).WorldBounds();
      if (at.width >= whole.width - 1 && at.height >= whole.height - 1) break;
      face = up;
    }
    return platform::RectTransform::Of(*face).WorldBounds();
  }

  // The steps every shortfall shares. Before the press: what stands on `screen` and what the server
  // keeps. `press` finds the player short; the dialog then opens over the screen, dimming the game once,
  // and `read` holds what it says, with the label of its title (for its face). `lead` follows its way
  // on and back and ends with the dialog closed, or leaves it open for the close that follows. Last the
  // screen stands as before, nothing is spent, and no dialog comes back.
  struct Walk {
    std::string name;
    platform::Node* screen = nullptr;
    std::function<void()> press;
    // True once the shortfall's dialog is on screen.
    std::function<bool()> opened;
    // Holds what it says; returns the node of its title.
    std::function<platform::Node*(platform::Node& dialog)> read;
    std::function<void(platform::Node& dialog)> lead;
    // The button that puts it away, when `lead` left it open.
    std::string close = "_backButton";
    // The currency short and what it would buy, which the server keeps as they were.
    std::vector<std::int32_t> kept = {Bottles};
  };
  void Play(const Walk& walk) {
    SCOPED_TRACE(walk.name);
    ASSERT_NE(walk.screen, nullptr);
    platform::Node& screen = *walk.screen;
    ASSERT_TRUE(Still());
    Frames(Settle);
    const Standing before = StandingOf(screen);
    const std::vector<std::string> stored = Stored(walk.kept);
    const bool look = platform::testing::SharedWindow() != nullptr;
    std::optional<platform::Image> alone;
    std::optional<testing::Veil> lowerVeil;
    if (look) {
      alone = Drawn();
      lowerVeil = testing::VeilOver(screen);
    }
    walk.press();
    ASSERT_TRUE(Await(walk.opened, 10)) << "the shortfall is told";
    ASSERT_TRUE(Still());
    Frames(Settle);
    Save(Named(walk.name));
    ui::Popup* popup = Popups().OpenedPopup();
    ASSERT_NE(popup, nullptr);
    platform::Node& dialog = popup->OwnerNode();
    platform::Node* title = walk.read(dialog);
    ASSERT_NE(title, nullptr) << "the dialog's title";
    if (look) {
      ASSERT_NO_FATAL_FAILURE(testing::ExpectDimmedOnce(
          {*alone, lowerVeil, Drawn(), dialog, platform::RectTransform::Of(screen).WorldBounds(),
           FaceOf(dialog, *title)},
          walk.name + " over its screen"));
    }
    if (walk.lead) ASSERT_NO_FATAL_FAILURE(walk.lead(dialog));
    if (Popups().OpenedPopup() == popup && !walk.close.empty()) Press(One(dialog, walk.close));
    ASSERT_TRUE(Await([&] { return Popups().OpenedPopup() == nullptr; }, 10)) << "the dialog closes";
    // Nothing comes back once it has gone.
    for (int frame = 0; frame < 3; ++frame) {
      ASSERT_TRUE(Still());
      EXPECT_EQ(Popups().OpenedPopup(), nullptr) << "a dialog comes back";
      EXPECT_FALSE(Popups().AnyPopupVisible()) << "a dialog waits to come back";
    }
    EXPECT_TRUE(StandingOf(screen) == before) << "the screen stands otherwise than before the shortfall";
    ASSERT_TRUE(Answered());
    EXPECT_EQ(Stored(walk.kept), stored) << "something is bought or spent";
  }

  // The store edition, whose bank sells bottle packs at the pretend store's checkout, here cancelled.
  void StoreEdition() {
    ::setenv("GLOOMDELVER_STORE_EDITION", "1", 1);
    ::setenv("GLOOMDELVER_STORE_OUTCOME", "cancel", 1);
  }
  // The bottles' shortfall of `price` in the store edition: the packs that make them up, of which the
  // first is bought at a checkout that is cancelled, which says so and closes the offer.
  std::function<bool()> FastBottlesOpened() {
    return [this] {
      auto* offer = Opened<features::bank::FastBottlesUIPopup>();
      return offer != nullptr && offer->CurrentState() == ui::Popup::State::Opened;
    };
  }
  std::function<platform::Node*(platform::Node&)> ReadFastBottles(std::int64_t price) {
    return [this, price](platform::Node& dialog) -> platform::Node* {
      EXPECT_EQ(TextOf(dialog, "_titleText"), NotEnoughBottles);
      const std::int64_t lacking = price - static_cast<std::int64_t>(Held(Bottles));
      EXPECT_GT(lacking, 0);
      const std::string said = TextOf(dialog, "_subtitleText");
      EXPECT_NE(said.find("This costs " + std::to_string(price) + " bottles: " + std::to_string(lacking) +
                          " are missing."),
                std::string::npos)
          << said;
      auto* offer = Opened<features::bank::FastBottlesUIPopup>();
      int packs = 0;
      if (offer != nullptr)
        for (const auto& item : offer->Items())
          if (item && item->OwnerNode().ActiveInHierarchy()) ++packs;
      EXPECT_GE(packs, 1) << "a pack makes up the bottles";
      return testing::NodeNamed(dialog, "_titleText");
    };
  }
  // Its first pack's checkout is cancelled: the game says so, and the offer goes.
  std::function<void(platform::Node&)> CancelAPack() {
    return [this](platform::Node& dialog) {
      auto* offer = Opened<features::bank::FastBottlesUIPopup>();
      ASSERT_NE(offer, nullptr);
      ASSERT_FALSE(offer->Items().empty());
      Press(One(offer->Items().front()->OwnerNode(), "_button"));
      ASSERT_TRUE(Await([&] { return Shows(Cancelled); }, 30)) << "the cancelled checkout is told";
      EXPECT_EQ(Opened<features::bank::FastBottlesUIPopup>(), nullptr) << "the offer goes with the checkout";
      ASSERT_TRUE(Still());
      Press(Captioned(Popups().OpenedPopup()->OwnerNode(), "OK"));
      (void)dialog;
    };
  }
  // The bottles' shortfall, walked twice: put away by its back button, then by a pack's checkout that
  // the player cancels.
  void PlayBottles(const std::string& name, platform::Node* screen, const std::function<void()>& press,
                   std::int64_t price, std::vector<std::int32_t> kept = {Bottles}) {
    ASSERT_NO_FATAL_FAILURE(Play({name + "_back",
                                  screen,
                                  press,
                                  FastBottlesOpened(),
                                  ReadFastBottles(price),
                                  {},
                                  "_backButton",
                                  kept}));
    ASSERT_NO_FATAL_FAILURE(Play({name + "_checkout", screen, press, FastBottlesOpened(),
                                  ReadFastBottles(price), CancelAPack(), "", kept}));
  }

  // A dialog that says what is lacking in its labels: the first of `texts` is its title, each of the
  // others is read in one of its labels.
  static std::function<platform::Node*(platform::Node&)> Reads(std::vector<std::string> texts) {
    return [texts](platform::Node& dialog) -> platform::Node* {
      platform::Node* title = nullptr;
      std::vector<std::string> shown;
      for (auto* label : dialog.GetComponentsInChildren<platform::Label>()) {
        if (!label->OwnerNode().ActiveInHierarchy()) continue;
        shown.emplace_back(label->Text());
        if (title == nullptr && label->Text() == texts.front()) title = &label->OwnerNode();
      }
      for (const std::string& text : texts)
        EXPECT_TRUE(std::ranges::any_of(
            shown, [&](const std::string& label) { return label.find(text) != std::string::npos; }))
            << "\"" << text << "\" among " << ::testing::PrintToString(shown);
      return title;
    };
  }
  template <class T>
  std::function<bool()> Shown() {
    return [this] {
      auto* popup = Opened<T>();
      return popup != nullptr && popup->CurrentState() == ui::Popup::State::Opened;
    };
  }

  // ---- The chains ----------------------------------------------------------------------------------

  void Nothing() {}

  // The bank's lot dearer than the bottles held: the bone chest.
  void BankLot() {
    ASSERT_NO_FATAL_FAILURE(OpenBank());
    platform::Node* bank = &ViewNode(ViewType::BankView);
    ASSERT_LT(Held(Bottles), generic::Quad(40)) << "a new player cannot pay the chest";
    ASSERT_NO_FATAL_FAILURE(PlayBottles("bank_lot", bank, [&] { Buy(ChestLot); }, 40, {Bottles, Chest}));
  }

  // The hour of time warp, confirmed first in the bank's own confirmation, which stands under the
  // shortfall and goes with it.
  void ReadyForTheWarp() {
    ASSERT_NO_FATAL_FAILURE(SetMaxReachedLevel(21));
    ASSERT_NO_FATAL_FAILURE(HireDamageDealer());
  }
  void TimeWarp() {
    ASSERT_NO_FATAL_FAILURE(OpenBank());
    platform::Node* bank = &ViewNode(ViewType::BankView);
    auto* view = dynamic_cast<features::bank::BankUIView*>(screens->GetView(ViewType::BankView));
    ASSERT_NE(view, nullptr);
    ASSERT_LT(Held(Bottles), generic::Quad(60));
    auto press = [&] {
      ASSERT_NO_FATAL_FAILURE(Buy(WarpLot));
      ASSERT_TRUE(Await([&] { return view->ConfirmationPopup()->IsShown(); }, 10))
          << "the warp is confirmed first";
      Frames(Settle);
      Press(One(view->ConfirmationPopup()->OwnerNode(), "_buyButton"));
    };
    ASSERT_NO_FATAL_FAILURE(PlayBottles("time_warp", bank, press, 60));
    EXPECT_FALSE(view->ConfirmationPopup()->IsShown()) << "the confirmation answered stays closed";
  }

  // The heroes' list, open beside the fight in the wide layout and opened from the bar in the tall one,
  // with the hero's portrait tapped to expand him.
  void ReadyTheCappedHero() {
    model::HeroData hero;
    hero.ConfigId = CappedHero;
    hero.State = model::HeroState::Active;
    hero.Level = 200;
    hero.Rarity = 0;
    ASSERT_TRUE(PutHero(hero, true));
  }
  void ExpandHero(std::int32_t heroId) {
    if (!ViewActive(ViewType::HeroesView)) screens->OpenPanelByView(ViewType::HeroesView);
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::HeroesView); }, 10));
    auto* list = dynamic_cast<features::heroes::HeroesUIMediator*>(
        container->Resolve<features::heroes::IHeroesUIMediator>());
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Await([&] { return !list->RefreshPending(); }, 5));
    platform::Node& view = ViewNode(ViewType::HeroesView);
    auto* scroll = view.GetComponentInChildren<platform::ScrollRect>();
    ASSERT_NE(scroll, nullptr);
    const platform::Rect area = scroll->Viewport().WorldBounds();
    platform::Button* expand = nullptr;
    auto shown = [&] {
      for (auto* cell : view.GetComponentsInChildren<features::heroes::HeroUIItemBase>()) {
        auto* data = cell->Data();
        if (!data || !data->HeroInfo || data->HeroInfo->ID() != heroId || !cell->_expandButton) continue;
        expand = cell->_expandButton.Get();
        return area.Contains(platform::RectTransform::Of(expand->OwnerNode()).WorldBounds().Center());
      }
      return false;
    };
    ASSERT_TRUE(WheelUntil(scroll->OwnerNode(), shown) || WheelUntil(scroll->OwnerNode(), shown, 6))
        << "hero " << heroId << " is reached by scrolling";
    Press(*expand);
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::HeroExpandedView); }, 10));
    ASSERT_EQ(list->ExpandedEntryIndex(), heroId);
  }
  // The rarity raised for bottles the player lacks.
  void HeroRarity() {
    ASSERT_NO_FATAL_FAILURE(ExpandHero(CappedHero));
    ASSERT_LT(Held(Bottles), generic::Quad(RarityCost));
    platform::Node* expanded = &ViewNode(ViewType::HeroExpandedView);
    ASSERT_NO_FATAL_FAILURE(PlayBottles(
        "hero_rarity", expanded, [&] { Press(One(*expanded, "_increaseRarityButton")); }, RarityCost));
  }
  // A star raised without the items it asks for: the dialog says where they come from.
  void HeroStars() {
    ASSERT_NO_FATAL_FAILURE(ExpandHero(CappedHero));
    platform::Node* expanded = &ViewNode(ViewType::HeroExpandedView);
    ASSERT_NO_FATAL_FAILURE(
        Play({"hero_stars",
              expanded,
              [&] { Press(One(*expanded, "_starsUpgradeButton")); },
              Shown<ui::InfoPopup>(),
              Reads({"Not enough to raise a star", "Gather every item the star asks for"}),
              {},
              "_button",
              {Bottles}}));
  }
};

const std::vector<ShortfallPlay::Chain>& ShortfallPlay::Chains() {
  static const std::vector<Chain> chains = {
      {"BankLot", &ShortfallPlay::Nothing, &ShortfallPlay::BankLot},
      {"TimeWarp", &ShortfallPlay::ReadyForTheWarp, &ShortfallPlay::TimeWarp},
      {"HeroRarity", &ShortfallPlay::ReadyTheCappedHero, &ShortfallPlay::HeroRarity},
      {"HeroStars", &ShortfallPlay::ReadyTheCappedHero, &ShortfallPlay::HeroStars},
  };
  return chains;
}

TEST_P(ShortfallPlay, LeavesTheScreenAsItWas) {
  const Chain& chain = Chains()[static_cast<std::size_t>(std::get<0>(GetParam()))];
  StoreEdition();
  const glm::ivec2 screen = Wide() ? Landscape : Portrait;
  ASSERT_NO_FATAL_FAILURE(BankSession::Launch(screen));
  ASSERT_NO_FATAL_FAILURE(Stop());
  ASSERT_NO_FATAL_FAILURE((this->*chain.ready)());
  ASSERT_NO_FATAL_FAILURE(BankSession::Launch(screen));
  ASSERT_NO_FATAL_FAILURE((this->*chain.walk)());
}

INSTANTIATE_TEST_SUITE_P(
    Chains, ShortfallPlay,
    ::testing::Combine(::testing::Range(0, static_cast<int>(ShortfallPlay::Chains().size())),
                       ::testing::Bool()),
    [](const auto& info) {
      return std::string(ShortfallPlay::Chains()[static_cast<std::size_t>(std::get<0>(info.param))].name) +
             (std::get<1>(info.param) ? "Landscape" : "Portrait");
    });

}  // namespace
}  // namespace orvik::app
