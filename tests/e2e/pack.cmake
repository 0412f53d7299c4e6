# End-to-end test of the resource packer command.
add_test(NAME e2e.pack_command
  COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/run_pack_e2e.sh" $<TARGET_FILE:vellomire-pack>)
set_tests_properties(e2e.pack_command PROPERTIES LABELS e2e TIMEOUT 60)

# scripts/run's archive step: the archives a data folder lacks come from the kit, the others stay.
add_test(NAME e2e.data_archives
  COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/run_data_archives_e2e.sh" "${CMAKE_SOURCE_DIR}/scripts/data-archives")
set_tests_properties(e2e.data_archives PROPERTIES LABELS e2e TIMEOUT 60)
