/*
 * Events are sent through a notifier that runs bound commands first and subscribed handlers after
 * them, and the tests check that order and what happens when a step fails. Commands and handlers
 * append to one shared list, so a single comparison shows the whole sequence. The fixture resolves
 * the notifier from a container that also holds the level source needed by a command. Several
 * tests change bindings or destroy subscribers while a notification is under way. The last test
 * uses an empty notifier without any container.
 */
#include "framework/events/notifier.h"

#include "framework/commands/base_command.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/container/container.h"
#include "generic/debug/errors.h"

namespace orvik::framework {
namespace {

struct ITestEvent : IEventGroup {};
struct IOtherEvent : IEventGroup {};

// The types after the group are the payload and set the signatures: Level carries an int, so its
// handlers and commands take an int.
struct TestEvents {
  struct Ping : Event<ITestEvent> {};
  struct Level : Event<ITestEvent, int> {};
  struct Pair : Event<ITestEvent, int, std::string> {};
  struct Text : Event<ITestEvent, std::string> {};
};

// The calls of one test, in order.
std::vector<std::string>& Calls() {
  // A single list for the whole program, so it has to be cleared at the start of a test, by the
  // fixture or by the test itself.
  static std::vector<std::string> calls;
  return calls;
}

// Derives from Tracked, so that a subscription can notice when the recorder has been destroyed.
struct Recorder : generic::Tracked {
  std::string name;
  explicit Recorder(std::string n) : name(std::move(n)) {}
  void OnPing() { Calls().push_back(name); }
  void OnLevel(int level) { Calls().push_back(name + std::to_string(level)); }
};

class ILevelSource {
 public:
  virtual ~ILevelSource() = default;
  virtual int Offset() const = 0;
};
class LevelSource final : public ILevelSource {
 public:
  // Makes the injection visible in the result: level 7 is recorded by PlainCommand as plain107.
  int Offset() const override { return 100; }
};

struct PlainCommand : Command<int> {
  DEPENDENCY(ILevelSource, Source);
  void Execute(int level) override { Calls().push_back("plain" + std::to_string(level + Source->Offset())); }
};
struct IdCommand : Command<int> {
  void Execute(int level) override { Calls().push_back("id" + std::to_string(level)); }
};
struct OtherCommand : Command<int> {
  void Execute(int level) override { Calls().push_back("other" + std::to_string(level)); }
};

class NotifierTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Calls().clear();
    container.RegisterInstance<IGlobalContainer>(container)
        .RegisterInstance<ILevelSource>(source)
        .RegisterSingleton<INotifier<ITestEvent>, Notifier<ITestEvent>>();
    notifier = container.Resolve<INotifier<ITestEvent>>();
  }

  LevelSource source;
  Container container;
  INotifier<ITestEvent>* notifier = nullptr;
};

TEST_F(NotifierTest, CommandsRunBeforeSubscribersAndIdBindingsAfterPlainOnes) {
  Recorder a("a"), b("b");
  notifier->Subscribe<TestEvents::Level>(&a, &Recorder::OnLevel);
  notifier->Subscribe<TestEvents::Level>(&b, &Recorder::OnLevel);
  // Bound before the plain command but still run after it, so the kind of binding decides and not
  // the order of the calls.
  notifier->BindById<TestEvents::Level, IdCommand>(7);
  notifier->Bind<TestEvents::Level, PlainCommand>();
  // A repeated binding has no effect: plain107 appears once for level 7, and the one Unbind below
  // is enough to remove it.
  notifier->Bind<TestEvents::Level, PlainCommand>();

  notifier->Notify<TestEvents::Level>(7);
  // Level 8 does not equal the bound id 7, so IdCommand is left out while the plain command and
  // both subscribers run.
  notifier->Notify<TestEvents::Level>(8);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"plain107", "id7", "b7", "a7", "plain108", "b8", "a8"}));

  Calls().clear();
  notifier->Unbind<TestEvents::Level, PlainCommand>();
  notifier->Unbind<TestEvents::Level, IdCommand>(8);  // another id: nothing changes
  notifier->Notify<TestEvents::Level>(7);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"id7", "b7", "a7"}));
}

