# The frame benchmark: a few frames of some rows on the kit, its JSON checked; no time limit is asserted.
add_test(NAME e2e.bench_rows
  COMMAND ${CMAKE_COMMAND} -DBENCH=$<TARGET_FILE:vellomire-bench>
          -DXVFB=${CMAKE_CURRENT_SOURCE_DIR}/support/run-under-xvfb -DDATA=${CMAKE_BINARY_DIR}/e2e-kit
          -P "${CMAKE_CURRENT_LIST_DIR}/../tools/bench_json_check.cmake")
set_tests_properties(e2e.bench_rows PROPERTIES LABELS e2e TIMEOUT 300 RUN_SERIAL TRUE FIXTURES_REQUIRED datakit)
