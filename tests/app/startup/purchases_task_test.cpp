/*
 * Checks which payment provider a forced number selects, and that starting the store never holds
 * up the start-up. The second test runs the task on a platform without purchases and then on one
 * with them, and looks at what was handed to the executor and which events were sent.
 */
#include "app/startup/purchases_task.h"

#include <gtest/gtest.h>

#include "app/shell/base_application.h"
#include "app/support/recorded_events.h"
#include "engine/split/platform_split.h"
#include "generic/routines/routine.h"
#include "generic/routines/routine_executor.h"

namespace orvik::app {
namespace {

using model::PaymentType;

// Only 2, 3 and 4 replace the session's type, even when it already names another web provider.
// With 0, 1, 9 or a negative number the session's type stays: forced 9 is out of range and changes
// nothing.
TEST(InitPurchasesTaskTest, OnlyTheWebProvidersCanBeForced) {
  struct Case {
    PaymentType session;
    int forced;
    PaymentType expected;
  };
  for (const Case& c :
       {Case{PaymentType::Default, -1, PaymentType::Default},
        Case{PaymentType::Xsolla, 0, PaymentType::Xsolla}, Case{PaymentType::Xsolla, 1, PaymentType::Xsolla},
        Case{PaymentType::Default, 2, PaymentType::Xsolla},
        Case{PaymentType::Default, 3, PaymentType::Cloudpayments},
        Case{PaymentType::Xsolla, 4, PaymentType::Robokassa},
        Case{PaymentType::Robokassa, 9, PaymentType::Robokassa},
        Case{PaymentType::Default, -7, PaymentType::Default}})
    EXPECT_EQ(InitPurchasesTask::ChoosePaymentType(c.session, c.forced), c.expected)
        << static_cast<int>(c.session) << " forced " << c.forced;
}

// The store's start runs beside the start-up: the task itself ends in the step it starts in.
TEST(InitPurchasesTaskTest, TheStoreStartsBesideTheStartUpWhereThereArePurchases) {
  testing::RecordedEvents events;
  generic::RoutineRunner executor;

  // The platform is a process-wide setting, so it is set before each run and put back afterwards.
  engine::SplitBase::SetPlatform(engine::Platform::SelfStandalone);
  auto routine = generic::Routine::Run(InitPurchasesTask::RunStatic(nullptr, &executor));
  EXPECT_TRUE(routine->IsFinished());
  EXPECT_TRUE(executor.Routines().IsEmpty());
  EXPECT_TRUE(events.entries.empty());

  engine::SplitBase::SetPlatform(engine::Platform::GPlay);
  EXPECT_EQ(InitPurchasesTask::PaymentPlatform(PaymentType::Default), "android");
  routine = generic::Routine::Run(InitPurchasesTask::RunStatic(nullptr, &executor));
  engine::SplitBase::SetPlatform(engine::Platform::SelfStandalone);
  EXPECT_TRUE(routine->IsFinished());
  // The store's routine is still waiting in the executor, which the test never steps, although the
  // task has finished.
  EXPECT_EQ(executor.Routines().Count(), 1u);
  EXPECT_NE(events.Find(InitializationTask::EventName("purchasing_initialize")), nullptr);
}

}  // namespace
}  // namespace orvik::app
