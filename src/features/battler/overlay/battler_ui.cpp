/*
 * Drives what the player sees over a battle. The controller first picks one of three mode panels,
 * fills in names, scores, rounds and card queues, and later runs one of the result routines, which
 * fill their own texts and all end in ShowBattleResult. Longer effects are coroutines that yield
 * frame by frame, so several steps depend on a frame passing between them. Awake must run before
 * any result is shown, because it builds the theme lookup, the animator hashes and the list of
 * result layouts. Clicks are passed on to callbacks, and RegisterBattlerUIAnimators supplies
 * controllers whose state and parameter names the class uses as strings.
 */
#include "features/battler/overlay/battler_ui.h"

#include <fmt/format.h>
#include <algorithm>

#include "engine/orientation/orientation.h"
#include "engine/sound/sound_notifier.h"
#include "features/battler/card/battle_wait.h"
#include "features/battler/queue/battle_queue_component.h"
#include "features/battler/replay/battle_rewinder_widget.h"
#include "generic/numbers/big_number.h"
#include "generic/numbers/double_text.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_clock.h"
#include "generic/routines/routine_executor.h"
#include "generic/routines/wait.h"
#include "generic/text/string_extensions.h"
#include "gui/sprites/sprite_manager.h"
#include "gui/widgets/pointer_components.h"
#include "localization/localization.h"
#include "model/players/player_kinds.h"
#include "model/players/player_records.h"
#include "platform/animation/animator.h"
#include "platform/canvas/canvas.h"
#include "platform/canvas/event_handlers.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/layout_group.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/battler/bonus_menus.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::battler {

using model::BattlerBattleResult;
using model::BattlerBattleType;

namespace {

// How long the chat preview and the bonus shortcut take to fade beside a covering panel.
constexpr float kButtonFadeSeconds = 0.3F;
// How long the round banner stands.
constexpr float kRoundBannerSeconds = 2;

const localization::Localization& Texts() { return localization::Localization::Shared(); }

// Does nothing when the label is not wired.
void SetColor(const generic::Ref<platform::Label>& label, platform::Color color) {
  if (auto* l = label.Get()) l->SetColor(color);
}

// Ended by the frame time, or at once while the battle is driven to its end within one call.
bool TimeDropped() { return BattleWait::DropTime || generic::Wait::DropTime; }

// The key is taken by value and moved into the arguments, so callers can pass a literal.
void PlaySoundGroup(std::string group, engine::SoundPlayRule rule, engine::SoundSetting setting) {
  engine::PlaySoundArgs args;
  args.GroupKey = std::move(group);
  args.Rule = rule;
  args.Setting = setting;
  engine::SoundNotifier::Play(std::move(args), false);
}

// Chest icons and flags are glyphs of the sprite lookup as often as sprites of the theme.
void ShowIcon(platform::CanvasImage& image, const std::string& name) {
  // The sprite lookup is asked first; a name it does not know is handed to the image to resolve by
  // itself.
  if (const platform::Sprite* sprite = gui::SpriteManager::FindSprite(name, false))
    image.SetSprite(sprite);
  else
    image.SetSpriteName(name);
}

}  // namespace

// Result may be left out in the layout; the state then keeps Unknown and serves as the fallback
// for its kind.
void BattleEmblemComponent::State::Describe(platform::Fields<State>& f) {
  f.Required("Root", &State::Root)
      .Required("Title", &State::Title)
      .Required("Type", &State::Type)
      .Optional("Result", &State::Result);
}

void BattleEmblemComponent::Describe(platform::Fields<BattleEmblemComponent>& f) {
  f.Optional("_rays", &BattleEmblemComponent::_rays).Required("_states", &BattleEmblemComponent::_states);
}

// Picks the state to show for a kind and result, falling back to the kind's Unknown state. With
// states Win and Unknown for a kind, Defeat has no entry of its own, so the Unknown state shows. A
// state's text is written only when it matches, and every other root is switched off, so the call
// can be repeated with a new result.
void BattleEmblemComponent::Setup(BattlerBattleType type, const std::string& text,
                                  BattlerBattleResult result) {
  // A kind with a single state has one look for all results, so the result is replaced by Unknown.
  // Such a state must therefore be listed with Unknown to match.
  const auto ofType =
      std::count_if(_states.begin(), _states.end(), [type](const State& s) { return s.Type == type; });
  BattlerBattleResult shown = ofType == 1 ? BattlerBattleResult::Unknown : result;
  const bool found = std::any_of(_states.begin(), _states.end(),
                                 [&](const State& s) { return s.Type == type && s.Result == shown; });
  if (!found) shown = BattlerBattleResult::Unknown;
  for (const State& state : _states) {
    const bool match = state.Type == type && state.Result == shown;
    if (match) platform::SetText(state.Title, text);
    platform::SetActive(state.Root, match);
  }
  // The rays follow the real result, not the one substituted above, so a win has them even when
  // the fallback emblem stands.
  platform::SetActive(_rays, result == BattlerBattleResult::Win);
}

