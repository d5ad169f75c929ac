/*
 * Checks four independent core helpers: building URLs, reading floats, finding embedded resources
 * and creating singletons. They share no data, but the float test changes the numeric locale of
 * the whole process and has to restore it, and the singleton test starts its own threads.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <clocale>
#include <sstream>
#include <thread>

#include "backend_sdk/core/embedded_resources.h"
#include "backend_sdk/core/url_helper.h"

namespace ostrel {
namespace {

TEST(UrlHelperTest, PairsFollowTheAddressWithTheirValuesEscaped) {
  EXPECT_EQ(UrlHelper::AddParametersToUrl("http://h/p", {}), "http://h/p");
  // Names are written as they are and values are percent-encoded byte by byte, so the two UTF-8
  // bytes of one letter become %C3%A9.
  EXPECT_EQ(UrlHelper::AddParametersToUrl("http://h/p", {{"a", "1"}, {"b", "x y"}}),
            "http://h/p?a=1&b=x%20y");
  EXPECT_EQ(UrlHelper::AddParametersToUrl("", {{"ids[]", "\xc3\xa9&="}}), "?ids[]=%C3%A9%26%3D");
  EXPECT_EQ(UrlHelper::AddParametersToUrl("http://h/p?q=1", {{"a", "1"}}), "http://h/p?q=1?a=1");
}

TEST(ParseHelperTest, ReadsADecimalDotWhateverTheLocale) {
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because the next setlocale call may overwrite the string that the pointer refers to.
  std::string saved = previous ? previous : "C";
  std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // may be missing; the reading must not depend on it
  EXPECT_EQ(ParseHelper::ToFloat("2.5"), 2.5f);
  EXPECT_EQ(ParseHelper::ToFloat("-1e3"), -1000.0f);
  EXPECT_THROW(ParseHelper::ToFloat("2,5x"), std::invalid_argument);
  std::setlocale(LC_NUMERIC, saved.c_str());
}

std::vector<std::uint8_t> Bytes(std::size_t count) {
  std::vector<std::uint8_t> bytes(count);
  // The cast wraps at 256, so index 37 holds 259 - 256 = 3. As 7 and 256 share no factor, the
  // pattern repeats only after 256 bytes, and a shifted or cut block would show.
  for (std::size_t i = 0; i < count; ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
  return bytes;
}

TEST(EmbededResourcesTest, FoundByTheEndOfTheirNameAndReadWhole) {
  EmbededResources::Module module{"Sdk.Core",
                                  {{"Sdk.Images.Avatar.PNG", Bytes(4096)},
                                   {"Sdk.Images.big.bin", Bytes(10000)},
                                   {"Sdk.Images.empty.txt", {}}}};
  // The name is matched without regard to case: "avatar.png" finds "Avatar.PNG".
  EXPECT_EQ(EmbededResources::LoadResource(module, "avatar.png"), Bytes(4096));
  EXPECT_EQ(EmbededResources::LoadResource(module, "big.bin"), Bytes(10000));
  // An empty resource is a valid result; only a name that isn't found throws.
  EXPECT_TRUE(EmbededResources::LoadResource(module, "empty.txt").empty());
  // Only a whole name after a dot matches.
  EXPECT_THROW(EmbededResources::LoadResource(module, "g.bin"), std::ios_base::failure);
  EXPECT_THROW(EmbededResources::LoadResource(module, "missing.png"), std::ios_base::failure);

  std::istringstream stream("abcdef");
  stream.seekg(2);
  // Reads from the beginning although the stream stood at 2, then puts the position back.
  EXPECT_EQ(EmbededResources::ReadToEnd(stream), (std::vector<std::uint8_t>{'a', 'b', 'c', 'd', 'e', 'f'}));
  EXPECT_EQ(stream.tellg(), std::streampos(2));
}

struct Counted {
  Counted() { ++made; }
  // Atomic, since a faulty singleton could run the constructor on several threads at once.
  static inline std::atomic<int> made{0};
};

TEST(SingletonTest, OneInstanceForEveryThread) {
  std::vector<std::thread> threads;
  // Sized in advance so that each thread writes only its own slot and no lock is needed.
  std::vector<Counted*> seen(8);
  for (int i = 0; i < 8; ++i) threads.emplace_back([&seen, i] { seen[i] = &Singleton<Counted>::Instance(); });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(Counted::made, 1);
  for (auto* instance : seen) EXPECT_EQ(instance, seen[0]);
}

}  // namespace
}  // namespace ostrel
