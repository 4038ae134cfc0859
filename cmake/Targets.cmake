# Sets `result` to the sources below `folder`.
function(torvane_sources result folder)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${folder}/*.cpp)
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# A static library of the sources below `folder`, but for its main.cpp. USES are libraries that its headers need; HIDES
# are those that only its sources see.
function(torvane_library name folder)
    cmake_parse_arguments(PARSE_ARGV 2 arg "" "" "USES;HIDES")
    torvane_sources(sources ${folder})
    list(FILTER sources EXCLUDE REGEX "/main\\.cpp$")
    if(NOT sources)
        add_library(${name} INTERFACE)
        target_link_libraries(${name} INTERFACE ${arg_USES})
        return()
    endif()
    add_library(${name} STATIC ${sources})
    target_link_libraries(${name} PUBLIC ${arg_USES} PRIVATE ${arg_HIDES})
    list(LENGTH sources count)
    if(count GREATER 8)
        torvane_precompile(${name})
    endif()
endfunction()

# An installed program: `main` and the libraries that follow.
function(torvane_program name main)
    file(GLOB source CONFIGURE_DEPENDS ${main})
    if(source)
        add_executable(${name} ${source})
        target_link_libraries(${name} PRIVATE ${ARGN} CLI11::CLI11)
        install(TARGETS ${name})
    endif()
endfunction()

# Parses once the standard and library headers that nearly every source of `target` includes, and those that follow.
# None of ours are among them, so a change of ours never invalidates the result.
function(torvane_precompile target)
    target_precompile_headers(${target} PRIVATE
        <algorithm> <array> <bit> <charconv> <cmath> <coroutine> <cstring> <deque> <functional> <limits> <map> <memory>
        <optional> <span> <stdexcept> <string> <unordered_map> <utility> <vector> <fmt/core.h> <glm/common.hpp>
        <glm/ext/quaternion_common.hpp> <glm/ext/quaternion_float.hpp> <glm/geometric.hpp> <glm/mat4x4.hpp> ${ARGN})
endfunction()
