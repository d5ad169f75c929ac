/*
 * Shows the state of one realm entity: without an owner, held in peace by either side, or under
 * siege with party counts, logos, powers and a status line. Init has to come first, since it
 * stores the clock and the texts used later. SetupStages then turns on at most one of the four
 * roots and leaves the shield, the next round's time and the battle's state in fields. LateUpdate
 * reads those fields to rewrite the status line as time passes, without needing the entity again.
 */
#include "features/realms/castles/clan_battle_status.h"

#include <algorithm>
#include <cmath>

#include "features/realms/castles/castle_widgets.h"
#include "generic/text/string_extensions.h"
#include "localization/localization.h"
#include "model/battler/battle_state.h"
#include "model/realm/realm_entities.h"
#include "model/realm/realm_entity_extensions.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/clans/clan_logo_image.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::realms {

namespace sides = model::RealmEntityDataExtensions;
using generic::DateTime;

namespace {

localization::Localization& Texts() { return localization::Localization::Shared(); }

// Gives the key itself when there is no text for it. It is also handed to FormatTimer as its
// lookup.
std::string Lookup(std::string_view key) { return Texts().GetOrKey(key); }

// An empty own clan id owns nothing. Without that test, a player without a clan would match an
// entity whose owner id is an empty string.
bool Owns(const model::RealmEntityData& data, const std::string& selfClanId) {
  return data.OwnerId && !selfClanId.empty() && *data.OwnerId == selfClanId;
}

// Whether the entity is held in peace by one side, and by which: the ally stage when `ally`.
bool PeaceStage(const model::RealmEntityData* data, const std::string& selfClanId, bool ally) {
  // An entity with no owner or with a battle is not held in peace by anyone.
  if (data == nullptr || !data->OwnerId || data->OwnerId->empty() || data->Battle) return false;
  const model::RealmSide* owner = sides::OwnerSide(data);
  const model::RealmSide* allySide = sides::AllySide(data, selfClanId);
  const model::RealmSide* enemySide = sides::EnemySide(data, selfClanId);
  // The owner's side is needed only to exist. The decision below rests on the other two.
  if (owner == nullptr || allySide == nullptr || enemySide == nullptr) return false;
  const bool owns = selfClanId == *data->OwnerId;
  const model::MissionId& id = data->Id;
  if (id.IsClanMine() || id.IsLair())
    return ally ? owns && enemySide->Parties == 0 : !owns && allySide->Parties == 0;
  if (id.IsAvanpost() || id.IsMainDarkCastle()) {
    // A missing addition counts as not captured.
    const bool captured = data->DarkCastleAddition && data->DarkCastleAddition->Captured;
    // Capture turns the sides round. Owned and not captured, or captured and not owned, can be the
    // ally stage. Owned and captured, or neither, can be the enemy stage. In both cases the
    // opposing side must have 0 parties.
    return ally ? enemySide->Parties == 0 && captured != owns : allySide->Parties == 0 && captured == owns;
  }
  return false;
}

}  // namespace

// Only a clan mine can be in this stage. Other kinds without an owner also fail both peace tests
// and end up in the siege block.
bool ClanBattleStatus::IsEmptyStage(const model::RealmEntityData* data) {
  return data != nullptr && data->Id.IsClanMine() && (!data->OwnerId || generic::IsBlank(*data->OwnerId));
}

bool ClanBattleStatus::IsAllyStage(const model::RealmEntityData* data, const std::string& selfClanId) {
  return PeaceStage(data, selfClanId, true);
}

bool ClanBattleStatus::IsEnemyStage(const model::RealmEntityData* data, const std::string& selfClanId) {
  return PeaceStage(data, selfClanId, false);
}