TEST_F(NotifierTest, SubscribersAreCalledNewestFirstAndDuplicatesTwice) {
  Recorder a("a"), b("b"), c("c");
  // With true as first argument Please subscribes, with false it unsubscribes. The subscriptions
  // are made in the order a, b, c, a and called in reverse.
  for (Recorder* r : {&a, &b, &c, &a}) notifier->Please<TestEvents::Ping>(true, r, &Recorder::OnPing);
  notifier->Notify<TestEvents::Ping>();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a", "c", "b", "a"}));

  // An empty handler is refused at subscription and not later during a notification.
  EXPECT_THROW(notifier->Subscribe<TestEvents::Ping>(generic::Handler<>()), generic::ArgumentError);

  // Unsubscribing takes out the oldest equal subscription.
  Calls().clear();
  // Recorder a is subscribed at both ends. Taking out the oldest entry removes the call that came
  // last, so a, c, b remains; removing the newest would have left c, b, a.
  notifier->Please<TestEvents::Ping>(false, &a, &Recorder::OnPing);
  notifier->Notify<TestEvents::Ping>();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"a", "c", "b"}));
}

TEST_F(NotifierTest, SubscriberDestroyedDuringDispatchIsSkipped) {
  auto victim = std::make_unique<Recorder>("victim");
  struct Killer : generic::Tracked {
    std::unique_ptr<Recorder>* victim;
    void OnPing() {
      Calls().push_back("killer");
      victim->reset();
    }
  } killer;
  // Points to the owning pointer and not to the recorder, so the handler can destroy the recorder
  // through it.
  killer.victim = &victim;
  notifier->Subscribe<TestEvents::Ping>(victim.get(), &Recorder::OnPing);
  // Subscribed after the victim and therefore called before it, so the victim is gone when its
  // turn comes. The second notification checks that it stays skipped.
  notifier->Subscribe<TestEvents::Ping>(&killer, &Killer::OnPing);
  notifier->Notify<TestEvents::Ping>();
  notifier->Notify<TestEvents::Ping>();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"killer", "killer"}));
}

TEST_F(NotifierTest, PayloadSurvivesAHandlerThatReplacesItsSource) {
  struct Holder : generic::Tracked {
    std::string text = std::string(64, 'x');
    void Replace(const std::string&) {
      text = "replaced, and long enough to move to a new buffer on the heap";
    }
    void Read(const std::string& payload) { Calls().push_back(payload); }
  } holder;
  notifier->Subscribe<TestEvents::Text>(&holder, &Holder::Read);
  notifier->Subscribe<TestEvents::Text>(&holder, &Holder::Replace);
  // Passes the holder's own string. Replace is the newer subscription and overwrites that string
  // first, yet Read must still receive the 64 original characters, so the payload cannot be a mere
  // reference to the source.
  notifier->Notify<TestEvents::Text>(holder.text);
  EXPECT_EQ(Calls(), (std::vector<std::string>{std::string(64, 'x')}));
}

TEST_F(NotifierTest, ErrorsEndTheNotification) {
  struct Throwing : Command<int> {
    void Execute(int) override { throw std::runtime_error("command failed"); }
  };
  Recorder a("a");
  notifier->Subscribe<TestEvents::Level>(&a, &Recorder::OnLevel);
  notifier->Bind<TestEvents::Level, Throwing>();
  notifier->Bind<TestEvents::Level, OtherCommand>();
  // The first command throws, and the exception reaches the caller. Neither the second command nor
  // the subscriber has run, as the empty list shows.
  EXPECT_THROW(notifier->Notify<TestEvents::Level>(1), std::runtime_error);
  EXPECT_TRUE(Calls().empty());

  // A command that cannot be injected fails before it executes.
  notifier->Unbind<TestEvents::Level, Throwing>();
  notifier->Unbind<TestEvents::Level, OtherCommand>();
  struct NeedsMissing : Command<int> {
    // Nothing is registered for ITestEvent itself, so this field cannot be filled and Execute is
    // not reached.
    DEPENDENCY(ITestEvent, Missing);
    void Execute(int) override { Calls().push_back("ran"); }
  };
  notifier->Bind<TestEvents::Level, NeedsMissing>();
  EXPECT_THROW(notifier->Notify<TestEvents::Level>(1), ContainerException);
  EXPECT_TRUE(Calls().empty());
}

