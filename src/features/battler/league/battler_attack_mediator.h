// The attack screen of the card battler's league: the chosen opponent's defence locked on the server,
// shown party against attack party with every card's turn, the attacks left and their refill, the
// attack parties reordered and edited, and the attack that hands the battle to the battle client.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "features/battler/parties/battler_party_ui_item.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/battler/decks.h"
#include "model/events/event_groups.h"
#include "model/players/player_records.h"
#include "model/ratings/rating_records.h"

namespace orvik::config {
class IBattlerConfig;
class IPVPConfig;
class IRealmsConfig;
}  // namespace orvik::config
namespace orvik::framework {
class ICommandRunner;
}
namespace orvik::generic {
class IRoutine;
class IRoutineExecutor;
}  // namespace orvik::generic
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IBattlerClickerUIFormer;
class IDateTimeProvider;
class IDecksProfile;
class IUserProfile;
}  // namespace orvik::model
namespace orvik::net {
class IOnlineController;
class IRequestController;
}  // namespace orvik::net
namespace orvik::ui {
class ISpinner;
}

namespace orvik::features::battler {

class BattlerAttackPanel;
class BattlerPartySelector;
class BattlerUIMediator;
class BattlerUIView;

// Holds the state of one attack at a time. The click methods choose the opponent, Show opens the
// screen, and Hide resets it. It is Tracked so that callbacks given to other screens can notice
// when it is gone.
class BattlerAttackMediator final : public framework::IDependent, public generic::Tracked {
 public:
  DEPENDENCY(framework::INotifier<model::IBattlerEvent>, BattlerNotifier);
  DEPENDENCY(model::IUserProfile, UserProfile);
  DEPENDENCY(net::IOnlineController, OnlineController);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(framework::ICommandRunner, CommandRunner);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(config::IPVPConfig, PVPConfig);
  DEPENDENCY(config::IRealmsConfig, RealmsConfig);
  DEPENDENCY(ui::ISpinner, Spinner);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(model::IBattlerClickerUIFormer, BattlerClickerUIFormer);
  DEPENDENCY(BattlerPartySelector, PartySelector);
  DEPENDENCY(model::IDecksProfile, DecksProfile);

  // Not owned. It must be set before a training click, since the lock request is sent through its
  // BattlerReqs.
  BattlerUIMediator* MainMediator = nullptr;
  // Not owned; set and cleared by Please, and null while detached.
  BattlerUIView* MainView = nullptr;
  // The working copy that reordering changes; the stored deck stays as it is until OnAttackClick.
  std::optional<model::BattlerDeck> Deck;
  // Passed to CopyDeck by pointer when Show builds Deck, and later handed to the party editor, so
  // it belongs to the same snapshot as Deck.
  std::map<std::int32_t, std::int64_t> Units;
  // At most one of the two opponents is set, because each click resets the other.
  std::optional<model::BattlerRatingScore> RatingOpponent;
  std::optional<model::Player> TrainingOpponent;
  // Present only after a successful lock with a non-empty answer; both the rows and the editor
  // need it.
  std::optional<model::BattlerDeckParties> OpponentParties;
  // Set by a reorder or a confirmed edit, and makes the next attack save the parties first.
  bool AttackPartyChanged = false;

  // Called with true to attach the view and with false to detach it; either way the current
  // attack's data is dropped.
  void Please(BattlerUIView* mainView, bool subscribe);
  // True means only that the lock request was started. The screen opens later, if the server
  // returns parties.
  bool OnRatingAttackClick(const std::string& playerId);
  bool OnTrainingAtkClick(const model::Player& player);
  bool Show(bool resetScroll);
  void Hide();
  void StopRoutine();
  bool UpdateOpponent();
  bool UpdateAttackParties(bool resetScrollPosition);
  void UpdateAttacks();
  std::vector<BattlerPartyUIItemData> GetPartyDatas(const model::BattlerDeckParties& t,
                                                    const model::BattlerDeckParties& own);
  void ShufflePartyToBottom(std::int32_t index);
  void ShufflePartyToTop(std::int32_t index);
  void ShowHeroInfo(const std::optional<model::BattlerHeroUIInfo>& info, std::int64_t count);
  void OnEditPartyClick(std::int32_t index);
  void OnChangedParties();
  void OnBackParties();
  void OnAttackClick();
  void OnChangeAttackParties();
  void ShowShieldPopup();
  bool IsShown() const;

 private:
  BattlerAttackPanel* View() const;
  bool OwnView() const;
  void ClearData();
  void RestartRefresh();
  generic::Steps Refresh();
  generic::Steps LockRoutine(std::string playerId);
  generic::Steps AttackRoutine();
  void OnBattleShown() { _battleShown = true; }

  // The handle shared by RestartRefresh and StopRoutine, through which the running refresh is
  // replaced or ended.
  std::shared_ptr<generic::IRoutine> _refresh;
  // The stored deck before the attack's pre-save, put back when the save fails.
  std::optional<model::BattlerDeck> _before;
  // Lets the event handler signal AttackRoutine, which polls it once a frame while the battle
  // opens.
  bool _battleShown = false;
};

}  // namespace orvik::features::battler