// May be called again. The clock and texts are renewed each time, while the logos and clan buttons
// are set up once.
void ClanBattleStatus::Init(Timer timer) {
  _timer = std::move(timer);
  _walkingLocalization = Lookup(WalkingKey);
  // PreparingKey2 is preferred when the localization has it, with PreparingKey as the fallback.
  _prepareLocalization = Lookup(Texts().HasKey(PreparingKey2) ? PreparingKey2 : PreparingKey);
  _completeLocalization = Lookup(CompleteKey);
  _shieldLocalization = Lookup(ShieldKey);
  _dueLocalization = Lookup(DueKey);
  // Stands after the texts on purpose: a second call still refreshes them but does not initialize
  // the logos or wire the clan buttons again.
  if (_inited) return;
  _inited = true;
  if (ui::ClanLogoImage* logo = _siegeAllyClanLogo.Get()) logo->Initialize();
  if (ui::ClanLogoImage* logo = _siegeEnemyClanLogo.Get()) logo->Initialize();
  platform::WireClick(_siegeAllyClanButton, true, this, &ClanBattleStatus::OnAllyClan);
  platform::WireClick(_siegeEnemyClanButton, true, this, &ClanBattleStatus::OnEnemyClan);
}

// The buttons are wired to members that look up the stored callback at the moment of the click, so
// a later call swaps the reactions. An empty callback makes the click do nothing.
void ClanBattleStatus::SetupButtons(std::function<void()> onShowAllyParties,
                                    std::function<void()> onShowEnemyParties, ClanClick onClanClick,
                                    std::function<void()> onShowBattle) {
  _onAllyParties = std::move(onShowAllyParties);
  _onEnemyParties = std::move(onShowEnemyParties);
  _onClanClick = std::move(onClanClick);
  _onBattle = std::move(onShowBattle);
  // Wiring the same member again replaces nothing, so a second set-up adds no second call.
  for (const auto& button : _allyPartiesButtons) {
    platform::WireClick(button, false, this, &ClanBattleStatus::OnAllyParties);
    platform::WireClick(button, true, this, &ClanBattleStatus::OnAllyParties);
  }
  for (const auto& button : _enemyPartiesButtons) {
    platform::WireClick(button, false, this, &ClanBattleStatus::OnEnemyParties);
    platform::WireClick(button, true, this, &ClanBattleStatus::OnEnemyParties);
  }
  platform::WireClick(_battleButton, false, this, &ClanBattleStatus::OnBattle);
  platform::WireClick(_battleButton, true, this, &ClanBattleStatus::OnBattle);
}

void ClanBattleStatus::OnAllyParties() {
  if (_onAllyParties) _onAllyParties();
}
void ClanBattleStatus::OnEnemyParties() {
  if (_onEnemyParties) _onEnemyParties();
}
void ClanBattleStatus::OnBattle() {
  if (_onBattle) _onBattle();
}
void ClanBattleStatus::OnAllyClan() {
  // The id is empty when the side has none, so the flag is what tells the listener which side was
  // pressed.
  if (_onClanClick) _onClanClick(_allyId, true);
}
void ClanBattleStatus::OnEnemyClan() {
  if (_onClanClick) _onClanClick(_enemyId, false);
}

// Read from the siege node rather than kept as a flag, so it follows SetupStages. A missing node
// counts as short.
bool ClanBattleStatus::ShortMode() const {
  const platform::Node* siege = _siegeRoot.Get();
  return siege == nullptr || !siege->ActiveSelf();
}

// The log button's root and the preparing root exclude each other, so exactly one of them is asked
// to be active.
void ClanBattleStatus::SetWatchable(bool watchable) {
  if (platform::Button* button = _battleButton.Get()) button->SetInteractable(watchable);
  platform::SetActive(_battleLogButtonRoot, watchable);
  platform::SetActive(_battleLogPrepareRoot, !watchable);
}

