/*
 * Runs a program as a child process and collects what it says in a log file inside its own
 * temporary folder. The constructor starts it, waiting for output polls that file, and both ways
 * of ending it meet in one routine that signals, waits and reaps. A process ID of 0 means that
 * there is nothing left to end.
 */
#include "support/Program.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

namespace Torvane::Testing {
namespace {

// The pointers reach into `texts`, which must outlive them unchanged. The closing null marks the
// end of the list for posix_spawn.
std::vector<char*> Pointers(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (std::string& text : texts) pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

}  // namespace

Program::Program(const std::string& name, std::vector<std::string> environment, std::vector<std::string> arguments) {
    environment.push_back("XDG_DATA_HOME=" + home.Path());
    arguments.insert(arguments.begin(), name.starts_with('/') ? name : Engine::Files::ExecutableFolder() + "/" + name);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    // These actions run in the child in the order they are added: the log becomes stderr, stdout
    // joins it, and only then is every descriptor from 3 up closed, so that none of the test's own
    // files or sockets leak in.
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, (home / "log").c_str(), O_WRONLY | O_CREAT, 0600);
    posix_spawn_file_actions_adddup2(&files, STDERR_FILENO, STDOUT_FILENO);
    posix_spawn_file_actions_addclosefrom_np(&files, STDERR_FILENO + 1);
    posix_spawn_file_actions_addchdir_np(&files, home.Path().c_str());
    const int error = posix_spawn(&pid, arguments[0].c_str(), &files, nullptr, Pointers(arguments).data(),
                                  Pointers(environment).data());
    posix_spawn_file_actions_destroy(&files);
    // Throwing here skips the destructor, so no signal goes out for a process that never started.
    if (error != 0) Engine::Fail("cannot start {}", arguments[0]);
}

Program::~Program() {
    if (pid != 0) Stop(SIGTERM);
}

int Program::Finish(int signal) {
    if (pid == 0) Engine::Fail("the program has already ended");
    return Stop(signal);
}

int Program::Stop(int signal) noexcept {
    kill(pid, signal);
    int status = 0;
    // With WNOHANG, waitpid gives 0 while the child still runs. After a minute of that it is
    // killed, and the second wait reaps it.
    if (!Eventually([&] { return waitpid(pid, &status, WNOHANG) != 0; })) {
        kill(pid, SIGKILL);
        waitpid(pid, &status, 0);
    }
    // Once reaped, the ID may be given to another process, so it must not be signalled again.
    pid = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Program::AwaitOutput(std::string_view text) const {
    std::string output;
    // Waiting for the line break after `text` keeps a half-written word from being returned. While
    // `text` is missing, the inner search gives npos and so the outer one fails too.
    const auto hasWholeLine = [&] { return output = Output(), output.find('\n', output.find(text)) != output.npos; };
    if (!Eventually(hasWholeLine)) Engine::Fail("the program never said \"{}\":\n{}", text, output);
    // For the line "port 8080", the text "port " gives "8080", but "port" without its blank gives
    // an empty word.
    const std::size_t start = output.find(text) + text.size();
    return output.substr(start, output.find_first_of(" \n", start) - start);
}

}  // namespace Torvane::Testing
