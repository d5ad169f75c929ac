/*
 * Drives the full chat screen: ClanChatUIMediator opens and closes the view and lends it to a
 * ChatMainMediator, which handles the cards' actions and the ways to other screens. A tap on a
 * card reaches MainAction as a message id, which is looked up in the list and handled by the
 * card's style; siege cards go on to ChatSiegeHelper, whose answer returns to OnSiegeJoinResult.
 * View is the state they share: it is set before Activate and cleared only after Deactivate.
 * Callbacks that may come late test a life token before they touch the mediator.
 */
#include "features/chat/screen/clan_chat_ui_mediator.h"

#include <algorithm>
#include <limits>

#include "engine/orientation/orientation.h"

#include "config/science/science_entries.h"
#include "config/science/sciences_config.h"
#include "core/recipes/recipe_controller.h"
#include "features/battler/commands/arena_battle_commands.h"
#include "features/battler/requests/battler_requests.h"
#include "features/chat/screen/chat_siege_helper.h"
#include "features/chat/ui/chat_panel_animator.h"
#include "features/chat/ui/chat_panels.h"
#include "features/craft/craft_cells.h"
#include "features/craft/craft_display.h"
#include "framework/container/factory_container.h"
#include "framework/core/facade.h"
#include "generic/text/string_extensions.h"
#include "localization/localization_interface.h"
#include "model/clans/science_screens.h"
#include "model/events/craft_events.h"
#include "model/events/mail_events.h"
#include "model/events/networking_events.h"
#include "model/events/ui_events.h"
#include "model/heroes/heroes_info_helper.h"
#include "model/loot/loot_describer.h"
#include "model/players/user_profile.h"
#include "model/profiles/progress_profile_interface.h"
#include "model/stats/analytics.h"
#include "net/requests/request_controller.h"
#include "platform/templates/fields.h"
#include "ui/hud/hud_animated_button.h"
#include "ui/hud/hud_mediator_interfaces.h"
#include "ui/popups/info_popup.h"
#include "ui/popups/message_popup.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/view_mediators.h"

