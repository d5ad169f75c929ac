#include "app/support/screen_guard.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "generic/numbers/big_number.h"
#include "localization/ui_localize.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/canvas_fixture.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/render/gl_fixture.h"
#include "ui/models/ui_helper.h"

namespace orvik::app::testing {
namespace {

using generic::BigNumber;
using screen_checks::NumberNotFromTheFormatter;
using screen_checks::RawKey;
using screen_checks::WithoutSupportId;

// The notation setting's two limits: letters (no limit) and scientific (suffixes up to "M").
constexpr int Letters = std::numeric_limits<int>::max();
constexpr int Scientific = 2;

// Sets the formatter's limit for a test and puts the game's back.
struct SymbolLimit {
  explicit SymbolLimit(int limit) : saved(BigNumber::SymbolLimit) { BigNumber::SymbolLimit = limit; }
  ~SymbolLimit() { BigNumber::SymbolLimit = saved; }
  int saved;
};

TEST(ScreenChecks, EveryTextTheFormatterWritesIsOneOfItsForms) {
  for (const int limit : {Letters, Scientific}) {
    SymbolLimit set(limit);
    for (int power = 0; power <= 80; ++power) {
      for (const double mantissa : {1.0, 1.5, 9.99, 12.3456789, 123.456, 999.999}) {
        const double value = mantissa * std::pow(10.0, power);
        for (const bool cut : {false, true}) {
          for (const double signed_ : {value, -value}) {
            const std::string text = "Gold: " + BigNumber::ShortenToString(signed_, false, cut) + " left";
            const auto stray = NumberNotFromTheFormatter(text, limit);
            EXPECT_FALSE(stray) << text << " (limit " << limit << "): " << stray->why;
          }
        }
        if (value < 1e18) {
          const std::string text = BigNumber::Grouped(value) + " / " + BigNumber::Grouped(value * 2);
          EXPECT_FALSE(NumberNotFromTheFormatter(text, limit)) << text;
        }
      }
    }
    // Past the double's range the amount writes its own text, with every digit it keeps.
    EXPECT_FALSE(NumberNotFromTheFormatter(
        BigNumber::ShortenToString(generic::Quad(std::numeric_limits<double>::max())), limit));
  }
}

TEST(ScreenChecks, NumbersWrittenByHandAreFoundAndOtherDigitsLeftAlone) {
  struct Case {
    const char* text;
    int limit;
    const char* stray;  // null: nothing is wrong
  };
  const std::vector<Case> cases = {
      // Amounts the formatter would have written otherwise.
      {"0 / 11000", Letters, "11000"},
      {"Reward: 1.5K", Letters, "1.5K"},
      {"best hunter 1,5 points", Letters, "1,5"},
      {"12K gold", Letters, "12K"},
      {"1,00", Letters, "1,00"},
      {"1,234,56", Letters, "1,234,56"},
      {"3.24E+185", Letters, "3.24E+185"},
      {"3.2e+185", Letters, "3.2e+185"},
      {"1.2E+15", Letters, "1.2E+15"},
      {"HP 16,762B", Scientific, "16,762B"},
      {"1.2E+5", Scientific, "1.2E+5"},
      // The formatter's own forms, and digits that are no amounts.
      {"3.2E+185", Letters, nullptr},
      {"11,123K and 1,5K (cut) and 999", Letters, nullptr},
      {"1.0E+11", Scientific, nullptr},
      {"10,000M", Scientific, nullptr},
      {"Level 12, 27/50, 100%, 100.00%, x1.5", Letters, nullptr},
      {"05.01.2026 12:30, 2026-01-05, version 1.2.34567", Letters, nullptr},
      {"5s 3d 12h", Letters, nullptr},
      {"Lv10 #12345 ID12345678 Wave3", Letters, nullptr},
      {"Support code 695696e1, 4f2e10", Letters, nullptr},
      {"-642", Letters, nullptr},
      {"5-10", Letters, nullptr},
  };
  for (const Case& c : cases) {
    const auto stray = NumberNotFromTheFormatter(c.text, c.limit);
    if (c.stray == nullptr) {
      EXPECT_FALSE(stray) << c.text << ": " << stray->number << ", " << stray->why;
    } else {
      ASSERT_TRUE(stray) << c.text;
      EXPECT_EQ(stray->number, c.stray) << c.text;
    }
  }
}

// The support id is cut from a hexadecimal code, so one player in forty or so has one of eight digits.
TEST(ScreenChecks, ThePlayersSupportIdIsNoAmountWhateverItsDigits) {
  EXPECT_TRUE(NumberNotFromTheFormatter("Support code 88152109", Letters))
      << "eight digits alone read as one";
  EXPECT_FALSE(NumberNotFromTheFormatter(WithoutSupportId("Support code 88152109", "88152109"), Letters));
  EXPECT_FALSE(NumberNotFromTheFormatter(WithoutSupportId("<b>88152109</b>", "88152109"), Letters));
  const auto other = NumberNotFromTheFormatter(WithoutSupportId("88152109 owes 12000", "88152109"), Letters);
  ASSERT_TRUE(other) << "other numbers of the text are still read";
  EXPECT_EQ(other->number, "12000");
  EXPECT_EQ(WithoutSupportId("12000", ""), "12000") << "without an id the text stands";
}

TEST(ScreenChecks, TheFormsTheLocaliserLeavesReadAsRawKeys) {
  struct Case {
    const char* text;
    const char* key;
  };
  const std::vector<Case> cases = {
      {"POPUP_ANOTHER_DEVICE", "POPUP_ANOTHER_DEVICE"},
      {"Reward: HERO_NAME_12", "HERO_NAME_12"},
      {"{0} gold", "{0}"},
      {"Take 5 @coins@", "@coins@"},
      // Texts that only look a little like keys.
      {"OK", ""},
      {"HP 100 / XP 5", ""},
      {"Hero_42", ""},
      {"A_B_c", ""},
      {"{name}", ""},
      {"mail@example.com", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RawKey(c.text, nullptr), c.key) << c.text;
  EXPECT_EQ(screen_checks::ShownText("<color=#ff0000><b>KEY_IN_TAGS</b></color> <\u2060b>"),
            "KEY_IN_TAGS <\u2060b>");
}

// A sprite's name or an id written where its picture or its text belongs, read against a few sprites,
// the words of the game's texts and a player's name.
TEST(ScreenChecks, NamesWrittenWherePicturesOrTextsBelongAreFound) {
  const std::set<std::string, std::less<>> sprites = {
      "icon_alliance_knight", "skull", "panel", "mark_done", "mark_close",
      "portrait-rare",        "USA",   "V",     "TabMarker"};
  const std::set<std::string, std::less<>> words = {"skull", "the", "crown", "well-known", "well", "known"};
  const std::set<std::string, std::less<>> written = {"dark_knight", "xX_slayer_Xx"};
  screen_checks::NameReading reading;
  reading.isSprite = [&](std::string_view name) { return sprites.contains(name); };
  reading.isTextWord = [&](std::string_view word) { return words.contains(word); };
  reading.playerWrote = [&](std::string_view word) { return written.contains(word); };
  struct Case {
    const char* text;
    const char* name;  // empty: nothing is wrong
  };
  const std::vector<Case> cases = {
      // Sprites' names and ids, alone or as a word of a line, in any case.
      {"icon_alliance_knight", "icon_alliance_knight"},
      {"Knights icon_alliance_knight 3/6", "icon_alliance_knight"},
      {"tip_3", "tip_3"},
      {"chess_alliance_2 (2)", "chess_alliance_2"},
      {"Chess_Alliance_2", "Chess_Alliance_2"},
      {"Reward: loot_57, 100", "loot_57"},
      {"portrait-rare", "portrait-rare"},
      {"Tab TabMarker", "TabMarker"},
      {"USA", "USA"},
      {"panel", "panel"},
      // Words of the game's texts, names players chose, and what only looks like an id.
      {"The skull and the crown", ""},
      {"Skull", ""},
      {"A panel with a skull", ""},
      {"Lady Marrow (V)", ""},
      {"Born in USA", ""},
      {"A well-known hero", ""},
      {"dark_knight [ABC] joined", ""},
      {"xX_slayer_Xx", ""},
      {"Level 12_000", ""},
      {"_hidden_", ""},
      {"mail@example.com", ""},
      {"Gold: 1,234K", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(screen_checks::RawName(c.text, reading), c.name) << c.text;
  EXPECT_EQ(screen_checks::RawName("tip_3", {}), "tip_3") << "an id is one without the texts' words";

  // A tick or a cross written alone where the theme draws its mark; beside words it stays text.
  const std::vector<std::pair<const char*, const char*>> marks = {
      {"\u2713", "mark_done"},  {" \u2714\ufe0f ", "mark_done"},
      {"\u00d7", "mark_close"}, {"\u2716", "mark_close"},
      {"\u00d72", ""},          {"\u2713 Done", ""},
      {"\u2605", ""},           {"x", ""},
  };
  for (const auto& [text, mark] : marks) EXPECT_EQ(screen_checks::WrittenMark(text, reading), mark) << text;
  screen_checks::NameReading undrawn = reading;
  undrawn.isSprite = [](std::string_view) { return false; };
  EXPECT_EQ(screen_checks::WrittenMark("\u2713", undrawn), "") << "no drawn mark, nothing to show instead";

  // Read with the texts, a label's fault says which name it shows.
  EXPECT_EQ(screen_checks::TextFault("<b>tip_3</b>", nullptr, Letters, &reading),
            "shows the name \"tip_3\" where its picture or its text belongs");
  EXPECT_EQ(screen_checks::TextFault("\u2713", nullptr, Letters, &reading),
            "writes a mark by hand where the drawn \"mark_done\" belongs");
  EXPECT_EQ(screen_checks::TextFault("12 <Empty>", nullptr, Letters, &reading),
            "shows the name \"<Empty>\" where its picture or its text belongs")
      << "the name of no picture is drawn as written, as no tag";
  EXPECT_EQ(screen_checks::TextFault("tip_3", nullptr, Letters), "") << "without names, ids are not read";
}

// A small screen as a feature would build it: a ground, and labels on it.
class ScreenGuardTest : public platform::testing::CanvasTest {
 protected:
  ScreenGuardTest() { host.SetScreenSize({128, 64}); }
  platform::Node& Ground(float width) {
    platform::Node& ground = canvas->OwnerNode().AddChild("Ground");
    R(ground).SetAnchors({0, 0}, {0, 1});
    R(ground).SetPivot({0, 0.5F});
    R(ground).SetSizeDelta({width, 0});
    ground.AddComponent<platform::Graphic>().SetColor({0.2F, 0.1F, 0.2F, 1});
    return ground;
  }
  platform::Label& Put(const std::string& name, const std::string& text) {
    platform::Node& node = Box(canvas->OwnerNode(), name, {100, 10});
    auto& label = node.AddComponent<platform::Label>();
    label.SetText(text);
    return label;
  }
  // What the guard reports while `play` runs.
  std::vector<std::string> ReportsOf(const std::function<void()>& play) {
    ::testing::TestPartResultArray results;
    {
      ::testing::ScopedFakeTestPartResultReporter reporter(
          ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
      play();
    }
    std::vector<std::string> messages;
    for (int i = 0; i < results.size(); ++i) messages.emplace_back(results.GetTestPartResult(i).message());
    return messages;
  }
  // What the guard reports over a second of frames and a tap.
  std::vector<std::string> Reports() {
    return ReportsOf([&] {
      host.RunFrames(60);
      guard.BeforeTap();
      host.RunFrames(60);
    });
  }

  std::string screenName = "TestView";
  ScreenGuard guard{host, [this] { return screenName; }};
};

TEST_F(ScreenGuardTest, ACleanScreenPasses) {
  Ground(128);
  Put("title", "Daily rewards");
  Put("gold", "Gold: 11,123K");
  Put("blank", "");  // a label with nothing to hold
  EXPECT_TRUE(Reports().empty());
  EXPECT_TRUE(guard.Found().empty());
}

TEST_F(ScreenGuardTest, EachFaultIsToldOnceWithTheScreenThePlaceAndTheText) {
  const bool drawn = platform::testing::SharedWindow() != nullptr;
  Ground(112);  // the right 16 pixels are drawn by nothing
  Put("key", "RECONNECT_BUTTON");
  Put("points", "0 / 11000");
  platform::Label& caption = Put("caption", "Retry");
  caption.OwnerNode().AddComponent<localization::UILocalizeRichText>().SetKey("NO_SUCH_CAPTION_KEY");
  const auto reports = Reports();
  auto told = [&](const std::string& part) {
    int count = 0;
    for (const auto& report : reports) count += report.find(part) != std::string::npos ? 1 : 0;
    return count;
  };
  EXPECT_EQ(told("On TestView (128x64"), static_cast<int>(reports.size()));
  EXPECT_EQ(told("/Canvas/key \"RECONNECT_BUTTON\" shows the raw key"), 1);
  EXPECT_EQ(told("/Canvas/points \"0 / 11000\" writes 11000 by hand"), 1);
  EXPECT_EQ(told("/Canvas/caption is empty where the text of \"NO_SUCH_CAPTION_KEY\" belongs"), 1);
  if (drawn) EXPECT_EQ(told("the screen's pixels 112,0 to 128,64 are drawn by nothing"), 1);
  EXPECT_EQ(reports.size(), drawn ? 4U : 3U);
}

// An id is told where the game wrote it, and left alone where a player did: every text of a player's is
// shown literally.
TEST_F(ScreenGuardTest, AnIdIsToldUnlessAPlayerWroteIt) {
  Ground(128);
  Put("tip", "tip_3");
  Put("name", ui::UIHelper::Literal("dark_knight") + " joined");
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1U) << ::testing::PrintToString(reports);
  EXPECT_NE(reports[0].find("/Canvas/tip \"tip_3\" shows the name \"tip_3\""), std::string::npos)
      << reports[0];
}

TEST_F(ScreenGuardTest, WhatALabelShowsForOneFrameIsToldAtWhicheverFrameItComes) {
  // Each label shows its fault for one frame only, at a frame of its own, so that every phase of a
  // tenth of a second is met; in the frames around it the label shows what a player may see.
  struct Flash {
    const char* name;
    std::function<void(platform::Label&)> show, hide;
    const char* what;
  };
  const std::vector<Flash> flashes = {
      {"key", [](platform::Label& l) { l.SetText("RECONNECT_BUTTON"); },
       [](platform::Label& l) { l.SetText("Reconnect"); }, "shows the raw key \"RECONNECT_BUTTON\""},
      {"number", [](platform::Label& l) { l.SetText("Lv 15000"); },
       [](platform::Label& l) { l.SetText("Lv 15"); }, "writes 15000 by hand"},
      {"mark", [](platform::Label& l) { l.SetText("<color=red><s><u>Retry</u></s></color>"); },
       [](platform::Label& l) { l.SetText("Retry"); }, "shows the mark of a missing text"},
      // A caption cleared for a frame, and a key that comes to a label showing nothing: the text and
      // the mesh stay as they were.
      {"caption", [](platform::Label& l) { l.SetText(""); }, [](platform::Label& l) { l.SetText("Retry"); },
       "is empty where the text of \"RETRY_CAPTION\" belongs"},
      {"keyed",
       [](platform::Label& l) {
         l.OwnerNode().GetComponent<localization::UILocalizeRichText>()->SetEnabled(true);
       },
       [](platform::Label& l) {
         l.OwnerNode().GetComponent<localization::UILocalizeRichText>()->SetEnabled(false);
       },
       "is empty where the text of \"RETRY_CAPTION\" belongs"},
      // A label beside the screen moved onto it, and one shown for a frame.
      {"beside",
       [](platform::Label& l) { platform::RectTransform::Of(l.OwnerNode()).SetAnchoredPosition({0, 0}); },
       [](platform::Label& l) { platform::RectTransform::Of(l.OwnerNode()).SetAnchoredPosition({400, 0}); },
       "shows the raw key \"SLIDING_PANEL_TITLE\""},
      {"shown", [](platform::Label& l) { l.OwnerNode().SetActive(true); },
       [](platform::Label& l) { l.OwnerNode().SetActive(false); }, "shows the raw key \"HIDDEN_TITLE\""},
  };
  Ground(128);
  for (int phase = 0; phase < 6; ++phase) {
    // Each phase plays on labels of its own; what they show as they are made is told on a screen
    // apart, so that each fault is told again when it flashes.
    screenName = "Setup" + std::to_string(phase);
    platform::Node& holder = Box(canvas->OwnerNode(), "Phase" + std::to_string(phase), {128, 64});
    std::vector<platform::Label*> labels;
    for (const Flash& flash : flashes) {
      auto& label = Box(holder, flash.name, {100, 10}).AddComponent<platform::Label>();
      labels.push_back(&label);
    }
    labels[0]->SetText("Reconnect");
    labels[1]->SetText("Lv 15");
    labels[2]->SetText("Retry");
    for (const int at : {3, 4})
      labels[at]->OwnerNode().AddComponent<localization::UILocalizeRichText>().SetKey("RETRY_CAPTION");
    labels[5]->SetText("SLIDING_PANEL_TITLE");
    platform::RectTransform::Of(labels[5]->OwnerNode()).SetAnchoredPosition({400, 0});
    labels[6]->SetText("HIDDEN_TITLE");
    labels[6]->OwnerNode().SetActive(false);
    ReportsOf([&] {
      host.RunFrames(1);  // the keys' texts (none) are put in at the start
      labels[3]->SetText("Retry");
      labels[4]->OwnerNode().GetComponent<localization::UILocalizeRichText>()->SetEnabled(false);
      host.RunFrames(1);
    });
    screenName = "TestView";
    const auto reports = ReportsOf([&] {
      host.RunFrames(5 + phase);
      for (std::size_t i = 0; i < flashes.size(); ++i) {
        flashes[i].show(*labels[i]);
        host.RunFrames(1);
        flashes[i].hide(*labels[i]);
        host.RunFrames(1 + static_cast<int>(i));
      }
    });
    ASSERT_EQ(reports.size(), flashes.size())
        << "phase " << phase << ": " << ::testing::PrintToString(reports);
    for (std::size_t i = 0; i < flashes.size(); ++i) {
      const std::string where = "/Phase" + std::to_string(phase) + "/" + flashes[i].name;
      EXPECT_NE(reports[i].find(where), std::string::npos) << reports[i];
      EXPECT_NE(reports[i].find(flashes[i].what), std::string::npos) << reports[i];
    }
    holder.SetActive(false);
  }
}

// How tall a text is drawn, read from labels as the features set them: a caption at the theme's size
// reads, one drawn smaller by its size, its nodes' scale, its shrinking or a tag does not; what draws no
// letter, what fades and what is out of view are left alone.
TEST_F(ScreenGuardTest, TextDrawnTooSmallToReadIsFoundAndWhatIsNotReadIsLeftAlone) {
  // The labels are read one by one here, on no screen the guard would check.
  screenName.clear();
  host.SetScreenSize({1280, 720});
  struct Case {
    const char* what;
    const char* text;
    float size;
    bool small;
    float scale = 1;
    float width = 300;         // the label's box; a narrow one shrinks a text that may shrink
    float alpha = 1;           // the light it is drawn with
    float x = 0;               // where it stands from the screen's middle
    bool clippedAway = false;  // its masks' clip lies beside it
  };
  const std::vector<Case> cases = {
      {"a caption at the theme's caption size", "Attackers", 17, false},
      {"a line of digits at that size", "1,234 / 5,000", 17, false},
      {"an outlined number at that size", "<b>42</b>", 17, false},
      {"a caption drawn at 9 pixels", "Attackers", 9, true},
      {"digits drawn at 9 pixels", "1,234", 9, true},
      {"a caption in a node drawn at half its size", "Attackers", 17, true, 0.5F},
      {"a caption shrunk into a narrow box", "Unlocks at level 10", 17, true, 1, 40},
      {"a part made small by a tag", "Gold <size=45%>x2</size>", 17, true},
      {"marks and dots, which draw no letter", "\u2212 \u00b7 \u2026 \u00d7", 9, false},
      {"a small text fading out", "1,234", 9, false, 1, 300, 0.3F},
      {"a small text beside the screen", "Attackers", 9, false, 1, 300, 1, 2000},
      {"a small text outside its masks", "Attackers", 9, false, 1, 300, 1, 0, true},
  };
  const glm::vec2 screen(host.ScreenSize());
  for (const Case& c : cases) {
    platform::Node& node = Box(canvas->OwnerNode(), "case", {c.width, 30});
    R(node).SetAnchoredPosition({c.x, 0});
    node.SetLocalScale({c.scale, c.scale, 1});
    auto& label = node.AddComponent<platform::Label>();
    platform::TextStyle style = label.Style();
    style.size = c.size;
    style.wrap = false;
    style.shrinkToFit = c.width < 100;
    if (std::string_view(c.text).starts_with("<b>")) style.outlineWidth = 3;
    label.SetStyle(style);
    label.SetText(c.text);
    host.RunFrames(1);
    const platform::Rect away{0, 0, 1, 1};
    const std::string what =
        screen_checks::SmallText(label, screen, c.alpha, c.clippedAway ? &away : nullptr);
    EXPECT_EQ(!what.empty(), c.small) << c.what << ": " << what;
    node.SetActive(false);
  }
  // The height read is the letters' as drawn: half the scale, half the height.
  platform::Node& node = Box(canvas->OwnerNode(), "halved", {300, 40});
  auto& label = node.AddComponent<platform::Label>();
  label.SetFontSize(34);
  label.SetText("Attackers");
  host.RunFrames(1);
  const std::optional<float> whole = screen_checks::LetterHeight(label);
  ASSERT_TRUE(whole);
  EXPECT_GT(*whole, screen_checks::LeastLetterHeight);
  node.SetLocalScale({0.5F, 0.5F, 1});
  host.RunFrames(1);
  EXPECT_NEAR(*screen_checks::LetterHeight(label), *whole / 2, 0.01F);
}

// A guarded screen fails on a text drawn too small, once, and leaves alone one fading, one hidden and
// one scrolled out of its list's view.
TEST_F(ScreenGuardTest, ATextTooSmallToReadFailsTheScreen) {
  Ground(128);
  Put("title", "Daily rewards");
  Put("small", "Points").SetFontSize(7);
  platform::Node& fading = Box(canvas->OwnerNode(), "fading", {100, 10});
  fading.AddComponent<platform::CanvasGroup>().SetAlpha(0.3F);
  Box(fading, "caption", {100, 10}).AddComponent<platform::Label>().SetText("Points");
  fading.GetComponentsInChildren<platform::Label>().front()->SetFontSize(7);
  Put("hidden", "Points").SetFontSize(7);
  canvas->OwnerNode().Child(canvas->OwnerNode().ChildCount() - 1).SetActive(false);
  platform::Node& list = Box(canvas->OwnerNode(), "list", {100, 10});
  list.AddComponent<platform::RectMask>();
  platform::Node& row = Box(list, "row", {100, 10});
  R(row).SetAnchoredPosition({0, -40});
  row.AddComponent<platform::Label>().SetText("Points");
  row.GetComponent<platform::Label>()->SetFontSize(7);
  const auto reports = Reports();
  ASSERT_EQ(reports.size(), 1U) << ::testing::PrintToString(reports);
  EXPECT_NE(reports[0].find("/Canvas/small \"Points\" is drawn "), std::string::npos) << reports[0];
  EXPECT_NE(reports[0].find("pixels high"), std::string::npos) << reports[0];
}

}  // namespace
}  // namespace orvik::app::testing
