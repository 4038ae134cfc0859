#pragma once

#include <gtest/gtest.h>

#include "engine/input/Input.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"

namespace Torvane::Testing {

/// Operates the interface of the current runtime as a person does, through the mouse and the keyboard: what is hidden,
/// covered or scrolled out of sight cannot be clicked. Objects are named by a name, or by "Ancestor/Name".
class UiDriver {
public:
    /// `step` runs one frame, and leaves the runtime under test current.
    explicit UiDriver(std::function<void()> step) : step(std::move(step)) {}
    virtual ~UiDriver() = default;

    /// The shown objects of that name, oldest first.
    static std::vector<Engine::Ref<Engine::GameObject>> FindAll(std::string_view path) {
        const std::size_t slash = path.rfind('/');
        std::vector<Engine::Ref<Engine::GameObject>> found;
        const auto collect = [&](Engine::GameObject& object) {
            if (object.Name() == path.substr(slash + 1) && !object.IsDoomed()) found.emplace_back(object);
        };
        if (slash != path.npos) {
            for (const auto& ancestor : FindAll(path.substr(0, slash))) ancestor->Visit(false, collect);
            return found;
        }
        Engine::Scenes::Current().Lasting().Visit(false, collect);
        for (const auto& scene : Engine::Scenes::Current().Loaded()) scene->Visit(false, collect);
        return found;
    }

    static bool IsShown(std::string_view path) { return !FindAll(path).empty(); }

    /// Of the newest shown object of that name; throws if there is none.
    template <class T>
    static T& Get(std::string_view path) {
        const auto found = FindAll(path);
        if (found.empty()) Engine::Fail("\"{}\" is not shown", path);
        return *found.back()->GetComponent<T>();
    }

    static std::string TextOf(std::string_view path) { return std::string(Get<Engine::Text>(path).GetText()); }

    static std::vector<std::string> TextsOf(std::string_view path) {
        std::vector<std::string> texts;
        for (const auto& object : FindAll(path)) texts.emplace_back(object->GetComponent<Engine::Text>()->GetText());
        return texts;
    }

    /// In pixels.
    static Engine::Area AreaOf(std::string_view path) {
        Engine::UISystem::Current().LayOut();
        return Get<Engine::RectTransform>(path).ScreenArea();
    }

    /// `part` runs from 0,0 at its top left corner to 1,1.
    static Engine::Vector2 PointOf(std::string_view path, Engine::Vector2 part = {0.5f, 0.5f}) {
        const Engine::Area area = AreaOf(path);
        return area.min + Engine::SizeOf(area) * part;
    }

    void Click(std::string_view path) { ClickAt(PointOf(path)); }

    void ClickAt(Engine::Vector2 pixel) { Drag(pixel, pixel); }

    void Drag(Engine::Vector2 from, Engine::Vector2 to) {
        Hold(from);
        Move(to);
        Release();
    }

    void Hold(Engine::Vector2 pixel) {
        SetPointer(pixel);
        SetKey(Engine::Key::MouseLeft, true);
        step();
    }

    void Move(Engine::Vector2 pixel) {
        SetPointer(pixel);
        step();
    }

    void Release() {
        SetKey(Engine::Key::MouseLeft, false);
        Settle();
    }

    void Tap(Engine::Key key) {
        SetKey(key, true);
        SetKey(key, false);
        Settle();
    }

    void Type(std::string text) {
        SendText(std::move(text));
        step();
    }

    /// Replaces the text of an input field, which keeps the focus.
    void Fill(std::string_view path, std::string text) {
        Click(path);
        SetKey(Engine::Key::LeftControl, true);
        Tap(Engine::Key::A);
        SetKey(Engine::Key::LeftControl, false);
        Type(std::move(text));
    }

    // The devices. These feed Input directly, and step no frame.
    virtual void SetKey(Engine::Key key, bool down) {
        down ? Engine::Input::Current().Press(key) : Engine::Input::Current().Release(key);
    }
    virtual void SetPointer(Engine::Vector2 pixel) { Engine::Input::Current().MovePointerTo(pixel); }
    virtual void SendText(std::string text) { Engine::Input::Current().Type(std::move(text)); }

private:
    /// One frame for the event, and one for what it opened to start.
    void Settle() {
        step();
        step();
    }

    std::function<void()> step;
};

}  // namespace Torvane::Testing
