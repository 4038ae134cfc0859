#include <ctime>

#include "engine/content/Localisation.h"
#include "engine/content/Preferences.h"
#include "engine/platform/Device.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/online/BackendCall.h"
#include "game/online/BackendHandler.h"

namespace Torvane {

using namespace BackendCall;
using Engine::Preferences;
using Engine::Translate;

namespace {

constexpr std::string_view kGuestKeyPreference = "guest_key";
constexpr float kLongToast = 20;
constexpr const char* kEmptyToken = "empty token";
constexpr const char* kUnexpected = "unexpected error occurred";

/// Made once for each installation, from the system's entropy.
std::string GuestKey() {
    Preferences& preferences = Preferences::Current();
    if (preferences.GetString(kGuestKeyPreference).empty()) {
        const auto bits = Engine::RandomSource::FreshSeed;
        preferences.SetString(kGuestKeyPreference, fmt::format("{:016x}{:016x}{:016x}", bits(), bits(), bits()));
        preferences.Save();
    }
    return preferences.GetString(kGuestKeyPreference);
}

void StoreLogin(const User& user) {
    Preferences& preferences = Preferences::Current();
    preferences.SetString(User::kUserPreference, Engine::ToJson(user).Dump());
    if (!user.token.empty()) preferences.SetString(User::kTokenPreference, user.token);
    preferences.Save();
}

/// A moment in UTC, such as "2027-01-15T08:30:00Z", in the device's time zone.
std::string InLocalTime(std::string_view moment) {
    std::string text(Strings::Trim(moment));
    if (text.size() > 10) text[10] = 'T';
    std::tm parts{};
    if (!strptime(text.c_str(), "%Y-%m-%dT%H:%M:%S", &parts)) return std::string(Strings::Trim(moment));
    const std::time_t time = timegm(&parts);
    char local[32];
    return {local, std::strftime(local, sizeof local, "%Y-%m-%dT%H:%M:%S", localtime_r(&time, &parts))};
}

std::string ExplainLoginError(const std::string& error) {
    if (Strings::Contains(error, "sql: no rows in result set")) return Translate("USER_NOT_FOUND");
    if (error == "wrong code") return Translate("CODE_IS_WRONG");
    if (Strings::Contains(error, "maximum number of attempts reached try after")) {
        return Translate("LIMIT_TRY_LATER") + ": " + InLocalTime(error.substr(error.find(':') + 1));
    }
    return error;
}

std::optional<User> JudgeLogin(const Answer& answer) {
    const auto reply = Read<ResponseBase<User>>(answer);
    if (!reply) {
        Toast("response is null");
    } else if (!reply->error.value_or("").empty()) {
        Toast(ExplainLoginError(*reply->error));
    } else if (!reply->data) {
        Toast("response data is null");
    } else {
        StoreLogin(*reply->data);
        Log::Info("Suscces reglog {}", reply->data->GetFullName());
        return reply->data;
    }
    return std::nullopt;
}

std::optional<Me> JudgeMe(const Answer& answer) {
    if (answer.Succeeded() && (!IsOk(answer) || answer.body.empty())) {
        Toast(Translate("FAILED_NETWORK_REQUEST_MESSAGE") + "\n" + answer.body, kLongToast);
        return std::nullopt;
    }
    const auto reply = Read<ResponseBase<Me>>(answer);
    if (!reply) {
        Toast("Failed to get me response is empty");
    } else if (!answer.Succeeded()) {
        Toast(reply->error.value_or(answer.GetError()), kLongToast);
    } else {
        if (reply->data && reply->data->user && !reply->data->user->token.empty()) StoreLogin(*reply->data->user);
        return reply->data;
    }
    return std::nullopt;
}

/// The reply's data after a success, else its error.
std::string JudgeChange(const Answer& answer, bool toastError) {
    const auto reply = Read<ResponseBase<std::string>>(answer);
    if (!reply) Engine::Fail("the backend did not answer: {}", answer.GetError());
    std::string error = reply->error.value_or("");
    if (answer.status == 200 && error.empty()) return reply->data.value_or("");
    if (toastError) Toast(error);
    return error;
}

std::optional<std::string> JudgeDeletion(const Answer& answer) {
    if (!IsOk(answer)) {
        Log::Info("Failed to get server details : {}", BodyOrStatus(answer));
        return std::nullopt;
    }
    // A reply that cannot be read counts as one without data.
    const auto reply = ReadIfValid<ResponseBase<Status>>(answer).value_or(ResponseBase<Status>{});
    Toast(reply.error.value_or(reply.data ? reply.data->status : "failed to delete account"));
    return std::nullopt;
}

std::optional<std::vector<Country>> JudgeCountries(const Answer& answer) {
    if (!answer.Succeeded() || IsOk(answer)) return ReadPublicList<Country>(answer, "countries");
    // A body that cannot be read is shown as it is.
    const auto reply = ReadIfValid<ResponseBase<std::string>>(answer);
    const std::string detail = reply ? reply->data.value_or("") : answer.body;
    Toast("Failed to get countries " + detail);
    return std::nullopt;
}

std::optional<UserSetting> JudgeSetting(const Answer& answer) {
    if (!IsOk(answer)) {
        const char* outcome = answer.Succeeded() ? "Success" : answer.status == 0 ? "NoAnswer" : "ErrorStatus";
        Log::Warning("Request failed with result: {}, response code: {}, error: {}", outcome, answer.status,
                     answer.GetError());
        return std::nullopt;
    }
    const auto reply = Read<ResponseBase<UserSetting>>(answer);
    if (!reply || !reply->data) Log::Warning("Failed to parse UserSettings from response");
    return reply ? reply->data : std::nullopt;
}

}  // namespace

Routine BackendHandler::RegLog(std::string login, std::string nickname, std::string code, std::string loginType,
                               Reply<User> callbackOnFinish) {
    User user;
    user.email = std::move(login);
    user.name = std::move(nickname);
    user.code = loginType == "guest" && code.empty() ? GuestKey() : std::move(code);
    user.login_type = std::move(loginType);
    return Run(Request("POST", "/reglog", 5).WithRecord(user), callbackOnFinish, JudgeLogin);
}

Routine BackendHandler::GetMe(std::string jwtToken, Reply<Me> callback) {
    return Run(Request("GET", "/me", 5).WithBearer(jwtToken), callback, JudgeMe);
}

Routine BackendHandler::UpdateEmail(std::string login, std::string code, TextReply callbackOnFinish) {
    User user;
    user.email = std::move(login);
    user.code = std::move(code);
    const auto judge = [](const Answer& answer) { return JudgeChange(answer, false); };
    return RunAsPlayer(Request("PUT", "/update_email", 10).WithRecord(user), callbackOnFinish, judge, kUnexpected,
                       kEmptyToken);
}

Routine BackendHandler::UpdateUsername(std::string username, TextReply callbackOnFinish) {
    User user;
    user.name = std::move(username);
    const auto judge = [](const Answer& answer) { return JudgeChange(answer, true); };
    return RunAsPlayer(Request("PUT", "/update_username", 10).WithRecord(user), callbackOnFinish, judge, kUnexpected,
                       kEmptyToken);
}

Routine BackendHandler::DeleteAccount(Reply<std::string> callbackOnFinish) {
    return RunAsPlayer(Request("DELETE", "/delete_account", 30).WithJson(), callbackOnFinish, JudgeDeletion, {},
                       kEmptyToken);
}

Routine BackendHandler::GetAllCoutries(ListReply<Country> callbackOnFinish) {
    return Run(Request("GET", "/country", 10), callbackOnFinish, JudgeCountries);
}

Routine BackendHandler::GetUserSetting(std::string deviceName, Reply<UserSetting> callbackOnFinish) {
    const Ref<GameManager> manager = GameManager::GetInstance();
    if (!manager || !manager->localUser) {
        Log::Warning("GameManager or localUser is null");
    } else if (LocalToken().empty()) {
        Log::Warning("Token is null or empty");
    }
    const std::string path = "/settings/for_device?deviceName=" + Engine::EncodeUrlComponent(deviceName);
    return RunAsPlayer(Request("GET", path, 30).WithJson(), callbackOnFinish, JudgeSetting);
}

Routine BackendHandler::UpsertUserSetting(std::string deviceName, std::string settings,
                                          Reply<Status> callbackOnFinish) {
    const UserSetting record{std::move(deviceName), std::move(settings)};
    return RunAsPlayer(Request("POST", "/settings/upsert", 10).WithRecord(record), callbackOnFinish,
                       [](const Answer& answer) { return DataOrToast<Status>(answer, "Failed to update settings"); });
}

void BackendHandler::TryToRestoreSettings() {
    StartRoutine(GetUserSetting(Engine::Device::Current().name, [](const std::optional<UserSetting>& stored) {
        if (stored && !stored->settings.empty()) Settings::GetInstance().FromJson(stored->settings);
    }));
}

Routine BackendHandler::ActivateReward(Reply<std::string> callbackOnFinish) {
    return RunAsPlayer(Request("POST", "/activate_reward", 10).WithJson(), callbackOnFinish, [](const Answer& answer) {
        return DataOrToast<std::string>(answer, "failed to activate reward");
    });
}

}  // namespace Torvane
