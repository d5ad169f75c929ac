// The army camp's screen from its shipped template: the camp's cards in two sections, the own first,
// ordered by hero and lender; a card of the player's opens for recall and one of another's for a look;
// the picker's selection, its slots and its price in camp items and revive bottles; and the command
// that opens the screen only once the camp has come.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../battler/support/selector_world.h"
#include "../support/member_fakes.h"
#include "../support/service_fakes.h"
#include "core/heroes/heroes_revive_controller.h"
#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/install.h"
#include "features/clans/install.h"
#include "features/clans/sharing/hero_sharing_mediator.h"
#include "features/clans/sharing/hero_sharing_ui_view.h"
#include "features/heroes/battle_card/hero_sharing_row.h"
#include "features/heroes/hero_cells.h"
#include "features/heroes/install.h"
#include "features/heroes/portraits/hero_portrait_item.h"
#include "features/realms/camp_controller.h"
#include "framework/events/notifier.h"
#include "gui/widgets/action_button.h"
#include "model/events/networking_events.h"
#include "model/events/ui_events.h"
#include "model/players/profile_helper.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "ui/popups/info_popup.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/screen_fakes.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::clans {
namespace {

using model::CampCard;

// Cards 1 to 3 and 5: hero cards of heroes 2, 3, 4 and 5; 4: a unit.
constexpr std::string_view kCards =
    "1;;;;hero;401;0;10;50;;;;100;10;10;10;30;10;0;1;CARD_1;0;\n"
    "2;;;;hero;402;0;10;50;;;;100;10;10;10;20;10;0;1;CARD_2;0;\n"
    "3;;;;hero;403;0;10;50;;;;100;10;10;10;10;10;0;1;CARD_3;0;\n"
    "4;;;;unit;902;0;30;20;;;;10;1;1;1;1;5;0;1;CARD_4;0;\n"
    "5;;;;hero;404;0;10;50;;;;100;10;10;10;5;10;0;1;CARD_5;0;\n";
// Sort ids: hero 2 sorts first (4), hero 5 last (1).
constexpr std::string_view kHeroes =
    "2;4;HERO_A;;a;;bg_crypt;10;1;;1;1;0;0;;20;2;1;301;401;0;1;0;0;0\n"
    "3;3;HERO_B;;b;;bg_crypt;10;1;;1;1;0;0;;20;2;1;302;402;0;1;0;0;0\n"
    "4;2;HERO_C;;c;;bg_crypt;10;1;;1;1;0;0;;20;2;1;303;403;0;1;0;0;0\n"
    "5;1;HERO_D;;d;;bg_crypt;10;1;;1;1;0;0;;20;2;1;304;404;0;1;0;0;0\n";
// The loot id whose held amount pays for lending heroes. The picker test reads its cost as one for
// each chosen hero: with two heroes chosen, one held is too few and two are enough once the
// bottles are there too.
constexpr std::int32_t kCampItem = 78;

// A camp that lists what the test puts in and notes what it is asked to do. Send and Return leave
// the cards as they are, so a recalled card stays listed until the test takes it out.
class Camp final : public realms::ICampController {
 public:
  const std::vector<CampCard>& Cards() const override { return cards; }
  void Update(net::RequestSpinner) override {}
  // True only for a card lent by "me", the lender id the tests use for the player. A card without
  // an owner is passed over before its id is read.
  bool HasSharedCard(std::int32_t battleId) const override {
    return std::any_of(cards.begin(), cards.end(), [&](const CampCard& card) {
      return card.Card.Id == battleId && card.Card.Owner && card.Card.Owner->Id == std::string("me");
    });
  }
  // Keeps each call's heroes as a list of their own, so a test can tell one request for two heroes
  // from two requests for one.
  void Send(const std::vector<std::int32_t>& heroIds) override { sent.push_back(heroIds); }
  // Takes the id of the share, not of the card: two lenders may have the same card in the camp,
  // and only the share id tells the copies apart.
  void Return(const std::string& shareId) override { returned.push_back(shareId); }

