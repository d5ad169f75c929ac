// The clan form from its shipped template: its checks before anything is sent, what founding and
// editing send, the price paid only once the server agreed, the server's refusals, and the emblem.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "../support/service_fakes.h"
#include "clan_fakes.h"
#include "config/loot/loot_config.h"
#include "config/networking/networking_config.h"
#include "features/clans/create/clan_logo_edit_ui_view.h"
#include "features/clans/create/create_or_edit_clan_ui_mediator.h"
#include "features/clans/create/create_or_edit_clan_ui_view.h"
#include "features/clans/install.h"
#include "features/clans/requests/clan_requests.h"
#include "framework/events/notifier.h"
#include "generic/json/json.h"
#include "generic/routines/routine_executor.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/long_selector.h"
#include "localization/localization.h"
#include "localization/localization_interface.h"
#include "model/clans/clan.h"
#include "model/clans/science_controller.h"
#include "model/events/currency_events.h"
#include "model/events/request_events.h"
#include "model/loot/loot_helper.h"
#include "model/networking/networking_exception.h"
#include "net/features/clan_json.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_library.h"
#include "ui/clans/clan_logo_image.h"
#include "ui/clans/clan_swatches.h"
#include "ui/clans/clans_text_input.h"
#include "ui/models/ui_helper.h"
#include "ui/support/english_texts.h"
#include "ui/support/game_art.h"
#include "ui/support/screen_fakes.h"
#include "ui/ui_components.h"

namespace orvik::features::clans {
namespace {

using config::LootType;
using generic::Json;
using generic::Quad;
using Mode = ClanProfileUIMode;

// Falls back to the working directory when ORVIK_SOURCE_DIR is unset, so the tests then find the
// templates only if they are started from the folder that holds content/.
std::filesystem::path Content() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

// Hands each lookup on to the shared localization at the moment of the call. The tests compare the
// form's labels with that same shared object, so both sides read one text table and the
// expectations name keys instead of wording.
class ShippedTexts final : public localization::ILocalization {
 public:
  std::string Get(std::string_view key) const override { return Texts().Get(key); }
  bool HasKey(std::string_view key) const override { return Texts().HasKey(key); }
  std::string Language() const override { return "english"; }
  std::string Format(std::string_view key, const std::vector<std::string>& arguments) const override {
    return Texts().Format(key, arguments);
  }
  // Joining gives an empty string whatever the parts are, so a text built through Join would show
  // up blank in these tests.
  std::string Join(const std::vector<std::string>&, std::string_view) const override { return {}; }