const platform::FontSet* BattlerUI::BattlerFont() const { return _newScore ? _newScore->Fonts() : nullptr; }

// A theme without a colour keeps white for the score difference, and one without a realm key gives
// an empty key to ShowRealmBattleResult.
void BattlerUI::ResultTheme::Describe(platform::Fields<ResultTheme>& f) {
  f.Required("ResultType", &ResultTheme::ResultType)
      .Optional("ScoreDiffColor", &ResultTheme::ScoreDiffColor)
      .Required("ResultLocKey", &ResultTheme::ResultLocKey)
      .Optional("RealmLocKey", &ResultTheme::RealmLocKey);
}

// The strings are the names the layout uses, so renaming one here means renaming it there.
// OnSkipClick and OnExitClick are offered by name, while the share button, the input panel and the
// rewinder are connected in Awake.
void BattlerUI::Describe(platform::Fields<BattlerUI>& f) {
  f.Required("_arenaRoot", &BattlerUI::_arenaRoot)
      .Required("_siegeRoot", &BattlerUI::_siegeRoot)
      .Required("_realmBattleRoot", &BattlerUI::_realmBattleRoot)
      .Optional("_attackerQueue", &BattlerUI::_attackerQueue)
      .Optional("_defenderQueue", &BattlerUI::_defenderQueue)
      .Optional("_scaler", &BattlerUI::_scaler)
      .Required("_scoreText", &BattlerUI::_scoreText)
      .Required("_playerText", &BattlerUI::_playerText)
      .Required("_flag", &BattlerUI::_flag)
      .Required("_clanLogoRoot", &BattlerUI::_clanLogoRoot)
      .Required("_siegeRound", &BattlerUI::_siegeRound)
      .Optional("_waitingWidget", &BattlerUI::_waitingWidget)
      .Optional("_battleSendParty", &BattlerUI::_battleSendParty)
      .Optional("_partyWidget", &BattlerUI::_partyWidget)
      .Required("_skipBattleRoot", &BattlerUI::_skipBattleRoot)
      .Required("_shareBtn", &BattlerUI::_shareBtn)
      .Optional("_disabledBtnColor", &BattlerUI::_disabledBtnColor)
      .Required("_fade", &BattlerUI::_fade)
      .Required("_fadeRoot", &BattlerUI::_fadeRoot)
      .Required("_roundValue", &BattlerUI::_roundValue)
      .Required("_roundAnimator", &BattlerUI::_roundAnimator)
      .Required("_inputButton", &BattlerUI::_inputButton)
      .Required("_finishBattleRoot", &BattlerUI::_finishBattleRoot)
      .Required("_resultAnimator", &BattlerUI::_resultAnimator)
      .Required("_themes", &BattlerUI::_themes)
      .Required("_emblem", &BattlerUI::_emblem)
      .Required("_chestRoot", &BattlerUI::_chestRoot)
      .Required("_rewardChest", &BattlerUI::_rewardChest)
      .Required("_arenaScoreRoot", &BattlerUI::_arenaScoreRoot)
      .Required("_newScore", &BattlerUI::_newScore)
      .Required("_scoreDiff", &BattlerUI::_scoreDiff)
      .Required("_clickToContinueInfo", &BattlerUI::_clickToContinueInfo)
      .Required("_trainBtlTxt", &BattlerUI::_trainBtlTxt)
      .Required("_bossSiegeScoreRoot", &BattlerUI::_bossSiegeScoreRoot)
      .Required("_bossSiegeHitPoints", &BattlerUI::_bossSiegeHitPoints)
      .Required("_bossSiegeHitPointsValue", &BattlerUI::_bossSiegeHitPointsValue)
      .Required("_bossSiegeHitPointsTotal", &BattlerUI::_bossSiegeHitPointsTotal)
      .Required("_bossSiegeHeal", &BattlerUI::_bossSiegeHeal)
      .Optional("_battleChat", &BattlerUI::_battleChat)
      .Optional("_chatPreview", &BattlerUI::_chatPreview)
      .Optional("_bonusShortcut", &BattlerUI::_bonusShortcut)
      .Optional("_bonusMenu", &BattlerUI::_bonusMenu)
      .Optional("_bonusScrollerAttackers", &BattlerUI::_bonusScrollerAttackers)
      .Optional("_bonusScrollerDefenders", &BattlerUI::_bonusScrollerDefenders)
      .Optional("_bonusGroupMenu", &BattlerUI::_bonusGroupMenu)
      .Optional("_rewinder", &BattlerUI::_rewinder)
      .Optional("_debugText", &BattlerUI::_debugText)
      .Method("OnSkipClick", &BattlerUI::OnSkipClick)
      .Method("OnExitClick", &BattlerUI::OnExitClick);
}

