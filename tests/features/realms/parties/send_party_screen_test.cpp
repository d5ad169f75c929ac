// The send-party panel with its mediator: cards taken from the list into the slots, the cost on the
// send button, the revival asked before the party goes, the party sent and booked, and the refusals.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "../../../core/support/fake_gameplay.h"
#include "../../battler/support/selector_world.h"
#include "../../support/service_fakes.h"
#include "core/heroes/heroes_revive_controller.h"
#include "features/battler/decks/battler_add_card_panel.h"
#include "features/battler/decks/battler_cards_panel.h"
#include "features/battler/decks/battler_deck_helper.h"
#include "features/battler/parties/battler_party_ui_item.h"
#include "features/realms/battles/battle_party_widget.h"
#include "features/realms/battles/battle_recall_parties_mediator.h"
#include "features/realms/battles/battle_send_party.h"
#include "features/realms/battles/battle_send_party_mediator.h"
#include "features/realms/camp_controller.h"
#include "features/realms/castles/castles_panels.h"
#include "features/realms/install.h"
#include "features/realms/parties/entity_parties_mediator.h"
#include "features/realms/parties/entity_parties_root.h"
#include "features/realms/parties/entity_send_party_mediator.h"
#include "features/realms/requests/realm_requests.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/long_slider.h"
#include "localization/tag_localization.h"
#include "model/events/networking_events.h"
#include "model/events/networking_session_events.h"
#include "model/events/request_events.h"
#include "model/heroes/hero_services.h"
#include "model/networking/networking_exception.h"
#include "model/players/user_profile.h"
#include "model/realm/camp_card.h"
#include "model/realm/realm_entities_controller.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/render/gl_fixture.h"
#include "platform/widgets/button.h"
#include "ui/popups/loot_hint_component.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_capture.h"
#include "ui/support/ui_fixture.h"

namespace orvik::features::realms {
namespace {

namespace loot = model::client_consts::loot;

// Cards 1 to 4: heroes 2 to 5 (loot 401 to 404); 6: a unit (loot 902); 7: a tower (loot 903).
constexpr std::string_view kCards =
    "1;;;;hero;401;0;10;50;;;;100;10;10;10;30;10;0;1;CARD_1;0;\n"
    "2;;;;hero;402;0;10;50;;;;100;10;10;10;20;10;0;1;CARD_2;0;\n"
    "3;;;;hero;403;0;10;50;;;;100;10;10;10;25;10;0;1;CARD_3;0;\n"
    "4;;;;hero;404;0;10;50;;;;100;10;10;10;5;10;0;1;CARD_4;0;\n"
    "6;;;;unit;902;0;30;20;;;;10;1;1;1;1;5;0;1;CARD_6;0;\n"
    "7;;;;tower;903;0;30;20;;;;10;1;1;1;1;5;0;1;CARD_7;0;\n";
// Hero 2 shares loot id 401 with card 1, and so on up to hero 5 and card 4. The fixtures therefore
// own heroes 2 to 5 while the tests take cards 1 to 4.
constexpr std::string_view kHeroes =
    "2;1;HERO_A;;a;;bg_crypt;10;1;;1;1;0;0;;20;2;1;301;401;0;1;0;0;0\n"
    "3;2;HERO_B;;b;;bg_crypt;10;1;;1;1;0;0;;20;2;1;302;402;0;1;0;0;0\n"
    "4;3;HERO_C;;c;;bg_crypt;10;1;;1;1;0;0;;20;2;1;303;403;0;1;0;0;0\n"
    "5;4;HERO_D;;d;;bg_crypt;10;1;;1;1;0;0;;20;2;1;304;404;0;1;0;0;0\n";
// The party size gives the four slots that FillParty fills, and its 50 units lie between the
// minimum of 10 and the limit of 100.
constexpr std::string_view kConstants =
    "key;value\nbattler_units_limit;100\nbattler_units_min;10\nbattler_parties;2\nbattler_party_size;4\n";
// Used both in the entity's id and in the request paths the tests expect, so the two have to stay
// the same.
constexpr const char* kOutpost = "33333331-0000-8000-8000-000000000001";

// The camp's list as the test sets it. Update only notes which spinner was asked for and neither
// changes cards nor sends an event, so a test that alters the list notifies CampUpdated itself.
class Camp final : public ICampController {
 public:
  const std::vector<model::CampCard>& Cards() const override { return cards; }
  void Update(net::RequestSpinner spinner) override { updates.push_back(spinner); }
  bool HasSharedCard(std::int32_t) const override { return false; }
  void Send(const std::vector<std::int32_t>&) override {}
  void Return(const std::string&) override {}
  std::vector<model::CampCard> cards;
  std::vector<net::RequestSpinner> updates;
};

// The revival as the server answers it: with the status the test sets, or failed.
class Revival final : public core::IHeroesReviveController {
 public:
  std::int32_t DefaultDeathTime() const override { return 4; }
  // Nine for whatever is passed in, so the zero bottles expected in the dead camp card test cannot
  // come from this price.
  std::int32_t GetReviveCost(double) const override { return 9; }
  std::int32_t GetReviveCostOf(std::int32_t) const override { return 0; }
  // Notes what was to be revived and returns a task that is already finished, so the send goes on
  // without an answer from the test. A status of 0 fails the task as if offline; any other status
  // completes it with an empty object, and the caller has to judge the status.
  std::shared_ptr<net::RequestTask> TryToReviveHeroes(const std::vector<std::int32_t>& own,
                                                      const std::vector<std::string>& camp,
                                                      std::int64_t bottles,
                                                      std::int64_t horseshoes) override {
    asked.push_back({own, camp, bottles, horseshoes});
    auto task = std::make_shared<net::RequestTask>(net::HttpMethod::POST, "/profile/heroes/revive_many");
    if (status == 0) {
      task->Fail(task->MakeException("offline"));
    } else {
      net::RequestResult result;
      result.MessageHandler("{}", status);
      task->Complete(result);
    }
    return task;
  }
  // One call's arguments. Tests read them to see that the revival is asked even when nobody is
  // dead.
  struct Asked {
    std::vector<std::int32_t> own;
    std::vector<std::string> camp;
    std::int64_t bottles, horseshoes;
  };
  std::vector<Asked> asked;
  // Set before the send button is pressed: 200 lets the party go, 206 completes the request but
  // still stops the party, and 0 fails it.
  std::int32_t status = 200;
};

// Neutral answers: multipliers of 1 change no product, and the remaining numbers are 0, so hero
// bonuses do not affect these tests.
class NoMobs final : public model::IHeroesHelper {
 public:
  float GetGildBasedMultiplier(std::int32_t) const override { return 1; }
  double GetStarsMultiplier(std::int32_t) const override { return 1; }
  double GetRarityDPSBonus(std::int32_t) const override { return 0; }
  std::int32_t GetRarityLevelCap(std::int32_t) const override { return 0; }
  generic::Quad GetHeroDPS(std::int32_t, bool) override { return generic::Quad(0); }
  generic::Quad GetHeroDPSWithAllBonuses(std::int32_t) override { return generic::Quad(0); }
  std::vector<std::int32_t> GetHeroesToIncreaseRarity() override { return {}; }
  generic::Quad GetPVPCharacterHP(std::int32_t) const override { return generic::Quad(0); }
  generic::Quad GetTotalMainStatForLevel(std::int32_t, std::int32_t) override { return generic::Quad(0); }
  bool AnyDPSHeroes() const override { return true; }
  generic::Quad GetTotalStatWithAllBonuses(std::int32_t, std::int32_t) override { return generic::Quad(0); }
  std::set<std::int32_t> SelectLostHeroes(std::int32_t, std::int32_t, bool,
                                          const std::vector<std::int32_t>&) override {
    return {};
  }
  model::DiscordHeroState GetDiscordHeroState() const override { return model::DiscordHeroState::Disabled; }
  bool HasAbilities(const std::vector<std::int32_t>&, const std::set<config::HeroAbilityType>&, bool,
                    bool) const override {
    return false;
  }
};

// The mediator with its messages kept for the test instead of shown in popups.
class Sender final : public EntitySendPartyMediator {
 public:
  // Replaces the popup, so a refusal can be compared as a plain string without a popup system
  // behind it.
  void ShowMessagePopup(const std::string& message) override { messages.push_back(message); }
  std::vector<std::string> messages;
};

// Puts the real panel template on a canvas, gives the mediator fakes for the network, camp and
// revival, and binds the two in SetUp. The parameter is true for landscape. SelectorWorld is a
// base class, so its cards, selector and loot exist before the members here are built.
// BattleSendPartyTest derives from this fixture and points view at another panel, which is why the
// helpers go through view.
class SendPartyScreenTest : public ::testing::TestWithParam<bool>, protected battler::testing::SelectorWorld {
 protected:
  SendPartyScreenTest() : SelectorWorld(kCards, kConstants, true, kHeroes), ui(GetParam()) {
    ui::testing::InstallTestComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    // These checks are EXPECTs because GoogleTest's ASSERT macros cannot be used in a constructor;
    // a missing view is caught in SetUp.
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    // The template needs a canvas around it, so a small one is registered under a test name, with
    // a reference size that follows the orientation.
    ui.library->AddSource("test/send_party_canvas",
                          std::string("<Canvas anchor=\"stretch\"><CanvasScaler reference=\"") +
                              (GetParam() ? "1280, 720" : "720, 1280") +
                              "\"/><Use template=\"realms/send_party_root\"/></Canvas>");
    platform::Node& root = ui.library->Instantiate("test/send_party_canvas", nullptr);
    // Inactive nodes are searched too, since the panel may be hidden until the mediator shows it.
    view = root.GetComponentInChildren<EntitySendPartyUIRoot>(platform::Search::IncludeInactive);

    user.NetworkingNotifier = &networking;
    user.OnInjected();
    // Warrior is a rank that may use the camp; the camp test joins again with another rank before
    // it shows the panel.
    Join(model::ClanRank::Warrior);
    requests.DateTimeProvider = &clock;
    Wire(sender);
    // Owning hero 2 puts card 1 on the list, hero 3 card 2, and so on.
    world.Own(2);
    world.Own(3);
    world.Own(4);
    world.Own(5);
    // Stocks chosen so that one full party leaves something behind: 60 units less the 50 sent are
    // 10, and 2 horseshoes less one are 1. The single tower is enough for a party that stands
    // alone.
    loot.held[902] = 60;
    loot.held[903] = 1;
    loot.held[loot::DarkCastleItem.ID] = 2;
    outpost = std::make_shared<model::RealmEntityData>();
    outpost->Id = model::MissionId::ForRealm(kOutpost, config::RealmEntityType::DarkCastle, false);
  }
  ~SendPartyScreenTest() override {
    // Unbinds while the mediator, the view and the notifiers all still exist; members are
    // destroyed after this body.
    sender.Please(view, false);
    user.OnDispose();
  }
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so the tests use view without
    // checking it again.
    ASSERT_NE(view, nullptr);
    sender.Please(view, true);
  }

