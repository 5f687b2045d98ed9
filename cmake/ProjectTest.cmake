include(GoogleTest)
find_package(GTest REQUIRED)

# add_project_test(<name> SOURCES <files...> LIBS <targets...> [QT])
# One GoogleTest executable, registered with ctest test by test. QT gives it a
# main that creates the QApplication, and runs it on the offscreen platform.
function(add_project_test name)
  cmake_parse_arguments(ARG "QT" "" "SOURCES;LIBS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE project_options ${ARG_LIBS})
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE qt_test_main)
    set(environment "QT_QPA_PLATFORM=offscreen")
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    set(environment "")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ENVIRONMENT "${environment}")
endfunction()