BattlerUI::BattlerUI() = default;
BattlerUI::~BattlerUI() = default;

// Prepares everything the later calls look up. Both containers are cleared before they are filled,
// so a second run would not double the layouts.
void BattlerUI::Awake() {
  _resetResultAnimTrigger = platform::AnimatorHash("reset");
  _playResultAnimTrigger = platform::AnimatorHash("play");
  _chestResultAnimBool = platform::AnimatorHash("chest");
  _themesDict.clear();
  // Of two themes with the same ResultType, the later one in the list wins.
  for (const ResultTheme& theme : _themes) _themesDict[theme.ResultType] = theme;
  _resultLayouts.clear();
  // The result panel is usually inactive, so the search has to include inactive nodes. Only groups
  // and fitters present at this moment are collected; ones added later would not be switched by
  // EnableResultLayouts.
  if (auto* root = _finishBattleRoot.Get()) {
    for (auto* group :
         root->GetComponentsInChildren<platform::LayoutGroup>(platform::Search::IncludeInactive))
      _resultLayouts.emplace_back(group);
    for (auto* fitter :
         root->GetComponentsInChildren<platform::SizeFitter>(platform::Search::IncludeInactive))
      _resultLayouts.emplace_back(fitter);
  }
  // Only the reference height is replaced; the width stays as the layout set it.
  if (auto* scaler = _scaler.Get())
    scaler->SetReference({scaler->Reference().x, engine::OR::LandscapeReferenceHeight()});
  if (auto* debug = _debugText.Get()) {
    debug->SetText("");
    debug->OwnerNode().SetActive(false);
  }
  platform::WireClick(_shareBtn, true, this, &BattlerUI::OnShareClick);
  if (auto* panel = _inputButton.Get())
    panel->OnPointerClickEvent.Please(true, this, &BattlerUI::OnPanelClick);
  // The rewinder announces the start of its own fade, and the chat preview and bonus shortcut then
  // fade the opposite way.
  if (auto* rewinder = _rewinder.Get())
    rewinder->FadeStarted.Please(true, this, &BattlerUI::OnCoveringPanelFade);
}

platform::Node* BattlerUI::ChatPreview() const {
  platform::CanvasGroup* group = _chatPreview.Get();
  return group != nullptr ? &group->OwnerNode() : nullptr;
}

// Hiding the overlay also drops the waiting widget. Showing it in portrait restores full alpha,
// because an earlier FadeButtons may have left the two groups transparent.
void BattlerUI::Toggle(bool value) {
  OwnerNode().SetActive(value);
  platform::SetActive(_finishBattleRoot, false);
  if (!value) {
    platform::SetActive(_waitingWidget, false);
  } else if (engine::OR::Portrait()) {
    if (auto* group = _chatPreview.Get()) group->SetAlpha(1);
    if (auto* group = ShortcutGroup()) group->SetAlpha(1);
  }
}

// Exactly one of the three mode roots is on after this call, and the score starts again from 0 :
// 0, so real scores must be set afterwards.
void BattlerUI::ShowArenaPanel() {
  platform::SetActive(_siegeRoot, false);
  platform::SetActive(_realmBattleRoot, false);
  platform::SetActive(_arenaRoot, true);
  platform::SetActive(_waitingWidget, false);
  platform::SetActive(_battleSendParty, false);
  platform::SetActive(_partyWidget, false);
  SetScore(0, 0);
}

// Starts the counter at round 1; a limit below 1 is shown as open-ended by SetSiegeRound.
void BattlerUI::ShowSieges(std::int32_t roundLimit) {
  platform::SetActive(_arenaRoot, false);
  platform::SetActive(_realmBattleRoot, false);
  platform::SetActive(_siegeRoot, true);
  platform::SetActive(_waitingWidget, false);
  platform::SetActive(_battleSendParty, false);
  platform::SetActive(_partyWidget, false);
  SetSiegeRound(1, roundLimit);
}

BattleQueueComponent* BattlerUI::Queue(bool isAttack) const {
  return isAttack ? _attackerQueue.Get() : _defenderQueue.Get();
}

