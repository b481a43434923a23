#pragma once

#include <functional>

class QWidget;

// Hooks for the tests: the end-to-end test that drives the real programs from outside (each does
// nothing unless its environment variable is set), and the tests that act inside a step.
namespace jxc::testhooks {

/// JXC_TEST_PAUSE=<name>: the program stops for good at the point of that name (so the test
/// can kill it there), after writing the file named by JXC_TEST_PAUSE_FILE.
void pausePoint(const char *name);

/// JXC_TEST_FAIL=<name>: true at the step of that name, which then fails as the system would
/// fail it (a thread that cannot be started).
bool failPoint(const char *name);

/// What a test does at the step of that name (`restore-lock`: between the restore's last look at
/// the live file and its lock on it), on the thread that takes the step, as another program would
/// act there; nothing unless a test set it with setWatchPoint.
void watchPoint(const char *name);
/// Sets what watchPoint(name) runs; an empty function takes it away.
void setWatchPoint(const char *name, std::function<void()> action);

/// JXC_TEST_GEOMETRY=<file>: writes the screen rectangle of every named child of the window,
/// one "name x y width height" line each, then what its text boxes hold and the entries of its
/// lists and the cells of its grids on screen ("@text …", "@item …", "@cell …"), so the test
/// can click on them and read them.
void writeGeometry(QWidget *window);

/// With JXC_TEST_GEOMETRY set: every window that becomes the active one writes its geometry, its
/// title on a first line "@window <title>", so the test knows whose controls the file holds; the
/// active window writes it again every quarter second while it stays active.
void watchActiveWindows();

} // namespace jxc::testhooks
