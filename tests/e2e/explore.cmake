# The exploration screen's in-game menu with the data kit: pause, back to the main menu, a polite close.
add_test(NAME e2e.kit_explore
  COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/run_explore_e2e.sh" $<TARGET_FILE:vellomire> $<TARGET_FILE:e2e_tool>
          "${CMAKE_BINARY_DIR}/e2e-kit")
set_tests_properties(e2e.kit_explore PROPERTIES LABELS e2e TIMEOUT 180 RUN_SERIAL TRUE
  FIXTURES_REQUIRED datakit SKIP_RETURN_CODE 77)
