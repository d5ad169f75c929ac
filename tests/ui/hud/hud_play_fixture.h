// The game HUD over the real clicker rules, with every neighbour it reads played by a small fake.
#pragma once

#include <gtest/gtest.h>

#include "model/chat/chat_preview.h"

#include <filesystem>

#include <memory>
#include <optional>

#include "config/offers/offer_entry.h"
#include "config/pvp/pvp_items_config.h"
#include "config/realms/realms_config.h"
#include "core/support/clicker_world.h"
#include "engine/orientation/orientation.h"
#include "gui/sprites/sprite_sources.h"
#include "gui/widgets/display_formats.h"
#include "model/events/abilities_events.h"
#include "model/events/clicker_event_args.h"
#include "model/events/currency_events.h"
#include "model/events/offers_events.h"
#include "model/events/pvp_events.h"
#include "model/events/rating_events.h"
#include "model/obstacles/obstacle_models.h"
#include "model/offers/offers_helper.h"
#include "model/players/user_profile.h"
#include "model/pvp/expendables.h"
#include "platform/canvas/canvas_resources.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/canvas/theme_sprites.h"
#include "platform/host/headless_host.h"
#include "platform/render/color.h"
#include "platform/render/gl_fixture.h"
#include "platform/render/render_check.h"
#include "platform/render/renderer.h"
#include "platform/scene/node.h"
#include "platform/scene/world.h"
#include "platform/templates/template_library.h"
#include "ui/hud/game_hud_mediator.h"
#include "ui/hud/game_hud_view.h"
#include "ui/hud/hud_ability_timers.h"
#include "ui/hud/hud_timer_hp_bar.h"
#include "ui/hud/hud_widgets.h"
#include "ui/hud/info_panel_mediator.h"
#include "ui/hud/left_buttons.h"
#include "ui/hud/shortcuts/shortcuts_helper.h"
#include "ui/scene/fx_manager.h"
#include "ui/ui_components.h"

#include "../../model/mail/fixed_mailbox.h"
#include "generic/time/clock.h"
#include "model/loot/loot_profile.h"
#include "model/networking/chess_requests.h"
#include "model/networking/networking_params.h"
#include "model/offers/offers_ui.h"
#include "model/offers/server_offers.h"
#include "model/offers/server_offers_controller.h"
#include "model/players/account_link_hint.h"
#include "model/profiles/player_profiles.h"
#include "ui/support/ritual_fakes.h"
#include "ui/support/ui_fixture.h"

namespace orvik::ui::hud_testing {

// Takes the source tree from ORVIK_SOURCE_DIR, or the working directory when it is unset: /src
// gives /src/content, and no variable gives ./content.
inline std::filesystem::path ContentRoot() {
  const char* source = std::getenv("ORVIK_SOURCE_DIR");
  return std::filesystem::path(source ? source : ".") / "content";
}

// One ability whose state and timers the test sets.
class TestAbility final : public model::IActiveAbility {
 public:
  // The entry must not be null, as Entry, Duration and Cooldown read through it. Inside the
  // initializer the moved name is the parameter, not the member.
  explicit TestAbility(std::shared_ptr<const config::AbilityEntry> entry) : entry(std::move(entry)) {}
  const config::AbilityEntry& Entry() const override { return *entry; }
  bool Locked() const override { return false; }
  // State and active timer are independent plain values: setting one does not move the other, and
  // no frame counts the timer down.
  model::AbilityState State() const override { return state; }
  bool Doubled() const override { return false; }
  double Duration() const override { return entry->Duration; }
  double Cooldown() const override { return entry->Cooldown; }
  double ActiveTimer() const override { return active; }
  double CooldownTimer() const override { return 0; }

