// The deck editor of the card battler's league: one party of a deck side edited in a copy, with the
// turn of every card, the facing opponent party on the attack screen, and the cards the player may put
// in, strongest first. Nothing reaches the caller's side before apply.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>

#include "framework/container/dependent.h"
#include "generic/lifetime/tracked.h"
#include "model/battler/battler_hero_ui_info.h"
#include "model/battler/decks.h"

namespace orvik::config {
class IBattlerConfig;
class IHeroesConfig;
class ILootConfig;
}  // namespace orvik::config
namespace orvik::localization {
class ILocalization;
}
namespace orvik::model {
class IBattlerClickerUIFormer;
class IHeroesProfile;
class ILootDescriber;
}  // namespace orvik::model

namespace orvik::features::battler {

class BattlerPartySelector;
class BattlerUIMediator;
class BattlerUIView;

class BattlerEditorMediator final : public framework::IDependent, public generic::Tracked {
 public:
  using Action = std::function<void()>;
  using Counts = std::map<std::int32_t, std::int64_t>;

  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(model::IBattlerClickerUIFormer, BattlerClickerUIFormer);
  DEPENDENCY(BattlerPartySelector, PartySelector);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(model::IHeroesProfile, HeroesProfile);

  BattlerUIMediator* MainMediator = nullptr;
  BattlerUIView* MainView = nullptr;
  std::int32_t SelectedPartyIndex = -1;
  std::optional<model::BattlerDeckParty> SelectedParty;
  // The side the party belongs to: the caller's working list, written on apply.
  model::BattlerDeckParties* OriginalParties = nullptr;
  std::optional<model::BattlerDeckParty> OpponentParty;
  // The attack side's starting unit counts; none for the defence side.
  std::optional<Counts> Units;
  Action ApplyAction, HideAction;
  std::int32_t SelectedHeroId = -1;

  void Please(BattlerUIView* mainView, bool subscribe);
  void Show(std::int32_t index, model::BattlerDeckParties& parties, model::BattlerDeckParty party,
            std::optional<model::BattlerDeckParty> opponentParty, Action apply, Action close,
            std::optional<Counts> units);
  void UpdateCards(bool resetPosition);
  // The count of each card in the side's other parties.
  Counts UsedCards() const;
  void OnSelectedCardClick(std::int32_t index);
  void OnCardClick(model::BattlerHeroUIInfo info);
  void OnOpponentCardClick(model::BattlerHeroUIInfo info);
  void OnAddHeroApplyClick(std::int64_t count);
  void OnRuneClick(std::int32_t index, std::int32_t id);
  void OnCardsApplyClick();
  void OnCardsCancelClick();
  void Hide();
  bool IsShown() const { return SelectedParty.has_value(); }

 private:
  void ClearData();
  void OnAddHeroClose();
};

}  // namespace orvik::features::battler
