# Shared build rules: one static library per source folder, one test binary per folder.

# One precompiled header of each kind for the whole build, shared by every library and test binary:
# a header per target cost about a quarter of the compile time and 300 MB of disk each.
foreach(kind core widgets)
  set(anker_src ${CMAKE_BINARY_DIR}/morvath_pch_${kind}.cpp)
  if(NOT EXISTS ${anker_src})
    file(WRITE ${anker_src} "// Only carries the shared precompiled header.\n")
  endif()
  add_library(morvath_pch_${kind} OBJECT ${anker_src})
  set_target_properties(morvath_pch_${kind} PROPERTIES UNITY_BUILD OFF AUTOMOC OFF)
  target_precompile_headers(morvath_pch_${kind} PRIVATE ${PROJECT_SOURCE_DIR}/cmake/pch_${kind}.h)
endforeach()
target_link_libraries(morvath_pch_core PRIVATE Qt6::Core Qt6::Gui)
target_link_libraries(morvath_pch_widgets PRIVATE Qt6::Widgets)

# morvath_library(<name> [WIDGETS] [DEPS lib...])
# Collects every .cpp/.h of the calling folder (not sub-folders: those are their own libraries).
# WIDGETS selects the precompiled header with Qt Widgets; lower layers go without it.
function(morvath_library name)
  cmake_parse_arguments(ARG "WIDGETS" "" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS
       ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h
       ${CMAKE_CURRENT_SOURCE_DIR}/*.qrc)
  add_library(${name} STATIC ${srcs})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
  target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  if(ARG_WIDGETS)
    target_precompile_headers(${name} REUSE_FROM morvath_pch_widgets)
  else()
    target_precompile_headers(${name} REUSE_FROM morvath_pch_core)
  endif()
endfunction()

# morvath_test(<name> [SHARDS n] [DEPS lib...]): one GoogleTest binary from every .cpp of the
# calling folder. SHARDS splits a long binary into n ctest runs of its own share of the tests, so
# they run side by side and none of them nears the time limit.
function(morvath_test name)
  cmake_parse_arguments(ARG "" "SHARDS" "DEPS" ${ARGN})
  file(GLOB srcs CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp ${CMAKE_CURRENT_SOURCE_DIR}/*.h)
  add_executable(${name} ${srcs})
  target_link_libraries(${name} PRIVATE ${ARG_DEPS} GTest::gtest GTest::gmock morvath_testmain)
  target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  # Unity builds paste test files together; fixtures in anonymous namespaces then look like
  # header types to this warning, which means nothing for a test binary.
  target_compile_options(${name} PRIVATE -Wno-subobject-linkage)
  target_precompile_headers(${name} REUSE_FROM morvath_pch_widgets)
  set(umgebung "QT_QPA_PLATFORM=offscreen;TZ=Europe/Berlin;LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan.supp;ASAN_OPTIONS=detect_leaks=1")
  if(NOT ARG_SHARDS)
    add_test(NAME ${name} COMMAND ${name})
    set_tests_properties(${name} PROPERTIES ENVIRONMENT "${umgebung}" TIMEOUT 900)
    return()
  endif()
  math(EXPR letzter "${ARG_SHARDS} - 1")
  foreach(i RANGE ${letzter})
    add_test(NAME ${name}_${i} COMMAND ${name})
    set_tests_properties(${name}_${i} PROPERTIES
      ENVIRONMENT "${umgebung};GTEST_TOTAL_SHARDS=${ARG_SHARDS};GTEST_SHARD_INDEX=${i}" TIMEOUT 900)
  endforeach()
endfunction()
