#include "backend/Launcher.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <optional>
#include <thread>

#include "engine/base/Error.h"

namespace Torvane::Backend {
namespace {

constexpr auto kTimeToSave = std::chrono::seconds(10);
constexpr int kCannotExecute = 127;

class ChildProcess final : public ServerProcess {
public:
    explicit ChildProcess(pid_t id) : id(id) {}

    ~ChildProcess() override {
        for (; IsRunning(); std::this_thread::sleep_for(std::chrono::milliseconds(10))) Stop();
    }

    void Stop() override {
        if (!IsRunning()) return;
        const auto now = std::chrono::steady_clock::now();
        if (!deadline) {
            kill(id, SIGTERM);
            deadline = now + kTimeToSave;
        } else if (now > *deadline) {
            kill(-id, SIGKILL);
        }
    }

    bool IsRunning() override {
        if (!running) return false;
        int status = 0;
        const pid_t ended = waitpid(id, &status, WNOHANG);
        if (ended == 0) return true;
        running = false;
        endedWell = ended == id && WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS;
        return false;
    }

    bool EndedWell() const override { return endedWell; }

private:
    pid_t id;
    bool running = true;
    bool endedWell = false;
    std::optional<std::chrono::steady_clock::time_point> deadline;
};

std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

std::vector<std::string> Environment(const Launch& launch) {
    std::vector<std::string> lines;
    lines.reserve(launch.environment.size());
    for (const auto& [name, value] : launch.environment) lines.push_back(fmt::format("{}={}", name, value));
    for (char** inherited = environ; *inherited; ++inherited) {
        const std::string line = *inherited;
        if (!launch.environment.contains(line.substr(0, line.find('=')))) lines.push_back(line);
    }
    return lines;
}

/// Runs between fork and exec, where nothing may allocate.
[[noreturn]] void Become(char* const* arguments, char* const* environment, const char* logFile, pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(EXIT_FAILURE);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    const int log = open(logFile, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(log, STDOUT_FILENO);
    dup2(log, STDERR_FILENO);
    closefrom(STDERR_FILENO + 1);
    execvpe(arguments[0], arguments, environment);
    constexpr std::string_view kComplaint = "The launcher's command cannot be run.\n";
    [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kComplaint.data(), kComplaint.size());
    _exit(kCannotExecute);
}

/// The server's parent, in a process of its own without threads. The system tells a child to stop each time one of
/// its parent's threads ends, so with the service as its parent, a server would be told as many times as the service
/// has threads. This passes the first request to stop on, and ends when the server does. Nothing here may allocate.
[[noreturn]] void Keep(char* const* arguments, char* const* environment, const char* logFile, pid_t parent) {
    // Away from the terminal, whose closing would end the server before it has saved; the server joins this group.
    setsid();
    // Neither the service's sockets nor its files stay open for as long as the server runs.
    closefrom(STDERR_FILENO + 1);
    sigset_t awaited;
    sigemptyset(&awaited);
    sigaddset(&awaited, SIGTERM);
    sigaddset(&awaited, SIGCHLD);
    sigprocmask(SIG_SETMASK, &awaited, nullptr);
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent) _exit(EXIT_FAILURE);
    const pid_t keeper = getpid();
    const pid_t server = _Fork();
    if (server < 0) _exit(EXIT_FAILURE);
    if (server == 0) Become(arguments, environment, logFile, keeper);
    for (bool told = false;;) {
        siginfo_t heard;
        if (sigwaitinfo(&awaited, &heard) == SIGTERM && !told) told = kill(server, SIGTERM) == 0;
        int status = 0;
        if (waitpid(server, &status, WNOHANG) == server) _exit(WIFEXITED(status) ? WEXITSTATUS(status) : EXIT_FAILURE);
    }
}

}  // namespace

std::unique_ptr<ServerProcess> LaunchProcess(const Launch& launch) {
    std::vector<std::string> command = launch.command;
    std::vector<std::string> environment = Environment(launch);
    const std::vector<char*> arguments = Pointers(command);
    const std::vector<char*> variables = Pointers(environment);
    const pid_t parent = getpid();
    const pid_t id = fork();
    if (id < 0) Engine::Fail("cannot start {}: {}", command.front(), std::generic_category().message(errno));
    if (id == 0) Keep(arguments.data(), variables.data(), launch.logFile.c_str(), parent);
    return std::make_unique<ChildProcess>(id);
}

bool IsUdpPortFree(std::uint16_t port) {
    const int probe = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    const sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(port)};
    const bool free = bind(probe, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(probe);
    return free;
}

}  // namespace Torvane::Backend
