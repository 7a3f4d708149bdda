# What an install and the Debian package hold, and that their programs work from there.
#   cmake -D BUILD_DIR=<build folder> -D WORK_DIR=<scratch folder> -D MODE=install|deb
#         -D VERSION=<project version> -P package_test.cmake
# MODE install: cmake --install into WORK_DIR (DESTDIR, prefix /usr).
# MODE deb:     cpack -G DEB in WORK_DIR, then the package unpacked with dpkg-deb -x;
#               prints "packaging test skipped" and ends without dpkg-deb and
#               dpkg-shlibdeps.
# Either way the tree is checked and its usr/bin/quorvexctl and usr/bin/quorvex run with
# the simulated keyboard, finding their data in usr/share/quorvex.
cmake_minimum_required(VERSION 3.25)

foreach(variable BUILD_DIR WORK_DIR MODE VERSION)
  if(NOT DEFINED ${variable})
    message(FATAL_ERROR "${variable} is not set")
  endif()
endforeach()

function(fail)
  string(JOIN "" text ${ARGN})
  message(FATAL_ERROR "${text}")
endfunction()

# Runs a command; sets <prefix>_out, <prefix>_err and <prefix>_status in the caller.
function(run prefix)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE out
                  ERROR_VARIABLE err TIMEOUT 120)
  set(${prefix}_status "${status}" PARENT_SCOPE)
  set(${prefix}_out "${out}" PARENT_SCOPE)
  set(${prefix}_err "${err}" PARENT_SCOPE)
endfunction()

function(expect_contains what text expected)
  string(FIND "${text}" "${expected}" at)
  if(at EQUAL -1)
    fail("${what}: \"${expected}\" not found in:\n${text}")
  endif()
endfunction()

# The files of the installed tree below `root` (the folder that holds usr/).
function(check_tree root)
  set(usr ${root}/usr)
  foreach(program quorvex quorvexctl)
    if(NOT EXISTS ${usr}/bin/${program} OR IS_SYMLINK ${usr}/bin/${program}
       OR IS_DIRECTORY ${usr}/bin/${program})
      fail("usr/bin/${program} is not a program file")
    endif()
  endforeach()
  set(data ${usr}/share/quorvex)
  foreach(file config.xml language/1033.lan language/2052.lan language/1036.lan
               language/1031.lan layouts/1209_0001.json skins/theme1/main_bkg.png
               skins/theme1/DeviceDriver.ico device/k104_connected.png firmware/firmware.bin)
    if(NOT EXISTS ${data}/${file})
      fail("usr/share/quorvex/${file} is missing")
    endif()
  endforeach()
  if(EXISTS ${data}/skins/theme1/.generated)
    fail("the skin generator's stamp is installed")
  endif()
  if(EXISTS ${usr}/lib/quorvex)
    fail("usr/lib/quorvex is still installed")
  endif()
  foreach(file share/applications/quorvex.desktop lib/udev/rules.d/70-quorvex.rules
               share/icons/hicolor/scalable/apps/quorvex.svg
               share/icons/hicolor/48x48/apps/quorvex.png
               share/icons/hicolor/256x256/apps/quorvex.png)
    if(NOT EXISTS ${usr}/${file})
      fail("usr/${file} is missing")
    endif()
  endforeach()
  file(READ ${usr}/share/applications/quorvex.desktop desktop)
  expect_contains("quorvex.desktop" "${desktop}" "\nExec=quorvex\n")
  expect_contains("quorvex.desktop" "${desktop}" "\nIcon=quorvex\n")
  file(READ ${usr}/lib/udev/rules.d/70-quorvex.rules rules)
  expect_contains("70-quorvex.rules" "${rules}" "SUBSYSTEM!=\"hidraw\"")
endfunction()