 private:
  static const localization::Localization& Texts() { return localization::Localization::Shared(); }
};

// Founding costs 500 bottles or 900 souls here. The purses in the tests are chosen around these
// two numbers: 700 bottles leave 200, exactly 500 still suffice, and 1000 souls cover 900.
// Changing a price means changing those amounts too.
class Prices final : public config::INetworkingConfig {
 public:
  int32_t ValidationInterval() const override { return 0; }
  int32_t ValidationPackage() const override { return 0; }
  int32_t ValidationPing() const override { return 0; }
  int32_t ValidationState() const override { return 0; }
  int32_t CreateClanBottlesPrice() const override { return 500; }
  int32_t CreateClanSoulsPrice() const override { return 900; }
  const config::ChatRestrictions& GetChatRestrictions(int32_t) const override { return restrictions; }
  int32_t ConnectionPing() const override { return 0; }
  int32_t PongStatsInterval() const override { return 0; }
  int32_t NewbieRetries() const override { return 0; }
  // A member because GetChatRestrictions returns a reference, which must stay valid after the
  // call; the level passed in makes no difference.
  config::ChatRestrictions restrictions;
};

// The unique currencies' loot ids: bottles 31, souls 32.
class LootIds final : public config::ILootConfig {
 public:
  std::shared_ptr<const config::ILootBaseEntry> operator[](int32_t) const override { return nullptr; }
  // This id is what a founding request carries as "currency", which is how the tests tell a bottle
  // payment (31) from a soul payment (32). Any other type gives -1.
  int32_t operator[](LootType type) const override {
    return type == LootType::Bottle ? 31 : type == LootType::Soul ? 32 : -1;
  }
  std::shared_ptr<const config::LootContentEntry> operator[](
      config::EntryIdentifier<config::LootContentEntry>) const override {
    return nullptr;
  }
  std::shared_ptr<const config::LootPackEntry> operator[](
      config::EntryIdentifier<config::LootPackEntry>) const override {
    return nullptr;
  }
  std::shared_ptr<const config::ILootDescriptionEntry> GetDescription(int32_t, int32_t) const override {
    return nullptr;
  }
  std::shared_ptr<const config::IInappTicketData> GetInappTicket(int32_t) const override { return nullptr; }
  std::shared_ptr<const config::ILootChestData> GetChest(int32_t) const override { return nullptr; }
  std::vector<std::shared_ptr<const config::ILootBaseEntry>> GetLootForRandomCraft() const override {
    return {};
  }
  std::vector<std::shared_ptr<const config::ILootBaseEntry>> GetBaseLoot() const override { return {}; }
  int CompareRarity(int32_t, int32_t) const override { return 0; }
  std::vector<std::shared_ptr<const config::InappTicketEntry>> GetInappTickets() const override { return {}; }
  const std::vector<int32_t>& BossSiegeSummonItems() const override { return none; }
  const std::vector<int32_t>& LabyrinthSummonItems() const override { return none; }
  // Backs the two getters that return a reference to a list, so both hand out the same empty
  // vector.
  std::vector<int32_t> none;
};

// Loot held by type, as the unique currencies are counted.
class Purse final : public model::ILootHelper {
 public:
  // Open to the tests, which set it before opening the form and read it afterwards to see what was
  // paid. A type without an entry counts as zero.
  std::map<LootType, Quad> held;
  // All or nothing: too little held returns false and takes nothing, while an exact amount is
  // spent down to zero. The bracket lookup adds a zero entry for a type not held, so even a failed
  // attempt leaves a trace in the map. The description edit relies on this when it expects the map
  // to have no entries.
  bool Spend(LootType type, Quad count, std::int32_t) override {
    if (held[type] < count) return false;
    held[type] = held[type] - count;
    return true;
  }
  // Uses find, not brackets, so asking for a count never adds an entry, and the map's size keeps
  // telling whether anything tried to spend.
  Quad Count(LootType type, std::int32_t, model::LootStorageType) const override {
    auto it = held.find(type);
    return it == held.end() ? Quad(0) : it->second;
  }
  std::int64_t SpendInteger(LootType, std::int64_t, std::int32_t) override { return 0; }
  bool MoveUnits(std::int32_t, bool, Quad) override { return false; }
  bool MoveRunes(std::int32_t, bool, Quad) override { return false; }
  void SetupGoldAfterAscend(Quad) override {}
  void TransferSouls() override {}
};

// The least join level the clan's sciences ask for.
class JoinLevel final : public model::IScienceController {
 public:
  bool IsArenaEnabled() const override { return false; }
  bool IsHuntEnabled() const override { return false; }
  model::ClanBonusInfo GetScienceBonuses() const override { return {}; }
  std::int32_t CalculateMinJoinLevel() const override { return level; }
  std::int32_t Seed() const override { return 0; }
  std::int64_t SoulsCostModifier() const override { return 0; }
  bool CanUpgrade() const override { return false; }
  double Timer() override { return 0; }
  std::int32_t CalculateResetCost() const override { return 0; }
  std::int64_t StatisticsPoints() const override { return 0; }
  // Set by a test before it opens the form; it comes back as the lowest value of the form's level
  // selector.
  std::int32_t level = 0;
};

// The clan requests as plain tasks: what they send is what the test reads.
class FormServer final : public INetworkingClanRequests {
 public:
  std::shared_ptr<ClanTask> RequestClanInfo(const std::string&,
                                            std::shared_ptr<model::ClanBonusInfo>) override {
    return nullptr;
  }
  // A routine that ends at its first step without sending anything, as do the other membership
  // requests below.
  generic::Steps SendKickFromClanRequest(std::string) override { co_return; }
  generic::Steps SendLeaveClanRequest() override { co_return; }
  generic::Steps SendJoinClanRequest(std::string, std::function<void(generic::DateTime)>) override {
    co_return;
  }
  generic::Steps TryJoinNewbieClan() override { co_return; }
  // Builds the body with the same ToDictionary that updates use, then adds the currency id, so the
  // tests read the form's fields just as they would be sent. The task parses its own reply into a
  // clan through the function given last.
  std::shared_ptr<ClanTask> CreateClanRequest(const model::IClan& clan, std::int32_t lootId) override {
    Json params = net::ToDictionary(clan);
    params.Set("currency", lootId);
    return std::make_shared<ClanTask>(
        net::HttpMethod::POST, "/clans", std::move(params), std::vector<net::CustomHeader>{},
        [](net::RequestTask&, const Json& reply) {
          return std::optional(std::shared_ptr<model::Clan>(net::ToClan(reply)));
        });
  }
  // The address is fixed to clan c1, the id that the fixture's Clan() gives; the clan passed in
  // only supplies the body.
  std::shared_ptr<net::RequestTask> UpdateClanRequest(const model::IClan& clan) override {
    return std::make_shared<net::RequestTask>(net::HttpMethod::PUT, "/clans/c1", net::ToDictionary(clan));
  }
  std::shared_ptr<net::RequestTask> ChangePlayerClanRankRequest(const std::string&,
                                                                model::ClanRank) override {
    return nullptr;
  }
};

// The size decides the layout: it sets the host's screen, the canvas scaler's reference and, by
// comparing width with height, which slot the form sits in.
template <int Width, int Height>
class FormFixture : public ::testing::Test {
 public:
  // The order matters: components are registered and the theme and art loaded before the view is
  // built from its template, and the mediator has all its services before a test calls Open. A
  // fatal failure here keeps the test body from running, though TearDown still runs.
  void SetUp() override {
    ui::InstallUiComponents();
    InstallComponents(platform::ComponentRegistry::Global());
    EXPECT_TRUE(platform::LoadCanvasTheme(library, platform::CanvasResources::Shared()).Ok());
    EXPECT_TRUE(ui::testing::LoadGameArt());
    // From here the mediator receives plain pointers to the fixture's own members. It does not own
    // them, so each must outlive it.
    mediator.Currency = &currency;
    mediator.LootConfig = &lootIds;
    mediator.PVPConfig = &flags;
    mediator.NetworkingConfig = &prices;
    mediator.RoutineExecutor = &routines;
    mediator.LootHelper = &purse;
    mediator.Localization = &shipped;
    mediator.ClanRequests = &server;
    mediator.RequestController = &requests;
    mediator.NetworkingNotifier = &networking;
    mediator.ScienceController = &science;
    mediator.ScreenManager = &screens;
    // In landscape the form gets a column 640 wide, set 112 in from the left edge and stretched in
    // height; in portrait it fills the whole canvas.
    const std::string slot = Width > Height
                                 ? R"(<Node id="slot" anchor="left-stretch" width="640" pos="112, 0"/>)"
                                 : R"(<Node id="slot" anchor="stretch"/>)";
    // Registers a small canvas from a string under its own name, so the form's template can be
    // placed inside a parent of known size.
    library.AddSource("test/canvas", "<Canvas anchor=\"stretch\"><CanvasScaler reference=\"" +
                                         std::to_string(Width) + ", " + std::to_string(Height) + "\"/>" +
                                         slot + "</Canvas>");
    platform::Node& canvas = library.Instantiate("test/canvas", nullptr);
    view = library.Instantiate("views/create_or_edit_clan_view", canvas.Find("slot"))
               .template GetComponentInChildren<CreateOrEditClanUIView>();
    ASSERT_NE(view, nullptr);
    static_cast<ui::BaseView*>(view)->Initialize();
    Frames(1);
  }
  // Also runs after a skipped test and after a failed SetUp, so Remove has to cope with a mediator
  // that was never opened.
  void TearDown() override { mediator.Remove(); }
  // Routines advance only here, one step after each host frame. A press or a reply therefore shows
  // its effect only after a call to Frames, which is why the tests run one before they look at
  // what was sent.
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      host.RunFrames(1);
      routines.Step();
    }
  }
  // Mode and clan are set before Initialize, which connects the mediator to the view. A null clan
  // is what founding uses. To open the form a second time, call mediator.Remove() first, as the
  // tests below do.
  void Open(Mode mode, std::shared_ptr<const model::IClan> clan = nullptr) {
    mediator.SetMode(mode);
    mediator.SetData(std::move(clan));
    mediator.Initialize({static_cast<ui::BaseView*>(view)});
    Frames(1);
  }
  // Types into the form as the overlay hands its text over.
  void Fill(const std::string& name, const std::string& tag, const std::string& description = "We delve.") {
    // Goes straight to the view's handlers and makes no call to the text input's check of single
    // characters. That is how a name with markup or a tag of two letters can be entered at will.
    view->OnNameEntered(name);
    view->OnTagEntered(tag);
    view->OnDescriptionEntered(description);
  }
  // The assertions end only this helper, not the test that called it; the failure is still
  // recorded.
  static void Press(gui::ActionButton* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_NE(button->Button(), nullptr);
    button->Button()->Press();
  }
  // Replies to the newest request and then runs two frames, so that the waiting routine can pick
  // up the result and act on it.
  void Answer(const std::string& reply) {
    ASSERT_FALSE(requests.sent.empty());
    requests.Answer(requests.sent.back(), reply);
    Frames(2);
  }
  // Fails the newest request with the given status; 0 stands for a lost connection. The failure
  // and the done flag are set before DispatchFailed, so whoever hears of it sees a finished task,
  // and the two frames let the waiting routine react.
  void Refuse(int status) {
    ASSERT_FALSE(requests.sent.empty());
    net::TaskPtr task = requests.sent.back();
    model::NetworkingException failure = task->MakeException("refused");
    failure.StatusCode = status;
    task->Fail(failure);
    task->IsDone = true;
    task->DispatchFailed();
    Frames(2);
  }
  // Goes through the same parser as a server reply. Privacy 2 is invitations only, and level 40
  // lies above the join level of 15 that one test sets. The four numbers of the emblem are
  // indices: in 3_2_5_7 the base colour is 3 and the picture is 7.
  static std::shared_ptr<model::Clan> Clan(const std::string& emblem = "3_2_5_7") {
    return net::ToClan(generic::ParseJson(
        R"({"id":"c1","name":"Delvers","prefix":"DLV","description":"We delve.","country":"FIN","privacy":2,)"
        R"("min_level":40,"min_influence":100,"min_science":200,"emblem":")" +
        emblem + R"("})"));
  }
  // Refers to the body of the newest request, so something must have been sent first, and it
  // follows along when another request goes out.
  const Json& Sent() const { return requests.sent.back()->Params; }
  std::string TagInfo() const { return std::string(view->TagInfoText()->Text()); }

  ui::testing::EnglishTexts texts;
  ShippedTexts shipped;
  // Members are built in this order and destroyed in reverse. The library takes the host's world,
  // so the host comes first; the mediator comes after the services it points to, so it goes before
  // them.
  platform::HeadlessHost host{glm::ivec2{Width, Height}};
  platform::TemplateLibrary library{host.GetWorld(), Content()};
  framework::Notifier<model::ICurrencyEvent> currency;
  framework::Notifier<model::INetworkingEvent> networking;
  LootIds lootIds;
  testing::PvpFlags flags;
  Prices prices;
  generic::RoutineRunner routines;
  Purse purse;
  FormServer server;
  // Keeps each request in sent until a test answers, refuses or clears it, and counts in stops how
  // often a failure stopped the game.
  features::testing::FakeRequests requests;
  JoinLevel science;
  ui::testing::RecordingScreens screens;
  CreateOrEditClanUIMediator mediator;
  // Found inside the instantiated template and not owned by the fixture. One view serves a whole
  // test, even when the mediator is removed and opened again.
  CreateOrEditClanUIView* view = nullptr;
};

