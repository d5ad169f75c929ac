/*
 * Fills and runs the onboarding popups. ShowEnter draws a suggested name, resolves its portrait
 * and hands both, with the portrait and flag lists, to the tutorial canvas. The entry popup takes
 * the same kind of values in Show, builds its lists on demand from templates and keeps the choice
 * in its widgets and _selectedFlag. Button clicks arrive through the methods named in Describe,
 * and the answering ones set a flag that the WaitClick coroutines poll frame by frame. Widget
 * references are optional in the templates, so they are tested before use.
 */
#include "onboarding/tiny/tiny_popups.h"
#include "backend_sdk/core/accounts.h"
#include "backend_sdk/sdk_main.h"

#include "generic/random/random.h"
#include "generic/text/utf8.h"
#include "gui/sprites/image_bind.h"
#include "localization/small_localization.h"
#include "onboarding/tiny/tiny_contract.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/input_field.h"

namespace orvik::onboarding {

namespace {

// An absent source, a missing text, text that does not parse and JSON that is not an object end
// alike in an empty object, so callers can look up members without checking.
generic::Json ReadObject(const localization::TextAssetSource& source, std::string_view path) {
  if (!source) return generic::Json::MakeObject();
  std::optional<std::string> text = source(path);
  if (!text) return generic::Json::MakeObject();
  try {
    generic::Json json = generic::ParseJson(*text);
    if (json.IsObject()) return json;
  } catch (const std::exception&) {
  }
  return generic::Json::MakeObject();
}

generic::Json Member(const generic::Json& json, std::string_view key) {
  const generic::Json* member = json.Find(key);
  return member && member->IsObject() ? *member : generic::Json::MakeObject();
}

std::string Text(const generic::Json& json) {
  const std::string* text = json.IfString();
  return text ? *text : std::string();
}

void SetActive(const generic::Ref<platform::Node>& node, bool value) {
  if (auto* n = node.Get()) n->SetActive(value);
}

}  // namespace

TinyClickerEnterData TinyClickerEnterData::Load(const localization::TextAssetSource& source) {
  TinyClickerEnterData data;
  // One asset holds both members, so it is parsed once and split.
  generic::Json nicks = ReadObject(source, "onboarding/nicks");
  data.Nicks = Member(nicks, "nicks");
  data.Icons = Member(nicks, "icons");
  data.Flags = ReadObject(source, "onboarding/flags");
  return data;
}

void TinyClickerAvatarItem::SetData(const std::optional<std::string>& icon, platform::Texture* avatar,
                                    bool selected, std::function<void()> onClick) {
  // Picture and sprite are switched independently: ShowPortraits passes a name with a null texture
  // for a stock portrait, and no name with a texture for the player's own picture.
  if (auto* bind = _icon.Get()) {
    bind->OwnerNode().SetActive(icon.has_value());
    if (icon) bind->SetSpriteName(*icon);
  }
  if (auto* picture = _avatar.Get()) {
    picture->OwnerNode().SetActive(avatar != nullptr);
    if (avatar) picture->SetTexture(avatar);
  }
  SetActive(_selection, selected);
  _onClick = std::move(onClick);
}

void TinyClickerAvatarItem::OnButtonClick() {
  if (_onClick) _onClick();
}

void TinyClickerAvatarItem::Describe(platform::Fields<TinyClickerAvatarItem>& f) {
  f.Optional("_icon", &TinyClickerAvatarItem::_icon)
      .Optional("_avatar", &TinyClickerAvatarItem::_avatar)
      .Optional("_selection", &TinyClickerAvatarItem::_selection)
      .Method("OnButtonClick", &TinyClickerAvatarItem::OnButtonClick);
}

void TinyClickerFlagItem::SetData(const std::string& icon, bool selected, std::function<void()> onClick) {
  if (auto* bind = _icon.Get()) bind->SetSpriteName(icon);
  for (const auto& mark : _selection) SetActive(mark, selected);
  _onClick = std::move(onClick);
}

void TinyClickerFlagItem::OnButtonClicked() {
  if (_onClick) _onClick();
}

void TinyClickerFlagItem::Describe(platform::Fields<TinyClickerFlagItem>& f) {
  f.Optional("_icon", &TinyClickerFlagItem::_icon)
      .Optional("_selection", &TinyClickerFlagItem::_selection)
      .Method("OnButtonClicked", &TinyClickerFlagItem::OnButtonClicked);
}

std::string TinyClickerEnterPopup::PlayerNick() const {
  return _playerInput.Get() ? _playerInput->Text() : std::string();
}

void TinyClickerEnterPopup::SetPlayerNick(const std::string& value) {
  if (auto* input = _playerInput.Get()) input->SetText(value);
}

void TinyClickerEnterPopup::Show(const std::string& nick, const std::optional<std::string>& icon,
                                 const std::string& text, const std::string& flag, platform::Texture* avatar,
                                 std::vector<std::string> avatars, std::vector<std::string> flags) {
  // A click left from an earlier showing would let WaitClick end at once, so it is cleared before
  // the panel opens.
  _buttonClicked = false;
  SetActive(_okButton, false);
  SetActive(_editRoot, true);
  HidePortraits();
  HideFlags();
  SetPlayerNick(nick);
  if (auto* label = _text.Get()) label->SetText(text);
  _selectedFlag = flag;
  if (auto* bind = _flag.Get()) bind->SetSpriteName(flag);
  _avatarTex = avatar;
  // The lists are merely stored here; their items are made or refreshed when ShowPortraits or
  // ShowFlags runs.
  _avatars = std::move(avatars);
  _flagIcons = std::move(flags);
  SetAvatar(icon, avatar);
  OwnerNode().SetActive(true);
}

void TinyClickerEnterPopup::ShowText(const std::string& text) {
  SetActive(_editRoot, false);
  SetActive(_okButton, true);
  if (auto* label = _text.Get()) label->SetText(text);
  OwnerNode().SetActive(true);
}

void TinyClickerEnterPopup::Hide() { OwnerNode().SetActive(false); }

// The chosen portrait has no field of its own: the sprite name in the icon is the state, and the
// result is empty without an icon widget.
std::string TinyClickerEnterPopup::GetPlayerIcon() const {
  if (auto* bind = _icon.Get()) return bind->SpriteName();
  return {};
}

void TinyClickerEnterPopup::SetAvatar(const std::optional<std::string>& icon, platform::Texture* avatar) {
  if (auto* bind = _icon.Get()) {
    bind->OwnerNode().SetActive(icon.has_value());
    // The name is emptied even though the icon is hidden, or GetPlayerIcon would go on reporting
    // the old portrait and ShowPortraits would mark it beside the player's own picture.
    bind->SetSpriteName(icon.value_or(""));
  }
  if (auto* picture = _avatar.Get()) {
    picture->OwnerNode().SetActive(avatar != nullptr);
    if (avatar) picture->SetTexture(avatar);
  }
}

// Fills the list and marks the current choice. It also runs after a portrait is clicked, so that
// the mark moves. Existing items are reused: with three avatars the first call creates three items
// and a second call none.
void TinyClickerEnterPopup::ShowPortraits() {
  platform::Node* root = _portraitsRoot.Get();
  if (!_avatarPrefab || !root || !_avatar.Get()) return;
  if (_avatarTex && !_avatarItem.Get())
    _avatarItem = _avatarPrefab.Instantiate(root).GetComponent<TinyClickerAvatarItem>();
  if (auto* item = _avatarItem.Get()) {
    // SetAvatar shows the picture when a texture is chosen and hides it for a stock portrait, so
    // its node's active state tells whether this item is selected.
    item->SetData(std::nullopt, _avatarTex, _avatar->OwnerNode().ActiveSelf(), [this] {
      SetAvatar(std::nullopt, _avatarTex);
      ShowPortraits();
    });
  }
  std::string current = GetPlayerIcon();
  for (std::size_t i = 0; i < _avatars.size(); ++i) {
    // The reference is stored even if the instance lacks the component, which keeps item i matched
    // to avatar i.
    if (i >= _avatarItems.size())
      _avatarItems.emplace_back(_avatarPrefab.Instantiate(root).GetComponent<TinyClickerAvatarItem>());
    if (auto* item = _avatarItems[i].Get()) {
      std::string icon = _avatars[i];
      item->SetData(icon, nullptr, current == icon, [this, icon] {
        SetAvatar(icon, nullptr);
        ShowPortraits();
      });
    }
  }
  SetActive(_portraits, true);
}

void TinyClickerEnterPopup::HidePortraits() { SetActive(_portraits, false); }

// Works like ShowPortraits, but the choice lives in _selectedFlag, and a click in the list changes
// that and the marks, not the flag picture on the panel.
void TinyClickerEnterPopup::ShowFlags() {
  platform::Node* root = _flagsRoot.Get();
  if (!_flagPrefab || !root || !_flags.Get()) return;
  for (std::size_t i = 0; i < _flagIcons.size(); ++i) {
    if (i >= _flagItems.size())
      _flagItems.emplace_back(_flagPrefab.Instantiate(root).GetComponent<TinyClickerFlagItem>());
    if (auto* item = _flagItems[i].Get()) {
      std::string flag = _flagIcons[i];
      item->SetData(flag, flag == _selectedFlag, [this, flag] {
        _selectedFlag = flag;
        ShowFlags();
      });
    }
  }
  SetActive(_flags, true);
}

void TinyClickerEnterPopup::HideFlags() { SetActive(_flags, false); }

void TinyClickerEnterPopup::OnFlagsOkClick() {
  if (auto* bind = _flag.Get()) bind->SetSpriteName(_selectedFlag);
  HideFlags();
}

void TinyClickerEnterPopup::OnButtonClick() { _buttonClicked = true; }
void TinyClickerEnterPopup::OnConfirmClicked() { _buttonClicked = true; }
void TinyClickerEnterPopup::OnConfirmBackClicked() { SetActive(_confirmationPopupRoot, false); }

// Checks the name and opens the confirmation; the answer itself is given by OnConfirmClicked. A
// refused name leaves the popup as it is.
void TinyClickerEnterPopup::OnProfileButtonClick() {
  std::string nick = PlayerNick();
  std::size_t from = nick.find_first_not_of(" \t\r\n");
  if (from == std::string::npos) return;
  // Both ends are inclusive, hence the + 1 below: two spaces, Ann and one space give 2 and 4, so 3
  // bytes. The limit counts bytes, not letters: 40 letters of two bytes make 80 and are refused.
  std::size_t to = nick.find_last_not_of(" \t\r\n");
  // A name the server would refuse keeps the player here, as a forbidden one does.
  if (to - from + 1 > MaxNickBytes) return;
  if (localization::NicksConfig::Shared().IsNickDisabled(nick)) return;
  if (!generic::utf8::ShowsAnything(nick)) return;
  SetActive(_confirmationPopupRoot, true);
}

void TinyClickerEnterPopup::OnRulesClick() {
  if (RulesClicked) RulesClicked();
}

// Polls once a frame; a click made before the wait began ends it at once.
generic::Steps TinyClickerEnterPopup::WaitClick() {
  while (!_buttonClicked) co_yield generic::NextFrame();
}

void TinyClickerEnterPopup::Describe(platform::Fields<TinyClickerEnterPopup>& f) {
  f.Optional("_okButton", &TinyClickerEnterPopup::_okButton)
      .Optional("_editRoot", &TinyClickerEnterPopup::_editRoot)
      .Optional("_portraits", &TinyClickerEnterPopup::_portraits)
      .Optional("_portraitsRoot", &TinyClickerEnterPopup::_portraitsRoot)
      .Optional("avatarPrefab", &TinyClickerEnterPopup::_avatarPrefab)
      .Optional("_flags", &TinyClickerEnterPopup::_flags)
      .Optional("_flagsRoot", &TinyClickerEnterPopup::_flagsRoot)
      .Optional("flagPrefab", &TinyClickerEnterPopup::_flagPrefab)
      .Optional("_playerInput", &TinyClickerEnterPopup::_playerInput)
      .Optional("_avatar", &TinyClickerEnterPopup::_avatar)
      .Optional("_icon", &TinyClickerEnterPopup::_icon)
      .Optional("_flag", &TinyClickerEnterPopup::_flag)
      .Optional("_text", &TinyClickerEnterPopup::_text)
      .Optional("_confirmationPopupRoot", &TinyClickerEnterPopup::_confirmationPopupRoot)
      .Method("OnButtonClick", &TinyClickerEnterPopup::OnButtonClick)
      .Method("OnProfileButtonClick", &TinyClickerEnterPopup::OnProfileButtonClick)
      .Method("OnConfirmClicked", &TinyClickerEnterPopup::OnConfirmClicked)
      .Method("OnConfirmBackClicked", &TinyClickerEnterPopup::OnConfirmBackClicked)
      .Method("OnPortraitClick", &TinyClickerEnterPopup::OnPortraitClick)
      .Method("OnPortraitsCloseClick", &TinyClickerEnterPopup::OnPortraitsCloseClick)
      .Method("OnFlagClick", &TinyClickerEnterPopup::OnFlagClick)
      .Method("OnFlagsOkClick", &TinyClickerEnterPopup::OnFlagsOkClick)
      .Method("OnFlagsBackClick", &TinyClickerEnterPopup::OnFlagsBackClick)
      .Method("OnRulesClick", &TinyClickerEnterPopup::OnRulesClick);
}

void TinyClickerTalkPopup::Show(const std::string& text, bool portrait,
                                const std::optional<std::string>& icon) {
  if (auto* label = _text.Get()) label->SetText(text);
  _buttonPressed = false;
  OwnerNode().SetActive(true);
  SetActive(_portraitRoot, portrait);
  // Without a portrait the icon is ignored, and without an icon the portrait keeps the sprite it
  // had.
  if (icon && portrait) {
    if (auto* bind = _icon.Get()) bind->SetSpriteName(*icon);
  }
}

generic::Steps TinyClickerTalkPopup::WaitClick() {
  while (!_buttonPressed) co_yield generic::NextFrame();
}

void TinyClickerTalkPopup::Describe(platform::Fields<TinyClickerTalkPopup>& f) {
  f.Optional("_text", &TinyClickerTalkPopup::_text)
      .Optional("_portraitRoot", &TinyClickerTalkPopup::_portraitRoot)
      .Optional("_icon", &TinyClickerTalkPopup::_icon)
      .Method("OnButtonClick", &TinyClickerTalkPopup::OnButtonClick);
}

namespace tiny_canvas_utils {

// Needs a count of at least one, which ShowEnter ensures. A fresh generator seeded from the id
// repeats its first draw, so the place stays the same as long as the count does.
std::size_t SuggestedNick(std::size_t count, const std::string& account) {
  const auto top = static_cast<std::int32_t>(count);
  return static_cast<std::size_t>(account.empty() ? generic::random_utils::Range(0, top)
                                                  : generic::Random(generic::SeedOf(account)).Next(0, top));
}

// The data is taken by value because a coroutine outlives the call that made it, and a reference
// could dangle after the first suspension.
generic::Steps ShowEnter(ITutorialCanvas* c, TinyClickerEnterData data, bool showEnterPanel) {
  std::string text = localization::SmallLocalization::Shared().Get("DIDU_VADEROD_DIALOG");
  std::string nick;
  std::string iconKey;
  if (const generic::Json::Object* nicks = data.Nicks.IfObject(); nicks && nicks->size() > 0) {
    // Before the SDK is initialised there is no account to ask, and the empty id selects the
    // random draw.
    auto account = ostrel::SdkMain::Initialized() ? ostrel::SdkMain::Accounts().MainAccount() : nullptr;
    const std::size_t pick = SuggestedNick(nicks->size(), account ? account->Id().ToString() : std::string());
    const auto& entry = *(nicks->begin() + static_cast<std::ptrdiff_t>(pick));
    // An entry maps a name to a portrait key, and Icons maps that key to a sprite: with Ann to fox
    // and fox to fox_head, nick becomes Ann and icon becomes fox_head.
    nick = entry.first;
    iconKey = Text(entry.second);
  }
  if (!showEnterPanel) {
    co_yield c->ShowEnterText(text);
    co_return;
  }
  std::vector<std::string> avatars;
  std::string icon;
  if (const generic::Json::Object* icons = data.Icons.IfObject()) {
    for (const auto& [key, value] : *icons) {
      avatars.push_back(Text(value));
      if (key == iconKey) icon = Text(value);
    }
  }
  // The flag names are the keys; their values are not used.
  std::vector<std::string> flags;
  if (const generic::Json::Object* all = data.Flags.IfObject())
    for (const auto& entry : *all) flags.push_back(entry.first);
  co_yield c->ShowEnter(nick, icon, text, std::string(TinyClickerConsts::DefaultLocation), "",
                        std::move(avatars), std::move(flags));
}

}  // namespace tiny_canvas_utils
}  // namespace orvik::onboarding
