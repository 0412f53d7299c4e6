# End-to-end test of the resource packer command.
add_test(NAME e2e.pack_command
  COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/run_pack_e2e.sh" $<TARGET_FILE:vellomire-pack>)
set_tests_properties(e2e.pack_command PROPERTIES LABELS e2e TIMEOUT 60)
