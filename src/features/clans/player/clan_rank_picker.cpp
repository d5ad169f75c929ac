/*
 * Lets the viewer choose one rank from a row of toggles and passes it to a callback when OK is
 * pressed. Awake subscribes OK and Back and binds one rank to each button; Show then supplies the
 * callback and preselects the current rank. A toggle change travels through the button's stored
 * callback to OnSelected, which records it in SelectedRank, and OnOk reads it from there. Hide
 * drops the callback, so each opening needs its own Show.
 */
#include "features/clans/player/clan_rank_picker.h"

#include <algorithm>
#include <utility>

#include "generic/enums/enums.h"
#include "generic/handlers/handler.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "model/clans/clan_members.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/toggle.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::clans {

namespace {

using model::ClanRank;

// Subscribing goes through the ActionButton, but removal has to reach the plain button's listener
// list. The handler passed for removal must be built from the same object and method as the one
// added. A missing button is skipped.
void Listen(const generic::Ref<gui::ActionButton>& button, bool on, const generic::Handler<>& action) {
  gui::ActionButton* b = button.Get();
  if (b == nullptr) return;
  if (on) {
    b->Subscribe(action);
  } else if (platform::Button* plain = b->Button()) {
    plain->onClick.Listeners.Unsubscribe(action);
  }
}

}  // namespace

// Does not touch the toggle, so it works whether or not this button's Awake has run.
void ClanRankButton::Initialize(ClanRank rank, std::function<void(ClanRank)> onClickAction) {
  Value = rank;
  _onClick = std::move(onClickAction);
  if (platform::Label* text = _text.Get()) text->SetText(ui::UIHelper::GetLocalizedClanRank(rank));
}

bool ClanRankButton::IsSelected() const {
  platform::Toggle* toggle = _toggle.Get();
  return toggle != nullptr && toggle->IsOn();
}

void ClanRankButton::SetIsSelected(bool value) {
  // The false keeps listeners out. Otherwise OnSelected would set the toggle, OnToggle would
  // report it, and OnSelected would run again.
  if (platform::Toggle* toggle = _toggle.Get()) toggle->SetIsOn(value, false);
}

void ClanRankButton::Awake() {
  // The toggle is the button's own unless the template names another.
  if (!_toggle.Get()) _toggle = generic::Ref<platform::Toggle>(OwnerNode().GetComponent<platform::Toggle>());
  // Has to follow the fallback above, or a toggle found on the button's own node would get no
  // listener.
  if (platform::Toggle* toggle = _toggle.Get())
    toggle->onValueChanged.Listeners.Please(true, this, &ClanRankButton::OnToggle);
}

void ClanRankButton::OnDestroy() {
  if (platform::Toggle* toggle = _toggle.Get())
    toggle->onValueChanged.Listeners.Please(false, this, &ClanRankButton::OnToggle);
}

void ClanRankButton::OnToggle(bool /*on*/) {
  // Before Initialize there is no callback, and the change is dropped.
  if (_onClick) _onClick(Value);
}

void ClanRankButton::Describe(platform::Fields<ClanRankButton>& f) {
  f.Optional("_toggle", &ClanRankButton::_toggle).Required("_text", &ClanRankButton::_text);
}

std::vector<ClanRank> ClanPlayerProfileChangeRankUISubview::ChangeableRanks() {
  std::vector<ClanRank> ranks{ClanRank::Admin, ClanRank::Warrior, ClanRank::Elder, ClanRank::Member};
  // The strength from RankStrong decides the order; the order written above matters only between
  // equals, which a stable sort leaves as they stand.
  std::stable_sort(ranks.begin(), ranks.end(),
                   [](ClanRank a, ClanRank b) { return model::RankStrong(a) > model::RankStrong(b); });
  return ranks;
}

