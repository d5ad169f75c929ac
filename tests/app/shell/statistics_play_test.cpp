#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "app/shell/caption_check.h"
#include "app/shell/play_session.h"
#include "app/shell/readable_text_check.h"
#include "features/statistics/statistics_ui_view.h"
#include "model/profiles/player_profiles.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/render/geometry.h"
#include "platform/scene/node.h"
#include "ui/clans/clan_logo_image.h"
#include "ui/clicker/effects_overlay.h"
#include "ui/scene/tap_damage_fx.h"

namespace orvik::app {
namespace {

using features::statistics::StatisticsUIView;
using model::ViewType;

// The statistics screen in the running game: opened from the info panel, it counts the player's taps
// and kills while it is open, and the figures come back after the game is closed and started again.
class StatisticsPlay : public testing::PlaySession {
 protected:
  void OpenStatistics() {
    platform::Node& panel = ViewNode(ViewType::InfoPanelView);
    Press(One(panel, "_statisticsButton"));
    ASSERT_TRUE(Await([&] { return ViewActive(ViewType::StatisticsView); }, 10));
    ASSERT_TRUE(Settled());
  }
  StatisticsUIView& Screen() {
    return *static_cast<StatisticsUIView*>(screens->GetView(ViewType::StatisticsView));
  }
  // The number after the label's colon: "Taps: 12" reads 12.
  std::int64_t Figure(std::string_view field) {
    const std::string text = Screen().Text(field);
    const auto colon = text.rfind(": ");
    return colon == std::string::npos ? -1 : std::stoll(text.substr(colon + 2));
  }
  // Taps the monster through the game's own tap area, where nothing covers it.
  void TapMonster(glm::vec2 at) {
    game->Host().Tap(at);
    Frames(3);
  }

  // Taps the monster until one more has fallen; the figures are read from the screen after.
  void TapUntilAKill(glm::vec2 monster) {
    auto* profile = container->Resolve<model::StatisticsProfile>();
    const double killed = profile->MobsKilled;
    for (int tap = 0; tap < 80 && profile->MobsKilled < killed + 1; ++tap) TapMonster(monster);
    ASSERT_GE(profile->MobsKilled, killed + 1) << "the taps reach the monster";
  }
  // The first node of that name under `under`, inactive ones included.
  static platform::Node* Named(platform::Node& under, std::string_view name) {
    if (under.Name() == name) return &under;
    for (std::size_t i = 0; i < under.ChildCount(); ++i)
      if (auto* found = Named(under.Child(i), name)) return found;
    return nullptr;
  }
  static platform::Rect Bounds(platform::Node& node) {
    return platform::RectTransform::Of(node).WorldBounds();
  }
  // The shown label that stands first among the node's siblings and over it: its caption.
  static const platform::Label* CaptionOver(platform::Node& node) {
    platform::Node& parent = *node.Parent();
    for (std::size_t i = 0; i < node.SiblingIndex(); ++i) {
      auto* label = parent.Child(i).GetComponent<platform::Label>();
      if (label != nullptr && parent.Child(i).ActiveInHierarchy() && !label->Text().empty() &&
          Bounds(parent.Child(i)).y >= Bounds(node).Top() - 0.5F)
        return label;
    }
    return nullptr;
  }
  // The element rows of one kind of damage stand under a caption of what they count.
  static void ExpectCaptionedColumn(platform::Node& view, std::string_view root, std::string_view caption) {
    platform::Node* row = Named(view, root);
    ASSERT_NE(row, nullptr) << root;
    const platform::Label* over = CaptionOver(*row);
    ASSERT_NE(over, nullptr) << "no caption over " << root;
    EXPECT_EQ(over->Text(), caption);
    EXPECT_GE(Bounds(over->OwnerNode()).Right(), Bounds(*row).x + 40.0F)
        << "the caption stands over its rows";
  }