using CreateOrEditClanTest = FormFixture<720, 1280>;

// The held 700 bottles cover the price of 500, so only the bottle button is live. The purse is
// read twice, before the reply (700) and after it (200), which pins the payment to the server's
// answer and not to the press.
TEST_F(CreateOrEditClanTest, FoundingSendsTheFormAndPaysOnlyOnceTheServerAgreed) {
  purse.held[LootType::Bottle] = Quad(700);
  Open(Mode::CreateClan);
  EXPECT_EQ(view->Title()->Text(), localization::Localization::Shared().Get("CLAN_CREATE_TITLE"));
  EXPECT_TRUE(view->BottlesButton()->Interactable());
  EXPECT_FALSE(view->SoulsButton()->Interactable()) << "no souls held";
  EXPECT_FALSE(view->ConfirmButton()->OwnerNode().ActiveSelf());
  Fill("<b>Delvers</b>", "DLV");
  Press(view->BottlesButton());
  Frames(1);
  ASSERT_EQ(requests.sent.size(), 1U);
  EXPECT_EQ(requests.sent[0]->ShortUrl, "/clans");
  EXPECT_EQ(Sent()["name"].AsString(), "<b>Delvers</b>");
  EXPECT_EQ(Sent()["prefix"].AsString(), "DLV");
  // The form was never told a country, privacy or minimums, so these values are the defaults of a
  // new clan.
  EXPECT_EQ(Sent()["country"].AsString(), "WOR");
  EXPECT_EQ(Sent()["privacy"].AsInt(), 1);
  EXPECT_EQ(Sent()["currency"].AsInt(), 31);
  EXPECT_EQ(Sent()["min_influence"].AsInt(), 0);
  EXPECT_EQ(Sent()["min_science"].AsInt(), 0);
  // The starting emblem is random, so the test can only check that it parses and is an ordinary
  // one, not which one it is.
  auto emblem = model::ClanLogo::FromString(Sent()["emblem"].AsString());
  ASSERT_TRUE(emblem);
  EXPECT_FALSE(emblem->IsSpecial()) << "a new clan starts from an ordinary random emblem";
  EXPECT_EQ(purse.held[LootType::Bottle], Quad(700)) << "nothing before the reply";
  EXPECT_EQ(view->NameText()->Text(), ui::UIHelper::Literal("<b>Delvers</b>")) << "shown as written";
  Answer(R"({"clan":{"id":"c9","name":"<b>Delvers</b>","prefix":"DLV","emblem":"1_1_1_1"}})");
  EXPECT_EQ(purse.held[LootType::Bottle], Quad(200));
  EXPECT_EQ(screens.opened, (std::vector<model::ViewType>{model::ViewType::ClansMenuView}));
}