// Either queue may be absent from the layout and is then skipped. The item callback and the skip
// check are copied because both queues need them, while each add action belongs to one side and is
// moved.
void BattlerUI::PrepareBattlerQueues(std::int32_t acount, std::int32_t dcount, std::function<void()> aclick,
                                     std::function<void()> dclick, std::function<void(std::int32_t)> iclick,
                                     std::function<bool()> skipEffectsFunc) {
  if (auto* queue = _attackerQueue.Get()) {
    queue->Prepare(skipEffectsFunc);
    queue->SetupCount(acount);
    queue->SetupActions(std::move(aclick), iclick);
  }
  if (auto* queue = _defenderQueue.Get()) {
    queue->Prepare(skipEffectsFunc);
    queue->SetupCount(dcount);
    queue->SetupActions(std::move(dclick), iclick);
  }
  // The party widgets are hidden here because ShowRealmBattler leaves them as they are.
  platform::SetActive(_battleSendParty, false);
  platform::SetActive(_partyWidget, false);
}

void BattlerUI::IncrementQueueCount(bool isAttack) {
  if (auto* queue = Queue(isAttack)) queue->SetupCount(queue->Count() + 1);
}

// The count goes up before the card's animation is awaited. Without card data only the number
// changes, and without a queue the routine ends at once.
generic::Steps BattlerUI::ReturnCardToQueue(std::optional<model::BattlerPartyCardData> data, bool isAttack) {
  auto* queue = Queue(isAttack);
  if (queue == nullptr) co_return;
  queue->SetupCount(queue->Count() + 1);
  if (data) co_yield queue->ReturnToQueue(std::move(*data));
}

generic::Steps BattlerUI::EnterCard(std::int32_t cardid, bool isAttack) {
  if (auto* queue = Queue(isAttack)) co_yield queue->EnterCards({cardid});
}

// The count is set on its own and is not derived from the number of cards in datas.
generic::Steps BattlerUI::UpdateQueue(std::vector<model::BattlerPartyCardData> datas, bool isAttack,
                                      std::int32_t count) {
  auto* queue = Queue(isAttack);
  if (queue == nullptr) co_return;
  queue->SetupCount(count);
  co_yield queue->UpdateCards(std::move(datas));
}

void BattlerUI::ShowRealmBattler() {
  platform::SetActive(_arenaRoot, false);
  platform::SetActive(_siegeRoot, false);
  platform::SetActive(_realmBattleRoot, true);
  platform::SetActive(_waitingWidget, false);
}

// Index 0 is the left side and index 1 the right; a layout with fewer labels simply shows fewer
// scores.
void BattlerUI::SetScore(std::int32_t leftScore, std::int32_t rightScore) {
  if (!_scoreText.empty()) platform::SetText(_scoreText[0], std::to_string(leftScore));
  if (_scoreText.size() > 1) platform::SetText(_scoreText[1], std::to_string(rightScore));
}

// Fills both sides, left first. Each list is checked for its length separately, so a layout may
// have names without flags or the other way round.
void BattlerUI::SetPlayers(const model::PlayerBattleData& leftPlayer,
                           const model::PlayerBattleData& rightPlayer, bool showLocation) {
  const model::PlayerBattleData* players[] = {&leftPlayer, &rightPlayer};
  for (std::size_t i = 0; i < 2; ++i) {
    const model::PlayerBattleData& player = *players[i];
    if (i < _flag.size()) {
      if (auto* flag = _flag[i].Get()) {
        // The flag's parent is switched rather than the flag itself, so whatever surrounds the
        // flag disappears with it.
        if (auto* parent = flag->OwnerNode().Parent()) parent->SetActive(showLocation);
        // A blank location falls back to the "WOR" icon, so the image does not keep the flag of an
        // earlier player.
        if (showLocation) ShowIcon(*flag, generic::IsBlank(player.Location) ? "WOR" : player.Location);
      }
    }
    if (i < _playerText.size()) {
      std::string name = ui::UIHelper::FormattedPlayerName(player.Name, player.PlayerType);
      if (player.Clan)
        name = ui::UIHelper::AppendFormattedClanPrefix(name, ui::UIHelper::Literal(player.Clan->Prefix));
      platform::SetText(_playerText[i], std::move(name));
    }
  }
}

void BattlerUI::SetClans(const model::ClanBaseData* leftClan, const model::ClanBaseData* rightClan) {
  if (!_clanLogoRoot.empty()) platform::SetActive(_clanLogoRoot[0], leftClan != nullptr);
  if (_clanLogoRoot.size() > 1) platform::SetActive(_clanLogoRoot[1], rightClan != nullptr);
}

