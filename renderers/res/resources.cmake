# Copyright (c) 2026 The Quorvel developers
# SPDX-License-Identifier: MIT
# Each sample renderer's own resources: one script, res/renderer.rc, with a header and a manifest
# configured per API from the project's version, so the version lives in the project() call only.
set(RENDERER_API_NAME_OGL "OpenGL")
set(RENDERER_API_NAME_D3D9 "Direct3D 9")
set(RENDERER_API_NAME_D3D10 "Direct3D 10")

# The same script for any program of ours beside the launcher (the checker's too): its version
# resource under its file name and description, the launcher's icon, the per-monitor DPI-aware
# manifest under the identity given.
function(add_program_resources target program description manifest_name)
  set(here ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  set(identity ${CMAKE_CURRENT_BINARY_DIR}/res/${program})
  configure_file(${here}/renderer_identity.h.in ${identity}/renderer_identity.h @ONLY)
  configure_file(${here}/renderer.manifest.in ${identity}/renderer.manifest @ONLY)
  # The configured files follow their templates; windres does not see what the script names.
  set_source_files_properties(${here}/renderer.rc PROPERTIES OBJECT_DEPENDS
    "${PROJECT_SOURCE_DIR}/res/launcher.ico;${here}/renderer.manifest.in;${here}/renderer_identity.h.in")
  target_sources(${target} PRIVATE ${here}/renderer.rc)
  # windres looks for the header, the manifest and the launcher's icon in these folders.
  target_include_directories(${target} PRIVATE $<$<COMPILE_LANGUAGE:RC>:${identity}>
                             $<$<COMPILE_LANGUAGE:RC>:${PROJECT_SOURCE_DIR}/res>)
endfunction()

foreach(api IN LISTS RENDERER_APIS)
  add_program_resources(renderer_${api} Quorvel_${api}
                        "Quorvel ${RENDERER_API_NAME_${api}} sample renderer"
                        Quorvel.Renderer.${api})
endforeach()
