#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "generic/events/enevt.h"
#include "generic/lifetime/ref.h"
#include "platform/scene/component.h"
#include "platform/templates/fields.h"

namespace orvik::platform {

// An event of a component (a click, a changed value) whose listeners are methods bound by the
// template, kept across clones, and handlers added by code. Bindings whose target died are skipped.
template <class... Args>
class SceneEvent {
 public:
  struct Binding {
    generic::Ref<Component> target;
    std::string method;
    std::function<void(Component&, Args...)> call;
  };

  // Handlers added by code; they are not cloned.
  generic::Enevt<Args...> Listeners;

  void Bind(Component& target, std::string method, std::function<void(Component&, Args...)> call) {
    _bindings.push_back(Binding{generic::Ref<Component>(&target), std::move(method), std::move(call)});
  }
  const std::vector<Binding>& Bindings() const { return _bindings; }
  void ClearBindings() { _bindings.clear(); }

  void Invoke(Args... args) const {
    auto bindings = _bindings;
    for (const auto& b : bindings) {
      if (Component* target = b.target.Get()) b.call(*target, args...);
    }
    Listeners.Dispatch(args...);
  }

 private:
  std::vector<Binding> _bindings;
};

// In a template an event names a method: onClick="OnOkClick", or "_id.OnOkClick" for the component
// on the node of that id.
template <class... Args>
struct FieldTraits<SceneEvent<Args...>> {
  using Event = SceneEvent<Args...>;
  using Call = std::function<void(Component&, Args...)>;
  static void Load(Event& value, const TemplateInput& in, LoadContext& context) {
    if (!in.IsText()) in.Fail("expected the name of a method");
    value.ClearBindings();
    for (std::string_view part : field_detail::SplitList(in.Text(), ';')) {
      std::string name(field_detail::Trim(part));
      if (name.empty()) continue;
      context.DeferMethod(in, name, [&value, name](Component& target, const MethodSpec& method) {
        const Call* call = std::any_cast<Call>(&method.invoker);
        if (call == nullptr) return false;
        value.Bind(target, method.name, *call);
        return true;
      });
    }
  }
  static void Copy(Event& t, const Event& s, const CloneContext& context) {
    t.ClearBindings();
    for (const auto& b : s.Bindings()) {
      Component* target = b.target ? context.Map(b.target.Get()) : nullptr;
      if (target != nullptr) t.Bind(*target, b.method, b.call);
    }
  }
};

}  // namespace orvik::platform
