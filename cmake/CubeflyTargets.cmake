# Shared compile settings for every target of the project.

add_library(cubefly_options INTERFACE)
target_compile_options(cubefly_options INTERFACE
    -Wall -Wextra -Wpedantic -Wshadow -Werror)
target_include_directories(cubefly_options INTERFACE ${PROJECT_SOURCE_DIR})
target_compile_definitions(cubefly_options INTERFACE
    CUBEFLY_VERSION="${PROJECT_VERSION}")

if(EMSCRIPTEN)
    # Debian's Emscripten (clang 14) deprecates the experimental coroutine
    # header that its libc++ still requires.
    target_compile_options(cubefly_options INTERFACE -Wno-deprecated-experimental-coroutine)
    # Expected failures are thrown and caught (a damaged file, a bad answer);
    # Emscripten turns exceptions off unless asked, and then any throw ends the page.
    target_compile_options(cubefly_options INTERFACE -fexceptions)
    target_link_options(cubefly_options INTERFACE -fexceptions)
endif()

if(CUBEFLY_FUZZ)
    # The fuzz build: every library instrumented for libFuzzer's coverage and
    # checked by AddressSanitizer and UndefinedBehaviorSanitizer; the fuzz
    # targets themselves add libFuzzer's driver (tests/fuzz/).
    if(NOT CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        message(FATAL_ERROR "CUBEFLY_FUZZ needs clang (e.g. CXX=clang++-14), not ${CMAKE_CXX_COMPILER_ID}")
    endif()
    # Less UBSan's check of calls through function pointers: clang 14 fails
    # ("cannot represent a difference across sections") when it meets
    # coverage instrumentation in a coroutine.
    target_compile_options(cubefly_options INTERFACE
        -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function
        -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(cubefly_options INTERFACE -fsanitize=address,undefined)
    # Assertions stay on whatever the build type: a failed one is a finding.
    target_compile_options(cubefly_options INTERFACE -UNDEBUG)
elseif(CUBEFLY_SANITIZE)
    target_compile_options(cubefly_options INTERFACE
        -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
    target_link_options(cubefly_options INTERFACE -fsanitize=address,undefined)
endif()

# cubefly_library(NAME SOURCES... DEPS ...) : a static library of the project.
function(cubefly_library name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
    add_library(${name} STATIC ${ARG_SOURCES})
    target_link_libraries(${name} PUBLIC cubefly_options ${ARG_DEPS})
endfunction()