  // What the screen shows, in its place: the clan's emblem stays inside its slot and clear of the first
  // science's icon, and scrolled to its end the column's last row closes the page, with no empty page
  // under it.
  void ExpectTheLayoutHolds() {
    platform::Node& view = ViewNode(ViewType::StatisticsView);
    platform::Node* slot = Named(view, "_clanLogoContainer");
    ASSERT_NE(slot, nullptr);
    ASSERT_GT(slot->ChildCount(), 0U) << "the emblem is made";
    platform::Node& row = *slot->Parent();
    const platform::Rect emblem = Bounds(slot->Child(0));
    const platform::Rect scienceIcon = Bounds(row.Child(slot->SiblingIndex() + 1));
    EXPECT_LE(emblem.Right(), scienceIcon.x + 0.5F) << "the emblem is drawn over the first science's icon";
    EXPECT_LE(emblem.Top(), Bounds(row).Top() + 0.5F) << "the emblem stands out of its row";
    EXPECT_GE(emblem.y, Bounds(row).y - 0.5F) << "the emblem stands out of its row";
    // The player is in no clan: the emblem's place shows a bare standard, not the question mark of a
    // clan without an emblem, which beside the sciences' dashes read as a help button.
    auto* logo = slot->Child(0).GetComponent<ui::ClanLogoImage>();
    ASSERT_NE(logo, nullptr);
    platform::Node* placeholder = Named(slot->Child(0), "_defaultImage");
    ASSERT_NE(placeholder, nullptr);
    EXPECT_TRUE(placeholder->ActiveSelf()) << "a player in no clan sees the emblem's placeholder";
    EXPECT_NE(logo->DefaultImage(), "clan_logo_none") << "the question of a clan without an emblem";
    // Each figure of icons says what it counts: the damage rows stand under "Tap damage" and "Damage per
    // second", and each clan science's bonus under its name beside its icon.
    ExpectCaptionedColumn(view, "_clickDamageRoot", "Tap damage");
    ExpectCaptionedColumn(view, "_dpsRoot", "Damage per second");
    // Each element's row names its element before its figure, where three bare figures under each
    // caption were told apart by their small pictures alone.
    for (const char* root : {"_clickDamageRoot", "_dpsRoot"}) {
      for (const auto& [suffix, element] :
           {std::pair{"", "Neutral"}, std::pair{" Fire", "Fire"}, std::pair{" Ice", "Ice"}}) {
        platform::Node* elementRow = Named(view, std::string(root) + suffix);
        ASSERT_NE(elementRow, nullptr) << root << suffix;
        platform::Node* figure = Named(*elementRow, "Text - Label");
        ASSERT_NE(figure, nullptr) << root << suffix;
        EXPECT_TRUE(testing::CaptionedBeside(*elementRow, element, *figure, 400))
            << root << suffix << " does not name " << element << " before its figure";
      }
    }
    for (const auto& [bonus, name] :
         {std::pair{"_clanDPSBonus", "Damage"}, std::pair{"_clanGoldBonus", "Gold"},
          std::pair{"_clanSoulsBonus", "Souls"}}) {
      platform::Node* value = Named(view, bonus);
      ASSERT_NE(value, nullptr) << bonus;
      const platform::Label* caption = CaptionOver(*value);
      ASSERT_NE(caption, nullptr) << "no caption over " << bonus;
      EXPECT_EQ(caption->Text(), name) << bonus;
      const platform::Rect icon = Bounds(row.Child(value->Parent()->SiblingIndex() - 1));
      EXPECT_LE(icon.Right(), Bounds(caption->OwnerNode()).x + 0.5F) << "the caption stands beside its icon";
    }

    platform::Node* page = Named(view, "_page");
    platform::Node* content = Named(view, "_content");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(content, nullptr);
    // A figure stands at its row's right, its caption at the left: the page is not a column of
    // sentences over an empty right half.
    const platform::Rect pageBounds = Bounds(*page);
    for (const char* field : {"_currentGold", "_critChance", "_totalClicksCount", "_souls", "_battlesWon",
                              "_nobility", "_shardsDPSMultiplier"}) {
      platform::Node* caption = Named(view, field);
      ASSERT_NE(caption, nullptr) << field;
      platform::Node* figure = caption->Parent()->Find(StatisticsUIView::RowValueName);
      ASSERT_NE(figure, nullptr) << field << " writes its figure inside its caption";
      auto* figureLabel = figure->GetComponent<platform::Label>();
      ASSERT_NE(figureLabel, nullptr) << field;
      EXPECT_FALSE(figureLabel->Text().empty()) << field;
      EXPECT_EQ(figureLabel->Style().align, platform::TextAlign::Right) << field;
      EXPECT_GE(Bounds(*figure).Right(), pageBounds.Right() - 40.0F) << field << " stands short of the right";
      EXPECT_GE(Bounds(*figure).x, Bounds(*caption).Right() - 0.5F) << field << " overlaps its caption";
      EXPECT_LE(Bounds(*caption).x, (pageBounds.x + pageBounds.Right()) / 2.0F) << field;
      EXPECT_EQ(Screen().Text(field).find(std::string(figureLabel->Text())) + figureLabel->Text().size(),
                Screen().Text(field).size())
          << field << " shows its figure twice";
    }
    WheelUntil(*page, [] { return false; }, -20);
    ASSERT_TRUE(Settled());
    platform::Node* last = nullptr;
    for (std::size_t i = 0; i < content->ChildCount(); ++i)
      if (content->Child(i).ActiveSelf()) last = &content->Child(i);
    ASSERT_NE(last, nullptr);
    const platform::Rect viewport = Bounds(*page);
    EXPECT_LE(Bounds(*last).y, viewport.y + 60.0F)
        << "scrolled to its end, the page is empty under its last row, " << last->Name();
    EXPECT_GE(Bounds(*last).y, viewport.y - 1.0F) << "the last row is cut off";
  }

