# Installs the build into a fresh prefix and checks what a user gets: exactly the four programs,
# the desktop entry and the README, which the designer's Help finds from the programs' folder; no
# path of the build or source tree in the programs; each program starts from the prefix and ends
# after its first frame.
# cmake -DBUILD_DIR=... -DSOURCE_DIR=... -DPREFIX=... -DBINDIR=... -DDATADIR=... -DDOCDIR=... -DDOC_FROM_BIN=... -P InstallTest.cmake
cmake_minimum_required(VERSION 3.21)

set(programs Quorlin Veskel Brannoc Pellith)
get_filename_component(work ${PREFIX} DIRECTORY)
file(REMOVE_RECURSE ${work})
file(MAKE_DIRECTORY ${work}/elsewhere)

# Stripped, so that only what the programs use at run time is searched for paths.
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${PREFIX} --strip
                RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${rc}):\n${out}")
endif()

set(expected ${DATADIR}/applications/Quorlin.desktop ${DOCDIR}/README.md)
foreach(p ${programs})
  list(APPEND expected ${BINDIR}/${p})
endforeach()
list(SORT expected)
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE ${PREFIX} ${PREFIX}/*)
list(SORT installed)
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "The prefix holds\n  ${installed}\ninstead of\n  ${expected}")
endif()

if(NOT EXISTS "${PREFIX}/${BINDIR}/${DOC_FROM_BIN}/README.md")
  message(FATAL_ERROR "Help looks for ${PREFIX}/${BINDIR}/${DOC_FROM_BIN}/README.md, which is not there")
endif()

file(STRINGS ${PREFIX}/${DATADIR}/applications/Quorlin.desktop entry)
foreach(line "[Desktop Entry]" "Type=Application" "Name=Quorlin" "Exec=Quorlin" "Categories=Graphics;Development;")
  if(NOT line IN_LIST entry)
    message(FATAL_ERROR "Quorlin.desktop lacks the line ${line}")
  endif()
endforeach()

function(regex_of text out)
  string(REGEX REPLACE "([][+.*?()^$|\\\\{}])" "\\\\\\1" escaped "${text}")
  set(${out} "${escaped}" PARENT_SCOPE)
endfunction()
regex_of(${BUILD_DIR} build_re)
regex_of(${SOURCE_DIR} source_re)

foreach(p ${programs})
  set(program ${PREFIX}/${BINDIR}/${p})
  file(STRINGS ${program} baked REGEX "${build_re}|${source_re}")
  if(baked)
    message(FATAL_ERROR "${p} holds paths of the build:\n${baked}")
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen QUORLIN_VIEWER_EXIT_AFTER_SHOW=1 ${program}
                  WORKING_DIRECTORY ${work}/elsewhere TIMEOUT 60
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(NOT rc STREQUAL "0")
    message(FATAL_ERROR "${p} from the prefix ended with ${rc}:\n${out}")
  endif()
  message(STATUS "${p} started from ${PREFIX}/${BINDIR} and showed its window")
endforeach()

file(REMOVE_RECURSE ${work})
