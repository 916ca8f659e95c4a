// The end of the desktop's session (logging out, shutting down) with a graph
// that is not saved: the window asks as «Выход» does, and staying cancels the
// logout. Where no question can be asked (the session manager lets none, or
// an operation or a dialog is under way), the graph goes to the recovery file
// instead, as on SIGTERM, and the session ends.
#pragma once

#include <QObject>
#include <QStringList>

#include <functional>
#include <optional>

class QGuiApplication;

class RecoverySession : public QObject
{
    Q_OBJECT
public:
    // What a session manager offers a program at the end of its session
    // (QSessionManager's calls; tests script them).
    class Manager
    {
    public:
        virtual ~Manager() = default;
        // Waits until the program may ask the user; false when it may not.
        virtual bool allowsInteraction() = 0;
        // The program has asked: other programs may ask now.
        virtual void release() = 0;
        // The session goes on: the logout is called off.
        virtual void cancel() = 0;
    };

    // What the window gives.
    struct Window
    {
        // The edge items when the graph differs from the one last saved,
        // loaded or started with, else nothing.
        std::function<std::optional<QStringList>()> unsavedEdges;
        // Asks "Сохранить изменения в графе?" and saves when told to, as
        // «Выход» does; false when the user stays. Called only when busy
        // says no: it asks now, or not at all.
        std::function<bool()> mayDiscardGraph;
        // True while an operation or a dialog is under way, so that nothing
        // may be asked before it ends; none: never.
        std::function<bool()> busy;
    };

    explicit RecoverySession(Window window, QObject *parent = nullptr);

    // Answers app's commitDataRequest from now on.
    void install(QGuiApplication &app);

    // The answer to the session manager: nothing when the graph is saved; with
    // leave to ask and nothing under way, the question, and cancel() when the
    // user stays; else the graph kept in the recovery file, and the session
    // left to end. The logout is never called off without a question.
    void commitData(Manager &manager);

    // True while the graph is the one whose fate the end of the session has
    // already settled (the user said «Нет», or it went to the recovery file):
    // the closing of the window that follows asks nothing. Any change to the
    // graph asks again, also when the logout was called off after all.
    bool settled() const;

    // What the recovery guard keeps on SIGTERM or SIGHUP: the unsaved edge
    // items, unless the end of the session has settled them already.
    std::optional<QStringList> edgesToKeep() const;

private:
    bool busy() const;

    Window m_window;
    std::optional<QStringList> m_settledEdges;
};