// Three forms: round 3 with limit 0 reads "3 / ~", round 3 of 10 reads "3 / 10", and round 12 of
// 10 shows the 12 in green. Round 10 of 10 is still plain, since only a round past the limit is
// coloured.
void BattlerUI::SetSiegeRound(std::int64_t round, std::int64_t limit) {
  std::string text;
  if (limit < 1) {
    text = fmt::format("{} / ~", round);
  } else if (round > limit) {
    text = fmt::format("<color=green>{}</color> / {}", round, limit);
  } else {
    text = fmt::format("{} / {}", round, limit);
  }
  platform::SetText(_siegeRound, std::move(text));
}

void BattlerUI::ToggleSkipBattle(bool value) { platform::SetActive(_skipBattleRoot, value); }

// The tint is set by hand on the image of the button's own node, so a button that cannot be
// pressed looks grey as well as ignoring clicks.
void BattlerUI::SwitchShareBtn(bool enable, bool interactable) {
  auto* button = _shareBtn.Get();
  if (button == nullptr) return;
  button->OwnerNode().SetActive(enable);
  button->SetInteractable(interactable);
  if (auto* image = button->OwnerNode().GetComponent<platform::CanvasImage>())
    image->SetColor(interactable ? platform::colors::White : _disabledBtnColor);
}

// Sets the curtain at once, without a routine. A fully transparent colour switches the root off,
// so no invisible curtain stays active.
void BattlerUI::SetFade(platform::Color color) {
  platform::SetActive(_fadeRoot, color.a > 0);
  if (auto* fade = _fade.Get()) fade->SetColor(color);
}

// The direction is that of the curtain: fadeOut goes from black to clear and uncovers the battle,
// otherwise it goes from clear to black. The root is switched off at the end in both directions;
// SetFade is the call that leaves a curtain standing.
generic::Steps BattlerUI::Fade(bool fadeOut, float duration) {
  const platform::Color first = platform::WithAlpha(platform::colors::Black, fadeOut ? 1.0F : 0.0F);
  const platform::Color second = platform::WithAlpha(platform::colors::Black, fadeOut ? 0.0F : 1.0F);
  if (auto* fade = _fade.Get()) fade->SetColor(first);
  platform::SetActive(_fadeRoot, true);
  // The starting colour gets two frames before time begins to count.
  co_yield generic::NextFrame();
  co_yield generic::NextFrame();
  float t = 0;
  // A duration of zero or less skips the loop, which also keeps the division below from seeing
  // zero. Dropped time is checked on each frame, so a fade already under way can be cut short.
  while (t < duration && !TimeDropped()) {
    t += generic::RoutineClock().ScaledFrameTime();
    // With duration 0.5 and a frame of 0.1 s, k is 0.2 after the first step, so a fadeOut curtain
    // has alpha 0.8. The clamp keeps a long last frame from overshooting.
    const float k = std::clamp(t / duration, 0.0F, 1.0F);
    if (auto* fade = _fade.Get())
      fade->SetColor(platform::Color{first.r + (second.r - first.r) * k, first.g + (second.g - first.g) * k,
                                     first.b + (second.b - first.b) * k, first.a + (second.a - first.a) * k});
    co_yield generic::NextFrame();
  }
  // Needed when the loop was skipped or cut short, as the curtain would otherwise keep an
  // intermediate colour.
  if (auto* fade = _fade.Get()) fade->SetColor(second);
  platform::SetActive(_fadeRoot, false);
}

generic::Steps BattlerUI::ShowRound(std::string round) {
  platform::SetText(_roundValue, std::move(round));
  // The name must match the state in RegisterBattlerUIAnimators. That state lasts
  // kRoundBannerSeconds, the same time the routine waits below, so changing the constant moves
  // both.
  if (auto* animator = _roundAnimator.Get()) animator->Play("RoundCounter");
  PlaySoundGroup("battler_league_round_num", engine::SoundPlayRule::Unconditional,
                 engine::SoundSetting::Battler);
  co_yield BattleWait::Seconds(kRoundBannerSeconds);
}

// Returns a pointer into the map, or null for a result without a theme. Callers then leave the
// score colour alone and give the emblem an empty title.
const BattlerUI::ResultTheme* BattlerUI::Theme(BattlerBattleResult result) const {
  auto it = _themesDict.find(result);
  return it != _themesDict.end() ? &it->second : nullptr;
}

