// What the siege screens share: the view contract through which the sub-screens reach their panels
// (a screen without a panel answers null), the owner contract through which they reach their
// siblings (null where a screen has no such sub-screen), and the interfaces other features call to
// open a boss, lair or labyrinth screen on something.
#pragma once

#include <cstdint>
#include <memory>

#include "model/missions/mission_id.h"

namespace orvik::model {
struct SiegeFullData;
}
namespace orvik::ui {
class RatingPanel;
}
namespace orvik::features::battler {
class BattlerAddCardPanel;
class BattlerCardsPanel;
class BattlerRatingRewardsPanel;
class BattlerRatingRulesPanel;
}  // namespace orvik::features::battler

namespace orvik::features::sieges {

class BossSiegeBuyItemsPopup;
class BossSiegeFindPersonalPopup;
class BossSiegeRestorePopup;
class BossSiegeTabsWidget;
class BossSiegesWidget;
class SiegeDeckButtonWidget;
class SiegesAttackWidget;

class SiegeAttackMediator;
class SiegeBankMediator;
class SiegeDecksMediator;
class SiegeIntervalMediator;
class SiegeListMediator;
class SiegeRatingsMediator;
class SiegeRestoringMediator;
class SiegeRulesMediator;

class ISiegeUIView {
 public:
  virtual ~ISiegeUIView() = default;
  virtual ui::RatingPanel* RatingPanel() const = 0;
  virtual battler::BattlerRatingRulesPanel* RatingRulesPanel() const = 0;
  virtual battler::BattlerRatingRewardsPanel* RatingRewardsPanel() const = 0;
  virtual battler::BattlerCardsPanel* CardsPanel() const = 0;
  virtual battler::BattlerAddCardPanel* AddCardPanel() const = 0;
  virtual BossSiegeFindPersonalPopup* FindPersonalBossPopup() const = 0;
  virtual BossSiegeBuyItemsPopup* BuyItemsPopup() const = 0;
  virtual BossSiegesWidget* SiegesWidget() const = 0;
  virtual SiegesAttackWidget* AttackWidget() const = 0;
  virtual BossSiegeRestorePopup* RestorePopup() const = 0;
  virtual BossSiegeTabsWidget* TabsWidget() const = 0;
  virtual SiegeDeckButtonWidget* DeckButtonWidget() const = 0;
  // The rewards by place under the rating's rows, where the screen has room for them; none elsewhere.
  virtual battler::BattlerRatingRewardsPanel* PlaceRewardsPanel() const { return nullptr; }
  // Raises the rating's rows above the rewards by place while they show, and lets them down again.
  virtual void SetPlaceRewardsShown(bool /*shown*/) {}
};

class ISiegeUIMediator {
 public:
  virtual ~ISiegeUIMediator() = default;
  virtual SiegeBankMediator* BankMediator() = 0;
  virtual SiegeRatingsMediator* RatingsMediator() = 0;
  virtual SiegeDecksMediator* DecksMediator() = 0;
  virtual SiegeRestoringMediator* RestoringMediator() = 0;
  virtual SiegeAttackMediator* AttackMediator() = 0;
  virtual SiegeListMediator* ListMediator() = 0;
  virtual SiegeRulesMediator* RulesMediator() = 0;
  virtual SiegeIntervalMediator* IntervalMediator() = 0;
};

class IBossSiegeUIMediator {
 public:
  virtual ~IBossSiegeUIMediator() = default;
  virtual bool ShowListMode() const = 0;
  virtual void SetShowListMode(bool value) = 0;
  // Only while the screen is closed, and only when no siege waits already.
  virtual void SetRequestedSiege(std::shared_ptr<const model::SiegeFullData> data) = 0;
  virtual void ShowSiegeList() = 0;
};

class ILairSiegeUIMediator {
 public:
  virtual ~ILairSiegeUIMediator() = default;
  virtual bool ShowListMode() const = 0;
  virtual void SetShowListMode(bool value) = 0;
  virtual void SetRequestedSiege(std::shared_ptr<const model::SiegeFullData> data) = 0;
  // The lair the screen was opened from; the default when it was not.
  virtual const model::MissionId& Lair() const = 0;
  virtual void SetLair(model::MissionId value) = 0;
};

// What the royal hunt screen keeps between openings: the realm page shown for the player's realm,
// and a lair to open on its bosses.
class IRoyalHuntMediator {
 public:
  virtual ~IRoyalHuntMediator() = default;
  // The realm whose lairs the map shows while the player is in his current realm; -1 when none is kept.
  virtual std::int32_t RealmIndex() const = 0;
  virtual void SetRealmIndex(std::int32_t value) = 0;
  // The lair to open on its bosses when the screen next opens; the default for none.
  virtual const model::MissionId& BossesIndex() const = 0;
  virtual void SetBossesIndex(model::MissionId value) = 0;
};

class ILabyrinthUIMediator {
 public:
  virtual ~ILabyrinthUIMediator() = default;
  virtual void ShowMain() = 0;
};

}  // namespace orvik::features::sieges