  // The sort order of the canvas that draws `node` over the screen: of two, the higher draws on top.
  static int DrawnAt(platform::Node& node) {
    int order = 0;
    for (platform::Node* at = &node; at != nullptr; at = at->Parent())
      if (auto* canvas = at->GetComponent<platform::Canvas>(); canvas != nullptr && canvas->IsRoot())
        order = canvas->SortOrder();
    return order;
  }
  // Where the damage numbers of the last taps stand that still show.
  std::vector<platform::Rect> ShownNumbers() {
    auto* effects = static_cast<ui::EffectsUIView*>(screens->GetView(ViewType::EffectsView));
    std::vector<platform::Rect> shown;
    if (effects == nullptr) return shown;
    for (const auto& fx : effects->TapDamageEffects())
      if (fx && fx->IsActive() && fx->Alpha() > 0.25F && fx->_text)
        shown.push_back(Bounds(fx->_text->OwnerNode()));
    return shown;
  }
  // A few taps on the monster, and the statistics opened by the player's next tap, while their numbers
  // still rise: they belong to the fight, so the screen stands over those it covers.
  void TapThenOpenTheStatisticsAtOnce(glm::vec2 monster) {
    for (int tap = 0; tap < 3; ++tap) TapMonster(monster);
    const platform::Rect button =
        Bounds(One(ViewNode(ViewType::InfoPanelView), "_statisticsButton").OwnerNode());
    game->Host().Tap(button.Center());
    for (int frame = 0; frame < 10 && !ViewActive(ViewType::StatisticsView); ++frame) Frames(1);
    ASSERT_TRUE(ViewActive(ViewType::StatisticsView));
    Frames(2);
  }

