#pragma once

#include "platform/filecopy.h"

#include <QWidget>

#include <functional>
#include <typeindex>

class QEventLoop;

// Windows in the manner of the original platform: one instance of each window class,
// loaded on first use, shown beside or modal, and unloaded.
namespace jxc {

class Form : public QWidget
{
    Q_OBJECT

public:
    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    /// Shows the window beside the others; an open window comes to the front.
    void Show();
    /// Shows the window modal: returns when it is unloaded or hidden.
    void ShowModal();
    /// Runs Form_Unload and closes the window; the next use loads a new instance.
    void Unload();

    bool isShownModal() const { return m_modalLoop != nullptr || m_modalUnderTest; }

    /// Whether a long action of the window runs (see runLongAction).
    bool longActionRunning() const;

protected:
    /// Runs a long action of the window (a copy with its progress, a restore) with the dialogs of
    /// its copies, which exist only here: their progress runs the events while the work goes on,
    /// so the whole program waits for the action as it would behind a modal dialog. It runs once:
    /// while it runs no long action starts, from any window; no window of the program takes a
    /// click, a key, a shortcut or a close (this one's own controls included) but for the
    /// dialogs the action shows (its progress with 取消, its questions and its messages); and a
    /// close asked meanwhile, of this window or another (the main window's, which ends the
    /// program), comes once the action has ended and said its outcome.
    void runLongAction(const std::function<void(const CopyDialogs &dialogs)> &action);

    virtual void Form_Load() {}
    /// Setting Cancel to a non-zero value keeps the window loaded.
    virtual void Form_Unload(int &Cancel) { Q_UNUSED(Cancel); }

    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    friend class Forms;
    bool heldByAnAction() const;
    QEventLoop *m_modalLoop = nullptr;
    bool m_modalUnderTest = false;
    bool m_unloading = false;
    bool m_unloadAfterAction = false;
};

class Forms
{
public:
    /// The one instance of T, made and loaded (Form_Load) on first use.
    template <class T> static T &get()
    {
        if (Form *f = find(typeid(T)))
            return static_cast<T &>(*f);
        T *made = new T();
        add(typeid(T), made);
        static_cast<Form *>(made)->Form_Load();
        return *made;
    }
    /// A fresh instance of T: one that is loaded is unloaded first; the new one is handed to
    /// `prepare` (its input: what its load is to work on) and then loaded (Form_Load).
    template <class T, class Prepare> static T &loadAnew(Prepare &&prepare)
    {
        if (T *open = ifLoaded<T>())
            static_cast<Form *>(open)->Unload();
        T *made = new T();
        add(typeid(T), made);
        prepare(*made);
        static_cast<Form *>(made)->Form_Load();
        return *made;
    }
    template <class T> static T &loadAnew()
    {
        return loadAnew<T>([](T &) {});
    }
    /// Shows T modal and returns when it closes. A window of T open beside the others cannot
    /// become modal: it is unloaded and loaded anew first.
    template <class T> static void showModal()
    {
        if (T *open = ifLoaded<T>(); open && !static_cast<Form *>(open)->isShownModal())
            static_cast<Form *>(open)->Unload();
        get<T>().ShowModal();
    }
    /// The instance of T when it is loaded, else nullptr; never loads it.
    template <class T> static T *ifLoaded() { return static_cast<T *>(find(typeid(T))); }

    static QList<Form *> loaded();
    /// Unloads every window (tests).
    static void unloadAll();

    /// Tests take modal windows instead of a nested event loop: the hook runs in place of
    /// the loop; the window stays modal in name until the hook returns.
    static void setModalHook(std::function<void(Form &)> hook);

private:
    friend class Form;
    static Form *find(std::type_index type);
    static void add(std::type_index type, Form *form);
    static void remove(Form *form);
    static std::function<void(Form &)> &modalHook();
};

/// Whether a long action of some window holds the program now (see Form::runLongAction).
bool programHeldByALongAction();
/// The window whose long action holds the program now, or nullptr.
QWidget *longActionWindow();

/// Ends the program at once (the original's End): every event loop stops.
void End(int code = 0);
/// Whether End ran (start-up checks it before the main loop, tests check it).
bool programEnded();
void resetProgramEnded();

/// Moves the focus from a control to the next one in its window's tab order ("{tab}").
void SendTab(QWidget *from);

} // namespace jxc