bool ClanPlayerProfileChangeRankUISubview::Initialize() {
  if (_inited) return true;
  const std::vector<ClanRank> ranks = ChangeableRanks();
  // All or nothing: with four ranks and three buttons no button is bound. _inited stays false, so
  // the next call tries again.
  if (ranks.size() != _clanRankButtons.size()) return false;
  for (std::size_t i = 0; i < ranks.size(); ++i) {
    if (ClanRankButton* button = _clanRankButtons[i].Get()) {
      // The button stores this callback, so it holds a Ref and tests it rather than relying on a
      // bare this.
      generic::Ref<ClanPlayerProfileChangeRankUISubview> self(this);
      button->Initialize(ranks[i], [self](ClanRank rank) {
        if (auto* picker = self.Get()) picker->OnSelected(rank);
      });
    }
  }
  _inited = true;
  return true;
}

void ClanPlayerProfileChangeRankUISubview::Awake() {
  Listen(_okButton, true, generic::Handler<>(this, &ClanPlayerProfileChangeRankUISubview::OnOk));
  // Back is simply Hide, so leaving this way reports no choice.
  Listen(_backButton, true, generic::Handler<>(this, &ClanPlayerProfileChangeRankUISubview::Hide));
  Initialize();
}

void ClanPlayerProfileChangeRankUISubview::OnDestroy() {
  Listen(_okButton, false, generic::Handler<>(this, &ClanPlayerProfileChangeRankUISubview::OnOk));
  Listen(_backButton, false, generic::Handler<>(this, &ClanPlayerProfileChangeRankUISubview::Hide));
}

void ClanPlayerProfileChangeRankUISubview::Show(const std::string& playerName, ClanRank currentRank,
                                                std::function<void(ClanRank)> onSelect, bool canSetAdmin) {
  // A second chance if the attempt in Awake did not bind the buttons; once bound, it returns at
  // once.
  Initialize();
  if (platform::Label* title = _title.Get())
    title->SetText(localization::Localization::Shared().Format(TitleKey, {playerName}));
  _onSelect = std::move(onSelect);
  // Needs the binding above: until then each button's Value is Unknown, and none would match
  // Admin.
  for (const auto& ref : _clanRankButtons)
    if (ClanRankButton* button = ref.Get(); button && button->Value == ClanRank::Admin)
      button->OwnerNode().SetActive(canSetAdmin);
  if (platform::Node* content = _content.Get()) content->SetActive(true);
  // Pressing OK without touching a toggle therefore returns the current rank.
  OnSelected(currentRank);
}

void ClanPlayerProfileChangeRankUISubview::Hide() {
  // After this OK does nothing, and whatever the callback captured is released.
  _onSelect = nullptr;
  if (platform::Node* content = _content.Get()) content->SetActive(false);
}

bool ClanPlayerProfileChangeRankUISubview::IsShown() const {
  platform::Node* content = _content.Get();
  return content != nullptr && content->ActiveSelf();
}

void ClanPlayerProfileChangeRankUISubview::OnSelected(ClanRank rank) {
  // Recorded even if no button carries this rank; then no toggle changes.
  SelectedRank = rank;
  for (const auto& ref : _clanRankButtons)
    if (ClanRankButton* button = ref.Get(); button && button->Value == rank) button->SetIsSelected(true);
}

void ClanPlayerProfileChangeRankUISubview::OnOk() {
  // Copied first: the choice may close the picker, which drops the callback.
  if (auto onSelect = _onSelect) onSelect(SelectedRank);
}

void ClanPlayerProfileChangeRankUISubview::Describe(
    platform::Fields<ClanPlayerProfileChangeRankUISubview>& f) {
  f.Required("_clanRankButtons", &ClanPlayerProfileChangeRankUISubview::_clanRankButtons)
      .Required("_content", &ClanPlayerProfileChangeRankUISubview::_content)
      .Required("_title", &ClanPlayerProfileChangeRankUISubview::_title)
      .Required("_okButton", &ClanPlayerProfileChangeRankUISubview::_okButton)
      .Required("_backButton", &ClanPlayerProfileChangeRankUISubview::_backButton);
}

}  // namespace orvik::features::clans
