/*
 * Draws the attack screen and turns its button presses into events, without making any decision
 * about the attack itself. Initialize wires the buttons and InitParties builds the party rows,
 * which must exist before UpdateParties can fill them. The remaining setters only push values into
 * widgets. Optional widgets that a template leaves out are skipped.
 */
#include "features/battler/league/battler_attack_panel.h"

#include "generic/text/string_extensions.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "model/players/player_records.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/clans/clan_logo_image.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::battler {

using platform::SetActive;
using platform::SetText;

// Guarded by a flag because SetClanData calls it on each update; without the guard one press would
// dispatch its event several times.
void BattlerAttackPanel::Initialize() {
  if (_initialized) return;
  _initialized = true;
  if (auto* logo = _clanLogo.Get()) logo->Initialize();
  if (auto* attack = _attackButton.Get())
    attack->Subscribe(generic::Handler<>::Closure(this, [this] { AttackClicked.Dispatch(); }));
  if (auto* back = _backButton.Get())
    back->Subscribe(generic::Handler<>::Closure(this, [this] { BackClicked.Dispatch(); }));
}

// Each call sets both groups of nodes, so nothing from the previous mode stays visible.
void BattlerAttackPanel::Show(bool training) {
  SetActive(_root, true);
  for (const auto& node : _trainingObjects) SetActive(node, training);
  for (const auto& node : _mainObjects) SetActive(node, !training);
}

void BattlerAttackPanel::Hide() { SetActive(_root, false); }

bool BattlerAttackPanel::IsShown() const {
  auto* root = _root.Get();
  return root && root->ActiveSelf();
}

void BattlerAttackPanel::SetTargetData(const std::string& opponentTitle, const std::string& opponentIcon,
                                       const std::string& flag, bool showLocation) {
  // A player without an avatar of the icons shows the common one.
  if (auto* target = _target.Get())
    target->SetSpriteName(opponentIcon.empty() ? "avatar_lantern" : opponentIcon);
  SetText(_playerName, opponentTitle);
  SetActive(_flagRoot, showLocation);
  if (showLocation)
    if (auto* image = _playerFlag.Get()) image->SetSpriteName(flag.empty() ? "WOR" : flag);
}

// With 3 counters and a count of 2, the first two light up and the text root shows. At 3 the hint
// replaces the text. Training hides both.
void BattlerAttackPanel::SetState(bool canAttack, float time, std::int32_t count, bool training) {
  const auto counters = static_cast<std::int32_t>(_attackCounters.size());
  for (std::int32_t i = 0; i < counters; ++i)
    SetActive(_attackCounters[static_cast<std::size_t>(i)], i < count);
  SetActive(_attackTextRoot, count < counters && !training);
  if (auto* hint = _attackHint.Get()) hint->OwnerNode().SetActive(count >= counters && !training);
  // A time of 0 leaves the last text in the label instead of formatting an empty timer.
  if (time > 0) {
    const auto& texts = localization::Localization::Shared();
    SetText(_attackTimer,
            ui::UIHelper::FormatTimer(time, 2, [&texts](std::string_view key) { return texts.Get(key); }));
  }
  if (auto* attack = _attackButton.Get()) attack->SetInteractable(canAttack);
}

void BattlerAttackPanel::SetClanData(const std::string& title, const std::optional<model::ClanLogo>& logo) {
  // Makes sure the logo has been initialised before UpdateLogo reaches it, even if nobody called
  // Initialize earlier.
  Initialize();
  const bool blank = generic::IsBlank(title);
  SetText(_clanTitle, blank ? std::string() : title);
  // Without a clan the clan's line stays empty rather than showing a placeholder emblem.
  if (auto* image = _clanLogo.Get()) {
    // Hidden only when both the title and the logo are missing; a clan with a blank name still
    // shows its emblem.
    image->OwnerNode().SetActive(!blank || logo.has_value());
    image->UpdateLogo(logo);
  }
}

// Adds only the missing rows and never removes any: with 3 rows, a count of 5 creates two and a
// count of 2 creates none.
void BattlerAttackPanel::InitParties(std::int32_t count) {
  auto* parent = _partiesRoot.Get();
  if (!parent) return;
  while (static_cast<std::int32_t>(_opponentPartyItems.size()) < count) {
    // Captured by value in the handler below, so each row keeps reporting its own position.
    const auto index = static_cast<std::int32_t>(_opponentPartyItems.size());
    platform::Node& node = _partyPrefab.Instantiate(parent);
    auto* row = node.GetComponent<BattlerPartyUIItem>();
    // Stored even when the prefab has no row component. Otherwise the list wouldn't grow and the
    // loop would never end.
    _opponentPartyItems.emplace_back(row);
    if (row)
      row->EditClicked.Subscribe(
          generic::Handler<>::Closure(this, [this, index] { EditPartyClicked.Dispatch(index); }));
  }
}

void BattlerAttackPanel::UpdateParties(const std::vector<BattlerPartyUIItemData>& datas,
                                       bool resetScrollPosition) {
  // Stops at the shorter list, so data beyond the existing rows isn't drawn and rows beyond the
  // data keep what they showed.
  for (std::size_t i = 0; i < _opponentPartyItems.size() && i < datas.size(); ++i)
    if (auto* row = _opponentPartyItems[i].Get())
      row->SetData(std::make_shared<BattlerPartyUIItemData>(datas[i]), BattlerPartyUIItem::State::Own, false);
  // Done only on request, so the list doesn't jump when a party is moved or edited.
  if (resetScrollPosition)
    if (auto* scroll = _scroller.Get()) scroll->SetNormalizedPosition({0, 1});
}

void BattlerAttackPanel::Describe(platform::Fields<BattlerAttackPanel>& f) {
  using P = BattlerAttackPanel;
  // The root, the rows' parent and their prefab are required, as the screen can't be shown or
  // filled without them. The names must match the template's fields.
  f.Required("_root", &P::_root)
      .Required("_partiesRoot", &P::_partiesRoot)
      .Required("_partyPrefab", &P::_partyPrefab)
      .Optional("_trainingObjects", &P::_trainingObjects)
      .Optional("_mainObjects", &P::_mainObjects)
      .Optional("_clanLogo", &P::_clanLogo)
      .Optional("_clanTitle", &P::_clanTitle)
      .Optional("_flagRoot", &P::_flagRoot)
      .Optional("_playerFlag", &P::_playerFlag)
      .Optional("_playerName", &P::_playerName)
      .Optional("_target", &P::_target)
      .Optional("_scroller", &P::_scroller)
      .Optional("_attackCounters", &P::_attackCounters)
      .Optional("_attackTimer", &P::_attackTimer)
      .Optional("_attackTextRoot", &P::_attackTextRoot)
      .Optional("_attackHint", &P::_attackHint)
      .Optional("_attackButton", &P::_attackButton)
      .Optional("_backButton", &P::_backButton);
}

}  // namespace orvik::features::battler
