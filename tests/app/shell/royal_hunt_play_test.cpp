// The royal hunt played by taps against the local server: the leader of a clan that holds a lair opens
// the hunt from the HUD's shortcut list, summons the lair's first boss from its bosses and joins its
// siege on the lair siege screen, where a deck of ten fights the boss on the lair's field and the boss
// loses the damage the battle logged, then feeds the lair with bottles, which the server takes once a realm
// day, so that both feeding buttons are off after it, and finds the feeding in the lair's history.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/shell/caption_check.h"
#include "app/shell/list_place_check.h"
#include "app/shell/panel_fit_check.h"
#include "app/shell/veil_check.h"
#include "config/heroes/battler_hero_entry.h"
#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/decks/battler_cards_panel.h"
#include "features/realms/castles/castle_root.h"
#include "features/realms/castles/castles_panels.h"
#include "features/realms/history/entity_battles_history.h"
#include "features/realms/parties/entity_send_party_root.h"
#include "features/sieges/requests/siege_requests.h"
#include "features/sieges/screens/lair/lair_siege_ui_view.h"
#include "features/sieges/screens/royal_hunt/royal_hunt_view.h"
#include "features/sieges/screens/royal_hunt/royal_hunt_widgets.h"
#include "features/sieges/screens/siege_attack_widget.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/long_slider.h"
#include "lair_holder_session.h"
#include "local_server/game/realm/realm_battles.h"
#include "localization/localization.h"
#include "model/time/client_consts.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/image/sprite_atlas.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/text/rich_text.h"
#include "platform/widgets/button.h"
#include "ui/screens/widgets/paging_arrows.h"

