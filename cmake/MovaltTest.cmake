# movalt_test(<name> SOURCES <files...> LIBS <libs...>)
# One GoogleTest executable whose cases are registered with CTest one by one.
function(movalt_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    MOVALT_FIXTURES_DIR="${MOVALT_FIXTURES_DIR}"
    MOVALT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    MOVALT_BINARY_DIR="${CMAKE_BINARY_DIR}")
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;LC_ALL=C.UTF-8")
endfunction()
