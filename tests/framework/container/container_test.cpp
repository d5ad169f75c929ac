/*
 * Registrations go into a container here, built-up objects come out, and the tests compare
 * pointers, exception texts and a journal of what happened. The fixture registers one log as ILog,
 * so Alpha and Beta, which depend on each other, write their injection and disposal into the same
 * list. Error messages from the engine log are captured separately by a listener that lives as
 * long as the fixture is set up. Child containers and deferred destruction are driven by explicit
 * calls, so the order of calls inside a test is part of what it checks.
 */
#include "framework/container/container.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/core/keep_alive.h"
#include "platform/system/log.h"

namespace orvik::framework {
namespace {

class ILog {
 public:
  virtual ~ILog() = default;
  std::vector<std::string> lines;
};
class Log final : public ILog {};

class IAlpha;
class IBeta;

class IAlpha {
 public:
  virtual ~IAlpha() = default;
};
class IBeta {
 public:
  virtual ~IBeta() = default;
};

// Alpha and Beta depend on each other: a singleton is stored before it is built up.
class Alpha final : public IAlpha, public IDependent, public generic::Tracked {
 public:
  DEPENDENCY(IBeta, Beta);
  DEPENDENCY(ILog, Journal);
  // Writes through Journal, so the dependencies have to be filled in before this call. The entry
  // therefore marks the point where the build-up of this object is complete.
  void OnInjected() override { Journal->lines.push_back("Alpha injected"); }
  void OnDispose() override { Journal->lines.push_back("Alpha disposed"); }
};
class Beta final : public IBeta, public IDependent {
 public:
  DEPENDENCY(IAlpha, Alpha);
  DEPENDENCY(ILog, Journal);
  void OnInjected() override { Journal->lines.push_back("Beta injected"); }
  void OnDispose() override { Journal->lines.push_back("Beta disposed"); }
};

class ContainerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The callback captures this and writes to errors, so the subscription must end before the
    // fixture is destroyed. TearDown does that with the id kept here.
    _listener =
        platform::EngineLog::Subscribe([this](const platform::LogMessage& m) { errors.push_back(m.text); });
    container.RegisterInstance<ILog>(log);
  }
  void TearDown() override { platform::EngineLog::Unsubscribe(_listener); }

  platform::EngineLog::ListenerId _listener = 0;
  std::vector<std::string> errors;
  // Declared before the container and so destroyed after it: the registered instance outlives the
  // container that refers to it.
  Log log;
  Container container;
};

// Resolving IAlpha stores a new Alpha and starts to inject it, which asks for IBeta. The new Beta
// asks for IAlpha and gets the stored, still unfinished Alpha, so the recursion ends there. Beta
// completes, then Alpha, and later calls return the same two objects.
TEST_F(ContainerTest, SingletonsInACycleReceiveEachOther) {
  container.RegisterSingleton<IAlpha, Alpha>().RegisterSingleton<IBeta, Beta>();
  auto* alpha = container.Resolve<IAlpha>();
  auto* beta = container.Resolve<IBeta>();
  EXPECT_EQ(dynamic_cast<Alpha*>(alpha)->Beta.Get(), beta);
  EXPECT_EQ(dynamic_cast<Beta*>(beta)->Alpha.Get(), alpha);
  // The inner end of the cycle is finished first.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Beta injected", "Alpha injected"}));
  EXPECT_EQ(container.Resolve<IAlpha>(), alpha);
}

TEST_F(ContainerTest, ResolveFailuresNameTheTypeAndTheName) {
  container.RegisterInstance<ILog>(log, "");
  struct Case {
    RegistrationName name;
    std::string message;
  };
  // Without a name the message stops after the type. With a name, as for x, the name follows in
  // quotes.
  for (const Case& test : {
           Case{std::nullopt, "Can't resolve type orvik::framework::(anonymous namespace)::IAlpha"},
           Case{"x",
                "Can't resolve type orvik::framework::(anonymous namespace)::IAlpha registered with name "
                "\"x\""},
           Case{"",
                "Can't resolve type orvik::framework::(anonymous namespace)::IAlpha registered with name "
                "\"\""},
       }) {
    try {
      container.Resolve<IAlpha>(test.name);
      FAIL() << "resolved";
    } catch (const ContainerException& error) {
      EXPECT_EQ(error.what(), test.message);
    }
  }
  EXPECT_EQ(container.Resolve<ILog>(""), &log);
  // TryResolve reports the same kind of miss with null instead of an exception. The ILog request
  // shows that a name with no registration does not fall back to the unnamed one.
  EXPECT_EQ(container.TryResolve<IBeta>(), nullptr);
  EXPECT_EQ(container.TryResolve<ILog>("x"), nullptr);
}