namespace orvik::app::testing {
namespace {

// What a siege history of no siege yet says.
constexpr const char* kNoSiegeYet = "No clan has fought here yet. Every siege will be written here.";

using features::sieges::RoyalHuntView;
using model::RoyalHuntViewState;
using model::ViewType;

// How much the light of the hall's vault varies around its mean at the least, over the dialogs: its ribs,
// window and banners under the hunt's veil vary by two or more; the crypts' dark sky varied by a quarter.
constexpr double kHallSpread = 1.0;
// The least mean light of the hall's vault over the dialogs: the hall stands at its own dusky light, some
// forty, where under the theme's veil it stood at a fifth of that, ten to fifteen.
constexpr double kHallLight = 25.0;

constexpr const char* kClanId = "c1a7b6e4-0000-4000-8000-0000000000a7";
constexpr std::int32_t kBottles = 10;

class RoyalHuntPlay : public LairHolderSession {
 protected:
  RoyalHuntView* View() { return HuntView(); }
  bool Usable(platform::Node& under, std::string_view name) { return !Buttons(under, name).empty(); }
  // The lair's experience and the time it was last fed, as the server keeps them.
  std::pair<std::int64_t, bool> Fed(const std::string& lair) {
    auto db = Server();
    auto row = db.Prepare("SELECT exp, fed_at FROM royal_hunt_lairs WHERE id = ?");
    row.Bind(1, lair);
    if (!row.Step()) return {-1, false};
    return {row.Int(0), row.Int(1) > 0};
  }
  std::int64_t Held(std::int32_t lootId) {
    auto db = Server();
    auto row =
        db.Prepare("SELECT amount FROM game_loot WHERE account_uid = ? AND kind = 'item' AND item = ?");
    row.Bind(1, AccountUid());
    row.Bind(2, std::to_string(lootId));
    return row.Step() ? row.Int(0) : 0;
  }
  // A hunt dialog stands within the screen over the hunt's ground, which covers the screen: across most of
  // the wide screen's width, and centred in the tall layout's.
  // The first shown label named `name` under `root` is drawn at least `least` pixels high, the tall
  // screen's size, where across the wide screen a dialog stood at two thirds of it.
  static void ExpectDrawnAtLeast(platform::Node& root, std::string_view name, float least, const char* what) {
    platform::Label* found = nullptr;
    for (auto* label : root.GetComponentsInChildren<platform::Label>())
      if (found == nullptr && label->OwnerNode().Name() == name && label->OwnerNode().ActiveInHierarchy())
        found = label;
    ASSERT_NE(found, nullptr) << what << ": " << name;
    const platform::RectTransform& rect = platform::RectTransform::Of(found->OwnerNode());
    EXPECT_GE(found->FontSize() * rect.WorldBounds().width / rect.Size().x, least)
        << what << ": \"" << found->Text() << "\" is drawn small";
  }
  void ExpectLaidOut(platform::Node& dialog, bool wide, const char* what) {
    auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    const platform::Rect screen = bounds(View()->OwnerNode());
    const platform::Rect at = bounds(dialog);
    EXPECT_GE(at.x, screen.x) << what;
    EXPECT_LE(at.Right(), screen.Right()) << what;
    EXPECT_GE(at.y, screen.y) << what;
    EXPECT_LE(at.Top(), screen.Top()) << what;
    EXPECT_NEAR(at.Center().x, screen.Center().x, 2) << what;
    if (wide)
      EXPECT_GT(at.width, screen.width * 0.7F) << what << ": across the wide screen";
    else
      EXPECT_GT(at.width, screen.width * 0.85F) << what;
    platform::Node* ground = View()->OwnerNode().Find("_ground");
    ASSERT_NE(ground, nullptr) << "the hunt's ground";
    const platform::Rect under = bounds(*ground);
    EXPECT_LE(under.x, screen.x);
    EXPECT_GE(under.Right(), screen.Right());
    EXPECT_LE(under.y, screen.y);
    EXPECT_GE(under.Top(), screen.Top());
    // The ground covers the whole screen, the game's top bar too: the wide layout places the hunt under
    // the bar, and a dimmed strip of the bar and the side panel stood over the crypts.
    const glm::vec2 pixels(game->Host().ScreenSize());
    EXPECT_GE(under.Top(), pixels.y - 1) << what << ": the hunt's ground reaches the screen's top";
    EXPECT_LE(under.y, 1.0F) << what;
    bool drawn = false;
    for (auto* image : ground->GetComponentsInChildren<platform::CanvasImage>()) {
      if (!image->OwnerNode().ActiveInHierarchy() || image->SpriteName().empty()) continue;
      drawn = true;
      // The hall's picture is never drawn larger than its pixels: the tall screen shows it pixel for
      // pixel, where it stretched a picture of 1,600 pixels over 1,720, and the wide one smaller.
      const platform::Sprite* hall = image->GetSprite();
      ASSERT_NE(hall, nullptr) << "the hall's picture";
      const platform::Rect shown = bounds(image->OwnerNode());
      const float ratio = shown.width / hall->size.x;
      EXPECT_LE(ratio, 1.01F) << what << ": the hall's picture of " << hall->size.x << " pixels is drawn "
                              << shown.width << " wide";
      if (!wide) EXPECT_GE(ratio, 0.99F) << what << ": the tall screen shows the hall pixel for pixel";
      EXPECT_NEAR(shown.height / hall->size.y, ratio, 0.01F) << what << ": in its proportions";
    }
    EXPECT_TRUE(drawn) << "the ground draws its picture";
    if (platform::testing::SharedWindow()) {
      // The hall is seen over the dialog as under it: the quarter of the screen at its top shows the
      // vault's ribs, the window and the banners in their shades, where the crypts' ground stood one
      // flat black over the dialogs.
      const platform::Image frame = Drawn();
      const platform::Rect top{screen.x, screen.Top() - screen.height * 0.25F, screen.width,
                               screen.height * 0.25F};
      const double mean = LightOf(frame, top, {at});
      if (mean >= 0) {
        double spread = 0;
        int count = 0;
        for (int row = 0; row < frame.Height(); row += 2)
          for (int x = 0; x < frame.Width(); x += 2) {
            const float y = static_cast<float>(frame.Height() - row);
            const auto inside = [&](const platform::Rect& r) {
              return x >= r.x && x < r.Right() && y > r.y && y <= r.Top();
            };
            if (!inside(top) || inside(at)) continue;
            const platform::Rgba8 pixel = frame.At(x, row);
            spread += std::abs((pixel.r + pixel.g + pixel.b) / 3.0 - mean);
            ++count;
          }
        spread /= std::max(count, 1);
        EXPECT_GT(spread, kHallSpread) << what << ": the hall over the dialog stands at " << mean
                                       << ", varying by " << spread << ": a flat dark band";
        EXPECT_GT(mean, kHallLight) << what << ": the hall over the dialog stands at " << mean
                                    << ", under a veil as the game under a dialog would";
      }
    }
  }
  // A hunt panel that scrolls `content` is as tall as what it shows, in the middle of the hunt.
  void ExpectAsTallAsItsContent(platform::Node& panel, const std::string& content, const char* what) {
    platform::Node* shown = testing::NodeNamed(panel, content);
    ASSERT_NE(shown, nullptr) << what;
    testing::ExpectAsTallAsItsContent(panel, *shown,
                                      platform::RectTransform::Of(View()->OwnerNode()).WorldBounds(), what);
  }
  // A hunt page of a few lines stands at the hunt's whole height rather than as a band across its middle:
  // the frame `frame` ends under what it shows, and the page's picture fills the height it leaves in
  // the frame's place, where a page of one row stood as a short dialog over the hall; `roomy` says
  // that it leaves the picture at least 300 pixels.
  void ExpectAtTheHuntsHeightWithItsPicture(platform::Node& page, const std::string& frame,
                                            const std::string& place, const std::string& picture,
                                            const std::string& drawn, const char* what, bool roomy = true) {
    SCOPED_TRACE(what);
    auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    const platform::Rect hunt = bounds(View()->OwnerNode());
    const platform::Rect at = bounds(page);
    EXPECT_GT(at.height, hunt.height * 0.9F) << "the page stands at the hunt's height";
    EXPECT_NEAR(at.Center().y, hunt.Center().y, 2) << "in the hunt's middle";
    platform::Node* listed = testing::NodeNamed(page, frame);
    ASSERT_NE(listed, nullptr);
    EXPECT_LT(bounds(*listed).height, at.height * 0.5F) << "the frame ends under its few lines";
    ASSERT_NO_FATAL_FAILURE(testing::ExpectAPictureUnderTheList(page, frame, place, picture, drawn, roomy));
    platform::Node* shown = testing::NodeNamed(page, picture);
    if (shown != nullptr && shown->ActiveInHierarchy())
      testing::ExpectTheGlowFillsThePicture(*shown, "fx_loot_glow", what);
  }
  void Hunt(glm::ivec2 screen, const std::string& name) {
    const bool wide = screen.x > screen.y;
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    const std::vector<std::int32_t> heroes = CardHeroes(4);
    ASSERT_EQ(heroes.size(), 4u) << "the shipped data gives enough heroes a battle card";
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(LaunchAsLeader(screen, kClanId, [&] {
      GrantItem(kBottles, 120);
      GiveBattleCards(heroes, 20);
    }));
    std::string lair;
    ASSERT_NO_FATAL_FAILURE(HoldTheFirstLair(screen, kClanId, lair));
    Save(name + "_map");
    ExpectLaidOut(View()->MainRoot()->OwnerNode(), wide, "the map");
    ExpectDrawnAtLeast(View()->MainRoot()->OwnerNode(), "LairName", 19.0F, "the map");
    ExpectDrawnAtLeast(View()->MainRoot()->OwnerNode(), "_timerText", 16.0F, "the map");
    {
      // Each lair on the map is named, above the tag of the clan that holds it.
      std::multiset<std::string> named;
      for (auto* label : View()->MainRoot()->OwnerNode().GetComponentsInChildren<platform::Label>())
        if (label->OwnerNode().Name() == "LairName" && label->OwnerNode().ActiveInHierarchy())
          named.insert(std::string(label->Text()));
      EXPECT_EQ(named, (std::multiset<std::string>{"Goblin Warren", "Sunken Ossuary"}));
      // And each says what its number is: the level's caption stands on its line just before it.
      std::size_t levels = 0;
      for (auto* label : View()->MainRoot()->OwnerNode().GetComponentsInChildren<platform::Label>()) {
        if (label->OwnerNode().Name() != "_level" || !label->OwnerNode().ActiveInHierarchy()) continue;
        ++levels;
        platform::Node* caption = label->OwnerNode().Parent()->Find("_levelCaption");
        ASSERT_TRUE(caption && caption->ActiveInHierarchy()) << "the lair's level is captioned";
        EXPECT_EQ(std::string(caption->GetComponent<platform::Label>()->Text()), "Level");
        const platform::Rect said = platform::RectTransform::Of(*caption).WorldBounds();
        const platform::Rect value = platform::RectTransform::Of(label->OwnerNode()).WorldBounds();
        EXPECT_LE(said.Right(), value.x + 1) << "the caption stands before the level";
        EXPECT_LT(std::abs((said.y + said.height / 2) - (value.y + value.height / 2)), 4);
      }
      EXPECT_EQ(levels, 2u) << "both lairs show their level";
      // The hunt's lairs stand in the player's realm alone, so the arrows to the other realms lead
      // nowhere and are gone, as every paging arrow of the game that leads nowhere is, where they
      // stood bright and led back to the same realm.
      for (const char* arrow : {"_left", "_right"}) {
        platform::Node* node = testing::NodeNamed(View()->MainRoot()->OwnerNode(), arrow);
        ASSERT_NE(node, nullptr) << arrow;
        auto* button = node->GetComponent<platform::Button>();
        ASSERT_NE(button, nullptr) << arrow;
        EXPECT_FALSE(ui::PagingArrowShown(*button)) << arrow << " leads to no other realm and stands";
        EXPECT_FALSE(button->IsInteractable()) << arrow;
      }
    }

    // The clan's lair is opened from its place on the map.
    // The hunt's rules stand in a panel as tall as their text, and in the wide layout as wide as the
    // map's, where they ran across the whole screen in lines too long to read.
    const float mapWidth = platform::RectTransform::Of(View()->MainRoot()->OwnerNode()).WorldBounds().width;
    ASSERT_TRUE(TapUntil([&] { Press(One(View()->MainRoot()->OwnerNode(), "_mainRules")); },
                         [&] { return InState(RoyalHuntViewState::Rules); }));
    ASSERT_TRUE(Settled());
    Save(name + "_rules");
    {
      // The rules give the rounds a party fights at a lair as the server plays them.
      const std::string text(View()->RulesRoot()->_text->Text());
      EXPECT_NE(text.find(std::to_string(local_server::game::realm::kUnitRounds) + " rounds each"),
                std::string::npos)
          << text;
      // The page ends with its last line of text, no empty lines under it stretching its frame, and its
      // section's heading leads the text a little larger, bold, where it stood half as large again as
      // the text over an empty line.
      const platform::RichText page = platform::RichText::Parse(text);
      ASSERT_FALSE(page.plain.empty());
      EXPECT_NE(page.plain.back(), '\n') << "the rules end in an empty band";
      const float body = View()->RulesRoot()->_text->FontSize();
      const std::size_t at = page.plain.find("Siege of a lair");
      ASSERT_NE(at, std::string::npos) << page.plain;
      for (const platform::TextRun& run : page.runs) {
        if (run.begin > at || run.end <= at) continue;
        EXPECT_TRUE(run.style.bold) << "the section's heading is bold";
        EXPECT_LE(run.style.SizeIn(body), body * 1.2F) << "the heading dwarfs the rules' text";
        EXPECT_GT(run.style.SizeIn(body), body) << "the heading reads as one";
      }
    }
    // The rules are as tall as their text over the hall, where they stood in a frame of the hunt's height
    // with its lower half empty.
    ASSERT_NO_FATAL_FAILURE(
        ExpectAsTallAsItsContent(View()->RulesRoot()->OwnerNode(), "_rulesContent", "the rules"));
    EXPECT_LT(platform::RectTransform::Of(View()->RulesRoot()->OwnerNode()).WorldBounds().height,
              0.8F * platform::RectTransform::Of(View()->OwnerNode()).WorldBounds().height)
        << "the rules' few lines stand in a frame of the hunt's height";
    ExpectLaidOut(View()->RulesRoot()->OwnerNode(), wide, "the rules");
    // Their text reads at the size of the tall screen's in both layouts, where across the wide screen it
    // stood in small lines of 13 pixels under the title.
    {
      platform::Label& body = *View()->RulesRoot()->_text;
      const platform::RectTransform& rect = platform::RectTransform::Of(body.OwnerNode());
      EXPECT_GE(body.FontSize() * rect.WorldBounds().width / rect.Size().x, 16.0F)
          << "the rules' text is drawn small";
    }
    if (wide)
      EXPECT_NEAR(platform::RectTransform::Of(View()->RulesRoot()->OwnerNode()).WorldBounds().width, mapWidth,
                  2)
          << "the rules stand as wide as the map";
    ASSERT_TRUE(TapUntil([&] { Press(One(View()->RulesRoot()->OwnerNode(), "_rulesBack")); },
                         [&] { return InState(RoyalHuntViewState::Main); }));

    std::int32_t index = -1;
    ASSERT_NO_FATAL_FAILURE(IndexOfHeldLair(lair, kClanId, index));
    ASSERT_NO_FATAL_FAILURE(OpenLair(index));
    Save(name + "_lair");
    ASSERT_TRUE(Settled());
    ExpectLaidOut(View()->LairRoot()->OwnerNode(), wide, "the lair");
    {
      // The lair's holder and what the lair is for read at the tall screen's size in both layouts, where
      // across the wide screen the panel stood at two thirds of it.
      auto& root = *View()->LairRoot();
      for (const auto& [label, least] :
           {std::pair{root._ownerName.Get(), 19.0F}, std::pair{root._description.Get(), 16.0F}}) {
        ASSERT_NE(label, nullptr);
        const platform::RectTransform& rect = platform::RectTransform::Of(label->OwnerNode());
        EXPECT_GE(label->FontSize() * rect.WorldBounds().width / rect.Size().x, least)
            << "the lair's \"" << label->Text() << "\" is drawn small";
      }
    }
    {
      // The lair's panel pictures the lair as the map does, where it showed the Dark Castle.
      auto* picture = View()->LairRoot()->_headerPicture.Get();
      ASSERT_NE(picture, nullptr);
      EXPECT_EQ(picture->SpriteName().rfind("lair_", 0), 0u)
          << "the lair's panel shows " << picture->SpriteName();
    }
    // The lair's siege history, of no siege yet, is a short panel rather than an empty one of the screen's
    // height, and says so under a picture of its own, as every empty list does.
    ASSERT_TRUE(TapUntil([&] { Press(One(View()->LairRoot()->OwnerNode(), "_log")); },
                         [&] { return InState(RoyalHuntViewState::Battles); }));
    ASSERT_TRUE(Settled());
    Save(name + "_battles");
    ASSERT_NO_FATAL_FAILURE(
        ExpectAsTallAsItsContent(View()->BattlesRoot()->OwnerNode(), "battlesContent", "the siege history"));
    testing::ExpectItSays(View()->BattlesRoot()->OwnerNode(), kNoSiegeYet, "the lair's empty siege history");
    ASSERT_NO_FATAL_FAILURE(testing::ExpectAnEmptyListFilled(View()->BattlesRoot()->OwnerNode(),
                                                             "_battlesList", "_emptyPicture", "_emptyText"));
    ASSERT_TRUE(TapUntil([&] { Press(One(View()->BattlesRoot()->OwnerNode(), "_battlesBack")); },
                         [&] { return InState(RoyalHuntViewState::Lair); }));
    ASSERT_TRUE(TapUntil([&] { Press(One(View()->LairRoot()->OwnerNode(), "_rewardsButton")); },
                         [&] { return InState(RoyalHuntViewState::Rewards); }));
    ASSERT_TRUE(Settled());
    Save(name + "_rewards");
    ExpectDrawnAtLeast(View()->RewardsRoot()->OwnerNode(), "_rewardsLevel", 19.0F, "the rewards");
    ExpectDrawnAtLeast(View()->RewardsRoot()->OwnerNode(), "_rewardsInfo", 16.0F, "the rewards");
    {
      // The page stands at the hunt's height: the lair drawn large between the arrows of its levels, its
      // level and what the clan receives under it, and the reward under that, named beside its picture
      // and amount ("Bottles" and "50"), where the one reward stood as a bare "50" over the lair drawn
      // as the page's filler.
      auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
      platform::Node& panel = View()->RewardsRoot()->OwnerNode();
      const platform::Rect at = bounds(panel);
      const platform::Rect hunt = bounds(View()->OwnerNode());
      EXPECT_GT(at.height, hunt.height * 0.9F) << "the page stands at the hunt's height";
      platform::Node* grid = testing::NodeNamed(panel, "_rewardItems");
      platform::Node* head = testing::NodeNamed(panel, "_rewardsHead");
      platform::Node* info = testing::NodeNamed(panel, "_rewardsInfo");
      ASSERT_TRUE(grid && head && info);
      ASSERT_EQ(View()->RewardsRoot()->Shown(), 1u) << "the lair's first level gives one reward";
      const bool up = bounds(*head).y > bounds(*grid).y;
      const auto over = [&](platform::Node& a, platform::Node& b) {
        return up ? bounds(a).y >= bounds(b).Top() - 1 : bounds(a).Top() <= bounds(b).y + 1;
      };
      EXPECT_TRUE(over(*head, *info) && over(*info, *grid)) << "the lair, then the line, then the reward";
      EXPECT_GT(bounds(*head).height, at.height * 0.4F) << "the lair is drawn large at the page's head";
      const float foot = up ? bounds(*grid).y - at.y : at.Top() - bounds(*grid).Top();
      EXPECT_LT(foot, at.height * 0.12F) << "the reward stands " << foot << " px over the page's foot";
      const std::string bottles = localization::Localization::Shared().Get("LOOT_10");
      for (std::size_t i = 0; i < grid->ChildCount(); ++i) {
        platform::Node& cell = grid->Child(i);
        if (!cell.ActiveSelf()) continue;
        EXPECT_NEAR(bounds(cell).Center().x, at.Center().x, 2) << "the one reward stands in the middle";
        platform::Node* count = testing::NodeNamed(cell, "_count");
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->GetComponent<platform::Label>()->Text(), "50");
        EXPECT_TRUE(testing::CaptionedBeside(cell, bottles, *count, 40))
            << "the reward's 50 is named \"" << bottles << "\" beside it";
      }
      // The picture is the lair's own, as the map and the lair's panel draw it.
      auto* lair = testing::NodeNamed(panel, "_rewardsLair")->GetComponent<platform::CanvasImage>();
      ASSERT_NE(lair, nullptr);
      EXPECT_EQ(lair->SpriteName(), View()->LairRoot()->_headerPicture->SpriteName());
      // Drawn large, it is drawn from a picture as large, where the tall page drew the lair's 256 pixels
      // across some 560, coarse.
      const platform::Sprite* sprite = lair->GetSprite();
      ASSERT_NE(sprite, nullptr);
      const platform::Rect place = bounds(lair->OwnerNode());
      const float drawn =
          std::min(place.height, place.width * sprite->size.y / std::max(1.0F, sprite->size.x));
      EXPECT_LE(drawn, sprite->size.y * 1.1F)
          << "the lair is drawn " << drawn << " pixels high from " << sprite->size.y;
      // The lair's levels are many, so both arrows lead to another and stand.
      for (const char* arrow : {"_rewardsLeft", "_rewardsRight"}) {
        platform::Node* node = testing::NodeNamed(panel, arrow);
        ASSERT_NE(node, nullptr) << arrow;
        EXPECT_TRUE(ui::PagingArrowShown(*node->GetComponent<platform::Button>())) << arrow;
      }
    }
    ASSERT_TRUE(TapUntil([&] { Press(One(View()->RewardsRoot()->OwnerNode(), "_rewardsBack")); },
                         [&] { return InState(RoyalHuntViewState::Lair); }));
    ASSERT_TRUE(Settled());
    EXPECT_FALSE(Usable(View()->OwnerNode(), "_send")) << "without the royal charter no party is sent";
    platform::Node& screenNode = View()->OwnerNode();

