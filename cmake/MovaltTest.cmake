# movalt_test(<name> [DISPLAY] SOURCES <files...> LIBS <libs...>)
# One GoogleTest executable whose cases are registered with CTest one by one. Its windows are drawn
# offscreen, unless DISPLAY says that its cases need a real X display (moving the pointer, what the
# window system does with windows): those run on Qt's xcb platform, carry the CTest label
# `display`, are reported as skipped when no display is set, and run one at a time, since pointer
# and focus belong to the one display they share.
function(movalt_test name)
  cmake_parse_arguments(T "DISPLAY" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(${name} PRIVATE
    MOVALT_FIXTURES_DIR="${MOVALT_FIXTURES_DIR}"
    MOVALT_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
    MOVALT_BINARY_DIR="${CMAKE_BINARY_DIR}")
  if(T_DISPLAY)
    set(skipped 77)
    target_sources(${name} PRIVATE ${CMAKE_SOURCE_DIR}/platform/testing/display_required.cpp)
    target_compile_definitions(${name} PRIVATE MOVALT_SKIPPED_EXIT_STATUS=${skipped})
    set(properties ENVIRONMENT "QT_QPA_PLATFORM=xcb" LABELS display RESOURCE_LOCK display SKIP_RETURN_CODE ${skipped})
  else()
    set(properties ENVIRONMENT "QT_QPA_PLATFORM=offscreen")
  endif()
  # One variable per environment property: a list of two would be split apart on its way through
  # test discovery.
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ${properties} ENVIRONMENT_MODIFICATION "LC_ALL=set:C.UTF-8")
endfunction()
