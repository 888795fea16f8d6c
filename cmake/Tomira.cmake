# Shared build settings and helpers for every target of the project.

add_library(tomira_options INTERFACE)
target_compile_options(tomira_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow)
if(TOMIRA_WERROR)
  target_compile_options(tomira_options INTERFACE -Werror)
endif()
if(TOMIRA_SANITIZE)
  # -O1 keeps sanitized tests quick; the checks stay as thorough.
  target_compile_options(tomira_options INTERFACE -O1 -fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  target_link_options(tomira_options INTERFACE -fsanitize=address,undefined)
endif()
if(TOMIRA_TSAN)
  if(TOMIRA_SANITIZE)
    message(FATAL_ERROR "ThreadSanitizer cannot be combined with AddressSanitizer: set only one of TOMIRA_TSAN and TOMIRA_SANITIZE")
  endif()
  target_compile_options(tomira_options INTERFACE -O1 -fsanitize=thread -fno-omit-frame-pointer)
  target_link_options(tomira_options INTERFACE -fsanitize=thread)
endif()
# All includes are written from src/: #include "outcome/lot.hpp".
target_include_directories(tomira_options INTERFACE ${PROJECT_SOURCE_DIR}/src)

# tomira_add_library(name SOURCES ... [DEPS ...])
function(tomira_add_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_link_libraries(${name} PUBLIC tomira_options ${ARG_DEPS})
endfunction()

# tomira_add_test(name SOURCES ... [DEPS ...]): one GoogleTest executable,
# its cases registered with CTest.
function(tomira_add_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE tomira_options ${ARG_DEPS} GTest::gtest GTest::gmock GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES TIMEOUT 600)
endfunction()