  // Gives a send-party mediator the fixture's services.
  void Wire(EntitySendPartyMediator& mediator) {
    mediator.NetworkingNotifier = &networking;
    mediator.HeroesProfile = &world.heroes;
    mediator.UserProfile = &user;
    mediator.HeroesHelper = &mobs;
    mediator.RoutineExecutor = &ui.routines;
    mediator.CampController = &camp;
    mediator.LootHelper = &loot;
    mediator.ReviveController = &revival;
    mediator.GameplayController = &gameplay;
    mediator.RequestController = &controller;
    mediator.DateTimeProvider = &clock;
    mediator.PartySelector = &selector;
    mediator.BattlerUIFormer = &former;
    mediator.Spinner = &ui.spinner;
    mediator.Localization = &world.texts;
    mediator.LootDescriber = &world.loot;
    mediator.BattlerConfig = &world.battlerConfig;
    mediator.HeroesConfig = &heroes.heroes;
    mediator.RealmRequests = &requests;
  }
  // Sends the player and the account as two session messages, as two kinds of data. It can be
  // called in mid-test to change the rank. The parameter camp hides the fixture's member of that
  // name inside this body.
  void Join(model::ClanRank rank, bool newbie = false, bool camp = true) {
    model::Player player;
    player.ID = "me";
    player.Clan.emplace();
    player.Clan->ID = "22222222-2222-4222-8222-222222222222";
    player.Rank = rank;
    player.ClanNewbie = newbie;
    networking.Notify<model::NetworkingSessionEvents::ApplySessionData<model::Player>>(player);
    model::PlayerAccountData account;
    account.CampUsingAllowed = camp;
    networking.Notify<model::NetworkingSessionEvents::ApplySessionData<model::PlayerAccountData>>(account);
  }
  battler::BattlerCardsPanel& Cards() { return *view->_partyPanel; }
  battler::BattlerAddCardPanel& AddCard() { return *view->_addCardPanel; }
  // Finds a card on the list by its config id, passing over places without an entry. The pointer
  // leads into the panel's rows, so use it before the list is filled again; null means the card is
  // not offered.
  const model::BattlerRowCardData* Listed(std::int32_t id) {
    for (const battler::CardsRowData& row : Cards().Rows())
      for (const model::BattlerRowCardData& card : row.Cards)
        if (card.Data.Entry && card.Data.Entry->ID == id) return &card;
    return nullptr;
  }
  // Insists on an interactable button, so a test cannot press what a player could not. An ASSERT
  // here ends this helper and not its caller: the failure is recorded, but the test goes on with
  // its next line.
  void Press(const generic::Ref<gui::ActionButton>& button) {
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->Interactable());
    button->OwnerNode().GetComponent<platform::Button>()->Press();
    ui.Frames(1);
  }
  // Opens the card's details from the list and applies them, with the slider at `count` when given.
  void Take(std::int32_t id, std::optional<std::int64_t> count = std::nullopt) {
    const model::BattlerRowCardData* card = Listed(id);
    ASSERT_TRUE(card) << id;
    // Goes by the same signal as a tap on the list, which opens the details panel; the card joins
    // the party when the apply button there is pressed.
    Cards().CardClicked.Dispatch(*card->Data.Info);
    ui.Frames(1);
    ASSERT_TRUE(AddCard().IsVisible());
    if (count) {
      auto* slider = AddCard().CountSlider();
      // Only the value changes; the slider's own bounds and first step are handed back to it as
      // they were.
      slider->Set(*count, slider->Max(), slider->Min(), slider->FirstStep());
    }
    Press(AddCard()._applyButton);
  }
  // The cost as the player sees it on the send button, or an empty string when the button has no
  // label.
  std::string ApplyText() {
    auto* label = Cards()._applyButton->OwnerNode().GetComponentInChildren<platform::Label>();
    return label ? std::string(label->Text()) : std::string();
  }
  // Returns the first request with this path, finished or not, and null if there is none. A test
  // that sends several times to one path takes controller.sent.back() instead.
  net::TaskPtr Sent(const std::string& path) {
    for (const auto& task : controller.sent)
      if (task->ShortUrl == path) return task;
    return nullptr;
  }
  void Capture(const std::string& name) {
    if (platform::testing::SharedWindow())
      ui::testing::CaptureWithoutClipping(ui, name + (GetParam() ? "_landscape" : "_portrait"));
  }
  // Fills the four slots with three heroes and 50 units, the smallest change that turns the send
  // button on. Tests that count loot rely on these numbers.
  void FillParty() {
    Take(1);
    Take(2);
    Take(3);
    Take(6, 50);
    ui.Frames(1);
  }

