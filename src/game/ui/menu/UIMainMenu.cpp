/*
 * Drives the lobby with two loops that run side by side. Update redraws the match wish each frame
 * and, while isSearching is set, polls the backend for a server until one can be joined.
 * UpdateInfo is a routine that refreshes the account about once a second and returns to the start
 * screen when the account can't be read. Both share GameManager: hostInfo is the wish that a
 * search sends and is replaced by the server that was found, and localUser supplies the token.
 */
#include "game/ui/menu/UIMainMenu.h"

#include "engine/content/Localisation.h"
#include "engine/input/Input.h"
#include "engine/platform/Device.h"
#include "engine/ui/InputField.h"
#include "game/core/Constraints.h"
#include "game/core/app/AsyncSceneLoading.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/core/content/AssetsManager.h"
#include "game/modes/base/GameMode.h"
#include "game/modes/match/Map.h"
#include "game/online/AdManagerVorn.h"
#include "game/online/BackendHandler.h"
#include "game/ui/NotificationHandler.h"
#include "game/ui/Widgets.h"

namespace Torvane {
namespace {

using Engine::Translate;

constexpr double kSearchInterval = 4;   ///< Seconds between two matchmaking requests.
constexpr double kRefreshInterval = 1;  ///< Seconds from one account reply to the next request.

// The handler keeps only a view of the path, so the text has to outlive the button; string
// literals do. Browses has the same rule for its address.
std::function<void()> Opens(std::string_view path) {
    return [path] { SpawnUI(path); };
}

std::function<void()> Browses(std::string_view url) {
    return [url] { Engine::Device::Current().OpenUrl(std::string(url)); };
}

std::function<void()> Offers(std::vector<Context> entries) {
    return [entries = std::move(entries)] { NotificationHandler::GetInstance()->SpawnContext(entries); };
}

// Without a reply the search is still shown as running. A status of "init" gets a translated text,
// and other words are shown in capitals as they came.
std::string StatusWord(const std::optional<GameServerDetails>& reply) {
    if (!reply) return Translate("SEARCHING");
    const std::string word = Strings::ToUpper(reply->status);
    return word == "INIT" ? Translate("INIT_SERVER") : word;
}

}  // namespace

void UIMainMenu::Start() {
    const Settings& settings = Settings::GetInstance();
    if (settings.IsServer) return GetGameObject().SetActive(false);

    const GameObject& root = GetGameObject();
    textSearch = Bind<Engine::Text>(root, "Text Play");
    textMoney = Bind<Engine::Text>(root, "Vouchers Number");
    textExp = Bind<Engine::Text>(root, "Text Exp");
    textMode = Bind<Engine::Text>(root, "Text Mode");
    textMaps = Bind<Engine::Text>(root, "Text Maps");
    inputFieldName = Bind<Engine::InputField>(root, "RoleName");
    if (const auto& user = GameManager::GetInstance()->localUser) inputFieldName->SetText(user->name);
    // These are the objects that SetElementsActivity switches. The list has to be filled before
    // HideButtons runs, which takes entries out of it.
    for (const auto name : {"Role", "Menu", "Money Recharge", "Button Game Mode", "Download Status", "Button Play"}) {
        objectToDisable.push_back(Bind<GameObject>(root, name));
    }
    BindButtons();
    ShowMatchWish();
    Engine::Input::Current().SetPointerLocked(false);

    // Offline play returns here, so renaming and the account routine, which need the backend, are
    // not started.
    if (settings.IsOfflineMode) return HideButtons({"Btn_Ranking", "Btn_Matches", "Btn_Inv", "Btn_Market"});
    if (!settings.IsPaymentEnabled) HideButtons({"Btn_Inv", "Btn_Market", "Money Recharge"});
    inputFieldName->OnEndEdit.Subscribe(*this, &UIMainMenu::Rename);
    if (settings.IsFirstLaunch) ReportFirstLaunch();
    StartRoutine(UpdateInfo());
}

void UIMainMenu::BindButtons() {
    BindClick(*this, "Button Play", &UIMainMenu::OnClickPlay);
    BindClick(*this, "Button Game Mode", Opens("UI/GameMode/Game Modes"));
    BindClick(*this, "Btn_Setting", Opens("UI/Settings"));
    BindClick(*this, "Btn_Matches", Opens("UI/Statsboard"));
    BindClick(*this, "Btn_Inv", [this] { OpenOverLobby("UI/Appearance"); });
    BindClick(*this, "Btn_Market", [this] { OpenOverLobby("UI/Market/Market"); });
    BindClick(*this, "Btn_Ranking",
              Offers({{"Classic", Opens("UI/Ranking Classic")}, {"BHOP", Opens("UI/Ranking BHOP")}}));
    BindClick(*this, "Btn_Social",
              Offers({{"Discord", Browses(BuildSettings::kGroupInviteUrl)},
                      {"Youtube", Browses(BuildSettings::kVideoChannelUrl)}}));
    BindClick(*this, "Money Recharge",
              Offers({{"Recharge", Opens("UI/Recharge/Recharge")},
                      {"Watch AD", [] { AdManagerVorn::GetInstance()->ShowAd(); }}}));
}

void UIMainMenu::HideButtons(std::initializer_list<std::string_view> names) {
    for (const std::string_view name : names) {
        const auto button = Bind<GameObject>(GetGameObject(), name);
        button->SetActive(false);
        // Without this, SetElementsActivity(true) would bring the hidden button back when a
        // covering screen closes.
        std::erase(objectToDisable, button);
    }
}

void UIMainMenu::OpenOverLobby(std::string_view path) {
    // The lobby is hidden only if the screen was really made; otherwise the player would be left
    // with neither. It stays hidden until SetElementsActivity(true) is called.
    if (SpawnUI(path)) SetElementsActivity(false);
}

void UIMainMenu::SetElementsActivity(bool active) {
    for (const Ref<GameObject>& object : objectToDisable) {
        if (object) object->SetActive(active);
    }
}

void UIMainMenu::OnDestroy() {
    // In single player the overlay stays up until the client has joined the server that replaced this menu.
    const auto game = GameManager::GetInstance();
    if (game && game->GetNetworkHandlerServer()) return;
    const auto loading = AsyncSceneLoading::GetInstance();
    if (loading && !loading->IsDoomed()) loading->SetAssetsDownloadProgress(AsyncSceneLoading::kHideOverlay, "");
}

void UIMainMenu::Update() {
    ShowMatchWish();
    if (isSearching) UpdateSearch();
}

// Reads the wish afresh on each call, so a change made elsewhere shows up in the next frame. A
// mode that is not in the list is shown by its raw name, and a map that is not found is left out
// of the line.
void UIMainMenu::ShowMatchWish() {
    const GameManager& game = *GameManager::GetInstance();
    const auto& modes = game.GetGameModes();
    const auto mode = std::ranges::find(modes, game.hostInfo.gamemode, &GameMode::gamemode_name);
    textMode->SetLiteral(mode == modes.end() ? game.hostInfo.gamemode : (*mode)->GetDisplayName());
    std::string line = Translate(Settings::GetInstance().IsSinglePlayer ? "SINGLE_PLAYER" : "ONLINE");
    for (const std::string& sceneName : game.hostInfo.maps) {
        if (const Map* map = game.GetMapBySceneName(sceneName)) line += "  ·  " + map->nameDisplay;
    }
    textMaps->SetLiteral(line);
}

void UIMainMenu::OnClickPlay() {
    AssetsManager& assets = *AssetsManager::GetInstance();
    if (!assets.IsAllAssetsDownloaded()) {
        assets.RequestMissingPacks();
    } else if (Settings::GetInstance().IsSinglePlayer) {
        // A search may still be running from before the player switched to single player, and it
        // could otherwise join a server.
        StopSearch();
        GameManager::GetInstance()->StartSinglePlayer();
    } else {
        isSearching ? StopSearch() : StartSearch();
    }
}

// nextSearchTime is left alone on purpose of the interval: after a request at second 10, a stop
// and a new start at second 12 still wait until second 14. The first search sends its request at
// once.
void UIMainMenu::StartSearch() {
    timer = 0;
    isSearching = true;
}

void UIMainMenu::StopSearch() {
    isSearching = false;
    // A request can't be called back, so its reply is made stale instead: the number that it
    // captured no longer matches.
    ++searchNumber;
    connectionInfo.reset();
    textSearch->SetTerm("PLAY");
}

void UIMainMenu::UpdateSearch() {
    if (Time::Now() > nextSearchTime) {
        nextSearchTime = Time::Now() + kSearchInterval;
        const auto onReply = [this, search = searchNumber](std::optional<GameServerDetails> reply) {
            // A failed request clears the last status too, and the text goes back to searching.
            if (search == searchNumber) connectionInfo = std::move(reply);
        };
        StartRoutine(BackendHandler::GetInstance()->GetServerDetails(GameManager::GetInstance()->hostInfo, onReply));
    }
    // Other statuses, such as "init", keep the search going. The return keeps the clock below from
    // overwriting the play label that Join restores.
    if (connectionInfo && (connectionInfo->status == "warmup" || connectionInfo->status == "started")) {
        return Join(*connectionInfo);
    }
    timer += Time::Delta();
    // Whole seconds, rounded down: 65.8 becomes 65 and is shown as 1:05.
    const int seconds = static_cast<int>(timer);
    textSearch->SetLiteral(fmt::format("{}\n{}:{:02}", StatusWord(connectionInfo), seconds / 60, seconds % 60));
}

// Takes the server by value because the caller passes connectionInfo, which StopSearch empties
// before the server is used.
void UIMainMenu::Join(GameServerDetails server) {
    Log::Info("Found a match: {} on {}", server.gamemode, server.map);
    StopSearch();
    GameManager& game = *GameManager::GetInstance();
    game.hostInfo = std::move(server);
    game.StartClient(false);
}

void UIMainMenu::ReportFirstLaunch() {
    const Settings& settings = Settings::GetInstance();
    BackendEvent<EventSceneLoaded> event{"user_load_init_main_menu"};
    event.metadata.match_params = {.gamemode = settings.SrvGameMode,
                                   .region = "ru-spb",
                                   .maps = {settings.SrvMapName},
                                   .game_version = std::string(Constraints::GAME_VERSION),
                                   .map = settings.SrvMapName};
    StartRoutine(BackendHandler::GetInstance()->SendEvent(event));
}

Routine UIMainMenu::UpdateInfo() {
    for (;; co_await WaitForRealSeconds(kRefreshInterval)) {
        // Read anew in each round, as the user can change. The shared pointer keeps this user
        // alive while the request is awaited; with no user or token, continue still waits out the
        // interval.
        const std::shared_ptr<User> user = GameManager::GetInstance()->localUser;
        if (!user || user->token.empty()) continue;
        std::optional<Me> me;
        // The reply is written to a local by reference, which holds only because the request is
        // awaited before the round ends.
        Routine request = BackendHandler::GetInstance()->GetMe(user->token, [&me](auto reply) { me = reply; });
        co_await request;
        // A single failed reply is enough to leave the lobby; there is no second try.
        if (!me || !me->user) break;
        ShowAccount(*me);
    }
    AsyncSceneLoading::GetInstance()->LoadSceneAsync(kInitScene);
}

void UIMainMenu::ShowAccount(const Me& me) {
    textMoney->SetLiteral(me.money);
    // An account without stats shows the unit with no number.
    textExp->SetLiteral(me.stats ? fmt::format("{} exp", me.stats->total_scores) : " exp");
}

void UIMainMenu::Rename(const std::string& name) {
    if (!IsActiveAndEnabled()) return;
    StartRoutine(BackendHandler::GetInstance()->UpdateUsername(name, [this, name](std::string reply) {
        // The field is set from the captured name only once the backend has accepted it.
        if (reply == "OK") inputFieldName->SetText(name);
    }));
}

}  // namespace Torvane