TEST_F(ContainerTest, BuildUpFailureNamesEveryLevel) {
  // Beta is missing: the failure reaches the top with one suffix per level, innermost first.
  container.RegisterSingleton<IAlpha, Alpha>();
  // A type local to the test body, so its full name includes the enclosing function. That is why
  // the last suffix in the expected text is so long.
  struct Command : IDependent {
    DEPENDENCY(IAlpha, Target);
  } command;
  try {
    container.BuildUp(command);
    FAIL() << "built up";
  } catch (const ContainerException& error) {
    // Read from the left: IBeta is what could not be resolved, Alpha.Beta is the field that asked
    // for it, and Command.Target is the field that asked for the Alpha.
    EXPECT_EQ(
        std::string(error.what()),
        "Can't resolve type orvik::framework::(anonymous namespace)::IBeta"
        " for orvik::framework::(anonymous namespace)::Alpha.Beta"
        " for orvik::framework::(anonymous namespace)::ContainerTest_BuildUpFailureNamesEveryLevel_Test::"
        "TestBody()::Command.Target");
  }
}

// The first Resolve creates an Alpha but fails on its missing Beta. If that Alpha stayed stored,
// the second Resolve would return it with an empty Beta field, so the failed attempt must leave
// nothing behind that can be handed out.
TEST_F(ContainerTest, FailedSingletonIsNotHandedOutHalfBuilt) {
  container.RegisterSingleton<IAlpha, Alpha>();
  EXPECT_THROW(container.Resolve<IAlpha>(), ContainerException);
  container.RegisterSingleton<IBeta, Beta>();
  auto* alpha = dynamic_cast<Alpha*>(container.Resolve<IAlpha>());
  ASSERT_NE(alpha, nullptr);
  EXPECT_NE(alpha->Beta.Get(), nullptr);
}

TEST_F(ContainerTest, OtherErrorsAreWrappedWithTheOriginalAttached) {
  struct Throwing : IDependent {
    Throwing() = default;
    void OnInjected() override { throw std::logic_error("boom"); }
  };
  container.RegisterSingleton<Throwing>();
  struct User : IDependent {
    DEPENDENCY(Throwing, Service);
  } user;
  try {
    container.BuildUp(user);
    FAIL();
  } catch (const ContainerException& error) {
    const std::string text = error.what();
    // A search with rfind limited to position 0 can match at the very start or not at all. This
    // makes it a prefix test that leaves the rest of the text open.
    EXPECT_EQ(text.rfind("STACK: std::logic_error\n MESSAGE: boom\n while resolving ", 0), 0u) << text;
    // Does not throw if nothing is nested, so this line fails when the original exception has been
    // reduced to text.
    EXPECT_THROW(std::rethrow_if_nested(error), std::logic_error);
  }
}

TEST_F(ContainerTest, InjectionGoesDerivedClassFirstThenDeclarationOrder) {
  std::vector<std::string> order;
  struct Recorder {
    explicit Recorder(std::string n, std::vector<std::string>& o) : name(std::move(n)), order(&o) {}
    std::string name;
    std::vector<std::string>* order;
  };
  // Notes its name each time it is asked for its object, so the list shows the order in which
  // fields are filled. The object is a member, so the pointer handed out is valid as long as the
  // provider lives.
  struct RecordingProvider final : IObjectProvider<Recorder> {
    explicit RecordingProvider(std::string name, std::vector<std::string>& order) : recorder(name, order) {}
    Recorder* GetObject(IFactoryContainer&) override {
      recorder.order->push_back(recorder.name);
      return &recorder;
    }
    void Dispose() override {}
    Recorder recorder;
  };
  for (const char* name : {"a", "b", "c", "d"}) {
    container.RegisterProvider<Recorder>(std::make_unique<RecordingProvider>(name, order), name);
  }
  struct Base : IDependent {
    NAMED_DEPENDENCY(Recorder, A, "a");
    NAMED_DEPENDENCY(Recorder, B, "b");
  };
  struct Derived : Base {
    NAMED_DEPENDENCY(Recorder, C, "c");
    NAMED_DEPENDENCY(Recorder, D, "d");
  } derived;
  container.BuildUp(derived);
  // The names were registered as a, b, c, d and Base is constructed before Derived, yet c and d
  // come first. Neither registration nor construction order decides this.
  EXPECT_EQ(order, (std::vector<std::string>{"c", "d", "a", "b"}));
  EXPECT_EQ(derived.A->name, "a");
}