  // Built before ui and destroyed after it, so the texts are there for as long as the labels are.
  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  framework::Notifier<model::INetworkingEvent> networking;
  features::testing::FakeServerClock clock;
  features::testing::FakeRequests controller;
  model::UserProfile user;
  Camp camp;
  Revival revival;
  NoMobs mobs;
  core::testing::FakeGameplay gameplay;
  NetworkingRealmRequests requests;
  Sender sender;
  EntitySendPartyUIRoot* view = nullptr;
  std::shared_ptr<model::RealmEntityData> outpost;
  // Realm 0, because Join leaves the player's RealmId unset; the parties fixture below names realm
  // 3 itself.
  const std::string partiesPath = std::string("/realms/0/entities/") + kOutpost + "/parties";
};

TEST_P(SendPartyScreenTest, AFullPartyIsSentWithItsCostAndTheUnitsAndHorseshoeAreBooked) {
  sender.Show(outpost);
  ui.Frames(2);
  ASSERT_TRUE(view->IsActive());
  ASSERT_EQ(camp.updates.size(), 1u) << "a warrior's camp is brought up to date, quietly";
  EXPECT_EQ(camp.updates[0], net::RequestSpinner::None);
  EXPECT_FALSE(Cards()._applyButton->Interactable()) << "an empty party";
  FillParty();
  ASSERT_TRUE(sender.SendParty);
  // The units were taken last and so stand in the fourth slot, with the slider's 50 and not the 60
  // held.
  EXPECT_EQ(sender.SendParty->Datas[3]->Count, 50);
  EXPECT_TRUE(Cards()._applyButton->Interactable());
  EXPECT_EQ(ApplyText(), "1" + localization::TagLocalization::ReplaceTags("@harse@"));
  Capture("send_party_full");

  // One press starts two requests in turn: the revival, which the test's controller completes at
  // once, and then the party itself.
  Press(Cards()._applyButton);
  ui.Frames(2);
  ASSERT_EQ(revival.asked.size(), 1u) << "the revival goes first, empty when nobody is dead";
  EXPECT_TRUE(revival.asked[0].own.empty());
  net::TaskPtr send = Sent(partiesPath);
  ASSERT_TRUE(send);
  // Cards 1, 2 and 3 go out by their loot ids 401 to 403 with a count of one, and the units as 902
  // with 50. None is borrowed, so no lender follows.
  EXPECT_EQ(send->Params["data"].AsString(), "[[401,1],[402,1],[403,1],[902,50]]");
  EXPECT_EQ(send->Params["mode"].AsInt(), 1);
  EXPECT_TRUE(view->Blocked()) << "no second send while this one runs";
  EXPECT_FALSE(ui.spinner.owners.empty());

  // The booking waits for this answer: 60 units less 50 leave 10, and 2 horseshoes less 1 leave 1.
  // A refused send, tested below, takes nothing.
  controller.Answer(send, R"({"party":{}})");
  ui.Frames(3);
  EXPECT_EQ(loot.held[902], 10) << "the units went with the party";
  EXPECT_EQ(loot.held[loot::DarkCastleItem.ID], 1) << "one horseshoe";
  EXPECT_FALSE(view->Blocked());
  EXPECT_TRUE(ui.spinner.owners.empty());
  for (const auto& card : sender.SendParty->Cards) EXPECT_FALSE(card) << "a new empty party";
}

