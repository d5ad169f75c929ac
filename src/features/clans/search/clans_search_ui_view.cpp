/*
 * Shows the clan search: a list of rows, a name field, an options panel and a flag popup. Clicks
 * and text become events that the mediator answers, while the rows it supplies are drawn on demand
 * as the list asks for cells. The panel holds its settings in its own widgets, and Apply reads
 * them back into a query. The view stands between the panel and the flag popup, carrying the
 * chosen flag from one to the other. Subscriptions made in Awake or OnInitialize are paired with
 * removals in OnDestroy through the same object and method.
 */
#include "features/clans/search/clans_search_ui_view.h"

#include <string_view>
#include <utility>

#include "generic/enums/enums.h"
#include "generic/handlers/handler.h"
#include "generic/numbers/big_number.h"
#include "generic/text/string_extensions.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "gui/widgets/long_selector.h"
#include "gui/widgets/row_shade.h"
#include "localization/localization.h"
#include "model/clans/clan_interfaces.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/frame/frame_time.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "platform/widgets/input_field.h"
#include "platform/widgets/scroll_rect.h"
#include "ui/clans/choose_flag_popup.h"
#include "ui/clans/clan_logo_image.h"
#include "ui/models/ui_helper.h"
#include "ui/screens/widgets/picture_under_list.h"

