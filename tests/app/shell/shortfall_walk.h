// The walk a play test makes through a shortfall: short of what a purchase or an action asks, the player
// presses its button, reads what is lacking and where the dialog leads, follows it there and back, and
// closes it. The screen under it then stands as it stood, dimmed once while the dialog stood over it,
// nothing is bought or spent, and no dialog comes back.
#pragma once

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/shell/caption_check.h"
#include "app/shell/list_place_check.h"
#include "app/shell/play_session.h"
#include "app/shell/readable_text_check.h"
#include "app/shell/store_edition.h"
#include "app/shell/veil_check.h"
#include "features/bank/fast_bottles.h"
#include "generic/numbers/quad.h"
#include "model/loot/loot_helper.h"
#include "model/ui/view_type.h"
#include "net/session/split.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/widgets/button.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/widgets/panel_place_cover.h"

namespace orvik::app::testing {

// What stands on the screen a shortfall opens over: the screens open, and the path of every node shown
// under the screen itself.
struct Standing {
  std::set<int> views;
  std::vector<std::string> shown;
  bool operator==(const Standing&) const = default;
};

// The walks of a play session, over whatever session readies the screen.
template <class Session>
class ShortfallWalks : public Session {
 public:
  static constexpr std::int32_t Bottles = 10;
  static constexpr const char* NotEnoughBottles = "Not enough bottles";
  static constexpr const char* Cancelled = "The purchase was cancelled. Nothing was charged.";

  // One walk. `press` finds the player short on `screen`; `dialog` is the shortfall's dialog while it
  // stands on screen, and `read` holds what it says and gives the label of its title. `lead` follows
  // its way on and back and closes it, or leaves it open for its `close` button.
  struct Walk {
    std::string name;
    platform::Node* screen = nullptr;
    std::function<void()> press;
    std::function<platform::Node*()> dialog;
    std::function<platform::Node*(platform::Node& dialog)> read;
    std::function<void(platform::Node& dialog)> lead;
    std::string close = "_backButton";
    // The currency short and what it would buy, which the server keeps as they were.
    std::vector<std::int32_t> kept = {Bottles};
    // `lead` leaves the screen for another for good, which the back key does not bring back.
    bool leaves = false;
    // A part of what the dialog stands over, on a screen that stretches over the whole of it: its face
    // is what the dialog dims (the whole screen's, where none is named).
    platform::Node* under = nullptr;
    // Where the dialog stands across the wide screen, its dim over that place alone: the place of the
    // screen it answers, beside the fight (none: the middle of the whole screen, dimmed whole). In the
    // tall layout every dialog stands in the middle of the screen over a dim of all of it.
    platform::Node* place = nullptr;
  };

