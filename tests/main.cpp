#include <gtest/gtest.h>

#include "platform/script/script_probe.h"

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  wf::testing::UseTestRuntime();
  return RUN_ALL_TESTS();
}
