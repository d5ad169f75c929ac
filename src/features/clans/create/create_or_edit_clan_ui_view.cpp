/*
 * Shows the clan form and keeps what the player has entered until the mediator reads it. Texts
 * live in members and labels merely display them, while the flag is kept as the sprite name of its
 * image. Typed text comes back from a shared input panel through the Entered methods, which store
 * it, show it and update the marks. The emblem is one object shared with the logo editor.
 * OnInitialize wires the widgets and builds the editor's swatches; SetParams and Initialize then
 * fill the form for one use.
 */
#include "features/clans/create/create_or_edit_clan_ui_view.h"

#include <utility>

#include "features/clans/create/clan_logo_edit_ui_view.h"
#include "generic/enums/enums.h"
#include "generic/handlers/handler.h"
#include "generic/numbers/big_number.h"
#include "generic/text/string_extensions.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/input_utils.h"
#include "gui/widgets/long_selector.h"
#include "localization/localization.h"
#include "localization/tag_localization.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/clans/choose_flag_popup.h"
#include "ui/clans/clan_logo_image.h"
#include "ui/clans/clans_text_input.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::clans {

namespace {

using model::ClanPrivacy;

// A null button is ignored in both directions. Removal goes to the inner Button's click list, and
// if there is no inner Button nothing is removed.
void Listen(const generic::Ref<gui::ActionButton>& button, bool on, const generic::Handler<>& action) {
  gui::ActionButton* b = button.Get();
  if (b == nullptr) return;
  if (on) {
    b->Subscribe(action);
  } else if (platform::Button* plain = b->Button()) {
    plain->onClick.Listeners.Unsubscribe(action);
  }
}

void ShowButton(const generic::Ref<gui::ActionButton>& button, bool on) {
  if (gui::ActionButton* b = button.Get()) b->OwnerNode().SetActive(on);
}

const localization::Localization& Texts() { return localization::Localization::Shared(); }

bool Blank(const std::string& text) { return generic::IsBlank(text); }

// Counts UTF-8 characters by skipping continuation bytes, whose top two bits are 10. The letter é
// is stored as C3 A9: C3 masked with C0 gives C0 and counts, A9 gives 80 and does not, so two
// bytes make one.
std::size_t CodePoints(std::string_view text) {
  std::size_t count = 0;
  for (char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80 ? 1 : 0;
  return count;
}

}  // namespace

// The colour is read here, before any mark can change it, and serves as the unmarked colour for
// the name and the tag alike.
void CreateOrEditClanUIView::Awake() {
  if (platform::Label* name = _nameText.Get()) _normalTextColor = name->GetColor();
}

// Used with true by OnInitialize and with false by OnDestroy. Keeping both directions in one list
// means that a new widget added here is also released.
void CreateOrEditClanUIView::Subscribe(bool on) {
  Listen(_confirmButton, on, generic::Handler<>(this, &CreateOrEditClanUIView::OnConfirm));
  Listen(_soulsButton, on, generic::Handler<>(this, &CreateOrEditClanUIView::OnSouls));
  Listen(_bottlesButton, on, generic::Handler<>(this, &CreateOrEditClanUIView::OnBottles));
  Listen(_flagButton, on, generic::Handler<>(this, &CreateOrEditClanUIView::OpenFlagPopup));
  Listen(_logoButton, on, generic::Handler<>(this, &CreateOrEditClanUIView::OpenLogoEditor));
  Listen(_nameButton, on, generic::Handler<>(this, &CreateOrEditClanUIView::EditName));
  Listen(_tagButton, on, generic::Handler<>(this, &CreateOrEditClanUIView::EditTag));
  Listen(_descriptionButton, on, generic::Handler<>(this, &CreateOrEditClanUIView::EditDescription));
  if (gui::LongSelector* restrictions = _restrictions.Get())
    restrictions->ValueChanged.Please(on, this, &CreateOrEditClanUIView::OnRestrictionsChanged);
  if (ui::ChooseFlagUIPopup* popup = _flagPopup.Get()) {
    popup->OkButtonClicked.Please(on, this, &CreateOrEditClanUIView::OnFlagOk);
    popup->CancelButtonClicked.Please(on, this, &CreateOrEditClanUIView::HideFlagPopup);
  }
  if (ClanLogoEditUIView* editor = _logoEditor.Get())
    editor->Apply.Please(on, this, &CreateOrEditClanUIView::OnLogoApplied);
}

// The emblem is initialized before the editor, because the editor reads its palettes to make the
// swatches.
void CreateOrEditClanUIView::OnInitialize() {
  Subscribe(true);
  HideFlagPopup();
  if (ui::ClanLogoImage* logo = _logoImage.Get()) {
    logo->Initialize();
    if (ClanLogoEditUIView* editor = _logoEditor.Get()) editor->OnInitialize(*logo);
  }
  ui::InteractableView::OnInitialize();
}

void CreateOrEditClanUIView::OnDestroy() { Subscribe(false); }

// Scrolling is switched together with the view's interactivity, so an inactive form cannot be
// scrolled.
void CreateOrEditClanUIView::OnToggle(bool isActive) {
  ui::InteractableView::OnToggle(isActive);
  if (platform::ScrollRect* scroll = _scrollRect.Get()) scroll->SetEnabled(isActive);
}

// Closes the editor and the text input first, so that a form opened again does not start with a
// panel left over from its last use.
void CreateOrEditClanUIView::Initialize(const std::string& viewTitle, const std::vector<std::string>& flags,
                                        const std::string& selectedFlag,
                                        const std::optional<model::ClanLogo>& logo) {
  if (platform::Label* title = _title.Get()) title->SetText(viewTitle);
  if (ClanLogoEditUIView* editor = _logoEditor.Get()) editor->Hide();
  if (ui::ClansTextInput* input = _textInput.Get()) input->Hide();
  if (gui::ImageBind* flag = _flagImage.Get()) flag->SetSpriteName(selectedFlag);
  if (ui::ChooseFlagUIPopup* popup = _flagPopup.Get()) {
    popup->InitializeItems(flags);
    popup->SetSelectedFlag(selectedFlag);
  }
  // Unknown remains only if a random emblem is needed and there is no image to draw one from.
  model::ClanLogo shown = model::ClanLogo::Unknown();
  ui::ClanLogoImage* image = _logoImage.Get();
  if (!logo || logo->IsSpecial()) {
    // A clan without an ordinary emblem starts from a random one, which it keeps if the form is sent.
    if (image != nullptr) shown = image->GetRandomConfig(false).value_or(image->RandomConfig());
  } else {
    shown = *logo;
    if (image != nullptr) image->UpdateLogo(shown);
  }
  ScrollToTop();
  // A new object is made for each opening, so edits never reach the logo passed in. The editor
  // gets the same pointer, and its selections therefore show up in _clanLogo without being copied
  // back.
  _clanLogo = std::make_shared<model::ClanLogo>(shown);
  if (ClanLogoEditUIView* editor = _logoEditor.Get()) editor->Setup(_clanLogo);
}

// Called for founding and for editing alike. The placeholders are fetched first, since ShowText
// needs them here and again whenever the player enters a text.
void CreateOrEditClanUIView::SetParams(std::string clanName, std::string clanTag, std::string description,
                                       ClanPrivacy restrictions, std::int32_t minLevel,
                                       ClanProfileUIMode mode, std::int32_t minValidLvl) {
  _namePlaceholder = Texts().Get("CLAN_CREATE_NAME_PLACEHOLDER");
  _tagPlaceholder = Texts().Get("CLAN_CREATE_TAG_PLACEHOLDER");
  _descriptionPlaceholder = Texts().Get("CLAN_CREATE_DESCRIPTION_PLACEHOLDER");
  _clanName = std::move(clanName);
  _clanTag = std::move(clanTag);
  _description = std::move(description);
  ShowText(_nameText.Get(), _clanName, _namePlaceholder);
  ShowText(_tagText.Get(), _clanTag, _tagPlaceholder);
  ShowText(_descriptionText.Get(), _description, _descriptionPlaceholder);

  _privacy = restrictions;
  // The lower bound goes in before the value, so the new level is never set against the bound of
  // an earlier opening.
  if (gui::LongSelector* level = _minLevel.Get()) {
    level->MinValue = minValidLvl;
    level->SetValue(minLevel);
  }
  if (gui::LongSelector* privacy = _restrictions.Get())
    privacy->SetValue(static_cast<std::int64_t>(restrictions));
  // The selector runs the change only when its value moves; the text follows the privacy either way.
  OnRestrictionsChanged(static_cast<std::int64_t>(restrictions));

  // Founding offers one button for each currency and no confirm button; both editing modes offer
  // confirm alone.
  const bool create = mode == ClanProfileUIMode::CreateClan;
  ShowButton(_confirmButton, !create);
  ShowButton(_bottlesButton, create);
  ShowButton(_soulsButton, create);

  // A description-only edit locks the flag, hides the listed objects and disables the listed
  // buttons. Each state is set either way, so a later full edit turns them on again.
  const bool partial = mode == ClanProfileUIMode::EditClanDescriptionOnly;
  if (gui::ActionButton* flag = _flagButton.Get()) flag->SetInteractable(!partial);
  for (auto& ref : _partialEditObjects)
    if (platform::Node* node = ref.Get()) node->SetActive(!partial);
  for (auto& ref : _partialEditButtons)
    if (gui::ActionButton* button = ref.Get()) button->SetInteractable(!partial);
}

// A text of spaces alone shows the placeholder, but the stored text keeps its spaces. Only the
// player's text passes through Literal, so markup in the game's own placeholder still works.
void CreateOrEditClanUIView::ShowText(platform::Label* label, const std::string& text,
                                      const std::string& placeholder) {
  if (label == nullptr) return;
  // What the player wrote shows as written; the placeholder is the game's own text.
  label->SetText(Blank(text) ? placeholder : ui::UIHelper::Literal(text));
}

// The price is shown even when the player cannot pay it; only the button's interactivity depends
// on the balance.
void CreateOrEditClanUIView::UpdatePrice(bool enoughBottles, bool enoughSouls, std::int32_t bottlesPrice,
                                         std::int32_t soulsPrice) {
  auto price = [](std::string_view tag, std::int32_t amount) {
    return localization::TagLocalization::ReplaceTags(tag) + " " +
           generic::BigNumber::Grouped(static_cast<double>(amount));
  };
  if (gui::ActionButton* bottles = _bottlesButton.Get()) {
    bottles->SetInteractable(enoughBottles);
    bottles->SetupText(price(localization::TagLocalization::TagBottle, bottlesPrice));
  }
  if (gui::ActionButton* souls = _soulsButton.Get()) {
    souls->SetInteractable(enoughSouls);
    souls->SetupText(price(localization::TagLocalization::TagSoul, soulsPrice));
  }
}

// Marking scrolls the form to its top, while clearing a mark leaves the scroll position alone.
void CreateOrEditClanUIView::SetTextMark(bool mark, platform::Label* text, platform::CanvasImage* frame) {
  if (text != nullptr) text->SetColor(mark ? MarkColor : _normalTextColor);
  if (frame != nullptr) frame->SetColor(mark ? MarkColor : FrameColor);
  if (mark) ScrollToTop();
}

void CreateOrEditClanUIView::SetNameTextMark(bool mark) {
  SetTextMark(mark, _nameText.Get(), _nameFrame.Get());
}

// The colour and the info line are set independently. A false mark with Format, as the mediator
// passes on opening, clears the colour and puts the ordinary hint back; None leaves the line
// unchanged.
void CreateOrEditClanUIView::SetTagTextMark(bool mark, TagErrorType errType) {
  SetTextMark(mark, _tagText.Get(), _tagFrame.Get());
  platform::Label* info = _tagInfoText.Get();
  if (info == nullptr) return;
  if (errType == TagErrorType::Duplicate) info->SetText(Texts().Get("CLAN_CREATE_TAG_DUPLICATE"));
  if (errType == TagErrorType::Format) info->SetText(Texts().Get("CLAN_CREATE_TAG_INFO"));
}

// Measures characters rather than bytes, so a tag of three two-byte letters has length 3 and not
// 6. An empty tag fails the lower bound.
bool CreateOrEditClanUIView::IsTagFormatValid() const {
  const std::size_t length = CodePoints(_clanTag);
  return length >= 3 && length <= TagLimit;
}

// The flag image is the form's only record of the location; without it the result is empty.
std::string CreateOrEditClanUIView::Location() const {
  gui::ImageBind* flag = _flagImage.Get();
  std::string location = flag != nullptr ? flag->SpriteName() : std::string();
  // Removes the seven characters of the suffix until none is left: "USA(Clone)(Clone)" becomes
  // "USA(Clone)" and then "USA". Each pass shortens the text, so the loop ends.
  for (std::size_t at = location.find("(Clone)"); at != std::string::npos; at = location.find("(Clone)"))
    location.erase(at, 7);
  return location;
}

// The selector holds a 64-bit number, narrowed here to the clan's 32-bit level; a missing selector
// counts as level 0.
std::int32_t CreateOrEditClanUIView::MinLevel() const {
  const gui::LongSelector* level = _minLevel.Get();
  return level != nullptr ? static_cast<std::int32_t>(level->Value()) : 0;
}

// The callback holds the view through a Ref and looks it up when the text arrives, so a view that
// is gone by then is skipped. The validator sees one character at a time, which is why a blank
// name is caught only on submit.
void CreateOrEditClanUIView::EditName() {
  if (ui::ClansTextInput* input = _textInput.Get()) {
    input->Show(
        _clanName, static_cast<int>(NameLimit), 80, 1,
        [self = generic::Ref<CreateOrEditClanUIView>(this)](const std::string& text) {
          if (CreateOrEditClanUIView* view = self.Get()) view->OnNameEntered(text);
        },
        [](std::string_view, std::size_t, char32_t c) { return gui::input_utils::ValidateName(c); },
        Texts().Get("CLAN_CREATE_NAME"));
  }
}

// Characters are limited to EngAlphabet while typing, but the minimum length can be judged only
// once the text is entered, in OnTagEntered.
void CreateOrEditClanUIView::EditTag() {
  if (ui::ClansTextInput* input = _textInput.Get()) {
    input->Show(
        _clanTag, static_cast<int>(TagLimit), 80, 1,
        [self = generic::Ref<CreateOrEditClanUIView>(this)](const std::string& text) {
          if (CreateOrEditClanUIView* view = self.Get()) view->OnTagEntered(text);
        },
        [](std::string_view, std::size_t, char32_t c) {
          return gui::input_utils::Validate(c, gui::input_utils::EngAlphabet);
        },
        Texts().Get("CLAN_CREATE_TAG"));
  }
}

// The validator returns each character unchanged, so only the length and line limits apply to a
// description.
void CreateOrEditClanUIView::EditDescription() {
  if (ui::ClansTextInput* input = _textInput.Get()) {
    input->Show(
        _description, static_cast<int>(DescriptionLimit), 280, DescriptionLines,
        [self = generic::Ref<CreateOrEditClanUIView>(this)](const std::string& text) {
          if (CreateOrEditClanUIView* view = self.Get()) view->OnDescriptionEntered(text);
        },
        [](std::string_view, std::size_t, char32_t c) { return c; }, Texts().Get("CLAN_CREATE_DESCRIPTION"));
  }
}

// Any entered name clears the mark, even a blank one; the mediator marks it again on submit if it
// shows nothing.
void CreateOrEditClanUIView::OnNameEntered(const std::string& text) {
  _clanName = text;
  ShowText(_nameText.Get(), _clanName, _namePlaceholder);
  SetNameTextMark(false);
}

// The tag is checked at once, unlike the name. Entering "AB" gives length 2, so the tag is marked
// and the form scrolls to the top.
void CreateOrEditClanUIView::OnTagEntered(const std::string& text) {
  _clanTag = text;
  ShowText(_tagText.Get(), _clanTag, _tagPlaceholder);
  if (IsTagFormatValid()) {
    SetTagTextMark(false, TagErrorType::None);
  } else {
    SetTagTextMark(true, TagErrorType::Format);
  }
}

void CreateOrEditClanUIView::OnDescriptionEntered(const std::string& text) {
  _description = text;
  ShowText(_descriptionText.Get(), _description, _descriptionPlaceholder);
}

// Runs both from the selector and directly from SetParams. The privacy is stored before the label
// is looked up, so a missing label does not lose the choice. A value outside 1 to 3 shows the
// enum's own name.
void CreateOrEditClanUIView::OnRestrictionsChanged(std::int64_t value) {
  _privacy = static_cast<ClanPrivacy>(value);
  platform::Label* text = _restrictionsText.Get();
  if (text == nullptr) return;
  switch (value) {
    case 1:
      text->SetText(Texts().Get("CLAN_RESTRICTIONS_OPEN"));
      break;
    case 2:
      text->SetText(Texts().Get("CLAN_RESTRICTIONS_INVITATIONS"));
      break;
    case 3:
      text->SetText(Texts().Get("CLAN_RESTRICTIONS_CLOSED"));
      break;
    default:
      text->SetText(std::string(generic::EnumToString(_privacy)));
      break;
  }
}

// The selection is taken from the flag image each time, so a choice cancelled earlier does not
// reappear.
void CreateOrEditClanUIView::OpenFlagPopup() {
  ui::ChooseFlagUIPopup* popup = _flagPopup.Get();
  if (popup == nullptr) return;
  if (gui::ImageBind* flag = _flagImage.Get()) popup->SetSelectedFlag(flag->SpriteName());
  popup->OwnerNode().SetActive(true);
  popup->ScrollToPosition(popup->SelectedFlag());
}

// Writing the sprite name is what commits the choice, since Location reads it back. Cancel runs
// HideFlagPopup alone and leaves the image as it was.
void CreateOrEditClanUIView::OnFlagOk() {
  ui::ChooseFlagUIPopup* popup = _flagPopup.Get();
  if (popup != nullptr) {
    if (gui::ImageBind* flag = _flagImage.Get()) flag->SetSpriteName(popup->SelectedFlag());
  }
  HideFlagPopup();
}

void CreateOrEditClanUIView::HideFlagPopup() {
  if (ui::ChooseFlagUIPopup* popup = _flagPopup.Get()) popup->OwnerNode().SetActive(false);
}

void CreateOrEditClanUIView::OpenLogoEditor() {
  if (ClanLogoEditUIView* editor = _logoEditor.Get()) editor->Show();
}

// Only the picture needs refreshing, because the editor has already written the choice into the
// shared _clanLogo.
void CreateOrEditClanUIView::OnLogoApplied(model::ClanLogo logo) {
  if (ui::ClanLogoImage* image = _logoImage.Get()) image->UpdateLogo(logo);
}

// Vertical position 1 is the top end; the horizontal position is passed back unchanged.
void CreateOrEditClanUIView::ScrollToTop() {
  if (platform::ScrollRect* scroll = _scrollRect.Get())
    scroll->SetNormalizedPosition({scroll->HorizontalNormalizedPosition(), 1});
}

// The two partial-edit lists are optional: left empty, they make the loops in SetParams do
// nothing. Entered texts, the privacy and the shared logo are absent because they are set at run
// time.
void CreateOrEditClanUIView::Describe(platform::Fields<CreateOrEditClanUIView>& f) {
  using V = CreateOrEditClanUIView;
  f.Required("_title", &V::_title)
      .Required("_scrollRect", &V::_scrollRect)
      .Required("_nameText", &V::_nameText)
      .Required("_nameFrame", &V::_nameFrame)
      .Required("_tagText", &V::_tagText)
      .Required("_tagFrame", &V::_tagFrame)
      .Required("_tagInfoText", &V::_tagInfoText)
      .Required("_nameButton", &V::_nameButton)
      .Required("_tagButton", &V::_tagButton)
      .Required("_descriptionButton", &V::_descriptionButton)
      .Required("_descriptionText", &V::_descriptionText)
      .Required("_logoImage", &V::_logoImage)
      .Required("_logoButton", &V::_logoButton)
      .Required("_flagButton", &V::_flagButton)
      .Required("_flagImage", &V::_flagImage)
      .Required("_restrictions", &V::_restrictions)
      .Required("_restrictionsText", &V::_restrictionsText)
      .Required("_minLevel", &V::_minLevel)
      .Optional("_partialEditObjects", &V::_partialEditObjects)
      .Optional("_partialEditButtons", &V::_partialEditButtons)
      .Required("_confirmButton", &V::_confirmButton)
      .Required("_soulsButton", &V::_soulsButton)
      .Required("_bottlesButton", &V::_bottlesButton)
      .Required("_flagPopup", &V::_flagPopup)
      .Required("_logoEditor", &V::_logoEditor)
      .Required("_textInput", &V::_textInput);
}

}  // namespace orvik::features::clans
