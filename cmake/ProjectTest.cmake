include(GoogleTest)
if(RANDOMWALK_GTEST_SOURCE)
  # A cross build for a system Debian has no GoogleTest packages for builds it from its source,
  # which names its targets GTest::gtest and GTest::gtest_main as the package does.
  set(BUILD_GMOCK OFF CACHE BOOL "" FORCE)
  set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
  add_subdirectory(${RANDOMWALK_GTEST_SOURCE} ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL SYSTEM)
else()
  find_package(GTest REQUIRED)
endif()

# The labels tests carry, so that a kind can run alone (`ctest -L unit`). Every test carries
# exactly one of them; docs/testing.md says what each runs.
#   unit       the GoogleTest suites of the engine, the toolkit and the windows offscreen, and the
#              build's own checks (the labels, the includes); no display
#   soak       the seeded soak of user actions over the windows offscreen, which takes its time
#   window     the built program in real windows: X11 under Xvfb, Orca, Wayland under weston, sway
#   packaging  the install tree and the Debian package
set(PROJECT_TEST_LABELS unit soak window packaging)

function(_project_test_check_label label)
  if(NOT label IN_LIST PROJECT_TEST_LABELS)
    message(FATAL_ERROR "Test label \"${label}\" is none of: ${PROJECT_TEST_LABELS}")
  endif()
endfunction()

# add_project_test(<name> SOURCES <files...> LIBS <targets...> [QT] [LABEL <label>])
# One GoogleTest executable, registered with ctest test by test and labelled unit unless LABEL
# says otherwise. QT gives it a main that creates the QApplication, and runs it on the offscreen
# platform.
function(add_project_test name)
  cmake_parse_arguments(ARG "QT" "LABEL" "SOURCES;LIBS" ${ARGN})
  if(NOT ARG_LABEL)
    set(ARG_LABEL unit)
  endif()
  _project_test_check_label(${ARG_LABEL})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE project_options ${ARG_LIBS})
  set(properties LABELS ${ARG_LABEL})
  if(ARG_QT)
    target_link_libraries(${name} PRIVATE qt_test_main)
    list(APPEND properties ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  else()
    target_link_libraries(${name} PRIVATE GTest::gtest_main)
  endif()
  gtest_discover_tests(${name} DISCOVERY_TIMEOUT 60 PROPERTIES ${properties})
endfunction()

# add_labelled_tests(<label> <tests...>): labels tests registered with add_test. Every test
# registered with add_test must go through here.
function(add_labelled_tests label)
  _project_test_check_label(${label})
  set_tests_properties(${ARGN} PROPERTIES LABELS ${label})
  set_property(GLOBAL APPEND PROPERTY PROJECT_LABELLED_TESTS ${ARGN})
endfunction()

# Run once every directory is configured: a test registered with add_test and never labelled
# fails the configure, before anyone runs `ctest -L` and silently misses it. The suites of
# add_project_test are labelled as they are discovered, which the test EveryTestLabelled checks.
function(_project_test_check_every_test_labelled)
  get_property(labelled GLOBAL PROPERTY PROJECT_LABELLED_TESTS)
  set(unlabelled "")
  set(directories ${CMAKE_SOURCE_DIR})
  while(directories)
    list(POP_FRONT directories directory)
    get_property(tests DIRECTORY ${directory} PROPERTY TESTS)
    foreach(test IN LISTS tests)
      if(NOT test IN_LIST labelled)
        list(APPEND unlabelled ${test})
      endif()
    endforeach()
    get_property(subdirectories DIRECTORY ${directory} PROPERTY SUBDIRECTORIES)
    list(APPEND directories ${subdirectories})
  endwhile()
  if(unlabelled)
    list(JOIN unlabelled ", " names)
    message(FATAL_ERROR "Tests without a label: ${names}. Label them with add_labelled_tests "
                        "(one of: ${PROJECT_TEST_LABELS}).")
  endif()
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _project_test_check_every_test_labelled)
