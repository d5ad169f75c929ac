/*
 * Shows a player's realm title with a countdown, an offer to award one when the slot is empty and
 * the viewer may fill it, or nothing at all. Setup stores the data and picks the state; Update
 * then calls UpdateText about once a second to redraw the remaining time. When that time is up,
 * UpdateText calls Setup again without a title. The countdown needs _currentTime to be set.
 */
#include "features/clans/player/player_profile_title.h"

#include <algorithm>
#include <vector>

#include "features/clans/titles/title_list.h"
#include "generic/handlers/handler.h"
#include "generic/math/color.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "platform/canvas/label.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::clans {

namespace {

const localization::Localization& Texts() { return localization::Localization::Shared(); }

void Show(const generic::Ref<platform::Node>& node, bool shown) {
  if (platform::Node* n = node.Get()) n->SetActive(shown);
}

}  // namespace

void PlayerProfileUITitle::Awake() {
  if (gui::ActionButton* award = _awardButton.Get())
    award->Subscribe(generic::Handler<>(this, &PlayerProfileUITitle::Award));
}

void PlayerProfileUITitle::OnDestroy() {
  if (gui::ActionButton* award = _awardButton.Get())
    if (platform::Button* plain = award->Button())
      plain->onClick.Listeners.Unsubscribe(generic::Handler<>(this, &PlayerProfileUITitle::Award));
}

void PlayerProfileUITitle::Setup(std::optional<model::TitleInfo> data, bool canSetup) {
  _data = std::move(data);
  _canSetup = canSetup;
  _sinceUpdate = 0;
  // An info without its Config counts as no title.
  const bool titled = _data && _data->Config;
  // Titled shows the awarded part, untitled with canSetup shows the offer, and neither hides the
  // whole block.
  Show(_root, titled || canSetup);
  Show(_awardedRoot, titled);
  Show(_interactableRoot, !titled && canSetup);
  if (!titled) {
    _desc.clear();
    if (platform::Label* text = _description.Get()) text->SetText({});
    return;
  }
  const config::TitleEntry& entry = *_data->Config;
  if (gui::ImageBind* icon = _icon.Get()) icon->SetSpriteName(entry.IconID);
  _desc = Texts().Get(entry.NameID) + ": " +
          TitlesUIHelper::MakeDescription(entry.DescriptionID, entry.Alignment,
                                          std::vector<std::string>(entry.Params.begin(), entry.Params.end()));
  if (platform::Label* text = _description.Get()) text->SetText(_desc);
  // Must stay last: it may find the title expired and reset _data, after which entry must not be
  // used.
  UpdateText();
}

void PlayerProfileUITitle::UpdateText() {
  if (!_data || !_data->Config || !_currentTime) return;
  // Without an Owner this stays at -1 and the title is dropped. An expiry 10 seconds ago gives
  // -10, raised to 0, with the same result. The nested Setup returns before reaching UpdateText,
  // so the two do not loop.
  double seconds = -1;
  if (_data->Owner) seconds = std::max(0.0, (_data->Owner->Title.ExpiresAt - _currentTime()).TotalSeconds());
  if (seconds <= 0) {
    // The title ran out while the profile was open: the slot is free again.
    Setup(std::nullopt, _canSetup);
    return;
  }
  const std::string timer =
      ui::UIHelper::FormatTimer(seconds, 2, [](std::string_view key) { return Texts().Get(key); });
  const std::string coloured =
      "<color=#" + generic::color_utils::ColorToHex(_timerColor) + ">" + timer + "</color>";
  // Built from _desc, not from the label's present text, or each refresh would add another timer
  // line.
  if (platform::Label* text = _description.Get())
    text->SetText(_desc + "\n" + Texts().Format(TimerKey, {coloured}));
}

void PlayerProfileUITitle::Update(const platform::FrameTime& time) {
  if (!_data) return;
  _sinceUpdate += time.unscaledDelta;
  if (_sinceUpdate < 1.0) return;
  // The excess is dropped: frames of 0.4 seconds refresh at 1.2 and count again from zero.
  _sinceUpdate = 0;
  UpdateText();
}

bool PlayerProfileUITitle::Shown() const {
  const platform::Node* root = _root.Get();
  return root != nullptr && root->ActiveSelf();
}
bool PlayerProfileUITitle::Awarded() const {
  const platform::Node* root = _awardedRoot.Get();
  // The inner node's own flag can stay on while the block is hidden, hence the check of Shown.
  return Shown() && root != nullptr && root->ActiveSelf();
}
bool PlayerProfileUITitle::AwardOffered() const {
  const platform::Node* root = _interactableRoot.Get();
  return Shown() && root != nullptr && root->ActiveSelf();
}
std::string PlayerProfileUITitle::Description() const {
  const platform::Label* text = _description.Get();
  // A missing label reads as an empty string.
  return text != nullptr ? std::string(text->Text()) : std::string();
}

void PlayerProfileUITitle::Describe(platform::Fields<PlayerProfileUITitle>& f) {
  f.Required("_root", &PlayerProfileUITitle::_root)
      .Required("_icon", &PlayerProfileUITitle::_icon)
      .Required("_description", &PlayerProfileUITitle::_description)
      .Required("_awardedRoot", &PlayerProfileUITitle::_awardedRoot)
      .Required("_interactableRoot", &PlayerProfileUITitle::_interactableRoot)
      .Required("_awardButton", &PlayerProfileUITitle::_awardButton)
      .Optional("_timerColor", &PlayerProfileUITitle::_timerColor);
}

}  // namespace orvik::features::clans
