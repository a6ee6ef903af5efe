# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
# Each sample renderer's own resources: one script, res/renderer.rc, with a header and a manifest
# configured per API from the project's version, so the version lives in the project() call only.
set(RENDERER_API_NAME_OGL "OpenGL")
set(RENDERER_API_NAME_D3D9 "Direct3D 9")
set(RENDERER_API_NAME_D3D10 "Direct3D 10")
set(RENDERER_RC ${CMAKE_CURRENT_LIST_DIR}/renderer.rc)
# The configured files follow their templates; windres does not see what the script names.
set_source_files_properties(${RENDERER_RC} PROPERTIES OBJECT_DEPENDS
  "${PROJECT_SOURCE_DIR}/res/launcher.ico;${CMAKE_CURRENT_LIST_DIR}/renderer.manifest.in;${CMAKE_CURRENT_LIST_DIR}/renderer_identity.h.in")
foreach(api IN LISTS RENDERER_APIS)
  set(api_name ${RENDERER_API_NAME_${api}})
  set(identity ${CMAKE_CURRENT_BINARY_DIR}/res/${api})
  configure_file(${CMAKE_CURRENT_LIST_DIR}/renderer_identity.h.in ${identity}/renderer_identity.h
                 @ONLY)
  configure_file(${CMAKE_CURRENT_LIST_DIR}/renderer.manifest.in ${identity}/renderer.manifest
                 @ONLY)
  target_sources(renderer_${api} PRIVATE ${RENDERER_RC})
  # windres looks for the header, the manifest and the launcher's icon in these folders.
  target_include_directories(renderer_${api} PRIVATE $<$<COMPILE_LANGUAGE:RC>:${identity}>
                             $<$<COMPILE_LANGUAGE:RC>:${PROJECT_SOURCE_DIR}/res>)
endforeach()
