/*
 * Checks waits that a routine yields until a notifier raises an event. The fixture owns the
 * notifier and a step log; Tutorial writes to the log around one wait, so the tests can tell how
 * far the body has run, while Subscribers shows whether a wait is still attached. The cases step
 * routines and waits by hand with MoveNext, and cover raises, cancellation and destruction.
 */
#include "framework/events/notifier_waits.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/container/container.h"
#include "generic/routines/routine.h"

namespace orvik::framework {
namespace {

struct IUiEvent : IEventGroup {};
struct PopupClosed : Event<IUiEvent> {};
struct Picked : Event<IUiEvent, int, std::string> {};

class NotifierWaitsTest : public ::testing::Test {
 protected:
  std::size_t Subscribers() { return notifier.Events()->GetEvent<PopupClosed>().SubscriberCount(); }

  Notifier<IUiEvent> notifier;
  std::vector<std::string> steps;
};

// The coroutine keeps only these pointers while it is suspended, so both objects must outlive the
// routine.
generic::Steps Tutorial(INotifier<IUiEvent>* notifier, std::vector<std::string>* steps) {
  steps->push_back("show");
  co_yield WaitingFor<PopupClosed>(*notifier);
  steps->push_back("closed");
}

TEST_F(NotifierWaitsTest, WaitingForResumesInTheStepAfterTheRaise) {
  auto routine = generic::Routine::Run(Tutorial(&notifier, &steps));
  // Run has already carried the body to its first yield, so the wait is subscribed before any
  // MoveNext.
  EXPECT_EQ(Subscribers(), 1u);
  routine->MoveNext();
  notifier.Notify<PopupClosed>();
  notifier.Notify<PopupClosed>();  // counted once: the wait is no longer subscribed
  EXPECT_EQ(Subscribers(), 0u);
  // The raise only completes the wait; the body goes on in the next MoveNext, not inside Notify.
  EXPECT_EQ(steps, (std::vector<std::string>{"show"}));
  EXPECT_FALSE(routine->MoveNext());
  EXPECT_EQ(steps, (std::vector<std::string>{"show", "closed"}));
}

TEST_F(NotifierWaitsTest, AnAbandonedWaitUnsubscribes) {
  auto routine = generic::Routine::Run(Tutorial(&notifier, &steps));
  routine->Break();
  EXPECT_EQ(Subscribers(), 0u);

  auto wait = std::make_shared<WaitingForEvent<IUiEvent, PopupClosed>>(notifier);
  wait->Reset();
  notifier.Notify<PopupClosed>();
  EXPECT_TRUE(wait->MoveNext());  // cancelled: waits for ever
}

TEST_F(NotifierWaitsTest, WaitAndRunCallsTheActionInTheNextStepWithTheLatestPayloads) {
  auto wait = WaitAndRun<Picked>(
      notifier, [&](int index, std::string name) { steps.push_back(std::to_string(index) + name); });
  notifier.Notify<Picked>(0, std::string("early"));  // before the first step: not seen
  EXPECT_TRUE(wait->MoveNext());
  notifier.Notify<Picked>(1, std::string("a"));
  // Replaces the payload of the raise before it, so the single call of the action logs "2b".
  notifier.Notify<Picked>(2, std::string("b"));
  EXPECT_TRUE(steps.empty());
  EXPECT_FALSE(wait->MoveNext());
  EXPECT_EQ(steps, (std::vector<std::string>{"2b"}));
  EXPECT_EQ(notifier.Events()->GetEvent<Picked>().SubscriberCount(), 0u);

  auto abandoned = WaitAndRun<Picked>(notifier, [](int, std::string) {});
  abandoned->MoveNext();
  // Destroying a started wait must unsubscribe it, without a Break or Reset first.
  abandoned.reset();
  EXPECT_EQ(notifier.Events()->GetEvent<Picked>().SubscriberCount(), 0u);
}

TEST_F(NotifierWaitsTest, AWaitOutlivingItsNotifierDoesNotTouchIt) {
  auto owned = std::make_unique<Notifier<IUiEvent>>();
  auto wait = WaitingFor<PopupClosed>(*owned);
  // The notifier dies first, so the wait's destructor must not reach back into it.
  owned.reset();
  wait.reset();
}

}  // namespace
}  // namespace orvik::framework
