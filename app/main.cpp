#include "app/startcheck.h"
#include "app/sy.h"
#include "platform/application.h"
#include "platform/forms.h"
#include "platform/testhooks.h"
#include "platform/widgetbeep.h"

int main(int argc, char **argv)
{
    jxc::Application app(argc, argv);
    jxc::installWidgetBeep();
    jxc::testhooks::watchActiveWindows();
    // Two copies on one database would empty each other's staged lines; the checks read no file
    // that would hold the start with no window.
    const std::unique_ptr<jxc::RunningCopy> running = jxc::passStartChecks();
    if (!running)
        return 1;
    jxc::Forms::get<jxc::sy>();
    if (jxc::programEnded())
        return 1;
    return app.exec();
}
