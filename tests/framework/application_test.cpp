// A small application on the framework: services with a cycle and a child container, an event bound to
// a command that outlives Execute, routines stepped frame by frame, a subscriber destroyed during a
// dispatch, and a shutdown after which nothing is left behind.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/commands/base_command.h"
#include "framework/core/facade.h"
#include "framework/support/test_application.h"
#include "generic/debug/errors.h"

namespace orvik::framework {
namespace {

// Shared by the mediator and the subscribers below, so that one list shows the order of their
// calls. It outlives a single test, hence the clear at the start.
std::vector<std::string> journal;

struct GlobalEvents {
  struct GameStart : Event<IGlobalEvent, IGlobalContainer*> {};
};
struct IGameEvent : IEventGroup {};
struct GameEvents {
  struct GoldChanged : Event<IGameEvent, int> {};
};

class IBank;
class IPurse {
 public:
  virtual ~IPurse() = default;
  virtual void Add(int gold) = 0;
  virtual int Gold() const = 0;
};
class IBank {
 public:
  virtual ~IBank() = default;
  virtual IPurse* Purse() const = 0;
};

// One half of the cycle: the purse needs the bank and the bank needs the purse, so neither could
// be built with the other passed to its constructor.
class Purse final : public IPurse, public IDependent, public generic::Tracked {
 public:
  DEPENDENCY(IBank, Bank);
  DEPENDENCY(INotifier<IGameEvent>, Game);
  void Add(int gold) override {
    _gold += gold;
    // Sent after the sum is updated, and carries the new total and not the amount added: the
    // second payment of 10 sends 20.
    Game->Notify<GameEvents::GoldChanged>(_gold);
  }
  int Gold() const override { return _gold; }

 private:
  int _gold = 0;
};

class Bank final : public IBank, public IDependent, public generic::Tracked {
 public:
  DEPENDENCY(IPurse, Wallet);
  IPurse* Purse() const override { return Wallet; }
};

// Lives in the game's child container and shows the gold while it is active.
class HudMediator final : public IDependent, public generic::Tracked {
 public:
  DEPENDENCY(INotifier<IGameEvent>, Game);
  // The notifier is injected after construction, so subscribing has to wait until here; OnDispose
  // undoes it.
  void OnInjected() override { Please(true); }
  void OnDispose() override { Please(false); }
  ~HudMediator() override { journal.push_back("hud destroyed"); }

 private:
  // Subscribing and unsubscribing share this one line, so the event and the method cannot drift
  // apart.
  void Please(bool subscribe) {
    Game->Please<GameEvents::GoldChanged>(subscribe, this, &HudMediator::OnGoldChanged);
  }
  void OnGoldChanged(int gold) { journal.push_back("hud shows " + std::to_string(gold)); }
};

class GameContainer final : public Container {
 public:
  // Nothing resolves the mediator. As a standalone it comes to life when the child container is
  // activated.
  GameContainer() { RegisterStandalone<HudMediator>(); }
};

// Runs at the game start and pays out over two frames, long after its Execute has returned.
class StartCommand final : public Command<IGlobalContainer*> {
 public:
  DEPENDENCY(IApplication, Application);
  DEPENDENCY(IBank, Bank);
  // Counts living commands, so a test can see when one is destroyed without holding a pointer to
  // it.
  static inline int alive = 0;
  StartCommand() { ++alive; }
  ~StartCommand() override { --alive; }

  void Execute(IGlobalContainer* container) override {
    container->ActivateChildContainer("Game");
    // PayOut is a coroutine that uses the command's members through this. Retained keeps the
    // command alive until the routine ends; without it the next frame would touch a destroyed
    // object.
    Application->StartRoutine(Retained(PayOut(2)));
  }

 private:
  generic::Steps PayOut(int times) {
    for (int i = 0; i < times; ++i) {
      // Waits before each payment, so nothing is paid during the start itself: the gold is 10
      // after one frame and 20 after two.
      co_yield generic::NextFrame{};
      Bank->Purse()->Add(10);
    }
  }
};

class GameFacade final : public Facade {
 public:
  void OnMainThread(std::function<void()> action) override {
    // Runs the action at once, as the test has a single thread; the check is there because calling
    // an empty std::function throws.
    if (action) action();
  }
  Container& Main() { return *MainContainer; }

