/*
 * Keeps one context current and moves to another by name or by a table of transitions. A start, a
 * switch and a resolved transition all end in Enter followed by ActivateContext; the last two
 * first run Leave and DeactivateContext on the old context. Setup has to come first, since names
 * are looked up in the list it fills. Enter subscribes to the context's leaving request, and that
 * request leads back here through OnLeavingContext.
 */
#include "framework/contexts/context_state_machine.h"

#include <stdexcept>

#include "framework/core/logger.h"

namespace orvik::framework {

const std::string* ContextStateMachine::CurrentContextType() const {
  return _currentContext ? &_currentContext->Type() : nullptr;
}

IContext* ContextStateMachine::FindContext(std::string_view type) const {
  for (IContext* context : _contexts) {
    // With duplicate names, the context registered first wins.
    if (context->Type() == type) return context;
  }
  return nullptr;
}

void ContextStateMachine::Enter(IContext& context) {
  _currentContext = &context;
  // Subscribing comes before activation, so a request raised while the context initializes is
  // already heard.
  context.LeavingContext().Add(this, &ContextStateMachine::OnLeavingContext);
}

void ContextStateMachine::Leave(IContext& context) {
  context.LeavingContext().Remove(this, &ContextStateMachine::OnLeavingContext);
}

void ContextStateMachine::Setup(const std::vector<IContext*>& screens,
                                const std::vector<TransitionData>& transitionDatas) {
  // Both lists are appended to, so a second call adds to the first.
  _contexts.insert(_contexts.end(), screens.begin(), screens.end());
  for (const TransitionData& data : transitionDatas)
    _transitions.emplace_back(data.From, data.To, data.Condition);
}

IContext& ContextStateMachine::Start(std::string_view startingScreen) {
  _currentContext = FindContext(startingScreen);
  if (!_currentContext)
    throw std::runtime_error("There is no context named \"" + std::string(startingScreen) + "\"");
  Enter(*_currentContext);
  return *_currentContext;
}

void ContextStateMachine::KickStart(std::string_view startingScreen) {
  IContext& context = Start(startingScreen);
  Application->StartRoutine(ActivateContext(&context));
}

generic::Steps ContextStateMachine::KickStartRoutine(std::string startingScreen) {
  IContext& context = Start(startingScreen);
  co_yield ActivateContext(&context);
}

generic::Steps ContextStateMachine::ActivateContext(IContext* context) {
  const bool initializeOnce = context->InitializeOnce();
  // A context that initializes once skips this block on later visits and is only activated; any
  // other is built up and initialized on each visit.
  if (!initializeOnce || !_initializedContexts.contains(context)) {
    for (const std::string& name : context->Containers()) GlobalContainer->ActivateChildContainer(name);
    GlobalContainer->BuildUp(*context);
    co_yield context->Initialize();
    // Recorded only after Initialize has ended, so an initialization that throws is run again on
    // the next visit.
    if (initializeOnce) _initializedContexts.insert(context);
  }
  co_yield context->Activate();
}

generic::Steps ContextStateMachine::DeactivateContext(IContext* context) {
  co_yield context->Deactivate();
  // A context that initializes once keeps its child containers active, because its next activation
  // does not turn them on again.
  if (!context->InitializeOnce()) {
    for (const std::string& name : context->Containers()) GlobalContainer->DeactivateChildContainer(name);
  }
}

generic::Steps ContextStateMachine::Switch(std::string nextScreen) {
  _nextContext = FindContext(nextScreen);
  if (!_nextContext) throw std::runtime_error("There is no context named \"" + nextScreen + "\"");
  // The local copy holds the target across the suspensions below, while another switch may
  // overwrite the shared field.
  IContext* next = _nextContext;
  // Meant to follow a start; without a current context there is nothing to leave.
  if (IContext* current = _currentContext) {
    // Unsubscribed before deactivation, so the old context cannot request another transition while
    // it shuts down. It stays the current one until Enter.
    Leave(*current);
    co_yield DeactivateContext(current);
    Logger::Log("switch: " + current->Type() + ", " + next->Type());
  }
  Enter(*next);
  co_yield ActivateContext(next);
}

void ContextStateMachine::OnLeavingContext(const LeavingCondition& condition) {
  for (const ContextTransition& transition : _transitions) {
    // The first match in Setup order wins, so of two entries with the same source and condition
    // the later is never reached.
    if (transition.From() == _currentContext->Type() && transition.Condition() == condition) {
      Application->StartRoutine(ResolveTransition(transition));
      return;
    }
  }
  Logger::LogError("transition from " + _currentContext->Type() + " with condition " +
                   condition.value_or("") + " is null!");
}

// The transition is taken by value, so the routine keeps its own copy after OnLeavingContext has
// returned.
generic::Steps ContextStateMachine::ResolveTransition(ContextTransition transition) {
  Logger::Log("<color=#7AEA98>ContextStateMachine/ResolveTransition</color>");
  _nextContext = FindContext(transition.To());
  if (!_nextContext) {
    Logger::LogError("Can't find next screen for transition: " + transition.ToString());
    co_return;
  }
  IContext* next = _nextContext;
  IContext* current = _currentContext;
  Leave(*current);
  co_yield DeactivateContext(current);
  Enter(*next);
  co_yield ActivateContext(next);
}

}  // namespace orvik::framework
