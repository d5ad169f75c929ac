/*
 * Feeds command lines and environment variables to the option processor and checks which options
 * are called with which values. A recorder builds the options, and each callback stores its value
 * under the name the option was registered with. Presence is therefore tested with `count`,
 * because reading a missing key through `[]` would create an empty entry.
 */
#include "engine/cli/option_processor.h"

#include <cstdlib>
#include <map>

#include <gtest/gtest.h>

namespace orvik::engine::cli {
namespace {

struct Recorder {
  std::map<std::string, std::string> seen;
  std::vector<Option> Options(std::initializer_list<const char*> names) {
    std::vector<Option> options;
    for (const char* name : names)
      options.push_back({name, [this, n = std::string(name)](const std::string& v) { seen[n] = v; }});
    return options;
  }
};

TEST(Processor, OneArgumentCarriesSeveralOptionsAndQuotedValues) {
  Recorder r;
  Processor::ProcessCommandLine({"game", "-level=5 -name=\"two words\""}, r.Options({"level", "name"}));
  EXPECT_EQ(r.seen["level"], "5");
  EXPECT_EQ(r.seen["name"], "two words");
}

TEST(Processor, NamesIgnoreCaseAndTwoEqualsSignsAreRefused) {
  Recorder r;
  // The name is compared without case but recorded in its registered spelling, hence
  // `seen["level"]`. `-url=a=b` is dropped whole and not cut at the first sign.
  Processor::ProcessCommandLine({"-LEVEL=5", "-url=a=b", "-other=1"}, r.Options({"level", "url"}));
  EXPECT_EQ(r.seen["level"], "5");
  EXPECT_EQ(r.seen.count("url"), 0u);
  EXPECT_EQ(r.seen.count("other"), 0u);
}

TEST(Processor, ValuesNamingEnvironmentVariablesAreReplaced) {
  ::setenv("ORVIK_TEST_HOME", "/home/tester", 1);
  ::unsetenv("ORVIK_TEST_UNSET");
  Recorder r;
  Processor::ProcessCommandLine(
      {"-a=${ORVIK_TEST_HOME} -b=$(ORVIK_TEST_HOME) -c=ORVIK_TEST_HOME -d=${ORVIK_TEST_UNSET}"},
      r.Options({"a", "b", "c", "d"}));
  EXPECT_EQ(r.seen["a"], "/home/tester");
  EXPECT_EQ(r.seen["b"], "/home/tester");
  EXPECT_EQ(r.seen["c"], "/home/tester");
  // An unset variable leaves the text as it was written, markers included, instead of becoming
  // empty.
  EXPECT_EQ(r.seen["d"], "${ORVIK_TEST_UNSET}");
}

TEST(Processor, EnvironmentTriesTheNameThenCamelThenDefineCase) {
  ::unsetenv("Orvik_buildNumber");
  ::unsetenv("Orvik_BuildNumber");
  ::setenv("Orvik_BUILD_NUMBER", "77", 1);
  Recorder r;
  // Only the last spelling tried is set, so 77 can be found only after `Orvik_buildNumber` and
  // `Orvik_BuildNumber` have both failed.
  Processor::ProcessEnvironment("Orvik_", r.Options({"buildNumber", "absent"}));
  EXPECT_EQ(r.seen["buildNumber"], "77");
  EXPECT_EQ(r.seen.count("absent"), 0u);
  ::setenv("Orvik_BuildNumber", "", 1);
  // The recorder still holds 77 from the first pass and `Orvik_BUILD_NUMBER` is still set. An
  // empty result therefore proves that the earlier spelling was found and its callback ran.
  Processor::ProcessEnvironment("Orvik_", r.Options({"buildNumber"}));
  EXPECT_EQ(r.seen["buildNumber"], "") << "a variable set to nothing still counts";
}

TEST(Processor, NameForms) {
  EXPECT_EQ(Processor::DefineCase("buildNumber"), "BUILD_NUMBER");
  EXPECT_EQ(Processor::CamelCase("buildNumber"), "BuildNumber");
  EXPECT_EQ(Processor::MaskPassword("Password", "abc"), "***");
  EXPECT_EQ(Processor::MaskPassword("user", "abc"), "abc");
  // Splitting respects the quotes but keeps them in the part; they are gone only from the value an
  // option receives.
  EXPECT_EQ(Processor::SmartSplit("  a  \"b c\"  "), (std::vector<std::string>{"a", "\"b c\""}));
}

}  // namespace
}  // namespace orvik::engine::cli
