# The safe save needs no Qt: it is built with or without the window.
add_library(svy_safe_save STATIC ${CMAKE_CURRENT_LIST_DIR}/safe_save.cpp
                                 ${CMAKE_CURRENT_LIST_DIR}/safe_save.h)
target_include_directories(svy_safe_save PUBLIC ${PROJECT_SOURCE_DIR}/src)