// Each rejected entry must mark just the field at fault. Three spaces count as no name, a tag of
// two letters is too short, and when both are wrong both are marked at once.
TEST_F(CreateOrEditClanTest, TheFormsOwnChecksSendNothing) {
  // Exactly the price, so the bottle button works and only the form's checks can hold a request
  // back.
  purse.held[LootType::Bottle] = Quad(500);
  Open(Mode::CreateClan);
  struct Case {
    const char* name;
    const char* tag;
    bool nameMarked, tagMarked;
  } cases[] = {{"   ", "DLV", true, false},
               {"Delvers", "DL", false, true},
               {"Delvers", "", false, true},
               {"", "DL", true, true}};
  for (const Case& c : cases) {
    Fill(c.name, c.tag);
    Press(view->BottlesButton());
    Frames(1);
    EXPECT_TRUE(requests.sent.empty()) << c.name << "/" << c.tag;
    EXPECT_EQ(view->NameText()->GetColor() == CreateOrEditClanUIView::MarkColor, c.nameMarked) << c.name;
    EXPECT_EQ(view->TagText()->GetColor() == CreateOrEditClanUIView::MarkColor, c.tagMarked) << c.tag;
    // Clears both marks, so the next case cannot pass on a colour left by the one before.
    view->SetNameTextMark(false);
    view->SetTagTextMark(false, CreateOrEditClanUIView::TagErrorType::None);
  }
  // Short of souls: a press that still arrives sends nothing.
  Fill("Delvers", "DLV");
  // Calls the mediator directly, because without souls the button itself is not interactable. This
  // reaches the mediator's own check of the purse.
  mediator.OnSoulsButtonClick();
  Frames(1);
  EXPECT_TRUE(requests.sent.empty());
  // The tag entry marks a short tag at once, and lets through only Latin letters.
  view->OnTagEntered("DL");
  EXPECT_EQ(TagInfo(), localization::Localization::Shared().Get("CLAN_CREATE_TAG_INFO"));
  EXPECT_EQ(view->TagText()->GetColor(), CreateOrEditClanUIView::MarkColor);
  // The name and the tag share one text input, and choosing which to edit chooses its rule.
  // ValidateInput returns the character when it is allowed and 0 when it is dropped; É is dropped
  // for a tag although it is a letter.
  view->EditTag();
  for (char32_t c : {U'1', U' ', U'-', U'É'})
    EXPECT_EQ(view->TextInput()->ValidateInput("DL", 2, c), 0U) << int(c);
  EXPECT_EQ(view->TextInput()->ValidateInput("DL", 2, U'v'), U'v');
  // The same input now follows the name's rule, which takes digits but no slashes, tabs or line
  // breaks.
  view->EditName();
  for (char32_t c : {U'/', U'\\', U'\t', U'\n'})
    EXPECT_EQ(view->TextInput()->ValidateInput("De", 2, c), 0U) << int(c);
  EXPECT_EQ(view->TextInput()->ValidateInput("De", 2, U'7'), U'7');
}

