/*
 * Tests how a client fetches a content pack that it lacks: the question to the player, a damaged
 * download, a good one, and a pack whose size cannot be found. The fixture builds a content folder
 * of its own without that pack and lets the fake backend serve it, so the tests steer the download
 * by changing the bytes in zip.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/base/Files.h"
#include "game/core/content/AssetsManager.h"
#include "support/UiDriver.h"
#include "support/game/MatchTest.h"

namespace Torvane::Testing {
namespace {

namespace fs = std::filesystem;

/// A client installed without the Moor pack, which the fake backend serves.
class PackDownloadTest : public MatchTest {
protected:
    void SetUp() override {
        const fs::path content = Engine::ContentLibrary::DefaultFolder();
        for (const fs::path& entry : fs::directory_iterator(content)) {
            const fs::path link = folder / entry.filename().string();
            // The packs are copied and the rest is linked. A pack is deleted below, and through a
            // linked folder that would delete it from the real content.
            entry.filename() == "packs" ? fs::copy(entry, link) : fs::create_symlink(entry, link);
        }
        Json manifest = Json::Parse(Engine::Files::ReadText(content / "manifest.json"));
        manifest.Set("packUrl", "http://packs");
        // The link is removed before writing, because writing through it would overwrite the real
        // manifest.
        fs::remove(folder / "manifest.json");
        Engine::Files::Write(folder / "manifest.json", manifest.Dump());
        zip = Engine::Files::ReadText(folder / "packs/scene-moor.zip");
        fs::remove(folder / "packs/scene-moor.zip");

        // The delay keeps the download under way long enough for a test to see its progress.
        backend.latency = 0.5;
        backend.intercept = [this](const auto& request, auto& reply) {
            if (request.path == "http://packs/packs/scene-moor.zip") reply.body = zip;
        };
        contentFolder = folder.Path();
        Launch();
        Step(3);
    }

    static AssetsManager& Assets() { return *AssetsManager::GetInstance(); }

    TempFolder folder;
    std::string zip;
    UiDriver ui{[this] { Step(); }};
};

TEST_F(PackDownloadTest, AMissingPackIsConfirmedDownloadedAndCheckedBeforePlay) {
    EXPECT_THAT(UiDriver::TextOf("Text Action Desc"), testing::MatchesRegex("Total download size: [0-9.]+ MB"));
    ui.Click("Btn_Cancel");
    EXPECT_FALSE(Assets().IsAllAssetsDownloaded());
    EXPECT_FALSE(UiDriver::IsShown("Text Info"));

    // Flips one bit of the last byte, so the pack arrives damaged and must not count as
    // downloaded. The same flip further down restores it.
    zip.back() ^= 1;
    log.ExpectError("Failed to download dependencies for: Scene Moor");
    Assets().DownloadAssets();
    StepSeconds(1);
    EXPECT_FALSE(Assets().IsAllAssetsDownloaded());
    EXPECT_FALSE(UiDriver::IsShown("Text Info"));

    zip.back() ^= 1;
    Assets().RequestMissingPacks();
    Step(2);
    ui.Click("Btn_Ok");
    // The other five packs are already there, so progress starts at 5 / 6, which is 0.833 and
    // shows as 83.
    EXPECT_EQ(UiDriver::TextOf("Text Loading"), "Loading 83%") << "five of six";
    StepSeconds(1);
    EXPECT_TRUE(Assets().IsAllAssetsDownloaded());
    EXPECT_FALSE(UiDriver::IsShown("Text Info"));

    Assets().CleanAssetCache();
    EXPECT_FALSE(Assets().IsAllAssetsDownloaded());
}

TEST_F(PackDownloadTest, APackOfUnknownSizeDoesNotCountAsDownloaded) {
    // The first pack is installed and the second does not exist, so one pack that is present must
    // not make the whole list count as complete.
    Assets().dependencies = {{"Scene Hangar"}, {"Scene Nowhere"}};
    log.ExpectError("Failed to get download size for asset Scene Nowhere");
    Assets().RequestMissingPacks();
    Step(2);
    EXPECT_FALSE(Assets().IsAllAssetsDownloaded());
    EXPECT_FALSE(UiDriver::IsShown("Text Info"));
}

}  // namespace
}  // namespace Torvane::Testing
