# The safe save's tests need no Qt: built with or without the window.
add_executable(safe_save_test ${CMAKE_CURRENT_LIST_DIR}/safe_save_test.cpp)
target_link_libraries(safe_save_test PRIVATE svy_safe_save GTest::gtest_main)
gtest_discover_tests(safe_save_test PROPERTIES LABELS core)
