cmake_minimum_required(VERSION 3.25)
# Run by the windows_packages target (cmake -P): installs the build BUILD_DIR, stripped, into the
# folder STAGE and makes the installer and the portable zip of it, into OUTPUT_DIR.
#
# The same source gives the same bytes: every file is dated by the release, SOURCE_DATE_EPOCH
# where it is set (scripts/windows-check takes the last commit's time), otherwise the time of the
# tree's CMakeLists.txt, which a release tarball dates by its commit; the zip lists its entries in
# name order. With RANDOMWALK_SIGNING_CERTIFICATE naming a PKCS#12 file (its password in
# RANDOMWALK_SIGNING_PASSWORD), the program, the uninstaller and the installer are signed
# (packaging/windows/sign.sh); without it they are not.
set(base randomwalk-${VERSION}-x64)

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  set(release_time "$ENV{SOURCE_DATE_EPOCH}")
else()
  file(TIMESTAMP ${SOURCE_DIR}/CMakeLists.txt release_time "%s" UTC)
endif()
if(NOT release_time MATCHES "^[0-9]+$")
  message(FATAL_ERROR "SOURCE_DATE_EPOCH is \"${release_time}\", not a number of seconds")
endif()
# For strip's PE time stamps, the signing times, and makensis and whatever it runs.
set(ENV{SOURCE_DATE_EPOCH} ${release_time})

file(REMOVE_RECURSE ${STAGE})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${STAGE} --strip
                COMMAND_ERROR_IS_FATAL ANY)

set(SIGNING "; Unsigned: the build was given no certificate (RANDOMWALK_SIGNING_CERTIFICATE).")
if(DEFINED ENV{RANDOMWALK_SIGNING_CERTIFICATE} AND NOT "$ENV{RANDOMWALK_SIGNING_CERTIFICATE}" STREQUAL "")
  set(sign sh ${SIGN_SCRIPT})
  execute_process(COMMAND ${sign} ${STAGE}/randomwalk.exe COMMAND_ERROR_IS_FATAL ANY)
  # The uninstaller is signed before the installer takes it in, the installer once written.
  set(SIGNING "!uninstfinalize 'sh \"${SIGN_SCRIPT}\" \"%1\"' = 0\n!finalize 'sh \"${SIGN_SCRIPT}\" \"%1\"' = 0")
endif()

file(GLOB_RECURSE files RELATIVE ${STAGE} ${STAGE}/*)
list(SORT files)
execute_process(COMMAND touch -h -d @${release_time} ${files} WORKING_DIRECTORY ${STAGE}
                COMMAND_ERROR_IS_FATAL ANY)

# The uninstaller removes exactly what the installer put there, not whatever else a user kept in
# the folder they chose; both first check that none of those files is in use.
set(INSTALLED_FILES "")
set(REMOVED_FILES "")
set(FILE_IN_USE_CHECKS "")
set(FILE_LEFT_CHECKS "")
set(folders "")
set(CREATED_FOLDERS "")
foreach(file IN LISTS files)
  cmake_path(GET file PARENT_PATH folder)
  string(REPLACE "/" "\\" windows_file "${file}")
  string(APPEND INSTALLED_FILES "  File \"/oname=${windows_file}\" \"${STAGE}/${file}\"\n")
  string(APPEND REMOVED_FILES "  Delete \"$INSTDIR\\${windows_file}\"\n")
  string(APPEND FILE_IN_USE_CHECKS "  !insertmacro CHECK_FILE_FREE \"$INSTDIR\\${windows_file}\"\n")
  string(APPEND FILE_LEFT_CHECKS
         "  \${If} $R9 == \"\"\n  \${AndIf} \${FileExists} \"$INSTDIR\\${windows_file}\"\n"
         "    StrCpy $R9 \"$INSTDIR\\${windows_file}\"\n  \${EndIf}\n")
  if(folder AND NOT folder IN_LIST folders)
    list(APPEND folders ${folder})
    string(REPLACE "/" "\\" windows_folder "${folder}")
    string(APPEND CREATED_FOLDERS "  CreateDirectory \"$INSTDIR\\${windows_folder}\"\n")
  endif()
endforeach()
list(REVERSE folders)
set(REMOVED_FOLDERS "")
foreach(folder IN LISTS folders)
  string(REPLACE "/" "\\" windows_folder "${folder}")
  string(APPEND REMOVED_FOLDERS "  RMDir \"$INSTDIR\\${windows_folder}\"\n")
endforeach()
set(INSTALLER ${OUTPUT_DIR}/${base}-setup.exe)
configure_file(${TEMPLATE} ${OUTPUT_DIR}/installer.nsi @ONLY)

if(NOT MAKENSIS)
  message(FATAL_ERROR "makensis (Debian: nsis) is needed for the installer")
endif()
file(REMOVE ${INSTALLER})
execute_process(COMMAND ${MAKENSIS} -V2 -NOCD ${OUTPUT_DIR}/installer.nsi
                WORKING_DIRECTORY ${OUTPUT_DIR} COMMAND_ERROR_IS_FATAL ANY)

# The same folder as a zip, for those who run the program without installing it.
if(NOT PYTHON)
  message(FATAL_ERROR "Python 3 (Debian: python3) is needed for the portable zip")
endif()
execute_process(COMMAND ${PYTHON} ${ZIP_SCRIPT} ${STAGE} ${base} ${release_time}
                        ${OUTPUT_DIR}/${base}-portable.zip
                COMMAND_ERROR_IS_FATAL ANY)
foreach(package IN ITEMS ${base}-setup.exe ${base}-portable.zip)
  file(SIZE ${OUTPUT_DIR}/${package} size)
  message(STATUS "${OUTPUT_DIR}/${package}: ${size} bytes")
endforeach()
