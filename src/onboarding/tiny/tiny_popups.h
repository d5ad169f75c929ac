// The popups every onboarding game shares: the entry panel where the player picks a name, a portrait
// and a flag, its list items, the speech box, and the suggestions the entry panel is filled from.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "generic/json/json.h"
#include "generic/lifetime/ref.h"
#include "generic/routines/steps.h"
#include "localization/small_localization.h"
#include "platform/scene/component.h"
#include "platform/templates/template_ref.h"

namespace orvik::gui {
class ImageBind;
}
namespace orvik::platform {
class InputField;
class Label;
class RawImage;
class Texture;
template <class T>
class Fields;
}  // namespace orvik::platform

namespace orvik::onboarding {

class ITutorialCanvas;

// Suggested names with their portrait keys, the portraits' sprites, and the flags.
struct TinyClickerEnterData {
  generic::Json Nicks = generic::Json::MakeObject();
  generic::Json Icons = generic::Json::MakeObject();
  generic::Json Flags = generic::Json::MakeObject();

  // Reads "nicks" (its members "nicks" and "icons") and "flags"; a missing or malformed part stays empty.
  static TinyClickerEnterData Load(const localization::TextAssetSource& source);
};

// One portrait of the entry panel's list.
class TinyClickerAvatarItem final : public platform::Component {
 public:
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<platform::RawImage> _avatar;
  generic::Ref<platform::Node> _selection;

  void SetData(const std::optional<std::string>& icon, platform::Texture* avatar, bool selected,
               std::function<void()> onClick);
  void OnButtonClick();
  static void Describe(platform::Fields<TinyClickerAvatarItem>& f);

 private:
  std::function<void()> _onClick;
};

// One flag of the entry panel's list.
class TinyClickerFlagItem final : public platform::Component {
 public:
  generic::Ref<gui::ImageBind> _icon;
  std::vector<generic::Ref<platform::Node>> _selection;

  void SetData(const std::string& icon, bool selected, std::function<void()> onClick);
  void OnButtonClicked();
  static void Describe(platform::Fields<TinyClickerFlagItem>& f);

 private:
  std::function<void()> _onClick;
};

class TinyClickerEnterPopup final : public platform::Component {
 public:
  // The longest name, in bytes, that the game server takes for a profile.
  static constexpr std::size_t MaxNickBytes = 64;

  generic::Ref<platform::Node> _okButton;
  generic::Ref<platform::Node> _editRoot;
  generic::Ref<platform::Node> _portraits;
  generic::Ref<platform::Node> _portraitsRoot;
  platform::TemplateRef _avatarPrefab;
  generic::Ref<platform::Node> _flags;
  generic::Ref<platform::Node> _flagsRoot;
  platform::TemplateRef _flagPrefab;
  generic::Ref<platform::InputField> _playerInput;
  generic::Ref<platform::RawImage> _avatar;
  generic::Ref<gui::ImageBind> _icon;
  generic::Ref<gui::ImageBind> _flag;
  generic::Ref<platform::Label> _text;
  generic::Ref<platform::Node> _confirmationPopupRoot;
  std::function<void()> RulesClicked;

  std::string PlayerNick() const;
  void SetPlayerNick(const std::string& value);
  const std::string& PlayerFlag() const { return _selectedFlag; }
  void SetPlayerFlag(std::string value) { _selectedFlag = std::move(value); }
  bool Answered() const { return _buttonClicked; }

  void Show(const std::string& nick, const std::optional<std::string>& icon, const std::string& text,
            const std::string& flag, platform::Texture* avatar, std::vector<std::string> avatars,
            std::vector<std::string> flags);
  void ShowText(const std::string& text);
  void Hide();
  std::string GetPlayerIcon() const;
  void SetAvatar(const std::optional<std::string>& icon, platform::Texture* avatar);
  void ShowPortraits();
  void HidePortraits();
  void ShowFlags();
  void HideFlags();
  std::size_t PortraitItemCount() const { return _avatarItems.size(); }
  std::size_t FlagItemCount() const { return _flagItems.size(); }
  TinyClickerAvatarItem* PortraitItem(std::size_t i) const { return _avatarItems[i].Get(); }
  TinyClickerFlagItem* FlagItem(std::size_t i) const { return _flagItems[i].Get(); }

  void OnButtonClick();
  void OnProfileButtonClick();
  void OnConfirmClicked();
  void OnConfirmBackClicked();
  void OnPortraitClick() { ShowPortraits(); }
  void OnPortraitsCloseClick() { HidePortraits(); }
  void OnFlagClick() { ShowFlags(); }
  void OnFlagsOkClick();
  void OnFlagsBackClick() { HideFlags(); }
  void OnRulesClick();
  generic::Steps WaitClick();

  static void Describe(platform::Fields<TinyClickerEnterPopup>& f);

 private:
  std::string _selectedFlag;
  std::vector<generic::Ref<TinyClickerAvatarItem>> _avatarItems;
  std::vector<generic::Ref<TinyClickerFlagItem>> _flagItems;
  bool _buttonClicked = false;
  platform::Texture* _avatarTex = nullptr;
  generic::Ref<TinyClickerAvatarItem> _avatarItem;
  std::vector<std::string> _avatars;
  std::vector<std::string> _flagIcons;
};

// The speech box of scripted lines, with or without the speaker's portrait.
class TinyClickerTalkPopup final : public platform::Component {
 public:
  generic::Ref<platform::Label> _text;
  generic::Ref<platform::Node> _portraitRoot;
  generic::Ref<gui::ImageBind> _icon;

  bool Visible() const { return OwnerNode().ActiveSelf(); }
  void Show(const std::string& text, bool portrait, const std::optional<std::string>& icon);
  void Hide() { OwnerNode().SetActive(false); }
  generic::Steps WaitClick();
  void OnButtonClick() { _buttonPressed = true; }
  static void Describe(platform::Fields<TinyClickerTalkPopup>& f);

 private:
  bool _buttonPressed = false;
};

namespace tiny_canvas_utils {

// The place among `count` suggested names of the one offered to the newcomer of `account`: drawn from
// the account's id, so that he is offered the same name and picture in every launch, and from the shared
// generator while there is no account yet.
std::size_t SuggestedNick(std::size_t count, const std::string& account);

// Picks a suggested name and opens the entry panel with it, or only its text and an OK button when the
// platform lets the player make no login of his own.
generic::Steps ShowEnter(ITutorialCanvas* c, TinyClickerEnterData data, bool showEnterPanel);

}  // namespace tiny_canvas_utils
}  // namespace orvik::onboarding
