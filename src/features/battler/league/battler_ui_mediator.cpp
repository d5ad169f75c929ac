/*
 * Runs the battler screen as a whole and ties its seven area mediators together. After injection
 * each area gets a pointer back to this class, through which it reaches its neighbours. Opening
 * checks whose screen it is, subscribes the areas to the view, hides them and starts the ratings
 * update, passing along what to open next; Remove undoes this. The viewed user and the two flags
 * have to be set before Initialize and are cleared by Remove. Saving a deck also settles its units
 * with the wallet.
 */
#include "features/battler/league/battler_ui_mediator.h"

#include "config/battler/battler_config.h"
#include "config/heroes/battler_hero_entry.h"
#include "features/battler/decks/battler_deck_helper.h"
#include "features/battler/league/battler_attack_panel.h"
#include "features/battler/league/battler_parties_panel.h"
#include "framework/container/factory_container.h"
#include "model/battler/decks_profile.h"
#include "model/loot/loot_helper.h"
#include "model/players/user_profile.h"
#include "model/realm/realms_controller.h"
#include "ui/battler/rating_panel.h"
#include "ui/screens/screen_manager_interface.h"
#include "ui/screens/spinner_interface.h"

namespace orvik::features::battler {

// False until a viewed user is set, and again after Remove has cleared it.
bool BattlerUIMediator::OwnView() const {
  return _viewingUser && UserProfile && _viewingUser->ID == UserProfile->Id();
}

void BattlerUIMediator::OnInjected() {
  // The back pointers are set before BuildUp, so they are already in place for whatever building
  // an area sets off.
  RatingMediator.MainMediator = this;
  RulesMediator.MainMediator = this;
  RewardsMediator.MainMediator = this;
  AttackMediator.MainMediator = this;
  DeckMediator.MainMediator = this;
  EditorMediator.MainMediator = this;
  HistoryMediator.MainMediator = this;
  // The callback holds a reference that is checked on each use, not a bare this; when the mediator
  // is gone it returns false.
  generic::Ref<BattlerUIMediator> self(this);
  RatingAttack = [self](const std::string& id) {
    auto* main = self.Get();
    return main && main->AttackMediator.OnRatingAttackClick(id);
  };
  if (FactoryContainer) {
    FactoryContainer->BuildUp(RatingMediator);
    FactoryContainer->BuildUp(RulesMediator);
    FactoryContainer->BuildUp(RewardsMediator);
    FactoryContainer->BuildUp(AttackMediator);
    FactoryContainer->BuildUp(DeckMediator);
    FactoryContainer->BuildUp(EditorMediator);
    FactoryContainer->BuildUp(HistoryMediator);
  }
}

void BattlerUIMediator::Initialize(const std::vector<std::any>& initParams) {
  const model::Player& player = UserProfile->CurrentPlayer();
  // With no user chosen beforehand, the screen opens on the player's own data.
  if (!_viewingUser) _viewingUser = player;
  const bool own = _viewingUser->ID == UserProfile->Id();
  // Another player's screen opens only for the battle log or a training battle. If the realm has
  // no leagues it is closed in every case, the player's own included.
  if (!(own || _showBattlesLog || _showForTrainingBtl) ||
      !RealmsController->LeaguesEnabled(UserProfile->RealmId())) {
    ScreenManager->HideView(model::ViewType::Battler);
    return;
  }
  if (!InitializeView(initParams)) return;
  // Subscribing comes before the Hide calls below, since it hands the areas their view; the rules
  // and rewards mediators, for instance, hide nothing without one.
  Please(true);
  Init();
  View->UpdateLeagues(BattlerConfig->GetAllLeagues());
  if (auto* message = View->Message()) message->Hide();
  RatingMediator.Hide();
  RulesMediator.Hide();
  RewardsMediator.Hide();
  AttackMediator.Hide();
  DeckMediator.Hide();
  EditorMediator.Hide();
  HistoryMediator.Hide();
  std::function<void()> followUp;
  // The log wins if both flags are set. With neither set the follow-up stays empty.
  if (_showBattlesLog)
    followUp = [self = generic::Ref<BattlerUIMediator>(this)] {
      if (auto* main = self.Get()) main->HistoryMediator.Show();
    };
  else if (_showForTrainingBtl)
    followUp = [self = generic::Ref<BattlerUIMediator>(this)] {
      // Remove clears the viewed user, so a follow-up that runs after the screen has closed must
      // check for it before using it.
      if (auto* main = self.Get(); main && main->_viewingUser)
        main->AttackMediator.OnTrainingAtkClick(*main->_viewingUser);
    };
  RatingMediator.StartUpdateRatings(std::move(followUp));
}

// The body runs once in the mediator's life, as Remove leaves the flag set. The view is used
// unchecked, so this may be called only after InitializeView has succeeded.
void BattlerUIMediator::Init() {
  if (_initialized) return;
  _initialized = true;
  if (auto* parties = View->PartiesPanel()) parties->InitParties(BattlerConfig->PartiesCount());
  if (auto* attack = View->AttackPanel()) attack->InitParties(BattlerConfig->PartiesCount());
  View->InitLeagues(static_cast<int>(BattlerConfig->GetAllLeagues().size()));
  RatingMediator.Init();
}

void BattlerUIMediator::Remove() {
  _viewingUser.reset();
  _showBattlesLog = false;
  _showForTrainingBtl = false;
  // Unsubscribing has to come before RemoveView, because the panels to unsubscribe from are
  // reached through the view.
  Please(false);
  RemoveView();
  if (Spinner) {
    // The spinner is switched by owner, so each one listed has to release it separately; one call
    // would not cover the others.
    Spinner->Toggle(false, this);
    Spinner->Toggle(false, &RatingMediator);
    Spinner->Toggle(false, &AttackMediator);
    Spinner->Toggle(false, &DeckMediator);
    Spinner->Toggle(false, &EditorMediator);
    Spinner->Toggle(false, &HistoryMediator);
  }
}

// The areas are called even when there is no view, so that on unsubscribing they still let go of
// the one they stored.
void BattlerUIMediator::Please(bool subscribe) {
  BattlerUIView* view = View.Get();
  if (view)
    if (auto* panel = view->RatingPanel())
      panel->BackClick.Please(subscribe, this, &BattlerUIMediator::OnCloseClick);
  RatingMediator.Please(view, subscribe);
  RulesMediator.Please(view, subscribe);
  RewardsMediator.Please(view, subscribe);
  AttackMediator.Please(view, subscribe);
  DeckMediator.Please(view, subscribe);
  EditorMediator.Please(view, subscribe);
  HistoryMediator.Please(view, subscribe);
}

void BattlerUIMediator::OnCloseClick() { ScreenManager->OpenPanelByView(model::ViewType::GameHUDView); }

// Without a message box nothing is shown and neither action is kept. An empty action is simply not
// subscribed.
void BattlerUIMediator::ShowActionPopup(const std::string& title, const std::string& text, Action onOkClick,
                                        Action onCancelClick, bool cancelButtonVisible) {
  BattlerUIView* view = View.Get();
  BattlerUIMessage* message = view ? view->Message() : nullptr;
  if (!message) return;
  message->Show(title, text, cancelButtonVisible);
  if (onOkClick)
    message->OkClicked.Subscribe(generic::Enevt<>::Callback::Closure(this, std::move(onOkClick)));
  if (onCancelClick)
    message->CancelClicked.Subscribe(generic::Enevt<>::Callback::Closure(this, std::move(onCancelClick)));
}

// The old parties must be read before RestoreBattler replaces them. Giving back first lets the
// same units be used again: with 10 stored and 12 in the new deck, the wallet gains 10 and then
// loses 12, so only 2 more are needed.
void BattlerUIMediator::PreSaveParties(const model::BattlerDeck& deck) {
  ApplyPartiesLoot(DecksProfile->Battler().AttackParties, true);
  ApplyPartiesLoot(deck.AttackParties, false);
  const model::BattlerDeck copy = BattlerDeckHelper::CopyDeck(deck, *BattlerConfig, nullptr);
  DecksProfile->RestoreBattler(&copy);
}

// Only cards of the Unit type move, under their loot id and by their count. A party of one unit
// card with count 3, one empty slot and one card of another type makes a single move of 3. Both
// passes of PreSaveParties skip by the same tests, so what was taken can be given back.
void BattlerUIMediator::ApplyPartiesLoot(const model::BattlerDeckParties& parties, bool add) {
  for (const model::BattlerDeckParty& party : parties)
    for (const std::optional<model::BattlerCardData>& card : party.Cards) {
      if (!card) continue;
      // A card the content no longer knows holds nothing of the wallet.
      std::shared_ptr<const config::BattlerHeroEntry> entry = BattlerConfig->TryHeroEntry(card->Id);
      if (!entry || entry->Type != battle_engine::CardType::Unit) continue;
      LootHelper->MoveUnits(entry->LootID, add, generic::Quad(card->Count));
    }
}

}  // namespace orvik::features::battler