    // The leader summons the lair's first boss and joins its siege.
    ASSERT_TRUE(TapUntil([&] { Press(One(screenNode, "_bossesButton")); },
                         [&] { return InState(RoyalHuntViewState::Bosses); }));
    platform::Node& bosses = View()->BossesRoot()->OwnerNode();
    ASSERT_TRUE(Await([&] { return Usable(bosses, "_summonButton"); }, 20));
    Save(name + "_bosses");
    ExpectLaidOut(bosses, wide, "the bosses");
    {
      // The bosses' names read at the size of the tall screen's in both layouts, where across the wide
      // screen the list stood at two thirds of it, its captions too small to read.
      platform::Node* title = testing::NodeNamed(bosses, "_title");
      ASSERT_TRUE(title != nullptr && title->ActiveInHierarchy());
      auto* label = title->GetComponent<platform::Label>();
      const platform::RectTransform& rect = platform::RectTransform::Of(*title);
      EXPECT_GE(label->FontSize() * rect.WorldBounds().width / rect.Size().x, 19.0F)
          << "the boss's name \"" << label->Text() << "\" is drawn small";
    }
    ASSERT_TRUE(TapUntil([&] { Press(One(bosses, "_summonButton")); },
                         [&] {
                           auto db = Server();
                           auto row = db.Prepare("SELECT siege_id FROM royal_hunt_lairs WHERE id = ?");
                           row.Bind(1, lair);
                           return row.Step() && !row.Text(0).empty();
                         }))
        << "the server holds the summoned boss's siege";
    ASSERT_TRUE(Await([&] { return Usable(bosses, "_attackButton"); }, 20))
        << "the summoned boss is joined from its row";
    // The siege is the first boss's: the bosses after it stand at their whole health beside it.
    for (std::size_t index = 1; index < 3; ++index) {
      auto* item = View()->BossesRoot()->Item(index);
      if (item == nullptr || !item->OwnerNode().ActiveInHierarchy()) continue;
      platform::Node* bar = testing::NodeNamed(item->OwnerNode(), "_barText");
      ASSERT_NE(bar, nullptr);
      const std::string health(bar->GetComponent<platform::Label>()->Text());
      const std::size_t slash = health.find(" / ");
      ASSERT_NE(slash, std::string::npos) << health;
      EXPECT_EQ(health.substr(0, slash), health.substr(slash + 3))
          << "a boss not under siege stands at its whole health: " << health;
    }
    ASSERT_TRUE(TapUntil([&] { Press(One(bosses, "_attackButton")); },
                         [&] { return ViewActive(ViewType::LairSiege); }))
        << "joined, the siege opens on the lair siege screen";
    Save(name + "_siege");

