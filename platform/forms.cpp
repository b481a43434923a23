#include "platform/forms.h"

#include "platform/copydialogs.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QHash>
#include <QMenu>
#include <QMenuBar>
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
    case QEvent::InputMethod:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

// While a long action runs, the program is held as a modal dialog over all of it would hold it:
// the action's dialogs run the events at every report, and a sale paid meanwhile, a second
// action or the main window's close would run inside it. Every window of the program is held,
// the action's own included; what takes input is what the action shows: its progress (a child
// of the action's window) and its questions and messages (boxes of their own, shown while it
// runs). A popup is the list of some control, never the action's. A close asked of a held
// window is kept and made once the action has ended.
//
// Input is not the only road to a handler: a screen reader's press, a desktop's menu in its
// panel, a timer or a queued call click a button or trigger an action with no event to filter.
// So every window of the program is disabled as well, and every action of its menus and
// shortcuts, as Qt's own modal dialogs disable what they block; the action's window keeps
// itself enabled (its dialogs are its children and would go disabled with it) and disables its
// controls instead. What was disabled before stays so, and only what the hold disabled is given
// back.
class ProgramHold : public QObject
{
public:
    explicit ProgramHold(Form *owner) : m_owner(owner)
    {
        qApp->installEventFilter(this);
        for (Form *f : Forms::loaded())
            hold(f);
    }
    ~ProgramHold() override
    {
        qApp->removeEventFilter(this);
        for (const QPointer<QAction> &a : std::as_const(m_actions))
            if (a)
                a->setEnabled(true);
        for (const QPointer<QWidget> &w : std::as_const(m_widgets))
            if (w)
                w->setEnabled(true);
        // A disabled control loses the focus; the window gets it back where it was.
        for (const QPointer<QWidget> &w : std::as_const(m_focus))
            if (w && w->isEnabled() && w->isVisible() && !w->window()->focusWidget())
                w->setFocus(Qt::OtherFocusReason);
    }
    ProgramHold(const ProgramHold &) = delete;
    ProgramHold &operator=(const ProgramHold &) = delete;

    /// A window of the program: all it holds goes disabled until the action ends (one loaded
    /// meanwhile too).
    void hold(Form *form)
    {
        if (QWidget *focus = form->focusWidget())
            m_focus << focus;
        if (form == m_owner) {
            for (QWidget *child : form->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
                if (!child->isWindow())
                    disable(child);
        } else {
            disable(form);
        }
        const auto inMenuOrKeys = [](QAction *a) {
            if (!a->shortcuts().isEmpty())
                return true;
            for (QObject *o : a->associatedObjects())
                if (qobject_cast<QMenu *>(o) || qobject_cast<QMenuBar *>(o))
                    return true;
            return false;
        };
        QList<QAction *> actions = form->findChildren<QAction *>();
        for (QAction *a : form->actions())
            if (!actions.contains(a))
                actions << a;
        for (QAction *a : std::as_const(actions))
            if (a->isEnabled() && inMenuOrKeys(a)) {
                a->setEnabled(false);
                m_actions << a;
            }
    }

    /// The windows whose close was asked while the action ran, in the order asked.
    QList<QPointer<QWidget>> closesAsked;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type == QEvent::Show) {
            if (watched->isWidgetType()) {
                auto *w = static_cast<QWidget *>(watched);
                if (w->isWindow() && !qobject_cast<Form *>(w) && !m_shown.contains(w))
                    m_shown << w;
            }
            return false;
        }
        if (type == QEvent::Close) {
            if (!watched->isWidgetType() || !static_cast<QWidget *>(watched)->isWindow())
                return false;
            auto *w = static_cast<QWidget *>(watched);
            if (takesInput(w))
                return false;
            event->ignore();
            if (!closesAsked.contains(w))
                closesAsked << w;
            return true;
        }
        if (!isUserInput(type))
            return false;
        // A menu item's or a shortcut's key reaches the action or shortcut object, not a window.
        if (!watched->isWidgetType())
            return type == QEvent::Shortcut;
        if (takesInput(static_cast<QWidget *>(watched)->window()))
            return false;
        // Taken by the focus widget, a key tries no shortcut; the key itself is dropped next.
        if (type == QEvent::ShortcutOverride)
            event->accept();
        return true;
    }

private:
    bool takesInput(QWidget *window) const
    {
        if (qobject_cast<Form *>(window))
            return false;
        for (QWidget *p = window->parentWidget(); p; p = p->parentWidget())
            if (p == m_owner)
                return true;
        return window->windowType() != Qt::Popup && m_shown.contains(window);
    }

    void disable(QWidget *w)
    {
        if (w->testAttribute(Qt::WA_ForceDisabled))
            return;
        w->setEnabled(false);
        m_widgets << w;
    }

    QPointer<Form> m_owner;
    QList<QPointer<QWidget>> m_shown;
    QList<QPointer<QWidget>> m_widgets; // what the hold disabled, to give back
    QList<QPointer<QAction>> m_actions;
    QList<QPointer<QWidget>> m_focus; // each window's focus as the action began
};

ProgramHold *&currentHold()
{
    static ProgramHold *hold = nullptr;
    return hold;
}

QPointer<Form> &runningAction()
{
    static QPointer<Form> owner;
    return owner;
}

} // namespace

Form::Form(QWidget *parent) : QWidget(parent, Qt::Window) {}

Form::~Form()
{
    Forms::remove(this);
}

// A window asked to show while the program is held by another's long action stays hidden: it
// would open into a program that takes none of its input, and a modal one could not be closed.
bool Form::heldByAnAction() const
{
    return runningAction() && runningAction() != this;
}

void Form::Show()
{
    if (heldByAnAction())
        return;
    show();
    raise();
    activateWindow();
}

void Form::ShowModal()
{
    if (heldByAnAction())
        return;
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

bool Form::longActionRunning() const
{
    return runningAction() == this;
}

void Form::runLongAction(const std::function<void(const CopyDialogs &dialogs)> &action)
{
    if (runningAction())
        return;
    QList<QPointer<QWidget>> closes;
    {
        runningAction() = this;
        ProgramHold hold(this);
        currentHold() = &hold;
        // The hold goes however the action ends, an exception included.
        const auto running = qScopeGuard([&hold, &closes] {
            currentHold() = nullptr;
            runningAction() = nullptr;
            closes = hold.closesAsked;
        });
        // The dialogs are the action's: made for it and gone with it.
        action(copyDialogsFor(this));
    }
    if (std::exchange(m_unloadAfterAction, false))
        Unload();
    for (const QPointer<QWidget> &w : std::as_const(closes))
        if (w && w->isVisible())
            w->close();
}

void Form::Unload()
{
    if (longActionRunning()) {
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
    if (ProgramHold *hold = currentHold())
        hold->hold(form);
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

bool programHeldByALongAction()
{
    return runningAction() != nullptr;
}

QWidget *longActionWindow()
{
    return runningAction().data();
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
