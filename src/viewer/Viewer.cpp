/*
 * Renders every pairing of a content key and a yaw into its own cell of one picture, then writes
 * that picture as a PNG file. Run works out the grid and builds a new Studio, with its own runtime
 * and clock, for each cell. Photograph stages the content, places the camera, sets the animators
 * going, steps the simulation and only then captures. The clock is advanced by hand, a sixtieth of
 * a second per frame, so the simulated time does not depend on how fast the machine draws.
 */
#include "viewer/Viewer.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/base/Files.h"
#include "engine/content/Template.h"
#include "engine/graphics/Camera.h"
#include "engine/graphics/Graphics.h"
#include "engine/graphics/Light.h"
#include "engine/graphics/MeshRenderer.h"
#include "engine/graphics/SkyController.h"
#include "engine/graphics/Texture.h"
#include "engine/platform/Registration.h"
#include "engine/platform/Window.h"
#include "engine/scene/Registry.h"

namespace Torvane::Viewer {
namespace {

using namespace Engine;

constexpr double kFrameSeconds = 1.0 / 60;
constexpr std::string_view kSky = "Prefabs/Match/Sky";
constexpr float kFramingFieldOfView = 30;
constexpr float kPlayingFieldOfView = 70;
constexpr Color kBackdrop{0.36f, 0.4f, 0.45f};

// A key with a slash, such as kSky, names a template or model; one without is loaded as a scene.
bool IsScene(const std::string& key) { return key.find('/') == std::string::npos; }

GameObject& Spawn(const std::string& key) {
    // A .glb file is a bare model, so a minimal template that names it is made on the spot.
    if (!ContentLibrary::Current().FileOf(key).ends_with(".glb")) return Instantiate(Asset<Template>(key));
    return Instantiate(Template(Json::Object({{"name", key}, {"model", key}})).Root());
}

// "Props/Crate@1,0,2,90" is spawned at (1, 0, 2) with a yaw of 90. Numbers that are left out or
// unreadable count as 0, and those after the fourth are ignored.
void SpawnExtra(const std::string& extra) {
    const std::vector<std::string> parts = Strings::Split(extra, '@');
    Vector4 pose{};
    const std::vector<std::string> numbers = Strings::Split(parts.size() > 1 ? parts[1] : "0", ',');
    for (int i = 0; i < std::ssize(numbers) && i < 4; ++i) pose[i] = Strings::Parse<float>(numbers[i]).value_or(0);
    Spawn(parts[0]).GetTransform().SetPose(Vector3(pose), Euler(0, pose.w, 0));
}

/// A state or parameter that this animator lacks is meant for another of the scene's animators.
void Drive(Animator& animator, const std::string& parameter) {
    if (!animator.controller) return;
    // "Speed=2" sets a parameter to 2, and "Speed=x" sets it to 1 because the number cannot be
    // read. Text without "=" is played as a state.
    const std::vector<std::string> parts = Strings::Split(parameter, '=');
    if (parts.size() == 1) animator.Play(parameter);
    if (parts.size() == 2 &&
        std::ranges::find(animator.controller->parameters, parts[0]) != animator.controller->parameters.end())
        animator.SetFloat(parts[0], Strings::Parse<float>(parts[1]).value_or(1));
}

Bounds VisibleBounds() {
    Bounds all;
    for (const auto& renderer : Graphics::Current().FindAll<MeshRenderer>()) {
        const Bounds box = renderer->LocalBounds().Transformed(renderer->GetTransform().LocalToWorld());
        if (box.Empty()) continue;
        all.Add(box.min);
        all.Add(box.max);
    }
    // With nothing to measure, a box around the origin still gives Aim something to frame.
    return all.Empty() ? Bounds{-kOne, kOne} : all;
}

// A pixel takes four values, and rows are copied one by one because the sheet is wider than a
// cell. Nothing is clipped, so the cell must fit at this offset.
void Paste(const Texture& cell, Texture& sheet, int left, int top) {
    const auto pixels = sheet.EditPixels();
    for (int y = 0; y < cell.Height(); ++y) {
        std::ranges::copy(cell.Pixels().subspan(y * cell.Width() * 4, cell.Width() * 4),
                          pixels.begin() + ((top + y) * sheet.Width() + left) * 4);
    }
}

class Studio {
public:
    Studio(const Options& options, int width, int height) : options(options) {
        RegisterEngine(Registry::Current());
        // Only the engine's components are registered, so content that names others has to load
        // without them.
        Registry::Current().skipUnknownComponents = true;
        ContentLibrary::Current().Mount(options.contentFolder.empty() ? ContentLibrary::DefaultFolder()
                                                                      : options.contentFolder);
        Graphics::Current().SetScreenSize({width, height});
        Graphics::Current().options.msaa = options.msaa;
        Graphics::Current().SetQualityLevel(options.quality.value_or(kDefaultQualityLevel));
    }

