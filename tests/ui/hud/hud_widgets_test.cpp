// The HUD's small widgets: the shortcut list's columns and marks, the shrinking button and the chat's
// confirmation box, each on a small layout of its own.
#include <gtest/gtest.h>

#include "config/offers/offer_entry.h"
#include "engine/orientation/orientation.h"
#include "gui/widgets/action_button.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/host/headless_host.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "platform/widgets/button.h"
#include "ui/hud/hud_animated_button.h"
#include "ui/hud/hud_offers_subview.h"
#include "ui/hud/hud_widgets.h"
#include "ui/hud/left_buttons.h"
#include "ui/ui_components.h"

namespace orvik::ui {
namespace {

using Type = ShortcutButtonType;
using State = ShortcutButtonState;

// Without ORVIK_SOURCE_DIR the content folder is looked for under the working directory, so the
// tests then have to start from the folder that holds "content". An empty variable comes to the
// same thing, since an empty path joined with "content" is just "content".
std::filesystem::path ContentRoot() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

// Gives each test a fresh headless host and template library. The library is built from the host's
// world and is declared after the host, so it is destroyed first, while that world still exists.
class HudWidgetsTest : public ::testing::Test {
 protected:
  HudWidgetsTest() : host(glm::ivec2{1280, 720}) {
    // The layout's orientation is the process's; an earlier test may have left it standing.
    engine::OR::Setup(1280, 720, "");
    InstallUiComponents();
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), ContentRoot());
    library->LoadTheme();
    host.GetWorld().CreateScene("UI");
  }
  // Wraps the body in a canvas with a 1280 by 720 reference and instantiates it without a parent.
  // Every call registers its source under the same name. The one test that calls it repeatedly,
  // through List, passes the same body each time, so nothing here depends on two different sources
  // sharing that name.
  platform::Node& Make(const std::string& body) {
    library->AddSource("test/widget", "<Canvas anchor=\"stretch\"><CanvasScaler reference=\"1280, 720\"/>" +
                                          body + "</Canvas>");
    return library->Instantiate("test/widget", nullptr);
  }
  // A list of `count` buttons, DailyBoss onwards in type order.
  GameHUDLeftButtons& List(int count) {
    // Button i gets the node b<i>, its own root r<i> and its own glow g<i>, with i itself as the
    // numeric type. A count of 2 gives the IDs "b1; b2", the form in which the list takes its
    // references.
    std::string buttons, ids;
    for (int i = 1; i <= count; ++i) {
      buttons += "<Node id=\"b" + std::to_string(i) + "\"><LeftButton _type=\"" + std::to_string(i) +
                 "\" _buttonRoot=\"r" + std::to_string(i) + "\" _glowRoot=\"g" + std::to_string(i) +
                 "\"/><Node id=\"r" + std::to_string(i) + "\"/><Node id=\"g" + std::to_string(i) +
                 "\"/></Node>";
      ids += (i > 1 ? "; b" : "b") + std::to_string(i);
    }
    platform::Node& root = Make(
        "<Node id=\"list\"><GameHUDLeftButtons _buttonsList=\"items\" _attentionRoot=\"mark\" "
        "_grid=\"grid\" _leftButtons=\"" +
        ids +
        "\"/><Node id=\"mark\"/><Node id=\"items\">"
        "<Grid id=\"grid\">" +
        buttons + "</Grid></Node></Node>");
    // Inactive nodes are searched too, so the list is found whether or not its node is switched
    // on. The result is dereferenced unchecked: a layout without the component would crash here
    // rather than fail an expectation.
    return *root.GetComponentInChildren<GameHUDLeftButtons>(platform::Search::IncludeInactive);
  }

  platform::HeadlessHost host;
  std::unique_ptr<platform::TemplateLibrary> library;
};