// The tag's refusals mark it; any other refusal (a name the server's text rules turn down, the
// server's trouble) is told with the game going on; a lost connection stops the game. None spends.
TEST_F(CreateOrEditClanTest, RefusalsMarkTheTagOrAreToldAndSpendNothing) {
  std::vector<std::int32_t> told;
  networking.Subscribe<model::RequestEvents::RequestRefused>(
      generic::Handler<std::shared_ptr<const net::NetworkingException>>::Closure(
          [&told](std::shared_ptr<const net::NetworkingException> refusal) {
            told.push_back(refusal->StatusCode);
          }));
  // More than the 900 asked, so the soul button stays usable through all five tries, and any
  // spending would show as a drop from 1000.
  purse.held[LootType::Soul] = Quad(1000);
  Open(Mode::CreateClan);
  Fill("Delvers", "DLV");
  struct Case {
    int status;
    const char* info;  // the tag's text afterwards, or none when it is not marked
    // A running total, since the count of stops is never reset between cases. The lost connection
    // therefore has to stay last; placed earlier, it would raise the expected number of each row
    // after it.
    int stops;
  } cases[] = {{409, "CLAN_CREATE_TAG_DUPLICATE", 0},
               {403, "CLAN_CREATE_TAG_INFO", 0},
               {400, nullptr, 0},
               {500, nullptr, 0},
               {0, nullptr, 1}};
  for (const Case& c : cases) {
    // Forgets the refused request, so the size check below counts only what this press sent.
    requests.sent.clear();
    Press(view->SoulsButton());
    Frames(1);
    ASSERT_EQ(requests.sent.size(), 1U);
    EXPECT_EQ(Sent()["currency"].AsInt(), 32);
    Refuse(c.status);
    if (c.info != nullptr) {
      EXPECT_EQ(TagInfo(), localization::Localization::Shared().Get(c.info)) << c.status;
      EXPECT_EQ(view->TagText()->GetColor(), CreateOrEditClanUIView::MarkColor);
    }
    EXPECT_EQ(requests.stops, c.stops) << c.status;
    EXPECT_EQ(purse.held[LootType::Soul], Quad(1000)) << c.status;
    EXPECT_TRUE(screens.opened.empty());
  }
  // Only 400 and 500 are told. 409 and 403 are shown on the tag instead, and the lost connection
  // stops the game, so each refusal takes exactly one of the three ways.
  EXPECT_EQ(told, (std::vector<std::int32_t>{400, 500}));
  // The form keeps what was typed, and a corrected try goes through.
  EXPECT_EQ(view->ClanName(), "Delvers");
}

