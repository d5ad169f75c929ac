/*
 * Keeps a chosen index into a list of strings and shows its text as the caption. Show copies the
 * item template once for each option, and Hide destroys the copies. A click on a copy runs Choose,
 * which closes the list and passes the index to SetValue, where onValueChanged is raised. While
 * the list is open, a blocker across the root canvas calls Hide when clicked. The _expanded flag
 * guards Show and Hide, so calling either twice does nothing more.
 */
#include "platform/widgets/dropdown.h"

#include <algorithm>

#include "platform/canvas/canvas.h"
#include "platform/canvas/graphic.h"
#include "platform/canvas/label.h"
#include "platform/canvas/rect_transform.h"
#include "platform/scene/node.h"
#include "platform/templates/instantiate.h"
#include "platform/widgets/button.h"
#include "platform/widgets/toggle.h"

namespace orvik::platform {
namespace {

// Covers the screen under an open list, so that a click anywhere else closes it.
class DropdownBlocker final : public Component, public IPointerClickHandler {
 public:
  // A reference, not a pointer, so a click after the dropdown is gone does nothing.
  generic::Ref<Dropdown> owner;
  void OnPointerClick(PointerEventData&) override {
    if (Dropdown* d = owner.Get()) d->Hide();
  }
};

}  // namespace

void Dropdown::SetOptions(std::vector<std::string> options) {
  _options = std::move(options);
  // The open rows were made from the old options and carry their indices, so they have to go.
  if (_expanded) Hide();
  // Cutting five options to three turns a value of 4 into 2. With no options the upper bound is 0,
  // not -1. The change raises no event.
  _value = std::clamp(_value, 0, std::max(0, static_cast<int>(_options.size()) - 1));
  ShowCaption();
}

void Dropdown::SetValue(int value, bool notify) {
  value = std::clamp(value, 0, std::max(0, static_cast<int>(_options.size()) - 1));
  if (value == _value) return;
  _value = value;
  ShowCaption();
  if (notify) onValueChanged.Invoke(_value);
}

void Dropdown::Awake() {
  Selectable::Awake();
  if (Node* list = _list.Get()) list->SetActive(false);
  if (Node* item = _item.Get()) item->SetActive(false);
  _value = std::clamp(_value, 0, std::max(0, static_cast<int>(_options.size()) - 1));
  ShowCaption();
}

void Dropdown::OnDisable() {
  Hide();
  Selectable::OnDisable();
}

void Dropdown::OnDestroy() { Hide(); }

void Dropdown::ShowCaption() {
  if (Label* caption = _caption.Get()) {
    caption->SetText(_value < static_cast<int>(_options.size()) ? _options[static_cast<std::size_t>(_value)]
                                                                : "");
  }
}

void Dropdown::OnPointerClick(PointerEventData& data) {
  if (data.button != 0 || !IsInteractable()) return;
  if (_expanded) {
    Hide();
  } else {
    Show();
  }
}

bool Dropdown::OnKey(const KeyEvent& key) {
  if (key.action != KeyAction::Down || !IsInteractable()) return false;
  if (key.key == keys::kReturn || key.key == ' ') {
    _expanded ? Hide() : Show();
  } else if (key.key == keys::kEscape && _expanded) {
    Hide();
  } else if (key.key == keys::kDown) {
    // With three options, Down at 2 asks for 3, which SetValue clamps back to 2, so no event is
    // raised, yet the key counts as handled.
    SetValue(_value + 1);
  } else if (key.key == keys::kUp) {
    SetValue(_value - 1);
  } else {
    return false;
  }
  return true;
}

void Dropdown::Show() {
  Node* list = _list.Get();
  Node* item = _item.Get();
  if (_expanded || list == nullptr || item == nullptr || !IsInteractable()) return;
  _expanded = true;
  Node& listNode = *list;
  // The open list draws above everything else of the screen, and so does the blocker under it.
  Canvas* own = listNode.GetComponent<Canvas>();
  if (own == nullptr) own = &listNode.AddComponent<Canvas>();
  own->SetOverrideSorting(true);
  own->SetSortOrder(_sortOrder);
  // Without a canvas above the dropdown the list still opens, only without a blocker.
  if (Canvas* top = Canvas::AllEnabled().empty() ? nullptr : OwnerNode().GetComponentInParent<Canvas>()) {
    if (Canvas* root = top->RootCanvas()) {
      Node& blocker = root->OwnerNode().AddChild("Blocker");
      RectTransform& r = RectTransform::Of(blocker);
      r.SetAnchors({0, 0}, {1, 1});
      r.SetSizeDelta({0, 0});
      Canvas& c = blocker.AddComponent<Canvas>();
      c.SetOverrideSorting(true);
      c.SetSortOrder(_sortOrder - 1);
      blocker.AddComponent<Graphic>().SetColor(colors::Clear);
      blocker.AddComponent<DropdownBlocker>().owner = generic::Ref<Dropdown>(this);
      _blocker = generic::Ref<Node>(&blocker);
    }
  }
  Node* parent = item->Parent();
  for (std::size_t i = 0; i < _options.size(); ++i) {
    Node& copy = Instantiate(*item, parent);
    copy.SetName("item " + std::to_string(i));
    copy.SetActive(true);
    if (Label* label = copy.GetComponentInChildren<Label>(Search::IncludeInactive))
      label->SetText(_options[i]);
    if (Toggle* toggle = copy.GetComponent<Toggle>()) {
      // Comes before the subscription, so marking the current row cannot run Choose and close the
      // list while its rows are being made.
      toggle->SetIsOn(static_cast<int>(i) == _value, false);
      toggle->onValueChanged.Listeners.Subscribe(
          generic::Handler<bool>::Closure(this, [this, i](bool) { Choose(static_cast<int>(i)); }));
    } else if (Button* button = copy.GetComponent<Button>()) {
      button->onClick.Listeners.Subscribe(
          generic::Handler<>::Closure(this, [this, i] { Choose(static_cast<int>(i)); }));
    }
    _items.emplace_back(&copy);
  }
  listNode.SetActive(true);
  OpenTowardsRoom(listNode);
  OnListShown(listNode, _blocker.Get());
}

void Dropdown::OpenTowardsRoom(Node& listNode) {
  // A list that would leave the screen below opens above the dropdown instead.
  Canvas* canvas = OwnerNode().GetComponentInParent<Canvas>();
  Canvas* root = canvas != nullptr ? canvas->RootCanvas() : nullptr;
  if (root == nullptr) return;
  RectTransform& rect = RectTransform::Of(listNode);
  Rect screen = RectTransform::Of(root->OwnerNode()).WorldBounds();
  Rect list = rect.WorldBounds();
  Rect self = RectTransform::Of(OwnerNode()).WorldBounds();
  // The side comes from where the list lies now. On a screen from 0 to 600, with the dropdown from
  // 100 to 130 and the list from -100 to 100, the list is below, its room is 100 and the other
  // side has 470, so it flips.
  bool below = list.Top() <= self.Center().y;
  float room = below ? self.y - screen.y : screen.Top() - self.Top();
  float other = below ? screen.Top() - self.Top() : self.y - screen.y;
  bool leaves = below ? list.y < screen.y : list.Top() > screen.Top();
  if (!leaves || other <= room) return;
  // Kept so that Hide can put the list back as the template had it.
  _listAnchorMin = rect.AnchorMin();
  _listAnchorMax = rect.AnchorMax();
  _listPivot = rect.Pivot();
  _listPosition = rect.AnchoredPosition();
  _flipped = true;
  glm::vec2 min = _listAnchorMin, max = _listAnchorMax, pivot = _listPivot;
  // Mirrors the placement top to bottom: anchors at 0 move to 1, a pivot of 1 becomes 0 and an
  // offset of -2 becomes 2.
  min.y = 1.0F - _listAnchorMax.y;
  max.y = 1.0F - _listAnchorMin.y;
  pivot.y = 1.0F - _listPivot.y;
  rect.SetAnchors(min, max);
  rect.SetPivot(pivot);
  rect.SetAnchoredPosition({_listPosition.x, -_listPosition.y});
}

void Dropdown::Choose(int index) {
  // Closes first, so listeners of onValueChanged find the list already shut.
  Hide();
  SetValue(index);
}

void Dropdown::Hide() {
  if (!_expanded) return;
  // Cleared before the teardown, so a nested call to Hide returns at once.
  _expanded = false;
  for (auto& ref : _items) {
    if (Node* node = ref.Get()) node->Destroy();
  }
  _items.clear();
  if (Node* blocker = _blocker.Get()) blocker->Destroy();
  _blocker = {};
  if (Node* list = _list.Get()) {
    list->SetActive(false);
    // Without this the next Show would measure, and perhaps mirror, a list that is already
    // mirrored.
    if (_flipped) {
      RectTransform& rect = RectTransform::Of(*list);
      rect.SetAnchors(_listAnchorMin, _listAnchorMax);
      rect.SetPivot(_listPivot);
      rect.SetAnchoredPosition(_listPosition);
    }
  }
  _flipped = false;
  OnListHidden();
}

void Dropdown::Describe(Fields<Dropdown>& f) {
  f.Optional("options", &Dropdown::_options)
      .Optional("value", &Dropdown::_value)
      .Optional("caption", &Dropdown::_caption)
      .Optional("list", &Dropdown::_list)
      .Optional("item", &Dropdown::_item)
      .Optional("sortOrder", &Dropdown::_sortOrder)
      .Optional("onValueChanged", &Dropdown::onValueChanged);
}

}  // namespace orvik::platform