// Starts by clearing everything the previous entity left, since the early returns below set no
// battle fields. What is needed later is copied out, so the data need not outlive the call.
void ClanBattleStatus::SetupStages(const model::RealmEntityData* data, const std::string& selfClanId,
                                   std::optional<DateTime> shield, std::int64_t defenderPower) {
  for (const auto* root : {&_noOwnerRoot, &_allyOwnerRoot, &_enemyOwnerRoot, &_siegeRoot})
    platform::SetActive(*root, false);
  _battleState.reset();
  _nextStep.reset();
  // Kept for every stage, and even without data, because LateUpdate puts it before the battle.
  _shield = shield;
  _allyId.clear();
  _enemyId.clear();
  if (data == nullptr) return;
  // The siege is what remains after these three tests, so they have to come first.
  if (IsEmptyStage(data)) return platform::SetActive(_noOwnerRoot, true);
  if (IsAllyStage(data, selfClanId)) return platform::SetActive(_allyOwnerRoot, true);
  if (IsEnemyStage(data, selfClanId)) return platform::SetActive(_enemyOwnerRoot, true);

  const model::RealmSide* ally = sides::AllySide(data, selfClanId);
  const model::RealmSide* enemy = sides::EnemySide(data, selfClanId);
  if (ally) _allyId = ally->ID().value_or(std::string());
  if (enemy) _enemyId = enemy->ID().value_or(std::string());

  std::optional<model::BattleState> battle;
  if (data->Battle) battle = model::BattleState::Parse("", *data->Battle);
  bool watchable = false;
  if (battle) {
    // Before the first step the battle opens as soon as its time is reached. With NextStepAt at
    // 10:00:00 it is closed at 09:59:59 and open at 10:00:00. After that, it stays open from step
    // 1 until the battle is finished.
    if (battle->Steps == 0 && battle->NextStepAt && _timer && _timer() >= *battle->NextStepAt)
      watchable = true;
    else
      watchable = battle->Steps >= 1 && !battle->Finished();
  }
  SetWatchable(watchable);

  // The entity's own garrison stands with its owner.
  const bool owns = Owns(*data, selfClanId);
  // A garrison with power counts as one more party. With a defenderPower of 500 on an own entity,
  // 2 allied parties are shown as 3, the enemy count is unchanged and the slider adds 500 to the
  // allied power.
  const std::int64_t extraParty = defenderPower > 0 ? 1 : 0;
  const std::int64_t allyExtra = owns ? extraParty : 0;
  const std::int64_t enemyExtra = owns ? 0 : extraParty;
  const std::int64_t allyParties = (ally ? ally->Parties : 0) + allyExtra;
  const std::int64_t enemyParties = (enemy ? enemy->Parties : 0) + enemyExtra;
  platform::SetText(_allyPartiesCounter, Texts().Format(AlliesCountKey, {std::to_string(allyParties)}));
  platform::SetText(_enemyPartiesCounter, Texts().Format(EnemiesCountKey, {std::to_string(enemyParties)}));
  if (ui::ClanLogoImage* logo = _siegeAllyClanLogo.Get()) {
    // Null when the side or its clan data is absent. The logo is then updated with two empty
    // values, so it does not keep the previous clan's.
    const auto* clan = ally && ally->Data ? &*ally->Data : nullptr;
    logo->UpdateLogo(clan ? clan->Logo : std::nullopt, clan ? std::optional(clan->Privacy) : std::nullopt);
  }
  if (ui::ClanLogoImage* logo = _siegeEnemyClanLogo.Get()) {
    const auto* clan = enemy && enemy->Data ? &*enemy->Data : nullptr;
    logo->UpdateLogo(clan ? clan->Logo : std::nullopt, clan ? std::optional(clan->Privacy) : std::nullopt);
  }
  if (PowerSlider* slider = _powerSlider.Get())
    slider->Setup((ally ? ally->Power : 0) + (owns ? defenderPower : 0),
                  (enemy ? enemy->Power : 0) + (owns ? 0 : defenderPower));
  platform::SetActive(_siegeRoot, true);
  // The next round's time is kept for the whole battle, not only before its first round, so that the
  // line never says when the next round comes without saying how long until it does.
  if (battle && !battle->Finished()) _nextStep = battle->NextStepAt;
  // Three answers in one field: empty for no battle, false for a running one, true for a finished
  // one.
  if (battle) _battleState = battle->Finished();
}