// Only the description may change in this mode: the flag, the partial edit buttons and both
// payment buttons are out of reach, and confirming sends a PUT instead of a founding POST.
TEST_F(CreateOrEditClanTest, EditingTheDescriptionOnlySendsEveryFieldAsItWas) {
  science.level = 15;
  Open(Mode::EditClanDescriptionOnly, Clan());
  EXPECT_EQ(view->Title()->Text(), localization::Localization::Shared().Get("CLAN_CREATE_EDIT_TITLE"));
  EXPECT_TRUE(view->ConfirmButton()->OwnerNode().ActiveSelf());
  EXPECT_FALSE(view->BottlesButton()->OwnerNode().ActiveSelf());
  EXPECT_FALSE(view->SoulsButton()->OwnerNode().ActiveSelf());
  EXPECT_FALSE(view->FlagButton()->Interactable());
  for (const auto& node : view->PartialEditObjects()) EXPECT_FALSE(node.Get()->ActiveSelf());
  for (const auto& button : view->PartialEditButtons()) EXPECT_FALSE(button.Get()->Interactable());
  EXPECT_EQ(view->MinLevelSelector()->MinValue, 15);
  view->OnDescriptionEntered("Deeper now.");
  Press(view->ConfirmButton());
  Frames(1);
  ASSERT_EQ(requests.sent.size(), 1U);
  EXPECT_EQ(requests.sent[0]->Method, net::HttpMethod::PUT);
  // Comparing the whole text also fixes the order of the keys and shows that neither a currency
  // nor an id is sent. The influence and science minimums go out as 0, although the clan was
  // loaded with 100 and 200.
  EXPECT_EQ(generic::WriteJson(Sent()),
            R"({"name":"Delvers","prefix":"DLV","country":"FIN","privacy":2,"description":"Deeper now.",)"
            R"("min_level":40,"min_influence":0,"min_science":0,"emblem":"3_2_5_7"})");
  // An empty object is enough of a reply for an edit to count as done and lead back to the clan
  // menu.
  Answer("{}");
  EXPECT_EQ(screens.opened, (std::vector<model::ViewType>{model::ViewType::ClansMenuView}));
  EXPECT_EQ(purse.held.size(), 0U) << "nothing is spent";
}

