#pragma once

#include "engine/net/HttpClient.h"
#include "game/online/BackendRecords.h"

/// What the operations of BackendHandler share. Each is a request and a function that judges the answer.
namespace Torvane::BackendCall {

using Engine::HttpRequest;
using Answer = Engine::HttpTransfer;

/// A request to `path` below the backend's address, with a time-out in seconds.
class Request {
public:
    Request(std::string method, std::string_view path, double timeout);

    /// Says that the request is JSON, and gives it a body unless that is empty.
    Request& WithJson(std::string body = {});
    template <class T>
    Request& WithRecord(const T& record) {
        return WithJson(Engine::ToJson(record).Dump());
    }
    Request& WithBearer(std::string_view token);

    HttpRequest http;
};

/// The local user's token; empty when nobody is logged in.
std::string LocalToken();
void Toast(std::string_view text, float seconds = 5);

inline bool IsOk(const Answer& answer) { return answer.Succeeded() && answer.status == 200; }
/// What a log line says of a bad answer: the body after a failed transfer, else the status.
std::string BodyOrStatus(const Answer& answer);

/// Nothing for an empty body or a JSON null; throws for a body that cannot be read.
template <class T>
std::optional<T> Read(const Answer& answer) {
    if (Strings::Trim(answer.body).empty()) return std::nullopt;
    return Engine::FromJson<std::optional<T>>(Json::Parse(answer.body, "the backend's reply"));
}

/// The same, but nothing also for a body that cannot be read.
template <class T>
std::optional<T> ReadIfValid(const Answer& answer) {
    try {
        return Read<T>(answer);
    } catch (const Engine::Error&) {
        return std::nullopt;
    }
}

/// The data of an envelope, whatever the status. An error in it, or else the lack of data, becomes a toast.
template <class T>
std::optional<T> DataOrToast(const Answer& answer, std::string_view noData) {
    const auto reply = Read<ResponseBase<T>>(answer).value_or(ResponseBase<T>{});
    if (reply.error || !reply.data) Toast(reply.error.value_or(std::string(noData)));
    return reply.error ? std::nullopt : reply.data;
}

/// Sends `request`, unless there is none, and calls `finished` with the answer or with null.
Routine Exchange(std::optional<HttpRequest> request, std::function<void(const Answer*)> finished);

/// What `judge` makes of the answer goes to `callback`. If it throws, that is logged and the callback gets `failure`.
template <class Result, class Judge>
Routine Run(const Request& request, std::function<void(Result)> callback, Judge judge,
            std::type_identity_t<Result> failure = {}) {
    return Exchange(request.http, [=](const Answer* answer) {
        Result result = failure;
        try {
            result = judge(*answer);
        } catch (const Engine::Error& error) {
            Log::Error("{}", error.what());
        }
        if (callback) callback(std::move(result));
    });
}

/// Sends nothing; `callback` gets `result` as soon as the routine starts.
template <class Result>
Routine Refuse(std::function<void(Result)> callback, std::type_identity_t<Result> result = {}) {
    return Exchange(std::nullopt, [=](const Answer*) {
        if (callback) callback(result);
    });
}

/// Run with the local user's token. Without one the callback gets `refusal`.
template <class Result, class Judge>
Routine RunAsPlayer(Request request, std::function<void(Result)> callback, Judge judge,
                    std::type_identity_t<Result> failure = {}, std::type_identity_t<Result> refusal = {}) {
    const std::string token = LocalToken();
    if (token.empty()) return Refuse(std::move(callback), std::move(refusal));
    return Run(request.WithBearer(token), std::move(callback), std::move(judge), std::move(failure));
}

/// The envelope of a public read of `what`, such as "records". Anything but a 200 with one in it becomes a toast.
template <class T>
std::optional<ResponseBase<T>> ReadPublic(const Answer& answer, std::string_view what) {
    if (!IsOk(answer) || answer.body.empty()) {
        Toast(fmt::format("Failed to {}get {} {}", answer.Succeeded() ? "" : "to ", what, answer.body));
        return std::nullopt;
    }
    auto reply = Read<ResponseBase<T>>(answer);
    if (!reply) Toast(fmt::format("Failed to get {} response is empty", what));
    return reply;
}

/// The same for a list, of which an empty one counts as nothing.
template <class T>
std::optional<std::vector<T>> ReadPublicList(const Answer& answer, std::string_view what, bool toastIfEmpty = true) {
    const auto reply = ReadPublic<std::vector<T>>(answer, what);
    if (!reply) return std::nullopt;
    if (!reply->data) Engine::Fail("the backend's reply holds no {}", what);
    if (!reply->data->empty()) return reply->data;
    if (toastIfEmpty) Toast(fmt::format("Failed to get {} response array is empty", what));
    return std::nullopt;
}

}  // namespace Torvane::BackendCall