TEST_P(SendPartyScreenTest, AnUnsendablePartyAndTheServersRefusalsUnblockThePanelAndChangeNothing) {
  sender.Show(outpost);
  ui.Frames(2);
  Take(1);
  // The apply button is off for an incomplete party; a send that comes anyway is refused here.
  view->Send.Dispatch();
  // Steps the send routine, which refuses the single card before anything is requested; sent stays
  // empty.
  ui.Frames(1);
  EXPECT_EQ(sender.messages, std::vector<std::string>{"[POPUP_NO_SERVER_CONNECTION]"});
  EXPECT_FALSE(view->Blocked()) << "the refused send gives the panel back";
  EXPECT_TRUE(controller.sent.empty());
  // A tap on the selected card takes it out again.
  Cards().SelectedCardClicked.Dispatch(0);
  ui.Frames(1);
  EXPECT_FALSE(sender.SendParty->Cards[0]);

  // Only a clan's members send parties: a refusal is also told as the possible news of a kick, for
  // the clan's profile to confirm.
  // Any other refusal is told as one, and the game goes on; a lost connection stops it.
  int told = 0;
  // Kept in a variable because the same handler is needed again to unsubscribe it.
  const auto onClanRefusal = model::RequestEvents::ClanRouteRefused::Handler::Closure(
      [&told](std::shared_ptr<const model::NetworkingException>) { ++told; });
  networking.Subscribe<model::RequestEvents::ClanRouteRefused>(onClanRefusal);
  std::vector<std::int32_t> refused;
  const auto onRefused = model::RequestEvents::RequestRefused::Handler::Closure(
      [&refused](std::shared_ptr<const model::NetworkingException> error) {
        refused.push_back(error->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onRefused);
  // Only messages is cleared for each row; stops, told and refused are running totals. So told is
  // 1 after the 403 and stays there, and refused holds 500 after that row and then 500 and 400.
  // Moving a row changes the totals expected from the rows after it. Status 0 is the lost
  // connection, the one case that stops the game.
  const struct {
    std::int32_t status;
    std::vector<std::string> messages;
    int stops;
    int told;
    std::vector<std::int32_t> refused;
  } refusals[] = {
      {403, {"[CASTLE_SECOND_SENDSQUAD_ERROR]"}, 0, 1, {}},
      {409, {"[CASTLE_SECOND_SENDSQUAD_ERROR_BUILDING_LIMIT]"}, 0, 1, {}},
      {410, {"[CREATE_SQUAD_SELECT_ARMYCAMP_SEND_ERROR]"}, 0, 1, {}},
      {500, {}, 0, 1, {500}},
      {400, {}, 0, 1, {500, 400}},
      {0, {"[POPUP_NO_SERVER_CONNECTION]"}, 1, 1, {500, 400}},
  };
  for (const auto& refusal : refusals) {
    sender.messages.clear();
    FillParty();
    Press(Cards()._applyButton);
    ui.Frames(2);
    // The rows share one path, so the newest request is the one that belongs to this row.
    net::TaskPtr send = controller.sent.back();
    ASSERT_EQ(send->ShortUrl, partiesPath);
    auto failure = send->MakeException("refused");
    // Set before the task fails, because the message is chosen by the status: 403, 409 and 410
    // have their own texts, while 500 and 400 go out as an event without a message.
    failure.StatusCode = refusal.status;
    send->Fail(failure);
    send->DispatchFailed();
    ui.Frames(3);
    EXPECT_EQ(sender.messages, refusal.messages) << refusal.status;
    EXPECT_EQ(controller.stops, refusal.stops) << refusal.status;
    EXPECT_EQ(told, refusal.told) << refusal.status;
    EXPECT_EQ(refused, refusal.refused) << refusal.status;
    // Still the full 60 units and, below, both horseshoes. This also lets the next row fill and
    // send the same party again.
    EXPECT_EQ(loot.held[902], 60) << refusal.status;
    EXPECT_EQ(loot.held[loot::DarkCastleItem.ID], 2) << refusal.status;
    EXPECT_FALSE(view->Blocked()) << refusal.status;
  }
  // Both handlers write to locals of this test, so they are taken off before those locals go.
  networking.Unsubscribe<model::RequestEvents::ClanRouteRefused>(onClanRefusal);
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onRefused);
}

TEST_P(SendPartyScreenTest, ATowerGoesAloneAndAFailedRevivalSendsNothing) {
  sender.Show(outpost);
  ui.Frames(2);
  Take(1);
  // The tower pushes out the hero taken just before and stands alone in the first slot, which is
  // enough to turn the send button on.
  Take(7);
  EXPECT_EQ(sender.SendParty->Datas[0]->Id, 7);
  EXPECT_FALSE(sender.SendParty->Cards[1]);
  EXPECT_TRUE(Cards()._applyButton->Interactable());
  Capture("send_party_tower");
  // The revival now fails as if offline, and since it goes before the party, no party request may
  // follow.
  revival.status = 0;
  Press(Cards()._applyButton);
  ui.Frames(3);
  EXPECT_FALSE(Sent(partiesPath)) << "the revival failed";
  EXPECT_FALSE(view->Blocked());
  EXPECT_EQ(sender.SendParty->Datas[0]->Id, 7) << "the party stays";

  // The request completes this time, but 206 is not the full success the party waits for, so it is
  // refused with a message.
  revival.status = 206;
  // Pressed without filling the party again, which works because the failed revival left the tower
  // in its slot.
  Press(Cards()._applyButton);
  ui.Frames(3);
  EXPECT_FALSE(Sent(partiesPath));
  // A single entry, which also shows that the offline failure before it left no message with the
  // mediator.
  EXPECT_EQ(sender.messages, std::vector<std::string>{"[CREATE_SQUAD_SELECT_ARMYCAMP_SEND_ERROR]"});
}

TEST_P(SendPartyScreenTest, TheCampTabNeedsAWarriorAndACampCardTakenElsewhereLeavesTheParty) {
  // The camp card as the server lists it, standing in no party.
  std::optional<model::CampCard> lent = model::CampCard::Parse(generic::ParseJson(
      R"({"id":"share-1","hero":{"battler_id":4,"count":1,"state":"active","user":{"id":"p-7"}}})"));
  ASSERT_TRUE(lent);
  // Used at the end of the test as the one whose party takes the card away.
  auto lender = std::make_shared<model::BattlerCardOwner>();
  lender->Id = "p-7";
  camp.cards = {*lent};

  // Joined before Show, since opening the panel is when the camp would be brought up to date
  // without a spinner.
  Join(model::ClanRank::Member);
  sender.Show(outpost);
  ui.Frames(2);
  EXPECT_TRUE(camp.updates.empty()) << "a member may not share";
  view->ToggledShared.Dispatch(true);
  ui.Frames(1);
  // The mediator's texts come from world.texts, which gives back the key in brackets and its
  // arguments in parentheses, so the check names the message and not its English wording.
  EXPECT_EQ(sender.messages,
            std::vector<std::string>{"[CREATE_SQUAD_SELECT_ARMYCAMP_LOW_RANK]([CLAN_ROLE_WARRIOR])"});
  EXPECT_FALSE(view->_shared);

  // The rank changes while the panel is open, and the next tap on the tab goes by the new one; the
  // panel need not be shown again.
  Join(model::ClanRank::Elder);
  view->ToggledShared.Dispatch(true);
  ui.Frames(1);
  EXPECT_TRUE(view->_shared);
  // Opening the tab asks with the spinner, because the player is waiting for the list; opening the
  // panel asks without one.
  ASSERT_EQ(camp.updates.back(), net::RequestSpinner::Show);
  Take(4);
  ASSERT_TRUE(sender.SendParty->Cards[0]);
  // The player also owns card 4 through hero 5, so the share id is what proves that the camp's
  // card was taken.
  EXPECT_EQ(sender.SendParty->Cards[0]->ShareId, "share-1");
  Capture("send_party_camp");

  // The owner on the camp card, unlike the one on its inner Card, tells whose party it stands in.
  // The event then makes the mediator compare its slots with the changed list.
  camp.cards[0].Owner = lender;
  networking.Notify<model::NetworkingEvents::CampUpdated>();
  ui.Frames(1);
  EXPECT_FALSE(sender.SendParty->Cards[0]) << "the camp card stands in another party now";
}

// A dead camp card costs its horseshoe, and the bottles of the hours it has left; none once its death
// is all but over, as the player's own heroes' and as the server counts it.
TEST_P(SendPartyScreenTest, ADeadCampCardCostsNoBottlesOnceItsDeathIsAllButOver) {
  Join(model::ClanRank::Elder);
  // The 9 is the price Revival gives for any time. For three seconds the expected 0 therefore has
  // to be decided before that price is used.
  const struct {
    const char* what;
    generic::TimeSpan left;
    std::int64_t bottles;
  } cases[] = {
      {"an hour left", generic::TimeSpan::FromHours(1), 9},
      {"three seconds left", generic::TimeSpan::FromSeconds(3), 0},
  };
  for (const auto& each : cases) {
    model::CampCard lent;
    lent.Id = "share-1";
    lent.Card.Id = 4;
    lent.Card.Count = 1;
    auto lender = std::make_shared<model::BattlerCardOwner>();
    lender->Id = "p-7";
    // The lender goes on the inner Card. The camp card's own Owner stays empty, so it stands in no
    // party and can be taken.
    lent.Card.Owner = lender;
    lent.State = model::HeroState::Dead;
    // Counted from the test clock, which does not move during the case, so the time left is
    // exactly the one in the table.
    lent.DeadUntil = clock.now + each.left;
    camp.cards = {lent};
    sender.Show(outpost);
    ui.Frames(2);
    view->ToggledShared.Dispatch(true);
    ui.Frames(1);
    Take(4);
    ASSERT_TRUE(sender.SendParty->Cards[0]) << each.what;
    // Read straight after the card was taken: the costs are worked out anew when the party
    // changes, not when it is sent.
    EXPECT_EQ(sender.SendParty->Revive[loot::Bottles.ID], each.bottles) << each.what;
    // The horseshoe is due in both cases, since it is the price of a dead camp card whatever time
    // it has left.
    EXPECT_EQ(sender.SendParty->Revive[loot::DarkCastleItem.ID], 1) << each.what;
  }
}

// Answers a search for whatever id with the one entity it holds, or with null when that is unset,
// and ignores requests. Tests of the parties list change the entity through the fixture's outpost.
class OneEntity final : public model::IRealmEntitiesController {
 public:
  Entity Search(const model::MissionId&) const override { return entity; }
  std::vector<Entity> SelfEntities(config::RealmEntityType) const override { return {}; }
  void Request(config::RealmEntityType) override {}
  void RequestForce(config::RealmEntityType) override {}
  void Request(const model::MissionId&) override {}
  bool SelfClanMinesRequested() const override { return false; }
  const model::LairPrivateData* Private(const model::MissionId&) const override { return nullptr; }
  generic::Steps RequestLogs(model::MissionId, bool,
                             std::function<void(const model::EntityBattleLog*)>) override {
    co_return;
  }
  bool HasUnwatchedLogs(const model::MissionId&) const override { return false; }
  void RestoreLairTimeline(std::optional<model::CastleShieldData>) override {}
  const std::optional<model::CastleShieldData>& LairTimelineData() const override { return none; }
  void Action(const model::MissionId&, std::int32_t) override {}
  generic::DateTime LairsLastRequest() const override { return generic::DateTime(); }
  Entity entity;
  std::optional<model::CastleShieldData> none;
};

// The parties mediator with its messages kept for the test instead of shown in popups.
class Lister final : public EntityPartiesMediator {
 public:
  using EntityPartiesMediator::Allies;
  // Keeps refusals as strings in the order they came, so a test can compare them with no popup in
  // between.
  void ShowErrorMessage(const std::string& message) override { messages.push_back(message); }
  std::vector<std::string> messages;
};

// Puts the parties list on a canvas, with its mediator asking the fake network for parties and the
// test giving the answers. The player starts in kOurs while kKings owns the outpost, so the
// attackers are the allied side until a test joins another clan or changes the owner.
class PartiesScreenTest : public ::testing::TestWithParam<bool>, protected battler::testing::SelectorWorld {
 protected:
  PartiesScreenTest() : SelectorWorld(kCards, kConstants, true, kHeroes), ui(GetParam()) {
    ui::testing::InstallTestComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    ui.library->AddSource("test/parties_canvas",
                          std::string("<Canvas anchor=\"stretch\"><CanvasScaler reference=\"") +
                              (GetParam() ? "1280, 720" : "720, 1280") +
                              "\"/><Use template=\"realms/parties_root\"/></Canvas>");
    platform::Node& root = ui.library->Instantiate("test/parties_canvas", nullptr);
    view = root.GetComponentInChildren<EntityPartiesUIRoot>(platform::Search::IncludeInactive);
    user.NetworkingNotifier = &networking;
    user.OnInjected();
    Join(kOurs);
    requests.DateTimeProvider = &clock;
    lister.RoutineExecutor = &ui.routines;
    lister.RequestController = &controller;
    lister.LootController = &loot;
    lister.Localization = &world.texts;
    lister.RealmRequests = &requests;
    lister.NetworkingNotifier = &networking;
    lister.UserProfile = &user;
    lister.DateTimeProvider = &clock;
    lister.RealmEntitiesController = &entities;
    lister.PartySelector = &selector;
    lister.BattlerUIFormer = &former;
    lister.Spinner = &ui.spinner;
    lister.LootDescriber = &world.loot;
    outpost = std::make_shared<model::RealmEntityData>();
    outpost->Id = model::MissionId::ForRealm(kOutpost, config::RealmEntityType::DarkCastle, false);
    // With the player in another clan, the player's parties count among the attackers.
    outpost->OwnerId = kKings;
    // The store shares this object and does not copy it, so a later change to outpost->OwnerId is
    // what the mediator finds.
    entities.entity = outpost;
  }
  ~PartiesScreenTest() override {
    // Taken off while the view and the mediator both still exist.
    lister.Please(view, false);
    user.OnDispose();
  }
  void SetUp() override {
    ASSERT_NE(view, nullptr);
    lister.Please(view, true);
    // The mediator only signals that the list should appear; here the fixture opens the view, in
    // place of the screen around it.
    lister.OnShow.Subscribe(generic::Handler<>::Closure(this, [this] { view->Show(); }));
  }
  // Without a clan id the player data goes out with no clan at all, which the side test needs as a
  // case of its own.
  void Join(std::optional<std::string> clan) {
    model::Player player;
    player.ID = "me";
    if (clan) {
      player.Clan.emplace();
      player.Clan->ID = *clan;
    }
    networking.Notify<model::NetworkingSessionEvents::ApplySessionData<model::Player>>(player);
  }
  void Answer(const std::string& path, const std::string& reply) {
    net::TaskPtr task;
    // Runs to the end without a break, so the newest unfinished request with this path is
    // answered; older ones, already done, are passed over.
    for (const auto& sent : controller.sent)
      if (!sent->IsDone && sent->ShortUrl == path) task = sent;
    ASSERT_TRUE(task) << path;
    controller.Answer(task, reply);
    ui.Frames(3);
  }
  // Items may still hold rows that are switched off, so only active ones count as listed, in their
  // order on the screen.
  std::vector<battler::BattlerPartyUIItem*> Shown() {
    std::vector<battler::BattlerPartyUIItem*> rows;
    for (auto& item : view->Items)
      if (item.Get() && item->OwnerNode().ActiveSelf()) rows.push_back(item.Get());
    return rows;
  }
  void Capture(const std::string& name) {
    if (platform::testing::SharedWindow())
      ui::testing::CaptureWithoutClipping(ui, name + (GetParam() ? "_landscape" : "_portrait"));
  }

  static constexpr const char* kKings = "11111111-1111-4111-8111-111111111111";
  static constexpr const char* kOurs = "22222222-2222-4222-8222-222222222222";
  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  framework::Notifier<model::INetworkingEvent> networking;
  features::testing::FakeServerClock clock;
  features::testing::FakeRequests controller;
  model::UserProfile user;
  OneEntity entities;
  NetworkingRealmRequests requests;
  Lister lister;
  EntityPartiesUIRoot* view = nullptr;
  std::shared_ptr<model::RealmEntityData> outpost;
  // Realm 3 is what the tests pass to ShowParties.
  const std::string partiesPath = std::string("/realms/3/entities/") + kOutpost + "/parties";
};

TEST_P(PartiesScreenTest, WhoseSideIsAlliedByClanAndOwner) {
  // Set by hand, because this test asks about sides without ShowParties, which is given the id in
  // the other tests.
  lister.MissionId = outpost->Id;
  // A player without a clan sides with the attackers, and a clan member with them when another
  // clan owns the castle. The owner's own clan sides with the defenders, and with no owner a clan
  // member has no allied side.
  const struct {
    std::optional<std::string> clan;
    std::optional<std::string> owner;
    bool attackers, defenders;
  } cases[] = {
      {std::nullopt, kKings, true, false},
      {kOurs, std::nullopt, false, false},
      {kOurs, kOurs, false, true},
      {kOurs, kKings, true, false},
  };
  for (const auto& row : cases) {
    Join(row.clan);
    // Enough to change the answer, since the entity store points to this same object.
    outpost->OwnerId = row.owner;
    EXPECT_EQ(lister.Allies(true), row.attackers) << row.clan.value_or("-") << " " << row.owner.value_or("-");
    EXPECT_EQ(lister.Allies(false), row.defenders)
        << row.clan.value_or("-") << " " << row.owner.value_or("-");
  }
}

TEST_P(PartiesScreenTest,
       TheAttackersAreListedAndTheOwnPartyIsRecalledWithItsUnitsBackAndA404StillRemovesIt) {
  lister.ShowParties(outpost->Id, 3, true);
  ui.Frames(1);
  // The first party belongs to the player's id and has no arrival time; the second is another
  // player's and is still on its way. The checks below tell the two rows apart by just these
  // differences.
  Answer(partiesPath,
         R"({"attackers":{"total":2,"top":[)"
         R"({"id":"p-1","units_ex":[{"battler_id":1,"count":1},{"battler_id":6,"count":40}],)"
         R"("user":{"id":"me","name":"Tamsin of the Long Night","clan":{"prefix":"LNT"}}},)"
         R"({"id":"p-2","units_ex":[{"battler_id":2,"count":1}],"arrives_at":"2030-01-01T00:00:00Z",)"
         R"("user":{"id":"p-9","name":"Orrin","clan":{"prefix":"LNT"}}}]},)"
         R"("defenders":{"total":0,"top":[]}})");
  ASSERT_TRUE(view->IsShown());
  auto rows = Shown();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(view->Datas[0].Info->Title, "Led by Tamsin of the Long Night [LNT]");
  EXPECT_TRUE(rows[0]->_recallButton->OwnerNode().ActiveSelf()) << "the player's own allied party";
  EXPECT_FALSE(rows[1]->_recallButton->OwnerNode().ActiveSelf()) << "another's";
  EXPECT_TRUE(rows[1]->_timer->OwnerNode().ActiveSelf()) << "a party on its way counts down";
  EXPECT_FALSE(rows[0]->_timer->OwnerNode().ActiveSelf());
  Capture("castle_parties");

  rows[0]->RecallClicked.Dispatch(rows[0]->Id);
  ui.Frames(1);
  net::TaskPtr recall = controller.sent.back();
  EXPECT_EQ(recall->ShortUrl, partiesPath + "/p-1");
  EXPECT_EQ(recall->Method, net::HttpMethod::DELETE);
  // Gives back the 40 units of loot 902 that the party of card 6 held. The row and the units
  // follow from this answer, not from the tap.
  controller.Answer(recall, R"({"loot":{"902":40}})");
  ui.Frames(3);
  EXPECT_EQ(loot.held[902], 40) << "the units come home";
  ASSERT_EQ(Shown().size(), 1u);
  EXPECT_EQ(Shown()[0]->Id, "p-2") << "the other row keeps its place";
  EXPECT_TRUE(ui.spinner.owners.empty());

  // A party that is gone already: the row goes all the same.
  lister.OnRecallParty("p-2");
  ui.Frames(1);
  recall = controller.sent.back();
  auto gone = recall->MakeException("gone");
  // With 404 the party no longer exists on the server, so the player is told and the row is
  // removed even though the request failed.
  gone.StatusCode = 404;
  recall->Fail(gone);
  recall->DispatchFailed();
  ui.Frames(3);
  EXPECT_EQ(lister.messages, std::vector<std::string>{"[CASTLE_PARTY_RECALL_ERROR]"});
  EXPECT_TRUE(Shown().empty());
  // An answered refusal is not a lost connection, so the game is not stopped.
  EXPECT_EQ(controller.stops, 0);
  EXPECT_TRUE(view->_empty->ActiveSelf());
}

TEST_P(PartiesScreenTest, ARefusedListIsToldAndShowsNothingWithTheGameGoingOn) {
  std::vector<std::int32_t> told;
  const auto onRefused = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const model::NetworkingException> error) {
        told.push_back(error->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onRefused);
  // The list is asked for anew in each round. The events and stops are compared after the loop:
  // 404 and 500 arrive as events, while 0, the lost connection, adds the one stop.
  for (std::int32_t status : {404, 500, 0}) {
    SCOPED_TRACE(status);
    lister.ShowParties(outpost->Id, 3, true);
    ui.Frames(1);
    net::TaskPtr list = controller.sent.back();
    ASSERT_EQ(list->ShortUrl, partiesPath);
    auto refused = list->MakeException("refused");
    refused.StatusCode = status;
    list->Fail(refused);
    list->DispatchFailed();
    ui.Frames(3);
    EXPECT_TRUE(Shown().empty());
  }
  EXPECT_EQ(told, (std::vector<std::int32_t>{404, 500}));
  EXPECT_EQ(controller.stops, 1) << "only the lost connection";
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onRefused);
}

