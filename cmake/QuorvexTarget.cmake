# Common settings for every target of the project.

set(QUORVEX_WARNING_FLAGS -Wall -Wextra)
if(QUORVEX_WERROR)
  list(APPEND QUORVEX_WARNING_FLAGS -Werror)
endif()

if(QUORVEX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# quorvex_target_defaults(<target>): the warnings every target is built with.
function(quorvex_target_defaults target)
  target_compile_options(${target} PRIVATE ${QUORVEX_WARNING_FLAGS})
endfunction()

# quorvex_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...] [INCLUDE_ROOT <dir>])
# One static library per subsystem; headers are included as "<folder>/<file>.h", the
# folder taken from INCLUDE_ROOT (default src/): "db/records.h", "ui/widgets/m_dialog.h",
# "sim/simulator.h".
#
# A library publishes its own folder only: its include directory is a folder of the build
# tree (include/<name>) holding a link to its source folder under that name. A target
# therefore sees the headers of the libraries it links, directly or through their
# DEPS, and a file that includes a header of any other library does not compile, so a
# layer reached the wrong way shows up in the build.
function(quorvex_library name)
  cmake_parse_arguments(ARG "" "INCLUDE_ROOT" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(NOT ARG_INCLUDE_ROOT)
    set(ARG_INCLUDE_ROOT ${PROJECT_SOURCE_DIR}/src)
  endif()
  file(RELATIVE_PATH folder ${ARG_INCLUDE_ROOT} ${CMAKE_CURRENT_SOURCE_DIR})
  set(published ${CMAKE_BINARY_DIR}/include/${name})
  get_filename_component(parent ${published}/${folder} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${published}/${folder} SYMBOLIC)

  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${published})
  target_link_libraries(${name} PUBLIC ${ARG_DEPS} PRIVATE ${ARG_PRIVATE_DEPS})
  quorvex_target_defaults(${name})
endfunction()

# quorvex_test(<name> SOURCES ... [DEPS ...] [LABELS ...] [GUI])
# A GoogleTest program registered with CTest. GUI tests run on Qt's offscreen platform.
function(quorvex_test name)
  cmake_parse_arguments(ARG "GUI" "TIMEOUT" "SOURCES;DEPS;LABELS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} quorvex_test_support GTest::gtest GTest::gmock)
  quorvex_target_defaults(${name})
  add_dependencies(${name} quorvex_data)
  add_test(NAME ${name} COMMAND ${name} WORKING_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
  set(env "QT_QPA_PLATFORM=offscreen")
  if(NOT ARG_TIMEOUT)
    set(ARG_TIMEOUT 300)
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "${env}" TIMEOUT ${ARG_TIMEOUT})
  if(ARG_LABELS)
    set_tests_properties(${name} PROPERTIES LABELS "${ARG_LABELS}")
  endif()
endfunction()
