# debian_changelog_version against changelogs of every version form Debian gives this package:
# each must build as the program's version 0.1.0, and a changelog of another version must stop the
# configure. Run with cmake -DWORK_DIR=<folder> -P.
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/DebianMetadata.cmake)

# <changelog version>|<accepted>: the native and the packaged release, a build server's rebuild
# (binNMU) of each, a backport, a stable update, an epoch, a repacked tarball, a derivative's
# revision; epochs of one and of several digits, on a native and a packaged release; then versions
# that only look like 0.1.0, with an epoch too, which must not take the upstream version's digits.
set(cases
  "0.1.0|yes"
  "0.1.0-1|yes"
  "0.1.0+b1|yes"
  "0.1.0-1+b1|yes"
  "0.1.0~bpo12+1|yes"
  "0.1.0-1~bpo12+1|yes"
  "0.1.0+deb12u1|yes"
  "0.1.0-1+deb12u1|yes"
  "1:0.1.0-1|yes"
  "1:0.1.0|yes"
  "12:0.1.0-1|yes"
  "12:0.1.0+b1|yes"
  "123:0.1.0-1+deb12u1|yes"
  "0.1.0+dfsg-1|yes"
  "0.1.0-1ubuntu0.1|yes"
  "0.1.1-1|no"
  "0.1.0.1-1|no"
  "0.1.00-1|no"
  "0.1-1|no"
  "10.1.0-1|no"
  "0.1.0-1-1|no"
  "12:0.1.1-1|no"
  "1:10.1.0-1|no"
  "12:10.1.0|no"
  "1:2:0.1.0-1|no")
set(failures 0)
foreach(case IN LISTS cases)
  string(REPLACE "|" ";" case "${case}")
  list(GET case 0 version)
  list(GET case 1 accepted)
  file(WRITE ${WORK_DIR}/changelog
       "randomwalk (${version}) unstable; urgency=medium\n\n  * An entry.\n\n"
       " -- The Random Walk developers <developers@randomwalk.invalid>  Wed, 16 Dec 2026 12:00:00 +0000\n")
  debian_changelog_version(read mismatch ${WORK_DIR}/changelog 0.1.0)
  if(NOT read STREQUAL version)
    message(SEND_ERROR "${version}: read as ${read}")
  endif()
  if(accepted AND mismatch)
    message(SEND_ERROR "${version}: refused: ${mismatch}")
  elseif(NOT accepted AND NOT mismatch)
    message(SEND_ERROR "${version}: taken for the program's version 0.1.0")
  elseif(NOT accepted AND NOT mismatch MATCHES "packages version .*, but the program is version 0\\.1\\.0")
    message(SEND_ERROR "${version}: refused for another reason: ${mismatch}")
  endif()
endforeach()

# A changelog of another package, or none at all, is refused with its reason.
file(WRITE ${WORK_DIR}/changelog "other (0.1.0-1) unstable; urgency=medium\n")
debian_changelog_version(read mismatch ${WORK_DIR}/changelog 0.1.0)
if(NOT mismatch MATCHES "does not start with a randomwalk version: other")
  message(SEND_ERROR "another package's changelog: ${mismatch}")
endif()
debian_changelog_version(read mismatch ${WORK_DIR}/missing 0.1.0)
if(NOT mismatch MATCHES "missing")
  message(SEND_ERROR "no changelog: ${mismatch}")
endif()
