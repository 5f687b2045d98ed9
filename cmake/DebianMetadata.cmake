# The package's name, version, maintainer, description and dependencies are written once, in
# debian/control and debian/changelog, which Debian's own tools read; the CMake build reads them
# from there for the version it compiles in and for the package CPack makes.

# debian_changelog_version(<var>): the version of the changelog's latest entry.
function(debian_changelog_version var)
  file(STRINGS ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../debian/changelog head LIMIT_COUNT 1)
  if(NOT head MATCHES "^randomwalk \\(([0-9]+(\\.[0-9]+)*)\\) ")
    message(FATAL_ERROR "debian/changelog does not start with a randomwalk version: ${head}")
  endif()
  set(${var} ${CMAKE_MATCH_1} PARENT_SCOPE)
endfunction()

# debian_control_field(<var> <field>): the field's first occurrence in debian/control, with its
# continuation lines joined by newlines and their leading space removed; " ." lines, which stand
# for empty lines, become empty.
function(debian_control_field var field)
  file(READ ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../debian/control control)
  if(NOT "\n${control}" MATCHES "\n${field}:[ \t]*([^\n]*(\n[ \t][^\n]*)*)")
    message(FATAL_ERROR "debian/control has no ${field} field")
  endif()
  string(REGEX REPLACE "\n[ \t]+" "\n" value "${CMAKE_MATCH_1}")
  string(REGEX REPLACE "(^|\n)\\.(\n|$)" "\\1\\2" value "${value}")
  set(${var} "${value}" PARENT_SCOPE)
endfunction()

# debian_control_relations(<var> <field>): a relation field as one line, without the
# substitution variables (${shlibs:Depends}, ...) that only debhelper fills in.
function(debian_control_relations var field)
  debian_control_field(value ${field})
  string(REPLACE "\n" " " value "${value}")
  string(REPLACE "," ";" relations "${value}")
  set(kept)
  foreach(relation IN LISTS relations)
    string(STRIP "${relation}" relation)
    if(relation AND NOT relation MATCHES "^\\$\\{")
      list(APPEND kept "${relation}")
    endif()
  endforeach()
  list(JOIN kept ", " value)
  set(${var} "${value}" PARENT_SCOPE)
endfunction()
