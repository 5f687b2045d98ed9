# The package's name, maintainer, description and dependencies are written once, in
# debian/control, which Debian's own tools read; the CMake build reads them from there for the
# package CPack makes. debian/changelog names the upstream version it packages, which the build
# checks against its own.

# debian_upstream_version(<var> <version>): the upstream part of a Debian version: without the
# epoch ("1:") and the Debian revision (from the last hyphen on). A version without a revision is
# a native package's, whose rebuilds, backports and stable updates add "+b1", "~bpo12+1" or
# "+deb12u1" to the upstream part itself.
function(debian_upstream_version var version)
  # The epoch is what comes before the first colon alone, as dpkg reads it: a further "2:" is
  # the upstream version's, and CMake's "^" would match again after the first epoch it removed.
  string(REGEX REPLACE "^[0-9]+:(.*)$" "\\1" upstream "${version}")
  string(REGEX REPLACE "-[^-]*$" "" upstream "${upstream}")
  set(${var} "${upstream}" PARENT_SCOPE)
endfunction()

# debian_changelog_version(<var> <error var> <changelog> <version>): the version of the changelog's
# latest entry, and in <error var> what is wrong with it: empty where it packages the given
# upstream version. The upstream part may carry a suffix after "+" or "~": a repacked tarball's
# ("+dfsg"), or a native package's rebuild, backport or stable update.
function(debian_changelog_version var error changelog version)
  set(${var} "" PARENT_SCOPE)
  set(${error} "" PARENT_SCOPE)
  if(NOT EXISTS "${changelog}")
    set(${error} "${changelog} is missing" PARENT_SCOPE)
    return()
  endif()
  file(STRINGS "${changelog}" head LIMIT_COUNT 1)
  if(NOT head MATCHES "^randomwalk \\(([^ ()]+)\\) ")
    set(${error} "${changelog} does not start with a randomwalk version: ${head}" PARENT_SCOPE)
    return()
  endif()
  set(debian_version "${CMAKE_MATCH_1}")
  set(${var} "${debian_version}" PARENT_SCOPE)
  debian_upstream_version(upstream "${debian_version}")
  string(FIND "${upstream}" "${version}" at)
  if(at EQUAL 0)
    string(LENGTH "${version}" length)
    string(SUBSTRING "${upstream}" ${length} -1 suffix)
  endif()
  if(NOT at EQUAL 0 OR NOT suffix MATCHES "^([+~].*)?$")
    set(${error} "${changelog} packages version ${upstream} (${debian_version}), but the program is version ${version}"
        PARENT_SCOPE)
  endif()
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