  std::string Named(const std::string& what) {
    const glm::ivec2 size = this->game->Host().ScreenSize();
    return "shortfall_" + what + (size.x > size.y ? "_landscape" : "_portrait");
  }
  generic::Quad Held(std::int32_t id) {
    return model::loot_helper::Count(*this->container->template Resolve<model::ILootHelper>(), id);
  }
  ui::IPopupManager& Popups() { return *this->container->template Resolve<ui::IPopupManager>(); }
  template <class T>
  T* Opened() {
    return dynamic_cast<T*>(Popups().OpenedPopup());
  }
  // The class of the popup on screen, for a failure to name.
  std::string OpenedName() {
    ui::Popup* popup = Popups().OpenedPopup();
    return popup != nullptr ? typeid(*popup).name() : "nothing";
  }
  // The popup of that class while it stands open on screen.
  template <class T>
  std::function<platform::Node*()> Shown() {
    return [this]() -> platform::Node* {
      auto* popup = Opened<T>();
      return popup != nullptr && popup->CurrentState() == ui::Popup::State::Opened ? &popup->OwnerNode()
                                                                                   : nullptr;
    };
  }
  // The text of the label of that name under `under`, or "<none>".
  static std::string TextOf(platform::Node& under, const std::string& name) {
    platform::Node* at = NodeNamed(under, name);
    auto* label = at != nullptr ? at->GetComponent<platform::Label>() : nullptr;
    return label != nullptr ? std::string(label->Text()) : std::string("<none>");
  }
  // The shown label under `under` that reads `text`, or null.
  static platform::Node* LabelShowing(platform::Node& under, const std::string& text) {
    for (auto* label : under.GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy() && label->Text() == text) return &label->OwnerNode();
    return nullptr;
  }
  // Whether a shown label reads `text`.
  bool ShowsText(const std::string& text) {
    bool found = false;
    this->game->Host().GetWorld().ForEachNode(platform::Search::ActiveOnly, [&](const platform::Node& node) {
      auto* label = node.GetComponent<platform::Label>();
      if (label != nullptr && label->Text() == text) found = true;
    });
    return found;
  }
  Standing StandingOf(platform::Node& screen) {
    Standing standing;
    for (int type = 0; type < 256; ++type)
      if (this->screens->ViewActive(static_cast<model::ViewType>(type))) standing.views.insert(type);
    screen.ForEachInSubtree(platform::Search::ActiveOnly,
                            [&](const platform::Node& node) { standing.shown.push_back(node.Path()); });
    return standing;
  }
  // What stands before and not after, and after and not before, for a failure to name.
  static std::string Difference(const Standing& before, const Standing& after) {
    std::string said;
    auto missing = [&](const char* what, const auto& from, const auto& in) {
      for (const auto& item : from)
        if (std::ranges::find(in, item) == in.end())
          said += std::string(what) + " " + ::testing::PrintToString(item) + "; ";
    };
    missing("view gone", before.views, after.views);
    missing("view come", after.views, before.views);
    missing("node hidden", before.shown, after.shown);
    missing("node shown", after.shown, before.shown);
    return said.empty() ? std::string("the same nodes in another order") : said;
  }
  // What the server keeps of the items a shortfall is about. (The fight beside the screens brings gold
  // and drops of its own meanwhile.)
  std::vector<std::string> Stored(const std::vector<std::int32_t>& items) {
    std::vector<std::string> rows;
    for (const std::int32_t item : items)
      rows.push_back(std::to_string(item) + ": " + std::to_string(this->StoredItem(item)));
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

  // The place of a screen that stands in a panel's place of the wide layout, beside the fight; null
  // elsewhere.
  static platform::Node* PanelPlaceOf(platform::Node& screen) {
    auto* cover = screen.GetComponentInChildren<ui::PanelPlaceCover>();
    return cover != nullptr && cover->OwnerNode().ActiveInHierarchy() ? &cover->OwnerNode() : nullptr;
  }
  // The dialog, whose title is `title`, stands in the middle of `place` and its dim over that place alone
  // in the wide layout, and in the middle of the whole screen over a dim of all of it in the tall one or
  // where no place is named.
  void ExpectStandsIn(platform::Node& dialog, platform::Node& title, platform::Node* place) {
    const glm::ivec2 size = this->game->Host().ScreenSize();
    const platform::Rect whole = platform::RectTransform::Of(dialog).WorldBounds();
    const bool wide = size.x > size.y;
    const platform::Rect at =
        wide && place != nullptr ? platform::RectTransform::Of(*place).WorldBounds() : whole;
    // The dialog stands beside the tab column that the place's dim may reach over.
    const platform::Rect middle =
        wide && place != nullptr ? ui::PanelPlaceCover::BesideTheTabColumns(at, *place) : at;
    const std::string where = wide && place != nullptr ? "its screen's place" : "the whole screen";
    const platform::Rect face = FaceOf(dialog, title);
    EXPECT_NEAR(face.Center().x, middle.Center().x, 2) << "the dialog stands in the middle of " << where;
    EXPECT_GE(face.x, middle.x - 1) << "the dialog stands inside " << where << ", beside the tab column";
    EXPECT_LE(face.Right(), middle.Right() + 1) << "the dialog stands inside " << where;
    const std::optional<Veil> veil = VeilOf(dialog);
    ASSERT_TRUE(veil.has_value()) << "the dialog dims what it stands over";
    EXPECT_NEAR(veil->rect.x, at.x, 2) << "the dim stands over " << where;
    EXPECT_NEAR(veil->rect.Right(), at.Right(), 2) << "the dim stands over " << where;
  }

  // Across the wide screen, a dialog that stands in the middle of it rather than in a panel's place is
  // drawn for the wide screen: whole on it, and its title, line, packs and buttons set at 15 pixels or
  // more, where at the tall scale its lines and pack counts stood at 9 to 13 over a third of the screen.
  void ExpectDrawnForTheWideMiddle(platform::Node& dialog) {
    const glm::ivec2 size = this->game->Host().ScreenSize();
    if (size.x <= size.y) return;
    platform::Node* face = NodeNamed(dialog, "_dialog");
    ASSERT_NE(face, nullptr);
    const platform::Rect whole = platform::RectTransform::Of(dialog).WorldBounds();
    const platform::Rect drawn = platform::RectTransform::Of(*face).WorldBounds();
    EXPECT_TRUE(drawn.x >= whole.x - 1 && drawn.Right() <= whole.Right() + 1 && drawn.y >= whole.y - 1 &&
                drawn.Top() <= whole.Top() + 1)
        << "the dialog stands whole on the screen";
    int read = 0;
    for (auto* label : face->GetComponentsInChildren<platform::Label>()) {
      if (!label->OwnerNode().ActiveInHierarchy() || label->Text().empty()) continue;
      const float set = SetTextSize(*label);
      if (set == std::numeric_limits<float>::infinity()) continue;
      ++read;
      EXPECT_GE(set, 15.0F) << label->OwnerNode().Path() << " \"" << label->Text() << "\"";
    }
    EXPECT_GT(read, 3) << "the dialog shows its title, line, packs and button";
  }

  void PlayShortfall(const Walk& walk) {
    SCOPED_TRACE(walk.name);
    ASSERT_NE(walk.screen, nullptr);
    platform::Node& screen = *walk.screen;
    ASSERT_TRUE(this->Settled());
    const Standing before = StandingOf(screen);
    const std::vector<std::string> stored = Stored(walk.kept);
    const bool look = platform::testing::SharedWindow() != nullptr;
    std::optional<platform::Image> alone;
    std::optional<Veil> lowerVeil;
    if (look) {
      alone = this->Drawn();
      lowerVeil = VeilOver(screen);
    }
    walk.press();
    ASSERT_TRUE(this->Await([&] { return walk.dialog() != nullptr; }, 10)) << "the shortfall is told";
    ASSERT_TRUE(this->Settled());
    this->Save(Named(walk.name));
    platform::Node* told = walk.dialog();
    ASSERT_NE(told, nullptr);
    platform::Node& dialog = *told;
    platform::Node* title = walk.read(dialog);
    ASSERT_NE(title, nullptr) << "the dialog's title";
    ASSERT_NO_FATAL_FAILURE(ExpectStandsIn(dialog, *title, walk.place));
    if (look) {
      const platform::Rect lower = walk.under != nullptr ? FaceOf(screen, *walk.under)
                                                         : platform::RectTransform::Of(screen).WorldBounds();
      const platform::Image stacked = this->Drawn();
      const VeilStackShot shot{*alone, lowerVeil, stacked, dialog, lower, FaceOf(dialog, *title)};
      bool read = false;
      ASSERT_NO_FATAL_FAILURE(read = ExpectDimmedOnce(shot, walk.name + " over its screen"));
      if (const std::optional<Veil> veil = VeilOf(dialog); read && veil) {
        // The same shot with the game dimmed once more is found dimmed twice.
        const platform::Image twice = DimmedAgain(stacked, veil->color);
        ::testing::TestPartResultArray found;
        {
          ::testing::ScopedFakeTestPartResultReporter intercept(
              ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &found);
          ExpectDimmedOnce({*alone, lowerVeil, twice, dialog, shot.lowerFace, shot.upperFace}, walk.name);
        }
        EXPECT_GT(found.size(), 0) << "the check finds the game dimmed twice";
      }
    }
    if (walk.lead) ASSERT_NO_FATAL_FAILURE(walk.lead(dialog));
    if (walk.dialog() == &dialog && !walk.close.empty()) this->Press(Session::One(dialog, walk.close));
    ASSERT_TRUE(
        this->Await([&] { return walk.dialog() == nullptr && Popups().OpenedPopup() == nullptr; }, 10))
        << "the dialog closes, where " << OpenedName() << " stands open";
    // Nothing comes back once it has gone.
    for (int rest = 0; rest < 3; ++rest) {
      ASSERT_TRUE(this->Still());
      EXPECT_EQ(Popups().OpenedPopup(), nullptr) << "a dialog comes back: " << OpenedName();
      EXPECT_FALSE(Popups().AnyPopupVisible()) << "a dialog waits to come back";
    }
    if (!walk.leaves) {
      const Standing after = StandingOf(screen);
      EXPECT_TRUE(after == before) << "the screen stands otherwise than before the shortfall: "
                                   << Difference(before, after);
    }
    ASSERT_TRUE(this->Answered());
    EXPECT_EQ(Stored(walk.kept), stored) << "something is bought or spent";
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
  // What the bottles' shortfall of `price` says: how many bottles are missing.
  std::string Missing(std::int64_t price) {
    return "This costs " + std::to_string(price) +
           " bottles: " + (generic::Quad(price) - Held(Bottles)).ToString() + " are missing.";
  }

  // A checkout that `pay` starts and the player cancels: the message that says so stands in the middle of
  // `place` (of the whole screen, where none is named), and its OK puts it away.
  void CancelTheCheckout(const std::function<void()>& pay, platform::Node* place) {
    pay();
    ASSERT_TRUE(this->Await([&] { return ShowsText(Cancelled); }, 30)) << "the cancelled checkout is told";
    ASSERT_TRUE(this->Still());
    SCOPED_TRACE("the cancelled checkout's message");
    platform::Node& told = Popups().OpenedPopup()->OwnerNode();
    platform::Node* text = LabelShowing(told, Cancelled);
    ASSERT_NE(text, nullptr);
    ASSERT_NO_FATAL_FAILURE(ExpectStandsIn(told, *text, place));
    // The message has no title, so no title row's rule stands empty above it.
    if (platform::Node* title = NodeNamed(told, "_titleRow"))
      EXPECT_FALSE(title->ActiveInHierarchy()) << "an empty title row is drawn over the message";
    this->Press(Session::Captioned(told, "OK"));
  }

  // The bottles' shortfall of `price` in the store edition, walked twice: the packs that make them up
  // are put away by the offer's back button, and again by a pack's checkout that the player cancels,
  // which says so and closes the offer.
  void PlayBottlesOffer(const std::string& name, platform::Node* screen, const std::function<void()>& press,
                        std::int64_t price, std::vector<std::int32_t> kept = {Bottles},
                        platform::Node* under = nullptr, platform::Node* place = nullptr) {
    const auto offer = Shown<features::bank::FastBottlesUIPopup>();
    const auto read = [this, price, place](platform::Node& dialog) -> platform::Node* {
      EXPECT_LT(Held(Bottles), generic::Quad(price)) << "the player is short";
      EXPECT_EQ(TextOf(dialog, "_titleText"), NotEnoughBottles);
      if (place == nullptr) ExpectDrawnForTheWideMiddle(dialog);
      const std::string said = TextOf(dialog, "_subtitleText");
      EXPECT_EQ(said.rfind(Missing(price), 0), 0U) << said;
      int packs = 0;
      if (auto* shown = Opened<features::bank::FastBottlesUIPopup>())
        for (const auto& item : shown->Items())
          if (item && item->OwnerNode().ActiveInHierarchy()) {
            ++packs;
            // Each pack's count says that it counts bottles.
            platform::Node* count = NodeNamed(item->OwnerNode(), "_count");
            if (count != nullptr && count->ActiveInHierarchy())
              EXPECT_TRUE(CaptionedBeside(item->OwnerNode(), "bottles", *count, 16))
                  << "a pack's " << TextOf(item->OwnerNode(), "_count") << " stands bare";
          }
      EXPECT_GE(packs, 1) << "a pack makes up the bottles";
      return NodeNamed(dialog, "_titleText");
    };
    const auto cancel = [this, place](platform::Node&) {
      auto* shown = Opened<features::bank::FastBottlesUIPopup>();
      ASSERT_NE(shown, nullptr);
      ASSERT_FALSE(shown->Items().empty());
      // The message stands where the offer stood, which goes with the checkout.
      ASSERT_NO_FATAL_FAILURE(CancelTheCheckout(
          [&] {
            this->Press(Session::One(shown->Items().front()->OwnerNode(), "_button"));
            ASSERT_TRUE(
                this->Await([&] { return Opened<features::bank::FastBottlesUIPopup>() == nullptr; }, 30))
                << "the offer goes with the checkout";
          },
          place));
    };
    ASSERT_NO_FATAL_FAILURE(PlayShortfall(
        {name + "_back", screen, press, offer, read, {}, "_backButton", kept, false, under, place}));
    ASSERT_NO_FATAL_FAILURE(PlayShortfall(
        {name + "_checkout", screen, press, offer, read, cancel, "", kept, false, under, place}));
  }
  // The bottles' shortfall of `price` in the edition that sells no bottles: the message says how many are
  // missing, and its button puts it away.
  void PlayBottlesMessage(const std::string& name, platform::Node* screen, const std::function<void()>& press,
                          std::int64_t price, std::vector<std::int32_t> kept = {Bottles},
                          platform::Node* under = nullptr, platform::Node* place = nullptr) {
    const auto read = [this, price](platform::Node& dialog) -> platform::Node* {
      EXPECT_LT(Held(Bottles), generic::Quad(price)) << "the player is short";
      return Reads({NotEnoughBottles, Missing(price)})(dialog);
    };
    ASSERT_NO_FATAL_FAILURE(PlayShortfall({name,
                                           screen,
                                           press,
                                           Shown<ui::MessagePopup>(),
                                           read,
                                           {},
                                           "_closeButton",
                                           kept,
                                           false,
                                           under,
                                           place}));
  }
};

}  // namespace orvik::app::testing
