# How everything is compiled and linked.

set(ZAVOLO_SANITIZE "" CACHE STRING "The value of -fsanitize=; empty for a plain build")

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_CXX_VISIBILITY_PRESET hidden)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/lib)
set(CMAKE_CXX_FLAGS_RELEASE "-O2")

# Thin archives: editing one source does not copy every object again.
set(CMAKE_CXX_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
set(CMAKE_CXX_ARCHIVE_FINISH "")

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# -fPIC for programs too, so that they share the library's precompiled header.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers -fPIC -gline-tables-only
                    "SHELL:-Xclang -fno-pch-timestamp")
add_link_options(-fuse-ld=mold)
include_directories(${PROJECT_SOURCE_DIR})

if(ZAVOLO_SANITIZE)
    # Every finding ends the test, except those that tests/support/ubsan.supp lets pass, which must be recoverable.
    add_compile_options(-fsanitize=${ZAVOLO_SANITIZE} -fno-sanitize-recover=all -fno-omit-frame-pointer)
    if(ZAVOLO_SANITIZE MATCHES "undefined")
        add_compile_options(-fsanitize-recover=pointer-overflow)
    endif()
    add_compile_definitions(_GLIBCXX_ASSERTIONS)
    add_link_options(-fsanitize=${ZAVOLO_SANITIZE})
endif()

set(ZAVOLO_COMMON_HEADERS
    <algorithm> <array> <atomic> <chrono> <cmath> <cstdint> <cstring> <deque> <filesystem> <functional> <map> <memory>
    <mutex> <optional> <set> <span> <string> <string_view> <thread> <unordered_map> <utility> <variant> <vector>
    <fmt/format.h>)

# Sets `result` to the C++ sources below the given folders.
function(zavolo_sources result)
    list(TRANSFORM ARGN APPEND /*.cpp)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS ${ARGN})
    set(${result} ${sources} PARENT_SCOPE)
endfunction()