    Texture Photograph(const std::string& key, float yaw) {
        Stage(key);
        Aim(key, yaw);
        for (const auto& animator : Scenes::Current().Active().FindAll<Animator>()) {
            for (const std::string& parameter : options.parameters) Drive(*animator, parameter);
        }
        // The default of 0.05f lies just above three frames' worth of time, so it runs four steps.
        for (double time = 0; time < options.seconds; time += kFrameSeconds) Step();

        Graphics& graphics = Graphics::Current();
        const glm::ivec2 size = graphics.ScreenSize();
        OpenWindow({"Viewer", size.x, size.y, true});
        Texture picture = graphics.Capture();
        // The capture above is left out of the timing, so its cost does not enter the average. The
        // divisor timedFrames must be positive.
        const double start = SystemClock().Monotonic();
        for (int frame = 0; frame < options.timedFrames; ++frame) picture = graphics.Capture();
        fmt::print("{}: {} draw calls, {} triangles, {:.1f} ms a frame\n", key, graphics.Statistics().drawCalls,
                   graphics.Statistics().triangles, (SystemClock().Monotonic() - start) * 1000 / options.timedFrames);
        return picture;
    }

private:
    void Step() {
        clock->Advance(kFrameSeconds);
        runtime.Frame();
    }

    void Stage(const std::string& key) {
        if (IsScene(key)) {
            const auto load = LoadScene(key);
            while (!load->IsDone()) Step();
            if (!load->Succeeded()) Fail("{}", load->GetError());
        } else {
            Spawn(key);
        }
        for (const std::string& extra : options.extras) SpawnExtra(extra);

        Graphics& graphics = Graphics::Current();
        // Asked before kSky is added as a source of light, so that Aim does not take the added sky
        // for the content's own.
        hasOwnSky = !graphics.FindAll<SkyController>().empty();
        if (graphics.FindAll<Light>().empty() || !IsScene(key)) Spawn(std::string(kSky));
        if (options.fogDensity) graphics.settings.fogDensity = *options.fogDensity;
        for (const auto& sky : graphics.FindAll<SkyController>()) {
            sky->SetSkyTime(options.skyTime.value_or(sky->SkyTime()));
            sky->LightScene();
        }
        // This can add shadows to a light but never takes away those it already has.
        for (const auto& light : graphics.FindAll<Light>()) light->shadows |= options.shadows;
    }

    void Aim(const std::string& key, float yaw) {
        // A scene's own camera is kept unless a position was asked for.
        if (IsScene(key) && Camera::Main() && !options.position) return;
        Camera& camera = GameObject::Create("Viewer").AddComponent<Camera>();
        camera.fieldOfView = options.fieldOfView.value_or(options.position ? kPlayingFieldOfView : kFramingFieldOfView);
        camera.showSky = hasOwnSky || options.skyTime;
        camera.background = kBackdrop;

        Transform& transform = camera.GetTransform();
        transform.SetRotation(Euler(options.pitch, yaw, 0));
        if (options.position) {
            transform.SetPosition(*options.position);
            if (options.target) transform.LookAt(*options.target);
            return;
        }
        const Bounds subject = VisibleBounds();
        // The box is measured along the camera's axes, because its width, height and depth on
        // screen depend on the rotation.
        const Bounds seen = subject.Transformed(Compose(kZero, Inverse(transform.Rotation()), kOne));
        const Vector2 screen = Graphics::Current().ScreenSize();
        // Whichever of height and width needs more room decides. A subject 4 wide and 1 high on
        // 1280x720 needs max(1, 4 * 720 / 1280) = 2.25. At 30 degrees that is 1.125 / tan(15) =
        // 4.2 away, plus half the depth, so that the near side fits too.
        const float height = std::max(seen.Size().y, seen.Size().x * screen.y / screen.x);
        const float distance =
            (height / 2 / std::tan(camera.fieldOfView / 2 * kDegToRad) + seen.Size().z / 2) / options.zoom;
        transform.SetPosition(options.target.value_or(subject.Center()) - transform.Forward() * distance);
        // The clip planes follow the distance, so tiny and huge subjects both lie between them.
        camera.nearClip = distance / 100;
        camera.farClip = distance * 100;
        if (!options.fogDensity) Graphics::Current().settings.fog = false;
    }

    const Options& options;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    // Must stay declared after the clock, which its initializer uses.
    Runtime runtime{{clock, 1}};
    bool hasOwnSky = false;
};

}  // namespace

void Run(const Options& options) {
    // Five cells give ceil(sqrt(5)) = 3 columns and (5 + 2) / 3 = 2 rows, so 1280x720 is split
    // into cells of 426x360. At least one key and one yaw are needed, or the divisor is 0.
    const int count = static_cast<int>(options.keys.size() * options.yaws.size());
    const int columns = static_cast<int>(std::ceil(std::sqrt(count)));
    const int width = options.width / columns, height = options.height / ((count + columns - 1) / columns);

    Texture sheet(options.width, options.height);
    int cell = 0;
    for (const std::string& key : options.keys) {
        for (const float yaw : options.yaws) {
            // Cells fill the sheet row by row: in three columns, cell 4 goes to column 1 of row 1.
            Paste(Studio(options, width, height).Photograph(key, yaw), sheet, cell % columns * width,
                  cell / columns * height);
            ++cell;
        }
    }
    sheet.MakeOpaque();
    Files::Write(options.output, sheet.EncodePng());
}

}  // namespace Torvane::Viewer