TEST_P(PartiesScreenTest, ARefusedRecallKeepsTheRowAndAnEmptyLootIssuesNothing) {
  lister.ShowParties(outpost->Id, 3, true);
  ui.Frames(1);
  // The reply leaves the defenders out altogether, and the attackers are listed all the same.
  Answer(partiesPath, R"({"attackers":{"total":1,"top":[{"id":"p-1","units_ex":[{"battler_id":1,"count":1}],)"
                      R"("user":{"id":"me","name":"Tamsin"}}]}})");
  lister.OnRecallParty("p-1");
  ui.Frames(1);
  net::TaskPtr recall = controller.sent.back();
  auto refused = recall->MakeException("refused");
  // Unlike a 404, a 409 means the party is still there, so its row has to stay.
  refused.StatusCode = 409;
  recall->Fail(refused);
  recall->DispatchFailed();
  ui.Frames(3);
  EXPECT_EQ(lister.messages, std::vector<std::string>{"[CASTLE_PARTY_RECALL_TOWER]"});
  EXPECT_EQ(Shown().size(), 1u);

  // The server's trouble is told and stops nothing; the party stays in its row.
  std::vector<std::int32_t> told;
  const auto onRefused = model::RequestEvents::RequestRefused::Handler::Closure(
      [&told](std::shared_ptr<const model::NetworkingException> error) {
        told.push_back(error->StatusCode);
      });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onRefused);
  lister.OnRecallParty("p-1");
  ui.Frames(1);
  recall = controller.sent.back();
  // The exception of the first recall is used again; only its status matters for how the refusal
  // is told.
  refused.StatusCode = 500;
  recall->Fail(refused);
  recall->DispatchFailed();
  ui.Frames(3);
  EXPECT_EQ(told, std::vector<std::int32_t>{500});
  EXPECT_EQ(controller.stops, 0);
  EXPECT_EQ(Shown().size(), 1u);
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onRefused);

  // A third try on the same party: the two refusals left it open to recall. The answer names no
  // loot, so the row goes and nothing is issued.
  lister.OnRecallParty("p-1");
  ui.Frames(1);
  controller.Answer(controller.sent.back(), "{}");
  ui.Frames(3);
  EXPECT_TRUE(loot.issued.empty());
  EXPECT_TRUE(Shown().empty());
}

