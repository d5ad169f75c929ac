#pragma once

#include <optional>
#include <string>
#include <vector>

#include "generic/handlers/notification_list.h"
#include "generic/routines/steps.h"

namespace orvik::framework {

// The condition of a leaving request; none is a condition of its own.
using LeavingCondition = std::optional<std::string>;

// A phase of the application with its own child containers and its activation routines.
class IContext {
 public:
  virtual ~IContext() = default;

  // Raised by the context when it wants to leave; the condition picks the transition.
  virtual generic::NotificationList<LeavingCondition>& LeavingContext() = 0;
  // The names of the global container's child containers that belong to this context.
  virtual std::vector<std::string> Containers() const = 0;
  // True: child containers, injection and Initialize at the first activation only, the children staying
  // active from then on. False: all three at every activation, the children deactivated after each.
  virtual bool InitializeOnce() const = 0;
  // The context's name: the key of every lookup.
  virtual const std::string& Type() const = 0;

  virtual generic::Steps Activate() = 0;
  virtual generic::Steps Deactivate() = 0;
  virtual generic::Steps Initialize() = 0;
};

// A transition as the application declares it.
struct TransitionData {
  TransitionData(std::string from, std::string to, LeavingCondition condition)
      : Condition(std::move(condition)), From(std::move(from)), To(std::move(to)) {}

  LeavingCondition Condition;
  std::string From;
  std::string To;
};

// A declared transition, as the context state machine keeps it.
class ContextTransition {
 public:
  ContextTransition(std::string from, std::string to, LeavingCondition condition)
      : _condition(std::move(condition)), _from(std::move(from)), _to(std::move(to)) {}

  const LeavingCondition& Condition() const { return _condition; }
  const std::string& From() const { return _from; }
  const std::string& To() const { return _to; }
  std::string ToString() const {
    return "From \"" + _from + "\" to \"" + _to + "\" witn condition \"" + _condition.value_or("") + "\"";
  }

 private:
  LeavingCondition _condition;
  std::string _from;
  std::string _to;
};

}  // namespace orvik::framework
