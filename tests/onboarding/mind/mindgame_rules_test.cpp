/*
 * Checks the mind game's card rules and its save on a small table written as a template, without
 * tapping through whole levels. Reveal stands in for the card routine: it turns cards up one by
 * one, passes each to CheckCards with the shared pending list, and records which cards were
 * decided for the queue. Other tests look at a single card's marks, at the conditions under which
 * a tap is taken, and at which saved texts are accepted. Fresh builds a new game each time, and
 * that game reads the save as it starts.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/fx/prefab_fx.h"
#include "engine/preferences/cached_preferences.h"
#include "generic/json/json.h"
#include "onboarding/clicker/tiny_clicker.h"
#include "onboarding/mind/mindgame.h"
#include "onboarding/mind/mindgame_parts.h"
#include "platform/animation/animator.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "platform/world/physics.h"
#include "platform/world/world_components.h"

namespace orvik::onboarding {
namespace {

// A table of cards: three books, three attacks, a shield, a coin and a skull, in that order.
constexpr const char* kSet = R"(<Node name="Set">
  <MindgameSet/>
  <Node name="CardsRoot">
    <Node name="B1" layer="18"><MindgameCard Type="Book"/><BoxCollider/></Node>
    <Node name="B2" layer="18"><MindgameCard Type="Book"/><BoxCollider/></Node>
    <Node name="B3" layer="18"><MindgameCard Type="Book"/><BoxCollider/></Node>
    <Node name="A1" layer="18"><MindgameCard Type="Attack"/><BoxCollider/></Node>
    <Node name="A2" layer="18"><MindgameCard Type="Attack"/><BoxCollider/></Node>
    <Node name="A3" layer="18"><MindgameCard Type="Attack"/><BoxCollider/></Node>
    <Node name="S1" layer="18"><MindgameCard Type="Shield"/><BoxCollider/></Node>
    <Node name="C1" layer="18"><MindgameCard Type="Coins"/><BoxCollider/></Node>
    <Node name="L1" layer="18"><MindgameCard Type="Lose"/><BoxCollider/></Node>
  </Node>
</Node>)";

// Holds one game at a time, its cards by node name, and the pending group that CheckCards works
// on. The pointers in cards and pending belong to the current game and are renewed by Fresh.
class MindgameRulesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::InstallWorldComponents();
    platform::InstallAnimationComponents(platform::ComponentRegistry::Global());
    engine::InstallEngineComponents(platform::ComponentRegistry::Global());
    InstallTinyClickerComponents(platform::ComponentRegistry::Global());
    engine::PlayerPrefsWithCache::Shared().DeleteKey(Mindgame::SaveKey);
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), "no-such-folder");
    library->AddSource("set", kSet);
    // The same table is listed twice, which gives the game two levels, 0 and 1. The save test
    // relies on that count.
    library->AddSource("game", R"(<Node name="Mindgame"><Mindgame _sets="set; set"/></Node>)");
    host.GetWorld().CreateScene("Mindgame");
    Fresh();
  }
  // A new game on the first level, its cards face down as when the player starts turning them up.
  void Fresh() {
    // The old game is destroyed and a frame is run before the next one is made, so the two do not
    // stand in the scene together.
    if (game != nullptr) {
      game->OwnerNode().Destroy();
      host.RunFrames(1);
    }
    game = library->Instantiate("game", &host.GetWorld().ActiveScene().Holder()).GetComponent<Mindgame>();
    ASSERT_NE(game, nullptr);
    game->Init({});
    // These still point at cards of the game just destroyed, so they are emptied before the new
    // cards are looked up.
    cards.clear();
    pending.clear();
    for (const auto& card : game->Set()->Cards()) cards[card->OwnerNode().Name()] = card.Get();
    for (const auto& card : game->Set()->Cards()) card->Toggle(false);
  }
  void TearDown() override { engine::PlayerPrefsWithCache::Shared().DeleteKey(Mindgame::SaveKey); }

  // Turns up the named cards one after another as the card routine does, and gives what each decided.
  std::vector<std::string> Reveal(const std::vector<std::string>& names) {
    std::vector<std::string> decided;
    for (const std::string& name : names) {
      MindgameCard* card = cards.at(name);
      // The card is marked as activated before the check, so that the rules already see it as
      // turned up.
      card->SetActivated(true);
      std::string line;
      for (MindgameCard* c : game->CheckCards(pending, card))
        line += (line.empty() ? "" : " ") + c->OwnerNode().Name();
      // Wasted cards are greyed by the check but stay in the list, so they are taken out here.
      // Paid cards that are not greyed stay too; removing those is left to the test.
      std::erase_if(pending, [](MindgameCard* c) { return c->Disabled(); });
      decided.push_back(line);
    }
    return decided;
  }
  std::vector<std::string> Greyed() const {
    std::vector<std::string> names;
    for (const auto& card : game->Set()->Cards())
      if (card->Disabled()) names.push_back(card->OwnerNode().Name());
    return names;
  }

  platform::HeadlessHost host;
  std::unique_ptr<platform::TemplateLibrary> library;
  Mindgame* game = nullptr;
  std::map<std::string, MindgameCard*> cards;
  std::vector<MindgameCard*> pending;
};

using Strings = std::vector<std::string>;

TEST_F(MindgameRulesTest, AGroupPaysOutWhenItsKindIsFoundOrAnotherKindFollowsTwoOrMore) {
  struct Case {
    const char* what;
    Strings reveal;
    Strings decided;  // what each reveal put into the queue
    Strings greyed;
  };
  // A kind pays when its last card is found, or when another kind follows at least two of it. With
  // A1, A2, S1 the third attack is still hidden, yet the shield closes the group and "A1 A2" is
  // paid. With A1, B1 there was just one attack, so nothing is paid and A1 is greyed. A coin also
  // pays a single card before it, but greys that card.
  const Case cases[] = {
      {"two of three books wait; the third pays all three", {"B1", "B2", "B3"}, {"", "", "B1 B2 B3"}, {}},
      {"a single attack followed by a book is wasted", {"A1", "B1"}, {"", ""}, {"A1"}},
      {"two attacks with one hidden pay out when a shield follows",
       {"A1", "A2", "S1"},
       {"", "", "A1 A2"},
       {}},
      {"a coin after a single card pays and greys the card", {"B1", "C1"}, {"", "B1 C1"}, {"B1"}},
      {"a coin after two of a kind pays them all", {"A1", "A2", "C1"}, {"", "", "A1 A2 C1"}, {}},
      {"the only shield waits alone, and the next kind greys it", {"S1", "B1"}, {"", ""}, {"S1"}},
      {"a coin alone pays at once", {"C1"}, {"C1"}, {}},
  };
  for (const Case& c : cases) {
    // Each case needs its own game, as activated and greyed cards and the pending group would
    // carry over.
    Fresh();
    EXPECT_EQ(Reveal(c.reveal), c.decided) << c.what;
    EXPECT_EQ(Greyed(), c.greyed) << c.what;
  }
}

TEST_F(MindgameRulesTest, APendingGroupHoldsOneKindAndAPaidGroupLeavesIt) {
  Reveal({"A1", "A2", "S1"});
  ASSERT_EQ(pending.size(), 3U) << "the caller takes the paid cards out";
  // Does the caller's part by dropping the paid attacks, so the shield is alone when A3 comes.
  std::erase_if(pending, [&](MindgameCard* c) { return c != cards["S1"]; });
  EXPECT_EQ(Reveal({"A3"}), Strings{""}) << "a lone shield then an attack: the shield is wasted";
  EXPECT_EQ(Greyed(), Strings{"S1"});
  // Reveal has removed the greyed shield, which leaves the attack as the start of a new group.
  ASSERT_EQ(pending.size(), 1U);
  EXPECT_EQ(pending.front(), cards["A3"]);
}

TEST_F(MindgameRulesTest, TurningACardFaceDownClearsItsMarks) {
  MindgameCard* card = cards["B1"];
  card->Toggle(true);
  card->SetActivated(true);
  // Full grayscale is what makes a card count as disabled, and returning it to zero enables the
  // card again.
  card->SetGrayscale(1, true);
  card->SetBlinking(0.5F);
  EXPECT_TRUE(card->Disabled());
  card->SetGrayscale(0, true);
  EXPECT_FALSE(card->Disabled());
  card->SetGrayscale(1, true);
  // Toggle reports whether the card really turned, and turning it down also clears the grey, the
  // activation and the blinking in one call.
  EXPECT_TRUE(card->Toggle(false));
  EXPECT_FALSE(card->Disabled());
  EXPECT_FALSE(card->Activated());
  EXPECT_EQ(card->Blinking(), 0);
  EXPECT_FALSE(card->Toggle(false)) << "a card already face down does not turn";
}

TEST_F(MindgameRulesTest, ATapIsRefusedWhileTouchIsOffForAFaceUpCardAndForAnotherThanTheTutorials) {
  MindgameSet& set = *game->Set();
  auto collider = [&](const char* name) {
    return cards[name]->OwnerNode().GetComponent<platform::BoxCollider>();
  };
  set.CanTouchCards = false;
  EXPECT_EQ(set.TryTapCard(collider("B1"), nullptr), nullptr);
  set.CanTouchCards = true;
  // The second argument is the card the tutorial's hand points at; while it is set, other cards
  // are refused. Null means any face-down card may be tapped.
  EXPECT_EQ(set.TryTapCard(collider("B1"), cards["A1"]), nullptr) << "the hand shows another card";
  EXPECT_EQ(set.TryTapCard(collider("A1"), cards["A1"]), cards["A1"]);
  EXPECT_TRUE(cards["A1"]->Shown());
  EXPECT_EQ(set.TryTapCard(collider("A1"), nullptr), nullptr) << "already face up";
  EXPECT_EQ(set.TryTapCard(nullptr, nullptr), nullptr);
}

// The save: written at each level start, read back only when whole and within the levels.
TEST_F(MindgameRulesTest, ADamagedSaveStartsFresh) {
  auto& prefs = engine::PlayerPrefsWithCache::Shared();
  // Each text is paired with whether it should be kept. The refused ones have a level outside 0 to
  // 1, a negative count, cut-off JSON or blanks. The last is well formed with good values, but its
  // padding alone is MaxSaveBytes long, so the whole text exceeds the limit.
  const std::pair<std::string, bool> saves[] = {
      {R"({"Books":3,"Coins":40,"Level":1})", true},
      {R"({"Books":3,"Coins":40,"Level":2})", false},  // as many as the levels: past the last
      {R"({"Books":3,"Coins":40,"Level":-1})", false},
      {R"({"Books":-3,"Coins":40,"Level":1})", false},
      {R"({"Books":3,"Coins":-40,"Level":1})", false},
      {R"({"Books":3,"Coins":4)", false},
      {"   ", false},
      {R"({"Books":3,"Coins":40,"Level":1,"Pad":")" + std::string(Mindgame::MaxSaveBytes, 'x') + "\"}",
       false},
  };
  for (const auto& [text, kept] : saves) {
    SCOPED_TRACE(text.substr(0, 60));
    // The text has to be stored before Fresh, since the new game reads it during its start.
    prefs.SetString(Mindgame::SaveKey, text);
    Fresh();
    if (kept) {
      EXPECT_EQ(game->Data().Level, 1);
      EXPECT_EQ(game->Data().Books, 3);
      EXPECT_EQ(game->Data().Coins, 40);
      EXPECT_EQ(game->Set(), game->Pool()[1].Get());
    } else {
      EXPECT_EQ(game->Data().Level, 0);
      EXPECT_EQ(game->Data().Books, 0);
      EXPECT_EQ(game->Data().Coins, 0);
    }
    // The level that started was saved again as it began.
    const generic::Json stored = generic::ParseJson(prefs.GetString(Mindgame::SaveKey));
    // Holds in both branches: a kept save is stored with level 1 again, and a refused one is
    // replaced by a save for level 0.
    EXPECT_EQ(stored["Level"].AsInt(), game->Data().Level);
  }
}

}  // namespace
}  // namespace orvik::onboarding
