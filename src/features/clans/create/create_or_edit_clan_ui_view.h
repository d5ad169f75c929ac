// The form that founds a clan or edits one: name, tag, description, country flag, privacy, least
// level and emblem, with the two price buttons of founding or the confirm button of editing.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "model/clans/clan_logo.h"
#include "model/players/player_records.h"
#include "platform/render/color.h"
#include "ui/screens/base_view.h"

namespace orvik::gui {
class ActionButton;
class ImageBind;
class LongSelector;
}  // namespace orvik::gui
namespace orvik::platform {
class CanvasImage;
class Label;
class Node;
class ScrollRect;
template <class T>
class Fields;
}  // namespace orvik::platform
namespace orvik::ui {
class ChooseFlagUIPopup;
class ClanLogoImage;
class ClansTextInput;
}  // namespace orvik::ui

namespace orvik::features::clans {

class ClanLogoEditUIView;

// No field of the view keeps the mode, so what it changes in the form has to be applied while
// SetParams runs.
enum class ClanProfileUIMode : std::int32_t { CreateClan = 0, EditClanFull = 1, EditClanDescriptionOnly = 2 };

class CreateOrEditClanUIView final : public ui::InteractableView {
 public:
  // The cause that goes with a marked tag. These are plain alternatives and not bits: Duplicate
  // and Format are 1 and 2, but a sum of 3 names nothing.
  enum class TagErrorType : std::int32_t { None = 0, Duplicate = 1, Format = 2 };

  // Unsigned limits, so compare a text's length with them rather than subtract: TagLimit minus a
  // length of 6 wraps round to a huge number instead of giving -1.
  static constexpr std::size_t NameLimit = 18, TagLimit = 5, DescriptionLimit = 180;
  static constexpr int DescriptionLines = 16;
  static constexpr platform::Color MarkColor{1, 0, 0, 1};
  static constexpr platform::Color FrameColor{1, 1, 1, 1};

  // The three events carry no data. A listener reads the form through the getters below at the
  // moment of the click.
  generic::Enevt<> ConfirmButtonClicked;
  generic::Enevt<> BottlesButtonClicked;
  generic::Enevt<> SoulsButtonClicked;

  // An empty optional means that there is no emblem to start from, which is not the same as an
  // emblem with default values.
  void Initialize(const std::string& viewTitle, const std::vector<std::string>& flags,
                  const std::string& selectedFlag, const std::optional<model::ClanLogo>& logo);
  // minLevel and minValidLvl are both std::int32_t and stand on either side of the mode, so a
  // caller that swaps them still compiles.
  void SetParams(std::string clanName, std::string clanTag, std::string description,
                 model::ClanPrivacy restrictions, std::int32_t minLevel, ClanProfileUIMode mode,
                 std::int32_t minValidLvl);
  // Bottles come before souls in both pairs. The types within a pair are the same, so the compiler
  // won't notice a swap.
  void UpdatePrice(bool enoughBottles, bool enoughSouls, std::int32_t bottlesPrice, std::int32_t soulsPrice);
  void SetNameTextMark(bool mark);
  void SetTagTextMark(bool mark, TagErrorType errType);
  // Being const, it can't call SetTagTextMark: showing a bad format to the player is a separate
  // call, with TagErrorType::Format.
  bool IsTagFormatValid() const;

  // The form's state, read when it is sent.
  const std::string& ClanName() const { return _clanName; }
  // A reference to the live field, as with the name and description: a later edit changes the text
  // under it, so copy it if it must outlast the form's current state.
  const std::string& ClanTag() const { return _clanTag; }
  const std::string& Description() const { return _description; }
  model::ClanPrivacy Privacy() const { return _privacy; }
  // The flag's sprite name without its "(Clone)" marks: the clan's country.
  std::string Location() const;
  // Unlike the name, tag and privacy, the least level has no value field in this class. The one
  // member for it is the _minLevel selector, so the widget is where the number lives.
  std::int32_t MinLevel() const;
  // The pointer is null until an emblem is set, so test it first. The model behind it is not
  // const: writing through it changes the form's own emblem.
  const std::shared_ptr<model::ClanLogo>& ClanLogo() const { return _clanLogo; }

  // The text entries: each opens the overlay with its limits and current value.
  void EditName();
  void EditTag();
  void EditDescription();
  void OnNameEntered(const std::string& text);
  void OnTagEntered(const std::string& text);
  void OnDescriptionEntered(const std::string& text);
  // The choice arrives as a plain 64-bit number, while the form keeps a ClanPrivacy, so it has to
  // become the enum before Privacy() can report it.
  void OnRestrictionsChanged(std::int64_t value);
  void OpenFlagPopup();
  // Takes no argument, so the chosen flag has to be read from the popup itself.
  void OnFlagOk();
  void HideFlagPopup();
  void OpenLogoEditor();

