#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "framework/commands/command.h"
#include "framework/container/factory_container.h"
#include "framework/events/event.h"

namespace orvik::framework {

namespace detail {

template <class T>
concept Hashable = requires(const T& a, const T& b) {
  { std::hash<T>()(a) } -> std::convertible_to<std::size_t>;
  { a == b } -> std::convertible_to<bool>;
};

// An id value seen through its type: what a binding by id stores and a notification looks up.
struct IdView {
  TypeId type;
  const void* value;
  std::size_t hash;
  bool (*equals)(const void* a, const void* b);
};

template <class T>
IdView ViewOf(const T& id) {
  return IdView{TypeId::Of<T>(), &id, std::hash<T>()(id), [](const void* a, const void* b) {
                  return *static_cast<const T*>(a) == *static_cast<const T*>(b);
                }};
}

// Makes a command, injects it and executes it with the payloads, which arrive as a tuple of Ts.
using CommandRunner = void (*)(IFactoryContainer& container, const void* payloads);

template <class TCommand, class... Ts>
void RunCommand(IFactoryContainer& container, const void* payloads) {
  std::shared_ptr<TCommand> command = std::make_shared<TCommand>();
  container.BuildUp(*command);
  std::apply([&](const Ts&... values) { static_cast<ICommand<Ts...>&>(*command).Execute(values...); },
             *static_cast<const std::tuple<Ts...>*>(payloads));
}

template <class TEvent>
struct PayloadsOf;
template <class F, class... Ts>
struct PayloadsOf<Event<F, Ts...>> {
  using Tuple = std::tuple<Ts...>;
  template <class TCommand>
  static constexpr bool kRunnable = std::is_base_of_v<ICommand<Ts...>, TCommand>;
  template <class TCommand>
  static constexpr CommandRunner kRunner = &RunCommand<TCommand, Ts...>;
};

}  // namespace detail

// The command types bound to one key, walked in their places: a new type takes the place most recently
// given up, and a set emptied of every type starts again from its first place.
class CommandSet {
 public:
  struct Entry {
    TypeId command;
    detail::CommandRunner run;
  };

  void Add(const Entry& entry);
  void Remove(TypeId command);
  // Runs every command in place order. A change to this set while it runs makes the walk fail.
  void RunAll(IFactoryContainer& container, const void* payloads) const;
  bool Empty() const { return _count == 0; }

 private:
  std::vector<std::optional<Entry>> _slots;
  std::vector<std::size_t> _free;
  std::size_t _count = 0;
  std::uint64_t _version = 0;
};

// The bindings of one event family: from an event type, or an event type and the value of its first
// payload, to the command types that a notification makes, injects and runs.
class CommandBinder {
 public:
  explicit CommandBinder(IFactoryContainer* container);
  ~CommandBinder();
  CommandBinder(const CommandBinder&) = delete;
  CommandBinder& operator=(const CommandBinder&) = delete;

  template <class TEvent, class TCommand>
  void Bind() {
    static_assert(detail::PayloadsOf<typename TEvent::EventSignature>::template kRunnable<TCommand>,
                  "the command does not take the event's payloads");
    Plain(EventTypeOf<TEvent>(), true)->Add({TypeId::Of<TCommand>(), Runner<TEvent, TCommand>()});
  }
  template <class TEvent, class TCommand, class TId>
  void BindById(const TId& id) {
    using Payloads = detail::PayloadsOf<typename TEvent::EventSignature>;
    static_assert(Payloads::template kRunnable<TCommand>, "the command does not take the event's payloads");
    static_assert(std::is_same_v<std::decay_t<std::tuple_element_t<0, typename Payloads::Tuple>>, TId>,
                  "the id has the type of the event's first payload");
    static_assert(detail::Hashable<TId>, "an id needs std::hash and ==");
    ById(EventTypeOf<TEvent>(), detail::ViewOf(id), &CopyOf<TId>, true)
        ->Add({TypeId::Of<TCommand>(), Runner<TEvent, TCommand>()});
  }
  template <class TEvent, class TCommand>
  void Unbind() {
    if (auto* set = Plain(EventTypeOf<TEvent>(), false)) set->Remove(TypeId::Of<TCommand>());
  }
  template <class TEvent, class TCommand, class TId>
  void Unbind(const TId& id) {
    if constexpr (detail::Hashable<TId>) {
      if (auto* set = ById(EventTypeOf<TEvent>(), detail::ViewOf(id), nullptr, false)) {
        set->Remove(TypeId::Of<TCommand>());
      }
    }
  }

  // Runs the commands bound to the event of `type` alone, then those bound to it and the first payload's
  // value. `payloads` points to the tuple of the event's payloads.
  template <class... Ts>
  void Run(const EventType& type, const std::tuple<Ts...>& payloads) {
    if (type.index >= _events.size() || !_events[type.index]) return;
    if constexpr (HasId<Ts...>()) {
      RunBindings(type, detail::ViewOf(std::get<0>(payloads)), &payloads);
    } else {
      RunBindings(type, std::nullopt, &payloads);
    }
  }

 private:
  struct EventBindings;
  // Copies an id for a binding to keep.
  using CopyId = std::shared_ptr<const void> (*)(const void* id);

  // Whether the first payload can be the id of a binding.
  template <class T = void, class... Rest>
  static constexpr bool HasId() {
    if constexpr (std::is_void_v<T>) {
      return false;
    } else {
      return detail::Hashable<T>;
    }
  }

  template <class TId>
  static std::shared_ptr<const void> CopyOf(const void* id) {
    return std::make_shared<const TId>(*static_cast<const TId*>(id));
  }
  template <class TEvent, class TCommand>
  static detail::CommandRunner Runner() {
    return detail::PayloadsOf<typename TEvent::EventSignature>::template kRunner<TCommand>;
  }

  EventBindings* Bindings(const EventType& type, bool create);
  CommandSet* Plain(const EventType& type, bool create);
  CommandSet* ById(const EventType& type, const detail::IdView& id, CopyId copy, bool create);
  void RunBindings(const EventType& type, std::optional<detail::IdView> id, const void* payloads);

  IFactoryContainer* _container;
  // Indexed by the event type's process-wide index.
  std::vector<std::unique_ptr<EventBindings>> _events;
};

}  // namespace orvik::framework
