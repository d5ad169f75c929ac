/*
 * Drives a loot hint popup through a small layout held in a string and checks which panels, rows
 * and texts it leaves on screen. Each test builds an argument object, passes it to Show, then
 * reads the node tree by name or calls the click handlers directly. Closings and summon amounts
 * reach the tests through callbacks that write to the fixture, so those totals accumulate within a
 * test and start fresh in the next.
 */
#include "ui/popups/loot_hint_component.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/orientation/orientation.h"
#include "generic/numbers/big_number.h"
#include "gui/widgets/long_slider.h"
#include "model/loot/loot_popup_args.h"
#include "model/loot/loot_ui_data.h"
#include "platform/canvas/label.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/templates/template_library.h"
#include "ui/support/english_texts.h"
#include "ui/support/ui_fixture.h"
#include "ui/ui_components.h"

namespace orvik::ui::testing {
namespace {

using config::LootType;
using generic::Quad;

// The hint's panels and rows by the names the component is given.
constexpr const char* kHint = R"(<Node>
  <LootHintComponent mainButton="_mainButton" unitPanel="_unitPanel" unitTitle="_unitTitle"
      unitDescription="_unitDescription" runePanel="_runePanel" runeTitle="_runeTitle" runeInfo="_runeInfo"
      runeInfoText="_runeInfoText" runeRarity="_runeRarity" runeCount="_runeCount" lootPanel="_lootPanel"
      rarityRow="_rarityRow" rarity="_rarity" title="_title" descriptionRow="_descriptionRow"
      description="_description" countRow="_countRow" count="_count" bossSiegeRow="_bossSiegeRow"
      counterPanel="_counterPanel" slider="_slider" counterDescription="_counterDescription"/>
  <Node id="_mainButton"/>
  <Node id="_unitPanel"><Label id="_unitTitle"/><Label id="_unitDescription"/></Node>
  <Node id="_runePanel"><Label id="_runeTitle"/><Node id="_runeInfo"><Label id="_runeInfoText"/></Node>
    <Label id="_runeRarity"/><Label id="_runeCount"/></Node>
  <Node id="_lootPanel"><Label id="_title"/><Node id="_rarityRow"><Label id="_rarity"/></Node>
    <Node id="_descriptionRow"><Label id="_description"/></Node><Node id="_countRow"><Label id="_count"/></Node>
    <Node id="_bossSiegeRow"/></Node>
  <Node id="_counterPanel" active="false"><Use template="gui/long_slider" id="_slider"/><Label id="_counterDescription"/></Node>
</Node>)";

class LootHintTest : public ::testing::Test {
 protected:
  LootHintTest() : host({720, 1280}) {
    InstallUiComponents();
    engine::OR::Setup(720, 1280, "");
    // The library builds into the host's world, so host is declared before it and is destroyed
    // after it. The layout must be added under its name before Instantiate can find it.
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), ContentRoot());
    library->LoadTheme();
    library->AddSource("test/hint", kHint);
    host.GetWorld().CreateScene("UI");
    root = &library->Instantiate("test/hint", nullptr);
    hint = root->GetComponent<LootHintComponent>();
    hint->OnClose.Subscribe(generic::Callback<void()>::Closure([this] { ++closes; }));
  }

  // Every item gets id 40 unless the caller changes it, which matters where a remembered count is
  // looked up by id.
  std::shared_ptr<model::LootHintPopupArgs> Item(LootType type, Quad count) {
    auto args = std::make_shared<model::LootHintPopupArgs>();
    args->LootId = 40;
    args->Type = type;
    args->Title = "Ember Shard";
    args->Description = "Warm to the touch.";
    args->Count = count;
    return args;
  }
  // A summon item whose use is recorded.
  std::shared_ptr<model::LootHintPopupArgs> Summons(Quad count, std::int32_t lootId = 40) {
    auto args = Item(LootType::SiegeBossSummon, count);
    args->LootId = lootId;
    // The closure keeps the fixture's pointer and appends to summoned, so the vector shows both
    // how often the action ran and with what amount.
    args->BossSiegeClicked = [this](std::int64_t n) { summoned.push_back(n); };
    return args;
  }
  // Depth-first search that tests a node before its children and returns the first match, or null
  // when the whole subtree has none.
  static platform::Node* FindByName(platform::Node& node, std::string_view name) {
    if (node.Name() == name) return &node;
    for (std::size_t i = 0; i < node.ChildCount(); ++i)
      if (platform::Node* found = FindByName(node.Child(i), name)) return found;
    return nullptr;
  }
  platform::Node& Named(std::string_view name) const {
    platform::Node* node = FindByName(*root, name);
    EXPECT_NE(node, nullptr) << name;
    // The expectation above does not stop the test, so a missing name falls back to the root: the
    // failure is recorded and no null reference is made.
    return node ? *node : *root;
  }
  // Reads the node's own flag, not its parents', so a row inside a hidden panel can still count as
  // shown.
  bool Shown(std::string_view name) const { return Named(name).ActiveSelf(); }
  std::string Text(std::string_view name) const {
    auto* label = Named(name).GetComponent<platform::Label>();
    return label ? std::string(label->Text()) : "(no label)";
  }
  gui::LongSlider& Slider() const { return *Named("_slider").GetComponent<gui::LongSlider>(); }

  EnglishTexts texts;
  platform::HeadlessHost host;
  std::unique_ptr<platform::TemplateLibrary> library;
  platform::Node* root = nullptr;
  LootHintComponent* hint = nullptr;
  int closes = 0;
  std::vector<std::int64_t> summoned;
};

