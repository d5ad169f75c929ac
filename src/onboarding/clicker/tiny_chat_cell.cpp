/*
 * Fills one chat line from a message record and reports clicks on it. Awake connects the button,
 * and SetData then writes the header, rank badge, level text and message body for whichever record
 * the cell is given. The widget references are checked before use or handed on as pointers, so a
 * template may leave some out.
 */
#include "onboarding/clicker/tiny_chat_cell.h"

#include "generic/text/string_extensions.h"
#include "gui/sprites/image_bind.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/system/log.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"

namespace orvik::onboarding {

void TinyChatMessageLeftUIItem::Awake() {
  if (platform::Button* button = _button.Get())
    button->onClick.Listeners.Please(true, this, &TinyChatMessageLeftUIItem::OnClick);
}

void TinyChatMessageLeftUIItem::OnClick() {
  // The callback gets the id of the message shown now, so one connection made in Awake serves
  // whatever record the cell holds later.
  if (_onOpenPopup) _onOpenPopup(MessageId);
}

void TinyChatMessageLeftUIItem::SetData(const ui::IChatData& base) {
  const auto* data = dynamic_cast<const ui::IChatLeftData*>(&base);
  if (data == nullptr) {
    platform::LogError("Null casted data");
    return;
  }
  const ui::IChatPlayer* player = data->Player.get();
  ui::SetupHeader(player, _titleText.Get(), _titul.Get(), _clanPrefixText.Get(), _localizationFunc);
  bool ranked = false;
  if (gui::ImageBind* rank = _arenaRank.Get()) {
    // The badge needs a player with a non-blank icon name; otherwise its node is switched off, so
    // no badge lingers from an earlier record.
    ranked = player != nullptr && player->Icon && !generic::IsBlank(*player->Icon);
    rank->OwnerNode().SetActive(ranked);
    if (ranked) rank->SetSpriteName(*player->Icon);
  }
  // Badge and spacer are never both switched on.
  if (platform::Node* spacer = _arenaSpacer.Get()) spacer->SetActive(!ranked);
  if (platform::Label* level = _reachedLevel.Get()) {
    // No player counts as level 0, which gives an empty text. Level 12 puts "12" in place of the
    // first "{0}"; a translation without that mark is shown unchanged.
    const int reached = player != nullptr ? player->Level : 0;
    std::string text;
    if (reached >= 1) {
      text = Localize("CLAN_CHAT_REACHED_LEVEL");
      if (auto at = text.find("{0}"); at != std::string::npos) text.replace(at, 3, std::to_string(reached));
    }
    level->SetText(std::move(text));
  }
  Resize(data->Message, nullptr, data->State);
  BaseSetData(*data);
}

void TinyChatMessageLeftUIItem::Describe(platform::Fields<TinyChatMessageLeftUIItem>& f) {
  f.Optional("_titleText", &TinyChatMessageLeftUIItem::_titleText)
      .Optional("_titul", &TinyChatMessageLeftUIItem::_titul)
      .Optional("_clanPrefixText", &TinyChatMessageLeftUIItem::_clanPrefixText)
      .Optional("_arenaRank", &TinyChatMessageLeftUIItem::_arenaRank)
      .Optional("_arenaSpacer", &TinyChatMessageLeftUIItem::_arenaSpacer)
      .Optional("_reachedLevel", &TinyChatMessageLeftUIItem::_reachedLevel)
      .Optional("_button", &TinyChatMessageLeftUIItem::_button);
}

}  // namespace orvik::onboarding
