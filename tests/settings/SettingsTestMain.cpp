// Runs the settings tests inside a QApplication on the offscreen platform, so that changes
// arrive through the same event loop as in the program. Listing the tests (CTest's
// discovery, outside the tests' environment) needs none.

#include <gtest/gtest.h>

#include <QApplication>

#include <cstdlib>

int main(int argc, char** argv) {
  testing::InitGoogleTest(&argc, argv);
  if (GTEST_FLAG_GET(list_tests)) {
    return RUN_ALL_TESTS();
  }
  // GIO reads these once, at its first use: settings live in memory only, and the schemas
  // are those of the test (or, without TEST_SCHEMA_DIR, none at all).
  setenv("GSETTINGS_BACKEND", "memory", 1);
#ifdef TEST_SCHEMA_DIR
  setenv("GSETTINGS_SCHEMA_DIR", TEST_SCHEMA_DIR, 1);
#else
  unsetenv("GSETTINGS_SCHEMA_DIR");
  setenv("XDG_DATA_HOME", "/nonexistent", 1);
  setenv("XDG_DATA_DIRS", "/nonexistent", 1);
#endif
#ifdef TEST_NO_GLIB_DISPATCHER
  // Qt chooses its event dispatcher when the application object is created.
  setenv("QT_NO_GLIB", "1", 1);
#endif
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
