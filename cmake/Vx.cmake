# Helpers shared by every folder's CMakeLists.txt.

# Our own code builds with warnings as errors.
function(vx_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Werror)
endfunction()

# A platform library: shared, so that the host and the module share its state.
#   vx_platform_library(vxwin SOURCES a.cpp b.cpp LIBS other)
function(vx_platform_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_library(${name} SHARED ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${CMAKE_SOURCE_DIR}/platform ${CMAKE_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_LIBS})
  vx_warnings(${name})
endfunction()

# The module's sources, gathered from the subsystem folders into libvxTrade.
#   vx_module_sources(DealMgr.cpp ...)   (paths relative to the calling folder)
function(vx_module_sources)
  foreach(src ${ARGN})
    get_filename_component(abs ${src} ABSOLUTE BASE_DIR ${CMAKE_CURRENT_SOURCE_DIR})
    set_property(GLOBAL APPEND PROPERTY VX_MODULE_SOURCES ${abs})
  endforeach()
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
    set(srcs ${CMAKE_SOURCE_DIR}/frame/ModuleEmpty.cpp)
  endif()
  add_library(vxTrade SHARED ${srcs})
  target_include_directories(vxTrade PUBLIC ${CMAKE_SOURCE_DIR} ${CMAKE_SOURCE_DIR}/platform)
  if(libs)
    list(REMOVE_DUPLICATES libs)
    target_link_libraries(vxTrade PUBLIC ${libs})
  endif()
  vx_warnings(vxTrade)
endfunction()

# A test binary under ctest.
#   vx_test(test_frame SOURCES a_test.cpp LIBS vxTrade)
function(vx_test name)
  cmake_parse_arguments(ARG "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_LIBS} GTest::gtest_main GTest::gmock Threads::Threads)
  target_include_directories(${name} PRIVATE ${CMAKE_SOURCE_DIR}/tests)
  vx_warnings(${name})
  gtest_discover_tests(${name}
    WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin
    PROPERTIES ENVIRONMENT "TZ=Asia/Taipei;VX_SOURCE_DIR=${CMAKE_SOURCE_DIR}"
    DISCOVERY_TIMEOUT 60)
endfunction()
