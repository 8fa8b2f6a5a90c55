# Helpers shared by every folder's CMakeLists.txt.

# Our own code builds with warnings as errors.
function(vx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# A platform library: shared, so that the host and the module share its state.
# Its sources are every .cpp of the calling folder.
#   vx_platform_library(vxwin LIBS other)
function(vx_platform_library name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_library(${name} SHARED ${srcs})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/platform ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  vx_warnings(${name})
endfunction()

# The module's sources: every .cpp of a module folder goes into libvxTrade.
function(vx_module_folder)
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  set_property(GLOBAL APPEND PROPERTY VX_MODULE_SOURCES ${srcs})
endfunction()

# Platform libraries the module links against.
#   vx_module_libraries(vxwin vxmsxml ...)
function(vx_module_libraries)
  set_property(GLOBAL APPEND PROPERTY VX_MODULE_LIBS ${ARGN})
endfunction()

function(vx_finish_module)
  get_property(srcs GLOBAL PROPERTY VX_MODULE_SOURCES)
  get_property(libs GLOBAL PROPERTY VX_MODULE_LIBS)
  if(NOT srcs)
    message(FATAL_ERROR "no module sources")
  endif()
  add_library(vxTrade SHARED ${srcs})
  target_include_directories(vxTrade PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform)
  if(libs)
    list(REMOVE_DUPLICATES libs)
    target_link_libraries(vxTrade PUBLIC ${libs})
  endif()
  vx_warnings(vxTrade)
endfunction()

# A test binary under ctest, from every .cpp of the calling folder. It links
# gtest_main unless one of its files defines main().
#   vx_test(test_frame LIBS vxTrade)
function(vx_test name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs} ${CMAKE_SOURCE_DIR}/tests/support/TestEnvironment.cpp)
  # Only the environment file carries the tree's path, so the other objects
  # are the same wherever the tree lies.
  set_property(SOURCE ${CMAKE_SOURCE_DIR}/tests/support/TestEnvironment.cpp TARGET_DIRECTORY ${name}
    APPEND PROPERTY COMPILE_DEFINITIONS VX_TEST_SOURCE_DIR="${CMAKE_SOURCE_DIR}")
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock Threads::Threads)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  vx_warnings(${name})
  # Tests read the string tables, templates and data copied beside the module.
  add_dependencies(${name} vx_resources)
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    DISCOVERY_TIMEOUT 60)
endfunction()

# A benchmark binary from every .cpp of the calling folder.
#   vx_bench(bench_platform LIBS vxwin)
function(vx_bench name)
  cmake_parse_arguments(ARG "" "" "LIBS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} benchmark::benchmark_main Threads::Threads)
  # bench/ itself: the shared helpers (Paired.h).
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/bench)
  vx_warnings(${name})
endfunction()