// Picks the line by priority: the shield, then the countdown to the next round, then the battle's
// state.
void ClanBattleStatus::LateUpdate(const platform::FrameTime&) {
  platform::Label* line = _preparingBattle.Get();
  if (line == nullptr) return;
  if (_shield) {
    if (!_timer) return line->SetText(_shieldLocalization);
    // Cut to whole seconds and held at 0: 90.7 becomes 90, and a shield that ended 3 seconds ago
    // still shows 0 until SetupStages changes it.
    const double seconds = std::max(0.0, std::trunc((*_shield - _timer()).TotalSeconds()));
    return line->SetText(_shieldLocalization + ": " + ui::UIHelper::FormatTimer(seconds, 3, Lookup));
  }
  if (_nextStep && _timer) {
    const double seconds = std::max(0.0, std::trunc((*_nextStep - _timer()).TotalSeconds()));
    // Because of the cut, less than one full second left already counts as due.
    if (seconds > 0)
      return line->SetText(_prepareLocalization + ": " + ui::UIHelper::FormatTimer(seconds, 3, Lookup));
    // The round is due and the server has not yet sent the next one: say so rather than keep the
    // last second of the countdown standing.
    SetWatchable(true);
    return line->SetText(_dueLocalization);
  }
  // Reached with no shield and no countdown. No battle gives the walking text, a running battle
  // without a next time the due text, and a finished one the complete text.
  if (!_battleState)
    line->SetText(_walkingLocalization);
  else
    line->SetText(*_battleState ? _completeLocalization : _dueLocalization);
}

void ClanBattleStatus::Describe(platform::Fields<ClanBattleStatus>& f) {
  // Each part is optional, so a layout may leave some out. The methods above test the parts they
  // use directly, and LateUpdate ends at once without its label.
  f.Optional("_noOwnerRoot", &ClanBattleStatus::_noOwnerRoot)
      .Optional("_allyOwnerRoot", &ClanBattleStatus::_allyOwnerRoot)
      .Optional("_enemyOwnerRoot", &ClanBattleStatus::_enemyOwnerRoot)
      .Optional("_siegeRoot", &ClanBattleStatus::_siegeRoot)
      .Optional("_allyPartiesButtons", &ClanBattleStatus::_allyPartiesButtons)
      .Optional("_enemyPartiesButtons", &ClanBattleStatus::_enemyPartiesButtons)
      .Optional("_allyPartiesCounter", &ClanBattleStatus::_allyPartiesCounter)
      .Optional("_enemyPartiesCounter", &ClanBattleStatus::_enemyPartiesCounter)
      .Optional("_battleLogPrepareRoot", &ClanBattleStatus::_battleLogPrepareRoot)
      .Optional("_battleLogButtonRoot", &ClanBattleStatus::_battleLogButtonRoot)
      .Optional("_siegeAllyClanLogo", &ClanBattleStatus::_siegeAllyClanLogo)
      .Optional("_siegeEnemyClanLogo", &ClanBattleStatus::_siegeEnemyClanLogo)
      .Optional("_siegeAllyClanButton", &ClanBattleStatus::_siegeAllyClanButton)
      .Optional("_siegeEnemyClanButton", &ClanBattleStatus::_siegeEnemyClanButton)
      .Optional("_powerSlider", &ClanBattleStatus::_powerSlider)
      .Optional("_battleButton", &ClanBattleStatus::_battleButton)
      .Optional("_preparingBattle", &ClanBattleStatus::_preparingBattle);
}

}  // namespace orvik::features::realms