namespace orvik::features::chat {

using model::ViewType;

// Both popups start hidden, whatever state the template left them in, and either may be absent.
void ChatUIView::OnInitialize() {
  if (ui::ChatConfirmPopup* popup = _confirmPopup.Get()) popup->ToggleVisibility(false);
  if (craft::RecipeInfoWidget* recipe = _recipePopup.Get()) recipe->Hide();
}

// Hides the popups on opening and on closing alike, so a box left open does not come back with the
// next showing.
void ChatUIView::OnToggle(bool isActive) {
  ui::InteractableView::OnToggle(isActive);
  if (ui::ChatConfirmPopup* popup = _confirmPopup.Get()) popup->ToggleVisibility(false);
  if (craft::RecipeInfoWidget* recipe = _recipePopup.Get()) recipe->Hide();
}

// The last four parts may be missing, so their accessors can return null and callers test them. A
// missing animator also changes how the chat closes, which PleaseComponents decides.
void ChatUIView::Describe(platform::Fields<ChatUIView>& f) {
  f.Required("_scroller", &ChatUIView::_scroller)
      .Required("_toggles", &ChatUIView::_toggles)
      .Required("_bottom", &ChatUIView::_bottom)
      .Required("_info", &ChatUIView::_info)
      .Optional("_online", &ChatUIView::_online)
      .Optional("_animator", &ChatUIView::_animator)
      .Optional("_confirmPopup", &ChatUIView::_confirmPopup)
      .Optional("_recipePopup", &ChatUIView::_recipePopup);
}

// The helper exists from the start but has no services until OnInjected builds it up.
ChatMainMediator::ChatMainMediator() : _siegeHelper(std::make_unique<ChatSiegeHelper>()) {}
// Defined here, where ChatSiegeHelper is a complete type, because unique_ptr needs that to delete
// it.
ChatMainMediator::~ChatMainMediator() = default;

void ChatMainMediator::OnInjected() {
  ChatBaseMediator::OnInjected();
  FactoryContainer->BuildUp(*_siegeHelper);
}

// This accessor and those below give null while no view is set, so their results are tested before
// use.
ChatScroller* ChatMainMediator::Scroller() const { return View ? View->Scroller() : nullptr; }
ChatTogglesPanel* ChatMainMediator::Toggles() const { return View ? View->Toggles() : nullptr; }
ChatBottom* ChatMainMediator::Bottom() const { return View ? View->Bottom() : nullptr; }
ChatInfoPanel* ChatMainMediator::Info() const { return View ? View->Info() : nullptr; }
ChatPanelAnimator* ChatMainMediator::Animator() const { return View ? View->Animator() : nullptr; }
ChatOnlineComponent* ChatMainMediator::Online() const { return View ? View->Online() : nullptr; }
ui::ChatConfirmPopup* ChatMainMediator::ConfirmPopup() const { return View ? View->ConfirmPopup() : nullptr; }

// A disabled left panel means that the chat may not lead to other screens. Most card actions and
// buttons depend on this test.
bool ChatMainMediator::Navigation() const {
  return ScreenManager->GetLeftPanelState() != model::LeftPanelState::Disabled;
}

// Tells whether the game has a screen of this type, so that no action is offered that would open a
// missing one.
bool ChatMainMediator::Built(ViewType type) const { return Screens->Contains(type); }

bool ChatMainMediator::ClanButtonEnabled() const { return Navigation() && Built(ViewType::ClanProfileView); }

// The clan test comes first because ClanId() is dereferenced below and holds nothing for a player
// without a clan.
void ChatMainMediator::SelfClanClicked() {
  if (!model::HasClan(*UserProfile)) return;
  if (ChatScroller* scroller = Scroller()) scroller->HidePopups();
  ScreenManager->ClearHistory(ViewType::ClansMenuView);
  ScreenManager->OpenPanelByView(ViewType::ClanProfileView, *UserProfile->ClanId(), true, true);
}

// The conditions are shared objects that may outlive the mediator. They are evaluated when asked,
// not when made, so they follow changes of clan, level and panel state.
std::shared_ptr<ChatInteractionConditions> ChatMainMediator::CreateConditions() {
  auto conditions = std::make_shared<ChatInteractionConditions>();
  auto life = Life();
  // Wraps a test so that it answers false once the mediator is gone; the && keeps the test from
  // running on a dead object.
  auto guarded = [life](auto test) { return [life, test]() { return life.IsAlive() && test(); }; };
  conditions->AllowMessagePopup = guarded([this] { return AllowMessagePopup(); });
  conditions->AllowClanSearchOrCreate =
      guarded([this] { return Navigation() && !model::HasClan(*UserProfile); });
  conditions->AllowScienceInfoPopup =
      guarded([this] { return Navigation() && model::HasClan(*UserProfile); });
  conditions->AllowHeroInfoPopup = guarded([this] { return Navigation(); });
  conditions->AllowSpecialMessages = guarded([this] { return AllowSpecialMessages(); });
  // Level 80 is the first that passes: 79 > 79 is false. The lair siege below opens at 800 in the
  // same way.
  conditions->AllowJoinBossSiege = guarded([this] {
    return Navigation() && Built(ViewType::BossSiege) && ProgressProfile->MaxReachedLevel() > 79;
  });
  // The realm's places open from their cards for a member of a clan, each where its screen is built.
  conditions->AllowClanMineAction =
      guarded([this] { return Navigation() && model::HasClan(*UserProfile) && Built(ViewType::ClanMine); });
  conditions->AllowDarkCastleAction =
      guarded([this] { return Navigation() && model::HasClan(*UserProfile) && Built(ViewType::Castles); });
  conditions->AllowRoyalHuntAction =
      guarded([this] { return Navigation() && model::HasClan(*UserProfile) && Built(ViewType::RoyalHunt); });
  conditions->AllowLearnRecipe = guarded([this] { return Navigation() && model::HasClan(*UserProfile); });
  conditions->AllowJoinLairSiege = guarded([this] {
    return Navigation() && Built(ViewType::LairSiege) && ProgressProfile->MaxReachedLevel() > 799;
  });
  return conditions;
}

// The click handlers get a message id and look the player up at that moment, so no pointer into
// the list is kept between showing the popup and the tap.
std::shared_ptr<ChatMessageActionUIData> ChatMainMediator::CreateChatPopupActions() {
  auto actions = std::make_shared<ChatMessageActionUIData>();
  auto life = Life();
  actions->AllowInfoClick = [this, life] {
    return life.IsAlive() && Navigation() && Built(ViewType::ClanPlayerProfileView);
  };
  // A computer-controlled sender cannot be written to, so the button is refused for it even where
  // the letter screen exists.
  actions->AllowMessageClick = [this, life](const ChatMessagePlayerUIData& player) {
    return life.IsAlive() && Navigation() && !player.IsNpc && Built(ViewType::SendLetterView);
  };
  actions->AllowIgnoreClick = [this, life](const ChatMessagePlayerUIData& player) {
    return life.IsAlive() && AllowIgnoreClick(&player);
  };
  actions->OnInfoClick = [this, life](const model::ChatMessageId& id) {
    if (life.IsAlive()) OnInfoClick(id);
  };
  actions->OnMessageClick = [this, life](const model::ChatMessageId& id) {
    if (life.IsAlive()) OnWriteMsgClick(id);
  };
  actions->OnIgnoreClick = [this, life](const model::ChatMessageId& id) {
    if (life.IsAlive()) OnIgnoreButtonClick(id);
  };
  return actions;
}

// Called with true to attach and false to detach. Both calls must find the same components, which
// is why the view has to stay set until the detaching is done.
void ChatMainMediator::PleaseComponents(bool subscribe) {
  ChatBaseMediator::PleaseComponents(subscribe);
  if (ChatInfoPanel* info = Info()) {
    // Needed only on attaching, as the set of built screens decides it and not the subscription.
    if (subscribe) info->SetCreateShown(Built(ViewType::CreateOrEditClanView));
    info->OnCreateClan.Please(subscribe, this, &ChatMainMediator::OnInfoCreateButtonClick);
    info->OnSearchClan.Please(subscribe, this, &ChatMainMediator::OnInfoSearchButtonClick);
  }
  // A chat that slides closes once it is out of sight; the base makes its close button start the slide.
  if (ChatBottom* bottom = Bottom(); bottom != nullptr && Animator() == nullptr)
    bottom->OnClose.Please(subscribe, this, &ChatMainMediator::OnClose);
  if (ChatScroller* scroller = Scroller()) {
    scroller->MainAction.Please(subscribe, this, &ChatMainMediator::MainAction);
    scroller->RecipeIngredientAction.Please(subscribe, this, &ChatMainMediator::OnRecipeIngredient);
  }
  CraftNotifier->Please<model::CraftEvents::RecipesLoaded>(subscribe, this,
                                                           &ChatMainMediator::OnRecipesLoaded);
}

// The recipe popup is prepared after the shared activation; without a view or a popup this step is
// skipped.
void ChatMainMediator::Activate() {
  ChatBaseMediator::Activate();
  if (craft::RecipeInfoWidget* popup = View ? View->RecipePopup() : nullptr) popup->Init();
}

// Recipe cards may look different once the recipes are known, so the items are updated, without
// moving the reader to the bottom.
void ChatMainMediator::OnRecipesLoaded() { UpdateItems(ScrollToBottomBehaviour::Never, false, true); }

void ChatMainMediator::OnRecipeIngredient(RecipeActionData touched) {
  ShowRecipeIngredientHint(touched.LootId);
}

void ChatMainMediator::ShowRecipeIngredientHint(std::int32_t lootId) {
  LootDescriber->ShowLootHintPopup(lootId, true, false);
}

// Receives the answer to LearnRecipe. An empty answer, or one that comes after the screen has
// closed, changes nothing.
void ChatMainMediator::MergeRecipe(std::optional<config::RecipeData> data) {
  if (!data || View == nullptr) return;
  // The controller learns the recipe before the craft screen is reopened below, so that the screen
  // can read it from there.
  RecipeController->UpdateRecipe(*data);
  std::shared_ptr<craft::RecipeUIItemData> item = CraftUIHelper->Convert(*data, false);
  if (!item) return;
  // An open craft screen is opened again, so that it lists the new recipe.
  if (ScreenManager->ViewActive(ViewType::CraftView)) {
    ScreenManager->HideView(ViewType::CraftView);
    ScreenManager->OpenPanelByView(ViewType::CraftView);
  }
  if (craft::RecipeInfoWidget* popup = View->RecipePopup()) {
    popup->Show();
    // The popup keeps this callback, so it carries a life token of its own.
    popup->SetData(*item, [this, life = Life()](std::int32_t lootId) {
      if (life.IsAlive()) ShowRecipeIngredientHint(lootId);
    });
  }
  UpdateItems(ScrollToBottomBehaviour::Never, false, true);
}

// Carries out the tap on a card. The card is found again by its id among the messages now shown,
// so a tap on one that has left the list does nothing.
void ChatMainMediator::MainAction(model::ChatMessageId id) {
  ChatScroller* scroller = Scroller();
  if (!IsActive() || scroller == nullptr) return;
  // Points into the scroller's list and is valid only while that list stands; values needed after
  // leaving the chat must be copied first.
  const ChatMessageBaseUIData* item = nullptr;
  for (const ChatData& shown : scroller->Messages())
    if (shown && shown->Id == id) item = shown.get();
  if (item == nullptr) return;
  // Siege cards are handled before the switch; OnBossSiegeClick then tells a boss siege from a
  // lair siege by Subtype.
  if (item->Style() == ChatMessageStyle::BossSiege) {
    const auto* siege = dynamic_cast<const ChatMessageSiegeUIData*>(item);
    if (siege != nullptr && !generic::IsBlank(siege->SiegeId)) OnBossSiegeClick(*siege);
    return;
  }
  switch (item->Style()) {
    case ChatMessageStyle::HeroActivated:
    case ChatMessageStyle::ScienceCompleted: {
      const auto* card = dynamic_cast<const ChatMessageWithIconUIData*>(item);
      // Zero and negative ids name nothing that could be opened.
      if (card == nullptr || card->DataId <= 0) return;
      // The id is wider than the popups accept, so it is capped and not cut: 3000000000 becomes
      // 2147483647, where plain narrowing would give a negative number.
      const auto id = static_cast<std::int32_t>(
          std::min<std::int64_t>(card->DataId, std::numeric_limits<std::int32_t>::max()));
      if (item->Style() == ChatMessageStyle::ScienceCompleted) {
        OpenScienceNodeView(id);
      } else if (auto* heroes = FactoryContainer->TryResolve<model::IHeroesInfoHelper>()) {
        // Reached only if the container knows the helper; otherwise the tap does nothing.
        heroes->ShowHeroInfoPopup(id, false);
      }
      return;
    }
    case ChatMessageStyle::Recipe: {
      const auto* recipe = dynamic_cast<const ChatMessageRecipeUIData*>(item);
      if (recipe == nullptr || generic::IsBlank(recipe->RecipeId)) return;
      // The answer may come after the chat is gone, hence the life token in the callback.
      ChatController->LearnRecipe(recipe->RecipeId,
                                  [this, life = Life()](std::optional<config::RecipeData> learnt) {
                                    if (life.IsAlive()) MergeRecipe(std::move(learnt));
                                  });
      return;
    }
    case ChatMessageStyle::ClanMine:
      // The target depends on the layout: the HUD in landscape, the world map otherwise. The
      // screen is opened before the notification, so that the popup finds it in place.
      LeaveFor(engine::OR::Landscape() ? ViewType::GameHUDView : ViewType::WorldMapUIView);
      UINotifier->Notify<model::UIEvents::ShowEntityPopup>(model::MissionId::Default());
      return;
    case ChatMessageStyle::DarkCastle:
      LeaveFor(ViewType::GameHUDView);
      ScreenManager->ShowPopup(ViewType::Castles);
      return;
    case ChatMessageStyle::RoyalHunt:
    case ChatMessageStyle::Pomodoro:
    case ChatMessageStyle::Goblins:
    case ChatMessageStyle::Humans:
    case ChatMessageStyle::Undead:
    case ChatMessageStyle::Elves:
    case ChatMessageStyle::Darks:
    case ChatMessageStyle::Aino: {
      // The lair is copied out before the chat goes, which empties its list.
      std::optional<model::MissionId> lair;
      // Hunt and invasion cards are different types that each carry a lair. If the card is
      // neither, lair stays empty and the tap leads to the HUD without opening a realm.
      if (const auto* hunt = dynamic_cast<const ChatMessageRoyalHuntUIData*>(item)) lair = hunt->LairId;
      if (const auto* invasion = dynamic_cast<const ChatMessageInvasionUIData*>(item))
        lair = invasion->LairId;
      LeaveFor(ViewType::GameHUDView);
      if (lair) UINotifier->Notify<model::UIEvents::ShowRoyalHuntRealmView>(*lair);
      return;
    }
    default:
      break;
  }
  // A shared battle is the one style handled after the switch, which it leaves through the default
  // branch.
  if (item->Style() == ChatMessageStyle::BattlerSharedBattle) {
    const auto* share = dynamic_cast<const ChatMessageBtlShareUIData*>(item);
    if (share == nullptr || !share->BattleData) return;
    // The routine takes both ids by value, so they live in its own frame and do not depend on the
    // card while the request runs.
    RoutineExecutor->StartRoutine(ShowBattlerBtlRoutine(share->BattleData->Id, share->SenderId));
  }
}

// Fetches a shared battle from the server and starts its replay, waiting frame by frame for the
// reply.
generic::Steps ChatMainMediator::ShowBattlerBtlRoutine(std::string battleId, std::string userId) {
  auto life = Life();
  auto task = BattlerReqs->RequestBattle(userId, battleId);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
  while (!task->IsDone) co_yield generic::NextFrame();
  // The replay is dropped if the chat was closed meanwhile. Result is tested twice because it is
  // an optional that may itself hold a null pointer.
  if (!life.IsAlive() || View == nullptr || !task->Success() || !task->Result || !*task->Result) co_return;
  auto replay = std::make_shared<battler::SwitchToBattlerCommand>(*task->Result, true);
  CommandRunner->ExecuteCommand(*replay);
}

// Adjusts a siege card before it enters the list. Only the card's data is changed; the message
// itself stays as received.
void ChatMainMediator::OnBeforeAddItem(const model::ChatMessage& message, ChatMessageBaseUIData& data) {
  auto* siege = dynamic_cast<ChatMessageSiegeUIData*>(&data);
  if (siege == nullptr || generic::IsBlank(siege->SiegeId)) return;
  const bool boss = message.Type == model::ChatMessageType::BossSiege;
  if (!boss && message.Type != model::ChatMessageType::LairSiege) return;
  // Boss and lair sieges are remembered apart, so the message type picks the map to search.
  const auto& over = boss ? _siegeHelper->BossSieges : _siegeHelper->LairSieges;
  // A siege learnt to be over shows as ended.
  if (auto found = over.find(siege->SiegeId);
      found != over.end() && found->second == generic::DateTime::MinValue())
    siege->ExpiresAt = generic::DateTime::MinValue();
}

// Starts the join for a siege card. A card with neither of the two subtypes sends nothing.
void ChatMainMediator::OnBossSiegeClick(const ChatMessageSiegeUIData& siege) {
  // A newcomer to the clan gets an explanation instead, before any click is tracked or any request
  // sent.
  if (UserProfile->CurrentPlayer().ClanNewbie) {
    auto args = std::make_shared<ui::InfoPopupArgs>();
    args->Title = Localization->Get("BOSS_SIEGE_NOVICE_JOIN_TITLE");
    args->Info = Localization->Get("BOSS_SIEGE_NOVICE_JOIN_TEXT");
    PopupManager->ShowPopup<ui::InfoPopup>(args);
    return;
  }
  if (siege.Subtype == ChatSiegesMessageType::Siege) {
    generic::Json props = generic::Json::MakeObject();
    props.Set("name", "share_boss_siege");
    model::analytics::TrackEvent("btn_click", props, AnalyticsTrackers);
  }
  // The join is answered after a server round trip, so both callbacks test this token before they
  // call back.
  auto life = Life();
  if (siege.Subtype == ChatSiegesMessageType::Lair) {
    _siegeHelper->TryJoinSiegeImpl(siege.SiegeId, false, [this, life](ChatSiegeHelper::JoinResult result) {
      if (life.IsAlive()) OnLairSiegeJoinResult(static_cast<std::int32_t>(result));
    });
  } else if (siege.Subtype == ChatSiegesMessageType::Siege) {
    _siegeHelper->TryJoinSiegeImpl(siege.SiegeId, true, [this, life](ChatSiegeHelper::JoinResult result) {
      if (life.IsAlive()) OnBossSiegeJoinResult(static_cast<std::int32_t>(result));
    });
  }
}

// The card carries only the science's id, while the screen also wants its tree, so the tree is
// looked up first. An unknown science ends here.
void ChatMainMediator::OpenScienceNodeView(std::int32_t scienceId) {
  auto tree = SciencesConfig->FindTree(scienceId);
  if (!tree) return;
  // The clan's science screens may not be part of this game; without them the card does nothing.
  if (auto* trees = FactoryContainer->TryResolve<model::IClanScienceTreeUIMediator>())
    trees->OpenClanScienceNodeView(tree->ID, scienceId, true);
}

void ChatMainMediator::OnLairSiegeJoinResult(std::int32_t result) { OnSiegeJoinResult(result, false); }

void ChatMainMediator::OnBossSiegeJoinResult(std::int32_t result) { OnSiegeJoinResult(result, true); }

// Shared ending of both kinds of join. Success leaves the chat for the siege screen; a refusal the
// player should know about shows a message and updates the list.
void ChatMainMediator::OnSiegeJoinResult(std::int32_t result, bool siegeBoss) {
  using JoinResult = ChatSiegeHelper::JoinResult;
  const char* message = nullptr;
  switch (static_cast<JoinResult>(result)) {
    case JoinResult::SUCCESS:
    // An empty deck takes the same way as success. On success the helper has already given the
    // siege to the siege mediator, so the screen opened here has it.
    case JoinResult::EMPTY_DECK:
      if (View == nullptr) return;
      ScreenManager->HideView(ViewType::ClanChatView, false);
      ScreenManager->OpenPanelByView(siegeBoss ? ViewType::BossSiege : ViewType::LairSiege, {}, true, true);
      return;
    case JoinResult::USER_OVERFLOW:
      message = "BOSS_SIEGE_USER_OVERFLOW";
      break;
    case JoinResult::SIEGE_OVERFLOW:
      message = "BOSS_SIEGE_SIEGE_OVERFLOW";
      break;
    case JoinResult::SIEGE_FINISHED:
      message = "BOSS_SIEGE_ATTACK_FINISHED_HINT";
      break;
    // A validation error, which covers a failed request and a lost connection, ends here without a
    // message and leaves the cards alone.
    default:
      return;
  }
  ui::ShowMessagePopup(*PopupManager, Localization->Get(message));
  // The helper may just have marked this siege as over, and the update lets OnBeforeAddItem show
  // its card as ended.
  UpdateItems(ScrollToBottomBehaviour::Never, false, true);
}

// Hides the chat before the target opens. Afterwards the card that was tapped must not be read any
// more.
void ChatMainMediator::LeaveFor(ViewType screen) {
  ScreenManager->HideView(ViewType::ClanChatView, true);
  ScreenManager->OpenPanelByView(screen, "", true, true);
}

// With an animator, this is where closing ends: the slide finishes first and only then does the
// screen go.
void ChatMainMediator::OnViewHidden() { OnClose(); }

void ChatMainMediator::OnClose() {
  // A close that arrives when the view is already gone does nothing.
  if (!View) return;
  // The fight comes back with the chat gone: in the tall layout the chat had hidden the HUD.
  ScreenManager->HideView(ViewType::ClanChatView, true);
  ScreenManager->OpenPanelByView(ViewType::GameHUDView, "", true, true);
}

// Opens the profile of a message's sender; a message with no player to be found is ignored.
void ChatMainMediator::OnInfoClick(const model::ChatMessageId& id) {
  const ChatMessagePlayerUIData* player = TakePlayer(id);
  if (player == nullptr) return;
  // Copied before the popups are hidden, so that the id no longer depends on the data the player
  // pointer refers to.
  const std::string playerId = player->Id;
  if (ChatScroller* scroller = Scroller()) scroller->HidePopups();
  ScreenManager->ClearHistory(ViewType::ClansMenuView);
  ScreenManager->OpenPanelByView(ViewType::ClanPlayerProfileView, playerId, true, true);
}

void ChatMainMediator::OnWriteMsgClick(const model::ChatMessageId& id) {
  const ChatMessagePlayerUIData* player = TakePlayer(id);
  if (player == nullptr) return;
  auto letter = std::make_shared<model::ShowSendLetterCommandDto>();
  // The letter takes its own copy of the id before the popups are hidden on the next line.
  letter->Recipients = {player->Id};
  if (ChatScroller* scroller = Scroller()) scroller->HidePopups();
  UINotifier->Notify<model::UIEvents::ShowSendLetterView>(
      std::shared_ptr<const model::ShowSendLetterCommandDto>(letter));
}

// The conditions are tested again at the tap, since the player may have joined a clan after the
// notice was shown.
void ChatMainMediator::OnInfoSearchButtonClick() {
  if (!Navigation() || model::HasClan(*UserProfile)) return;
  UINotifier->Notify<model::UIEvents::TryToJoinNewbieClan>(ViewType::ClanProfileView);
}

// Also tests that the screen exists, although the button is hidden without it.
void ChatMainMediator::OnInfoCreateButtonClick() {
  if (!Navigation() || model::HasClan(*UserProfile) || !Built(ViewType::CreateOrEditClanView)) return;
  ScreenManager->OpenPanelByView(ViewType::CreateOrEditClanView, {}, true, true);
  // Set after the panel is opened, so that the left panel is visible beside the clan form.
  ScreenManager->SetLeftPanelState(model::LeftPanelState::Visible);
}

// The inner mediator is made once and serves each opening of the screen. The clan events stay
// subscribed between openings, so their handlers test for a view.
void ClanChatUIMediator::OnInjected() {
  _main = std::make_unique<ChatMainMediator>();
  FactoryContainer->BuildUp(*_main);
  NetworkingNotifier->Please<model::NetworkingEvents::PlayerLeftClan>(true, this,
                                                                      &ClanChatUIMediator::OnPlayerLeftClan);
  NetworkingNotifier->Please<model::NetworkingEvents::PlayerJoinedClan>(
      true, this, &ClanChatUIMediator::OnPlayerJoinedClan);
  // Founding a clan has the same effect on the chat as joining one, so both events share a
  // handler.
  NetworkingNotifier->Please<model::NetworkingEvents::PlayerCreatedClan>(
      true, this, &ClanChatUIMediator::OnPlayerJoinedClan);
}

// Removes exactly the subscriptions made in OnInjected; the inner mediator is deactivated before
// it is destroyed.
void ClanChatUIMediator::OnDispose() {
  NetworkingNotifier->Please<model::NetworkingEvents::PlayerLeftClan>(false, this,
                                                                      &ClanChatUIMediator::OnPlayerLeftClan);
  NetworkingNotifier->Please<model::NetworkingEvents::PlayerJoinedClan>(
      false, this, &ClanChatUIMediator::OnPlayerJoinedClan);
  NetworkingNotifier->Please<model::NetworkingEvents::PlayerCreatedClan>(
      false, this, &ClanChatUIMediator::OnPlayerJoinedClan);
  if (_main) _main->Deactivate();
  _main.reset();
}

void ClanChatUIMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  // Has to precede Activate, because the inner mediator reaches its components through this
  // pointer.
  _main->View = View.Get();
  _main->Activate();
  // The HUD's small strip is hidden while the full chat is open; Remove brings it back.
  GameHUDMediator->ToggleChatPreview(false);
  // The HUD's strip comes back as the chat starts to slide out.
  if (ChatPanelAnimator* animator = View->Animator())
    animator->OnHideStarted.Please(true, this, &ClanChatUIMediator::ActivatePreview);
}

