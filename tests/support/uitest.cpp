#include "tests/support/uitest.h"

#include "platform/adodc.h"
#include "platform/browser.h"
#include "platform/datagrid.h"
#include "platform/filedialog.h"
#include "platform/forms.h"
#include "platform/process.h"

#include <QApplication>
#include <QKeyEvent>

namespace jxc::test {

QStringList columnOf(Adodc *adodc, const QString &field)
{
    QStringList out;
    const int c = adodc->model()->fieldIndex(field);
    for (int r = 0; r < adodc->model()->rowCount(); ++r)
        out << adodc->model()->value(r, c).toString();
    return out;
}

bool showsWhole(DataGrid *grid, const QString &field)
{
    const int column = grid->DataSource()->model()->fieldIndex(field);
    // QTableView keeps the fit protected; the view's own is public.
    const QAbstractItemView *view = grid;
    return column >= 0 && !grid->isColumnHidden(column) &&
           grid->columnWidth(column) >= view->sizeHintForColumn(column);
}

void typeKeys(QWidget *widget, const QString &text)
{
    for (const QChar ch : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(ch));
        QApplication::sendEvent(widget, &release);
    }
}

MsgBoxRecorder::MsgBoxRecorder()
{
    setMsgBoxResponder([this](const MsgBoxCall &call) {
        calls << call;
        if (!answers.isEmpty())
            return answers.takeFirst();
        return (call.buttons & 0x0f) == vbYesNo || (call.buttons & 0x0f) == vbYesNoCancel ? int(vbYes)
                                                                                          : int(vbOK);
    });
}

MsgBoxRecorder::~MsgBoxRecorder()
{
    setMsgBoxResponder(nullptr);
}

QStringList MsgBoxRecorder::prompts() const
{
    QStringList out;
    for (const MsgBoxCall &c : calls)
        out << c.prompt;
    return out;
}

UiSandbox::UiSandbox()
{
    resetProgramEnded();
    setProgramRecorder(&started);
    setBrowserRecorder(&opened);
    m_oldSpreadsheet = installSpreadsheetBackend(&workbooks);
    setOpenFileResponder([this](const QString &filter) {
        fileFilters << filter;
        return chosenFiles.isEmpty() ? QString() : chosenFiles.takeFirst();
    });
    Forms::setModalHook([](Form &) {});
}

UiSandbox::~UiSandbox()
{
    Forms::unloadAll();
    Forms::setModalHook(nullptr);
    setOpenFileResponder(nullptr);
    setBrowserRecorder(nullptr);
    installSpreadsheetBackend(m_oldSpreadsheet);
    setProgramRecorder(nullptr);
    resetProgramEnded();
}

} // namespace jxc::test
