#include "platform/forms.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHash>
#include <QScopeGuard>

#include <utility>

namespace jxc {

namespace {

struct Registry
{
    QList<std::pair<std::type_index, Form *>> forms;
};

Registry &registry()
{
    static Registry r;
    return r;
}

bool &endedFlag()
{
    static bool ended = false;
    return ended;
}

bool isUserInput(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::ShortcutOverride:
    case QEvent::Shortcut:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// Drops the clicks and keys meant for the controls of one window; its dialogs are windows of
// their own and take theirs.
class InputHold : public QObject
{
public:
    explicit InputHold(QWidget *window) : m_window(window) { qApp->installEventFilter(this); }
    ~InputHold() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return isUserInput(event->type()) && watched->isWidgetType() &&
               static_cast<QWidget *>(watched)->window() == m_window;
    }

private:
    QWidget *m_window;
};

} // namespace

Form::Form(QWidget *parent) : QWidget(parent, Qt::Window) {}

Form::~Form()
{
    Forms::remove(this);
}

void Form::Show()
{
    show();
    raise();
    activateWindow();
}

void Form::ShowModal()
{
    setWindowModality(Qt::ApplicationModal);
    if (auto &hook = Forms::modalHook()) {
        QPointer<Form> self(this);
        m_modalUnderTest = true;
        show();
        hook(*this);
        if (self)
            m_modalUnderTest = false;
        return;
    }
    show();
    raise();
    activateWindow();
    QEventLoop loop;
    m_modalLoop = &loop;
    QPointer<Form> self(this);
    loop.exec(QEventLoop::DialogExec);
    if (self) {
        m_modalLoop = nullptr;
        setWindowModality(Qt::NonModal);
    }
}

void Form::runLongAction(const std::function<void()> &action)
{
    if (m_longAction)
        return;
    m_longAction = true;
    {
        const InputHold hold(this);
        // The flag goes however the action ends, an exception included.
        const auto running = qScopeGuard([this] { m_longAction = false; });
        action();
    }
    if (std::exchange(m_unloadAfterAction, false))
        Unload();
}

void Form::Unload()
{
    if (m_longAction) {
        m_unloadAfterAction = true;
        return;
    }
    if (m_unloading)
        return;
    m_unloading = true;
    int cancel = 0;
    Form_Unload(cancel);
    if (cancel) {
        m_unloading = false;
        return;
    }
    Forms::remove(this);
    hide();
    if (m_modalLoop)
        m_modalLoop->quit();
    m_modalLoop = nullptr;
    deleteLater();
}

void Form::closeEvent(QCloseEvent *event)
{
    event->ignore();
    Unload();
}

void Form::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (m_modalLoop && !event->spontaneous())
        m_modalLoop->quit();
}

// ---- Forms

Form *Forms::find(std::type_index type)
{
    for (const auto &[t, f] : registry().forms)
        if (t == type)
            return f;
    return nullptr;
}

void Forms::add(std::type_index type, Form *form)
{
    registry().forms.append({type, form});
}

void Forms::remove(Form *form)
{
    auto &forms = registry().forms;
    for (qsizetype i = 0; i < forms.size(); ++i)
        if (forms.at(i).second == form) {
            forms.removeAt(i);
            return;
        }
}

QList<Form *> Forms::loaded()
{
    QList<Form *> out;
    for (const auto &[t, f] : registry().forms)
        out << f;
    return out;
}

void Forms::unloadAll()
{
    const QList<Form *> all = loaded();
    for (Form *f : all) {
        remove(f);
        f->hide();
        delete f;
    }
}

std::function<void(Form &)> &Forms::modalHook()
{
    static std::function<void(Form &)> hook;
    return hook;
}

void Forms::setModalHook(std::function<void(Form &)> hook)
{
    modalHook() = std::move(hook);
}

// ---- program end and focus

void End(int code)
{
    endedFlag() = true;
    QCoreApplication::exit(code);
}

bool programEnded()
{
    return endedFlag();
}

void resetProgramEnded()
{
    endedFlag() = false;
}

void SendTab(QWidget *from)
{
    if (!from)
        return;
    // The parts of a compound control (the line edit of a combo box) are the control itself.
    const auto partOfFrom = [from](QWidget *w) {
        QWidget *target = w;
        while (target->focusProxy())
            target = target->focusProxy();
        return target == from || from->isAncestorOf(w);
    };
    QWidget *w = from->nextInFocusChain();
    while (w && w != from) {
        if (w->window() == from->window() && (w->focusPolicy() & Qt::TabFocus) && w->isEnabled() &&
            w->isVisibleTo(from->window()) && !partOfFrom(w)) {
            w->setFocus(Qt::TabFocusReason);
            return;
        }
        w = w->nextInFocusChain();
    }
}

} // namespace jxc