  std::shared_ptr<const config::AbilityEntry> entry;
  model::AbilityState state = model::AbilityState::Default;
  double active = 0;
};

// The player's abilities as the HUD reads them: a gold boost of 30 s.
class TestAbilities final : public model::IAbilitiesController, public IAbilitiesUIMediator {
 public:
  // Both interfaces answer from the one ability below, so the controller's view and the UI
  // mediator's view of it cannot disagree.
  bool DoubleEffectActivated() const override { return false; }
  config::AbilityType LastUsed() const override { return config::AbilityType::Undefined; }
  generic::DateTime LastAscensionTime() const override { return {}; }
  void UseExpendable(config::PVPExpendableType) override {}
  // The interface hands out a mutable pointer from a const method, hence the cast. It is sound as
  // long as the object itself is not const, as in the fixture. Types other than the gold boost
  // give null.
  model::IActiveAbility* operator[](config::AbilityType type) const override {
    return type == gold.Entry().Type ? const_cast<TestAbility*>(&gold) : nullptr;
  }
  std::vector<model::IActiveAbility*> Abilities() const override { return {const_cast<TestAbility*>(&gold)}; }

  float NormalizedPanelPosition() const override { return panel; }
  float panel = 0;
  void ShowAscendTheWorldDialogue(bool, bool) override {}
  // Built from the same entry and ability that operator[] exposes, so a state set on gold shows in
  // the next info asked for.
  std::optional<model::AbilityInfo> GetAbilityInfo(config::AbilityType type) const override {
    if (type != gold.Entry().Type) return std::nullopt;
    return model::AbilityInfo(gold.entry, gold);
  }

  // The entry has a duration of 30 and a cooldown of 3600, which TestAbility passes on as they
  // are.
  TestAbility gold{std::make_shared<config::AbilityEntry>(config::AbilityType::GoldIncrease, "ABILITY_4",
                                                          "ABILITY_4_D", "ability_4", 30.0F, 3600.0F, 2,
                                                          false, true)};
};

// The shortcut bar's decisions: the ascension shortcut only, glowing once the test asks for it.
class TestShortcuts final : public IShortcutsHelper {
 public:
  // Computed from the flag on each call: nothing before the test sets ascend, then one glowing
  // entry. UpdateShortcuts announces nothing, so a change is seen when the HUD next asks.
  ShortcutStates Recalculate() const override {
    if (!ascend) return {};
    return {{ShortcutButtonType::Ascend, ShortcutButtonState::Glow}};
  }
  // Clicks are written down in order and have no effect on the states.
  void Click(ShortcutButtonType type) override { clicked.push_back(type); }
  void UpdateShortcuts() override {}
  bool ascend = false;
  std::vector<ShortcutButtonType> clicked;
};

// The world effects of versus fights, as far as the HUD starts and stops them.
class TestFX final : public scene::IFXManager {
 public:
  void PlayTapFX(generic::Pair<float>, model::TapType, config::Element, generic::Quad) override {}
  // Holds whatever node the HUD registered, without owning it, so a test can check where the loot
  // trail would end.
  platform::Node* LootTrailTarget() const override { return target; }
  void SetLootTrailTarget(platform::Node* node) override { target = node; }
  void Initialize(const std::vector<config::Element>&, float) override {}
  void Clear() override {}
  void Toggle(bool) override {}
  void PlayCoinsFX(int, platform::Node&) override {}
  void PlayLootFX(platform::Node&) override {}
  void PlayBottlesFX(int, platform::Node&) override {}
  // The list is a history: StopPvpEffects raises its own counter and removes nothing, so starts
  // and stops can be checked apart.
  void PlayPvpEffect(model::PVPAbilityProcType type) override { played.push_back(type); }
  void StopPvpEffects() override { ++stops; }
  platform::Node* target = nullptr;
  std::vector<model::PVPAbilityProcType> played;
  int stops = 0;
};

// Two expendables, a bomb held three times and a time bonus cooling down.
class TestExpendables final : public model::IExpandableController, public config::IPVPItemsConfig {
 public:
  // Fills the list with the bomb first and the time bonus second, the order in which Expendables
  // returns them.
  TestExpendables() {
    for (auto type : {config::PVPExpendableType::Bomb, config::PVPExpendableType::AddTime}) {
      auto entry = std::make_shared<config::PVPExpendableEntry>();
      entry->EffectType = type;
      entries.push_back(entry);
    }
  }
  // Only the bomb can be enabled, and only while some are left. The time bonus stays disabled
  // although its count is 1, which gives the HUD a held but unusable item.
  bool IsExpendableEnabled(config::PVPExpendableType type) const override {
    return type == config::PVPExpendableType::Bomb && bombs > 0;
  }
  generic::Quad ExpendableCount(config::PVPExpendableType type) const override {
    return generic::Quad(type == config::PVPExpendableType::Bomb ? bombs : 1);
  }
  // Every use is recorded, but only bombs are spent: three uses take the count from 3 to 0, and
  // IsExpendableEnabled then turns false.
  void UseExpendable(config::PVPExpendableType type) override {
    used.push_back(type);
    if (type == config::PVPExpendableType::Bomb) --bombs;
  }
  // A fixed value, since Update does nothing here: the time bonus cools down for the whole test
  // and the bomb never does.
  double GetExpendableTimer(config::PVPExpendableType type) const override {
    return type == config::PVPExpendableType::AddTime ? 0.5 : 0;
  }
  void Activate(model::IVersusLoop*, model::IVersusOpponentController*, std::function<void(float)>) override {
  }
  bool Deactivate() override { return false; }
  void Update(float) override {}