TEST_F(LootHintTest, EachKindOfItemGetsItsOwnPanel) {
  const std::vector<std::pair<LootType, const char*>> cases{{LootType::Unit, "_unitPanel"},
                                                            {LootType::SiegeGun, "_unitPanel"},
                                                            {LootType::Tower, "_unitPanel"},
                                                            {LootType::Rune, "_lootPanel"},
                                                            {LootType::Chest, "_lootPanel"}};
  for (const auto& [type, panel] : cases) {
    // The same component is shown again without a close in between, so each pass also proves that
    // the previous kind's panel was switched off.
    hint->Show(Item(type, Quad(1)));
    for (const char* name : {"_unitPanel", "_runePanel", "_lootPanel"})
      EXPECT_EQ(Shown(name), std::string(name) == panel) << generic::EnumName(type) << " " << name;
    EXPECT_EQ(Shown("_mainButton"), std::string(panel) == "_lootPanel");
  }
  EXPECT_EQ(Text("_unitTitle"), "Ember Shard");

  // A rune with abilities has the rune panel, with its count in the plain form.
  auto rune = Item(LootType::Rune, Quad(3));
  // The two entries are null pointers: a list that isn't empty is enough to move a rune from the
  // loot panel, where the loop above found it, to the rune panel.
  rune->RuneAbilities = [](std::int32_t, LootType) {
    return std::vector<std::shared_ptr<const model::BattlerAbilityInfo>>(2);
  };
  rune->Description.clear();
  hint->Show(rune);
  EXPECT_TRUE(Shown("_runePanel"));
  EXPECT_FALSE(Shown("_runeInfo"));
  EXPECT_EQ(Text("_runeCount"), "You have: 3");
}

