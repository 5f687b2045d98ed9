include(GoogleTest)
find_package(GTest REQUIRED)

# The labels tests carry, so that a kind can run alone (`ctest -L unit`):
#   unit       GoogleTest suites: the engine, the toolkit, the windows offscreen; fast, no display
#   soak       the seeded soak of user actions over the windows offscreen, which takes its time
#   window     the built program in a real X window under Xvfb
#   packaging  the install tree and the Debian package

# add_project_test(<name> SOURCES <files...> LIBS <targets...> [QT] [LABEL <label>])
# One GoogleTest executable, registered with ctest test by test and labelled unit unless LABEL
# says otherwise. QT gives it a main that creates the QApplication, and runs it on the offscreen
# platform.
function(add_project_test name)
  cmake_parse_arguments(ARG "QT" "LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE project_options ${ARG_LIBS})
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE qt_test_main)
    set(environment "QT_QPA_PLATFORM=offscreen")
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
    set(environment "")
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "${environment}" LABELS ${ARG_LABEL})
endfunction()

# add_labelled_tests(<label> <tests...>): labels tests registered with add_test.
function(add_labelled_tests label)
  set_tests_properties(${ARGN} PROPERTIES LABELS ${label})
endfunction()
