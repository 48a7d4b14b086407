# The tests' script API (the game's bindings and a probe type) and the script fixtures built against it, in
# ${WF_TEST_SCRIPT_DIR}. Included by each test program that runs scripts.
set(WF_TESTS_SOURCE ${CMAKE_SOURCE_DIR}/tests)
set(WF_TEST_SCRIPT_DIR ${CMAKE_CURRENT_BINARY_DIR}/script)
add_executable(wf_test_script_api ${WF_TESTS_SOURCE}/platform/script/api_writer/main.cpp
                                  ${WF_TESTS_SOURCE}/platform/script/script_probe.cpp)
target_link_libraries(wf_test_script_api PRIVATE wf_bindings)
target_include_directories(wf_test_script_api PRIVATE ${WF_TESTS_SOURCE})
target_compile_definitions(wf_test_script_api PRIVATE WF_TEST_SCRIPT_DIR="${WF_TEST_SCRIPT_DIR}")
add_custom_command(
  OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/TestGenerated.cs
  COMMAND wf_test_script_api ${CMAKE_CURRENT_BINARY_DIR}/TestGenerated.cs
  DEPENDS wf_test_script_api
  VERBATIM)
wf_csharp_library(wf_test_script_api_dll
  OUTPUT ${WF_TEST_SCRIPT_DIR}/Wavefall.Api.dll
  SOURCES ${WF_SCRIPT_API_SUPPORT} ${CMAKE_CURRENT_BINARY_DIR}/TestGenerated.cs)
set(fixture ${WF_TESTS_SOURCE}/platform/script/fixture/Crossings.cs
  ${WF_TESTS_SOURCE}/platform/script/fixture/Formatting.cs)
wf_csharp_library(wf_test_fixture_v1 OUTPUT ${WF_TEST_SCRIPT_DIR}/FixtureV1.dll SOURCES ${fixture}
  REFERENCES ${WF_TEST_SCRIPT_DIR}/Wavefall.Api.dll DEPENDS wf_test_script_api_dll)
wf_csharp_library(wf_test_fixture_v2 OUTPUT ${WF_TEST_SCRIPT_DIR}/FixtureV2.dll SOURCES ${fixture} DEFINES V2
  REFERENCES ${WF_TEST_SCRIPT_DIR}/Wavefall.Api.dll DEPENDS wf_test_script_api_dll)