// Fills the panel for an arena battle, then hands over to ShowBattleResult. Training replaces the
// score block with its own text, and a hidden score change leaves both off.
generic::Steps BattlerUI::ShowArenaBattleResult(BattlerBattleResult result, model::ScoreChange scoreChange,
                                                std::optional<std::string> chestIcon, bool training) {
  platform::SetActive(_chestRoot, chestIcon.has_value());
  if (chestIcon) {
    if (auto* chest = _rewardChest.Get()) ShowIcon(*chest, *chestIcon);
    platform::SetText(_clickToContinueInfo, Texts().GetOrKey(ClickInfoRewardKey));
  } else {
    platform::SetText(_clickToContinueInfo, Texts().GetOrKey(ClickInfoNoRewardKey));
  }
  const ResultTheme* theme = Theme(result);
  platform::SetActive(_bossSiegeScoreRoot, false);
  if (training) {
    platform::SetActive(_trainBtlTxt, true);
    platform::SetActive(_arenaScoreRoot, false);
  } else {
    platform::SetActive(_trainBtlTxt, false);
    platform::SetActive(_arenaScoreRoot, !scoreChange.Hidden);
    if (!scoreChange.Hidden) {
      if (theme != nullptr) SetColor(_scoreDiff, theme->ScoreDiffColor);
      // Widened to 64 bits before the subtraction so that it cannot overflow on 32-bit scores.
      const std::int64_t diff = static_cast<std::int64_t>(scoreChange.New) - scoreChange.Old;
      const std::string grouped = generic::BigNumber::Grouped(static_cast<double>(diff));
      // The plus sign is added by hand, as only negative numbers carry a sign of their own. From
      // 1200 to 1230 gives "+30", from 1200 to 1185 gives "-15", and no change gives "+0".
      platform::SetText(_scoreDiff, diff < 0 ? grouped : "+" + grouped);
      platform::SetText(_newScore, generic::BigNumber::Grouped(scoreChange.New));
    }
  }
  if (auto* emblem = _emblem.Get())
    emblem->Setup(BattlerBattleType::Arena, theme != nullptr ? Texts().GetOrKey(theme->ResultLocKey) : "",
                  result);
  co_yield ShowBattleResult(result, chestIcon.has_value());
}

// A negative hp means the boss ended up healed rather than damaged. With hp -1500 and hpPercent
// -0.75 the value line is filled with zeros, and the heal line gets 1500 and 0.75 with their signs
// turned.
generic::Steps BattlerUI::ShowBossSiegeResult(battle_engine::ArenaWinner winner, std::int64_t hp,
                                              float hpPercent, std::int64_t hpTotal, float hpTotalPercent) {
  platform::SetActive(_trainBtlTxt, false);
  // Any winner other than the attacker or the defender counts as a draw.
  const BattlerBattleResult result = winner == battle_engine::ArenaWinner::Attacker ? BattlerBattleResult::Win
                                     : winner == battle_engine::ArenaWinner::Defender
                                         ? BattlerBattleResult::Defeat
                                         : BattlerBattleResult::Draw;
  const ResultTheme* theme = Theme(result);
  if (auto* emblem = _emblem.Get())
    emblem->Setup(BattlerBattleType::Siege, theme != nullptr ? Texts().GetOrKey(theme->ResultLocKey) : "",
                  result);
  platform::SetText(_clickToContinueInfo, Texts().GetOrKey(ClickInfoNoRewardKey));
  platform::SetActive(_arenaScoreRoot, false);
  platform::SetActive(_bossSiegeScoreRoot, true);
  platform::SetText(_bossSiegeHitPoints, Texts().GetOrKey(BossSiegeScoreKey));
  auto n0 = [](std::int64_t value) { return generic::FormatDouble(static_cast<double>(value), "#,0"); };
  auto percent = [](float value) { return generic::FormatDouble(static_cast<double>(value), "0.00"); };
  if (hp < 0) {
    platform::SetText(_bossSiegeHitPointsValue, Texts().Format(BossSiegeScoreValueKey, {"0", "0"}));
    platform::SetText(_bossSiegeHeal, Texts().Format(BossSiegeScoreHealKey, {n0(-hp), percent(-hpPercent)}));
    platform::SetActive(_bossSiegeHeal, true);
  } else {
    platform::SetText(_bossSiegeHitPointsValue,
                      Texts().Format(BossSiegeScoreValueKey, {n0(hp), percent(hpPercent)}));
    platform::SetActive(_bossSiegeHeal, false);
  }
  // The whole of the player's damage says something only beside a part of it: after his first
  // attack the two lines would read the same.
  const bool total = hpTotal >= 1 && hpTotal != hp;
  // With hp 500 and hpTotal 1200 the line is shown; with hpTotal 500 or 0 it is emptied and its
  // node switched off, so nothing from an earlier battle remains.
  platform::SetText(
      _bossSiegeHitPointsTotal,
      total ? Texts().Format(BossSiegeScoreTotalKey, {n0(hpTotal), percent(hpTotalPercent)}) : std::string());
  if (platform::Label* line = _bossSiegeHitPointsTotal.Get()) line->OwnerNode().SetActive(total);
  co_yield ShowBattleResult(result, false);
}

