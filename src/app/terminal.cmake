# The terminal report needs no Qt: it is built with or without the window.
add_library(svy_terminal STATIC ${CMAKE_CURRENT_LIST_DIR}/terminal_report.cpp)
target_include_directories(svy_terminal PUBLIC ${PROJECT_SOURCE_DIR}/src)
target_link_libraries(svy_terminal PUBLIC svy_report svy_safe_save PRIVATE svy_version)