// A command that binds into the set being walked makes the walk fail; binding by id for the same
// notification is seen in the same walk.
struct BindsById : Command<int> {
  // Commands are bound by type and the test holds no instance of them, so the notifier is passed
  // in through a static member.
  static inline INotifier<ITestEvent>* target = nullptr;
  void Execute(int level) override {
    Calls().push_back("binds");
    // Uses the received level as the id. For level 3 it binds IdCommand to 3, which matches the
    // running notification and gives id3.
    target->BindById<TestEvents::Level, IdCommand>(level);
  }
};
struct BindsPlain : Command<int> {
  static inline INotifier<ITestEvent>* target = nullptr;
  void Execute(int) override { target->Bind<TestEvents::Level, OtherCommand>(); }
};

TEST_F(NotifierTest, BindingsChangedDuringTheWalk) {
  BindsById::target = BindsPlain::target = notifier;
  notifier->Bind<TestEvents::Level, BindsById>();
  notifier->Notify<TestEvents::Level>(3);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"binds", "id3"}));

  notifier->Bind<TestEvents::Level, BindsPlain>();
  // BindsById runs again without trouble. BindsPlain then adds to the plain set that is being
  // walked, and that ends the notification with an error.
  EXPECT_THROW(notifier->Notify<TestEvents::Level>(4), generic::InvalidOperationError);
}

TEST_F(NotifierTest, CommandSetReusesTheLastFreedPlace) {
  struct A : Command<> {
    void Execute() override { Calls().push_back("A"); }
  };
  struct B : Command<> {
    void Execute() override { Calls().push_back("B"); }
  };
  struct C : Command<> {
    void Execute() override { Calls().push_back("C"); }
  };
  struct D : Command<> {
    void Execute() override { Calls().push_back("D"); }
  };
  struct E : Command<> {
    void Execute() override { Calls().push_back("E"); }
  };
  notifier->Bind<TestEvents::Ping, A>();
  notifier->Bind<TestEvents::Ping, B>();
  notifier->Bind<TestEvents::Ping, C>();
  notifier->Unbind<TestEvents::Ping, A>();
  notifier->Unbind<TestEvents::Ping, C>();
  // A, B and C take places 0, 1 and 2. Place 0 is freed first and place 2 last, so D goes into 2
  // and E into 0. Commands run by place, which gives E, B, D and not the order of binding.
  notifier->Bind<TestEvents::Ping, D>();
  notifier->Bind<TestEvents::Ping, E>();
  notifier->Notify<TestEvents::Ping>();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"E", "B", "D"}));
}

TEST_F(NotifierTest, OnlyTheFirstPayloadIsTheId) {
  struct PairCommand : Command<int, std::string> {
    void Execute(int id, std::string text) override { Calls().push_back(std::to_string(id) + text); }
  };
  notifier->BindById<TestEvents::Pair, PairCommand>(5);
  // The id 5 is compared with the int alone, and the text is simply passed on to the command. The
  // next call differs in its first value, so nothing runs.
  notifier->Notify<TestEvents::Pair>(5, std::string("a"));
  notifier->Notify<TestEvents::Pair>(6, std::string("b"));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"5a"}));
}

TEST_F(NotifierTest, ReinjectionStartsTheBindingsAfresh) {
  notifier->Bind<TestEvents::Level, OtherCommand>();
  // Builds up the existing notifier a second time. Bindings made before are dropped by this, so
  // the notification that follows finds no command.
  container.BuildUp(*dynamic_cast<Notifier<ITestEvent>*>(notifier));
  notifier->Notify<TestEvents::Level>(1);
  EXPECT_TRUE(Calls().empty());
}

TEST(EmptyNotifierTest, RecordsNothing) {
  Calls().clear();
  EmptyNotifier<ITestEvent> empty;
  Recorder a("a");
  // Calls for binding, subscribing and notifying are accepted, but neither the command nor the
  // handler is run.
  empty.Bind<TestEvents::Level, OtherCommand>();
  empty.Subscribe<TestEvents::Level>(&a, &Recorder::OnLevel);
  empty.Notify<TestEvents::Level>(1);
  EXPECT_TRUE(Calls().empty());
}

}  // namespace
}  // namespace orvik::framework
