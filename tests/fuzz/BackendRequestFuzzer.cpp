/*
 * Turns each input into one backend request and reports a failure only when the service answers
 * with an internal error; refusals are normal results. One service and one guest login serve the
 * whole run, so what earlier inputs changed is still there for later ones. No server process can
 * be started from here.
 */
#include "backend/Service.h"
#include "fuzz/Fuzzer.h"

namespace Torvane::Testing {
namespace {

using namespace Backend;

/// An input is "METHOD path name=value&... body", from a guest who is logged in and knows the server key.
class BackendRequestFuzzer final : public Fuzzer {
public:
    std::vector<Bytes> Seeds() override {
        // The lone dash fills the place of the query when there is none. The GET seeds end in a
        // blank, which closes the query and leaves the body empty.
        const char* requests[] = {
            R"(POST /reglog - {"email": "a@example.org", "code": "123456", "name": "Ann"})",
            R"(PUT /update_email - {"email": "a@example.org", "code": ""})",
            R"(PUT /update_username - {"name": "Ann"})",
            R"(POST /settings/upsert - {"device_name": "d", "settings": "{}"})",
            R"(POST /event/send - {"type": "t", "metadata": {"a": [1.5]}})",
            R"(GET /user/inventory userID=1&onlyEquiped=true&category=case )",
            R"(GET /stats/ratings userID=1&type=total_kills&limit=5 )",
            R"(POST /inventory/open_case - {"user_inventory_id": 1})",
            R"(POST /market/sell_item - {"user_inventory_id": 2, "price": 12.5})",
            R"(DELETE /market/delete - {"selling_order_id": 1})",
            R"(POST /payment/google - {"user_id": 1, "product_id": "p", "purchase_token": "t"})",
            R"(POST /get_server_details - {"gamemode": "tdm", "maps": ["Hangar"]})",
            R"(PUT /game_server/update_users - {"secret_key": "$KEY", "action": "add", "user_ids": [1]})",
            R"(POST /game_server/match/create_stats - {"secret_key": "$KEY", "match_stats": {"gamemode_id": 3, "map_id": 4,
               "teamsInfo": [{"isWinner": true, "playersInfo": [{"user": {"user_id": 1}, "time": 9.5, "kills": 2}]}]}})"};
        std::vector<Bytes> seeds;
        for (const char* request : requests) seeds.push_back(BytesOf(request));
        return seeds;
    }

    void Feed(ByteView input) override {
        std::string_view rest = Engine::AsText(input);
        const auto word = [&rest] {
            const std::string_view first = rest.substr(0, rest.find(' '));
            // The last word has no blank after it, so the length is capped to keep the removal
            // within the text.
            rest.remove_prefix(std::min(rest.size(), first.size() + 1));
            return std::string(first);
        };
        // Braced initialisers run from left to right, so the first word becomes the method and the
        // second the path.
        Request request{.method = word(), .path = word(), .bearerToken = token};
        // A pair without an equals sign becomes both name and value, as npos + 1 wraps to 0: the
        // dash gives a parameter "-" with the value "-".
        for (const std::string& pair : Strings::Split(word(), '&'))
            request.query.emplace(pair.substr(0, pair.find('=')), pair.substr(pair.find('=') + 1));
        // The key is known only once the service exists, so seeds carry a placeholder that is
        // filled in here.
        request.body = Strings::Replace(rest, "$KEY", service.ServerKey());
        if (service.Handle(request).status == kInternalError) Engine::Fail("a request made the backend fail");
    }

private:
    // Must stay declared before the token, whose initialiser already sends a request to it.
    Service service{{.sandbox = true, .dataFolder = serverFolder.Path()},
                    Catalogue::Read(contentFolder),
                    clock,
                    [](const Backend::Launch&) -> std::unique_ptr<ServerProcess> {
                        throw Engine::Error("nothing is launched here");
                    }};
    // Logs the guest in once, at construction; each request then carries this token.
    const std::string token = service
                                  .Handle({.method = "POST",
                                           .path = "/reglog",
                                           .body = R"({"login_type": "guest", "code": "the fuzzer's own key"})"})
                                  .body["data"]["token"]
                                  .AsString();
};

}  // namespace

std::unique_ptr<Fuzzer> MakeFuzzer() { return std::make_unique<BackendRequestFuzzer>(); }

}  // namespace Torvane::Testing
