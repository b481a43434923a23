#include "app/sy.h"

#include "app/startcheck.h"
#include "app/zhuce.h"
#include "common/module1.h"
#include "common/schemaupgrade.h"
#include "platform/ado.h"
#include "platform/controls.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/waitcursor.h"

#include <QDir>
#include <QTimer>

#include <optional>

namespace jxc {

RunningCopy::~RunningCopy() = default;

std::unique_ptr<RunningCopy> passStartChecks()
{
    // Nothing has opened any of them yet: the settings, the data source, the lock, SQLite.
    if (const QString inTheWay = startFileInTheWay(); !inTheWay.isEmpty()) {
        criticalNotice(inTheWay);
        return nullptr;
    }
    if (settings::status() != settings::Status::Ok) {
        criticalNotice(QStringLiteral("无法读取设置文件：%1\n程序将关闭。")
                           .arg(QDir::toNativeSeparators(programPath(QStringLiteral("jxcdesk.ini")))));
        return nullptr;
    }
    const QString database = startDatabaseFile();
    auto lock = std::make_unique<SingleCopyLock>(database);
    if (lock->outcome() != SingleCopyLock::Acquired) {
        MsgBox(lock->message(),
               lock->outcome() == SingleCopyLock::AlreadyRunning ? vbExclamation : vbCritical,
               QStringLiteral("提示"));
        return nullptr;
    }
    if (!folderIsWritable(programFolder())) {
        criticalNotice(
            QStringLiteral("程序文件夹“%1”不能写入，jxcdesk 无法运行。\n请让这个文件夹可以写入后再启动。")
                .arg(QDir::toNativeSeparators(programFolder())));
        return nullptr;
    }
    const DatabaseCheck check = checkDatabaseFile(database);
    if (check.state == DatabaseCheck::Foreign || check.state == DatabaseCheck::Damaged) {
        criticalNotice(check.message);
        return nullptr;
    }
    if (check.state == DatabaseCheck::Busy) {
        MsgBox(check.message, vbExclamation, QStringLiteral("提示"));
        return nullptr;
    }
    // A database an earlier version made gets the indexes and the number count it lacks; one
    // that cannot take them still works as before, only slower. Its ledger's totals take seconds
    // at a long history, before any window: a notice says why nothing else shows meanwhile.
    if (check.state == DatabaseCheck::Ok) {
        std::optional<BusyNotice> busy;
        UpgradeOptions options;
        options.beforeWriting = [&busy] {
            busy.emplace(nullptr, QStringLiteral("正在升级数据库，请稍候……"));
        };
        const SchemaUpgrade upgrade = upgradeDatabaseFile(database, options);
        busy.reset();
        if (!upgrade.ok())
            MsgBox(QStringLiteral("数据库“%1”没能补上本版本的索引：%2\n程序照常运行，查询可能较慢。")
                       .arg(QDir::toNativeSeparators(database), upgrade.error),
                   vbExclamation, QStringLiteral("提示"));
    }
    setDamagedDatabaseHandler([](const QString &file) {
        // Said once the handler that met the damage has unwound (its transaction rolled back).
        QTimer::singleShot(0, [file] {
            if (programEnded())
                return;
            criticalNotice(damagedDatabaseMessage(file));
            End(1);
        });
    });
    // Another program folder's first start may register its own database as "shd" while this
    // copy runs: this copy goes on with the file it locked.
    auto running = std::make_unique<RunningCopy>();
    running->source = std::make_unique<DataSourceHold>(QStringLiteral("shd"), database);
    running->lock = std::move(lock);
    return running;
}

sy::sy()
{
    named(this, "sy");
}

void sy::Form_Load()
{
    Module1::HeaderLine1 = QStringLiteral("123456789");
    zhuce &login = Forms::get<zhuce>();
    if (!programEnded())
        login.Show();
    Unload();
}

} // namespace jxc
