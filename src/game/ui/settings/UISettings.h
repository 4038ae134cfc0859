#pragma once

#include "game/ui/UIScreen.h"
#include "game/ui/settings/SettingRows.h"

namespace Torvane {

/// The player's preferences, each applied and saved as it changes; in the main menu also the account's buttons, and in
/// a match the way out of it. Closing only hides it.
class UISettings final : public UIPointerWindow {
public:
    void OnClickExit() { GetGameObject().SetActive(false); }
    void OnClickClose() override { OnClickExit(); }

private:
    void SetUp() override;
    void AddControlRows();
    void AddGraphicsRows();
    void AddToggle(const std::string& name, bool& field, bool interactable = true);
    void AddNumber(const std::string& name, float value, std::function<void(float)> action);
    void AddChoice(const std::string& name, int value, std::function<void(int)> action, std::vector<std::string> terms);
    void BindVolumeAndLanguage();
    void BindAccountButtons();
    void Remove(std::string_view name);

    void OnOverallVolumeChange(float sliderValue);
    void OnClickPrevLang() { StepLanguage(-1); }
    void OnClickNextLang() { StepLanguage(1); }
    void StepLanguage(int step);
    void OnClickLogout();
    void OnClickDeleteAccount();
    void OnClickDisconnect();
    void OnClickSetup();
    void OnClickRestore();
    void RestoreFromBackend();

    std::vector<std::unique_ptr<UIBase>> list;
};

}  // namespace Torvane
