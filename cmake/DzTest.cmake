# dz_add_test(NAME name SOURCES ... LIBS ... [ENV VAR=value ...])
# One GoogleTest binary, registered with ctest under its own name.
function(dz_add_test)
  cmake_parse_arguments(T "" "NAME" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=offscreen;DZ_TEST_BINARY_DIR=${CMAKE_BINARY_DIR};${T_ENV}"
    TIMEOUT 600)
endfunction()