TEST_F(LootHintTest, TheCountRowTellsNoneSomeOrNothingAndBigCurrenciesAreShortened) {
  // A count of -1 hides the row altogether, while 0 keeps it and says there are none.
  hint->Show(Item(LootType::Chest, Quad(-1)));
  EXPECT_FALSE(Shown("_countRow"));
  hint->Show(Item(LootType::Chest, Quad(0)));
  EXPECT_TRUE(Shown("_countRow"));
  EXPECT_EQ(Text("_count"), "You have none");
  auto clan = Item(LootType::Chest, Quad(0));
  clan->IsClanItem = true;
  hint->Show(clan);
  EXPECT_EQ(Text("_count"), "Your clan has none");
  // The same argument object is changed and shown again, so Show has to read the count afresh.
  clan->Count = Quad(12);
  hint->Show(clan);
  EXPECT_EQ(Text("_count"), "Your clan has: 12");

  hint->Show(Item(LootType::Chest, Quad(25000)));
  EXPECT_EQ(Text("_count"), "You have: 25000");
  // The same 25000 is written in full for a chest but shortened for gold, so the item's type picks
  // the form, not the size of the number.
  hint->Show(Item(LootType::Gold, Quad(25000)));
  EXPECT_EQ(Text("_count"), "You have: " + generic::BigNumber::ShortenToString(Quad(25000), true));

  auto plain = Item(LootType::Chest, Quad(1));
  // Two spaces rather than an empty string: a description of blanks alone must hide its row too.
  plain->Description = "  ";
  hint->Show(plain);
  EXPECT_FALSE(Shown("_descriptionRow"));
  EXPECT_FALSE(Shown("_rarityRow"));
  EXPECT_FALSE(Shown("_bossSiegeRow"));
}

TEST_F(LootHintTest, FewSummonItemsAreUsedOneAtATimeAndManyOpenTheCounter) {
  hint->Show(Summons(Quad(8)));
  EXPECT_TRUE(Shown("_bossSiegeRow"));
  EXPECT_FALSE(Shown("_mainButton"));
  // With 8 items the click summons one and closes the hint at once, without the counter.
  hint->OnSummonClick();
  EXPECT_EQ(summoned, std::vector<std::int64_t>{1});
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(Shown("_counterPanel"));

  hint->Show(Summons(Quad(50)));
  hint->OnSummonClick();
  ASSERT_TRUE(Shown("_counterPanel"));
  // The slider's top is the smaller of the stock and 20: 50 items give 20, and the 9 in the next
  // test give 9.
  EXPECT_EQ(Slider().Max(), 20);
  EXPECT_EQ(Slider().Value(), 1);
  EXPECT_EQ(Text("_counterDescription"), "How many bosses to summon? Up to 20 at once.");
  // The first argument is the chosen value and the second the maximum, so this picks 10 of 20.
  Slider().Set(10, 20, 1, 1);
  hint->OnCounterSubmit();
  // The 1 is left from the first click above; the submit adds 10 and the second close.
  EXPECT_EQ(summoned, (std::vector<std::int64_t>{1, 10}));
  EXPECT_EQ(closes, 2);
}

TEST_F(LootHintTest, TheCounterReopensAtTheLastChoiceForThatItemLoweredToWhatIsLeft) {
  hint->Show(Summons(Quad(50)));
  hint->OnSummonClick();
  Slider().Set(10, 20, 1, 1);
  hint->OnCounterBack();
  EXPECT_FALSE(Shown("_counterPanel"));
  // Going back stores the choice under the item's id without summoning.
  EXPECT_EQ(hint->RememberedCount(40), 10);

  hint->Show(Summons(Quad(9)));
  hint->OnSummonClick();
  EXPECT_EQ(Slider().Max(), 9);
  // The remembered 10 exceeds the 9 left, so the counter opens at 9.
  EXPECT_EQ(Slider().Value(), 9);

  // Another item starts at one, and showing it remembers the choice left open on the first.
  Slider().Set(5, 9, 1, 1);
  hint->Show(Summons(Quad(30), 41));
  EXPECT_EQ(hint->RememberedCount(40), 5);
  hint->OnSummonClick();
  EXPECT_EQ(Slider().Value(), 1);
  // The counter for 41 is still open at 1 here; opening it stores nothing, as a choice is kept
  // only on leaving.
  EXPECT_FALSE(hint->RememberedCount(41));

  // A hint whose counter was never opened does not take another item's choice as its own.
  hint->OnCloseClick();
  hint->Show(Summons(Quad(30), 42));
  // Replacing 42 is the moment a choice would be stored, and the slider was last used for 41, so
  // nothing may be recorded under 42.
  hint->Show(Item(LootType::Chest, Quad(1)));
  EXPECT_FALSE(hint->RememberedCount(42));
}

}  // namespace
}  // namespace orvik::ui::testing