// The column count follows the number of buttons shown, not the six the list holds: 3 shown give 3
// columns, 5 give 4 when lying and 3 when standing. With none shown the count is still 1, never 0,
// and the list's node is switched off instead.
TEST_F(HudWidgetsTest, TheListTakesAColumnPerButtonUpToFourOrThreeStandingUpAndHidesWhenEmpty) {
  struct Case {
    bool portrait;
    int shown, columns;
  } cases[] = {{false, 3, 3}, {false, 5, 4}, {true, 5, 3}, {false, 0, 1}};
  for (const Case& c : cases) {
    // The orientation is set before the list is built, so each case has a list made entirely under
    // its own orientation. The canvas keeps its 1280 by 720 reference either way.
    engine::OR::Setup(c.portrait ? 720 : 1280, c.portrait ? 1280 : 720, "");
    GameHUDLeftButtons& list = List(6);
    ShortcutStates states;
    // Only the first `shown` types enter the map. The rest of the six are left out, which is how a
    // button is told to hide.
    for (int i = 1; i <= c.shown; ++i) states[static_cast<Type>(i)] = State::Normal;
    list.ToggleShortcutButtons(states);
    EXPECT_EQ(list.Columns(), c.columns) << c.shown << (c.portrait ? " standing" : " lying");
    EXPECT_EQ(list.OwnerNode().ActiveSelf(), c.shown > 0) << c.shown;
  }
  // The orientation outlives the fixture, so the last case's setting must not leak into whatever
  // runs next in this process.
  engine::OR::Setup(1280, 720, "");
}

TEST_F(HudWidgetsTest, TheListsPanelGrowsToHoldItsButtons) {
  // The shipped list's panel: 92-pixel cells 8 apart, 14 in from the panel's edges.
  platform::Node& root = Make(
      "<Node id=\"list\"><GameHUDLeftButtons _buttonsList=\"items\" _buttonsListRoot=\"home\" _grid=\"grid\" "
      "_leftButtons=\"b1; b2; b3; b4; b5\"/><Node id=\"home\" anchor=\"top-left\" size=\"120, 120\">"
      "<Node id=\"items\" anchor=\"stretch\"><Grid id=\"grid\" anchor=\"stretch\" inset=\"14\" "
      "cellSize=\"92, 92\" spacing=\"8, 8\">"
      "<Node id=\"b1\"><LeftButton _type=\"1\" _buttonRoot=\"b1\"/></Node>"
      "<Node id=\"b2\"><LeftButton _type=\"2\" _buttonRoot=\"b2\"/></Node>"
      "<Node id=\"b3\"><LeftButton _type=\"3\" _buttonRoot=\"b3\"/></Node>"
      "<Node id=\"b4\"><LeftButton _type=\"4\" _buttonRoot=\"b4\"/></Node>"
      "<Node id=\"b5\"><LeftButton _type=\"5\" _buttonRoot=\"b5\"/></Node>"
      "</Grid></Node></Node></Node>");
  auto& list = *root.GetComponentInChildren<GameHUDLeftButtons>(platform::Search::IncludeInactive);
  auto& home = platform::RectTransform::Of(*root.Find("list/home"));
  // The width is 92 per column, plus 8 between columns and 14 at both sides; the height follows
  // the same sum over rows. Three buttons give 3*92 + 2*8 + 28 = 320 by 92 + 28 = 120. Five wrap
  // after the fourth column: 4*92 + 3*8 + 28 = 420 by 2*92 + 8 + 28 = 220.
  struct Case {
    int shown;
    glm::vec2 size;
  } cases[] = {{1, {120, 120}}, {3, {320, 120}}, {5, {420, 220}}};
  for (const Case& c : cases) {
    ShortcutStates states;
    for (int i = 1; i <= c.shown; ++i) states[static_cast<Type>(i)] = State::Normal;
    // One list serves all the cases, so each size has to come from the current states alone and
    // not add to what the previous case left behind.
    list.ToggleShortcutButtons(states);
    EXPECT_EQ(home.Size(), c.size) << c.shown << " buttons";
  }
}

