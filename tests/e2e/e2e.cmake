# End-to-end tests: the real game binary in a temporary folder under its own Xvfb.
find_package(X11 REQUIRED)
add_executable(e2e_tool "${CMAKE_CURRENT_LIST_DIR}/e2e_tool.cpp" "${CMAKE_CURRENT_LIST_DIR}/e2e_close.cpp")
target_link_libraries(e2e_tool PRIVATE raylib X11::X11)

set(E2E_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/run_game_e2e.sh")
add_test(NAME e2e.empty_data_folder
  COMMAND bash "${E2E_SCRIPT}" $<TARGET_FILE:vellomire> $<TARGET_FILE:e2e_tool> ""
          "${CMAKE_CURRENT_LIST_DIR}/empty_data_expected_log.txt")
set_tests_properties(e2e.empty_data_folder PROPERTIES LABELS e2e TIMEOUT 180 RUN_SERIAL TRUE)

# Without a display the game says so and ends with a failure status before any drawing.
add_test(NAME e2e.no_display
  COMMAND bash -c "out=$(env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 \"$1\" 2>&1); s=$?; \
[ $s -ne 0 ] && [ $s -lt 128 ] && grep -q 'cannot open a window' <<<\"$out\"" _ $<TARGET_FILE:vellomire>)
set_tests_properties(e2e.no_display PROPERTIES LABELS e2e TIMEOUT 60)
