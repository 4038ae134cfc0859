/*
 * Feeds arbitrary replies to the game's backend client to see whether its parsing holds up.
 * Seeds() must run first: it launches the game, signs in a user and hooks the fake backend, and
 * Feed() relies on all three. Feed() then stores the input as the answer, starts a range of client
 * calls and steps the game so that they receive it.
 */
#include "fuzz/Fuzzer.h"
#include "game/core/app/GameManager.h"
#include "game/core/app/Settings.h"
#include "game/online/BackendHandler.h"

namespace Torvane::Testing {
namespace {

/// Every call of the backend client gets the input as its answer. The first byte picks the status.
class BackendReplyFuzzer final : public Fuzzer {
public:
    std::vector<Bytes> Seeds() override {
        process = &Launch();
        Step(5);
        process->Game().localUser = std::make_shared<User>();
        process->Game().localUser->token = "token";
        // Reads the answer at the time of the request, so Feed() only has to replace that field.
        backend.intercept = [this](const FakeBackend::Request&, FakeBackend::Reply& reply) { reply = answer; };

        const auto data = [](const auto& record) {
            // The leading blank is the status byte: its code, 32, is even and gives 200. The
            // exclamation mark in the last seed is 33, odd, and gives 400.
            return BytesOf(" " + Json::Object({{"data", Engine::ToJson(record)}}).Dump());
        };
        return {data(Me{User(), "1.00", "1.0.0", UserStats()}),
                data(Case{{}, {CaseItem()}}),
                data(std::vector{MatchResultFinal{.team_results = {TeamResult()}}}),
                data(UserSetting{"device", Settings::GetInstance().ToJson()}),
                BytesOf(" " + Engine::ToJson(AuthResponseJWT{User(), {UserInventory()}}).Dump()),
                BytesOf(" " + Engine::ToJson(GameServerDetails()).Dump()),
                BytesOf(R"(!{"error": "maximum number of attempts reached try after: 2027-01-15T08:15:00Z"})")};
    }

    void Feed(ByteView input) override {
        answer = {input[0] % 2 == 0 ? 200 : 400, std::string(Engine::AsText(input.subspan(1)))};
        process->Use();
        BackendHandler& client = *BackendHandler::GetInstance();
        Routine calls[] = {client.RegLog("a@b.c", "", "1", "", {}),
                           client.GetMe("token", {}),
                           client.UpdateUsername("name", {}),
                           client.DeleteAccount({}),
                           client.GetAllCoutries({}),
                           client.GetInvs({1}, false, "", {}),
                           client.UpdateCurrentItem({}, {}),
                           client.GetCase(1, {}),
                           client.GetOrdersForItem(1, {}),
                           client.GetRatings(1, "", 1, {}),
                           client.GetMatches(1, {}),
                           client.GetServerDetails({}, {}),
                           client.GetUserFromJWT("1", "token", {})};
        // The routines are moved into the client, so the array must not be used after this loop.
        for (Routine& call : calls) client.StartRoutine(std::move(call));
        client.TryToRestoreSettings();
        clock->Advance(1);  // So that the toasts go.
        Step(2);
        // The fake backend outlives the input, so its record of requests would otherwise carry
        // over to the next one.
        backend.requests.clear();
    }

private:
    GameProcess* process = nullptr;
    FakeBackend::Reply answer;
};

}  // namespace

std::unique_ptr<Fuzzer> MakeFuzzer() { return std::make_unique<BackendReplyFuzzer>(); }

}  // namespace Torvane::Testing