TEST_F(ContainerTest, DuplicateRegistrationLogsAndTheLaterWins) {
  container.RegisterStandalone<IAlpha, Alpha>()
      .RegisterSingleton<IBeta, Beta>()
      .RegisterStandalone<IAlpha, Alpha>();
  // The duplicate is reported through the log and not by an exception, so the chain of
  // registrations carries on.
  EXPECT_EQ(errors, (std::vector<std::string>{"[Container] Provider IAlpha already registered!"}));
  container.ActivateStandalones();
  // Both standalone wrappers were activated: the first Alpha and the resolvable one.
  EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "Alpha injected"), 2);
  // A second activation builds nothing again, so the count stays at 2.
  container.ActivateStandalones();
  EXPECT_EQ(std::count(log.lines.begin(), log.lines.end(), "Alpha injected"), 2);
  // The types are ILog, IAlpha and IBeta. The repeated IAlpha does not add a fourth entry.
  EXPECT_EQ(container.RegisteredTypes().size(), 3u);
}

class ChildContainer final : public Container {
 public:
  // Registers in the constructor, so a newly made child has its standalone from the start. It has
  // no IBeta or ILog of its own and relies on the parent for both.
  ChildContainer() { RegisterStandalone<IAlpha, Alpha>(); }
};

TEST_F(ContainerTest, ActiveChildShadowsItsParentAndIsDisposedFirst) {
  container.RegisterSingleton<IAlpha, Alpha>().RegisterSingleton<IBeta, Beta>();
  container.RegisterChildContainer<ChildContainer>("Game");
  // Makes the parent's Alpha and Beta before the child exists. Their injection entries are then
  // cleared, so that the later journal shows the child's Alpha alone.
  auto* parentAlpha = container.Resolve<IAlpha>();
  log.lines.clear();

  Container* child = container.ActivateChildContainer("Game");
  ASSERT_NE(child, nullptr);
  auto* childAlpha = container.Resolve<IAlpha>();
  EXPECT_NE(childAlpha, parentAlpha);
  // The child's standalone was built up through the parent, which sees the parent's Beta.
  EXPECT_EQ(dynamic_cast<Alpha*>(childAlpha)->Beta.Get(), container.Resolve<IBeta>());
  EXPECT_EQ(container.RegisteredTypes().size(), 5u);

  // The reference turns empty once its object is destroyed. It tells being deactivated from being
  // destroyed: still set after DeactivateChildContainer, empty after ReleaseDeferred.
  generic::Ref<Alpha> gone(dynamic_cast<Alpha*>(childAlpha));
  container.DeactivateChildContainer("Game");
  EXPECT_TRUE(gone) << "destroyed inside the call that deactivated it";
  ReleaseDeferred();
  EXPECT_FALSE(gone);
  EXPECT_EQ(container.Resolve<IAlpha>(), parentAlpha);
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Alpha injected", "Alpha disposed"}));
  EXPECT_EQ(container.ActivateChildContainer("Missing"), nullptr);

  // A new child at every activation; the one before is destroyed at the next safe point.
  generic::Ref<Container> first(child);
  Container* second = container.ActivateChildContainer("Game");
  EXPECT_NE(second, child);
  ReleaseDeferred();
  EXPECT_FALSE(first);
  log.lines.clear();
  container.Dispose();
  // The first entry belongs to the active child's Alpha, the other two to the parent's singletons.
  // The child has to go first because its Alpha uses the parent's Beta and log.
  EXPECT_EQ(log.lines, (std::vector<std::string>{"Alpha disposed", "Alpha disposed", "Beta disposed"}));
  // After disposal a singleton is made afresh.
  EXPECT_NE(container.Resolve<IBeta>(), nullptr);
}

TEST_F(ContainerTest, BuildUpCallsOnInjectedWithoutDependencies) {
  struct Plain : IDependent {
    int injected = 0;
    void OnInjected() override { ++injected; }
  } plain;
  container.BuildUp(plain);
  EXPECT_EQ(plain.injected, 1);
}

}  // namespace
}  // namespace orvik::framework

namespace orvik::framework {
namespace {

// Declared and never defined: a dependency needs no more than that.
class INeverDefined;

TEST(DependencyTest, AForwardDeclarationIsEnough) {
  struct UsesIncomplete : IDependent {
    DEPENDENCY(INeverDefined, Missing);
  } user;
  Container container;
  try {
    container.BuildUp(user);
    FAIL();
  } catch (const ContainerException& error) {
    EXPECT_EQ(std::string(error.what())
                  .rfind("Can't resolve type orvik::framework::(anonymous namespace)::INeverDefined for ", 0),
              0u);
  }
  // A failed build-up leaves the field empty, and testing it needs no definition of the type
  // either.
  EXPECT_FALSE(user.Missing);
}

}  // namespace
}  // namespace orvik::framework