    // A deck of ten, saved from the attack panel's decks button, fights the boss on the lair's field:
    // six of it against the boss, as the server fields them.
    auto* siegeView = screens->GetViewByType<features::sieges::LairSiegeUIView>(ViewType::LairSiege);
    ASSERT_NE(siegeView, nullptr);
    if (!wide) {
      // The tall siege screen covers the screen from edge to edge, where it stood as a column 640 wide
      // with the hunt's edges showing in strips at its sides.
      const platform::Rect sheet = platform::RectTransform::Of(siegeView->OwnerNode()).WorldBounds();
      EXPECT_LE(sheet.x, 1.0F) << "the siege screen reaches the screen's left edge";
      EXPECT_GE(sheet.Right(), static_cast<float>(screen.x) - 1.0F) << "and its right edge";
    }
    auto* attack = siegeView->AttackWidget();
    ASSERT_TRUE(Await([&] { return attack->IsShown() && Usable(attack->OwnerNode(), "_decksButton"); }, 20));
    auto& cards = *siegeView->CardsPanel();
    ASSERT_TRUE(
        TapUntil([&] { Press(One(attack->OwnerNode(), "_decksButton")); }, [&] { return cards.IsShown(); }));
    std::vector<std::int32_t> chosen;
    ASSERT_NO_FATAL_FAILURE(FillDeck(cards, *siegeView->AddCardPanel(), 10, chosen, name + "_deck"));
    ASSERT_TRUE(Await([&] { return !cards._applyButton->OwnerNode().ActiveSelf(); }, 20))
        << "the deck is saved";
    ASSERT_TRUE(TapUntil([&] { TapOn(cards._backButton->OwnerNode()); }, [&] { return attack->IsShown(); }));
    ASSERT_TRUE(Await([&] { return Usable(attack->OwnerNode(), "_attackButton"); }, 20));
    ASSERT_NO_FATAL_FAILURE(RunTheGameClockOnFrames());
    Press(One(attack->OwnerNode(), "_attackButton"));
    FieldSeen seen;
    ASSERT_TRUE(FightToResult(seen, name + "_battle")) << "the battle plays to its result";
    Save(name + "_result");
    // Six of the ten take the field.
    ASSERT_NE(ExpectTheAttackAsFought(dynamic_cast<features::sieges::SiegeRequestsBase*>(
                                          composition::ClickerContainer::Active()
                                              ->Resolve<features::sieges::INetworkingLairSiegeRequests>()),
                                      seen, 6),
              nullptr);
    ASSERT_NO_FATAL_FAILURE(LeaveTheResult());
    ASSERT_TRUE(Await([&] { return attack->IsShown(); }, 20)) << "the battle leads back to the boss";