// Titles come from RealmLocKey instead of ResultLocKey, and the caller's type chooses which set of
// emblem states is used.
generic::Steps BattlerUI::ShowRealmBattleResult(BattlerBattleResult result, BattlerBattleType type) {
  platform::SetActive(_trainBtlTxt, false);
  platform::SetText(_clickToContinueInfo, Texts().GetOrKey(ClickInfoNoRewardKey));
  platform::SetActive(_arenaScoreRoot, false);
  platform::SetActive(_bossSiegeScoreRoot, false);
  const ResultTheme* theme = Theme(result);
  if (auto* emblem = _emblem.Get())
    emblem->Setup(type, theme != nullptr ? Texts().GetOrKey(theme->RealmLocKey) : "", result);
  co_yield ShowBattleResult(result, false);
}

// Dead references are skipped, so parts removed from the panel since Awake do no harm.
void BattlerUI::EnableResultLayouts(bool enabled) {
  for (const auto& layout : _resultLayouts) {
    if (auto* component = layout.Get()) component->SetEnabled(enabled);
  }
}

// The common last stage of every result. It opens the panel, lets one frame pass for the reset and
// the layouts, then starts the show clip and the sound. Texts must be set before this call,
// because the layouts are off again once the frame has passed.
generic::Steps BattlerUI::ShowBattleResult(BattlerBattleResult result, bool gotChests) {
  platform::SetActive(_skipBattleRoot, false);
  // A result without a chest leaves no empty frame where the chest stands.
  if (!gotChests) platform::SetActive(_chestRoot, false);
  // The panel is opened before the animator and the layouts are touched, so both can work during
  // the frame awaited below.
  platform::SetActive(_finishBattleRoot, true);
  if (auto* animator = _resultAnimator.Get()) {
    // Clears every Bool left from an earlier result; the chest flag is then set again from this
    // one.
    for (const auto& parameter : animator->Parameters()) {
      if (parameter.type == platform::AnimatorParameterType::Bool)
        animator->SetBool(platform::AnimatorHash(parameter.name), false);
    }
    animator->SetTrigger(_resetResultAnimTrigger);
    animator->SetBool(_chestResultAnimBool, gotChests);
  }
  // The layouts are on for a single frame to arrange the new texts, and off afterwards so that
  // they do not rearrange the panel while its clip plays.
  EnableResultLayouts(true);
  co_yield generic::NextFrame();
  EnableResultLayouts(false);
  // The reference is read again because the animator may have gone during the wait.
  if (auto* animator = _resultAnimator.Get()) {
    // The reset has been taken, or was not needed on a panel at rest; left pending, it would take the
    // panel back from the play.
    animator->ResetTrigger(_resetResultAnimTrigger);
    animator->SetTrigger(_playResultAnimTrigger);
  }
  // Results other than draw, win and defeat stay silent.
  const char* group = result == BattlerBattleResult::Draw     ? "battler_btl_result_draw"
                      : result == BattlerBattleResult::Win    ? "battler_btl_result_win"
                      : result == BattlerBattleResult::Defeat ? "battler_btl_result_lose"
                                                              : nullptr;
  if (group != nullptr) {
    // The two settings are joined as bits through their integer values, so the sound is filed
    // under both Autochess and Battler.
    PlaySoundGroup(
        group, engine::SoundPlayRule::ViaPoolStopOldest,
        static_cast<engine::SoundSetting>(static_cast<std::int32_t>(engine::SoundSetting::Autochess) |
                                          static_cast<std::int32_t>(engine::SoundSetting::Battler)));
  }
}

// Like the exit and share handlers below, this ignores the click while no callback is assigned.
void BattlerUI::OnSkipClick() {
  if (SkipClicked) SkipClicked();
}

void BattlerUI::OnExitClick() {
  if (ExitClicked) ExitClicked();
}

void BattlerUI::OnShareClick() {
  if (ShareBtlClicked) ShareBtlClicked();
}