  void ExpectTheFiguresOfTheProfile() {
    auto* profile = container->Resolve<model::StatisticsProfile>();
    // The screen counts up live: its figures are read once they have caught up with the profile's.
    (void)Await(
        [&] {
          return Figure("_totalClicksCount") == profile->TotalClicks &&
                 Figure("_mobsKilled") == static_cast<std::int64_t>(profile->MobsKilled);
        },
        5);
    EXPECT_EQ(Figure("_totalClicksCount"), profile->TotalClicks);
    EXPECT_EQ(Figure("_mobsKilled"), static_cast<std::int64_t>(profile->MobsKilled));
  }
  // The figures come back from the save after the game is closed and started again.
  void ExpectTheSameAfterARestart(glm::ivec2 screen) {
    auto* profile = container->Resolve<model::StatisticsProfile>();
    const std::int64_t taps = profile->TotalClicks;
    const auto kills = static_cast<std::int64_t>(profile->MobsKilled);
    ASSERT_GT(taps, 0);
    ASSERT_GT(kills, 0);
    Stop();
    Launch(screen);
    OpenStatistics();
    EXPECT_EQ(Figure("_totalClicksCount"), taps);
    EXPECT_EQ(Figure("_mobsKilled"), kills);
  }
};

// Taps made just before the statistics open leave their damage numbers rising: the tall screen, which
// covers the fight, stands over them, where they floated over its rows; the wide one stands beside the
// fight, and they stay on the fight, clear of the screen.
TEST_F(StatisticsPlay, TheNumbersOfTheLastTapsStayWithTheFightUnderTheScreen) {
  for (const bool wide : {false, true}) {
    SCOPED_TRACE(wide ? "wide" : "tall");
    Launch(wide ? Landscape : Portrait);
    ASSERT_NO_FATAL_FAILURE(TapThenOpenTheStatisticsAtOnce(wide ? glm::vec2{640, 420} : glm::vec2{360, 420}));
    const std::vector<platform::Rect> numbers = ShownNumbers();
    ASSERT_FALSE(numbers.empty()) << "the taps' numbers still rise as the screen opens";
    platform::Node& view = ViewNode(ViewType::StatisticsView);
    const platform::Rect panel = Bounds(view);
    platform::Node& effects = ViewNode(ViewType::EffectsView);
    int covered = 0;
    for (const platform::Rect& number : numbers) {
      if (number.Intersect(panel).width <= 0 || number.Intersect(panel).height <= 0) continue;
      ++covered;
      EXPECT_LT(DrawnAt(effects), DrawnAt(view)) << "a damage number is drawn over the statistics";
    }
    if (wide) {
      EXPECT_EQ(covered, 0) << "the fight's numbers stand beside the screen";
      for (const platform::Rect& number : numbers)
        EXPECT_LT(number.Right(), panel.x) << "a number stands on the fight, left of the screen";
    } else {
      EXPECT_GT(covered, 0) << "the tall screen covers the fight where the numbers rise";
    }
    Save(wide ? "statistics numbers wide" : "statistics numbers tall");
    Stop();
  }
}

// In the wide layout the scene stays open between the heroes list and the screen, and the player taps
// there while the figures count up.
TEST_F(StatisticsPlay, TapsAndKillsCountUpLiveAndSurviveARestartInTheWideLayout) {
  Launch(Landscape);
  Save("statistics landscape game");
  OpenStatistics();
  Save("statistics landscape opened");
  EXPECT_EQ(Figure("_totalClicksCount"), 0);
  EXPECT_EQ(Figure("_mobsKilled"), 0);
  TapUntilAKill({640, 420});
  ASSERT_TRUE(ViewActive(ViewType::StatisticsView));
  ExpectTheFiguresOfTheProfile();
  EXPECT_GT(Figure("_totalClicksCount"), 0);
  EXPECT_GT(Figure("_mobsKilled"), 0);
  Save("statistics landscape counted");
  {
    // The captions and figures read at the tall screen's size across the wide screen too, where the tall
    // column shrunk into the side panel set them at 13.4 pixels.
    platform::Node& view = ViewNode(ViewType::StatisticsView);
    for (const char* row : {"_currentGold", "_totalClicksCount", "_mobsKilled"}) {
      platform::Node* node = Named(view, row);
      ASSERT_NE(node, nullptr) << row;
      auto* label = node->GetComponent<platform::Label>();
      ASSERT_NE(label, nullptr) << row;
      EXPECT_GE(testing::SetTextSize(*label), 15.0F) << row << " is drawn small";
    }
  }
  ExpectTheLayoutHolds();
  Save("statistics landscape scrolled");
  ExpectTheSameAfterARestart(Landscape);
}

// The tall screen covers the scene: the taps come first, and the screen opens on them.
TEST_F(StatisticsPlay, TapsAndKillsShowAndSurviveARestartInTheTallLayout) {
  Launch(Portrait);
  TapUntilAKill({360, 420});
  OpenStatistics();
  ExpectTheFiguresOfTheProfile();
  Save("statistics portrait counted");
  ExpectTheLayoutHolds();
  Save("statistics portrait scrolled");
  ExpectTheSameAfterARestart(Portrait);
}

// The souls and shards the player holds, stored while the game was stopped, are the figures the
// screen shows after the launch, where it read none of them.
TEST_F(StatisticsPlay, TheSoulsAndShardsShownAreTheOnesThePlayerHolds) {
  constexpr std::int32_t Souls = 30;
  constexpr std::int32_t GreenShards = 31;
  constexpr std::int32_t InactiveSouls = 38;
  Launch(Portrait);
  Stop();
  ASSERT_NO_FATAL_FAILURE(GrantItem(Souls, 70));
  ASSERT_NO_FATAL_FAILURE(GrantItem(GreenShards, 500));
  ASSERT_NO_FATAL_FAILURE(GrantItem(InactiveSouls, 40));
  Launch(Portrait);
  OpenStatistics();
  EXPECT_EQ(Screen().Text("_activeSouls"), "Souls: 70");
  EXPECT_EQ(Screen().Text("_shards"), "Shards: 500");
  EXPECT_EQ(Screen().Text("_souls"), "Souls waiting: 40");
}

}  // namespace
}  // namespace orvik::app
