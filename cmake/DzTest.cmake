# dz_add_test(NAME name SOURCES ... LIBS ... [ENV VAR=value ...] [SPANISH])
# One GoogleTest binary, registered with ctest under its own name. SPANISH
# registers it a second time, as name_es, under the Spanish locale of the
# clerks' machines (LANG and LC_ALL es_ES.UTF-8).
function(dz_add_test)
  cmake_parse_arguments(T "SPANISH" "NAME" "SOURCES;LIBS;ENV" ${ARGN})
  add_executable(${T_NAME} ${T_SOURCES})
  target_link_libraries(${T_NAME} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  set(environment "QT_QPA_PLATFORM=offscreen;DZ_TEST_BINARY_DIR=${CMAKE_BINARY_DIR};${T_ENV}")
  add_test(NAME ${T_NAME} COMMAND ${T_NAME})
  set_tests_properties(${T_NAME} PROPERTIES ENVIRONMENT "${environment}" TIMEOUT 600)
  if(T_SPANISH)
    add_test(NAME ${T_NAME}_es COMMAND ${T_NAME})
    set_tests_properties(${T_NAME}_es PROPERTIES
      ENVIRONMENT "${environment};LANG=es_ES.UTF-8;LC_ALL=es_ES.UTF-8" TIMEOUT 600)
  endif()
endfunction()
