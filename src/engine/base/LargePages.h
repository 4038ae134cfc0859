#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace Torvane::Engine {

/// A program that sleeps between short frames wakes each time to caches that hold none of its memory, and to an
/// address cache that has forgotten where its pages are. Large pages cover the same heap with a five-hundredth of the
/// entries, so far fewer of its reads wait on the page tables. The C library's allocator asks the kernel for them only
/// when its tunables say so at start.
///
/// Starts the program again in place, in the same process, with the same arguments and environment, but with the
/// allocator told to ask for large pages. Returns, leaving the program as it was, when that is not wanted or cannot
/// be done: when the environment already says what the allocator should do about them (run under a tool that
/// follows the program, set `GLIBC_TUNABLES=glibc.malloc.hugetlb=0` to keep it from starting again), when the kernel
/// offers none, when the program runs with raised privileges (set-user-id, or given capabilities such as binding a low
/// port), or when the program cannot be started again.
void RestartWithLargePages(char** argv);

/// The tunables to start again with, given those of the environment (none when null) and the kernel's setting for
/// large pages, as in `always [madvise] never`, and whether the program runs with raised privileges; nothing when the
/// program should not start again.
std::optional<std::string> LargePageTunables(const char* current, std::string_view kernelSetting, bool privileged);

}  // namespace Torvane::Engine
