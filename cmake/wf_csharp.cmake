# C# assemblies compiled with mcs at build time.
find_program(WF_MCS mcs REQUIRED)

# wf_csharp_library(<target> OUTPUT <dll> SOURCES <cs...> [REFERENCES <dll...>] [DEFINES <sym...>] [DEPENDS <t...>])
function(wf_csharp_library target)
  cmake_parse_arguments(CS "" "OUTPUT" "SOURCES;REFERENCES;DEFINES;DEPENDS" ${ARGN})
  set(flags -target:library -nologo -warnaserror+ -optimize+ -debug- -langversion:7)
  foreach(ref ${CS_REFERENCES})
    list(APPEND flags -r:${ref})
  endforeach()
  foreach(def ${CS_DEFINES})
    list(APPEND flags -define:${def})
  endforeach()
  get_filename_component(dir ${CS_OUTPUT} DIRECTORY)
  add_custom_command(
    OUTPUT ${CS_OUTPUT}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dir}
    COMMAND ${WF_MCS} ${flags} -out:${CS_OUTPUT} ${CS_SOURCES}
    DEPENDS ${CS_SOURCES} ${CS_REFERENCES} ${CS_DEPENDS}
    COMMENT "Compiling ${CS_OUTPUT}"
    VERBATIM)
  add_custom_target(${target} ALL DEPENDS ${CS_OUTPUT})
endfunction()
