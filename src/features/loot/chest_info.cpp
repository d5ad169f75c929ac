/*
 * Fills the screen for one kind of chest and carries an opening from the button press to the
 * server and back. The command stores the chest on the mediator and then shows the screen;
 * Initialize subscribes to the view's events and loads the data. The view works out how many
 * chests the stock of chests and keys allows, and raises an event with a count that the mediator
 * turns into a request. Stock changes only in ProcessLoot, when the answer arrives: it spends,
 * issues the loot, refreshes or closes the screen and shows the contents in a popup.
 */
#include "features/loot/chest_info.h"

#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "config/loot/eviction_config.h"
#include "config/loot/loot_config.h"
#include "config/loot/loot_json.h"
#include "features/loot/loot_popups.h"
#include "gui/sprites/image_bind.h"
#include "gui/widgets/long_slider.h"
#include "model/loot/loot_comparers.h"
#include "model/loot/loot_controller_interface.h"
#include "model/loot/loot_describer.h"
#include "model/loot/loot_helper.h"
#include "model/profiles/progress_profile_interface.h"
#include "net/requests/refusal.h"
#include "net/requests/request_controller.h"
#include "net/requests/request_task.h"
#include "platform/canvas/image_graphic.h"
#include "platform/canvas/label.h"
#include "platform/scene/node.h"
#include "platform/templates/fields.h"
#include "platform/widgets/bound_parts.h"
#include "platform/widgets/button.h"
#include "ui/popups/popup_callbacks.h"
#include "ui/popups/popup_manager_interface.h"
#include "ui/popups/popup_texts.h"
#include "ui/screens/screen_manager_interface.h"