// The newbie tasks' button glows on its own, yet that glow does not light the mark of the closed
// list; the same state on the daily tasks does. The list has 22 buttons so that the types asked
// about have one, as ButtonOf's result is used without a null check.
TEST_F(HudWidgetsTest, OnlyAGlowBesidesTheNewbieTasksMarksTheClosedList) {
  GameHUDLeftButtons& list = List(22);
  list.ToggleShortcutButtons({{Type::NewbieTasks, State::Glow}, {Type::DailyTasks, State::Normal}});
  EXPECT_FALSE(list.AttentionShown());
  EXPECT_TRUE(list.ButtonOf(Type::NewbieTasks)->Glowing());
  EXPECT_FALSE(list.ButtonOf(Type::DailyTasks)->Glowing());
  // Castles is missing from the map altogether, which hides its button; Normal would have shown it
  // without a glow.
  EXPECT_FALSE(list.ButtonOf(Type::Castles)->Shown());
  list.ToggleShortcutButtons({{Type::NewbieTasks, State::Glow}, {Type::DailyTasks, State::Glow}});
  EXPECT_TRUE(list.AttentionShown());
}

// The template turns the button's own transition off, so the scale read here comes from the
// shrinking alone. The frames before the press let the first state change pass, and it must leave
// the scale at 1.
TEST_F(HudWidgetsTest, APressShrinksTheButtonAndAReleaseGrowsItBackButTheFirstStateChangeIsLeftAlone) {
  platform::Node& root = Make(
      "<Image id=\"b\" anchor=\"center\" size=\"100, 100\"><HudAnimatedButton transition=\"None\" "
      "_animateTarget=\"b\"/></Image>");
  platform::Node& button = *root.Find("b");
  host.RunFrames(2);
  EXPECT_FLOAT_EQ(button.LocalScale().x, 1);
  // The centre is taken once, before the press, so the release lands on the very point that was
  // pressed although the button has shrunk in between.
  glm::vec2 at = platform::RectTransform::Of(button).WorldBounds().Center();
  host.PointerDown(at);
  // One frame delivers the pointer event and starts the animation; the 0.1 that follows is enough
  // to finish it. The release below needs the same two steps.
  host.RunFrames(1);
  host.Advance(0.1);
  EXPECT_NEAR(button.LocalScale().x, HudAnimatedButton::PressedScale, 1e-4);
  EXPECT_NEAR(button.LocalScale().y, HudAnimatedButton::PressedScale, 1e-4);
  host.PointerUp(at);
  host.RunFrames(1);
  host.Advance(0.1);
  EXPECT_NEAR(button.LocalScale().x, 1, 1e-4);
}

TEST_F(HudWidgetsTest, TheChatBoxKeepsOnlyTheLastAnswersItWasGiven) {
  platform::Node& root = Make(
      "<Node id=\"box\"><ChatConfirmPopup _title=\"title\" _text=\"text\" _yesBtn=\"yes\" _noBtn=\"no\"/>"
      "<Label id=\"title\"/><Label id=\"text\"/><Image id=\"yes\"><Button/></Image><Image id=\"no\"><Button/>"
      "</Image></Node>");
  auto* box = root.GetComponentInChildren<ChatConfirmPopup>(platform::Search::IncludeInactive);
  // Both callbacks of the first SetData raise the same counter, so a single check shows that
  // neither of them survived the second call.
  int first = 0, yes = 0, no = 0;
  box->SetData("Block?", "Really", [&first] { ++first; }, [&first] { ++first; });
  box->SetData("Block them?", "They will be quiet", [&yes] { ++yes; }, [&no] { ++no; });
  root.Find("box/yes")->GetComponent<platform::Button>()->Press();
  // Pressing yes does not use up the other answer: no is pressed afterwards on the same box and
  // still reaches its own callback, once.
  root.Find("box/no")->GetComponent<platform::Button>()->Press();
  EXPECT_EQ(first, 0);
  EXPECT_EQ(yes, 1);
  EXPECT_EQ(no, 1);
  EXPECT_EQ(root.Find("box/title")->GetComponent<platform::Label>()->Text(), "Block them?");
  box->ToggleVisibility(false);
  EXPECT_FALSE(root.Find("box")->ActiveSelf());
}

