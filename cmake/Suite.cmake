# Helpers shared by every folder of the suite. Every target names its files, relative to the
# folder of the CMakeLists.txt that calls the helper, one a line in alphabetical order.
#
# suite_library(<target> [SHARED] [CORE] SOURCES <files>... [DEPS <libs>...])
#   A static (position-independent) or shared library. CORE: it needs Qt Core alone (it takes
#   the smaller precompiled header). A library that a shared library links must be shared
#   itself, else a program holds two copies of it (scripts/check-one-copy finds them). A
#   shared library links everything it uses: an undefined name stops its link.
# suite_program(<target> SOURCES <files>... [DEPS <libs>...])
#   A program of the suite.
# suite_tests(<target> SOURCES <files>... [DEPS <libs>...])
#   GoogleTest cases in the test program <target>, run offscreen by CTest, one entry per case
#   named <target>.<Suite>.<Case>. Called again with the same target (from a subfolder, say),
#   it adds to that program: a program's tests link once, as one executable.
# suite_benchmark(<target> SOURCES <files>... [DEPS <libs>...])
#   A Google Benchmark program, built with SUITE_BENCHMARKS when the library is there; never
#   run by CTest.
# suite_tool(<target> SOURCES <files>... [DEPS <libs>...])
#   A program run by hand by the suite's developers, built with SUITE_TOOLS.
#
# Every program, test program, benchmark and tool links platform_heap_settings: the C
# library's heap settings every program starts with (platform/runtime/heap_settings.cpp).

function(suite_library target)
  cmake_parse_arguments(A "SHARED;CORE" "" "SOURCES;DEPS" ${ARGN})
  if(A_SHARED)
    add_library(${target} SHARED ${A_SOURCES})
    # The sanitizers' runtime is linked into the programs alone.
    if(NOT SUITE_SANITIZE)
      target_link_options(${target} PRIVATE -Wl,--no-undefined)
    endif()
  else()
    add_library(${target} STATIC ${A_SOURCES})
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${A_DEPS})
  if(A_CORE)
    suite_use_pch(${target} core)
  else()
    suite_use_pch(${target} qt)
  endif()
endfunction()

function(suite_program target)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${target} ${A_SOURCES})
  target_link_libraries(${target} PRIVATE ${A_DEPS} platform_heap_settings)
  suite_use_pch(${target} qt)
endfunction()

function(suite_tests target)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT TARGET ${target})
    add_executable(${target})
    target_link_libraries(${target} PRIVATE suite_test_main GTest::gtest GTest::gmock platform_heap_settings)
    target_compile_definitions(${target} PRIVATE SUITE_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
    suite_use_pch(${target} tests)
    gtest_discover_tests(${target}
      DISCOVERY_MODE PRE_TEST
      DISCOVERY_TIMEOUT 60
      PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
      TEST_PREFIX "${target}.")
  endif()
  foreach(src IN LISTS A_SOURCES)
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    cmake_path(GET src PARENT_PATH folder)
    target_sources(${target} PRIVATE ${src})
    # The test data lies in data/ beside the test.
    set_property(SOURCE ${src} TARGET_DIRECTORY ${target}
      APPEND PROPERTY COMPILE_DEFINITIONS SUITE_TEST_DATA="${folder}/data")
  endforeach()
  target_link_libraries(${target} PRIVATE ${A_DEPS})
endfunction()

# Files of a target this build leaves out, so that the check of listed files knows them.
function(suite_left_out)
  foreach(src IN LISTS ARGN)
    cmake_path(ABSOLUTE_PATH src BASE_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR} NORMALIZE)
    set_property(GLOBAL APPEND PROPERTY SUITE_LEFT_OUT_SOURCES ${src})
  endforeach()
endfunction()

function(suite_benchmark target)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT SUITE_BENCHMARKS OR NOT TARGET benchmark::benchmark)
    suite_left_out(${A_SOURCES})
    return()
  endif()
  add_executable(${target} ${A_SOURCES})
  target_link_libraries(${target} PRIVATE ${A_DEPS} benchmark::benchmark platform_heap_settings)
  suite_use_pch(${target} qt)
endfunction()

function(suite_tool target)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT SUITE_TOOLS)
    suite_left_out(${A_SOURCES})
    return()
  endif()
  add_executable(${target} ${A_SOURCES})
  target_link_libraries(${target} PRIVATE ${A_DEPS} platform_heap_settings)
  suite_use_pch(${target} qt)
endfunction()
