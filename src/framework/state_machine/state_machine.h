#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include <fmt/core.h>

#include "framework/core/type_id.h"
#include "generic/debug/errors.h"
#include "generic/handlers/notification_list.h"

namespace orvik::framework {

// An ordered pair of states: the key of a declared transition.
template <class T>
struct Transition {
  T From;
  T To;

  friend bool operator==(const Transition& a, const Transition& b) {
    return a.From == b.From && a.To == b.To;
  }
};

namespace state_machine_detail {

template <class T>
std::string StateText(const T& state) {
  if constexpr (std::is_enum_v<T> && requires { OrvikEnumTable(state); }) {
    return OrvikEnumTable(state).ToString(static_cast<std::int64_t>(state));
  } else if constexpr (std::is_enum_v<T>) {
    return fmt::format("{}", static_cast<std::underlying_type_t<T>>(state));
  } else {
    return fmt::format("{}", state);
  }
}

}  // namespace state_machine_detail

// A transition declared twice.
template <class T>
class TransitionExistsException : public std::runtime_error {
 public:
  TransitionExistsException(const T& oldState, const T& newState)
      : std::runtime_error("Transition " + state_machine_detail::StateText(oldState) + " -> " +
                           state_machine_detail::StateText(newState) + " already exists!") {}
};

// A change of state along a transition that was never declared.
template <class T>
class WrongTransitionException : public std::runtime_error {
 public:
  WrongTransitionException(const T& oldState, const T& newState)
      : std::runtime_error("Transition " + state_machine_detail::StateText(oldState) + " -> " +
                           state_machine_detail::StateText(newState) + " doesn't exist!") {}
};

// A finite-state machine whose state changes only along declared transitions, each with a callback.
template <class T>
class StateMachine {
 public:
  using TransitionDelegate = std::function<void(const T& oldState, const T& newState)>;

  explicit StateMachine(T initialState) : _currentState(std::move(initialState)) {}

  const T& CurrentState() const { return _currentState; }

  // Raised on every change, before the transition's own callback, with the old and the new state.
  generic::NotificationList<T, T> TransitionStarted;

  void SetState(const T& newState) {
    if (_currentState == newState) return;
    const auto found = _transitionMap.find(Transition<T>{_currentState, newState});
    if (found == _transitionMap.end()) throw WrongTransitionException<T>(_currentState, newState);
    const TransitionDelegate callback = found->second;
    const T oldState = std::exchange(_currentState, newState);
    TransitionStarted.Raise(oldState, newState);
    if (callback) callback(oldState, newState);
  }

  void AddTransition(const T& oldState, const T& newState, TransitionDelegate action) {
    if (!_transitionMap.emplace(Transition<T>{oldState, newState}, std::move(action)).second) {
      throw TransitionExistsException<T>(oldState, newState);
    }
  }
  void AddTransition(const T& oldState, const T& newState, std::function<void()> action) {
    AddTransition(oldState, newState, TransitionDelegate([action = std::move(action)](const T&, const T&) {
                    if (action) action();
                  }));
  }

  // Declares every pair of distinct declared values of the enumeration T, values ordered as unsigned numbers.
  void AddAllTransitions(const TransitionDelegate& action) {
    if constexpr (!std::is_enum_v<T>) {
      throw generic::NotSupportedError("Can't iterate over all values for non-enum type " +
                                       std::string(TypeId::Of<T>().FullName()));
    } else {
      // The table lists values ascending; read as unsigned, the negative ones move behind the others.
      std::vector<T> values;
      for (const bool negative : {false, true}) {
        for (const auto& entry : OrvikEnumTable(T{}).Entries()) {
          if ((entry.value < 0 && std::is_signed_v<std::underlying_type_t<T>>) == negative) {
            values.push_back(static_cast<T>(entry.value));
          }
        }
      }
      for (const T& from : values) {
        for (const T& to : values) {
          if (!(to == from)) AddTransition(from, to, action);
        }
      }
    }
  }

 private:
  struct TransitionHash {
    std::size_t operator()(const Transition<T>& t) const {
      const auto hash = [](const T& value) -> std::uint32_t {
        if constexpr (std::is_enum_v<T>) {
          return static_cast<std::uint32_t>(static_cast<std::underlying_type_t<T>>(value));
        } else {
          return static_cast<std::uint32_t>(std::hash<T>()(value));
        }
      };
      return static_cast<std::int32_t>(hash(t.From) * 397u ^ hash(t.To));
    }
  };

  std::unordered_map<Transition<T>, TransitionDelegate, TransitionHash> _transitionMap;
  T _currentState;
};

}  // namespace orvik::framework
