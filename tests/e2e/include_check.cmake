# The include-layering check over the real sources and tools, and over fixture trees with upward includes
# and circles of includes.
add_test(NAME e2e.include_layering
  COMMAND bash "${CMAKE_CURRENT_LIST_DIR}/run_include_check.sh"
          "${CMAKE_SOURCE_DIR}/scripts/check-includes" "${CMAKE_SOURCE_DIR}/src" "${CMAKE_SOURCE_DIR}/tools")
set_tests_properties(e2e.include_layering PROPERTIES LABELS e2e TIMEOUT 60)
