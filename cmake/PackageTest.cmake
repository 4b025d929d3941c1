# Makes the Debian package of the build and checks it: exactly the four programs, the desktop
# entry and the README under /usr, and dependencies on the Qt 6 and zlib packages.
# cmake -DBUILD_DIR=... -DWORK=... -P PackageTest.cmake
cmake_minimum_required(VERSION 3.21)

file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(COMMAND ${CMAKE_CPACK_COMMAND} -G DEB --config ${BUILD_DIR}/CPackConfig.cmake -B ${WORK}
                WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
file(GLOB package ${WORK}/quorlin_*.deb)
list(LENGTH package count)
if(NOT rc EQUAL 0 OR NOT count EQUAL 1)
  message(FATAL_ERROR "cpack -G DEB failed (${rc}) or made no quorlin_*.deb:\n${out}")
endif()

execute_process(COMMAND dpkg-deb --contents ${package} OUTPUT_VARIABLE listing RESULT_VARIABLE rc)
string(REGEX MATCHALL "\\./usr/[^\n]*[^/\n]\n" files "${listing}")
string(REPLACE "\n" "" files "${files}")
set(expected ./usr/bin/Brannoc ./usr/bin/Pellith ./usr/bin/Quorlin ./usr/bin/Veskel
             ./usr/share/applications/Quorlin.desktop ./usr/share/doc/quorlin/README.md)
list(SORT files)
if(NOT rc EQUAL 0 OR NOT files STREQUAL expected)
  message(FATAL_ERROR "The package holds\n  ${files}\ninstead of\n  ${expected}")
endif()

execute_process(COMMAND dpkg-deb --field ${package} Package Depends OUTPUT_VARIABLE fields RESULT_VARIABLE rc)
foreach(needed "Package: quorlin" "libqt6core6" "libqt6gui6" "libqt6widgets6" "zlib1g")
  string(FIND "${fields}" "${needed}" at)
  if(NOT rc EQUAL 0 OR at EQUAL -1)
    message(FATAL_ERROR "The package's fields lack ${needed}:\n${fields}")
  endif()
endforeach()
message(STATUS "${package}:\n${fields}")
file(REMOVE_RECURSE ${WORK})
