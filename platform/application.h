#pragma once

#include <QApplication>

namespace jxc {

/// The window program's application object: a database error that a handler does not catch
/// is shown in a message box instead of ending the program. It makes Chinese (China) the default
/// locale and loads Qt's Chinese translations before any window is made.
class Application : public QApplication
{
public:
    Application(int &argc, char **argv);
    bool notify(QObject *receiver, QEvent *event) override;
};

/// Loads Qt's own Chinese translations (qtbase_zh_CN from Qt's translations folder), so the
/// standard dialogs and menus (file dialog, a text box's menu, dialog buttons) read Chinese like
/// the program's own texts. The application object does it at its start; false when the file is
/// not installed (Qt's texts then stay English).
bool installQtTranslations(QCoreApplication *app);

/// The face that stands in for the original's 宋体, on screen and on paper.
QString windowFontFamily();

} // namespace jxc
