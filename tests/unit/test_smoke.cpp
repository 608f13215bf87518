/*
 * An empty program runs to its end without raising an error box.
 */
#include <gtest/gtest.h>

#include "Test_Runtime.h"

TEST(Smoke, EmptyProgramRuns) {
  mvx::test::Test_Runtime t;
  t.Run({});
  EXPECT_TRUE(t.Ui.Last_Error_Box.empty());
}