  std::vector<CampCard> cards;
  std::vector<std::vector<std::int32_t>> sent;
  std::vector<std::string> returned;
};

class Revive final : public core::IHeroesReviveController {
 public:
  std::int32_t DefaultDeathTime() const override { return 0; }
  std::int32_t GetReviveCost(double) const override { return 0; }
  // Only hero 3 has a price, so a total of 7 bottles can come from that hero alone, and a total of
  // 0 shows that hero 3 was not counted.
  std::int32_t GetReviveCostOf(std::int32_t heroId) const override { return heroId == 3 ? 7 : 0; }
  std::shared_ptr<net::RequestTask> TryToReviveHeroes(const std::vector<std::int32_t>&,
                                                      const std::vector<std::string>&, std::int64_t,
                                                      std::int64_t) override {
    return nullptr;
  }
};

// Answers every lookup with no avatar or an empty profile, so the screen has to show its cards
// without the lenders' pictures.
class NoAvatars final : public model::IProfileHelper {
 public:
  std::shared_ptr<const model::IAvatar> AvatarInfo(const std::string&, bool) const override {
    return nullptr;
  }
  std::shared_ptr<const model::IAvatar> AvatarInfo(const model::Player*, bool) const override {
    return nullptr;
  }
  model::PlayerInfo PlayerProfileInfo(const model::Player*, bool) const override { return {}; }
  std::map<std::string, std::shared_ptr<const model::IAvatar>> AvatarInfos(const std::vector<std::string>&,
                                                                           bool, bool) const override {
    return {};
  }
};

// Builds one camp entry. The lender goes into the card's own owner, as both id and name, while the
// entry's Owner stays blank; a test that needs a dead hero changes State afterwards.
CampCard Lent(const std::string& share, std::int32_t card, const std::string& lender) {
  CampCard camp;
  camp.Id = share;
  camp.Card.Id = card;
  camp.Card.Count = 1;
  auto owner = std::make_shared<model::BattlerCardOwner>();
  owner->Id = lender;
  owner->Name = lender;
  camp.Card.Owner = owner;
  camp.Owner = std::make_shared<const model::BattlerCardOwner>();
  camp.State = model::HeroState::Active;
  return camp;
}

// Runs each test twice, with true for the wide canvas and false for the tall one. The base class
// brings the configs, the heroes, the selector, the former and the loot that the mediator is wired
// to below.
class HeroSharingTest : public ::testing::TestWithParam<bool>, protected battler::testing::SelectorWorld {
 protected:
  HeroSharingTest()
      : SelectorWorld(kCards, "key;value\nbattler_units_limit;100\n", true, kHeroes), ui(GetParam()) {
    // The component registry is shared by the whole process while this constructor runs for every
    // test, so the hero components are installed only if HeroPortrait is not registered yet.
    if (platform::ComponentRegistry::Global().Find(typeid(heroes::HeroPortrait)) == nullptr)
      heroes::InstallHeroesComponents(platform::ComponentRegistry::Global());
    battler::InstallComponents(platform::ComponentRegistry::Global());
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    // The shipped template is placed in a small canvas whose reference size follows the
    // orientation, so both runs lay out the same markup at different proportions.
    ui.library->AddSource("test/sharing_canvas",
                          std::string("<Canvas anchor=\"stretch\"><CanvasScaler reference=\"") +
                              (GetParam() ? "1280, 720" : "720, 1280") +
                              "\"/><Use template=\"views/hero_sharing\"/></Canvas>");
    platform::Node& root = ui.library->Instantiate("test/sharing_canvas", nullptr);
    // Inactive nodes are searched too, so the view is found even if its node is switched off at
    // the start.
    view = root.GetComponentInChildren<HeroSharingUIView>(platform::Search::IncludeInactive);
    // The mediator gets its services by hand here and must have them before Open initializes it.
    mediator.NetworkingNotifier = &networking;
    mediator.CampController = &camp;
    mediator.BattlerConfig = &world.battlerConfig;
    mediator.HeroesConfig = &heroes.heroes;
    mediator.ScreenManager = &screens;
    mediator.LootDescriber = &world.loot;
    mediator.HeroFrameRegistry = &world.frames;
    mediator.ProfileHelper = &avatars;
    mediator.HeroesReviveController = &revive;
    mediator.BattlerClickerUIFormer = &former;
    mediator.BattlerPartySelector = &selector;
    mediator.LootHelper = &loot;
    mediator.HeroesProfile = &world.heroes;
    mediator.UserProfile = &me;
    // The player owns heroes 2, 3 and 4, with 3 dead, and not hero 5. Their cards are 1, 2 and 3,
    // so card ids and hero ids differ by one throughout the tests.
    world.Own(2);
    world.Own(3, model::HeroState::Dead);
    world.Own(4);
  }
  // Detaches the mediator while the view and the services it points to are still alive.
  void TearDown() override { mediator.Remove(); }
  // Starts the view before the mediator that drives it. Camp cards set before this call are in the
  // first list; cards set later need a CampUpdated notice. A failed assertion here leaves only
  // this helper, not the calling test.
  void Open() {
    ASSERT_NE(view, nullptr);
    static_cast<ui::BaseView*>(view)->Initialize();
    mediator.Initialize({static_cast<ui::BaseView*>(view)});
    ui.Frames(2);
  }
  // The camp list as rows of "card/lender" ids, a title row as "#".
  std::vector<std::string> Rows() const {
    // Cards within a row are parted by a space, so the copies of card 1 lent by zed and bob read
    // "1/zed 1/bob". A card without an owner id ends at its slash.
    std::vector<std::string> rows;
    for (const auto& row : view->CampRows()) {
      std::string text = row.Title ? "#" : "";
      for (const auto& card : row.Cards)
        text += (text.empty() ? "" : " ") + std::to_string(card.Id) + "/" + card.OwnerId.value_or("");
      rows.push_back(text);
    }
    return rows;
  }
  // Usable only once the view has been found, since both the view and its panel are dereferenced
  // without a check.
  battler::BattlerAddCardPanel& Panel() { return *view->ViewCardPanel(); }
  // Takes a card id, not a hero id: Info(1) describes hero 2. The card must exist in the configs
  // above, because the result is dereferenced at once.
  model::BattlerHeroUIInfo Info(std::int32_t card) { return *former.GetInfo(card, nullptr, false, 0); }

  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  framework::Notifier<model::INetworkingEvent> networking;
  Camp camp;
  Revive revive;
  NoAvatars avatars;
  ui::testing::RecordingScreens screens;
  features::testing::FakeMember me;
  // Declared after the services it points to, so it is destroyed before them.
  HeroSharingMediator mediator;
  HeroSharingUIView* view = nullptr;
};

// Starts with an empty camp, where both section titles show with no card rows under them, then
// fills the camp and expects the notice alone to rebuild the list.
TEST_P(HeroSharingTest, TheCampListsTheOwnHeroesFirstByHeroThenByLenderAndRefreshesWithTheCamp) {
  Open();
  EXPECT_EQ(Rows(), (std::vector<std::string>{"#", "#"}));
  // The shares come in mixed order on purpose. Card 1 is hero 2 with sort id 4 and card 3 is hero
  // 4 with sort id 2, so card 1's copies must come before ann's card 3 although hers was added
  // first.
  camp.cards = {Lent("s1", 3, "ann"), Lent("s2", 1, "zed"), Lent("s3", 1, "bob"), Lent("s4", 2, "me"),
                Lent("s5", 99, "bob")};
  networking.Notify<model::NetworkingEvents::CampUpdated>();
  ui.Frames(1);
  // The unknown card 99 is left out; two copies of one hero go by lender, descending.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"#", "2/me", "#", "1/zed 1/bob 3/ann"}));
  // Row 0 is the own section's title, so row 1 holds the player's cards. The size is asserted
  // first, since the next line reads the first card.
  ASSERT_EQ(view->CampRows()[1].Cards.size(), 1u);
  EXPECT_TRUE(view->CampRows()[1].Cards[0].Own);
}

// An empty apply key is what marks the panel as look-only, and a recall asked for while another
// player's card is open must not reach the camp.
TEST_P(HeroSharingTest, TheOwnCardOpensForRecallAndAnotherPlayersOnlyForALook) {
  camp.cards = {Lent("s1", 1, "ann"), Lent("s4", 2, "me")};
  Open();
  mediator.OnCardClick(1, std::string("ann"));
  EXPECT_TRUE(Panel().IsVisible());
  EXPECT_TRUE(Panel().ApplyKey().empty());
  mediator.RemoveCard(1, 0);
  EXPECT_TRUE(camp.returned.empty());

  mediator.OnCardClick(2, std::string("me"));
  EXPECT_EQ(Panel().ApplyKey(), battler::BattlerAddCardPanel::RemoveKey);
  // Goes the way of a tap on the panel's button: the panel reports card 2, the mediator finds the
  // player's share of it and returns "s4", then closes the panel.
  Panel().AddHeroIdApplyClicked.Dispatch(2, 0);
  EXPECT_EQ(camp.returned, (std::vector<std::string>{"s4"}));
  EXPECT_FALSE(Panel().IsVisible());
  // A card that has left the camp meanwhile opens nothing.
  mediator.OnCardClick(5, std::string("me"));
  EXPECT_FALSE(Panel().IsVisible());
}

// Follows one selection from the first hero to the sending. The panel reports card ids while
// AddCards holds hero ids by slot, with 0 for a slot that has been emptied.
TEST_P(HeroSharingTest, ThePickerFillsEmptiedSlotsFirstAndPricesCampItemsAndRevives) {
  Open();
  // One camp item is too few for the two heroes chosen below, so the first price cannot be paid
  // whatever the bottles.
  loot.held[kCampItem] = 1;
  mediator.OnAddCardsClick();
  ASSERT_TRUE(view->AddCardsVisible());
  // Heroes 2 and 4 ready, hero 3 dead (greyed) and hero 5 not owned; the unit is no hero.
  std::vector<std::int32_t> listed;
  // Entry->ID is the card id, so the expected 1, 2 and 3 stand for heroes 2, 3 and 4. The ids are
  // sorted because this test checks which cards are offered, not their order.
  for (const auto& row : view->AddRows())
    for (const auto& card : row) listed.push_back(card.Data.Entry->ID);
  std::sort(listed.begin(), listed.end());
  EXPECT_EQ(listed, (std::vector<std::int32_t>{1, 2, 3}));

  Panel().Show(Info(1), "", {}, true);
  Panel().AddHeroIdApplyClicked.Dispatch(1, 1);  // hero 2
  Panel().AddHeroIdApplyClicked.Dispatch(2, 1);  // hero 3, dead
  EXPECT_EQ(mediator.AddCards(), (std::vector<std::int32_t>{2, 3}));
  // Hero 2 is alive and adds no bottles; hero 3 is dead and adds 7. Two heroes and 7 bottles are
  // the whole price.
  SharingPrice price = mediator.CalculatePrice(mediator.AddCards());
  EXPECT_EQ(price.Heroes, 2);
  EXPECT_EQ(price.Bottles, 7);
  EXPECT_FALSE(price.CanPay);
  loot.held[kCampItem] = 2;
  EXPECT_FALSE(mediator.CalculatePrice(mediator.AddCards()).CanPay);  // no bottles
  // The bottles are counted under loot id 0. With 7 of them and two camp items both parts of the
  // price are covered exactly, which is enough.
  loot.held[0] = 7;
  EXPECT_TRUE(mediator.CalculatePrice(mediator.AddCards()).CanPay);

  // A cleared slot keeps its place and takes the next hero; choosing a chosen hero empties its slot.
  mediator.OnAddCardsClear(0);
  // The first slot reads 0 and hero 3 stays second. Were the list closed up instead, hero 4 would
  // land behind hero 3 in the next step.
  EXPECT_EQ(mediator.AddCards(), (std::vector<std::int32_t>{0, 3}));
  Panel().AddHeroIdApplyClicked.Dispatch(3, 1);  // hero 4
  EXPECT_EQ(mediator.AddCards(), (std::vector<std::int32_t>{4, 3}));
  // Card 2 is hero 3, which is already chosen, so the same report that added it now takes it out.
  Panel().AddHeroIdApplyClicked.Dispatch(2, 1);
  EXPECT_EQ(mediator.AddCards(), (std::vector<std::int32_t>{4, 0}));
  // Recall acts only outside the picker.
  mediator.RemoveCard(1, 0);
  EXPECT_TRUE(camp.returned.empty());

  // Only hero 4 is left in the slots {4, 0}. The empty slot must not be sent as a hero 0, and
  // sending closes the picker and drops the selection.
  mediator.OnAddCardsProceed();
  EXPECT_EQ(camp.sent, (std::vector<std::vector<std::int32_t>>{{4}}));
  EXPECT_FALSE(view->AddCardsVisible());
  EXPECT_TRUE(mediator.AddCards().empty());
}

// Hands the view a prepared card directly, past the mediator, so the power in the slot is known
// exactly.
TEST_P(HeroSharingTest, AChosenHerosPowerIsWrittenAsTheListWritesIt) {
  Open();
  loot.held[kCampItem] = 1;
  mediator.OnAddCardsClick();
  ASSERT_FALSE(view->AddRows().empty());
  ASSERT_FALSE(view->AddRows().front().empty());
  // A copy of a listed card, so all its other data is valid; only the power and the enabled flag
  // are changed. Five digits are enough to make the grouping show.
  model::BattlerPartyCardData card = view->AddRows().front().front().Data;
  card.Power = 12345;
  card.Enabled = true;
  view->UpdateAddCards({card}, {card}, true, "", false);
  ASSERT_FALSE(view->_addSlots.empty());
  heroes::BattlerDeckHeroPortraitItem* slot = view->_addSlots.front().Get();
  ASSERT_TRUE(slot != nullptr && slot->_value);
  EXPECT_EQ(slot->_value->Text(), "12,345") << "the slot's power is grouped as the list's cards write theirs";
}

// Card 1 is put in a slot first, so choosing it again offers removal with the slider held at 0,
// while the unchosen card 3 offers adding with the slider held at 1.
TEST_P(HeroSharingTest, AChosenHeroOpensForRemovalAndAnotherForAdding) {
  Open();
  mediator.OnAddCardsClick();
  Panel().Show(Info(1), "", {}, true);
  Panel().AddHeroIdApplyClicked.Dispatch(1, 1);
  mediator.OnAddCardsSelect(Info(1));
  EXPECT_EQ(Panel().ApplyKey(), battler::BattlerAddCardPanel::RemoveKey);
  EXPECT_EQ(Panel().SliderLimit(), (battler::BattlerSliderLimit{0, 0, 0, true, 1}));
  mediator.OnAddCardsSelect(Info(3));
  EXPECT_EQ(Panel().ApplyKey(), battler::BattlerAddCardPanel::AddKey);
  EXPECT_EQ(Panel().SliderLimit(), (battler::BattlerSliderLimit{1, 1, 1, true, 1}));
}

// The camp and the picker as the player sees them, with long names and no text cut off. Set
// ORVIK_SAVE_RENDERS to a folder to look at the pictures.
TEST_P(HeroSharingTest, TheCampAndThePickerShowWithNothingClipped) {
  // Drawing needs a GL context; without one the test is skipped rather than failed.
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  // Cards 1, 2 and 3 each appear with two lenders, and card 2 is both the player's and ann's, so
  // both sections and repeated heroes are in the picture.
  camp.cards = {Lent("s1", 3, "ann"), Lent("s2", 1, "zed"), Lent("s4", 2, "me"), Lent("s6", 5, "ann"),
                Lent("s7", 2, "ann"), Lent("s8", 1, "kim"), Lent("s9", 3, "kim")};
  // Changed before Open, so the first list already draws one dead hero with its time of return.
  camp.cards[0].State = model::HeroState::Dead;
  camp.cards[0].DeadUntil = generic::DateTime(2030, 1, 1);
  Open();
  const std::string orientation = GetParam() ? "_wide" : "_tall";
  ui::testing::CaptureWithoutClipping(ui, "hero_sharing_camp" + orientation);
  loot.held[kCampItem] = 12;
  mediator.OnAddCardsClick();
  // Heroes 2 and 3 fill two slots, so the picture has chosen heroes, one of them dead, and a price
  // that includes bottles.
  Panel().AddHeroIdApplyClicked.Dispatch(1, 1);
  Panel().AddHeroIdApplyClicked.Dispatch(2, 1);
  ui::testing::CaptureWithoutClipping(ui, "hero_sharing_picker" + orientation);
}

INSTANTIATE_TEST_SUITE_P(Orientations, HeroSharingTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Wide" : "Tall"; });

}  // namespace
}  // namespace orvik::features::clans
