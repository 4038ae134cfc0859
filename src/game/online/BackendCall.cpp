#include "game/online/BackendCall.h"

#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/ui/NotificationHandler.h"

namespace Torvane::BackendCall {

Request::Request(std::string method, std::string_view path, double timeout)
    : http{.method = std::move(method),
           .url = Settings::GetInstance().BackendURL + std::string(path),
           .timeout = timeout} {}

Request& Request::WithJson(std::string body) {
    http.headers.emplace_back("Content-Type", "application/json");
    http.body = std::move(body);
    return *this;
}

Request& Request::WithBearer(std::string_view token) {
    http.headers.emplace_back("Authorization", fmt::format("Bearer {}", token));
    return *this;
}

std::string LocalToken() {
    const Ref<GameManager> manager = GameManager::GetInstance();
    return manager && manager->localUser ? manager->localUser->token : "";
}

void Toast(std::string_view text, float seconds) {
    if (const auto notifications = NotificationHandler::GetInstance()) notifications->DisplayText(text, seconds);
}

std::string BodyOrStatus(const Answer& answer) {
    return answer.Succeeded() ? std::to_string(answer.status) : answer.body;
}

Routine Exchange(std::optional<HttpRequest> request, std::function<void(const Answer*)> finished) {
    std::shared_ptr<Answer> answer;
    if (request) {
        answer = Engine::HttpClient::Current().Send(std::move(*request));
        co_await answer;
    }
    finished(answer.get());
}

}  // namespace Torvane::BackendCall
