/*
 * Plays card battles on the battler scene from their logs: arena matches, sieges and labyrinths
 * whole, realm battles one step per call. A show prepares shared state through InitBattle, loads a
 * location and cards, and starts a coroutine whose handle is kept in _routine; the one before it
 * is stopped first. The coroutines share the playback that PlaybackFor returns. The UI's skip and
 * exit buttons go through ExitBattler to the caller's _onExit, while a realm step reports its end
 * through _onContinue. In a replay the rewinder can stop the coroutine and draw a chosen step's
 * snapshot instead.
 */
#include "features/battler/controller/battler_controller.h"

#include <algorithm>

#include "config/battler/battler_config.h"
#include "config/battler/battler_entries.h"
#include "config/pvp/pvp_config.h"
#include "features/battler/bonuses/battler_bonuses_controller.h"
#include "features/battler/card/battle_wait.h"
#include "features/battler/card/battler_card.h"
#include "features/battler/card/card_info.h"
#include "features/battler/card/clearable_routine_executor.h"
#include "features/battler/controller/battler_round_playback.h"
#include "features/battler/overlay/battler_ui.h"
#include "features/battler/replay/battle_rewinder_widget.h"
#include "features/battler/requests/battler_requests.h"
#include "features/battler/scene/battler_scene_controller.h"
#include "framework/core/logger.h"
#include "generic/routines/instructions.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_execute.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/routines_set.h"
#include "generic/routines/wait.h"
#include "model/battler/battle_step.h"
#include "model/events/battler_events.h"
#include "model/events/sound_events.h"
#include "model/players/avatar.h"
#include "model/players/user_profile.h"
#include "model/time/date_time_provider.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"