    // Back on the lair, any member feeds it once a realm day.
    ASSERT_NO_FATAL_FAILURE(Stop());
    ASSERT_NO_FATAL_FAILURE(Launch(screen));
    ASSERT_NO_FATAL_FAILURE(OpenHunt());
    ASSERT_NO_FATAL_FAILURE(OpenLair(index));
    ASSERT_TRUE(TapUntil([&] { Press(One(View()->OwnerNode(), "_economyButton")); },
                         [&] { return InState(RoyalHuntViewState::Economy); }));
    platform::Node& economy = View()->EconomyRoot()->OwnerNode();
    ASSERT_TRUE(Await([&] { return Usable(economy, "_bottleButton"); }, 20));
    Save(name + "_economy");
    ExpectLaidOut(economy, wide, "the economy");
    platform::Node* experience = testing::NodeNamed(economy, "_ecoExp");
    ASSERT_NE(experience, nullptr);
    EXPECT_EQ(std::string(experience->GetComponent<platform::Label>()->Text()), "0/500");
    EXPECT_TRUE(testing::CaptionedBeside(economy, "Experience", *experience))
        << "the lair's bar says what its figures count";
    // Before its first feeding the lair's history says that nothing has happened there yet.
    ASSERT_TRUE(TapUntil([&] { Press(One(economy, "_historyButton")); },
                         [&] { return InState(RoyalHuntViewState::History); }));
    ASSERT_TRUE(Settled());
    Save(name + "_history_empty");
    EXPECT_EQ(View()->HistoryRoot()->Count(), 0u);
    ExpectLaidOut(View()->HistoryRoot()->OwnerNode(), wide, "the lair's history");
    if (wide)
      EXPECT_NEAR(platform::RectTransform::Of(View()->HistoryRoot()->OwnerNode()).WorldBounds().width,
                  mapWidth, 2)
          << "the lair's history stands as wide as the map";
    // It keeps its whole frame and says so there under its chronicle lying shut, as every empty list
    // does, where a line in a short frame stood over the book written full.
    testing::ExpectItSays(
        View()->HistoryRoot()->OwnerNode(),
        "Nothing has happened at this lair yet. Every feeding, level and capture will be written here.",
        "the empty lair history");
    {
      platform::Node& history = View()->HistoryRoot()->OwnerNode();
      ASSERT_NO_FATAL_FAILURE(
          testing::ExpectAnEmptyListFilled(history, "_historyEmptyPlace", "_emptyPicture", "_historyEmpty"));
      EXPECT_NEAR(
          platform::RectTransform::Of(*testing::NodeNamed(history, "_historyFrame")).WorldBounds().height,
          platform::RectTransform::Of(*testing::NodeNamed(history, "_historyEmptyPlace"))
              .WorldBounds()
              .height,
          1.0F)
          << "the empty history keeps its whole frame";
    }
    ASSERT_TRUE(TapUntil([&] { Press(One(View()->HistoryRoot()->OwnerNode(), "_historyBack")); },
                         [&] { return InState(RoyalHuntViewState::Economy); }));
    ASSERT_TRUE(TapUntil([&] { Press(One(economy, "_bottleButton")); }, [&] { return Fed(lair).second; }));
    EXPECT_EQ(Fed(lair).first, 100) << "a feeding of bottles brings its step";
    EXPECT_EQ(Held(kBottles), 70) << "fifty bottles, the server's price";
    ASSERT_TRUE(Await([&] { return !Usable(economy, "_bottleButton"); }, 20))
        << "fed today, the bottles' button is off";
    EXPECT_FALSE(Usable(economy, "_voidButton")) << "and the void shards' too";
    Save(name + "_fed");
    // A tap on the button that is off asks nothing more.
    for (auto* button : economy.GetComponentsInChildren<platform::Button>())
      if (button->OwnerNode().Name() == "_bottleButton") TapOn(button->OwnerNode());
    ASSERT_TRUE(Settled());
    EXPECT_EQ(Held(kBottles), 70);
    EXPECT_EQ(Fed(lair).first, 100);

