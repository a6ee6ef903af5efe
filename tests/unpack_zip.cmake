# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
# Unpacks ZIP into a fresh FOLDER, as a user unpacks a download:
#   cmake -DZIP=file.zip -DFOLDER=dir -P unpack_zip.cmake
# With -DON_DRIVE_C=name instead of FOLDER, into C:\name of the Wine session's own prefix, so that
# sessions running at once each have their own copy.
if(DEFINED ON_DRIVE_C)
  if(NOT DEFINED ENV{WINEPREFIX})
    message(FATAL_ERROR "ON_DRIVE_C needs a Wine session (tools/wine-session.sh sets WINEPREFIX)")
  endif()
  set(FOLDER "$ENV{WINEPREFIX}/drive_c/${ON_DRIVE_C}")
endif()
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
file(ARCHIVE_EXTRACT INPUT "${ZIP}" DESTINATION "${FOLDER}")