  // The getters from here on unwrap a Ref into a bare pointer that can be null; test it before
  // use.
  ClanLogoEditUIView* LogoEditor() const { return _logoEditor.Get(); }
  ui::ChooseFlagUIPopup* FlagPopup() const { return _flagPopup.Get(); }
  ui::ClansTextInput* TextInput() const { return _textInput.Get(); }
  ui::ClanLogoImage* LogoImage() const { return _logoImage.Get(); }
  gui::ActionButton* ConfirmButton() const { return _confirmButton.Get(); }
  gui::ActionButton* BottlesButton() const { return _bottlesButton.Get(); }
  gui::ActionButton* SoulsButton() const { return _soulsButton.Get(); }
  gui::ActionButton* FlagButton() const { return _flagButton.Get(); }
  gui::LongSelector* Restrictions() const { return _restrictions.Get(); }
  gui::LongSelector* MinLevelSelector() const { return _minLevel.Get(); }
  platform::Label* NameText() const { return _nameText.Get(); }
  platform::Label* TagText() const { return _tagText.Get(); }
  platform::Label* TagInfoText() const { return _tagInfoText.Get(); }
  platform::Label* DescriptionText() const { return _descriptionText.Get(); }
  platform::Label* RestrictionsText() const { return _restrictionsText.Get(); }
  platform::Label* Title() const { return _title.Get(); }
  // Const protects the list but not what it refers to: the Refs still give access to nodes that
  // can be changed.
  const std::vector<generic::Ref<platform::Node>>& PartialEditObjects() const { return _partialEditObjects; }
  const std::vector<generic::Ref<gui::ActionButton>>& PartialEditButtons() const {
    return _partialEditButtons;
  }

  void Awake() override;
  void OnDestroy() override;
  static void Describe(platform::Fields<CreateOrEditClanUIView>& f);

 protected:
  void OnInitialize() override;
  void OnToggle(bool isActive) override;

 private:
  void ShowText(platform::Label* label, const std::string& text, const std::string& placeholder);
  // The name and the tag both have a text label and a frame to pass here; the description has no
  // frame field.
  void SetTextMark(bool mark, platform::Label* text, platform::CanvasImage* frame);
  // Takes the emblem by value, so the form's copy doesn't share an object with the sender.
  void OnLogoApplied(model::ClanLogo logo);
  void OnConfirm() { ConfirmButtonClicked.Dispatch(); }
  void OnBottles() { BottlesButtonClicked.Dispatch(); }
  void OnSouls() { SoulsButtonClicked.Dispatch(); }
  void ScrollToTop();
  void Subscribe(bool on);

  generic::Ref<platform::Label> _title;
  generic::Ref<platform::ScrollRect> _scrollRect;
  generic::Ref<platform::Label> _nameText;
  generic::Ref<platform::CanvasImage> _nameFrame;
  generic::Ref<platform::Label> _tagText;
  generic::Ref<platform::CanvasImage> _tagFrame;
  generic::Ref<platform::Label> _tagInfoText;
  generic::Ref<gui::ActionButton> _nameButton;
  generic::Ref<gui::ActionButton> _tagButton;
  generic::Ref<gui::ActionButton> _descriptionButton;
  generic::Ref<platform::Label> _descriptionText;
  generic::Ref<ui::ClanLogoImage> _logoImage;
  generic::Ref<gui::ActionButton> _logoButton;
  generic::Ref<gui::ActionButton> _flagButton;
  generic::Ref<gui::ImageBind> _flagImage;
  generic::Ref<gui::LongSelector> _restrictions;
  generic::Ref<platform::Label> _restrictionsText;
  generic::Ref<gui::LongSelector> _minLevel;
  std::vector<generic::Ref<platform::Node>> _partialEditObjects;
  std::vector<generic::Ref<gui::ActionButton>> _partialEditButtons;
  generic::Ref<gui::ActionButton> _confirmButton;
  generic::Ref<gui::ActionButton> _soulsButton;
  generic::Ref<gui::ActionButton> _bottlesButton;
  generic::Ref<ui::ChooseFlagUIPopup> _flagPopup;
  generic::Ref<ClanLogoEditUIView> _logoEditor;
  generic::Ref<ui::ClansTextInput> _textInput;

  std::string _clanName;
  std::string _clanTag;
  std::string _description;
  // What Privacy() reports until another value is stored.
  model::ClanPrivacy _privacy = model::ClanPrivacy::Any;
  std::shared_ptr<model::ClanLogo> _clanLogo;
  std::string _namePlaceholder;
  std::string _tagPlaceholder;
  std::string _descriptionPlaceholder;
  // Kept per instance, unlike the constant FrameColor; it starts as the same opaque white.
  platform::Color _normalTextColor{1, 1, 1, 1};
};

}  // namespace orvik::features::clans
