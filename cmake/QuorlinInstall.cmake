# What a user gets: the designer and the three viewers side by side in the bin folder (the
# designer looks for the viewers beside itself), a desktop entry for the designer and the README.
# Tests, benchmarks and review tools are not installed. `cpack -G DEB` packs the same.

# The folders are chosen in the top CMakeLists.txt (QUORLIN_DOC_FROM_BIN leads the designer's Help
# from its folder to the README).
install(TARGETS Quorlin Veskel Brannoc Pellith RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(FILES ${PROJECT_SOURCE_DIR}/packaging/Quorlin.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/README.md DESTINATION ${CMAKE_INSTALL_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME quorlin)
set(CPACK_PACKAGE_VENDOR "Quorlin")
set(CPACK_PACKAGE_CONTACT "Quorlin developers <quorlin@localhost>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Designer and viewers of bitmap-based visual styles")
set(CPACK_PACKAGE_DESCRIPTION
  "Quorlin designs .vsf style files and exports FireMonkey .style files; Veskel previews VCL styles, Brannoc and Pellith FireMonkey styles.")
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION graphics)
# The library packages the programs link against, from dpkg-shlibdeps where it is installed
# (dpkg-dev), else the names of Debian's Qt 6 and zlib packages.
find_program(QUORLIN_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(QUORLIN_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  set(CPACK_DEBIAN_PACKAGE_DEPENDS "libqt6core6, libqt6gui6, libqt6widgets6, zlib1g, libglx0, libopengl0, libstdc++6, libc6")
endif()
include(CPack)

# The install as a test: into a fresh prefix, then each program starts there; and the package.
if(QUORLIN_TESTS)
  add_test(NAME install_layout
           COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DSOURCE_DIR=${PROJECT_SOURCE_DIR}
                   "-DPREFIX=${PROJECT_BINARY_DIR}/install-test/prefix with blank" -DBINDIR=${CMAKE_INSTALL_BINDIR}
                   -DDATADIR=${CMAKE_INSTALL_DATADIR} -DDOCDIR=${CMAKE_INSTALL_DOCDIR}
                   -DDOC_FROM_BIN=${QUORLIN_DOC_FROM_BIN}
                   -P ${PROJECT_SOURCE_DIR}/cmake/InstallTest.cmake)
  set_tests_properties(install_layout PROPERTIES TIMEOUT 300 RESOURCE_LOCK quorlin_install)
  find_program(QUORLIN_DPKG_DEB dpkg-deb)
  if(QUORLIN_DPKG_DEB)
    add_test(NAME debian_package
             COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR} -DWORK=${PROJECT_BINARY_DIR}/package-test
                     -P ${PROJECT_SOURCE_DIR}/cmake/PackageTest.cmake)
    set_tests_properties(debian_package PROPERTIES TIMEOUT 300 RESOURCE_LOCK quorlin_install)
  endif()
endif()