// The send-party panel of a live realm battle: over the battle, closed by its back button, with the
// server's refusals on its own message line, since the game's popups are hidden during a battle.
class BattleSendPartyTest : public SendPartyScreenTest {
 protected:
  // The base constructor has already built its own panel. This one adds the battle's panel on a
  // second canvas and points view at the send-party panel inside it, so Cards, Take, Press and
  // FillParty work on that one.
  BattleSendPartyTest() {
    ui.library->AddSource("test/battle_send_party_canvas",
                          std::string("<Canvas anchor=\"stretch\"><CanvasScaler reference=\"") +
                              (GetParam() ? "1280, 720" : "720, 1280") +
                              "\"/><Use template=\"realms/battle_send_party\"/></Canvas>");
    platform::Node& root = ui.library->Instantiate("test/battle_send_party_canvas", nullptr);
    panel = root.GetComponentInChildren<BattleSendParty>(platform::Search::IncludeInactive);
    if (panel != nullptr) {
      // Hidden first, so an active panel later on proves that Show opened it.
      panel->OwnerNode().SetActive(false);
      view = panel->SendParty();
    }
    // The battle's mediator gets the same services as sender, so both would book on the same loot.
    Wire(battle);
  }
  ~BattleSendPartyTest() override { battle.Please(nullptr, false); }
  // Does not call the base SetUp, so sender stays unbound and the battle's mediator alone listens
  // to the panel.
  void SetUp() override {
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(view, nullptr);
    battle.Please(panel, true);
  }
  // Looks at the whole hierarchy, so a message inside a closed panel does not count as shown. A
  // panel without a message line gives false.
  bool MessageShown() const { return panel->Message() && panel->Message()->_root->ActiveInHierarchy(); }
  // Has no null check of its own, so ask MessageShown first.
  std::string Message() const { return std::string(panel->Message()->_message->Text()); }