    // The lair's history names the feeding, with the experience it brought.
    ASSERT_TRUE(TapUntil([&] { Press(One(economy, "_historyButton")); },
                         [&] { return InState(RoyalHuntViewState::History); }));
    ASSERT_TRUE(Await([&] { return View()->HistoryRoot()->Count() >= 1; }, 20));
    const auto listsTheFeeding = [&] {
      for (auto* label : View()->OwnerNode().GetComponentsInChildren<platform::Label>())
        if (label->OwnerNode().Name() == "_time" && label->Text().find("+100") != std::string_view::npos)
          return true;
      return false;
    };
    EXPECT_TRUE(Await(listsTheFeeding, 20)) << "the history lists the feeding";
    ASSERT_TRUE(Settled());
    {
      // A history of one record is a short panel over the hall with its row in its frame, where it stood
      // at the hunt's height over an empty frame.
      ASSERT_NO_FATAL_FAILURE(ExpectAsTallAsItsContent(View()->HistoryRoot()->OwnerNode(), "historyContent",
                                                       "a history of one record"));
      EXPECT_LT(platform::RectTransform::Of(View()->HistoryRoot()->OwnerNode()).WorldBounds().height,
                0.5F * platform::RectTransform::Of(View()->OwnerNode()).WorldBounds().height)
          << "a history of one record stands in a frame of the hunt's height";
      auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
      platform::Node& panel = View()->HistoryRoot()->OwnerNode();
      const platform::Rect frame = bounds(*testing::NodeNamed(panel, "_historyFrame"));
      for (auto* label : panel.GetComponentsInChildren<platform::Label>()) {
        if (label->OwnerNode().Name() != "_time") continue;
        const platform::Rect line = bounds(label->OwnerNode());
        EXPECT_GE(line.y, frame.y) << "the row stands inside its frame";
        EXPECT_LE(line.Top(), frame.Top()) << "the row stands inside its frame";
      }
    }
    Save(name + "_history");
  }

  // The card list's frame ends under its rows, which stand whole in it, and the list's picture fills
  // the height under them, between the frame's foot and its place's.
  static void ExpectTheFrameEndsUnderItsRows(features::battler::BattlerCardsPanel& cards) {
    auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
    platform::Node& frame = cards._list->OwnerNode();
    const platform::Rect listed = bounds(frame);
    // The rows' length in pixels, by how large the frame is drawn against its own units.
    const float perUnit = listed.height / platform::RectTransform::Of(frame).Size().y;
    const float rows = cards._list->ContentLength() * perUnit;
    EXPECT_GE(listed.height, rows) << "the rows stand whole in the frame";
    EXPECT_LE(listed.height, rows + 24 * perUnit)
        << "the list of " << rows << " px stands in a frame of " << listed.height << " px";
    platform::Node* place = NodeNamed(cards.OwnerNode(), "_listPlace");
    platform::Node* picture = NodeNamed(cards.OwnerNode(), "_underPicture");
    platform::Node* drawn = NodeNamed(cards.OwnerNode(), "_underImage");
    ASSERT_TRUE(place && picture && drawn) << "the list's place and its picture";
    const platform::Rect all = bounds(*place);
    const float left = all.height - listed.height;
    ASSERT_GT(left, 150) << "the list of " << rows << " px stands over its place of " << all.height << " px";
    ASSERT_TRUE(picture->ActiveInHierarchy()) << left << " px under the rows stand empty";
    const platform::Rect made = bounds(*drawn);
    EXPECT_GE(made.height, (left - 60) * 0.8F)
        << "a picture of " << made.height << " px in " << left << " px";
    EXPECT_GE(made.y, std::min(all.y, listed.y) - 1) << "the picture stands in the list's place";
    EXPECT_LE(made.Top(), std::max(all.Top(), listed.Top()) + 1) << "the picture stands in the list's place";
    EXPECT_TRUE(made.Top() <= listed.y + 1 || made.y >= listed.Top() - 1)
        << "the picture stands under the rows";
  }

