# Run by CPack once it has installed the package's files into its staging folder, before it
# packs them: takes off the program's and its modules' sections that Debian's packages leave out, as dh_strip
# does, the compilers' version strings (.comment) and the .note section. (CPACK_STRIP_FILES has
# already taken off the symbols and the debugging data.)
if(NOT CPACK_SVYATOLIST_STRIP)
  message(FATAL_ERROR "DebStrip.cmake: no strip program (binutils)")
endif()
file(GLOB_RECURSE programs LIST_DIRECTORIES false "${CPACK_TEMPORARY_INSTALL_DIRECTORY}/*")
list(FILTER programs INCLUDE REGEX "/bin/[^/]+$|/lib/([^/]+/)?svyatolist/[^/]+\\.so$")
foreach(program IN LISTS programs)
  execute_process(COMMAND "${CPACK_SVYATOLIST_STRIP}" --remove-section=.comment
                          --remove-section=.note "${program}"
                  RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "DebStrip.cmake: strip failed on ${program}")
  endif()
endforeach()
