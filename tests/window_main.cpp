// The window tests run on the offscreen platform unless told otherwise
// (QT_QPA_PLATFORM=xcb under a real X server).
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);  // a test closes windows; the next test opens another
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