// A click already used elsewhere is ignored. PanelClicked hears it first and may mark it used, in
// which case the rewinder does not react; swapping the two calls would reverse that priority.
void BattlerUI::OnPanelClick(platform::PointerEventData* data) {
  if (data == nullptr || data->used) return;
  if (PanelClicked) PanelClicked(*data);
  if (auto* rewinder = _rewinder.Get(); rewinder && !data->used) rewinder->OnShowBtnClick(*data);
}

// Does nothing until SetExecutor has supplied an executor, nor in landscape. A hiding panel gives
// target alpha 1, a showing one gives 0.
void BattlerUI::OnCoveringPanelFade(bool hiding) {
  if (_executor == nullptr || engine::OR::Landscape()) return;
  // A fade still running is stopped first, otherwise two routines would write opposite alphas in
  // the same frames. The new one continues from the alpha reached so far.
  if (_fadeRoutine) _executor->StopRoutine(_fadeRoutine);
  _fadeRoutine = _executor->StartRoutine(FadeButtons(hiding ? 1.0F : 0.0F));
}

// Null when the shortcut is not wired or its node has no canvas group; callers check for both at
// once.
platform::CanvasGroup* BattlerUI::ShortcutGroup() const {
  auto* shortcut = _bonusShortcut.Get();
  return shortcut != nullptr ? shortcut->OwnerNode().GetComponent<platform::CanvasGroup>() : nullptr;
}

generic::Steps BattlerUI::FadeButtons(float target) {
  std::vector<generic::Ref<platform::CanvasGroup>> groups;
  for (const auto& group : {_chatPreview, generic::Ref<platform::CanvasGroup>(ShortcutGroup())}) {
    if (group) groups.push_back(group);
  }
  if (groups.empty()) co_return;
  const float from = groups.front()->Alpha();
  float t = 0;
  while (true) {
    auto* first = groups.front().Get();
    // The exact comparison is enough to end the loop, since k is clamped to 1 and the last step
    // lands on the target. If the groups are already there, nothing is written.
    if (first == nullptr || first->Alpha() == target) break;
    t += generic::RoutineClock().ScaledFrameTime();
    const float k = std::clamp(t / kButtonFadeSeconds, 0.0F, 1.0F);
    for (const auto& group : groups) {
      if (auto* g = group.Get()) g->SetAlpha(from + (target - from) * k);
    }
    co_yield generic::NextFrame();
  }
  // Forgets the finished routine, so the next panel fade has nothing to stop.
  _fadeRoutine = nullptr;
}

// Each controller is looked up by name before it is built, so repeated calls keep the one already
// registered.
void RegisterBattlerUIAnimators() {
  using platform::AnimatorController;
  using platform::AnimatorParameterType;
  if (!AnimatorController::Find("battler_round_banner")) {
    auto controller = std::make_shared<AnimatorController>();
    AnimatorController::State hidden;
    hidden.name = "Hidden";
    hidden.loop = true;
    hidden.clip = "battler_round_hidden";
    controller->states.push_back(hidden);
    AnimatorController::State banner;
    banner.name = "RoundCounter";
    banner.length = kRoundBannerSeconds;
    banner.clip = "battler_round_banner";
    // The banner returns to Hidden by itself once its full length has played.
    banner.transitions.push_back({.to = "Hidden", .exitTime = 1.0F});
    controller->states.push_back(banner);
    AnimatorController::Register("battler_round_banner", controller);
  }
  if (!AnimatorController::Find("battler_result")) {
    auto controller = std::make_shared<AnimatorController>();
    AnimatorController::State idle;
    idle.name = "Idle";
    idle.loop = true;
    idle.clip = "battler_result_hidden";
    controller->states.push_back(idle);
    // This state has no transition of its own: the panel stays shown until "reset" takes it back
    // to Idle through the transitions below.
    AnimatorController::State shown;
    shown.name = "Shown";
    shown.length = 0.45F;
    shown.clip = "battler_result_show";
    controller->states.push_back(shown);
    // Both triggers act from any state, which is why ShowBattleResult withdraws a pending reset
    // before it sets play.
    controller->anyState = {
        {.to = "Idle", .conditions = {{"reset", true}}},
        {.to = "Shown", .conditions = {{"play", true}}},
    };
    // These names must match the ones hashed in Awake. The types matter too, as ShowBattleResult
    // clears only parameters of type Bool.
    controller->parameters = {
        {.name = "reset", .type = AnimatorParameterType::Trigger},
        {.name = "play", .type = AnimatorParameterType::Trigger},
        {.name = "chest", .type = AnimatorParameterType::Bool},
    };
    AnimatorController::Register("battler_result", controller);
  }
}

}  // namespace orvik::features::battler