  // The lookups by id and by type find nothing; the entries can be reached through Expendables
  // alone.
  std::shared_ptr<const config::PVPItemEntry> operator[](int32_t) const override { return nullptr; }
  std::shared_ptr<const config::PVPExpendableEntry> operator[](config::PVPExpendableType) const override {
    return nullptr;
  }
  std::shared_ptr<const config::PVPExpendableEntry> FindExpendable(int32_t) const override { return nullptr; }
  std::vector<std::shared_ptr<const config::PVPExpendableEntry>> Expendables() const override {
    return entries;
  }
  std::vector<std::shared_ptr<const config::PVPItemEntry>> Items() const override { return {}; }

  std::vector<std::shared_ptr<const config::PVPExpendableEntry>> entries;
  int bombs = 3;
  std::vector<config::PVPExpendableType> used;
};

// One damage bonus offer, 7, with an icon; and realms whose players' places show unless hidden.
class TestOffersAndRealms final : public model::IOffersHelper, public config::IRealmsConfig {
 public:
  // The test fills this list itself. It is separate from GetInfo, which knows offer 7 even while
  // the list is empty.
  std::vector<model::OfferInfo> GetActive() const override { return active; }
  // Makes a new entry and info on each call, so two results for offer 7 are equal in content but
  // not in address; compare ids, not pointers.
  std::shared_ptr<const model::OfferInfo> GetInfo(std::int32_t id) const override {
    if (id != 7) return nullptr;
    auto entry = std::make_shared<config::OfferEntry>();
    entry->ID = 7;
    entry->Type = config::OfferType::DpsBonus;
    entry->BonusIcon = "offer_bonus_dps";
    auto info = std::make_shared<model::OfferInfo>();
    info->Entry = entry;
    return info;
  }
  // The bonus needs both the damage type and the flag, giving offer 7 with 60; any other question
  // gets the pair of zeros. Both branches must be the same pair type for the conditional to
  // compile.
  std::pair<std::int32_t, double> GetCurrentBonus(config::OfferType type) const override {
    return type == config::OfferType::DpsBonus && bonus ? std::pair<std::int32_t, double>{7, 60}
                                                        : std::pair{0, 0.0};
  }
  // Here and in FindBankOffer, -1 takes the place of an offer id.
  std::int32_t GetNextBonusOffer(std::int32_t, config::OfferType) const override { return -1; }
  float GetOfferProb(config::OfferType) const override { return 0; }
  std::int32_t FindBankOffer(bool) const override { return -1; }
  bool CheckConditions(std::int32_t id) const override { return id == 7; }
  std::int32_t GetAvailableAdsCount() const override { return 0; }
  // The realm id is ignored: every realm gets a default config with just the location flag set
  // from the test.
  config::RealmConfig GetConfig(std::int32_t) const override {
    config::RealmConfig realm;
    realm.ShowLocation = showLocation;
    return realm;
  }
  bool CanSwitchRealmFrom(std::int32_t) const override { return false; }
  bool bonus = false;
  bool showLocation = true;
  std::vector<model::OfferInfo> active;
};

// What the HUD's ways out read of mail, the server's offers, the autochess queue and account linking,
// with the offers screen it prepares.
// A chat preview that writes down what the HUD asks of it; the factory keeps the log and the strip.
class TestChatPreviews final : public model::IChatPreviewFactory {
 public:
  // Writes into its factory and keeps little itself, so a test can read the log, strip and
  // callback without holding the preview. The factory must therefore outlive each preview it made.
  class Preview final : public model::IChatPreview {
   public:
    explicit Preview(TestChatPreviews& owner) : _owner(owner) {}
    bool PreviewEnabled() const override { return _enabled; }
    // Changes the flag without a log entry; only activating, deactivating and refreshing are
    // logged.
    void SetPreviewEnabled(bool enabled) override { _enabled = enabled; }
    void SetPreview(platform::Node* strip, std::function<void()> openChat) override {
      _owner.strip = strip;
      _owner.openChat = std::move(openChat);
    }
    void ActivatePreview() override { _owner.log.push_back("on"); }
    void DeactivatePreview() override { _owner.log.push_back("off"); }
    void Refresh(model::ChatUpdate) override { _owner.log.push_back("refresh"); }