 protected:
  generic::Steps InitializeContainer(IApplication*) override {
    MainContainer->RegisterSingleton<INotifier<IGameEvent>, Notifier<IGameEvent>>()
        .RegisterSingleton<IPurse, Purse>()
        .RegisterSingleton<IBank, Bank>()
        .RegisterChildContainer<GameContainer>("Game");
    co_return;
  }
  void InitializeBindings() override { Bind<GlobalEvents::GameStart, StartCommand>(); }
  generic::Steps OnInitializationFinished(IApplication*) override {
    GlobalNotifier->Notify<GlobalEvents::GameStart>(static_cast<IGlobalContainer*>(MainContainer.get()));
    MainContainer->ActivateStandalones();
    co_return;
  }
};

// A subscriber that destroys another one while the notification is being dispatched to both.
struct Victim : generic::Tracked {
  void OnGoldChanged(int) { journal.push_back("victim"); }
};
struct Killer : generic::Tracked {
  std::unique_ptr<generic::Tracked>* victim = nullptr;
  void OnGoldChanged(int) {
    journal.push_back("killer");
    // Destroys the victim in the middle of the dispatch. On the second notification the pointer is
    // already empty and reset does nothing.
    victim->reset();
  }
};

TEST(ApplicationTest, StartsRunsAndShutsDownCleanly) {
  journal.clear();
  testing::TestApplication app;
  std::vector<std::unique_ptr<generic::Tracked>> subscribers;
  auto facade = std::make_unique<GameFacade>();

  // No step of the start waits for a frame, so the whole sequence, GameStart included, is over
  // when this call returns.
  app.StartRoutine(facade->Start(&app));
  Container& main = facade->Main();
  EXPECT_EQ(main.Resolve<IThreadHelper>(), facade.get());
  EXPECT_EQ(main.Resolve<ICommandRunner>(), facade.get());
  EXPECT_EQ(main.Resolve<IGlobalContainer>(), &main);
  EXPECT_TRUE(facade->IsMainThread());

  // The cycle: each end holds the other.
  auto* purse = main.Resolve<IPurse>();
  EXPECT_EQ(main.Resolve<IBank>()->Purse(), purse);

  // The command has executed and still lives through its routine.
  EXPECT_EQ(StartCommand::alive, 1);
  auto* game = main.Resolve<INotifier<IGameEvent>>();
  auto victim = std::make_unique<Victim>();
  Killer killer;
  game->Subscribe<GameEvents::GoldChanged>(victim.get(), &Victim::OnGoldChanged);
  game->Subscribe<GameEvents::GoldChanged>(&killer, &Killer::OnGoldChanged);
  subscribers.push_back(std::move(victim));
  // Taken after the push_back, since growing the vector could move its elements and leave the
  // address dangling.
  killer.victim = &subscribers.back();

  app.Frame();
  app.Frame();
  EXPECT_EQ(purse->Gold(), 20);
  EXPECT_EQ(StartCommand::alive, 0);
  // The latest subscriber is called first: the killer runs before the victim, which is gone by its
  // turn and never writes, and the mediator from the start comes last.
  EXPECT_EQ(journal, (std::vector<std::string>{"killer", "hud shows 10", "killer", "hud shows 20"}));

  // Routines stop before the services go, so no step can run into a container that is already shut
  // down.
  app.StopRoutines();
  facade->Shutdown();
  EXPECT_EQ(journal.back(), "hud destroyed");
  facade.reset();
}

TEST(ApplicationTest, ExecuteCommandInjectsFirstAndFailsBeforeExecuting) {
  testing::TestApplication app;
  GameFacade facade;
  struct Early : Command<IGlobalContainer*> {
    void Execute(IGlobalContainer*) override {}
  };
  EXPECT_THROW((facade.Bind<GlobalEvents::GameStart, Early>()), generic::InvalidOperationError);
  app.StartRoutine(facade.Start(&app));

  struct NeedsMissing : Command<int> {
    // IGameEvent is only an event group and is not registered as a service, so injection fails and
    // Execute is never reached.
    DEPENDENCY(IGameEvent, Missing);
    bool executed = false;
    void Execute(int) override { executed = true; }
  } command;
  EXPECT_THROW(facade.ExecuteCommand(command, 1), ContainerException);
  EXPECT_FALSE(command.executed);
  app.StopRoutines();
  facade.Shutdown();
}

}  // namespace
}  // namespace orvik::framework
