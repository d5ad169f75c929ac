// The decks of a siege screen: the saved deck chosen for attacks is edited in a working copy on the
// league's card panels, and saving it selects it, moves its units out of the stock and sends it; a save
// the server refuses is told and taken back, the stored decks and the stock as they stood before it.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "features/battler/parties/battler_party_selector.h"
#include "framework/container/dependent.h"
#include "framework/events/notifier.h"
#include "generic/lifetime/tracked.h"
#include "model/battler/battler_party_card_data.h"
#include "model/battler/decks.h"
#include "model/battler/siege_serialization.h"
#include "model/events/event_groups.h"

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
class IDecksProfile;
class IHeroesProfile;
class ILootDescriber;
class ILootHelper;
struct BattlerHeroUIInfo;
}  // namespace orvik::model
namespace orvik::net {
class IRequestController;
class RequestTask;
}  // namespace orvik::net

namespace orvik::features::sieges {

class INetworkingSiegeRequests;
class ISiegeUIMediator;
class ISiegeUIView;

class SiegeDecksMediator : public framework::IDependent, public generic::Tracked {
 public:
  using Party = battler::BattlerPartySelector::Party;
  using Counts = battler::BattlerPartySelector::Counts;
  // How the decks were opened.
  static constexpr std::int32_t ModeClosed = -1, ModeFromList = 1, ModeFromAttack = 2, ModeWithCallback = 3;

  DEPENDENCY(model::IHeroesProfile, HeroesProfile);
  DEPENDENCY(config::IHeroesConfig, HeroesConfig);
  DEPENDENCY(model::IDecksProfile, DecksProfile);
  DEPENDENCY(config::IBattlerConfig, BattlerConfig);
  DEPENDENCY(config::ILootConfig, LootConfig);
  DEPENDENCY(model::ILootHelper, LootHelper);
  DEPENDENCY(model::ILootDescriber, LootDescriber);
  DEPENDENCY(INetworkingSiegeRequests, SiegeRequests);
  DEPENDENCY(net::IRequestController, RequestController);
  DEPENDENCY(model::IBattlerClickerUIFormer, BattlerClickerUIFormer);
  DEPENDENCY(battler::BattlerPartySelector, BattlerPartySelector);
  DEPENDENCY(localization::ILocalization, Localization);
  DEPENDENCY(framework::INotifier<model::INetworkingEvent>, NetworkingNotifier);

  explicit SiegeDecksMediator(ISiegeUIMediator* baseMediator);
  ~SiegeDecksMediator() override;

  void OnInjected() override {}

  void Please(ISiegeUIView* view, bool subscribe);
  void ShowFromList();
  void ShowFromAttack();
  void Show(std::function<void()> callback);
  void Hide();
  // The selected deck's marker on every panel that shows one.
  void UpdateDeckIndex();

  virtual std::int32_t DeckSize() const;
  bool IsShown() const { return _isShown; }
  std::int32_t Mode() const { return _mode; }
  const std::optional<model::BattlerDeckParty>& EditParty() const { return _editParty; }
  bool PartyChanged() const { return _partyChanged; }
  std::int32_t CurrentCardsTab() const { return _currentCardsTab; }

  void OnTabClick(std::int32_t tab);
  void OnCardClick(model::BattlerHeroUIInfo info);
  void OnAddCardApply(std::int32_t id, std::int64_t count);
  void OnSelectedCardClick(std::int32_t index);
  void OnCardsCancelClick();
  void OnCardsApplyClick();

 protected:
  virtual const model::BattlerDeckParties* GetParties() const;
  virtual std::int32_t GetCurrentIndex() const;
  // Stores the party as the kind's selected deck; true while the server holds no squads yet.
  virtual bool Update(const model::BattlerDeckParty& party, std::int32_t index);
  // The kind's save of a deck, none when it has nowhere to go.
  virtual std::shared_ptr<net::RequestTask> SaveRequest(const model::SiegeDeckSerializationData& deck,
                                                        bool justCreated);
  // The kind's stored decks, and the same put back as they stood.
  virtual const model::BossSiegeParties* StoredDecks() const;
  virtual void RestoreDecks(const model::BossSiegeParties& decks);
  virtual battler::BattlerPartySelector::Mode EliteMode() const {
    return battler::BattlerPartySelector::Mode::Siege;
  }
  virtual battler::BattlerPartySelector::CardFilter GetCardsFilter() const;

  ISiegeUIMediator* BaseMediator = nullptr;
  ISiegeUIView* View = nullptr;

 private:
  void ShowCurrent();
  model::BattlerDeckParty OriginalParty() const;
  void StoreWorkingCopy();
  void UpdateCards(bool resetPosition);
  void UpdateTabs();
  Counts LootCounts(const std::vector<std::optional<model::BattlerPartyCardData>>& cards) const;
  void MoveUnitCards(const Party& cards, bool add);
  void SendSave(const model::SiegeDeckSerializationData& deck, bool justCreated,
                model::BossSiegeParties before, Party original, Party saved);
  void TakeBackSave(const model::BossSiegeParties& before, const Party& original, const Party& saved);
  void OnAddCardClose();
  void OnRuneClick(std::int32_t index, std::int32_t id);

  std::optional<model::BattlerDeckParty> _editParty;
  bool _partyChanged = false;
  std::int32_t _currentCardsTab = 0;
  bool _isShown = false;
  std::int32_t _mode = ModeClosed;
  std::string _siegeId;
  std::function<void()> _callback;
};

}  // namespace orvik::features::sieges
