# End-to-end tests: the real game binary in a temporary folder under its own Xvfb.
find_package(X11 REQUIRED)
add_executable(e2e_tool "${CMAKE_CURRENT_LIST_DIR}/e2e_tool.cpp" "${CMAKE_CURRENT_LIST_DIR}/e2e_close.cpp"
  "${CMAKE_CURRENT_LIST_DIR}/e2e_saves.cpp")
# The saved-game comparison reads files through the game's own container reader.
target_link_libraries(e2e_tool PRIVATE vellomire_lib raylib X11::X11)

set(E2E_SCRIPT "${CMAKE_CURRENT_LIST_DIR}/run_game_e2e.sh")
add_test(NAME e2e.empty_data_folder
  COMMAND bash "${E2E_SCRIPT}" $<TARGET_FILE:vellomire> $<TARGET_FILE:e2e_tool> ""
          "${CMAKE_CURRENT_LIST_DIR}/empty_data_expected_log.txt")
set_tests_properties(e2e.empty_data_folder PROPERTIES LABELS e2e TIMEOUT 180 RUN_SERIAL TRUE)

# Without a display the game says so, writes nothing and ends with status 1, whatever driver SDL falls back to.
add_test(NAME e2e.no_display
  COMMAND bash -c "d=$(mktemp -d); cd \"$d\" || exit 1; \
out=$(timeout 30 env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER \"$1\" 2>&1); s=$?; \
ls -A >files.txt; cd /; n=$(wc -l <\"$d/files.txt\"); rm -rf \"$d\"; \
[ $s -eq 1 ] && [ $n -eq 1 ] && grep -q 'cannot open a window' <<<\"$out\"" _ $<TARGET_FILE:vellomire>)
set_tests_properties(e2e.no_display PROPERTIES LABELS e2e TIMEOUT 60)
