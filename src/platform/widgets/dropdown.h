#pragma once

#include <string>

#include <glm/vec2.hpp>
#include <vector>

#include "generic/lifetime/ref.h"
#include "platform/templates/scene_event.h"
#include "platform/widgets/selectable.h"

namespace orvik::platform {

class Label;
class RectTransform;

// A button that shows the chosen one of its options and, when clicked, opens a list of them over
// everything else; choosing one (or clicking outside the list) closes it. The list is the `list`
// node of its template, holding one `item` node that is copied for every option.
class Dropdown : public Selectable, public IPointerClickHandler, public IKeyHandler {
 public:
  SceneEvent<int> onValueChanged;

  const std::vector<std::string>& Options() const { return _options; }
  void SetOptions(std::vector<std::string> options);
  int Value() const { return _value; }
  // Clamped to the options; onValueChanged only when it changed and `notify` is true.
  void SetValue(int value, bool notify = true);

  bool IsExpanded() const { return _expanded; }
  void Show();
  void Hide();
  // The option nodes while the list is open, in order.
  const std::vector<generic::Ref<Node>>& Items() const { return _items; }

  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnPointerClick(PointerEventData& data) override;
  bool OnKey(const KeyEvent& key) override;

  static void Describe(Fields<Dropdown>& f);

 protected:
  // Told once the list is open, with the blocker that catches clicks beside it (none outside a
  // canvas), and once it has closed; a dropdown that places its list elsewhere hooks in here.
  virtual void OnListShown(Node& /*list*/, Node* /*blocker*/) {}
  virtual void OnListHidden() {}
  Node* ListNode() const { return _list.Get(); }

 private:
  void ShowCaption();
  void Choose(int index);
  void OpenTowardsRoom(Node& listNode);

  std::vector<std::string> _options;
  int _value = 0;
  generic::Ref<Label> _caption;
  generic::Ref<Node> _list;
  generic::Ref<Node> _item;
  int _sortOrder = 30000;
  // Where the list was authored, put back when it closes after opening the other way.
  glm::vec2 _listAnchorMin{0}, _listAnchorMax{0}, _listPivot{0}, _listPosition{0};
  bool _flipped = false;

  bool _expanded = false;
  std::vector<generic::Ref<Node>> _items;
  generic::Ref<Node> _blocker;
};

}  // namespace orvik::platform
