// The deck screen of the card battler's league: the player's defence and attack decks as party rows on
// two tabs, reordered, copied onto each other and edited in a working copy, saved to the server, the
// league entered, and the defence deck's shield raised.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>

#include "features/battler/parties/battler_party_ui_item.h"
#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"
#include "model/battler/battler_hero_ui_info.h"
#include "model/battler/decks.h"

namespace orvik::config {
class IBattlerConfig;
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
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
}
namespace orvik::ui {
class ISpinner;
}

namespace orvik::features::battler {

class BattlerPartySelector;
class BattlerPartiesPanel;
class BattlerUIMediator;
class BattlerUIView;

class BattlerDeckMediator final : public framework::IDependent, public generic::Tracked {
 public:
  using Action = std::function<void()>;

  DEPENDENCY(model::IDateTimeProvider, DateTimeProvider);
  DEPENDENCY(generic::IRoutineExecutor, RoutineExecutor);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(model::IDecksProfile, DecksProfile);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(model::IBattlerClickerUIFormer, BattlerClickerUIFormer);
  DEPENDENCY(BattlerPartySelector, PartySelector);
  DEPENDENCY(ui::ISpinner, Spinner);

  BattlerUIMediator* MainMediator = nullptr;
  BattlerUIView* MainView = nullptr;
  std::optional<model::BattlerDeck> Deck;
  std::map<std::int32_t, std::int64_t> Units;
  bool DefenseDeckChanged = false;
  bool AttackDeckChanged = false;
  bool IsAttackParty = true;
  Action OnClose;

  void Please(BattlerUIView* mainView, bool subscribe);
  // Opens on a fresh working copy of the stored deck; both sides count as changed when `changed`.
  void ShowParties(bool changed, Action onClose);
  void OnPartiesClick() { ShowParties(true, nullptr); }
  void OnRegisterClick();
  void UpdateParties(bool resetScrollPosition);
  std::vector<BattlerPartyUIItemData> GetPartyDatas(const model::BattlerDeckParties& t);
  void OnPartyDefenseTabClick();
  void OnPartyAttackTabClick();
  void ShufflePartyToBottom(std::int32_t index);
  void ShufflePartyToTop(std::int32_t index);
  void OnPartyCopyButtonClick(bool isDefenseToAttack);
  void OnEditPartyClick(std::int32_t index);
  void OnCardsAplyClick();
  void ShowHeroInfo(const std::optional<model::BattlerHeroUIInfo>& info, std::int64_t count);
  void OnSavePartiesClick();
  bool SaveParties();
  void OnPartySetDefenseClick();
  void SetupShield();
  void Hide();
  void StopRoutine();

 private:
  BattlerPartiesPanel* Panel() const;
  model::BattlerDeckParties& ShownSide();
  void MarkShownChanged();
  void RestartRefresh();
  generic::Steps Refresh();
  generic::Steps SaveRoutine();
  generic::Steps RegisterRoutine(bool spinner);
  generic::Steps ShieldRoutine();

  std::shared_ptr<generic::IRoutine> _refresh;
};

}  // namespace orvik::features::battler