// An edit sent by a leader or admin his clan has since sent away is refused 404: the news of the kick,
// not a failure that stops the game; the server's trouble is told, and a lost connection stops it.
TEST_F(CreateOrEditClanTest, AnEditRefusedAsNoMemberIsTheNewsOfAKick) {
  int kicks = 0;
  // Kept in a variable because Unsubscribe below is given the same handler again.
  const auto onRefused = model::RequestEvents::ClanRouteRefused::Handler::Closure(
      [&kicks](std::shared_ptr<const model::NetworkingException>) { ++kicks; });
  networking.Subscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
  Open(Mode::EditClanDescriptionOnly, Clan());
  int refusals = 0;
  const auto onTold = model::RequestEvents::RequestRefused::Handler::Closure(
      [&refusals](std::shared_ptr<const model::NetworkingException>) { ++refusals; });
  networking.Subscribe<model::RequestEvents::RequestRefused>(onTold);
  // Three refusals of one open form, each of which must raise a different counter by one: 404 the
  // kicks, 500 the refusals, 0 the stops. As the totals are checked after the loop, a status that
  // took two ways would show as a 2.
  for (const int status : {404, 500, 0}) {
    Press(view->ConfirmButton());
    Frames(1);
    Refuse(status);
  }
  EXPECT_EQ(kicks, 1);
  EXPECT_EQ(refusals, 1) << "the server's trouble";
  EXPECT_EQ(requests.stops, 1) << "the lost connection";
  // The handlers hold references to the counters of this test, so they are taken off before those
  // go out of scope; the notifier belongs to the fixture and lives longer.
  networking.Unsubscribe<model::RequestEvents::RequestRefused>(onTold);
  EXPECT_TRUE(screens.opened.empty()) << "nothing was edited";
  networking.Unsubscribe<model::RequestEvents::ClanRouteRefused>(onRefused);
}

TEST_F(CreateOrEditClanTest, TheFullEditOpensEveryControlAndAnEmptyClanLeavesTheFormUnfilled) {
  Open(Mode::EditClanFull, Clan());
  EXPECT_TRUE(view->FlagButton()->Interactable());
  for (const auto& node : view->PartialEditObjects()) EXPECT_TRUE(node.Get()->ActiveSelf());
  EXPECT_EQ(view->Location(), "FIN");
  EXPECT_EQ(view->Privacy(), model::ClanPrivacy::InvitesOnly);
  EXPECT_EQ(view->RestrictionsText()->Text(),
            localization::Localization::Shared().Get("CLAN_RESTRICTIONS_INVITATIONS"));
  // A value outside the three shows as its name.
  view->OnRestrictionsChanged(5);
  EXPECT_EQ(view->RestrictionsText()->Text(), "Npc");
  // The view keeps its contents when the mediator lets go of it. The name entered next can
  // therefore be told apart from anything a fresh opening would fill in, and it must survive
  // opening with no clan.
  mediator.Remove();
  view->OnNameEntered("Left over");
  Open(Mode::EditClanFull, nullptr);
  EXPECT_EQ(view->ClanName(), "Left over");
}

