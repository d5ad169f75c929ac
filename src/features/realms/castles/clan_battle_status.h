// The status block of a realm entity: nobody holds it, the player's side or the other side holds it
// in peace, or a siege is on, with both clans, their parties and power, whether the battle can be
// watched, and a live line of the shield's end, the next step's countdown or the battle's state.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "generic/lifetime/ref.h"
#include "generic/time/date_time.h"
#include "platform/scene/component.h"

namespace orvik::model {
struct RealmEntityData;
}  // namespace orvik::model
namespace orvik::platform {
class Button;
struct FrameTime;
class Label;
class Node;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class ClanLogoImage;
}  // namespace orvik::ui

namespace orvik::features::realms {

class PowerSlider;

class ClanBattleStatus final : public platform::Component {
 public:
  static constexpr const char* WalkingKey = "ROYAL_HUNT_LAIR_INFO_BATTLE_COMING";
  static constexpr const char* PreparingKey = "CLAN_MINE_WAIT_BATTLE";
  static constexpr const char* PreparingKey2 = "CLAN_MINE_WAIT_BATTLE_2";
  static constexpr const char* CompleteKey = "CLAN_MINE_COMPLETE_BATTLE";
  static constexpr const char* EnemiesCountKey = "CLAN_MINE_COUNT_ENEMY";
  static constexpr const char* AlliesCountKey = "CLAN_MINE_COUNT_ALLY";
  static constexpr const char* ShieldKey = "CASTLE_SHIELD_TITLE";
  // A running battle whose next round is due, or whose time is not known.
  static constexpr const char* DueKey = "CLAN_MINE_WAIT_ROUND_UNK";

  using Timer = std::function<generic::DateTime()>;
  using ClanClick = std::function<void(const std::string&, std::optional<bool>)>;

  generic::Ref<platform::Node> _noOwnerRoot;
  generic::Ref<platform::Node> _allyOwnerRoot;
  generic::Ref<platform::Node> _enemyOwnerRoot;
  generic::Ref<platform::Node> _siegeRoot;
  std::vector<generic::Ref<platform::Button>> _allyPartiesButtons;
  std::vector<generic::Ref<platform::Button>> _enemyPartiesButtons;
  generic::Ref<platform::Label> _allyPartiesCounter;
  generic::Ref<platform::Label> _enemyPartiesCounter;
  generic::Ref<platform::Node> _battleLogPrepareRoot;
  generic::Ref<platform::Node> _battleLogButtonRoot;
  generic::Ref<ui::ClanLogoImage> _siegeAllyClanLogo;
  generic::Ref<ui::ClanLogoImage> _siegeEnemyClanLogo;
  generic::Ref<platform::Button> _siegeAllyClanButton;
  generic::Ref<platform::Button> _siegeEnemyClanButton;
  generic::Ref<PowerSlider> _powerSlider;
  generic::Ref<platform::Button> _battleButton;
  generic::Ref<platform::Label> _preparingBattle;

  void Init(Timer timer);
  void SetupButtons(std::function<void()> onShowAllyParties, std::function<void()> onShowEnemyParties,
                    ClanClick onClanClick, std::function<void()> onShowBattle);
  void SetupStages(const model::RealmEntityData* data, const std::string& selfClanId,
                   std::optional<generic::DateTime> shield, std::int64_t defenderPower);
  bool ShortMode() const;

  static bool IsEmptyStage(const model::RealmEntityData* data);
  static bool IsAllyStage(const model::RealmEntityData* data, const std::string& selfClanId);
  static bool IsEnemyStage(const model::RealmEntityData* data, const std::string& selfClanId);

  void LateUpdate(const platform::FrameTime& time) override;
  static void Describe(platform::Fields<ClanBattleStatus>& f);

 private:
  void OnAllyParties();
  void OnEnemyParties();
  void OnAllyClan();
  void OnEnemyClan();
  void OnBattle();
  void SetWatchable(bool watchable);

  Timer _timer;
  std::string _walkingLocalization, _prepareLocalization, _completeLocalization, _shieldLocalization,
      _dueLocalization;
  bool _inited = false;
  std::optional<generic::DateTime> _shield;
  std::optional<generic::DateTime> _nextStep;
  std::optional<bool> _battleState;
  std::string _allyId, _enemyId;
  std::function<void()> _onAllyParties, _onEnemyParties, _onBattle;
  ClanClick _onClanClick;
};

}  // namespace orvik::features::realms
