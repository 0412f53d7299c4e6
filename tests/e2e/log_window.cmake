# The log window with the data kit: J, Escape, and the same Adventure Log page after a quick save and load.
add_test(NAME e2e.kit_log_window
  COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/run_log_window_e2e.sh" $<TARGET_FILE:vellomire> $<TARGET_FILE:e2e_tool>
          "${CMAKE_BINARY_DIR}/e2e-kit")
set_tests_properties(e2e.kit_log_window PROPERTIES LABELS e2e TIMEOUT 300 RUN_SERIAL TRUE
  FIXTURES_REQUIRED datakit SKIP_RETURN_CODE 77)
