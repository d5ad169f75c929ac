/*
 * Shows clan titles as a list of rows, each of them held, locked or free at the moment it is set
 * up. That state decides the row's header, its countdown and whether it can be awarded.
 * TitleList::Setup keeps a pool of rows, fills them in the titles' order and passes their clicks
 * on with the title's ID. A row keeps its own copy of the title and the clock function, so its
 * Update refreshes the countdown without the list. A row whose lock runs out sets itself up again.
 */
#include "features/clans/titles/title_list.h"

#include <fmt/format.h>

#include <algorithm>

#include "generic/handlers/handler.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/action_button.h"
#include "localization/localization.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/frame/frame_time.h"
#include "platform/render/color.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/button.h"
#include "ui/models/ui_helper.h"

namespace orvik::features::clans {

using config::TitleAlignment;
using generic::DateTime;

// Neutral and any value not named here share the default colour.
std::string TitlesUIHelper::AlignmentColor(TitleAlignment alignment) {
  switch (alignment) {
    case TitleAlignment::Good:
      return Good;
    case TitleAlignment::Bad:
      return Bad;
    default:
      return Neutral;
  }
}

// Without params the text is returned as it stands and never goes through Format. With them, each
// value is first wrapped by ParamFormat, which gets the value and then the alignment's colour, so
// the values stand out inside the sentence.
std::string TitlesUIHelper::MakeDescription(const std::string& key, TitleAlignment alignment,
                                            const std::vector<std::string>& params) {
  const auto& texts = localization::Localization::Shared();
  if (params.empty()) return texts.Get(key);
  std::vector<std::string> shown;
  shown.reserve(params.size());
  for (const auto& param : params)
    shown.push_back(fmt::format(ParamFormat, param, AlignmentColor(alignment)));
  return texts.Format(key, shown);
}

namespace {

// No colour means the present tint stays; clearing a graphic takes an explicit transparent colour,
// as Setup passes.
void Tint(const generic::Ref<platform::Graphic>& graphic, const std::optional<platform::Color>& color) {
  if (platform::Graphic* g = graphic.Get(); g != nullptr && color) g->SetColor(*color);
}

void SetText(const generic::Ref<platform::Label>& label, const std::string& text) {
  if (platform::Label* l = label.Get()) l->SetText(text);
}

const localization::Localization& Texts() { return localization::Localization::Shared(); }

}  // namespace

void TitleListItem::Awake() {
  if (gui::ActionButton* award = _awardButton.Get())
    award->Subscribe(generic::Handler<>(this, &TitleListItem::Award));
  // The flag pairs this with OnDestroy: true adds the listener, false takes it off again.
  if (platform::Button* owner = _ownerButton.Get())
    owner->onClick.Listeners.Please(true, this, &TitleListItem::Owner);
}

void TitleListItem::OnDestroy() {
  if (gui::ActionButton* award = _awardButton.Get())
    if (platform::Button* plain = award->Button())
      plain->onClick.Listeners.Unsubscribe(generic::Handler<>(this, &TitleListItem::Award));
  if (platform::Button* owner = _ownerButton.Get())
    owner->onClick.Listeners.Please(false, this, &TitleListItem::Owner);
}

// Gives 0 when the row has no title yet or the title has no config.
std::int32_t TitleListItem::TitleId() const { return _data && _data->Config ? _data->Config->ID : 0; }

// Without a config there is no ID to send, so the click is dropped; Owner does the same.
void TitleListItem::Award() {
  if (_data && _data->Config) OnAwardClick.Dispatch(_data->Config->ID);
}

void TitleListItem::Owner() {
  if (_data && _data->Config) OnOwnerClick.Dispatch(_data->Config->ID);
}

// Can be called again on the same row with another title, so it sets the visible parts both ways,
// on and off, rather than relying on a fresh row. The clock comes by value, which lets
// UpdateTimers pass the row's own `_currentTime` back in.
void TitleListItem::Setup(const model::TitleInfo& title, CurrentTime currentTime, bool interactable) {
  _data = title;
  _currentTime = std::move(currentTime);
  _interactable = interactable;
  // Without a clock the time is taken as the latest possible, so no term or lock can still be
  // running and the title counts as free.
  const DateTime now = _currentTime ? _currentTime() : DateTime::MaxValue();
  // A holder goes before a lock. With a term until 12:00 and a lock until 15:00, a setup at 11:00
  // gives Awarded, one at 13:00 Locked and one at 15:00 Default, as both comparisons are strict.
  if (title.Owner && title.Owner->Title.ExpiresAt > now) {
    _state = State::Awarded;
  } else if (title.Lock && *title.Lock > now) {
    _state = State::Locked;
  } else {
    _state = State::Default;
  }
  const TitleAlignment alignment = title.Config ? title.Config->Alignment : TitleAlignment::Neutral;
  const auto colors = std::ranges::find(_colors, alignment, &ColorData::Alignment);
  if (colors != _colors.end()) {
    Tint(_background, colors->Color);
    Tint(_header, colors->Header);
    Tint(_subground, colors->Subground);
  } else {
    // An alignment with no entry in `_colors` clears the three graphics, so a reused row does not
    // keep the previous title's tint.
    const platform::Color clear{0, 0, 0, 0};
    Tint(_background, clear);
    Tint(_header, clear);
    Tint(_subground, clear);
  }
  if (gui::ImageBind* icon = _icon.Get(); icon != nullptr && title.Config)
    icon->SetSpriteName(title.Config->IconID);

  _noOwnerString = Texts().Get(NoOwnerKey);
  _lockedString = Texts().Get(OpenTimeKey);
  if (title.Config) {
    const auto& params = title.Config->Params;
    SetText(_descr, TitlesUIHelper::MakeDescription(title.Config->DescriptionID, alignment,
                                                    std::vector<std::string>(params.begin(), params.end())));
  }

  const bool awarded = _state == State::Awarded;
  // The moment the row counts down to: the end of the holder's term, the end of the lock, or
  // nothing for a free title. The dereference of Owner holds because Awarded is set only when
  // there is one.
  _expired = awarded                   ? std::optional(title.Owner->Title.ExpiresAt)
             : _state == State::Locked ? title.Lock
                                       : std::nullopt;
  if (platform::Button* owner = _ownerButton.Get()) owner->SetInteractable(awarded);
  if (platform::Node* root = _fullHeaderRoot.Get()) root->SetActive(awarded);
  // The two headers take turns: a title without a holder shows its name here, a held one leaves
  // this empty and shows the holder in the full header.
  SetText(_shortHeader, awarded || !title.Config ? std::string() : Texts().Get(title.Config->NameID));
  std::string holder;
  if (awarded) {
    // The holder's name and tag are what players wrote: shown as written, never as markup.
    const model::PlayerWithTitleData& owner = *title.Owner;
    holder = ui::UIHelper::AppendFormattedClanPrefix(
        ui::UIHelper::FormattedPlayerName(owner.Name, owner.PlayerType),
        ui::UIHelper::Literal(owner.ClanPrefixData.Prefix));
  }
  SetText(_fullHeader, holder);
  // Awarding needs both a viewer who may do it and a title that is neither held nor locked.
  const bool awardable = _interactable && _state == State::Default;
  if (gui::ActionButton* award = _awardButton.Get()) award->OwnerNode().SetActive(awardable);
  // The time until the title may be awarded, or that no one holds it, takes the row's whole width
  // where no award button stands beside it, so that it reads at the caption's size, where it shrank
  // into the button's empty place.
  if (platform::Label* caption = _availableFrom.Get())
    if (auto* box = platform::RectTransform::Find(caption->OwnerNode())) {
      // Only the right edge moves. It is set in both cases, so a row that loses its award button
      // gets the width back and one that gains it makes room again.
      glm::vec2 max = box->OffsetMax();
      max.x = awardable ? -kAwardRoom : -kEdge;
      box->SetOffsets(box->OffsetMin(), max);
    }
  // The notice that no one holds the title is for viewers who cannot award it. A locked row is
  // blanked here and gets its countdown from UpdateTimers just below.
  SetText(_availableFrom, _state == State::Default && !_interactable ? _noOwnerString : std::string());
  // The count starts over and the timers are filled at once, so that the row does not wait a
  // second for its first text.
  _sinceRefresh = 0;
  UpdateTimers();
}

// Never negative: a moment 90 seconds ahead gives 90, one 5 seconds past gives 0, and so does a
// row with nothing to count down to.
std::string TitleListItem::TimeLeft(DateTime now) const {
  const double seconds = _expired ? (*_expired - now).TotalSeconds() : 0;
  return ui::UIHelper::FormatTimer(std::max(0.0, seconds), 2,
                                   [](std::string_view key) { return Texts().Get(key); });
}

// A free title has no countdown, so nothing is done for it. Setup ends by calling this, and this
// may call Setup, but the round ends there: a lock found over here is also over by Setup's test,
// as long as the clock does not run back.
void TitleListItem::UpdateTimers() {
  if (!_currentTime || !_data) return;
  const DateTime now = _currentTime();
  if (_state == State::Locked) {
    if (_expired && *_expired <= now) {
      // The lock has passed: the title is free now.
      model::TitleInfo title = *_data;
      // Handed a copy because Setup overwrites `_data` and goes on reading its argument. The
      // return matters too: Setup has already refreshed the texts.
      Setup(title, _currentTime, _interactable);
      return;
    }
    // The line break is part of the value, so the time starts a new line wherever the text places
    // it.
    SetText(_availableFrom, _expired ? Texts().Format(OpenTimeKey, {"\n" + TimeLeft(now)}) : std::string());
  } else if (_state == State::Awarded) {
    SetText(_timer, TimeLeft(now));
  }
}

// Counts unscaled time, so slowing or pausing the game's time does not hold up the countdown.
// Frames of 0.4 seconds refresh at 1.2 and the surplus is dropped, but the texts do not drift,
// since each is worked out from the clock.
void TitleListItem::Update(const platform::FrameTime& time) {
  _sinceRefresh += time.unscaledDelta;
  if (_sinceRefresh < 1.0) return;
  _sinceRefresh = 0;
  UpdateTimers();
}

void ColorData::Describe(platform::Fields<ColorData>& f) {
  // The alignment is required because Setup finds the entry by it; a colour left out leaves its
  // graphic untouched.
  f.Required("Alignment", &ColorData::Alignment)
      .Optional("Color", &ColorData::Color)
      .Optional("Header", &ColorData::Header)
      .Optional("Subground", &ColorData::Subground);
}

void TitleListItem::Describe(platform::Fields<TitleListItem>& f) {
  f.Optional("_subground", &TitleListItem::_subground)
      .Optional("_background", &TitleListItem::_background)
      .Optional("_header", &TitleListItem::_header)
      .Required("_ownerButton", &TitleListItem::_ownerButton)
      .Required("_shortHeader", &TitleListItem::_shortHeader)
      .Required("_fullHeader", &TitleListItem::_fullHeader)
      .Required("_fullHeaderRoot", &TitleListItem::_fullHeaderRoot)
      .Required("_timer", &TitleListItem::_timer)
      .Required("_awardButton", &TitleListItem::_awardButton)
      .Required("_availableFrom", &TitleListItem::_availableFrom)
      .Required("_descr", &TitleListItem::_descr)
      .Optional("_icon", &TitleListItem::_icon)
      .Optional("_colors", &TitleListItem::_colors);
}

// Rows are hidden and reused, never destroyed. After 5 titles, a list of 3 hides the last two
// rows, and a later list of 6 shows all five and creates one more.
void TitleList::Setup(const model::TitlesInfo& titles, CurrentTime currentTime, bool interactable) {
  const std::size_t count = titles.size();
  for (std::size_t i = 0; i < _items.size(); ++i)
    if (TitleListItem* item = _items[i].Get()) item->OwnerNode().SetActive(i < count);
  while (_items.size() < count && _itemTemplate && _itemsRoot) {
    auto* item = _itemTemplate.Instantiate(_itemsRoot.Get()).GetComponent<TitleListItem>();
    // A template without the component would add no row, and the loop would never reach `count`.
    if (item == nullptr) break;
    item->OwnerNode().SetActive(true);
    generic::Ref<TitleList> self(this);
    // Subscribed once, when the row is created, so that reuse does not add a second handler. The
    // ID comes with the event, so the handler stays right when the row later shows another title.
    item->OnAwardClick.Subscribe(generic::Handler<std::int32_t>::Closure([self](std::int32_t id) {
      if (TitleList* list = self.Get()) list->OnAwardClick.Dispatch(id);
    }));
    item->OnOwnerClick.Subscribe(generic::Handler<std::int32_t>::Closure([self](std::int32_t id) {
      if (TitleList* list = self.Get()) list->OnOwnerClick.Dispatch(id);
    }));
    _items.emplace_back(item);
  }
  std::size_t i = 0;
  for (const auto& [id, title] : titles) {
    // There may be fewer rows than titles when the template or root is missing; the titles left
    // over are not shown.
    if (i >= _items.size()) break;
    if (TitleListItem* item = _items[i].Get()) item->Setup(title, currentTime, interactable);
    ++i;
  }
}

// Gives the rows now in use, in the order shown. The pointers are plain and own nothing, so they
// are for immediate use, not for keeping.
std::vector<TitleListItem*> TitleList::ActiveItems() const {
  std::vector<TitleListItem*> active;
  for (const auto& ref : _items)
    if (TitleListItem* item = ref.Get(); item != nullptr && item->OwnerNode().ActiveSelf())
      active.push_back(item);
  return active;
}

void TitleList::Describe(platform::Fields<TitleList>& f) {
  f.Required("_itemTemplate", &TitleList::_itemTemplate).Required("_itemsRoot", &TitleList::_itemsRoot);
}

}  // namespace orvik::features::clans