   private:
    TestChatPreviews& _owner;
    bool _enabled = false;
  };
  std::unique_ptr<model::IChatPreview> CreateChatPreview() override {
    // Counts the creations, which is how a test sees whether the HUD kept its preview or asked for
    // another.
    ++made;
    return std::make_unique<Preview>(*this);
  }
  int made = 0;
  std::vector<std::string> log;
  platform::Node* strip = nullptr;
  std::function<void()> openChat;
};

// One object behind five interfaces, so that a test sets mail, offers, chess token and account
// link in one place. The unread mail flag comes from the mailbox base.
class TestNavigation final : public model::testing::FixedMailbox,
                             public model::IServerOffersController,
                             public model::IOffersUIMediator,
                             public model::INetworkingChessRequests,
                             public model::IAccountLinkHint {
 public:
  // Returns the member itself, not a copy, so the reference holds only while this object lives and
  // shows later changes to the list.
  const std::vector<std::shared_ptr<model::IRealServerOfferDto>>& GetOffers() const override {
    return offers;
  }
  std::vector<std::shared_ptr<model::LegacyServerOfferDto>> GetLegacyLots() const override { return {}; }
  std::shared_ptr<const config::BankItemPriceInfo> GetStorePrice(const std::string&) const override {
    return nullptr;
  }
  bool PurchasingOffer() const override { return false; }
  // Records the offers that the HUD prepares for the offers screen, in order.
  void SetupOffer(std::shared_ptr<const model::OfferInfo> info) override { setUp.push_back(info); }
  const std::optional<std::string>& ChessTokenId() const override { return chessToken; }
  // Drops the token whatever the argument says, so the next ChessTokenId is empty.
  void ClearToken(bool) override { chessToken.reset(); }
  // Has three answers: linked, not linked, or none yet. The last is the default, so no reminder
  // appears unless a test sets a value.
  std::optional<bool> AccountLinked() const override { return linked; }
  void ShowHint() override { ++hints; }

  // A server offer of that id, until the date given, with so many tickets.
  static std::shared_ptr<model::IRealServerOfferDto> Offer(std::string id,
                                                           std::optional<generic::DateTime> till,
                                                           std::int32_t tickets = 0) {
    // Only the id, the end and the tickets vary; the kind is the same for every offer made here. A
    // missing end date is allowed, and tickets default to 0, so a test asks for a claimable offer
    // by passing a count.
    model::RealServerOfferDto data;
    data.Id = std::move(id);
    data.ActiveTill = till;
    data.TicketCount = tickets;
    return std::make_shared<model::BottlesOfferDto>(model::ServerOfferKind::Bottles, data, "OFFER",
                                                    config::LootType::Bottle, 1);
  }

  std::vector<std::shared_ptr<model::IRealServerOfferDto>> offers;
  std::vector<std::shared_ptr<const model::OfferInfo>> setUp;
  std::optional<std::string> chessToken;
  std::optional<bool> linked;
  int hints = 0;
};

// The clicker's gameplay controller seen in another mode, or held, as the test chooses.
class ModeOverride final : public model::IGameplayController {
 public:
  // Keeps a reference, so the wrapped controller must outlive this one.
  explicit ModeOverride(model::IGameplayController& inner) : inner(inner) {}
  bool IsBossLevel() const override { return inner.IsBossLevel(); }
  model::GameMode CurrentMode() const override { return mode; }
  // Answers from the local flag, while ToggleInteraction and ResetInteraction go on to the wrapped
  // controller. Toggling therefore does not change what this returns; the test sets enabled
  // directly.
  bool Enabled() const override { return enabled; }
  bool Scrolling() const override { return inner.Scrolling(); }
  void SetScrolling(bool value) override { inner.SetScrolling(value); }
  void ToggleInteraction(bool enable, const void* owner) override { inner.ToggleInteraction(enable, owner); }
  void ResetInteraction() override { inner.ResetInteraction(); }
  void OnGamePaused(bool paused) override { inner.OnGamePaused(paused); }
  // The switches and the surrender do nothing, so the mode stays what the test chose even if the
  // HUD asks for another.
  void SwitchToClicker(bool) override {}
  void SwitchToPVP(model::PVPReason) override {}
  void SwitchToCustomGame(std::shared_ptr<const model::IWorldMapEventEntry>, std::int32_t, bool) override {}
  void SwitchToDailyBoss(std::shared_ptr<const model::IWorldMapEventEntry>, std::int32_t) override {}
  void SwitchToArena(std::int32_t) override {}
  void SwitchToRatingBoss(std::int32_t) override {}
  void SurrenderCurrentFight() override {}
  model::IGameplayController& inner;
  model::GameMode mode = model::GameMode::Clicker;
  bool enabled = true;
};

// Builds the real HUD and info panel from their templates, wires both mediators to the clicker
// rules and the fakes, and leaves them running when the test body starts. Tests drive it through
// events, fake values and taps, then let frames pass before checking.
class HudPlayTest : public ::testing::Test {
 protected:
  // Landscape unless a derived fixture passes false, which turns the screen to 720 by 1280 and
  // picks the portrait templates.
  explicit HudPlayTest(bool landscape = true)
      : landscape(landscape), host(landscape ? glm::ivec2{1280, 720} : glm::ivec2{720, 1280}) {
    InstallUiComponents();
    engine::OR::Setup(host.ScreenSize().x, host.ScreenSize().y, "");
    library = std::make_unique<platform::TemplateLibrary>(host.GetWorld(), ContentRoot());
    library->LoadTheme();
    // These are expectations because the fatal assertions of GoogleTest cannot be used in a
    // constructor. A failed load is reported and the set-up goes on.
    EXPECT_TRUE(platform::LoadCanvasTheme(*library, platform::CanvasResources::Shared()));
    EXPECT_TRUE(gui::SpriteSources::Load(ContentRoot()).Ok());
    // Portrait adds a suffix to both template names, so the HUD comes from
    // hud/game_hud_view_portrait and the panel from hud/info_panel_view_portrait.
    std::string suffix = landscape ? "" : "_portrait";
    // Puts both views on one canvas whose reference size equals the screen size. The ids given
    // here begin the node paths that tests look up, such as hud/_chessIndicator.
    library->AddSource("test/hud_canvas",
                       std::string("<Canvas anchor=\"stretch\"><CanvasScaler reference=\"") +
                           (landscape ? "1280, 720" : "720, 1280") + "\"/><Use template=\"hud/game_hud_view" +
                           suffix + "\" id=\"hud\"/><Use template=\"hud/info_panel_view" + suffix +
                           "\" id=\"info\"/></Canvas>");
    host.GetWorld().CreateScene("UI");
    root = &library->Instantiate("test/hud_canvas", nullptr);
    // Inactive nodes are searched too, so the view is found even if its template starts hidden.
    // Views are initialized before their mediators receive them.
    view = root->GetComponentInChildren<GameHUDView>(platform::Search::IncludeInactive);
    view->Initialize();
    info = root->GetComponentInChildren<InfoPanelView>(platform::Search::IncludeInactive);
    info->Initialize();

    // The mediator reaches its neighbours through plain pointers that it does not own, so they are
    // all set before Initialize.
    mediator.GlobalNotifier = &world.h.globalEvents;
    mediator.UINotifier = &world.ui;
    mediator.GameplayNotifier = &world.h.gameplayEvents;
    mediator.ClickerNotifier = &world.clicker;
    mediator.AbilitiesNotifier = &world.abilities;
    mediator.PVPNotifier = &pvp;
    mediator.OffersNotifier = &offers;
    mediator.RatingNotifier = &ratings;
    mediator.FXManager = &fx;
    // The same fake answers for offers and realms, as expendables does for its config and
    // controller and nav for five neighbours below. Each assignment converts to the interface that
    // pointer needs.
    mediator.OffersHelper = &offersAndRealms;
    mediator.RealmsConfig = &offersAndRealms;
    mediator.UserProfile = &user;
    mediator.PVPItemsConfig = &expendables;
    mediator.ExpandableController = &expendables;
    mediator.BankNotifier = &bank;
    mediator.LootNotifier = &world.h.lootEvents;
    mediator.NetworkingNotifier = &networking;
    mediator.ServerOfferNotifier = &serverOffers;
    mediator.ScreenManager = &screens;
    mediator.Spinner = &spinner;
    mediator.MailController = &nav;
    mediator.ServerOffers = &nav;
    mediator.OffersUIMediator = &nav;
    mediator.LootProfile = &lootProfile;
    mediator.PlayerProfile = &player;
    mediator.NetworkingChessRequests = &nav;
    mediator.NetworkingParams = &params;
    mediator.AccountLinkHint = &nav;
    mediator.Clock = &clock;
    // The version that an announced update is compared with; it is set before the mediator starts
    // to read it.
    params.BuildVersion = "120";
    mediator.SettingsNotifier = &world.settingsEvents;
    mediator.GameplayHelper = &world.gameplayHelper;
    mediator.GlobalConfig = &world.h.global;
    mediator.GameplayParams = &world.h.params;
    mediator.GameplayController = &world.gameplay;
    mediator.RoutineExecutor = &world.h.runner;
    mediator.AbilitiesUIMediator = &abilities;
    mediator.AbilitiesController = &abilities;
    mediator.ClickerStats = &world.h.stats;
    mediator.GameSettings = &world.settings;
    mediator.ProgressProfile = &world.progress;
    mediator.ClickerController = &world.controller;
    mediator.ShortcutsHelper = &shortcuts;
    mediator.ChatPreviews = &chats;
    mediator.Initialize({static_cast<BaseView*>(view)});
    // The info panel listens to several of the same notifiers as the HUD, so one event sent by a
    // test can reach both.
    panel.GlobalNotifier = &world.h.globalEvents;
    panel.UINotifier = &world.ui;
    panel.ClickerNotifier = &world.clicker;
    panel.GameplayNotifier = &world.h.gameplayEvents;
    panel.CurrencyNotifier = &world.h.currency;
    panel.OffersNotifier = &offers;
    panel.SettingsNotifier = &world.settingsEvents;
    panel.LootNotifier = &world.h.lootEvents;
    panel.ClickerStats = &world.h.stats;
    panel.GameplayController = &world.gameplay;
    panel.LootHelper = &world.h.lootHelper;
    panel.Initialize({static_cast<BaseView*>(info)});
    // The rules start after both mediators are initialized, so that they are listening when the
    // first events go out. Two frames then let the views settle.
    world.Start();
    Frames(2);
  }
  // Both mediators are removed while the notifiers, views and fakes still exist; the members are
  // destroyed only after this body.
  ~HudPlayTest() override {
    panel.Remove();
    mediator.Remove();
  }