namespace orvik::features::clans {

namespace {

// Serves both as the location when a query has none and as the name of the sprite shown for it.
constexpr std::string_view kWorldFlag = "WOR";

// Subscribing goes through ActionButton, unsubscribing through the plain button's click listeners.
// The caller builds a new handler each time, so it must name the same object and method for the
// removal to find its match. An absent button is skipped.
void Listen(const generic::Ref<gui::ActionButton>& button, bool on, const generic::Handler<>& action) {
  gui::ActionButton* b = button.Get();
  if (b == nullptr) return;
  if (on) {
    b->Subscribe(action);
  } else if (platform::Button* plain = b->Button()) {
    plain->onClick.Listeners.Unsubscribe(action);
  }
}

std::string StatusText(model::ClanPrivacy privacy) {
  auto text = [](const char* key) { return localization::Localization::Shared().Get(key); };
  switch (privacy) {
    case model::ClanPrivacy::Private:
      return text("CLAN_RESTRICTIONS_CLOSED");
    case model::ClanPrivacy::InvitesOnly:
      return text("CLAN_RESTRICTIONS_INVITATIONS");
    case model::ClanPrivacy::Any:
      return text("CLAN_RESTRICTIONS_OPEN");
    default:
      // A privacy value with no text of its own shows its enum name, untranslated, rather than an
      // empty label.
      return std::string(generic::EnumToString(privacy));
  }
}

}  // namespace

// The list reuses cells, so this writes each part of the row again; a part skipped for some clan
// would keep showing the previous one. The ID is stored as a copy, as the click may come long
// after `clan` was passed in.
void ClansSearchUIItem::SetData(const model::IClan& clan, int index, bool isScienceRating,
                                std::function<void(const std::string&)> onClick) {
  _clanId = clan.ID();
  _onClick = std::move(onClick);
  // Rows alternate by index: 0, 2 and 4 get the darker 0.7, rows 1 and 3 get 1.0.
  float shade = index % 2 == 0 ? 0.7F : 1.0F;
  if (platform::CanvasImage* background = _background.Get())
    gui::SetRowShade(*background, {shade, shade, shade, 1});
  if (platform::Label* name = _name.Get()) name->SetText(ui::UIHelper::Literal(clan.Name()));
  if (gui::ImageBind* icon = _ratingIcon.Get()) {
    icon->SetSpriteName(isScienceRating ? "clan_rating_item_icon_science"
                                        : "clan_rating_item_icon_influence");
  }
  if (platform::Label* rating = _rating.Get()) {
    rating->SetText(generic::BigNumber::Grouped(
        static_cast<double>(isScienceRating ? clan.SciencePoints() : clan.InfluencePoints())));
  }
  if (platform::Label* members = _members.Get()) {
    members->SetText(generic::BigNumber::Grouped(static_cast<double>(clan.MembersCount())) + " / " +
                     generic::BigNumber::Grouped(static_cast<double>(clan.MaxMembersCount())));
    // A full clan is still normal: 50 of 50 keeps the usual colour and 51 of 50 gets the other
    // one. Both branches set a colour, so a reused row does not inherit it.
    members->SetColor(clan.MembersCount() > clan.MaxMembersCount() ? TooManyMembersColor
                                                                   : NormalMembersColor);
  }
  if (platform::Label* status = _status.Get()) status->SetText(StatusText(clan.Privacy()));
  if (ui::ClanLogoImage* logo = _logo.Get()) logo->UpdateLogo(clan.Logo(), clan.Privacy());
}

// Subscribed once per cell, not per SetData: OnClick reads _clanId and _onClick when the click
// comes, so a reused row reports its current clan.
void ClansSearchUIItem::Awake() {
  Listen(_button, true, generic::Handler<>(this, &ClansSearchUIItem::OnClick));
  if (ui::ClanLogoImage* logo = _logo.Get()) logo->Initialize();
}

void ClansSearchUIItem::OnDestroy() {
  Listen(_button, false, generic::Handler<>(this, &ClansSearchUIItem::OnClick));
}

void ClansSearchUIItem::OnClick() {
  // _onClick is empty until the first SetData, and a click before that does nothing.
  if (_onClick) _onClick(_clanId);
}

// The quoted names are separate from the member names, so renaming a member does not change the
// name its field goes by.
void ClansSearchUIItem::Describe(platform::Fields<ClansSearchUIItem>& f) {
  f.Required("_background", &ClansSearchUIItem::_background)
      .Required("_name", &ClansSearchUIItem::_name)
      .Required("_ratingIcon", &ClansSearchUIItem::_ratingIcon)
      .Required("_rating", &ClansSearchUIItem::_rating)
      .Required("_status", &ClansSearchUIItem::_status)
      .Required("_members", &ClansSearchUIItem::_members)
      .Required("_logo", &ClansSearchUIItem::_logo)
      .Required("_button", &ClansSearchUIItem::_button);
}

// The range handlers are attached before the starting values are set. Those values last only until
// ShowOptions fills the panel from a query.
void ClansSearchUIPopup::Awake() {
  Listen(_flagButton, true, generic::Handler<>(this, &ClansSearchUIPopup::OnFlagClick));
  Listen(_backButton, true, generic::Handler<>(this, &ClansSearchUIPopup::Hide));
  Listen(_applyButton, true, generic::Handler<>(this, &ClansSearchUIPopup::Apply));
  if (gui::LongSelector* s = _minMembers.Get())
    s->ValueChanged.Please(true, this, &ClansSearchUIPopup::OnMinMembersChanged);
  if (gui::LongSelector* s = _maxMembers.Get())
    s->ValueChanged.Please(true, this, &ClansSearchUIPopup::OnMaxMembersChanged);
  if (gui::LongSelector* s = _minMembers.Get()) s->SetValue(0);
  if (gui::LongSelector* s = _maxMembers.Get()) s->SetValue(50);
  if (gui::LongSelector* s = _minScience.Get()) s->SetValue(0);
  if (gui::LongSelector* s = _minInfluence.Get()) s->SetValue(0);
}

// Takes off each handler that Awake attached; the two lists have to change together.
void ClansSearchUIPopup::OnDestroy() {
  Listen(_flagButton, false, generic::Handler<>(this, &ClansSearchUIPopup::OnFlagClick));
  Listen(_backButton, false, generic::Handler<>(this, &ClansSearchUIPopup::Hide));
  Listen(_applyButton, false, generic::Handler<>(this, &ClansSearchUIPopup::Apply));
  if (gui::LongSelector* s = _minMembers.Get())
    s->ValueChanged.Please(false, this, &ClansSearchUIPopup::OnMinMembersChanged);
  if (gui::LongSelector* s = _maxMembers.Get())
    s->ValueChanged.Please(false, this, &ClansSearchUIPopup::OnMaxMembersChanged);
}

// Only _root is switched, not this component, so the selectors and subscriptions keep their state
// while the panel is hidden.
void ClansSearchUIPopup::Show() {
  if (platform::Node* root = _root.Get()) root->SetActive(true);
}

void ClansSearchUIPopup::Hide() {
  if (platform::Node* root = _root.Get()) root->SetActive(false);
}

bool ClansSearchUIPopup::IsShown() const {
  const platform::Node* root = _root.Get();
  return root != nullptr && root->ActiveSelf();
}

// Keeps the minimum at or below the maximum by moving the other end: a minimum raised to 30 over a
// maximum of 20 lifts the maximum to 30. The strict comparison matters, because equal ends leave
// the counterpart handler nothing to do and the two cannot call each other forever.
void ClansSearchUIPopup::OnMinMembersChanged(std::int64_t value) {
  gui::LongSelector* max = _maxMembers.Get();
  if (max != nullptr && max->Value() < value) max->SetValue(value);
}

// The same rule from the other side: a maximum lowered to 10 under a minimum of 25 pulls the
// minimum down to 10.
void ClansSearchUIPopup::OnMaxMembersChanged(std::int64_t value) {
  gui::LongSelector* min = _minMembers.Get();
  if (min != nullptr && value < min->Value()) min->SetValue(value);
}

void ClansSearchUIPopup::OnFlagClick() { ShowFlagPopup.Dispatch(); }

// The minimum is set before the maximum, so whatever the range handlers push is overwritten last.
// From 0 to 50, a query for 60 to 80 may first lift the maximum to 60, and then it becomes 80. The
// flag is returned so that the view can select the same one in the flag popup.
std::string ClansSearchUIPopup::SetQueryParams(const net::ClansSearchQueryParams& params) {
  if (gui::LongSelector* s = _minMembers.Get()) s->SetValue(params.MinMembers);
  if (gui::LongSelector* s = _maxMembers.Get()) s->SetValue(params.MaxMembers);
  if (gui::LongSelector* s = _minInfluence.Get()) s->SetValue(params.MinInfluence);
  if (gui::LongSelector* s = _minScience.Get()) s->SetValue(params.MinScience);
  // A location that is unset or empty is shown as "WOR"; any other is used as it stands.
  std::string flag =
      params.Location && !params.Location->empty() ? *params.Location : std::string(kWorldFlag);
  SetLocationFlag(flag);
  return flag;
}

// The chosen location is kept nowhere but in the flag image, whose sprite name is the location
// code. Without the image the result is an empty string.
std::string ClansSearchUIPopup::LocationFlag() {
  gui::ImageBind* flag = _flagImage.Get();
  return flag != nullptr ? flag->SpriteName() : std::string();
}

void ClansSearchUIPopup::SetLocationFlag(std::string flag) {
  if (gui::ImageBind* image = _flagImage.Get()) image->SetSpriteName(std::move(flag));
}

// Builds a new query from the widgets alone and does not set ClanName, so a name searched for
// earlier is not carried over. The panel does not close itself; the mediator hides it on
// ApplyOptions.
void ClansSearchUIPopup::Apply() {
  net::ClansSearchQueryParams params;
  std::string location = LocationFlag();
  // The sprite's name may carry a "(Clone)" mark, which is no part of the location: "WOR(Clone)"
  // becomes "WOR". Each pass erases the mark's 7 characters and searches again from the start, so
  // repeated marks go too.
  for (std::size_t at = location.find("(Clone)"); at != std::string::npos; at = location.find("(Clone)")) {
    location.erase(at, 7);
  }
  params.Location = location;
  // An absent selector is reported as -1, which keeps it apart from a real choice of 0.
  auto value = [](const generic::Ref<gui::LongSelector>& s) { return s ? s.Get()->Value() : -1; };
  params.MinMembers = value(_minMembers);
  params.MaxMembers = value(_maxMembers);
  params.MinInfluence = value(_minInfluence);
  params.MinScience = value(_minScience);
  ApplyOptions.Dispatch(params);
}

void ClansSearchUIPopup::Describe(platform::Fields<ClansSearchUIPopup>& f) {
  f.Required("_root", &ClansSearchUIPopup::_root)
      .Required("_flagImage", &ClansSearchUIPopup::_flagImage)
      .Required("_minMembers", &ClansSearchUIPopup::_minMembers)
      .Required("_maxMembers", &ClansSearchUIPopup::_maxMembers)
      .Required("_minInfluence", &ClansSearchUIPopup::_minInfluence)
      .Required("_minScience", &ClansSearchUIPopup::_minScience)
      .Required("_flagButton", &ClansSearchUIPopup::_flagButton)
      .Required("_backButton", &ClansSearchUIPopup::_backButton)
      .Required("_applyButton", &ClansSearchUIPopup::_applyButton);
}

// Ending the edit and submitting both lead to Find, which sees to it that the two together search
// only once.
void ClansSearchUIView::Awake() {
  if (platform::InputField* field = _searchField.Get()) {
    field->SetText("", false);
    field->onEndEdit.Listeners.Please(true, this, &ClansSearchUIView::OnFieldDone);
    field->onSubmit.Listeners.Please(true, this, &ClansSearchUIView::OnFieldDone);
  }
}

// The frame number is kept for Find, which has no frame time of its own to ask.
void ClansSearchUIView::Update(const platform::FrameTime& time) { _frame = time.frame; }

// Undoes what Awake attached to the field and what OnInitialize attached to the buttons and the
// options panel.
void ClansSearchUIView::OnDestroy() {
  if (platform::InputField* field = _searchField.Get()) {
    field->onEndEdit.Listeners.Please(false, this, &ClansSearchUIView::OnFieldDone);
    field->onSubmit.Listeners.Please(false, this, &ClansSearchUIView::OnFieldDone);
  }
  Listen(_findButton, false, generic::Handler<>(this, &ClansSearchUIView::Find));
  Listen(_optionsButton, false, generic::Handler<>(this, &ClansSearchUIView::OnOptionsClick));
  if (ClansSearchUIPopup* options = _options.Get()) {
    options->ApplyOptions.Please(false, this, &ClansSearchUIView::OnApplied);
    options->ShowFlagPopup.Please(false, this, &ClansSearchUIView::OnShowFlags);
  }
}

// Makes this view the list's source, so the list asks NumberOfCells, CellSize and CellAt for its
// content. The panel starts hidden, and the base class is called after the view's own parts are
// wired.
void ClansSearchUIView::OnInitialize() {
  if (platform::RecyclingList* list = _list.Get()) list->SetSource(this);
  Listen(_findButton, true, generic::Handler<>(this, &ClansSearchUIView::Find));
  if (ClansSearchUIPopup* options = _options.Get()) {
    options->Hide();
    options->ApplyOptions.Please(true, this, &ClansSearchUIView::OnApplied);
    options->ShowFlagPopup.Please(true, this, &ClansSearchUIView::OnShowFlags);
  }
  Listen(_optionsButton, true, generic::Handler<>(this, &ClansSearchUIView::OnOptionsClick));
  ui::InteractableView::OnInitialize();
}

void ClansSearchUIView::OnToggle(bool isActive) {
  ui::InteractableView::OnToggle(isActive);
  // Scrolling follows the view's active state, so the list does not move while the view is
  // switched off.
  if (platform::ScrollRect* scroll = _scrollRect.Get()) scroll->SetEnabled(isActive);
}

void ClansSearchUIView::Initialize(const std::vector<std::string>& flags) {
  // Every opening starts from the default search, so the field holds no name the list is not for.
  if (platform::InputField* field = _searchField.Get()) field->SetText("", false);
  // The flag popup is filled and subscribed to only on the first call. A second pass would attach
  // the handlers again, so later calls stop here and their `flags` are not used.
  if (_initialized) return;
  if (ui::ChooseFlagUIPopup* popup = _flagPopup.Get()) {
    popup->InitializeItems(flags);
    popup->OkButtonClicked.Please(true, this, &ClansSearchUIView::OnFlagOk);
    popup->CancelButtonClicked.Please(true, this, &ClansSearchUIView::HideFlagsPopup);
  }
  HideFlagsPopup();
  _initialized = true;
}

// Has to follow the changes to _rows, as the mediator does with ClearItems, AddItem and then this:
// the list redraws only when told to. Without a list the method returns early, so the empty text
// and the picture stay as they were.
void ClansSearchUIView::UpdateItems() {
  platform::RecyclingList* list = _list.Get();
  if (list == nullptr) return;
  list->ReloadData(false);
  // The list goes back to the top for a new result, but only if there is a row 0 to jump to.
  if (!_rows.empty()) list->JumpToIndex(0);
  // A search that finds no clan says so in the list's frame, where the frame would stand empty.
  if (platform::Node* line = _emptyText.Get()) line->SetActive(_rows.empty());
  // Under a few clans found, the hall they are looked over in stands in the height their frame leaves.
  if (ui::PictureUnderList* under = _underList.Get()) under->SetWanted(!_rows.empty());
}

bool ClansSearchUIView::EmptyTextShown() const {
  const platform::Node* line = _emptyText.Get();
  return line != nullptr && line->ActiveSelf();
}

// The panel is filled before it is shown, so it does not appear with the old values.
void ClansSearchUIView::ShowOptions(const net::ClansSearchQueryParams& params) {
  SetQueryParams(params);
  if (ClansSearchUIPopup* options = _options.Get()) options->Show();
}

// Sets the panel and the flag popup together, so both name the same flag, including the "WOR"
// chosen for a query without a location.
void ClansSearchUIView::SetQueryParams(const net::ClansSearchQueryParams& params) {
  ClansSearchUIPopup* options = _options.Get();
  if (options == nullptr) return;
  std::string flag = options->SetQueryParams(params);
  if (ui::ChooseFlagUIPopup* popup = _flagPopup.Get()) popup->SetSelectedFlag(flag);
}

void ClansSearchUIView::HideFlagsPopup() {
  if (ui::ChooseFlagUIPopup* popup = _flagPopup.Get()) popup->OwnerNode().SetActive(false);
}

// At most one search per frame. If pressing Enter in frame 120 raises both submit and end of edit,
// the first call sends and records 120, and the second finds the same number and returns; a click
// in frame 121 searches again. An empty field still sends an empty name.
void ClansSearchUIView::Find() {
  if (_frame == _lastFrame) return;
  _lastFrame = _frame;
  const platform::InputField* field = _searchField.Get();
  FindButtonClicked.Dispatch(field != nullptr ? field->Text() : std::string());
}

// The event's text is ignored because Find reads the field itself, as it does for the button.
void ClansSearchUIView::OnFieldDone(std::string /*text*/) { Find(); }

// Applied options start a search without a name, so a name left in the field would not match the
// rows shown.
void ClansSearchUIView::OnApplied(net::ClansSearchQueryParams /*params*/) {
  if (platform::InputField* field = _searchField.Get()) field->SetText("", false);
}

void ClansSearchUIView::OnOptionsClick() { OptionsButtonClicked.Dispatch(); }

// Selects the panel's present flag each time, so a choice cancelled earlier does not linger in the
// popup.
void ClansSearchUIView::OnShowFlags() {
  ui::ChooseFlagUIPopup* popup = _flagPopup.Get();
  ClansSearchUIPopup* options = _options.Get();
  if (popup == nullptr) return;
  if (options != nullptr) popup->SetSelectedFlag(options->LocationFlag());
  popup->OwnerNode().SetActive(true);
}

// The flag only goes into the panel here; no search starts until the panel's apply button is
// pressed.
void ClansSearchUIView::OnFlagOk() {
  ui::ChooseFlagUIPopup* popup = _flagPopup.Get();
  ClansSearchUIPopup* options = _options.Get();
  if (popup != nullptr && options != nullptr) options->SetLocationFlag(popup->SelectedFlag());
  HideFlagsPopup();
}

void ClansSearchUIView::OnRowClick(const std::string& clanId) { ItemClicked.Dispatch(clanId); }

// The count bounds the indices that CellAt may be given, since CellAt reads _rows without a check.
int ClansSearchUIView::NumberOfCells(platform::RecyclingList& /*list*/) {
  return static_cast<int>(_rows.size());
}

float ClansSearchUIView::CellSize(platform::RecyclingList& /*list*/, int /*index*/) { return ItemHeight; }

// The cast relies on _itemPrefab being a ClansSearchUIItem; a different prefab must bring its own
// type here.
platform::RecyclingCell& ClansSearchUIView::CellAt(platform::RecyclingList& list, int index) {
  auto& cell = static_cast<ClansSearchUIItem&>(list.TakeCell(_itemPrefab));
  cell.SetData(*_rows[static_cast<std::size_t>(index)], index, _sortedByScience,
               [self = generic::Ref<ClansSearchUIView>(this)](const std::string& id) {
                 if (ClansSearchUIView* view = self.Get()) view->OnRowClick(id);
               });
  return cell;
}

// The last three fields are optional, so a template without the empty text or the picture still
// works; UpdateItems tests both for null before using them.
void ClansSearchUIView::Describe(platform::Fields<ClansSearchUIView>& f) {
  f.Required("_itemPrefab", &ClansSearchUIView::_itemPrefab)
      .Required("_list", &ClansSearchUIView::_list)
      .Required("_scrollRect", &ClansSearchUIView::_scrollRect)
      .Required("_searchField", &ClansSearchUIView::_searchField)
      .Required("_optionsButton", &ClansSearchUIView::_optionsButton)
      .Required("_findButton", &ClansSearchUIView::_findButton)
      .Required("_options", &ClansSearchUIView::_options)
      .Required("_flagPopup", &ClansSearchUIView::_flagPopup)
      .Optional("sortedByScience", &ClansSearchUIView::_sortedByScience)
      .Optional("_emptyText", &ClansSearchUIView::_emptyText)
      .Optional("_underList", &ClansSearchUIView::_underList);
}

}  // namespace orvik::features::clans
