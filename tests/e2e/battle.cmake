# A random battle on map 1 fought to victory on full auto battle with the data kit, then a polite close.
add_test(NAME e2e.kit_battle
  COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/run_battle_e2e.sh" $<TARGET_FILE:vellomire> $<TARGET_FILE:e2e_tool>
          "${CMAKE_BINARY_DIR}/e2e-kit")
set_tests_properties(e2e.kit_battle PROPERTIES LABELS e2e TIMEOUT 600 RUN_SERIAL TRUE
  FIXTURES_REQUIRED datakit SKIP_RETURN_CODE 77)
