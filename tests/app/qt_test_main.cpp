// The main of the window tests: a QApplication on the display server the test runs in. Listing
// the tests needs no display, so no QApplication is made for it.
#include <gtest/gtest.h>

#include <QApplication>
#include <cstring>
#include <memory>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  bool listing = false;
  for (int i = 1; i < argc; ++i) listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
  std::unique_ptr<QApplication> application;
  if (!listing && !::testing::GTEST_FLAG(list_tests))
    application = std::make_unique<QApplication>(argc, argv);
  return RUN_ALL_TESTS();
}
