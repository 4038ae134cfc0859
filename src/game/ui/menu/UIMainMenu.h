#pragma once

#include "game/core/Prelude.h"
#include "game/online/GameServerDetails.h"

namespace Torvane {

namespace Engine {
class InputField;
class Text;
}  // namespace Engine

struct Me;

/// The lobby: the play button with its matchmaking search, the account's name, coins and experience, and the way to
/// every other screen.
class UIMainMenu final : public Engine::Component {
public:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Offers the download of missing maps; else starts single player, or starts or stops the search.
    void OnClickPlay();
    /// Shows or hides the lobby, for the screens that cover it.
    void SetElementsActivity(bool active);

private:
    void BindButtons();
    void HideButtons(std::initializer_list<std::string_view> names);
    void OpenOverLobby(std::string_view path);
    void ShowMatchWish();

    void StartSearch();
    void StopSearch();
    void UpdateSearch();
    void Join(GameServerDetails server);

    void ReportFirstLaunch();
    Routine UpdateInfo();
    void ShowAccount(const Me& me);
    void Rename(const std::string& name);

    Ref<Engine::Text> textSearch, textMoney, textExp, textMode, textMaps;
    Ref<Engine::InputField> inputFieldName;
    std::vector<Ref<GameObject>> objectToDisable;

    bool isSearching = false;
    int searchNumber = 0;  ///< Tells the replies to this search from late ones to an earlier search.
    double nextSearchTime = 0;
    double timer = 0;  ///< Seconds searched.
    std::optional<GameServerDetails> connectionInfo;
};

}  // namespace Torvane