void ClanChatUIMediator::ActivatePreview() { GameHUDMediator->ToggleChatPreview(true); }

// The order matters: the animator is released while the view still exists, the inner mediator is
// deactivated while it can still reach the components, and only then is the view removed.
void ClanChatUIMediator::Remove() {
  if (View) {
    if (ChatPanelAnimator* animator = View->Animator())
      animator->OnHideStarted.Please(false, this, &ClanChatUIMediator::ActivatePreview);
  }
  if (_main) {
    _main->Deactivate();
    _main->View = nullptr;
  }
  // Repeated here for a chat that goes without a slide, where ActivatePreview was not called.
  GameHUDMediator->ToggleChatPreview(true);
  RemoveView();
}

// A closed chat has no texts to renew, so the inner mediator is told only while a view exists.
void ClanChatUIMediator::OnLanguageUpdated(std::string language) {
  ui::BaseMediator<ChatUIView>::OnLanguageUpdated(std::move(language));
  if (View && _main) _main->UpdateTexts();
}

// The clan channel no longer belongs to this player, so an open chat moves to the common one.
void ClanChatUIMediator::OnPlayerLeftClan() {
  if (View && _main) _main->SwitchToChat(model::ChatType::Common, true);
}

// The clan passed in is not used, so a null one makes no difference; a closed chat ignores the
// event.
void ClanChatUIMediator::OnPlayerJoinedClan(model::IClan*) {
  if (View && _main) _main->SwitchToChat(model::ChatType::Clan, true);
}

}  // namespace orvik::features::chat
