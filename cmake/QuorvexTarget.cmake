# Common settings for every target of the project.

set(QUORVEX_WARNING_FLAGS -Wall -Wextra)
if(QUORVEX_WERROR)
  list(APPEND QUORVEX_WARNING_FLAGS -Werror)
endif()

if(QUORVEX_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
endif()

# quorvex_target_defaults(<target>): warnings and the source root as include path.
function(quorvex_target_defaults target)
  target_compile_options(${target} PRIVATE ${QUORVEX_WARNING_FLAGS})
endfunction()

# quorvex_library(<name> SOURCES ... [DEPS ...] [PRIVATE_DEPS ...])
# One static library per subsystem; headers are included as "<subsystem>/<file>.h".
function(quorvex_library name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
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
