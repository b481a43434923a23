#include "app/startcheck.h"
#include "app/sy.h"
#include "platform/application.h"
#include "platform/forms.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/testhooks.h"
#include "platform/widgetbeep.h"

int main(int argc, char **argv)
{
    jxc::Application app(argc, argv);
    jxc::installWidgetBeep();
    jxc::testhooks::watchActiveWindows();
    if (jxc::settings::status() != jxc::settings::Status::Ok) {
        jxc::criticalNotice(QStringLiteral("无法读取设置文件：%1\n程序将关闭。")
                                .arg(jxc::programPath(QStringLiteral("jxcdesk.ini"))));
        return 1;
    }
    // Two copies on one database would empty each other's staged lines.
    const std::unique_ptr<jxc::RunningCopy> running = jxc::passStartChecks();
    if (!running)
        return 1;
    jxc::Forms::get<jxc::sy>();
    if (jxc::programEnded())
        return 1;
    return app.exec();
}
