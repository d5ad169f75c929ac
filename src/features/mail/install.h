// The mail's services in the game's container.
#pragma once

namespace orvik::framework {
class Container;
template <class TEventGroup>
class INotifier;
}  // namespace orvik::framework
namespace orvik::model {
struct IMailEvent;
}

namespace orvik::features::mail {

void Install(framework::Container& container);
// Binds the mail's commands to the events that run them.
void BindCommands(framework::INotifier<model::IMailEvent>& mail);

}  // namespace orvik::features::mail