namespace orvik::features::loot {

using config::LootType;
using platform::SetActive;
using platform::SetText;
using ui::popup_texts::Localized;

namespace {

// Both limits are tested before the cast, so a count too large for 64 bits becomes the largest
// std::int64_t instead of overflowing, and a negative one becomes 0: -3 gives 0, 12 gives 12.
std::int64_t Clamped(const generic::Quad& value) {
  if (value >= generic::Quad(std::numeric_limits<std::int64_t>::max()))
    return std::numeric_limits<std::int64_t>::max();
  if (value <= generic::Quad(0)) return 0;
  return static_cast<std::int64_t>(value);
}

// An empty text counts as blank too, since all_of holds for an empty range. Codes 9 to 13 are tab
// through carriage return; taking the character as unsigned keeps UTF-8 bytes above 127 from
// turning negative.
bool Blank(const std::string& text) {
  return std::all_of(text.begin(), text.end(),
                     [](unsigned char c) { return c == ' ' || (c >= 9 && c <= 13); });
}

// The chest's own count asks for the "none" text at zero, while the key's count passes false and
// so shows a formatted 0.
std::string CountText(const generic::Quad& count, bool noneWhenEmpty) {
  if (noneWhenEmpty && count <= generic::Quad(0)) return Localized(ChestInfoView::NoneKey);
  return fmt::format(fmt::runtime(Localized(ChestInfoView::CountKey)), Clamped(count));
}

// A display record as the loot comparers read it.
struct Shown {
  std::shared_ptr<const model::LootUIItemData> data;
  std::int32_t Id() const { return data->Id; }
  generic::Quad Count() const { return data->Count; }
};

}  // namespace

// Runs on opening and again after each opening that leaves chests, so it must undo whatever the
// previous call left on the widgets. That is why the slider panel is hidden and the open button
// enabled before anything else is decided.
void ChestInfoView::SetData(const model::LootUIItemData& data, const model::LootUIItemData* key,
                            bool readOnly) {
  SetActive(_sliderRoot, false);
  if (auto* open = _openButton.Get()) open->SetInteractable(true);
  if (auto* icon = _icon.Get()) icon->SetSpriteName(data.Icon);
  SetText(_title, data.Title);
  auto frameColour = [](const model::LootUIItemData& item) {
    return item.Rarity ? item.Rarity->GetColorise() : model::LootRarityEntry::DefaultColorise;
  };
  if (auto* frame = _rarityFrame.Get()) frame->SetColor(frameColour(data));
  SetActive(_rarityRoot, data.Rarity != nullptr);
  if (data.Rarity) {
    SetText(_rarityText, Localized(data.Rarity->NameKey));
    if (auto* text = _rarityText.Get()) text->SetColor(data.Rarity->Color);
  }
  SetText(_count, CountText(data.Count, true));
  SetActive(_keyGroup, key != nullptr);
  if (key) {
    if (auto* icon = _keyIcon.Get()) icon->SetSpriteName(key->Icon);
    SetText(_keyName, key->Title);
    if (auto* frame = _keyFrame.Get()) frame->SetColor(frameColour(*key));
    SetText(_keyCount, CountText(key->Count, false));
    // A chest whose key has run out keeps its button visible but dead. The enabling at the top of
    // the method is what brings the button back once keys are held again.
    if (key->Count <= generic::Quad(0))
      if (auto* open = _openButton.Get()) open->SetInteractable(false);
  }
  SetActive(_descriptionRoot, !Blank(data.Desc));
  SetText(_descriptionText, data.Desc);
  // Read-only hides the button's whole node, which is separate from the interactable state set for
  // missing keys.
  if (auto* open = _openButton.Get()) open->OwnerNode().SetActive(!readOnly);
  // Each chest takes one key, so the scarcer of the two sets the limit: 25 chests with 12 keys
  // give 12.
  _openCount = Clamped(data.Count);
  if (key) _openCount = std::min(_openCount, Clamped(key->Count));
  gui::LongSlider* slider = _slider.Get();
  std::int64_t value = slider ? slider->Value() : _openCount;
  // The slider keeps its value for the same chest while that many can still be opened.
  if (_chestId != data.Id || value > _openCount) {
    // With 15 chosen out of 40, opening them leaves 25 and the choice stays 15. With 20 chosen out
    // of 30, only 10 are left, so the choice drops to 10. A different chest starts at its full
    // openable count.
    value = _openCount;
    _chestId = data.Id;
  }
  // Below the limit the slider panel cannot be reached, because OnOpenChest then opens a single
  // chest, so the slider is left as it was.
  if (_openCount < ShowSliderLimit) return;
  // One request from the slider is meant to stay within 10000 chests, however many are held.
  if (slider) slider->Set(value, std::min<std::int64_t>(_openCount, 10000), 1, 1);
  SetText(_sliderDescription, fmt::format(fmt::runtime(Localized("LOOT_NCHAST_OPEN_DIS")), _openCount));
}

bool ChestInfoView::SliderShown() const { return _sliderRoot.Get() && _sliderRoot->ActiveSelf(); }
bool ChestInfoView::OpenButtonInteractable() const {
  return _openButton.Get() && _openButton->IsInteractable();
}

// With 10 or more openable chests the press only reveals the slider, and OnSliderOpen sends the
// chosen number; with 9 or fewer it asks for one chest straight away.
void ChestInfoView::OnOpenChest() {
  if (_openCount >= ShowSliderLimit) {
    SetActive(_sliderRoot, true);
    return;
  }
  OpenChest.Dispatch(1);
}

void ChestInfoView::OnSliderOpen() {
  if (auto* slider = _slider.Get()) OpenChest.Dispatch(slider->Value());
}

void ChestInfoView::OnSliderBack() { SetActive(_sliderRoot, false); }

// The strings tie the scene's fields and button handlers to these members. The fields are
// optional, which is why the code above tests references before using them.
void ChestInfoView::Describe(platform::Fields<ChestInfoView>& f) {
  f.Optional("_title", &ChestInfoView::_title)
      .Optional("_count", &ChestInfoView::_count)
      .Optional("_icon", &ChestInfoView::_icon)
      .Optional("_rarityFrame", &ChestInfoView::_rarityFrame)
      .Optional("_rarityRoot", &ChestInfoView::_rarityRoot)
      .Optional("_rarityText", &ChestInfoView::_rarityText)
      .Optional("_descriptionRoot", &ChestInfoView::_descriptionRoot)
      .Optional("_descriptionText", &ChestInfoView::_descriptionText)
      .Optional("_keyGroup", &ChestInfoView::_keyGroup)
      .Optional("_keyIcon", &ChestInfoView::_keyIcon)
      .Optional("_keyFrame", &ChestInfoView::_keyFrame)
      .Optional("_keyName", &ChestInfoView::_keyName)
      .Optional("_keyCount", &ChestInfoView::_keyCount)
      .Optional("_sliderRoot", &ChestInfoView::_sliderRoot)
      .Optional("_slider", &ChestInfoView::_slider)
      .Optional("_sliderDescription", &ChestInfoView::_sliderDescription)
      .Optional("_openButton", &ChestInfoView::_openButton)
      .Method("OnOpenChest", &ChestInfoView::OnOpenChest)
      .Method("OnSliderOpen", &ChestInfoView::OnSliderOpen)
      .Method("OnSliderBack", &ChestInfoView::OnSliderBack)
      .Method("OnContent", &ChestInfoView::OnContent)
      .Method("OnBack", &ChestInfoView::OnBack);
}

// When the view cannot be set up, nothing is subscribed and no data is loaded.
void ChestInfoMediator::Initialize(const std::vector<std::any>& initParams) {
  if (!InitializeView(initParams)) return;
  Please(true);
  SetData();
}

// Please reaches the events through View, so unsubscribing has to come before the view is removed.
void ChestInfoMediator::Remove() {
  Please(false);
  RemoveView();
}

void ChestInfoMediator::Please(bool subscribe) {
  if (auto* view = View.Get()) {
    view->ViewContent.Please(subscribe, this, &ChestInfoMediator::OnViewContent);
    view->OpenChest.Please(subscribe, this, &ChestInfoMediator::OnOpenChest);
    view->Close.Please(subscribe, this, &ChestInfoMediator::OnClose);
  }
}

// Closes the screen instead of showing half of it when the chest is not in the config, when it has
// no display record, or when it needs a key that has no record. A key with a count of zero is
// still shown. ProcessLoot calls this again to refresh the counts.
void ChestInfoMediator::SetData() {
  auto chest = LootConfig->GetChest(ChestConfigId);
  if (!chest) {
    OnClose();
    return;
  }
  auto data = LootDescriber->GetLootUIItemData(ChestConfigId,
                                               model::loot_helper::Count(*LootHelper, ChestConfigId), true);
  std::shared_ptr<model::LootUIItemData> key;
  if (auto keyId = chest->KeyLootId())
    key = LootDescriber->GetLootUIItemData(*keyId, model::loot_helper::Count(*LootHelper, *keyId), true);
  if (!data || (chest->KeyLootId() && !key)) {
    OnClose();
    return;
  }
  if (auto* view = View.Get()) view->SetData(*data, key.get(), ReadOnly);
}

void ChestInfoMediator::OnClose() {
  if (ScreenManager) ScreenManager->HideView(model::ViewType::ChestInfoView, false);
}

void ChestInfoMediator::OnViewContent() { LootDescriber->ShowChestInfoPopup(ChestConfigId); }

void ChestInfoMediator::OnOpenChest(std::int64_t count) {
  if (count < 1) return;
  // SetChest may point the mediator at another chest while the request is under way, so the path
  // and the reply handler share this copy.
  std::int32_t chestId = ChestConfigId;
  generic::Json params = generic::Json::MakeObject();
  params.Set("count", count);
  auto task = std::make_shared<net::HashTask<std::optional<std::vector<config::LootData>>>>(
      net::HttpMethod::POST, net::RequestPath("/profile/items/{}/consume", {std::to_string(chestId)}), params,
      std::vector<net::CustomHeader>{}, [](net::RequestTask&, const generic::Json& reply) {
        return std::optional(config::loot_json::ParseList(reply["loot"], false));
      });
  task->Sync = net::RequestSync::Mails;
  // The reply spends exactly the chests that its own request asked to open.
  // The answer may come after the game context that owns this mediator has gone.
  generic::Ref<ChestInfoMediator> self(this);
  // The Ref yields null once the mediator is gone; the handler then returns false and neither
  // spends nor issues anything here.
  task->Process = [self, chestId, count](const std::optional<std::vector<config::LootData>>& loot) {
    auto* mediator = self.Get();
    return mediator && mediator->ProcessLoot(loot, chestId, count);
  };
  // The chests are spent only on the answer: an opening the server turns down is told, and the chests
  // stay to open.
  if (NetworkingNotifier) net::GoOnWhenRefused(*task, *RequestController, *NetworkingNotifier);
  net::Send(task, *RequestController, net::RequestSpinner::Show, net::RequestQueue::Default);
}

// Both checks come before the first Spend, so a rejected answer leaves the stock untouched. After
// them the order matters: spend, issue, then count what is left.
bool ChestInfoMediator::ProcessLoot(const std::optional<std::vector<config::LootData>>& loot,
                                    std::int32_t configId, std::int64_t count) {
  auto chest = LootConfig->GetChest(configId);
  if (!loot || !chest) return false;
  // Keys go one for one with chests, matching the limit that the view computed: opening 12 chests
  // spends 12 keys.
  if (auto key = chest->KeyLootId()) LootHelper->Spend(LootType::Trash, generic::Quad(count), *key);
  LootHelper->Spend(LootType::Chest, generic::Quad(count), configId);
  model::IssuedLootCollection issued =
      LootController->Issue(*loot, model::LootIssueSource::Chest, chest->PackFormats());
  // Counted after the issuing, so chests of the same kind that came out of this opening keep the
  // screen open.
  if (LootHelper->Count(LootType::Chest, configId, model::LootStorageType::Default) > generic::Quad(0))
    SetData();
  else
    OnClose();
  std::vector<Shown> shown;
  for (auto& data : LootDescriber->GetLootUIItemData(&issued)) shown.push_back({std::move(data)});
  model::LootRarityComparer<Shown> comparer(LootConfig, true, false);
  // The stable sort keeps the describer's order among items that the comparer ranks equal.
  std::ranges::stable_sort(
      shown, [&comparer](const Shown& a, const Shown& b) { return comparer.Compare(a, b) < 0; });
  std::vector<std::shared_ptr<const model::LootUIItemData>> contents;
  // Moving empties the records in `shown`, which must not be read after this loop.
  for (auto& item : shown) contents.push_back(std::move(item.data));
  model::IHeroesInfoHelper* heroes = HeroesHelper;
  model::ILootDescriber* describer = LootDescriber;
  // The click handler captures the two service pointers rather than the mediator, so a press in
  // the popup does not depend on this screen still being there.
  PopupManager->ShowPopup<ChestOpenedUIPopup>(std::make_shared<ChestOpenedUIPopupArgs>(
      std::move(contents), [heroes, describer](std::int32_t id, LootType type) {
        if (heroes && describer) ui::popup_callbacks::ViewInfo(*heroes, *describer, id, type);
      }));
  return true;
}

// The level the config gives for the chest is itself enough: if it is 20, a player who has reached
// 19 sees nothing and one at 20 gets the screen. The check applies only when both the config and
// the profile are present.
void ShowChestInfoCommand::Execute(int chestId, bool readOnly) {
  if (EvictionConfig && ProgressProfile && ProgressProfile->MaxReachedLevel() < EvictionConfig->Get(chestId))
    return;
  // The chest has to be set before the screen is shown, because Initialize reads it from the
  // mediator.
  Mediator->SetChest(chestId, readOnly);
  ScreenManager->ShowPopup(model::ViewType::ChestInfoView);
}

}  // namespace orvik::features::loot