  BattleSendPartyMediator battle;
  BattleSendParty* panel = nullptr;
};

TEST_P(BattleSendPartyTest, APartySentDuringTheBattleIsRefusedOnTheMessageLineAndTheBackButtonCloses) {
  battle.Show(outpost);
  ui.Frames(2);
  ASSERT_TRUE(panel->IsActive());
  ASSERT_TRUE(view->IsActive());
  EXPECT_FALSE(panel->LootHint()->OwnerNode().ActiveInHierarchy());
  FillParty();
  Capture("battle_send_party");
  Press(Cards()._applyButton);
  ui.Frames(2);
  net::TaskPtr send = Sent(partiesPath);
  ASSERT_TRUE(send);
  auto failure = send->MakeException("refused");
  // The same 403 gives a popup text on the ordinary panel; here its key has to appear on the
  // panel's line.
  failure.StatusCode = 403;
  send->Fail(failure);
  send->DispatchFailed();
  ui.Frames(3);
  ASSERT_TRUE(MessageShown()) << "no popup can show over the battle";
  EXPECT_EQ(Message(), "[CASTLE_SECOND_SENDSQUAD_ERROR]");
  EXPECT_FALSE(view->Blocked());
  EXPECT_EQ(loot.held[loot::DarkCastleItem.ID], 2);
  Capture("battle_send_party_refused");

  // A rune that has no description opens no hint and leaves the panel free.
  view->LootHintShow.Dispatch(902);
  ui.Frames(1);
  EXPECT_FALSE(panel->LootHint()->OwnerNode().ActiveInHierarchy());
  EXPECT_FALSE(view->Blocked());

  // Closing the panel takes the refusal's line with it, so it is not left over the battle.
  view->Back.Dispatch();
  ui.Frames(1);
  EXPECT_FALSE(panel->IsActive()) << "back returns to the battle";
  EXPECT_FALSE(MessageShown());
}

TEST_P(BattleSendPartyTest, AReinforcementSentDuringTheBattleIsBooked) {
  battle.Show(outpost);
  ui.Frames(2);
  FillParty();
  Press(Cards()._applyButton);
  ui.Frames(2);
  net::TaskPtr send = Sent(partiesPath);
  ASSERT_TRUE(send);
  // The send books as it does outside a battle: 50 of the 60 units and one of the two horseshoes
  // go.
  controller.Answer(send, R"({"party":{}})");
  ui.Frames(3);
  EXPECT_EQ(loot.held[902], 10);
  EXPECT_EQ(loot.held[loot::DarkCastleItem.ID], 1);
  EXPECT_TRUE(panel->IsActive()) << "the panel stays for the next party";
  EXPECT_FALSE(MessageShown());
}

