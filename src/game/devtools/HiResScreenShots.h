#pragma once

#include <deque>
#include <future>

#include "game/core/Prelude.h"

namespace Torvane {

/// Beside a camera: K writes what it sees into a file, and holding V does so for every frame.
class HiResScreenShots final : public Engine::Component {
public:
    enum class Format : std::int32_t { RAW, JPG, PNG, PPM };

    static void Describe(Fields<HiResScreenShots>& fields);

    /// Takes effect in the next update.
    void CaptureScreenshot() { captureScreenshot = true; }
    void Update() override;
    /// Waits for the files that are still being written.
    void OnDestroy() override { writers.clear(); }
    void OnApplicationQuit() override { writers.clear(); }

    /// The next numbered path that no file has.
    std::string uniqueFilename(int width, int height);

    int captureWidth = 1920;
    int captureHeight = 1080;
    Ref<GameObject> hideObject;
    bool optimizeForManyScreenshots = true;  ///< Keeps the size of the first capture.
    Format format = Format::PPM;
    std::string folder;  ///< By default "screenshots" in the data folder.

private:
    void Capture();

    std::optional<std::pair<int, int>> rect;
    int counter = 0;
    bool captureScreenshot = false;
    bool captureVideo = false;
    std::deque<std::future<void>> writers;
};

Engine::EnumNames<HiResScreenShots::Format> NamesOf(HiResScreenShots::Format);

}  // namespace Torvane