TEST_F(HudWidgetsTest, ArmorHidesWithoutArmorAndDodgeRoundsItsPercentageToEven) {
  platform::Node& root = Make(
      "<Node id=\"armor\"><ArmorWidget _armor=\"text\"/><Label id=\"text\"/></Node>"
      "<Node id=\"dodge\"><DodgeWidget _dodge=\"text2\"/><Label id=\"text2\"/></Node>");
  auto* armor = root.GetComponentInChildren<ArmorWidget>(platform::Search::IncludeInactive);
  auto* dodge = root.GetComponentInChildren<DodgeWidget>(platform::Search::IncludeInactive);
  // The maximum alone decides whether armor shows. A current value of 5 with a maximum of 0 hides
  // the widget, while 0 out of 5 keeps it on the screen as "0/5".
  armor->SetValue(5, 0);
  EXPECT_FALSE(armor->OwnerNode().ActiveSelf());
  armor->SetValue(0, 5);
  EXPECT_TRUE(armor->OwnerNode().ActiveSelf());
  EXPECT_EQ(root.Find("armor/text")->GetComponent<platform::Label>()->Text(), "0/5");
  // 0.125 is exact in binary, so 12.5 percent is a true tie. Rounding it to the even neighbour
  // gives 12, where rounding halves up would give 13.
  dodge->SetValue(0.125);
  EXPECT_EQ(root.Find("dodge/text2")->GetComponent<platform::Label>()->Text(), "12%");
}

TEST_F(HudWidgetsTest, AnExpendableCoolingOrSwitchedOffCannotBeUsedAndOnlyACoolingOneShowsItsFill) {
  platform::Node& root = Make(
      "<Node id=\"panel\"><GameHUDExpendables _root=\"panel\" _buttons=\"bomb\"/>"
      "<Image id=\"bomb\"><Button/><ActionButton _text=\"count\"/>"
      "<GameHUDExpendableButton _button=\"bomb\" _fill=\"fill\" _type=\"Bomb\"/><Label id=\"count\"/>"
      "<Image id=\"fill\" type=\"Filled\"/></Image></Node>");
  auto* panel = root.GetComponentInChildren<GameHUDExpendables>(platform::Search::IncludeInactive);
  auto* button = root.Find("panel/bomb")->GetComponent<gui::ActionButton>();
  auto* fill = root.Find("panel/bomb/fill")->GetComponent<platform::CanvasImage>();
  // A running timer or a switched-off type is enough to block the button, but the fill needs the
  // type to be enabled as well: at a timer of 0.5 the enabled button shows half a fill and the
  // disabled one shows none. Enabled with a timer of 0 is the only usable case.
  struct Case {
    bool enabled;
    double timer;
    bool interactable;
    float fill;
  } cases[] = {{true, 0.5, false, 0.5F}, {false, 0.5, false, 0}, {true, 0, true, 0}};
  for (const Case& c : cases) {
    panel->Setup(config::PVPExpendableType::Bomb, c.enabled, generic::Quad(3), c.timer);
    EXPECT_EQ(button->Interactable(), c.interactable) << c.enabled << " " << c.timer;
    EXPECT_FLOAT_EQ(fill->FillAmount(), c.fill) << c.enabled << " " << c.timer;
  }
  EXPECT_EQ(button->Text(), "3");
  panel->Setup(config::PVPExpendableType::Peace, true, generic::Quad(9), 0);
  EXPECT_EQ(button->Text(), "3") << "a type without a button is ignored";
  config::PVPExpendableType clicked{};
  panel->OnClick.Subscribe(generic::Handler<config::PVPExpendableType>::Closure(
      [&clicked](config::PVPExpendableType type) { clicked = type; }));
  host.RunFrames(1);
  // The last case of the loop left the bomb enabled and off its timer, which this press relies on.
  // The ignored call for Peace has not disturbed that.
  button->Button()->Press();
  EXPECT_EQ(clicked, config::PVPExpendableType::Bomb);
}

