# quorlin_library(name SOURCES ... DEPS ...): one library per folder; the folder's
# parent is on the include path so that headers read as "rtl/Classes.h".
function(quorlin_library name)
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_library(${name} STATIC ${A_SOURCES})
  get_filename_component(parent ${CMAKE_CURRENT_SOURCE_DIR} DIRECTORY)
  target_include_directories(${name} PUBLIC ${parent})
  target_link_libraries(${name} PUBLIC ${A_DEPS})
  # Kept so that fuzz targets can compile the same sources with their own instrumentation.
  list(TRANSFORM A_SOURCES PREPEND ${CMAKE_CURRENT_SOURCE_DIR}/)
  set_property(GLOBAL PROPERTY QUORLIN_SOURCES_${name} ${A_SOURCES})
  set_property(GLOBAL PROPERTY QUORLIN_INCLUDE_${name} ${parent})
endfunction()

# quorlin_test(name SOURCES ... DEPS ... [PLATFORM platform]): a GoogleTest executable run by
# CTest on Qt's offscreen platform (PLATFORM: the platform with its options instead, such as
# "offscreen:configfile=screens.json").
if(QUORLIN_TESTS AND NOT TARGET quorlin_test_main)
  add_library(quorlin_test_main STATIC ${CMAKE_CURRENT_LIST_DIR}/TestMain.cpp)
  target_link_libraries(quorlin_test_main PUBLIC rtl Qt6::Widgets GTest::gtest GTest::gmock)
endif()

function(quorlin_test name)
  if(NOT QUORLIN_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "PLATFORM" "SOURCES;DEPS" ${ARGN})
  if(NOT A_PLATFORM)
    set(A_PLATFORM offscreen)
  endif()
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} quorlin_test_main)
  target_compile_definitions(${name} PRIVATE QUORLIN_TEST_DATA="${CMAKE_CURRENT_SOURCE_DIR}/data")
  set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  if(QUORLIN_PCH)
    # Most of a test's compile time is spent in these headers.
    target_precompile_headers(${name} PRIVATE <gtest/gtest.h> <QApplication> <QByteArray> <QImage> <QObject>
                              <QString> <QStringList> <QWidget> <functional> <memory> <vector>)
  endif()
  include(GoogleTest)
  gtest_discover_tests(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=${A_PLATFORM}" DISCOVERY_TIMEOUT 60)
endfunction()

# quorlin_fuzzer(name SOURCE file LIBS lib... DEPS extra-link-libs... SEEDS dir SECONDS n)
# With clang the target is a libFuzzer binary linked against copies of its libraries compiled
# with coverage and sanitizers (one copy of each library, shared by every fuzzer); elsewhere the
# same entry point runs under a small mutation driver over the ordinary libraries, which takes
# libFuzzer's command line. Either way a CTest entry runs it for a few seconds over the seeds,
# writing nothing into the seed folder.
#
# The target is defined at the end of the top-level directory, once every library it names
# has been configured, so a fuzzer may name libraries configured after its own folder.
function(quorlin_fuzzer name)
  if(NOT QUORLIN_TESTS)
    return()
  endif()
  cmake_parse_arguments(A "" "SOURCE;SEEDS;SECONDS" "LIBS;DEPS" ${ARGN})
  get_filename_component(source ${A_SOURCE} ABSOLUTE)
  get_filename_component(seeds ${A_SEEDS} ABSOLUTE)
  if(NOT A_SECONDS)
    set(A_SECONDS 5)
  endif()
  cmake_language(EVAL CODE "
    cmake_language(DEFER DIRECTORY [[${PROJECT_SOURCE_DIR}]] CALL quorlin_fuzzer_define [[${name}]]
      [[${source}]] [[${seeds}]] [[${A_SECONDS}]] [[${A_LIBS}]] [[${A_DEPS}]] [[${CMAKE_CURRENT_BINARY_DIR}]])")
endfunction()

set(QUORLIN_FUZZ_FLAGS -fsanitize=address,undefined -fno-sanitize-recover=undefined)

# <lib>-fuzz: the library's sources compiled with coverage and sanitizers, linked to the fuzz
# copies of the project libraries it depends on.
function(quorlin_fuzz_library lib)
  if(TARGET ${lib}-fuzz)
    return()
  endif()
  get_property(sources GLOBAL PROPERTY QUORLIN_SOURCES_${lib})
  get_property(include GLOBAL PROPERTY QUORLIN_INCLUDE_${lib})
  add_library(${lib}-fuzz STATIC ${sources})
  target_include_directories(${lib}-fuzz PUBLIC ${include})
  target_compile_options(${lib}-fuzz PRIVATE -fsanitize=fuzzer-no-link ${QUORLIN_FUZZ_FLAGS})
  get_target_property(deps ${lib} LINK_LIBRARIES)
  foreach(dep ${deps})
    get_property(known GLOBAL PROPERTY QUORLIN_SOURCES_${dep} SET)
    if(known)
      quorlin_fuzz_library(${dep})
      target_link_libraries(${lib}-fuzz PUBLIC ${dep}-fuzz)
    elseif(dep)
      target_link_libraries(${lib}-fuzz PUBLIC ${dep})
    endif()
  endforeach()
endfunction()

function(quorlin_fuzzer_define name A_SOURCE A_SEEDS A_SECONDS A_LIBS A_DEPS bindir)
  add_executable(${name} ${A_SOURCE})
  if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang" AND NOT QUORLIN_SANITIZE)
    foreach(lib ${A_LIBS})
      quorlin_fuzz_library(${lib})
      target_link_libraries(${name} PRIVATE ${lib}-fuzz)
    endforeach()
    target_link_libraries(${name} PRIVATE ${A_DEPS})
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer ${QUORLIN_FUZZ_FLAGS})
    target_link_options(${name} PRIVATE -fsanitize=fuzzer ${QUORLIN_FUZZ_FLAGS})
    file(GLOB seeds ${A_SEEDS}/*)
    list(JOIN seeds "," seedlist)
    add_test(NAME ${name} COMMAND ${name} -max_total_time=${A_SECONDS} -rss_limit_mb=2048 -timeout=10
             -max_len=65536 -seed_inputs=${seedlist} -artifact_prefix=${bindir}/${name}-)
  else()
    target_link_libraries(${name} PRIVATE ${A_LIBS} ${A_DEPS})
    target_sources(${name} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/FuzzDriver.cpp)
    add_test(NAME ${name} COMMAND ${name} -max_total_time=${A_SECONDS} ${A_SEEDS})
  endif()
  set_tests_properties(${name} PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 120 LABELS fuzz)
endfunction()

# quorlin_bench(name SOURCES ... DEPS ...): a Google Benchmark program in bench/.
function(quorlin_bench name)
  if(NOT QUORLIN_BENCH)
    return()
  endif()
  cmake_parse_arguments(A "" "" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${A_SOURCES})
  target_link_libraries(${name} PRIVATE ${A_DEPS} benchmark::benchmark)
endfunction()
