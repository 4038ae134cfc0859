/*
 * Replaces the device's browser launcher with one that records its argument, passes six strings to
 * OpenUrl, and expects the https address alone among them to reach the launcher, unchanged.
 */
#include "engine/platform/Device.h"

#include "support/TestSupport.h"

namespace Torvane::Engine {
namespace {

using DeviceTest = Testing::EngineTest;

TEST_F(DeviceTest, OpensOnlyWebAddresses) {
    std::vector<std::string> opened;
    Device::Current().launchBrowser = [&](const std::string& url) { return opened.push_back(url), true; };
    for (const char* url :
         {"https://example.invalid/a?b=c&d", "file:///etc/passwd", "--help", "http://a b", "http://a\n", ""})
        Device::Current().OpenUrl(url);
    EXPECT_THAT(opened, testing::ElementsAre("https://example.invalid/a?b=c&d"));
}

}  // namespace
}  // namespace Torvane::Engine