namespace orvik::features::battler {

using model::BattlerBattleType;

namespace {

// Each side's slots filled from its deck in order; the slots past the deck's end stay empty.
template <class T, class Item, class Convert>
void FillCards(std::vector<T>& list, const std::vector<Item>& deck, std::int32_t count, Convert convert) {
  for (std::int32_t i = 0; i < count; ++i) {
    const auto index = static_cast<std::size_t>(i);
    // With 4 slots, a deck of 3 gives three cards and one T(), and a deck of 6 loses its last two.
    // The list grows by exactly count either way, so the second side starts at index OwnersCount
    // however short the first deck is.
    list.push_back(index < deck.size() ? convert(deck[index]) : T());
  }
}

// The battles of a match lie this long between one score and the next cards.
constexpr float kBetweenBattlesSeconds = 1;
// A siege's last round stands this long before its result.
constexpr float kSiegeResultDelaySeconds = 0.7F;
// A realm step played in full stands this long, then its cards' effects get this long to end.
constexpr float kRealmStepRestSeconds = 0.5F;
constexpr float kRealmEffectsWaitSeconds = 1.5F;
// A following step leaves the rewinder on screen this long.
constexpr float kRewinderHideDelay = 4;
constexpr float kRealmFadeSeconds = 0.333F;
constexpr std::string_view kServiceAvatarPrefix = "xel://";

// A mission that is neither of the two falls back to ClanMine. ShowRealmBattleFinished makes a
// choice of its own for the result, with Lair as its fallback.
BattlerBattleType RealmBattleType(const model::MissionId& id) {
  if (id.IsMainDarkCastle()) return BattlerBattleType::Castle;
  if (id.IsAvanpost()) return BattlerBattleType::Avanpost;
  return BattlerBattleType::ClanMine;
}

// The scene's cards; none for a scene without cards of its own.
const CardList& SceneCards(IBattlerSceneController* scene) {
  // Returned by reference, so the empty list has to outlive the call.
  static const CardList none;
  auto* own = dynamic_cast<BattlerSceneController*>(scene);
  return own != nullptr ? own->Cards() : none;
}

// A fallen card can keep its slot with 0 HP, so a slot that is not empty is not enough to count as
// living.
bool Living(const model::CardSnapshot& card) { return !card.IsEmpty() && card.Hp() > 0; }

}  // namespace

BattlerController::BattlerController() = default;
// The coroutines use this object's members, so both the show and the skip timer are stopped before
// those members go.
BattlerController::~BattlerController() {
  if (_routine && RoutineExecutor) RoutineExecutor->StopRoutine(_routine);
  StopSkipTimer();
}

// A playback is tied to one scene: the same scene keeps its playback along with the Paused and
// SkipTime values in it, and a changed scene gets a new one. BonusAction is set anew on each call,
// so it follows the present bonuses controller and stays null without one.
BattlerRoundPlayback& BattlerController::PlaybackFor() {
  auto* scene = dynamic_cast<battler::BattlerSceneController*>(BattlerSceneController.Get());
  if (!_playback || _playback->Scene() != scene) _playback = std::make_unique<BattlerRoundPlayback>(*scene);
  _playback->BonusAction = nullptr;
  if (BattlerBonusesController != nullptr) {
    _playback->BonusAction = [bonuses =
                                  BattlerBonusesController.Get()](const battle_engine::BonusResult& result) {
      return bonuses->BonusAction(result);
    };
  }
  return *_playback;
}

// Before the first show there is no playback yet: progress reads 0, nothing counts as paused and
// SetPaused has no effect.
float BattlerController::RoundProgress() const { return _playback ? _playback->RoundProgress() : 0; }
bool BattlerController::Paused() const { return _playback && _playback->Paused; }
void BattlerController::SetPaused(bool paused) {
  if (_playback) _playback->Paused = paused;
}

// Lists the owners first and the opponents after them, each side filled to the scene's slot count.
// GetCardInfos uses the same order and lengths, so entry i of both lists belongs to the same slot
// when they go to SetDatas together.
std::vector<std::shared_ptr<const model::ICardData>> BattlerController::GetCardDatas(
    const model::BattleResult& battle) const {
  std::vector<std::shared_ptr<const model::ICardData>> list;
  auto same = [](const std::shared_ptr<const model::ICardData>& data) { return data; };
  FillCards(list, battle.FirstDeckConfig, BattlerSceneController->OwnersCount(), same);
  FillCards(list, battle.SecondDeckConfig, BattlerSceneController->OpponentsCount(), same);
  return list;
}

std::vector<std::shared_ptr<const ICardInfo>> BattlerController::GetCardInfos(
    const std::vector<std::shared_ptr<const model::ICardData>>* first,
    const std::vector<std::shared_ptr<const model::ICardData>>* second) const {
  std::vector<std::shared_ptr<const ICardInfo>> list;
  // A missing deck is logged and yields an empty list, not a list of empty slots.
  if (first == nullptr || second == nullptr) {
    framework::Logger::LogError(first == nullptr ? "First deck is null" : "Second deck is null");
    return list;
  }
  auto info =
      [this](const std::shared_ptr<const model::ICardData>& data) -> std::shared_ptr<const ICardInfo> {
    // An empty slot gets a null info but keeps its place, since leaving it out would shift the
    // cards behind it.
    if (!data || BattlerConfig == nullptr) return nullptr;
    model::EliteData elite = model::EliteData::Default();
    // InitBattle puts the mode back to Default; ShowBossSiege and ShowLabyrinth then choose
    // another, and the elite data of the card comes from that party.
    if (_elites != BattlerPartySelector::Mode::Default && PartySelector != nullptr)
      elite = PartySelector->Take(data->Id(), _elites).second;
    return CardInfo::FromData(data.get(), *BattlerConfig, HeroFrameRegistry, elite);
  };
  FillCards(list, *first, BattlerSceneController->OwnersCount(), info);
  FillCards(list, *second, BattlerSceneController->OpponentsCount(), info);
  return list;
}

// Reached through the hook that InitBattle gives the scene. It builds the info for one card by the
// same rule as GetCardInfos, so a card set singly matches those set as a whole list; null data
// leaves the info null as well.
void BattlerController::OnSetCardData(BattlerCard& card, std::shared_ptr<const model::ICardData> data,
                                      SnapshotType type) {
  std::shared_ptr<const ICardInfo> info;
  if (data && BattlerConfig != nullptr) {
    model::EliteData elite = model::EliteData::Default();
    if (_elites != BattlerPartySelector::Mode::Default && PartySelector != nullptr)
      elite = PartySelector->Take(data->Id(), _elites).second;
    info = CardInfo::FromData(data.get(), *BattlerConfig, HeroFrameRegistry, elite);
  }
  card.SetData(model::CardSnapshot::FromBaseData(data), std::move(info), {type});
}

// Clears what the last show left behind: elite mode, pause, exit flag and bonuses. Callers that
// need an elite mode must set it after this call. The result is what Toggle reported, and without
// a switch neither the black cover nor the BattleInit event comes.
bool BattlerController::InitBattle(BattlerBattleType mode) {
  _eliteConfigId = 0;
  _mode = mode;
  _elites = BattlerPartySelector::Mode::Default;
  const bool switched = BattlerSceneController->Toggle(true);
  // The scene and the UI may hold these callbacks longer than the controller lives; the Ref is
  // tested first, so that a late call does nothing.
  BattlerSceneController->SetOnSetCardData(
      [this, self = generic::Ref<BattlerController>(this)](
          BattlerCard& card, std::shared_ptr<const model::ICardData> data, SnapshotType type) {
        if (self) OnSetCardData(card, std::move(data), type);
      });
  PlaybackFor().Paused = false;
  if (auto* ui = BattlerSceneController->BattlerUI()) {
    // A newly switched scene starts black, and the fade of the show that follows lifts it.
    if (switched) ui->SetFade(platform::colors::Black);
    ui->SetExecutor(RoutineExecutor);
    ui->SkipClicked = [this, self = generic::Ref<BattlerController>(this)] {
      if (self) ExitBattler();
    };
    // Both buttons take the same way out; the _exiting flag makes sure that pressing one after the
    // other leaves once.
    ui->ExitClicked = ui->SkipClicked;
    ui->ShareBtlClicked = [this, self = generic::Ref<BattlerController>(this)] {
      if (self) OnShareBtlClick();
    };
    ui->ClearDebugText();
  }
  _exiting = false;
  if (BattlerBonusesController != nullptr) BattlerBonusesController->Switch(mode);
  if (switched && BattlerNotifier != nullptr) BattlerNotifier->Notify<model::BattlerEvents::BattleInit>(mode);
  return switched;
}

// Runs the lifting of the black cover beside the show itself. Both sit in one set under one
// handle, so that a single StopRoutine ends them together.
void BattlerController::StartShow(generic::Steps routine) {
  if (_routine) RoutineExecutor->StopRoutine(_routine);
  auto set = std::make_shared<generic::RoutinesSet>();
  set->Add(Fade(true, ShowFadeSeconds));
  set->Add(std::move(routine));
  // Both begin in the same frame.
  set->MoveNext();
  _routine = RoutineExecutor->StartRoutine(std::static_pointer_cast<generic::IRoutine>(set));
}

// Stops a timer still running first; otherwise the old one could bring up the button early in the
// new battle.
void BattlerController::StartSkipTimer() {
  StopSkipTimer();
  _delayedExitShowRoutine = RoutineExecutor->StartRoutine(DelayedExitBtnShow());
}

// May be called with no timer running, as HideBattle and the destructor do; the handle is null
// afterwards in either case.
void BattlerController::StopSkipTimer() {
  if (_delayedExitShowRoutine && RoutineExecutor) RoutineExecutor->StopRoutine(_delayedExitShowRoutine);
  _delayedExitShowRoutine = nullptr;
}

// Takes the place of a running show but does not go through StartShow, so no fade runs with it.
// After a second of game time it plays the appearance of the cards the scene already has.
void BattlerController::StartTestBattle() {
  if (_routine) RoutineExecutor->StopRoutine(_routine);
  _routine = RoutineExecutor->StartRoutine(TestBattleRoutine());
}

generic::Steps BattlerController::TestBattleRoutine() {
  co_yield generic::Wait::ScaledSeconds(1);
  co_yield PlaybackFor().AppearCards(false);
}

generic::Steps BattlerController::DelayedExitBtnShow() {
  // Real time: the button comes however slowly the game time runs.
  co_yield generic::Wait::Seconds(SkipButtonDelay);
  if (auto* ui = BattlerSceneController->BattlerUI()) ui->ToggleSkipBattle(true);
  // The timer has run out, so its handle goes too and a later StopSkipTimer has nothing to stop.
  _delayedExitShowRoutine = nullptr;
}

void BattlerController::ShowArenaBattle(std::shared_ptr<const model::BattlerBattleData> data, bool showSkip,
                                        const std::string& selfPlayerId, bool showLocation,
                                        ExitCallback onExit) {
  if (!data) return;
  // Kept for the share button, which sends this id. The siege shows and the opening of a realm
  // battle reset it, and OnShareBtlClick then does nothing.
  _arenaBtlId = data->Id;
  InitBattle(BattlerBattleType::Arena);
  auto* ui = BattlerSceneController->BattlerUI();
  const bool inClan = UserProfile != nullptr && UserProfile->ClanId().has_value();
  // Sharing needs both a clan and a part in the match: a clan member watching two strangers gets
  // no button, nor does a fighter without a clan.
  const bool takesPart = data->Attacker.ID == selfPlayerId || data->Defender.ID == selfPlayerId;
  if (ui != nullptr) ui->SwitchShareBtn(inClan && takesPart, inClan && takesPart);
  _onExit = std::move(onExit);
  if (ui != nullptr) ui->ToggleSkipBattle(showSkip);
  // Without the button from the start, the timer brings it up after SkipButtonDelay.
  if (!showSkip) StartSkipTimer();
  // Only a replayed realm battle steps through the rewinder.
  if (auto* rewinder = ui != nullptr ? ui->Rewinder() : nullptr) rewinder->Deactivate(RoutineExecutor);
  // A realm battle installs an owner lookup and removes it at the end of its routine; a routine
  // stopped midway never gets there, so the lookup is cleared here too.
  BattlerSceneController->SetCardOwnerFromQueue({});
  BattlerSceneController->LoadBattlerLocation();
  BattlerSceneController->InitCards(4, 4, false);
  if (Sounds != nullptr)
    Sounds->Notify<model::SoundEvents::PlayAmbient>(
        model::PlayAmbientArgs{Ambient, engine::SoundSetting::Battler, false, false});
  if (ui != nullptr) {
    ui->ShowArenaPanel();
    ui->SetPlayers(data->Attacker, data->Defender, showLocation);
    ui->SetClans(data->Attacker.Clan ? &*data->Attacker.Clan : nullptr,
                 data->Defender.Clan ? &*data->Defender.Clan : nullptr);
  }
  // The log is moved away last, as the lines above still read it. The -1 asks the routine for the
  // scene's own positions.
  StartShow(ArenaBattlesRoutine(std::move(data), selfPlayerId, -1));
}

// The part that ShowBossSiege and ShowLabyrinth have in common: no share button, no rewinder, the
// round counter and the way out.
void BattlerController::SetupSiege(std::int32_t siegeId, bool showSkip, std::int32_t roundsCount,
                                   ExitCallback onExit) {
  (void)siegeId;
  auto* ui = BattlerSceneController->BattlerUI();
  if (ui != nullptr) ui->SwitchShareBtn(false, false);
  if (auto* rewinder = ui != nullptr ? ui->Rewinder() : nullptr) rewinder->Deactivate(RoutineExecutor);
  _onExit = std::move(onExit);
  if (ui != nullptr) {
    ui->ShowSieges(roundsCount);
    ui->ToggleSkipBattle(showSkip);
  }
}

void BattlerController::ShowBossSiege(std::shared_ptr<const model::BattleResult> battle, std::int32_t siegeId,
                                      BossSiegeHitResult result, std::int32_t roundsCount, bool showSkip,
                                      BattlerPartySelector::Mode mode, ExitCallback onExit) {
  if (!battle) return;
  _arenaBtlId.reset();
  BattlerSceneController->SetCardOwnerFromQueue({});
  InitBattle(BattlerBattleType::Siege);
  SetupSiege(siegeId, showSkip, roundsCount, std::move(onExit));
  // Set after InitBattle, which resets both values, and before StartShow, whose routine begins at
  // once and builds the card infos with this mode.
  _elites = mode;
  _eliteConfigId = mode != BattlerPartySelector::Mode::Default ? siegeId : 0;
  BattlerSceneController->LoadSiegeLocation(siegeId);
  BattlerSceneController->InitCards(6, 5, _elites != BattlerPartySelector::Mode::Default);
  if (Sounds != nullptr)
    Sounds->Notify<model::SoundEvents::PlayAmbient>(
        model::PlayAmbientArgs{Ambient, engine::SoundSetting::Battler, false, false});
  StartShow(BossSiegeRoutine(std::move(battle), result, roundsCount));
}

void BattlerController::ShowLabyrinth(std::shared_ptr<const model::BattleResult> battle, std::int32_t siegeId,
                                      BossSiegeHitResult result, std::int32_t roundsCount, bool showSkip,
                                      ExitCallback onExit) {
  if (!battle) return;
  _arenaBtlId.reset();
  BattlerSceneController->SetCardOwnerFromQueue({});
  InitBattle(BattlerBattleType::Siege);
  SetupSiege(siegeId, showSkip, roundsCount, std::move(onExit));
  // Unlike ShowBossSiege, a labyrinth takes its elites from the Labyrinth party in each case and
  // has its own location. The battle type, the playback and the result screen are those of a
  // siege.
  _elites = BattlerPartySelector::Mode::Labyrinth;
  _eliteConfigId = siegeId;
  BattlerSceneController->LoadLabyrinthLocation();
  BattlerSceneController->InitCards(12, 10, true);
  if (Sounds != nullptr)
    Sounds->Notify<model::SoundEvents::PlayAmbient>(
        model::PlayAmbientArgs{Ambient, engine::SoundSetting::Battler, false, false});
  StartShow(BossSiegeRoutine(std::move(battle), result, roundsCount));
}

// Plays the battles of a match in order, keeps the running score and ends on the result screen.
// The log and the player's id are taken by value, because the coroutine goes on after
// ShowArenaBattle has returned and its arguments may be gone.
generic::Steps BattlerController::ArenaBattlesRoutine(std::shared_ptr<const model::BattlerBattleData> data,
                                                      std::string selfPlayerId, float aspect) {
  BattlerRoundPlayback& playback = PlaybackFor();
  std::int32_t s1 = 0;
  std::int32_t s2 = 0;
  const std::size_t count = data->Battles.size();
  for (std::size_t i = 0; i < count; ++i) {
    const std::optional<model::BattleResult>& battle = data->Battles[i];
    // A missing battle is passed over but keeps its number: with the second of three missing, the
    // captions read 1 and 3.
    if (!battle) continue;
    // The bonuses are cleared after each battle, so they are switched to the arena again before
    // the next.
    if (BattlerBonusesController != nullptr) BattlerBonusesController->Switch(BattlerBattleType::Arena);
    // A negative aspect leaves the placing to the scene; any other value goes to the location, if
    // there is one.
    if (aspect < 0) {
      BattlerSceneController->SetPositions();
    } else if (auto* location = BattlerSceneController->Location()) {
      location->SetPositions(aspect);
    }
    BattlerSceneController->SetDatas(GetCardDatas(*battle),
                                     GetCardInfos(&battle->FirstDeckConfig, &battle->SecondDeckConfig));
    co_yield playback.AppearCards(false);
    if (count > 1) {
      if (auto* ui = BattlerSceneController->BattlerUI()) co_yield ui->ShowRound(std::to_string(i + 1));
    }
    // The playback object outlives a single battle, so a SkipTime left in it must not carry over
    // into this one.
    playback.SkipTime = 0;
    co_yield playback.BattleRoutine(battle->Rounds);
    if (BattlerBonusesController != nullptr) BattlerBonusesController->Clear();
    // A battle won by neither side leaves the score as it is: attacker, defender, then no winner
    // gives 1 and 1.
    if (battle->Winner == battle_engine::ArenaWinner::Attacker) ++s1;
    if (battle->Winner == battle_engine::ArenaWinner::Defender) ++s2;
    if (auto* ui = BattlerSceneController->BattlerUI()) ui->SetScore(s1, s2);
    co_yield generic::Wait::ScaledSeconds(kBetweenBattlesSeconds);
  }
  BattlerSceneController->ClearAfterBattle();
  if (Sounds != nullptr) Sounds->Notify<model::SoundEvents::RemoveAmbient>(std::string(Ambient));
  // The change shown is that of the player the log belongs to: the attacker's if he attacked, the
  // defender's otherwise.
  const model::ScoreChange scoreChange =
      data->UserId == data->Attacker.ID ? data->AttackerScoreChange : data->DefenderScoreChange;
  std::optional<std::string> chestIcon;
  // Shown only to the owner of the log and only while the chest is in it. Once
  // SwitchFromBattlerCommand has claimed the chest and cleared it, playing the same log again
  // shows none.
  if (selfPlayerId == data->UserId && data->RewardChest) chestIcon = data->RewardChest->IconID;
  if (auto* ui = BattlerSceneController->BattlerUI())
    co_yield ui->ShowArenaBattleResult(data->Result, scoreChange, chestIcon, data->Training);
  // The routine ends here by itself; with the handle dropped, the next show does not try to stop
  // one that is over.
  _routine = nullptr;
}

// Plays a single battle for sieges and labyrinths alike. The hit points on the result screen come
// from the caller's result and the winner from the log; nothing is counted during playback.
generic::Steps BattlerController::BossSiegeRoutine(std::shared_ptr<const model::BattleResult> battle,
                                                   BossSiegeHitResult result, std::int32_t roundsCount) {
  BattlerRoundPlayback& playback = PlaybackFor();
  BattlerSceneController->SetPositions();
  BattlerSceneController->SetDatas(GetCardDatas(*battle),
                                   GetCardInfos(&battle->FirstDeckConfig, &battle->SecondDeckConfig));
  co_yield playback.AppearCards(false);
  playback.SkipTime = 0;
  generic::Ref<BattlerController> self(this);
  // The log's first entry is the opening (alliance bonuses and opening abilities), which the counter
  // shows as the first round about to be fought; every entry after it is a fought round of its own
  // number, so that the last of ten reads "10 / 10", and only rounds a bonus adds pass the limit.
  co_yield playback.BattleRoutine(battle->Rounds, [this, self, roundsCount](std::int32_t round) {
    if (!self) return;
    // With a limit of 10, rounds 0 and 1 both read 1, round 10 reads 10 and an added round 11
    // reads 11.
    if (auto* ui = BattlerSceneController->BattlerUI()) ui->SetSiegeRound(std::max(round, 1), roundsCount);
  });
  // Counted in real time, unlike the pause between arena battles, which follows the game time.
  co_yield generic::Wait::Seconds(kSiegeResultDelaySeconds);
  if (BattlerBonusesController != nullptr) BattlerBonusesController->Clear();
  BattlerSceneController->ClearAfterBattle();
  if (Sounds != nullptr) Sounds->Notify<model::SoundEvents::RemoveAmbient>(std::string(Ambient));
  if (auto* ui = BattlerSceneController->BattlerUI())
    co_yield ui->ShowBossSiegeResult(battle->Winner, result.Hp, result.HpPercent, result.HpTotal,
                                     result.HpTotalPercent);
  _routine = nullptr;
}

// The first press wins: the flag turns away further ones until InitBattle or
// ShowRealmBattleFinished lowers it again.
void BattlerController::ExitBattler() {
  if (_exiting) return;
  _exiting = true;
  if (_onExit) {
    // Moved out before the call, because the callback may hide the battle or lead to a new
    // _onExit; clearing the member afterwards would wipe that out.
    ExitCallback exit = std::move(_onExit);
    _onExit = nullptr;
    exit();
  }
}

// The end of the way out, not its start: _onExit is dropped without being called, and the show and
// the skip timer are stopped so that neither touches a hidden scene.
void BattlerController::HideBattle() {
  _onExit = nullptr;
  _arenaBtlId.reset();
  if (_routine) RoutineExecutor->StopRoutine(_routine);
  _routine = nullptr;
  _mode = BattlerBattleType::Undefined;
  BattlerSceneController->Toggle(false);
  StopSkipTimer();
}

// True lifts the black cover, as StartShow does; false brings it on, as SwitchFromBattlerCommand
// does before it hides the battle.
generic::Steps BattlerController::Fade(bool fadeOut, float duration) {
  co_yield BattlerSceneController->Fade(fadeOut, duration);
}

void BattlerController::OnShareBtlClick() {
  if (!_arenaBtlId || BattlerReqs == nullptr || RequestController == nullptr) return;
  // Closed before the request goes out, so that a second press does not share the same battle
  // again.
  if (auto* ui = BattlerSceneController->BattlerUI()) ui->SwitchShareBtn(true, false);
  // Runs outside _routine, so that the end or replacement of the show does not cut off the wait
  // for the answer.
  RoutineExecutor->StartRoutine(ShareRoutine(*_arenaBtlId));
}

generic::Steps BattlerController::ShareRoutine(std::string battleId) {
  auto task = BattlerReqs->ShareBtl(battleId);
  net::Send(task, *RequestController, net::RequestSpinner::None, net::RequestQueue::Default);
  co_yield generic::Wait::Until([task] { return task->IsDone; });
  // A failed share gives the button back; a shared battle keeps it closed.
  if (!task->Success() && _arenaBtlId == battleId) {
    // The id in the condition guards against a late answer: once HideBattle has cleared it or
    // another match has replaced it, a failure no longer touches the button.
    if (auto* ui = BattlerSceneController->BattlerUI()) ui->SwitchShareBtn(true, true);
  }
}

// Uses the slot order of the other lists: owners, then opponents. A slot past the end of its deck
// holds a default snapshot.
std::vector<model::CardSnapshot> BattlerController::GetCardSnapshots(const model::BattleStep& step) const {
  std::vector<model::CardSnapshot> list;
  auto same = [](const model::CardSnapshot& snap) { return snap; };
  FillCards(list, step.FirstDeck, BattlerSceneController->OwnersCount(), same);
  FillCards(list, step.SecondDeck, BattlerSceneController->OpponentsCount(), same);
  return list;
}

// Turns the snapshots into card data and leaves the rest to the overload above, so realm cards get
// their infos by the same rules as arena ones.
std::vector<std::shared_ptr<const ICardInfo>> BattlerController::GetCardInfos(
    const std::vector<model::CardSnapshot>& first, const std::vector<model::CardSnapshot>& second) const {
  // An empty snapshot becomes null, which the other overload answers with a null info for that
  // slot.
  auto bases = [](const std::vector<model::CardSnapshot>& deck) {
    std::vector<std::shared_ptr<const model::ICardData>> list;
    list.reserve(deck.size());
    for (const model::CardSnapshot& snap : deck)
      list.push_back(snap.IsEmpty() ? nullptr : std::make_shared<model::CardSnapshot>(snap));
    return list;
  };
  const auto firstBases = bases(first);
  const auto secondBases = bases(second);
  return GetCardInfos(&firstBases, &secondBases);
}

// Chooses the owner icon of a card from the users of the step: none, a picture from the avatar
// cache or a PvP icon. Without a step or a card it returns at once and leaves the present icon
// alone.
void BattlerController::UpdateCardAvatar(const model::BattleStep* step, BattlerCard* card) const {
  if (step == nullptr || card == nullptr) return;
  const model::CardSnapshot target = card->TargetSnapshot();
  const std::string& owner = target.OwnerId;
  const auto user = step->Users.find(owner);
  // An icon needs a real card with a known owner: an empty slot, an owner missing from the step's
  // users, a card id of 0 or one listed among the step's zombies clears it.
  const bool shows = !target.IsEmpty() && !owner.empty() && owner != model::CardSnapshot::EmptyOwnerId() &&
                     user != step->Users.end() && target.CardID != 0 &&
                     !step->Zombies.contains(target.CardID);
  if (!shows) {
    card->SetupOwnerIcon(nullptr, {}, false);
    return;
  }
  const bool self = UserProfile != nullptr && UserProfile->Id() == owner;
  // The iterator is used only past the return above, which also covers an owner that was not
  // found.
  const std::string& avatar = user->second.Avatar;
  // An avatar of the backend services (or a blank one, which gets the placeholder) is a picture of
  // the avatar cache; any other names one of the PvP icons. Without the PvP tables every avatar is the
  // cache's, under its text less the prefix where it has one: an owner whose avatar has none is still
  // asked for by his own id, not the placeholder's empty one.
  const bool serviceAvatar =
      avatar.empty() || avatar.starts_with(kServiceAvatarPrefix) || PVPConfig == nullptr;
  if (serviceAvatar) {
    // The prefix followed by abc asks the cache for abc; text without the prefix is passed on
    // whole.
    const std::string accountId =
        avatar.starts_with(kServiceAvatarPrefix) ? avatar.substr(kServiceAvatarPrefix.size()) : avatar;
    card->SetupOwnerIcon(AvatarsCache != nullptr ? AvatarsCache->GetUserAvatar(accountId, false) : nullptr,
                         {}, self);
    return;
  }
  card->SetupOwnerIcon(nullptr, PVPConfig->GetIcon(avatar, false), self);
}

// Called once for each step of a realm battle. The opening step sets up the scene, the queues and
// the rewinder; later ones keep them and only renew the callbacks, the location and the cards
// before starting their own routine.
void BattlerController::ShowRealmBattle(StepPtr step, bool initialStep, const model::MissionId& missionId,
                                        std::int32_t realmId,
                                        std::optional<BattlerReinforcementSettings> reins,
                                        std::function<void()> onContinue, ExitCallback onExit,
                                        bool isReplay) {
  (void)realmId;
  if (!step) return;
  // The hooks below hold the step weakly, so the scene does not keep it alive; the routine holds
  // it while it plays. Once the step is gone, the lookup finds no owner and the icons stay as they
  // are.
  std::weak_ptr<model::BattleStep> weakStep = step;
  BattlerSceneController->SetCardOwnerFromQueue(
      [weakStep](std::int32_t unitId) -> std::optional<std::string> {
        if (auto held = weakStep.lock()) return held->SelectCardOwner(unitId);
        return std::nullopt;
      });
  auto* ui = BattlerSceneController->BattlerUI();
  // True for the first step the player sees, even if he enters at step 7, and for step 1 itself.
  if (initialStep || step->Step == 1) {
    _arenaBtlId.reset();
    InitBattle(RealmBattleType(missionId));
    if (ui != nullptr) {
      ui->SwitchShareBtn(false, false);
      // A side that may not be reinforced keeps an empty function, and so do both sides when no
      // settings are given.
      std::function<void()> attack;
      std::function<void()> defend;
      if (reins && reins->AllowSendToAttackers) attack = reins->SendToAttackersAction;
      if (reins && reins->AllowSendToDefenders) defend = reins->SendToDefendersAction;
      ui->SetExecutor(RoutineExecutor);
      auto* scene = dynamic_cast<battler::BattlerSceneController*>(BattlerSceneController.Get());
      generic::Ref<battler::BattlerSceneController> tapped(scene);
      ui->PrepareBattlerQueues(
          step->FirstCardsCount, step->SecondCardsCount, std::move(attack), std::move(defend),
          [tapped](std::int32_t unitId) {
            if (auto* held = tapped.Get()) held->ShowPartyWidget(unitId);
          },
          [scene] { return scene != nullptr && scene->ShouldSkipEffects(); });
      BindRewinder(isReplay);
    }
  } else if (auto* rewinder = ui != nullptr ? ui->Rewinder() : nullptr) {
    rewinder->Hide(kRewinderHideDelay, false);
  }
  // A realm battle is fought beside the clan: its chat comes with it.
  BattlerSceneController->ToggleChat(true);
  BattlerSceneController->SetCardOwnerIconSetup(
      [this, self = generic::Ref<BattlerController>(this), weakStep](BattlerCard& card) {
        if (!self) return;
        auto held = weakStep.lock();
        UpdateCardAvatar(held.get(), &card);
      });
  // Replaced on each step, so the exit and the continuation are those passed with the step now on
  // screen.
  _onExit = std::move(onExit);
  _onContinue = std::move(onContinue);
  BattlerSceneController->LoadRealmLocation(missionId);
  BattlerSceneController->InitCards(static_cast<std::int32_t>(step->FirstDeck.size()),
                                    static_cast<std::int32_t>(step->SecondDeck.size()), false);
  if (ui != nullptr) {
    ui->ShowRealmBattler();
    ui->ToggleSkipBattle(true);
  }
  // Started apart from _routine, so that the next step, which stops _routine, cannot break off the
  // fade and leave the scene dark.
  if (initialStep) RoutineExecutor->StartRoutine(Fade(true, kRealmFadeSeconds));
  if (_routine) RoutineExecutor->StopRoutine(_routine);
  _routine = RoutineExecutor->StartRoutine(RealmBattleRoutine(std::move(step), initialStep, isReplay));
}

// Gives the rewinder its callbacks for a replay and deactivates it for a live battle. The order of
// a rewind is OnSelectStarted, which stops the playback, OnStepChanged for the steps passed on the
// way, and OnSelectEnded, from which the replay goes on.
void BattlerController::BindRewinder(bool isReplay) {
  auto* ui = BattlerSceneController->BattlerUI();
  auto* rewinder = ui != nullptr ? ui->Rewinder() : nullptr;
  if (rewinder == nullptr) return;
  if (!isReplay) {
    rewinder->Deactivate(RoutineExecutor);
    return;
  }
  generic::Ref<BattlerController> self(this);
  rewinder->OnSelectStarted = [this, self](std::int64_t stepNo) {
    if (!self) return;
    if (_routine) RoutineExecutor->StopRoutine(_routine);
    _routine = nullptr;
    // A stopped routine does not reach its own cleanup, so running effects are ended here before
    // the chosen step is drawn.
    BattlerSceneController->StopEffects();
    TryShowStep(stepNo);
  };
  rewinder->OnStepChanged = [this, self](std::int64_t stepNo) {
    if (self) TryShowStep(stepNo);
  };
  rewinder->OnSelectEnded = [this, self](std::int64_t stepNo) {
    if (!self) return;
    // The source is set to the chosen step before _onContinue asks to go on from there.
    if (_resetToStep) _resetToStep(stepNo);
    if (_onContinue) _onContinue();
    _showAfterRewind = true;
    // No step is awaited any more, so a snapshot that comes late is not drawn over the resumed
    // replay.
    _waitingSnapshotForStepNo = -1;
  };
  rewinder->OnPauseChanged = [this, self](bool paused) {
    if (self) SetPaused(paused);
  };
  rewinder->Activate(RoutineExecutor);
}

// The two functions behind the rewinder. Without the first, TryShowStep does nothing; without the
// second, the end of a rewind only calls _onContinue.
void BattlerController::SetRewindFuncs(std::function<StepPtr(std::int64_t)> getNearestStep,
                                       std::function<void(std::int64_t)> resetToStep) {
  _getNearestStep = std::move(getNearestStep);
  _resetToStep = std::move(resetToStep);
}

// Builds the updates of both card queues but does not run them: the caller either finishes them at
// once or yields them as an animation. Null means there is no UI; without a selector the queues
// are updated with no cards, though the counts still come from the step.
std::shared_ptr<generic::RoutinesSet> BattlerController::StepQueues(const model::BattleStep& step) {
  auto* ui = BattlerSceneController->BattlerUI();
  if (ui == nullptr) return nullptr;
  auto queues = std::make_shared<generic::RoutinesSet>();
  const BattlerPartySelector* selector = PartySelector.Get();
  auto cards = [selector](const std::vector<model::CardQueueData>& queue) {
    return selector != nullptr ? selector->SelectQueue(queue) : std::vector<model::BattlerPartyCardData>();
  };
  queues->Add(ui->UpdateQueue(cards(step.FirstQueue), true, step.FirstCardsCount));
  queues->Add(ui->UpdateQueue(cards(step.SecondQueue), false, step.SecondCardsCount));
  return queues;
}

void BattlerController::ShowStepSnapshots(const model::BattleStep& step) {
  BattlerSceneController->SetSnapshots(GetCardSnapshots(step), GetCardInfos(step.FirstDeck, step.SecondDeck),
                                       false);
  // The queues wait beside the field of the same step, at once, where they kept the step last played
  // until the chosen one had been fetched and played: the field of step 11 beside the first step's
  // count and row.
  if (auto queues = StepQueues(step)) {
    // RunToEnd finishes both updates within this call, so effects are off for its length only and
    // on again for the next played step.
    BattlerSceneController->SetSkipEffects(true);
    generic::RoutineExecute::RunToEnd(*queues);
    BattlerSceneController->SetSkipEffects(false);
  }
}

void BattlerController::TryShowStep(std::int64_t stepNo) {
  if (!_getNearestStep) return;
  StepPtr nearest = _getNearestStep(stepNo);
  // If step 11 is chosen and the nearest at hand is 10, the field of 10 is drawn for now and 11 is
  // noted; TrySetWaitingSnapshot draws it when it is handed over. With nothing at hand the field
  // stays as it is.
  if (!nearest || nearest->Step != stepNo) _waitingSnapshotForStepNo = stepNo;
  if (nearest) ShowStepSnapshots(*nearest);
}

// Takes a step that has become available and draws it only if it is the awaited one; others are
// ignored.
void BattlerController::TrySetWaitingSnapshot(StepPtr step) {
  if (step && step->Step == _waitingSnapshotForStepNo) ShowStepSnapshots(*step);
}

// Plays one step: the field, the queues, the round if there is one, a rest, and then _onContinue.
// It takes the step by value, which keeps it alive for the weak references in the scene's hooks.
generic::Steps BattlerController::RealmBattleRoutine(StepPtr step, bool firstShowing, bool isReplay) {
  BattlerRoundPlayback& playback = PlaybackFor();
  // A live battle entered late runs the time already past at once.
  float budget = -1;
  if (firstShowing && !isReplay && DateTimeProvider != nullptr)
    budget = static_cast<float>((DateTimeProvider->OnlineSyncTime() - step->CreatedAt).TotalSeconds());
  // A live battle entered 12 seconds after the step was created gets a budget of 12. Replays and
  // later steps keep -1, which means nothing is skipped.
  playback.SkipTime = budget;
  // With either deck empty the field is left as it stands; the queues and the round are still
  // handled.
  if (!step->FirstDeck.empty() && !step->SecondDeck.empty()) {
    BattlerSceneController->SetPositions();
    BattlerSceneController->SetSnapshots(GetCardSnapshots(*step),
                                         GetCardInfos(step->FirstDeck, step->SecondDeck), step->Step == 1);
    // The cards make their entrance only in the opening step; later steps find them on the field
    // already.
    if (step->Step == 1) co_yield playback.AppearCards(budget > 0);
  }
  if (auto queues = StepQueues(*step)) {
    // While catching up, or right after a rewind, the queues jump to their final state; otherwise
    // they move on screen, one frame later.
    if (budget > 0 || _showAfterRewind) {
      BattlerSceneController->SetSkipEffects(true);
      generic::RoutineExecute::RunToEnd(*queues);
      BattlerSceneController->SetSkipEffects(false);
    } else {
      co_yield generic::NextFrame();
      co_yield std::static_pointer_cast<generic::IRoutine>(queues);
    }
  }
  _showAfterRewind = false;
  if (step->Round) co_yield playback.BattleRoutine({*step->Round});
  BattlerSceneController->SetSkipEffects(false);
  // A SkipTime still at zero or above means the step was not shown at normal pace, so the rest is
  // left out. Otherwise the second wait ends as soon as no card has an effect running, or when its
  // time is up.
  if (playback.SkipTime < 0) {
    co_yield generic::Wait::Seconds(kRealmStepRestSeconds);
    const CardList& cards = SceneCards(BattlerSceneController.Get());
    co_yield generic::Wait::Timeout(kRealmEffectsWaitSeconds, [&cards]() -> bool {
      return std::none_of(cards.begin(), cards.end(), [](const generic::Ref<BattlerCard>& card) {
        return card && card->EffectExecutor != nullptr && card->EffectExecutor->Any();
      });
    });
  }
  // A paused replay stays on this step, its round played or not, until it plays on.
  co_yield playback.WhilePaused();
  BattlerSceneController->ClearAfterBattle();
  for (const generic::Ref<BattlerCard>& card : SceneCards(BattlerSceneController.Get())) {
    if (!card) continue;
    const model::CardSnapshot target = card->TargetSnapshot();
    // The fallen lose their owner icon, while an empty slot is left alone.
    if (!target.IsEmpty() && target.Hp() <= 0) card->SetupOwnerIcon(nullptr, {}, false);
  }
  // Both hooks belong to this step; ShowRealmBattle installs new ones for the next.
  BattlerSceneController->SetCardOwnerFromQueue({});
  BattlerSceneController->SetCardOwnerIconSetup({});
  // Cleared before _onContinue, which may start the next step: done afterwards, it would lose the
  // new routine's handle, and with the old handle still set the next step would stop the routine
  // it is called from.
  _routine = nullptr;
  if (_onContinue) _onContinue();
}

// Shows the result of a realm battle and lasts until the player closes it, so a caller can yield
// it and carry on afterwards.
generic::Steps BattlerController::ShowRealmBattleFinished(std::optional<bool> selfSide,
                                                          model::BattleProgress state,
                                                          model::MissionId missionId) {
  auto closed = std::make_shared<bool>(false);
  // The exit button now only raises a flag, which the wait below looks for. It is shared, so the
  // callback may outlive this coroutine. Lowering _exiting lets the button work even if it was
  // pressed during the battle.
  _onExit = [closed] { *closed = true; };
  _exiting = false;
  _onContinue = nullptr;
  std::vector<model::CardSnapshot> field;
  // Gathered in scene order, owners before opponents, as RealmBattleResult expects; a missing card
  // becomes an empty snapshot, so the indices do not shift.
  for (const generic::Ref<BattlerCard>& card : SceneCards(BattlerSceneController.Get()))
    field.push_back(card ? card->TargetSnapshot() : model::CardSnapshot());
  const model::BattlerBattleResult result =
      RealmBattleResult(field, BattlerSceneController->OwnersCount(),
                        BattlerSceneController->OpponentsCount(), selfSide, state, missionId.IsLair());
  if (BattlerBonusesController != nullptr) BattlerBonusesController->Clear();
  BattlerBattleType type = BattlerBattleType::Lair;
  if (missionId.IsMainDarkCastle())
    type = BattlerBattleType::Castle;
  else if (missionId.IsAvanpost())
    type = BattlerBattleType::Avanpost;
  else if (missionId.IsClanMine())
    type = BattlerBattleType::ClanMine;
  if (auto* ui = BattlerSceneController->BattlerUI()) co_yield ui->ShowRealmBattleResult(result, type);
  co_yield generic::Wait::Until([closed] { return *closed; });
  _onExit = nullptr;
}

// Judges the battle by who still stands on the field, seen from the player's side: selfSide is
// true for an attacker, false for a defender and unset for someone on neither side.
model::BattlerBattleResult RealmBattleResult(const std::vector<model::CardSnapshot>& field,
                                             std::int32_t attackers, std::int32_t defenders,
                                             std::optional<bool> selfSide, model::BattleProgress state,
                                             bool lair) {
  using model::BattlerBattleResult;
  // Before the battle is over the field proves nothing, so no result is given.
  if (state != model::BattleProgress::Finished && state != model::BattleProgress::Finalized &&
      state != model::BattleProgress::Expired)
    return BattlerBattleResult::Unknown;
  auto anyLiving = [&field](std::size_t from, std::size_t count, bool treesOnly) {
    // Bounded by the field as well, so that a list shorter than both sides together is not read
    // past its end.
    for (std::size_t i = from; i < from + count && i < field.size(); ++i) {
      if (Living(field[i]) && (!treesOnly || field[i].Type() == battle_engine::CardType::Tree)) return true;
    }
    return false;
  };
  // A negative count would become a huge unsigned one, so it is taken as 0. With 4 attackers and 5
  // defenders the attackers hold indices 0 to 3 and the defenders 4 to 8.
  const auto first = static_cast<std::size_t>(std::max(attackers, 0));
  const auto second = static_cast<std::size_t>(std::max(defenders, 0));
  bool attackersAlive = anyLiving(0, first, false);
  bool defendersAlive = anyLiving(first, second, false);
  // A lair stands as long as one of its trees does.
  if (lair && !anyLiving(first, second, true)) {
    // With no tree left the attackers have won, even if other defenders live or no attacker does.
    attackersAlive = true;
    defendersAlive = false;
  }
  if (attackersAlive && !defendersAlive) {
    // Someone on neither side has no win or defeat to be shown.
    if (!selfSide) return BattlerBattleResult::Unknown;
    return *selfSide ? BattlerBattleResult::Win : BattlerBattleResult::Defeat;
  }
  if (defendersAlive && !attackersAlive) {
    if (!selfSide) return BattlerBattleResult::Unknown;
    return *selfSide ? BattlerBattleResult::Defeat : BattlerBattleResult::Win;
  }
  // Both sides standing decides nothing; with both fallen it is a draw, whichever side the player
  // was on.
  return attackersAlive ? BattlerBattleResult::Unknown : BattlerBattleResult::Draw;
}

}  // namespace orvik::features::battler