TEST_F(HudWidgetsTest, EveryMarkerOfAPvPAbilityTogglesAndTheChessGlowPulsesFromFull) {
  // Two items share the Armor type, so a toggle has to go through every matching item and not stop
  // at the first. The Dodge node shows that other types are left alone.
  platform::Node& root = Make(
      "<Node id=\"fx\"><GameHUDPvpAbilitiesEffects><_effects><Item _type=\"Armor\" _object=\"a1\"/>"
      "<Item _type=\"Armor\" _object=\"a2\"/><Item _type=\"Dodge\" _object=\"d\"/></_effects>"
      "</GameHUDPvpAbilitiesEffects><Node id=\"a1\" active=\"false\"/><Node id=\"a2\" active=\"false\"/>"
      "<Node id=\"d\" active=\"false\"/></Node>"
      "<Node id=\"chess\"><ChessIndicator _glowBlink=\"6.28318\" _glow=\"glow\"/><Graphic "
      "id=\"glow\"/></Node>");
  root.GetComponentInChildren<GameHUDPvpAbilitiesEffects>()->TogglePVPEffect(model::PVPAbilityProcType::Armor,
                                                                             true);
  EXPECT_TRUE(root.Find("fx/a1")->ActiveSelf());
  EXPECT_TRUE(root.Find("fx/a2")->ActiveSelf());
  EXPECT_FALSE(root.Find("fx/d")->ActiveSelf());
  auto* glow = root.Find("chess/glow")->GetComponent<platform::Graphic>();
  host.RunFrames(1, 0.25);
  EXPECT_NEAR(glow->GetColor().a, 1, 1e-4) << "the first frame shows the phase before its step";
  // The blink of 6.28318 is very nearly two pi, so a step of 0.25 moves the phase by about 1.5708,
  // a quarter turn. The alpha falls from 1 to 0.5 there, as (1 + cos(phase)) / 2 does.
  host.RunFrames(1, 0.25);
  EXPECT_NEAR(glow->GetColor().a, 0.5, 1e-3) << "a quarter turn later";
}

// The HUD's offer column, as the game lays it out, with a routine of the column's own run to its end.
class HudOffersTest : public HudWidgetsTest {
 protected:
  // Uses the shipped template rather than one written for the test, so node names such as
  // "_offer1/_offer1b" come from that content. One frame is run before a test reads the column.
  HudOffersTest() {
    platform::Node& root = Make("<Use template=\"hud/hud_offers\" id=\"offers\" anchor=\"top-right\"/>");
    offers = root.GetComponentInChildren<HudOffersUISubview>(platform::Search::IncludeInactive);
    host.RunFrames(1);
  }
  static model::OfferInfo Offer(std::int32_t id, config::OfferType type) {
    auto entry = std::make_shared<config::OfferEntry>();
    entry->ID = id;
    entry->Type = type;
    entry->OfferIcon = "offers_btn";
    return {entry};
  }
  // Runs the routine and counts its frames, at most two seconds of them.
  int Run(generic::Steps body) {
    // The routine runs on the column itself and moves only with the host's frames. One that never
    // ends gives back 120, so a caller's frame check fails instead of the test hanging.
    auto routine = offers->StartRoutine(std::move(body));
    int frames = 0;
    while (!routine->IsFinished() && frames < 120) {
      host.RunFrames(1);
      ++frames;
    }
    return frames;
  }
  HudOffersUISubview* offers = nullptr;
};