  // The leader of a clan whose science holds the royal charter finds his lair offering to send a party,
  // and sends one of the units he holds from the hunt's own send panel, which the server takes.
  void SendAParty(glm::ivec2 screen, const std::string& name) {
    // Skeletons, wolves, goblins and imps by their cards and loot: a full party.
    constexpr std::pair<std::int32_t, std::int32_t> kUnits[] = {
        {2001, 80}, {2002, 81}, {2003, 82}, {2004, 83}};
    constexpr std::int64_t kHeld = 60;
    ASSERT_NO_FATAL_FAILURE(LaunchAsLeader(screen, kClanId, [&] {
      for (const auto& [card, loot] : kUnits) GrantItem(loot, kHeld);
      GrantItem(model::client_consts::loot::DarkCastleItem.ID, 3);
      // The clan has researched the charter to its end.
      Server()
          .Prepare("INSERT INTO clan_sciences (clan_id, science_id, points) VALUES (?, 206, 15000)")
          .Bind(1, kClanId)
          .Step();
    }));
    std::string lair;
    ASSERT_NO_FATAL_FAILURE(HoldTheFirstLair(screen, kClanId, lair));
    std::int32_t index = -1;
    ASSERT_NO_FATAL_FAILURE(IndexOfHeldLair(lair, kClanId, index));
    ASSERT_NO_FATAL_FAILURE(OpenLair(index));
    ASSERT_TRUE(Await([&] { return Usable(View()->OwnerNode(), "_send"); }, 20))
        << "the chartered clan's lair offers to send a party";
    Save(name);
    ASSERT_TRUE(TapUntil([&] { Press(One(View()->OwnerNode(), "_send")); },
                         [&] { return InState(RoyalHuntViewState::SendParty); }));
    features::realms::EntitySendPartyUIRoot* panel = View()->SendPartyRoot();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Await([&] { return panel->IsActive(); }, 10));
    auto& cards = *panel->_partyPanel;
    auto& add = *panel->_addCardPanel;
    // The party is emptied of what the panel offers and given each unit, as many as a party takes.
    for (int slot = 3; slot >= 0; --slot) cards.SelectedCardClicked.Dispatch(slot);
    ASSERT_TRUE(Settled());
    // The army camp's tab offers no card: its empty list says why under its picture, as every empty
    // list does.
    Press(One(View()->OwnerNode(), "_sharedTab"));
    ASSERT_TRUE(
        Await([&] { return cards._emptyText && cards._emptyText->OwnerNode().ActiveInHierarchy(); }, 10))
        << "the army camp's tab says that it offers nothing";
    ASSERT_TRUE(Settled());
    ASSERT_NO_FATAL_FAILURE(
        ExpectAnEmptyListFilled(cards.OwnerNode(), "_listFrame", "_emptyPicture", "_emptyText"));
    Save(name + "_party_camp");
    Press(One(View()->OwnerNode(), "_ownTab"));
    ASSERT_TRUE(Await([&] { return !cards.Rows().empty(); }, 10)) << "the own tab offers the units held";
    ASSERT_TRUE(Settled());
    // Four units are two lines of cards drawn large in either layout. In the tall column they are fewer
    // than the list's height holds: its frame ends under them and the picture of a party's cards is drawn
    // in the height they leave. Across the wide screen they fill the list beside the party's slots, each
    // card about a third of its height, where they stood small in one line over a picture larger than
    // they.
    if (screen.x < screen.y) {
      ASSERT_NO_FATAL_FAILURE(ExpectTheFrameEndsUnderItsRows(cards));
    } else {
      auto bounds = [](platform::Node& node) { return platform::RectTransform::Of(node).WorldBounds(); };
      const platform::Rect place = bounds(*NodeNamed(cards.OwnerNode(), "_listPlace"));
      const platform::Rect frame = bounds(*NodeNamed(cards.OwnerNode(), "_listFrame"));
      EXPECT_GE(frame.height, 0.85F * place.height)
          << "four cards in a list of " << frame.height << " px in a place of " << place.height << " px";
      platform::Node* card = NodeNamed(cards._list->OwnerNode(), "_card0");
      ASSERT_NE(card, nullptr) << "a card is listed";
      EXPECT_GE(bounds(*card).height, 0.3F * place.height)
          << "a card of " << bounds(*card).height << " px in a list of " << place.height << " px";
      platform::Node* picture = NodeNamed(cards.OwnerNode(), "_underPicture");
      EXPECT_FALSE(picture && picture->ActiveInHierarchy()) << "a picture squeezed under the cards";
    }
    {
      // What a party takes, and the captions of the party's power and of the mounts held, are said at
      // the tall screen's size in both layouts, where across the wide screen the hint under the slots
      // stood at 11 pixels and the captions at 10.
      // A label's size as set, shrunk to fit, in canvas units, by how large its rectangle is drawn.
      const auto drawnSize = [](platform::Label& label) {
        const platform::RectTransform& rect = platform::RectTransform::Of(label.OwnerNode());
        return label.Layout().FontSize() / label.LayoutScale() * rect.WorldBounds().width / rect.Size().x;
      };
      platform::Label* hint = cards._hint.Get();
      ASSERT_TRUE(hint != nullptr && hint->OwnerNode().ActiveInHierarchy());
      ASSERT_FALSE(hint->Text().empty());
      EXPECT_GE(drawnSize(*hint), 16.0F)
          << "the hint \"" << hint->Text() << "\" is drawn at " << drawnSize(*hint);
      EXPECT_FALSE(hint->Overflows()) << "the hint is cut";
      for (const char* caption : {"PowerCaption", "MountCaption"}) {
        platform::Node* said = testing::NodeNamed(cards.OwnerNode(), caption);
        ASSERT_TRUE(said != nullptr && said->ActiveInHierarchy()) << caption;
        auto* label = said->GetComponent<platform::Label>();
        EXPECT_GE(drawnSize(*label), 13.0F)
            << "\"" << label->Text() << "\" is drawn at " << drawnSize(*label);
      }
    }
    Save(name + "_party_units");
    std::map<std::int32_t, std::int64_t> taken;
    for (const auto& [config, loot] : kUnits) {
      SCOPED_TRACE(config);
      const model::BattlerRowCardData* listed = nullptr;
      ASSERT_TRUE(Await(
          [&, config = config] {
            for (const auto& row : cards.Rows())
              for (const auto& card : row.Cards)
                if (card.Data.Entry && card.Data.Entry->ID == config) listed = &card;
            return listed != nullptr;
          },
          10))
          << "the units held are offered";
      // The first card's details dim the hunt around the panel once, with the panel under their veil. The
      // hunt's hall stands undimmed around the panel: it covers the screen over whatever veil the screens
      // lay behind the hunt, so no veil lies between it and the player.
      const bool look = taken.empty() && platform::testing::SharedWindow();
      std::optional<platform::Image> alone;
      const std::optional<Veil> lowerVeil;
      if (look) alone = Drawn();
      cards.CardClicked.Dispatch(*listed->Data.Info);
      ASSERT_TRUE(Await([&] { return add.IsVisible(); }, 5));
      if (look) {
        ASSERT_TRUE(Settled());
        const platform::Image stacked = Drawn();
        Save(name + "_details");
        // The tall column stands on the screens' ground, which hides the hunt around it.
        const platform::Rect lowerFace = screen.x > screen.y
                                             ? platform::RectTransform::Of(cards.OwnerNode()).WorldBounds()
                                             : WholeOf(stacked);
        ASSERT_NO_FATAL_FAILURE(
            ExpectDimmedOnce({*alone, lowerVeil, stacked, add.OwnerNode(), lowerFace,
                              platform::RectTransform::Of(*add._title->OwnerNode().Parent()).WorldBounds()},
                             "a card's details over the hunt's send-party panel"));
      }
      auto* slider = add.CountSlider();
      ASSERT_NE(slider, nullptr);
      slider->Set(slider->Max(), slider->Max(), slider->Min(), slider->FirstStep());
      taken[loot] = static_cast<std::int64_t>(slider->Max());
      ASSERT_TRUE(Await([&] { return add._applyButton->Interactable(); }, 5)) << "the count may be applied";
      TapOn(add._applyButton->OwnerNode());
      ASSERT_TRUE(Await([&] { return !add.IsVisible(); }, 5)) << "the card goes into the party";
    }
    ASSERT_TRUE(Await([&] { return cards._applyButton->Interactable(); }, 5)) << "a party to send";
    ASSERT_TRUE(Settled());
    Save(name + "_party");
    TapOn(cards._applyButton->OwnerNode());
    const auto sent = [&] {
      auto db = Server();
      auto row = db.Prepare("SELECT COUNT(*) FROM realm_parties WHERE account = ? AND entity = ?");
      row.Bind(1, AccountUid()).Bind(2, lair);
      return row.Step() ? row.Int(0) : 0;
    };
    ASSERT_TRUE(Await([&] { return sent() == 1; }, 10)) << "the server takes the party to the lair";
    for (const auto& [loot, count] : taken) EXPECT_EQ(Held(loot), kHeld - count) << loot;
  }