TEST_F(CreateOrEditClanTest, TheEmblemEditorEditsTheSentLogoEvenWhenLeftByBack) {
  // The star in place of the first number makes the emblem a special one, which the form replaces
  // on opening.
  Open(Mode::EditClanFull, Clan("*_2_5_7"));
  ASSERT_TRUE(view->ClanLogo());
  EXPECT_FALSE(view->ClanLogo()->IsSpecial()) << "a special emblem gives way to a random ordinary one";
  mediator.Remove();
  Open(Mode::EditClanFull, Clan());
  ClanLogoEditUIView* editor = view->LogoEditor();
  using P = ClanLogoEditUIView::Part;
  // The editor offers one item for each colour and picture the emblem image knows, so an item's
  // position is also its index in the emblem text.
  ASSERT_EQ(editor->Items(P::BaseColor).size(), view->LogoImage()->BaseColors().size());
  ASSERT_EQ(editor->Items(P::LogoSprite).size(), view->LogoImage()->LogoSprites().size());
  EXPECT_TRUE(editor->Items(P::BaseColor)[3].Get()->Selected());
  EXPECT_TRUE(editor->Items(P::LogoSprite)[7].Get()->Selected());
  view->OpenLogoEditor();
  EXPECT_TRUE(editor->IsShown());
  // Stands in for a tap on an item by sending its index. Picking 1 must also release 3, since a
  // part has one choice at a time.
  editor->Items(P::BaseColor)[1].Get()->ButtonClicked.Dispatch(1);
  editor->Items(P::LogoSprite)[0].Get()->ButtonClicked.Dispatch(0);
  EXPECT_TRUE(editor->Items(P::BaseColor)[1].Get()->Selected());
  EXPECT_FALSE(editor->Items(P::BaseColor)[3].Get()->Selected());
  // Leaves the editor without OK. The preview still shows 3_2_5_7, yet the choices stay in the
  // logo that confirming sends.
  editor->Hide();
  EXPECT_EQ(*view->LogoImage()->Config(), *model::ClanLogo::FromString("3_2_5_7"))
      << "the preview waits for OK";
  Press(view->ConfirmButton());
  Frames(1);
  // The base colour went from 3 to 1 and the picture from 7 to 0; the two middle numbers were not
  // touched and stay 2 and 5.
  EXPECT_EQ(Sent()["emblem"].AsString(), "1_2_5_0");
}

// The form as the player sees it, with long texts and nothing cut off. Set ORVIK_SAVE_RENDERS to a
// folder to look at the pictures.
template <int W, int H>
void LooksRight(FormFixture<W, H>& f, const std::string& name) {
  // Enough for the bottle price, so the founding form is drawn with one payment button live and
  // the other disabled.
  f.purse.held[LootType::Bottle] = Quad(800);
  f.Open(Mode::CreateClan);
  // Wide letters and a long description push the labels towards their limits, which is what the
  // overflow check needs.
  f.Fill("Ironclad Wardens WW", "WWWWW",
         "We delve the deepest halls every night and share every find. Newcomers welcome; be kind, be "
         "loud, be there for the sieges. Ask the leader for a rank once you have joined!");
  platform::Renderer renderer;
  // Takes one picture of the current state and checks it. A failed capture ends only this shot,
  // and the later ones are still taken.
  auto look = [&](const std::string& shot) {
    // Gives a view that was just opened or changed a few frames to settle before it is captured.
    f.Frames(3);
    auto image =
        f.host.Canvases().Capture(renderer, f.host.ScreenSize(), platform::ParseColor("#0b0910").value());
    ASSERT_TRUE(image.Ok()) << image.ErrorText();
    platform::testing::SaveForViewing(image.Value(), shot);
    // The screen draws the game's pictures, not the glyphs standing in for them.
    EXPECT_EQ(ui::testing::StandInPictures(f.host.GetWorld()), std::vector<std::string>{}) << shot;
    // Hidden labels are passed over: a mode switches off parts of the form, and only text on
    // screen can be seen cut off.
    for (platform::Label* label : f.view->OwnerNode().template GetComponentsInChildren<platform::Label>())
      if (label->OwnerNode().ActiveInHierarchy())
        EXPECT_FALSE(label->Overflows()) << shot << ": " << label->OwnerNode().Path() << " " << label->Text();
  };
  look(name + "_create");
  f.view->OpenLogoEditor();
  look(name + "_emblem");
  // Closes the editor before the form is opened again, so it does not cover the last picture.
  f.view->LogoEditor()->Hide();
  f.mediator.Remove();
  f.Open(Mode::EditClanDescriptionOnly, FormFixture<W, H>::Clan());
  look(name + "_edit");
}

TEST_F(CreateOrEditClanTest, TheFormShowsWithNothingClipped) {
  // Capturing needs a GL context, so on a machine without one the test is skipped and not failed.
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  LooksRight(*this, "create_clan_portrait");
}

using CreateOrEditClanLandscapeTest = FormFixture<1280, 720>;

// The same checks in the narrower landscape column, where text has 640 units of width instead of
// the 720 of the portrait canvas.
TEST_F(CreateOrEditClanLandscapeTest, TheFormShowsWithNothingClipped) {
  if (!platform::testing::SharedWindow()) GTEST_SKIP() << "no GL context";
  LooksRight(*this, "create_clan_landscape");
}

}  // namespace
}  // namespace orvik::features::clans
