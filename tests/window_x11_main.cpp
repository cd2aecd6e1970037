// The window tests that need a real X server and a window manager
// (tests/x_server.sh gives them one): input from xdotool, the window as the
// window manager places and frames it, at the screen's size and scale.
#include <gtest/gtest.h>

#include <QApplication>

#include <cstdio>

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    std::fprintf(stderr, "window_x11_tests: no DISPLAY; run them under tests/x_server.sh\n");
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  QApplication application(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
