#include "engine/base/LargePages.h"

#include <sys/auxv.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "engine/base/Log.h"

namespace Torvane::Engine {
namespace {

constexpr std::string_view kVariable = "GLIBC_TUNABLES";
constexpr std::string_view kTunable = "glibc.malloc.hugetlb";
constexpr std::string_view kKernelSetting = "/sys/kernel/mm/transparent_hugepage/enabled";

std::string KernelSetting() {
    std::ifstream file{std::string(kKernelSetting)};
    std::string line;
    std::getline(file, line);
    return line;
}

}  // namespace

std::optional<std::string> LargePageTunables(const char* current, std::string_view kernelSetting, bool privileged) {
    // With raised privileges the C library ignores the tunables and erases them from the environment, so the program
    // would find them missing again after every start.
    if (privileged) return std::nullopt;
    const std::string_view tunables = current ? current : "";
    if (tunables.find(kTunable) != std::string_view::npos) return std::nullopt;
    // Asked for, the pages come under either of these; under `never` asking only costs the start.
    if (kernelSetting.find("[always]") == std::string_view::npos &&
        kernelSetting.find("[madvise]") == std::string_view::npos)
        return std::nullopt;
    std::string result(tunables);
    if (!result.empty()) result += ':';
    return result.append(kTunable).append("=1");
}

void RestartWithLargePages(char** argv) {
    const std::optional<std::string> tunables =
        LargePageTunables(std::getenv(std::string(kVariable).c_str()), KernelSetting(), getauxval(AT_SECURE) != 0);
    if (!tunables) return;
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    // A program rebuilt under it is no longer the one running, and may not start with these arguments.
    if (error || self.native().ends_with(" (deleted)")) return;
    if (setenv(std::string(kVariable).c_str(), tunables->c_str(), 1) != 0) return;
    execv(self.c_str(), argv);
    Log::Warning("Could not start again with large pages: {}", std::strerror(errno));
}

}  // namespace Torvane::Engine
