/*
 * Checks which account links may fix the player's preferred currency, and how platforms, payments
 * and relink sources are put into text. The preferred currency and the current platform are static
 * state shared by the tests, so the fixture resets the currency on both sides of a test and
 * restores the platform afterwards. Once a qualifying link has set a currency, later links leave
 * it alone until that reset.
 */
#include "features/accounts/xel_linker.h"

#include <gtest/gtest.h>

#include "backend_sdk/core/task.h"
#include "generic/routines/routine.h"

namespace orvik::features::accounts {
namespace {

using engine::Platform;
using engine::WebPlatform;
using Method = XELLinker::LinkMethod;

class LinkerCurrencyTest : public ::testing::Test {
 protected:
  void SetUp() override { XELLinker::ResetPreferredCurrency(); }
  void TearDown() override {
    XELLinker::ResetPreferredCurrency();
    engine::SplitBase::SetPlatform(Platform::SelfStandalone);
  }
  // The currency is the one part these tests vary; the other two arguments are null.
  static ostrel::LinkAccountResult Result(std::optional<std::string> currency) {
    return ostrel::LinkAccountResult(nullptr, std::move(currency), nullptr);
  }
};

// Method and platform decide together: Facebook qualifies on GameRoom but not on Web, Oauth on Web
// but not on GPlay.
TEST_F(LinkerCurrencyTest, WhichLinksMayFixTheCurrency) {
  struct Case {
    Method method;
    Platform platform;
    bool sets;
  } cases[] = {{Method::Device, Platform::Web, false},       {Method::AppleId, Platform::Web, false},
               {Method::Facebook, Platform::GameRoom, true}, {Method::Facebook, Platform::Web, false},
               {Method::Steam, Platform::Steam, true},       {Method::Steam, Platform::MailRuGames, false},
               {Method::WebPlatform, Platform::Web, true},   {Method::Oauth, Platform::GPlay, false},
               {Method::Oauth, Platform::Web, true},         {Method::Discord, Platform::GPlay, true},
               {Method::Undefined, Platform::Apple, true}};
  for (const Case& c : cases)
    EXPECT_EQ(XELLinker::MaySetCurrency(c.method, c.platform), c.sets)
        << generic::EnumToString(c.method) << " on " << generic::EnumToString(c.platform);
}

// Three links that must leave no currency come first: an empty one, a missing result, and a device
// link carrying USD. EUR is then kept, and RUB comes too late.
TEST_F(LinkerCurrencyTest, TheFirstQualifyingLinkSetsItOnce) {
  // Needed because the platform TearDown restores has no purchases, and no currency is kept there.
  engine::SplitBase::SetPlatform(Platform::Web);
  auto empty = Result("");
  XELLinker::OnLinked(Method::WebPlatform, &empty);
  XELLinker::OnLinked(Method::WebPlatform, nullptr);
  auto device = Result("USD");
  XELLinker::OnLinked(Method::Device, &device);
  EXPECT_EQ(XELLinker::PreferredCurrency(), "");
  auto euro = Result("EUR");
  XELLinker::OnLinked(Method::WebPlatform, &euro);
  auto rouble = Result("RUB");
  XELLinker::OnLinked(Method::WebPlatform, &rouble);
  EXPECT_EQ(XELLinker::PreferredCurrency(), "EUR");
}

// Relies on the desktop platform being current, as TearDown leaves it; a test that left another
// platform behind could change the outcome.
TEST_F(LinkerCurrencyTest, NothingWhereThereAreNoPurchases) {
  auto euro = Result("EUR");
  XELLinker::OnLinked(Method::Discord, &euro);  // the desktop edition sells nothing
  EXPECT_EQ(XELLinker::PreferredCurrency(), "");
}

TEST(XelPlatformNames, EditionsPortalsAndPayments) {
  using namespace xel_platform_extensions;
  EXPECT_EQ(ToXelPlatform(Platform::GPlayStandalone, WebPlatform::Undefined), "android");
  EXPECT_EQ(ToXelPlatform(Platform::Web, WebPlatform::Armor_Games), "armor_games");
  EXPECT_EQ(ToXelPlatform(Platform::Amazon, WebPlatform::Undefined), std::nullopt);
  EXPECT_EQ(ToXelPayment(Platform::Web, WebPlatform::Standalone, model::PaymentType::Default), "standalone");
  // The payment type replaces the portal's name on Web, while on SelfStandalone the same type
  // leaves "selfs".
  EXPECT_EQ(ToXelPayment(Platform::Web, WebPlatform::Standalone, model::PaymentType::Xsolla), "xsolla");
  EXPECT_EQ(ToXelPayment(Platform::SelfStandalone, WebPlatform::Undefined, model::PaymentType::Xsolla),
            "selfs");
}

TEST(XelExtensions, RelinkNamesAndWaiting) {
  using relink_source_extensions::MakeString;
  // The provider's name enters the text for WebPlatform but is ignored for ByCode. The value 7 has
  // no enumerator name to print, so its number is used.
  EXPECT_EQ(MakeString(RelinkSource::WebPlatform, "vk"), "vk_web");
  EXPECT_EQ(MakeString(RelinkSource::ByCode, "vk"), "ByCode");
  EXPECT_EQ(MakeString(static_cast<RelinkSource>(7), ""), "7");
  EXPECT_EQ(xel_extensions::TakeNickname(nullptr), "");

  // A finished task ends the wait without a frame.
  auto done = std::make_shared<ostrel::SuccessfulTask<int>>(1);
  auto wait = generic::Routine::Make(xel_extensions::Wait(done));
  EXPECT_FALSE(wait->MoveNext());
}

}  // namespace
}  // namespace orvik::features::accounts