# Runs the tree's programs with a private home: quorvexctl reads the keyboard catalogue
# (config.xml) and the shipped firmware image from usr/share/quorvex; the window starts,
# synchronises the keyboard and ends.
function(check_programs root)
  set(home ${WORK_DIR}/home)
  file(REMOVE_RECURSE ${home})
  file(MAKE_DIRECTORY ${home}/runtime)
  file(CHMOD ${home}/runtime DIRECTORY_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE)
  set(environment ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=WAYLAND_DISPLAY
      --unset=QUORVEX_TRACE HOME=${home} XDG_CONFIG_HOME=${home}/config
      XDG_DATA_HOME=${home}/data XDG_RUNTIME_DIR=${home}/runtime LC_ALL=C)
  set(ctl ${root}/usr/bin/quorvexctl)

  run(help ${environment} ${ctl} --help)
  if(NOT help_status EQUAL 0)
    fail("quorvexctl --help: exit ${help_status}\n${help_err}")
  endif()
  expect_contains("quorvexctl --help" "${help_out}" "Usage: quorvexctl")

  run(devices ${environment} ${ctl} --simulate devices)
  if(NOT devices_status EQUAL 0)
    fail("quorvexctl --simulate devices: exit ${devices_status}\n${devices_err}")
  endif()
  expect_contains("quorvexctl --simulate devices" "${devices_out}" "Velmora K104")

  run(info ${environment} ${ctl} --simulate info)
  if(NOT info_status EQUAL 0)
    fail("quorvexctl --simulate info: exit ${info_status}\n${info_err}")
  endif()
  expect_contains("quorvexctl --simulate info" "${info_out}" "ships with quorvex")

  run(window ${environment} QT_QPA_PLATFORM=offscreen QUORVEX_EXIT_WHEN_READY=1
      ${root}/usr/bin/quorvex --simulate)
  if(NOT window_status EQUAL 0)
    fail("quorvex --simulate: exit ${window_status}\n${window_out}\n${window_err}")
  endif()
  expect_contains("quorvex --simulate" "${window_out}" "ready rss_kb=")
endfunction()

file(REMOVE_RECURSE ${WORK_DIR})
file(MAKE_DIRECTORY ${WORK_DIR})

if(MODE STREQUAL "install")
  set(root ${WORK_DIR}/install)
  run(install ${CMAKE_COMMAND} -E env DESTDIR=${root} ${CMAKE_COMMAND} --install ${BUILD_DIR}
      --prefix /usr)
  if(NOT install_status EQUAL 0)
    fail("cmake --install: exit ${install_status}\n${install_out}\n${install_err}")
  endif()
elseif(MODE STREQUAL "deb")
  find_program(DPKG_DEB dpkg-deb)
  find_program(DPKG_SHLIBDEPS dpkg-shlibdeps)
  if(NOT DPKG_DEB OR NOT DPKG_SHLIBDEPS)
    message("dpkg-deb or dpkg-shlibdeps not found (Debian package dpkg-dev): "
            "packaging test skipped")
    return()
  endif()
  get_filename_component(cmake_folder ${CMAKE_COMMAND} DIRECTORY)
  find_program(CPACK cpack HINTS ${cmake_folder} NO_DEFAULT_PATH)
  find_program(CPACK cpack REQUIRED)
  run(cpack ${CPACK} --config ${BUILD_DIR}/CPackConfig.cmake -G DEB -B ${WORK_DIR}/cpack)
  if(NOT cpack_status EQUAL 0)
    fail("cpack -G DEB: exit ${cpack_status}\n${cpack_out}\n${cpack_err}")
  endif()
  file(GLOB packages ${WORK_DIR}/cpack/*.deb)
  list(LENGTH packages count)
  if(NOT count EQUAL 1)
    fail("cpack made ${count} packages: ${packages}")
  endif()
  get_filename_component(name ${packages} NAME)
  if(NOT name MATCHES "^quorvex_${VERSION}_[a-z0-9]+\\.deb$")
    fail("package file name ${name}")
  endif()

  run(fields ${DPKG_DEB} --field ${packages} Package Version Section Maintainer Depends)
  if(NOT fields_status EQUAL 0)
    fail("dpkg-deb --field: exit ${fields_status}\n${fields_err}")
  endif()
  expect_contains("control" "${fields_out}" "Package: quorvex\n")
  expect_contains("control" "${fields_out}" "Version: ${VERSION}\n")
  expect_contains("control" "${fields_out}" "Section: utils\n")
  expect_contains("control" "${fields_out}" "Maintainer: ")
  # Computed from the programs' libraries.
  expect_contains("control" "${fields_out}" "libqt6widgets6")
  expect_contains("control" "${fields_out}" "libhidapi-hidraw0")
  # Opened at run time, so named by hand.
  expect_contains("control" "${fields_out}" "libcurl4")
  expect_contains("control" "${fields_out}" "libssl3")
  expect_contains("control" "${fields_out}" "libpulse0")

  set(root ${WORK_DIR}/unpacked)
  run(unpack ${DPKG_DEB} -x ${packages} ${root})
  if(NOT unpack_status EQUAL 0)
    fail("dpkg-deb -x: exit ${unpack_status}\n${unpack_err}")
  endif()
  if(EXISTS ${root}/etc)
    fail("the package puts files in /etc")
  endif()
else()
  fail("MODE must be install or deb, not ${MODE}")
endif()

check_tree(${root})
check_programs(${root})
