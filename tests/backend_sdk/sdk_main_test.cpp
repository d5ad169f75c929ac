#include "backend_sdk/sdk_main.h"

#include <gtest/gtest.h>

#include "backend_sdk/core/message_queue.h"
#include "backend_sdk/standalone/sdk_stub.h"

namespace ostrel {
namespace {

// Before the SDK is initialised and logged in nothing counts as ready, and no login task is kept.
TEST(SdkMain, NothingIsReadyBeforeTheLoginAndNoLoginTaskIsKept) {
  SdkStub::ResetInstance();
  SdkMain::Reset();
  EXPECT_TRUE(SdkMain::IsNotReady());
  EXPECT_FALSE(SdkMain::Initialized());
  EXPECT_FALSE(SdkStub::HasInstance()) << "asking does not make the root";
  EXPECT_EQ(SdkMain::AuthenticationTask(), nullptr);
  SdkMain::ProcessLink("gloomdelver://open");
  EXPECT_FALSE(SdkStub::HasInstance()) << "a link before the start is dropped";
  MessageQueue::Instance().Clear();
}

}  // namespace
}  // namespace ostrel