  // The lair sieges opened before any of the clan's lair bosses is summoned: the list says so as every
  // empty list does, why under a picture of its own filling the height under the list's frame, where a
  // large crest stood between bare bands under a line over an empty frame.
  void NoLairUnderSiege(glm::ivec2 screen, const std::string& name) {
    ASSERT_NO_FATAL_FAILURE(LaunchAsLeader(screen, kClanId));
    screens->OpenPanelByView(ViewType::LairSiege);
    auto* siegeView = screens->GetViewByType<features::sieges::LairSiegeUIView>(ViewType::LairSiege);
    ASSERT_TRUE(
        Await([&] { return siegeView && siegeView->RatingPanel()->OwnerNode().ActiveInHierarchy(); }, 20));
    platform::Node& rating = siegeView->RatingPanel()->OwnerNode();
    ASSERT_TRUE(Await([&] { return Usable(rating, "_decksButton"); }, 20));
    {
      // The hunt's rating says what its clans are ranked by: their points, named over the figures.
      const auto& texts = localization::Localization::Shared();
      ASSERT_NO_FATAL_FAILURE(testing::ExpectTheRatingsColumnsNamed(
          rating, texts.Get("RATINGS_COMPLETED_VALUE_PLACE"), texts.Get("RATINGS_COMPLETED_VALUE_SCORE")));
      Save(name + "_rating");
      // The hunt's one clan stands in a frame that ends under it, over the siege's field, where its row
      // stood at the head of an empty frame down to the buttons.
      ASSERT_NO_FATAL_FAILURE(testing::ExpectAPictureUnderTheList(rating, "_ratingScroller", "_underPlace",
                                                                  "_underPicture", "_underScene", true));
      EXPECT_EQ(NodeNamed(rating, "_underScene")->GetComponent<platform::CanvasImage>()->SpriteName(),
                "under_siege_field");
    }
    auto* sieges = siegeView->SiegesWidget();
    ASSERT_TRUE(TapUntil([&] { Press(One(rating, "_decksButton")); }, [&] { return sieges->Visible(); }));
    platform::Node& list = sieges->OwnerNode();
    ASSERT_TRUE(Await(
        [&] {
          platform::Node* line = NodeNamed(list, "_emptyText");
          return line != nullptr && line->ActiveInHierarchy();
        },
        20))
        << "the empty list says why";
    ASSERT_TRUE(Settled());
    Save(name);
    ASSERT_NO_FATAL_FAILURE(ExpectAnEmptyListFilled(list, "_emptyPlace", "_emptyPicture", "_emptyText"));
    EXPECT_EQ(std::string(NodeNamed(list, "_emptyText")->GetComponent<platform::Label>()->Text()),
              localization::Localization::Shared().Get("ROYAL_HUNT_RATING_BOSSES_EMPTY"));
    platform::Node* over = NodeNamed(list, "_infoRoot");
    EXPECT_TRUE(over == nullptr || !over->ActiveInHierarchy()) << "a line over the frame says it again";
  }
};

TEST_F(RoyalHuntPlay, WithTheRoyalCharterALairTakesAPartySentFromTheHunt) {
  SendAParty(Landscape, "royal_hunt_send");
}

TEST_F(RoyalHuntPlay, WithTheRoyalCharterALairTakesAPartySentFromTheHuntInTheTallLayoutToo) {
  SendAParty(Portrait, "royal_hunt_send_portrait");
}

TEST_F(RoyalHuntPlay, ALeaderSummonsHisLairsBossJoinsItsSiegeFeedsTheLairOnceAndReadsItsHistory) {
  Hunt(Landscape, "royal_hunt_landscape");
}

TEST_F(RoyalHuntPlay, ALeaderHuntsInTheTallLayoutToo) { Hunt(Portrait, "royal_hunt_portrait"); }

TEST_F(RoyalHuntPlay, TheLairSiegesWithNoBossUnderSiegeSayWhyUnderAPictureOfTheirOwn) {
  NoLairUnderSiege(Landscape, "lair_sieges_none_landscape");
}

TEST_F(RoyalHuntPlay, TheLairSiegesWithNoBossUnderSiegeSayWhyInTheTallLayoutToo) {
  NoLairUnderSiege(Portrait, "lair_sieges_none_portrait");
}

}  // namespace
}  // namespace orvik::app::testing
