#pragma once

#include <QApplication>

namespace jxc {

/// The window program's application object: a database error that a handler does not catch
/// is shown in a message box instead of ending the program.
class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

/// The face that stands in for the original's 宋体, on screen and on paper.
QString windowFontFamily();

} // namespace jxc
