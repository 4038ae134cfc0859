#pragma once

#include "support/Program.h"

namespace Torvane::Testing {

/// The real backend on a free port, with the sandbox on and a data folder that outlasts its process.
class RunningBackend {
public:
    /// `settings` are those of backend.json. Ends the earlier process, if any, and returns once the new one listens.
    void Start(Engine::Json settings = {}, const std::string& name = "torvane-backend") {
        process.reset();
        settings.Set("port", 0);
        Engine::Files::Write(data / "backend.json", settings.Dump());
        process.emplace(name, std::vector<std::string>{}, std::vector<std::string>{"--sandbox", "--data", data.Path()});
        url = process->AwaitOutput("Listening on ");
        port = std::stoi(url.substr(url.rfind(':') + 1));
    }

    std::string ServerKey() const {
        return std::string(Engine::Strings::Trim(Engine::Files::ReadText(data / "server.key")));
    }

    static std::string CodeIn(std::string_view mail) { return std::string(mail.substr(mail.find("code is ") + 8, 6)); }
    std::string MailedCode(const std::string& address) const {
        const std::string path = data / ("outbox/" + address + ".txt");
        Eventually([&] { return Engine::Files::Exists(path); });
        return CodeIn(Engine::Files::ReadText(path));
    }

    TempFolder data;
    std::optional<Program> process;
    std::string url;
    int port = 0;
};

}  // namespace Torvane::Testing
