#pragma once

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "framework/container/dependent.h"
#include "framework/container/factory_container.h"
#include "framework/contexts/context.h"
#include "framework/core/application.h"
#include "generic/lifetime/tracked.h"
#include "generic/routines/steps.h"

namespace orvik::framework {

// Moves the application between its contexts, by name or by a leaving request of the current context.
class IContextStateMachine {
 public:
  virtual ~IContextStateMachine() = default;
  // The current context's name; null while no context is current.
  virtual const std::string* CurrentContextType() const = 0;
  // Starts in the named context; the activation's first step runs inside the call.
  virtual void KickStart(std::string_view startingScreen) = 0;
  // The same as a routine that ends when the activation has ended.
  virtual generic::Steps KickStartRoutine(std::string startingScreen) = 0;
  virtual void Setup(const std::vector<IContext*>& screens,
                     const std::vector<TransitionData>& transitionDatas) = 0;
  virtual generic::Steps Switch(std::string nextScreen) = 0;
};

class ContextStateMachine final : public IContextStateMachine, public IDependent, public generic::Tracked {
 public:
  DEPENDENCY(IGlobalContainer, GlobalContainer);
  DEPENDENCY(IApplication, Application);

  const std::string* CurrentContextType() const override;
  void KickStart(std::string_view startingScreen) override;
  generic::Steps KickStartRoutine(std::string startingScreen) override;
  void Setup(const std::vector<IContext*>& screens,
             const std::vector<TransitionData>& transitionDatas) override;
  generic::Steps Switch(std::string nextScreen) override;

 private:
  IContext* FindContext(std::string_view type) const;
  IContext& Start(std::string_view startingScreen);
  void Enter(IContext& context);
  void Leave(IContext& context);
  generic::Steps ActivateContext(IContext* context);
  generic::Steps DeactivateContext(IContext* context);
  generic::Steps ResolveTransition(ContextTransition transition);
  void OnLeavingContext(const LeavingCondition& condition);

  std::vector<IContext*> _contexts;
  std::vector<ContextTransition> _transitions;
  std::unordered_set<IContext*> _initializedContexts;
  IContext* _currentContext = nullptr;
  IContext* _nextContext = nullptr;
};

}  // namespace orvik::framework
