# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
# Part of `cmake --install`: writes SHA256SUMS beside the installed files named in
# QUORVEL_DIST_FILES, sorted, one "<sha256>  <name>" line each, as sha256sum -c reads them.
set(folder "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}")
set(names ${QUORVEL_DIST_FILES})
list(SORT names)
set(sums "")
foreach(name IN LISTS names)
  file(SHA256 "${folder}/${name}" sum)
  string(APPEND sums "${sum}  ${name}\n")
endforeach()
message(STATUS "Installing: ${folder}/SHA256SUMS")
file(WRITE "${folder}/SHA256SUMS" "${sums}")
