# Instrumented builds: sanitizers for the whole program and its tests,
# coverage-guided fuzzing of the engine, and the warnings. Included before any target is made,
# so every library, program and test of such a build gets the same flags.

option(PROMILLE_SANITIZE "Build everything with AddressSanitizer and UndefinedBehaviorSanitizer" OFF)
option(PROMILLE_FUZZ "Build the libFuzzer targets in fuzz/ (clang only)" OFF)
option(PROMILLE_BENCH "Build the benchmarks in bench/" OFF)

if(PROMILLE_SANITIZE OR PROMILLE_FUZZ)
  # Every finding ends the run: a report that scrolls past in the log of a
  # passing test is no finding at all. Frame pointers keep the reports'
  # stacks whole.
  add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=all
                      -fno-omit-frame-pointer -g)
  add_link_options(-fsanitize=address,undefined)
endif()

if(PROMILLE_FUZZ)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    message(FATAL_ERROR "PROMILLE_FUZZ needs clang for libFuzzer: "
                        "configure with -DCMAKE_CXX_COMPILER=clang++")
  endif()
  # Coverage feedback from everything; only the fuzz programs get libFuzzer's
  # main (fuzz/CMakeLists.txt).
  add_compile_options(-fsanitize=fuzzer-no-link)
endif()

# Warnings for every build; as errors only where asked (CI), so that a newer
# compiler with new warnings cannot break a user's build.
option(PROMILLE_WERROR "Treat compiler warnings as errors" OFF)
if(CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  add_compile_options(-Wall -Wextra -Wshadow)
  if(PROMILLE_WERROR)
    add_compile_options(-Werror)
  endif()
endif()

# Debian's hardening (what dpkg-buildflags gives with hardening=+all) for
# every build on Linux: stack protector and clash protection, the fortified
# C library functions (they need an optimised build), a position-independent
# program, and relocations made read-only before the program runs
# (RELRO with BIND_NOW). A sanitizer build brings checks of its own that
# fortified functions would only hide.
if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID MATCHES "GNU|Clang")
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  include(CheckPIESupported)
  check_pie_supported()
  add_compile_options(-fstack-protector-strong -fstack-clash-protection -Wformat -Werror=format-security)
  if(CMAKE_SYSTEM_PROCESSOR MATCHES "x86_64|AMD64|i.86")
    add_compile_options(-fcf-protection)
  endif()
  if(NOT PROMILLE_SANITIZE AND NOT PROMILLE_FUZZ)
    add_compile_definitions($<$<NOT:$<CONFIG:Debug>>:_FORTIFY_SOURCE=2>)
  endif()
  add_link_options(LINKER:-z,relro LINKER:-z,now)
endif()
