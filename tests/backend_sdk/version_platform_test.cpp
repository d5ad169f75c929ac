/*
 * Covers how version details are declared, printed and compared, and how a platform is mapped to a
 * loaded module and on to a class in it. The platform test loads two modules, resolves by
 * RuntimePlatform, and reads the outcome both from the returned objects and from the captured log.
 * Loaded modules and log sinks are static state, so that test resets the registry before and after
 * and removes its sink.
 */
#include <gtest/gtest.h>

#include "backend_sdk/core/platform_modules.h"
#include "backend_sdk/core/version_info.h"
#include "platform/system/log.h"

namespace ostrel {
namespace {

TEST(VersionInfoTest, DeclaredValuesArePrintedComparedAndChecked) {
  const VersionInfo& sdk = VersionInfo::Sdk();
  EXPECT_EQ(sdk.ToString(), "1.5.0-2285-g212e7a0 develop.b473");
  // A placeholder may occur more than once, and each occurrence is filled in.
  EXPECT_EQ(sdk.ToString("v{version} ({build}) {version}"), "v1.5.0.2285 (473) 1.5.0.2285");
  EXPECT_EQ(VersionInfo{}.ToString("[{branch}]"), "[]");

  // Declared trims its values and turns empty or blank ones into "N/A". A default VersionInfo
  // skips that step, which is why its branch printed as nothing above.
  VersionInfo padded = VersionInfo::Declared("  2.0 ", "", "   ", "7");
  EXPECT_EQ(padded.version, "2.0");
  EXPECT_EQ(padded.revision, "N/A");
  EXPECT_EQ(padded.branch, "N/A");

  EXPECT_TRUE(
      VersionUtils::Equal(sdk, VersionInfo::Declared("1.5.0.2285", "1.5.0-2285-g212e7a0", "develop", "473")));
  EXPECT_EQ(VersionUtils::Check(sdk, sdk), std::nullopt);
  // Build and version differ here and each gets a line, build first, with no line break after the
  // last. The first argument is reported as the wrapper and the second as the native side.
  VersionInfo native = sdk;
  native.build = "474";
  native.version = "1.5.1";
  EXPECT_EQ(VersionUtils::Check(sdk, native),
            "Version mismatch: wrapper build is 473 but native build is 474\n"
            "Version mismatch: wrapper version is 1.5.0.2285 but native version is 1.5.1");
}

// Its type is the key under which a module's class offers a factory, so resolving asks for the
// interface and never names the concrete logger.
struct ILogger {
  virtual ~ILogger() = default;
  virtual std::string Name() const = 0;
};
struct AndroidLogger final : ILogger {
  std::string Name() const override { return "android"; }
};
struct DesktopLogger final : ILogger {
  std::string Name() const override { return "desktop"; }
};

class Lines final : public orvik::platform::LogSink {
 public:
  void Write(const orvik::platform::LogMessage& message) override { all.push_back(message.text); }
  std::vector<std::string> all;
};

// The class without interfaces comes first on purpose: the lookup has to pass over it to reach the
// logger. The factory returns shared_ptr<void>, so the type index beside it is what tells which
// interface the object is for.
SdkModule ModuleWith(std::string id, std::string name, std::function<std::shared_ptr<void>()> logger) {
  SdkModule module{std::move(id), std::move(name), {}};
  module.classes.push_back({"Unrelated", {}});
  module.classes.push_back({"Logger", {{std::type_index(typeid(ILogger)), std::move(logger)}}});
  return module;
}

TEST(PlatformTest, EachPlatformFindsItsModuleOnceAndUnknownOnesFallBackToTheDesktop) {
  Platform::Reset();
  auto lines = std::make_shared<Lines>();
  orvik::platform::EngineLog::AddSink(lines);
  Platform::Load(ModuleWith("c7b565d4-7110-4925-9c14-4e98fe1d66e5", "XEL.Android",
                            [] { return std::make_shared<AndroidLogger>(); }));
  Platform::Load(ModuleWith("05a9ed06-7210-498e-a7ba-97c40d3f6f6c", "XEL.Standalone",
                            [] { return std::make_shared<DesktopLogger>(); }));

  EXPECT_EQ(Platform::ResolveAssemblyForPlatform(RuntimePlatform::Android)->displayName, "XEL.Android");
  EXPECT_EQ(Platform::ResolveClassForPlatform<ILogger>(RuntimePlatform::Android)->Name(), "android");
  EXPECT_EQ(Platform::ResolveClassForPlatform<ILogger>(RuntimePlatform::OSXPlayer)->Name(), "desktop");
  // The Android and OSXPlayer lookups above must not log anything, while LinuxPlayer below gets
  // the same desktop module with a message.
  EXPECT_TRUE(lines->all.empty());

  EXPECT_EQ(Platform::ResolveAssemblyForPlatform(RuntimePlatform::LinuxPlayer)->displayName,
            "XEL.Standalone");
  // Nothing loaded here serves this platform, so both the module and the class come back null
  // instead of falling back to the desktop.
  EXPECT_EQ(Platform::ResolveAssemblyForPlatform(RuntimePlatform::IPhonePlayer), nullptr);
  EXPECT_EQ(Platform::ResolveClassForPlatform<ILogger>(RuntimePlatform::IPhonePlayer), nullptr);
  // IPhonePlayer was asked for twice but logged once, so a failed lookup is remembered as well.
  EXPECT_EQ(lines->all, (std::vector<std::string>{"No assembly defined for platform 'LinuxPlayer'",
                                                  "Failed to resolve assembly for platform IPhonePlayer"}));
  orvik::platform::EngineLog::RemoveSink(lines);
  Platform::Reset();
}

}  // namespace
}  // namespace ostrel
