# The placeholder data kit: generated once per test run (a fixture), checked, and played by the game.
set(DATAKIT_DIR "${CMAKE_BINARY_DIR}/e2e-kit")
add_test(NAME datakit.generate
  COMMAND bash -c "rm -rf \"$1\" && \"$0\" \"$1\"" $<TARGET_FILE:vellomire-datakit> "${DATAKIT_DIR}")
set_tests_properties(datakit.generate PROPERTIES LABELS datakit TIMEOUT 300 FIXTURES_SETUP datakit)

add_executable(datakit_output_check "${CMAKE_CURRENT_LIST_DIR}/../tools/datakit_output_check.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/../tools/datakit_look_check.cpp")
target_link_libraries(datakit_output_check PRIVATE vellomire_test_support GTest::gtest)
# The kit's contrast table (tools/datakit/kit_contrast.h) is what the look checks measure against.
target_include_directories(datakit_output_check PRIVATE "${CMAKE_SOURCE_DIR}/tools/datakit")
add_test(NAME datakit.output
  COMMAND datakit_output_check "${DATAKIT_DIR}" $<TARGET_FILE:vellomire-datakit>)
set_tests_properties(datakit.output PROPERTIES LABELS datakit TIMEOUT 300 FIXTURES_REQUIRED datakit)

# The expected start-up lines live in a file of their own so that new start-up pictures change one file.
add_test(NAME e2e.kit_data_folder
  COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/run_game_e2e.sh" $<TARGET_FILE:vellomire> $<TARGET_FILE:e2e_tool>
          "${DATAKIT_DIR}" "${CMAKE_CURRENT_LIST_DIR}/kit_expected_log.txt")
# The splash logo (one colour, centred at y 15) must show in the window at 1280 x 720.
set_tests_properties(e2e.kit_data_folder PROPERTIES LABELS e2e TIMEOUT 180 RUN_SERIAL TRUE
  FIXTURES_REQUIRED datakit
  ENVIRONMENT "E2E_LOGO_CHECK=40 160 220 255;E2E_LOGO_CHECK_XY=640 100")

# Quick Start from the main menu with the kit's roster template reaches the game: one run in the 2D view,
# then one whose settings choose the 3D view.
add_test(NAME e2e.kit_quick_start
  COMMAND bash -c "bash \"$0\" \"$1\" \"$2\" \"$3\" && bash \"$0\" \"$1\" \"$2\" \"$3\" 3d"
          "${CMAKE_CURRENT_LIST_DIR}/run_quick_start_e2e.sh" $<TARGET_FILE:vellomire> $<TARGET_FILE:e2e_tool>
          "${DATAKIT_DIR}")
set_tests_properties(e2e.kit_quick_start PROPERTIES LABELS e2e TIMEOUT 300 RUN_SERIAL TRUE
  FIXTURES_REQUIRED datakit SKIP_RETURN_CODE 77)

# A game saved from the load/save dialog and loaded again from the main menu in a new run: the same view, and
# a quick save after the load that holds the same game.
add_test(NAME e2e.kit_save_load
  COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/run_save_load_e2e.sh" $<TARGET_FILE:vellomire> $<TARGET_FILE:e2e_tool>
          "${DATAKIT_DIR}")
set_tests_properties(e2e.kit_save_load PROPERTIES LABELS e2e TIMEOUT 300 RUN_SERIAL TRUE
  FIXTURES_REQUIRED datakit SKIP_RETURN_CODE 77)
