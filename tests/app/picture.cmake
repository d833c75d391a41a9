# The picture loader's tests (Qt Test, offscreen).
find_package(Qt6 REQUIRED COMPONENTS Test)
add_executable(picture_test ${CMAKE_CURRENT_LIST_DIR}/picture_test.cpp)
target_link_libraries(picture_test PRIVATE svy_app Qt6::Test)
target_compile_definitions(picture_test PRIVATE
  SVY_PICTURE_IMAGES_DIR="${CMAKE_CURRENT_LIST_DIR}/../../images"
  SVY_PICTURE_FIXTURES_DIR="${CMAKE_CURRENT_LIST_DIR}/fixtures")
add_test(NAME picture_test COMMAND picture_test)
# A picture that hangs the loader fails the test at the time limit.
set_tests_properties(picture_test PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen" TIMEOUT 300)