// The popup of a tapped party in a live realm battle, with the battle's recall behind its button.
class BattlePartyWidgetTest : public ::testing::TestWithParam<bool>,
                              protected battler::testing::SelectorWorld {
 protected:
  BattlePartyWidgetTest() : SelectorWorld(kCards, kConstants, true, kHeroes), ui(GetParam()) {
    ui::testing::InstallTestComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(*ui.library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(ui::testing::LoadGameArt());
    ui.library->AddSource("test/party_widget_canvas",
                          std::string("<Canvas anchor=\"stretch\"><CanvasScaler reference=\"") +
                              (GetParam() ? "1280, 720" : "720, 1280") +
                              "\"/><Use template=\"realms/battle_party_widget\"/></Canvas>");
    platform::Node& root = ui.library->Instantiate("test/party_widget_canvas", nullptr);
    widget = root.GetComponentInChildren<BattlePartyWidget>(platform::Search::IncludeInactive);
    requests.DateTimeProvider = &clock;
    recall.RoutineExecutor = &ui.routines;
    recall.RequestController = &controller;
    recall.LootController = &loot;
    recall.Localization = &world.texts;
    recall.RealmRequests = &requests;
    recall.Widget = widget;
    // The realm given here goes into the recall's path. The last argument is true for a replay,
    // which locks recalling.
    recall.Setup(model::MissionId::ForRealm(kOutpost, config::RealmEntityType::DarkCastle, false), 3, false);
  }
  void SetUp() override { ASSERT_NE(widget, nullptr); }
  // A party of three cards, battle units 71 to 73: heroes 1 and 2 and the tower 7.
  battler::EntityPartyData Party(const std::string& id) {
    model::RealmPartyData data;
    data.Id = id;
    data.UserId = "me";
    data.UserName = "Delver";
    for (auto [card, unit] : {std::pair{1, 71}, {2, 72}, {7, 73}}) {
      model::BattlerCardData entry;
      entry.Id = card;
      entry.Count = 1;
      // The unit's number in the battle, by which the card finds its entry in the rounds that Show
      // passes.
      entry.UniqueId = unit;
      data.Party.Cards.emplace_back(entry);
    }
    return battler::BattlerDeckHelper::PrepareParty(data, selector, former, true);
  }
  void Show(const std::string& id, bool canRecall) {
    // Bound again for each showing, since hiding the popup drops its subscribers. The cast makes
    // the object's type match the base class that the method pointer names.
    widget->OnRecall.Please(true, static_cast<RecallPartiesMediator*>(&recall),
                            &RecallPartiesMediator::OnRecallParty);
    // Units 71, 72 and 73 are given 2, 3 and 1 rounds, out of at most 3. The places then read
    // "3/3", a dash and "2".
    widget->Show(Party(id), {{71, 2}, {72, 3}, {73, 1}}, 3, canRecall);
    ui.Frames(2);
  }
  std::string Round(std::size_t place) { return std::string(widget->_rtexts[place]->Text()); }
  void Capture(const std::string& name) {
    if (platform::testing::SharedWindow())
      ui::testing::CaptureWithoutClipping(ui, name + (GetParam() ? "_landscape" : "_portrait"));
  }

  ui::testing::EnglishTexts texts;
  ui::testing::UiFixture ui;
  features::testing::FakeServerClock clock;
  features::testing::FakeRequests controller;
  NetworkingRealmRequests requests;
  BattleRecallPartiesMediator recall;
  BattlePartyWidget* widget = nullptr;
  const std::string partyPath = std::string("/realms/3/entities/") + kOutpost + "/parties/p-1";
};

TEST(BattlePartyWidgetRounds, ACardShowsItsRoundOutOfTheMostATowerItsRoundAloneAndAnUnknownOneADash) {
  model::BattlerPartyCardData hero;
  hero.Count = 1;
  // The text counts from one: the 2 stored for unit 5 is shown as round 3 of 3. The 3 stored for
  // unit 6 would be a fourth round of three, so it becomes a dash.
  const std::map<std::int32_t, std::int32_t> rounds{{5, 2}, {6, 3}};
  EXPECT_EQ(BattlePartyWidget::RoundText(hero, 5, rounds, 3), "3/3");
  EXPECT_EQ(BattlePartyWidget::RoundText(hero, 6, rounds, 3), "-") << "past the most rounds";
  EXPECT_EQ(BattlePartyWidget::RoundText(hero, 7, rounds, 3), "-") << "not in the rounds";
  EXPECT_EQ(BattlePartyWidget::RoundText(hero, 5, {}, 3), "-");
  EXPECT_EQ(BattlePartyWidget::RoundText(std::nullopt, 5, rounds, 3), "-");
  // Unit 5 showed "3/3" above with the same rounds, so the dash here comes from the count alone.
  hero.Count = 0;
  EXPECT_EQ(BattlePartyWidget::RoundText(hero, 5, rounds, 3), "-") << "a card with no units left";
}

TEST_P(BattlePartyWidgetTest, APartyShowsItsRoundsAndHidesTheEmptyPlacesAndItsRecallBringsTheUnitsHome) {
  Show("p-1", true);
  ASSERT_TRUE(widget->IsShown());
  // Place 0 is unit 71 with 2 stored, shown as the third round. Unit 72 has 3 and is past the
  // most, and the tower, unit 73, has 1 and shows 2 without a total.
  EXPECT_EQ(Round(0), "3/3");
  EXPECT_EQ(Round(1), "-") << "past the party's most rounds";
  EXPECT_EQ(Round(2), "2") << "a tower counts its round alone";
  EXPECT_TRUE(widget->_rbacks[2]->ActiveSelf());
  EXPECT_FALSE(widget->_rbacks[3]->ActiveSelf()) << "a party of three cards";
  ASSERT_TRUE(widget->_party->_recallButton->OwnerNode().ActiveSelf()) << "the player's own party";
  Capture("battle_party_widget");

  int closes = 0;
  // Subscribed after Show, because a hidden popup keeps no subscribers; one added earlier could be
  // lost.
  widget->OnClose.Subscribe(generic::Handler<>::Closure(this, [&closes] { ++closes; }));
  widget->_party->RecallClicked.Dispatch("p-1");
  ui.Frames(1);
  ASSERT_FALSE(controller.sent.empty());
  net::TaskPtr task = controller.sent.back();
  EXPECT_EQ(task->ShortUrl, partyPath);
  EXPECT_TRUE(widget->Blocker()) << "no second tap while the recall runs";
  // This answer does three things in turn for the test to see: the loot is issued, the popup
  // closes and the blocker is lifted.
  controller.Answer(task, R"({"loot":{"902":40}})");
  ui.Frames(3);
  ASSERT_EQ(loot.issued.size(), 1u);
  EXPECT_FALSE(widget->IsShown()) << "a recalled party's popup closes";
  EXPECT_EQ(closes, 1);
  EXPECT_FALSE(widget->Blocker());
  EXPECT_FALSE(recall.CanRecall("p-1")) << "a party recalled in this battle is not offered again";
  // Dispatched by hand on the hidden popup: the count stays at 1 because hiding removed the
  // handler.
  widget->OnClose.Dispatch();
  EXPECT_EQ(closes, 1) << "a hidden popup forgets its subscribers; each showing subscribes afresh";
}

TEST_P(BattlePartyWidgetTest, ARefusedRecallShowsOnTheMessageLineAndAReplayRecallsNothing) {
  Show("p-1", true);
  widget->_party->RecallClicked.Dispatch("p-1");
  ui.Frames(1);
  net::TaskPtr task = controller.sent.back();
  auto refused = task->MakeException("refused");
  // The party may not be recalled now but is still in place, so the popup stays open and is free
  // again for another tap.
  refused.StatusCode = 409;
  task->Fail(refused);
  task->DispatchFailed();
  ui.Frames(3);
  EXPECT_TRUE(widget->IsShown());
  ASSERT_TRUE(widget->Message()->_root->ActiveSelf());
  EXPECT_EQ(std::string(widget->Message()->_message->Text()), "[CASTLE_PARTY_RECALL_TOWER]");
  EXPECT_FALSE(widget->Blocker());
  Capture("battle_party_widget_refused");
  // Hiding the popup also clears its message, so the next party shown does not open with an old
  // refusal.
  widget->Hide();
  EXPECT_FALSE(widget->Message()->_root->ActiveSelf());

  // The same battle set up again as a replay. Party p-2 was never recalled here, so the lock alone
  // explains the refusal, and the second Setup takes it away.
  recall.Setup(recall.MissionId, recall.RealmId, true);
  EXPECT_FALSE(recall.CanRecall("p-2")) << "locked in a replay";
  recall.Setup(recall.MissionId, recall.RealmId, false);
  EXPECT_TRUE(recall.CanRecall("p-2"));
}

TEST_P(BattlePartyWidgetTest, TheEleventhRecallInOneBattleForgetsTheOldest) {
  for (int i = 0; i < 11; ++i) {
    const std::string id = "p-" + std::to_string(i);
    // CanRecall is still true for each new id here, so the button is offered as it would be in the
    // battle.
    Show(id, recall.CanRecall(id));
    widget->_party->RecallClicked.Dispatch(id);
    ui.Frames(1);
    // An empty answer is enough for the party to be remembered as recalled; no loot is needed.
    controller.Answer(controller.sent.back(), "{}");
    ui.Frames(3);
  }
  // Eleven parties, p-0 to p-10, were recalled. The list stays at its capacity, so p-0 makes room
  // for p-10, while p-1 is still remembered.
  EXPECT_EQ(recall.Recalled().Count(), BattleRecallPartiesMediator::RecalledCapacity);
  EXPECT_TRUE(recall.CanRecall("p-0")) << "the oldest is forgotten";
  EXPECT_FALSE(recall.CanRecall("p-1"));
  EXPECT_FALSE(recall.CanRecall("p-10"));
}

// Bool gives false and true, so each test runs once upright and once wide, and the names say
// which.
INSTANTIATE_TEST_SUITE_P(Orientations, PartiesScreenTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

INSTANTIATE_TEST_SUITE_P(Orientations, SendPartyScreenTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

// The derived fixture needs its own instantiation, and this runs only the tests written for it;
// those of SendPartyScreenTest are not inherited.
INSTANTIATE_TEST_SUITE_P(Orientations, BattleSendPartyTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

INSTANTIATE_TEST_SUITE_P(Orientations, BattlePartyWidgetTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Landscape" : "Portrait"; });

}  // namespace
}  // namespace orvik::features::realms
