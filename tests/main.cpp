/*
 * Starts GoogleTest, prepares the script runtime where script tests are built in, and runs
 * everything.
 */
#include <gtest/gtest.h>

#ifdef WF_TEST_SCRIPT_DIR  // the programs with script tests
#include "platform/script/script_probe.h"
#endif

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
#ifdef WF_TEST_SCRIPT_DIR
  wf::testing::UseTestRuntime();
#endif
  return RUN_ALL_TESTS();
}