  void Frames(int count) {
    // Each step runs the host first and the rules after it, so what the rules change in one step
    // is met by the host in the next. That is why many tests allow two frames. Sixty steps make
    // one second for the rules.
    for (int i = 0; i < count; ++i) {
      host.RunFrames(1);
      world.Frame(1.0 / 60.0);
    }
  }
  std::string Text(const char* id) const {
    // Returns the first label whose node has that name, hidden ones included, so a text found here
    // does not prove that it is visible. A missing label gives a fixed marker, which makes a
    // comparison fail instead of crashing.
    for (auto* label : root->GetComponentsInChildren<platform::Label>(platform::Search::IncludeInactive))
      if (label->OwnerNode().Name() == id) return std::string(label->Text());
    return "<none>";
  }
  // Taps the middle of the scene once, then lets a tenth of a second pass.
  void TapScene() {
    // Each layout has its own point, in pixels of its screen: 900 of 1280 across in landscape, 360
    // of 720 in portrait. Seven frames are about 0.117 s.
    host.Tap(landscape ? glm::vec2{900, 360} : glm::vec2{360, 700});
    Frames(7);
  }

  bool landscape;
  // Members are destroyed from the last to the first, so the rules, the notifiers and the fakes
  // declared here outlive the two mediators that point to them. Keep that order when adding a
  // neighbour.
  core::testing::ClickerWorld world;
  framework::Notifier<model::IOffersEvent> offers;
  platform::HeadlessHost host;
  // Created in the constructor body, after the components are installed. It works on the host's
  // world, so it is declared after the host and destroyed before it.
  std::unique_ptr<platform::TemplateLibrary> library;
  // Root, view and info are plain pointers into the instantiated canvas; they are set in the
  // constructor and not freed here.
  platform::Node* root = nullptr;
  GameHUDView* view = nullptr;
  TestAbilities abilities;
  TestShortcuts shortcuts;
  TestFX fx;
  TestExpendables expendables;
  TestOffersAndRealms offersAndRealms;
  model::UserProfile user;
  TestNavigation nav;
  TestChatPreviews chats;
  testing::RecordingScreens screens;
  testing::FakeSpinner spinner;
  model::LootProfile lootProfile;
  model::PlayerProfile player;
  model::NetworkingParams params;
  // Starts at a fixed moment, so that times left can be worked out exactly in tests.
  generic::VirtualClock clock{generic::DateTime(2026, 3, 2, 12, 0)};
  framework::Notifier<model::IBankEvent> bank;
  framework::Notifier<model::INetworkingEvent> networking;
  framework::Notifier<model::IServerOfferEvent> serverOffers;
  framework::Notifier<model::IPVPEvent> pvp;
  framework::Notifier<model::IRatingEvent> ratings;
  // Declared after the notifiers and fakes it is wired to, and so destroyed before them.
  GameHUDMediator mediator;
  InfoPanelView* info = nullptr;
  InfoPanelMediator panel;
};

}  // namespace orvik::ui::hud_testing
