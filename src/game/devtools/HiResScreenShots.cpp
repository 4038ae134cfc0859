/*
 * Renders the camera beside it into a texture and saves that as a numbered image file. Update
 * gathers the requests, Capture renders and encodes on the calling thread, and a background task
 * does the writing. The futures of those tasks are kept in a queue, which bounds the pending
 * writes and lets shutdown wait for them.
 */
#include "game/devtools/HiResScreenShots.h"

#include "engine/base/Files.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Texture.h"
#include "engine/input/Input.h"

namespace Torvane {

using Format = HiResScreenShots::Format;

// Entries must stay in the order of the enum, since uniqueFilename uses the format's value as an
// index here.
Engine::EnumNames<Format> NamesOf(Format) {
    return {{"RAW", Format::RAW}, {"JPG", Format::JPG}, {"PNG", Format::PNG}, {"PPM", Format::PPM}};
}

namespace {

/// With a slow disk the frame waits, rather than let pictures pile up in memory.
constexpr std::size_t kMostPendingWrites = 8;

/// Three bytes a pixel, top row first.
Bytes RawPixels(const Engine::Texture& picture) {
    const ByteView rgba = picture.Pixels();
    // Alpha is dropped: a 1920 by 1080 picture shrinks from 8294400 to 6220800 bytes.
    Bytes rgb(rgba.size() / 4 * 3);
    for (std::size_t pixel = 0; pixel < rgba.size() / 4; ++pixel) std::memcpy(&rgb[pixel * 3], &rgba[pixel * 4], 3);
    return rgb;
}

Bytes Encode(const Engine::Texture& picture, Format format) {
    return format == Format::JPG   ? picture.EncodeJpeg()
           : format == Format::PNG ? picture.EncodePng()
                                   : RawPixels(picture);
}

void WriteFile(const std::string& path, const std::string& header, Bytes data) {
    // Taken before the header goes in, so the logged size counts image data alone.
    const std::size_t size = data.size();
    data.insert(data.begin(), header.begin(), header.end());
    try {
        Engine::Files::Write(path, data);
        Log::Info("Wrote screenshot {} of size {}", path, size);
    } catch (const Engine::Error& error) {
        // Caught here because nothing calls get on the future, where the error would otherwise
        // stay unseen.
        Log::Error("{}", error.what());
    }
}

}  // namespace

void HiResScreenShots::Describe(Fields<HiResScreenShots>& fields) {
    fields("captureWidth", &HiResScreenShots::captureWidth);
    fields("captureHeight", &HiResScreenShots::captureHeight);
    fields("hideObject", &HiResScreenShots::hideObject);
    fields("optimizeForManyScreenshots", &HiResScreenShots::optimizeForManyScreenshots);
    fields("format", &HiResScreenShots::format);
    fields("folder", &HiResScreenShots::folder);
}

void HiResScreenShots::Update() {
    const Engine::Input& input = Engine::Input::Current();
    captureScreenshot = captureScreenshot || input.KeyDown(Engine::Key::K);
    captureVideo = input.KeyHeld(Engine::Key::V);
    // The exchange stands first so that a request is cleared even while V is held; both together
    // still make one picture.
    if (std::exchange(captureScreenshot, false) || captureVideo) Capture();
}

void HiResScreenShots::Capture() {
    if (!rect || !optimizeForManyScreenshots) rect = {captureWidth, captureHeight};
    const auto [width, height] = *rect;

    if (hideObject) hideObject->SetActive(false);
    Engine::Texture picture = GetComponent<Engine::Camera>()->RenderToTexture(width, height);
    if (hideObject) hideObject->SetActive(true);
    picture.MakeOpaque();

    // Destroying a future from std::async blocks until its task has ended, so this waits for the
    // oldest write if it is still running.
    if (writers.size() == kMostPendingWrites) writers.pop_front();
    const std::string header = format == Format::PPM ? fmt::format("P6\n{} {}\n255\n", width, height) : "";
    writers.push_back(
        std::async(std::launch::async, WriteFile, uniqueFilename(width, height), header, Encode(picture, format)));
}

std::string HiResScreenShots::uniqueFilename(int width, int height) {
    if (folder.empty()) folder = Engine::Runtime::Current().DataFolder() + "/screenshots";
    const std::string extension = Strings::ToLower(NamesOf(format).at(static_cast<std::size_t>(format)).first);
    std::string path;
    do {
        // The counter moves on with each try, so a name handed to a write that has not yet created
        // its file is not given out again.
        path = fmt::format("{}/screen_{}x{}_{}.{}", folder, width, height, counter++, extension);
    } while (Engine::Files::Exists(path));
    return path;
}

}  // namespace Torvane
