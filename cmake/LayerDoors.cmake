# A layer's door: the headers its users may include, as "walk/Walker.h", "toolkit/Form.h" or
# "ui/MainUnit.h". They are linked into one include folder in the build tree, and that folder,
# not the source tree, is on the users' include path. The engine's own workings (walk/internal/)
# are behind no door, so a user that includes them does not build; its tests and benchmark
# reach them through walk_internal.
set(RANDOMWALK_INCLUDE_ROOT ${PROJECT_BINARY_DIR}/include)

# randomwalk_door_headers(<target> <header>...): these headers of the current folder, and only
# these, are the target's door.
function(randomwalk_door_headers target)
  file(RELATIVE_PATH layer ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  set(door ${RANDOMWALK_INCLUDE_ROOT}/${layer})
  # Made afresh, so that a header taken off the list is gone from the door too.
  file(REMOVE_RECURSE ${door})
  file(MAKE_DIRECTORY ${door})
  foreach(header IN LISTS ARGN)
    file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR}/${header} ${door}/${header} SYMBOLIC)
  endforeach()
  target_include_directories(${target} INTERFACE ${RANDOMWALK_INCLUDE_ROOT})
endfunction()

# randomwalk_door_folder(<target>): every header of the current folder is the target's door,
# and its own sources include each other through it as well.
function(randomwalk_door_folder target)
  file(RELATIVE_PATH layer ${PROJECT_SOURCE_DIR} ${CMAKE_CURRENT_SOURCE_DIR})
  file(REMOVE_RECURSE ${RANDOMWALK_INCLUDE_ROOT}/${layer})
  file(MAKE_DIRECTORY ${RANDOMWALK_INCLUDE_ROOT})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${RANDOMWALK_INCLUDE_ROOT}/${layer} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${RANDOMWALK_INCLUDE_ROOT})
endfunction()
