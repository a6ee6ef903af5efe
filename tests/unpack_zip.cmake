# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
# Unpacks ZIP into a fresh FOLDER, as a user unpacks a download:
#   cmake -DZIP=file.zip -DFOLDER=dir -P unpack_zip.cmake
file(REMOVE_RECURSE "${FOLDER}")
file(MAKE_DIRECTORY "${FOLDER}")
file(ARCHIVE_EXTRACT INPUT "${ZIP}" DESTINATION "${FOLDER}")
