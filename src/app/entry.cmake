# The program's entry without Qt: the data folders, Qt's options told apart, the modules loaded
# when needed (the window, the metafile decoders). Built with or without the window.
add_library(svy_entry STATIC
  ${CMAKE_CURRENT_LIST_DIR}/data_paths.cpp ${CMAKE_CURRENT_LIST_DIR}/data_paths.h
  ${CMAKE_CURRENT_LIST_DIR}/qt_options.cpp ${CMAKE_CURRENT_LIST_DIR}/qt_options.h
  ${CMAKE_CURRENT_LIST_DIR}/modules.cpp ${CMAKE_CURRENT_LIST_DIR}/modules.h
  ${CMAKE_CURRENT_LIST_DIR}/font_warm_up.cpp ${CMAKE_CURRENT_LIST_DIR}/font_warm_up.h)
target_include_directories(svy_entry PUBLIC ${PROJECT_SOURCE_DIR}/src)
find_package(Threads REQUIRED)
target_link_libraries(svy_entry PUBLIC ${CMAKE_DL_LIBS} Threads::Threads)
target_compile_definitions(svy_entry PRIVATE
  SVYATOLIST_SHARE_DIR="${SVYATOLIST_SHARE_DIR}"
  SVYATOLIST_MODULE_DIR="${SVYATOLIST_MODULE_DIR}"
  SVYATOLIST_MODULE_DIR_FROM_BIN="${SVYATOLIST_MODULE_DIR_FROM_BIN}")
