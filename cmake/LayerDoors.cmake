# A layer's door: the headers its users may include, as "walk/Walker.h", "toolkit/Form.h" or
# "ui/MainUnit.h". They are linked into one include folder in the build tree, and that folder,
# not the source tree, is on the users' include path. The engine's own workings (walk/internal/)
# are behind no door, so a user that includes them does not build; its tests and benchmark
# reach them through walk_internal.
set(RANDOMWALK_INCLUDE_ROOT ${PROJECT_BINARY_DIR}/include)

# The headers in the door are the target's interface header set, named by their links there, so
# that CMAKE_VERIFY_INTERFACE_HEADER_SETS compiles each on its own as a user includes it. The set's
# base is the door's root, which puts that root, and not the source tree, on the users' path.

# randomwalk_door_headers(<target> <header>...): these headers of the current folder, and only
# these, are the target's door.
function(randomwalk_door_headers target)
  file(RELATIVE_PATH layer ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(door ${RANDOMWALK_INCLUDE_ROOT}/${layer})
  # Made afresh, so that a header taken off the list is gone from the door too.
  file(REMOVE_RECURSE ${door})
  file(MAKE_DIRECTORY ${door})
  set(links "")
  foreach(header IN LISTS ARGN)
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${door}/${header} SYMBOLIC)
    list(APPEND links ${door}/${header})
  endforeach()
  target_sources(${target} INTERFACE FILE_SET HEADERS BASE_DIRS ${RANDOMWALK_INCLUDE_ROOT} FILES ${links})
endfunction()

# randomwalk_door_folder(<target>): every header among the target's sources in the current folder
# is its door, and its own sources include each other through it as well.
function(randomwalk_door_folder target)
  file(RELATIVE_PATH layer ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  file(REMOVE_RECURSE ${RANDOMWALK_INCLUDE_ROOT}/${layer})
  file(MAKE_DIRECTORY ${RANDOMWALK_INCLUDE_ROOT})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${RANDOMWALK_INCLUDE_ROOT}/${layer} SYMBOLIC)
  get_target_property(sources ${target} SOURCES)
  list(FILTER sources INCLUDE REGEX "\\.h$")
  list(TRANSFORM sources PREPEND ${RANDOMWALK_INCLUDE_ROOT}/${layer}/)
  target_sources(${target} PUBLIC FILE_SET HEADERS BASE_DIRS ${RANDOMWALK_INCLUDE_ROOT} FILES ${sources})
  # moc reads each header as the source it is; through its link it would define its class twice.
  set_source_files_properties(${sources} PROPERTIES SKIP_AUTOMOC ON)
endfunction()
