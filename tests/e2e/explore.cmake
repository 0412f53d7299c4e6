# The exploration screen's in-game menu with the data kit: pause, back to the main menu, a polite close.
# Once per view mode (config.dat byte 13), each walking map 1 before the menu; the classic-2D run also searches,
# camps, picks door 1, fights two battles, opens a chest, the popups and the automap, cycles the view modes and
# opens a sheet, and takes up to nine minutes alone.
foreach(mode 0 1 2)
  add_test(NAME e2e.kit_explore_mode${mode}
    COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/run_explore_e2e.sh" $<TARGET_FILE:vellomire> $<TARGET_FILE:e2e_tool>
            "${CMAKE_BINARY_DIR}/e2e-kit" ${mode})
  set_tests_properties(e2e.kit_explore_mode${mode} PROPERTIES LABELS e2e TIMEOUT 1200 RUN_SERIAL TRUE
    FIXTURES_REQUIRED datakit SKIP_RETURN_CODE 77)
endforeach()