TEST_F(HudOffersTest, ABonusTakesTheFirstSlotAndEachOfferSlidesInFromTheEdge) {
  EXPECT_FALSE(offers->EntryShown(0, 0));
  // The gold pack is passed first on purpose: the bonus, ID 3, must still take slot 0 and push ID
  // 7 to slot 1. The column reports that it is updating, and the button is off to the side, before
  // any frame has run.
  auto routine = offers->StartRoutine(offers->ShowOffersRoutine(
      {Offer(7, config::OfferType::GoldPack), Offer(3, config::OfferType::DpsBonus)}));
  EXPECT_TRUE(offers->Updating());
  EXPECT_GT(offers->EntryX(0, 0), 40) << "a new button comes in from beyond the slot's edge";
  int frames = 0;
  while (!routine->IsFinished() && frames < 120) {
    host.RunFrames(1);
    ++frames;
  }
  EXPECT_EQ(offers->SlotOffer(0), 3);
  EXPECT_EQ(offers->SlotOffer(1), 7);
  // 84 / 400 * 60 is 12.6 frames. That is the time of one slide for two buttons, so the slots fill
  // together; one after the other would take about 25.
  EXPECT_NEAR(frames, 84.0 / 400 * 60, 2) << "a button of 84 slides in at 400 a second";
  EXPECT_FLOAT_EQ(offers->EntryX(0, 0), 0);
  EXPECT_TRUE(offers->EntryShown(0, 0));
  EXPECT_FALSE(offers->Updating());

  // The same offers again change nothing; another offer slides the old button out, then the new one in.
  EXPECT_LE(Run(offers->ShowOffersRoutine(
                {Offer(3, config::OfferType::DpsBonus), Offer(7, config::OfferType::GoldPack)})),
            1);
  std::vector<std::int32_t> clicked;
  offers->OfferButtonClicked.Please(
      true, generic::Handler<std::int32_t>::Closure([&clicked](std::int32_t id) { clicked.push_back(id); }));
  const int swap = Run(offers->ShowOffersRoutine(
      {Offer(5, config::OfferType::GoldBonus), Offer(7, config::OfferType::GoldPack)}));
  // The old button leaves at 600 a second in 8.4 frames, then the new one enters in 12.6, 21 in
  // all. Slot 1 keeps its offer and adds no time.
  EXPECT_NEAR(swap, 84.0 / 600 * 60 + 84.0 / 400 * 60, 3);
  EXPECT_EQ(offers->SlotOffer(0), 5);
  // A slot owns two buttons and swaps between them: the old offer leaves on the first and offer 5
  // arrives on the second. This is why the tap below aims at the slot's second button.
  EXPECT_FALSE(offers->EntryShown(0, 0));
  EXPECT_TRUE(offers->EntryShown(0, 1));
  host.Tap(platform::RectTransform::Of(*offers->OwnerNode().Find("_offer1/_offer1b")).WorldBounds().Center());
  host.RunFrames(1);
  EXPECT_EQ(clicked, std::vector<std::int32_t>{5}) << "only the shown button answers, with its offer";

  Run(offers->HideAll());
  // An empty slot answers -1. Slot 0 is checked through its second button, which the swap left
  // showing, and slot 1 through its first, as its offer never changed.
  EXPECT_EQ(offers->SlotOffer(0), -1);
  EXPECT_FALSE(offers->EntryShown(0, 1));
  EXPECT_FALSE(offers->EntryShown(1, 0));
  EXPECT_GT(offers->EntryX(1, 0), 0);
}

TEST_F(HudOffersTest, TheServerOffersButtonPopsInAndShrinksAway) {
  offers->SetServerOffersState(true, generic::DateTime::MinValue(), false);
  EXPECT_TRUE(offers->ServerOffersShown());
  // Sixty frames are about a second, long enough for either animation to end. Showing counts from
  // the call itself, but after a hide the button still counts as shown until it has shrunk away.
  host.RunFrames(60);
  auto* root = offers->OwnerNode().Find("_serverOffersRoot");
  EXPECT_FLOAT_EQ(root->LocalScale().x, 1);
  offers->SetServerOffersState(false, generic::DateTime::MinValue(), false);
  EXPECT_TRUE(offers->ServerOffersShown()) << "it leaves with an animation";
  host.RunFrames(60);
  EXPECT_FALSE(offers->ServerOffersShown());
  // Hiding what is already hidden must not start the leaving animation again, which would make the
  // button count as shown.
  offers->SetServerOffersState(false, generic::DateTime::MinValue(), false);
  EXPECT_FALSE(offers->ServerOffersShown());
}

}  // namespace
}  // namespace orvik::ui
