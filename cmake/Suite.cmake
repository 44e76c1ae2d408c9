# Helpers shared by every folder of the suite.
#
# suite_library(<target> [SHARED] [DIR <folder>] [DEPS <libs>...])
#   A library from every .cpp/.h in DIR (default: the current folder, not its tests/).
# suite_tests(<target> [DIR <folder>] [DEPS <libs>...])
#   One GoogleTest executable from every .cpp in DIR (default: tests/), run offscreen by CTest.
# suite_benchmark(<target> SOURCES <files>... [DEPS <libs>...])
#   A Google Benchmark program; built when the library is there, never run by CTest.

function(suite_library target)
  cmake_parse_arguments(A "SHARED" "DIR" "DEPS" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR ${CMAKE_CURRENT_SOURCE_DIR})
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.h ${A_DIR}/*.qrc)
  if(A_SHARED)
    add_library(${target} SHARED ${srcs})
  else()
    add_library(${target} STATIC ${srcs})
    set_target_properties(${target} PROPERTIES POSITION_INDEPENDENT_CODE ON)
  endif()
  target_include_directories(${target} PUBLIC ${CMAKE_SOURCE_DIR})
  target_link_libraries(${target} PUBLIC ${A_DEPS})
endfunction()

function(suite_tests target)
  cmake_parse_arguments(A "" "DIR" "DEPS" ${ARGN})
  if(NOT A_DIR)
    set(A_DIR ${CMAKE_CURRENT_SOURCE_DIR}/tests)
  endif()
  file(GLOB srcs CONFIGURE_DEPENDS ${A_DIR}/*.cpp ${A_DIR}/*.h ${A_DIR}/*.qrc)
  add_executable(${target} ${srcs})
  target_link_libraries(${target} PRIVATE ${A_DEPS} suite_test_main GTest::gtest GTest::gmock)
  target_compile_definitions(${target} PRIVATE
    SUITE_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    SUITE_TEST_DATA="${A_DIR}/data")
  gtest_discover_tests(${target}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8"
    TEST_PREFIX "${target}.")
endfunction()

function(suite_benchmark target)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  if(NOT TARGET benchmark::benchmark)
    return()
  endif()
  add_executable(${target} ${A_SOURCES})
  target_link_libraries(${target} PRIVATE ${A_DEPS} benchmark::benchmark)
endfunction()
