// What the window sends to slides and paper, asked for through its dialogs:
// a step's picture (F12: the filled screen or the close-up as shown; in the
// window's own layout the window as on screen or its views alone on white,
// as the dialog chooses; PNG or SVG at the scale the dialog sets) and the
// printed variants of a test («Варианты…»: how many from which seed, printed
// or written as a PDF).
// Each dialog proposes again what was confirmed last, but for the file's
// name: «граф-шаг-12.png» for the click on show, «варианты-30.pdf» for the
// count, in the folder of the last file or else the current one.
#pragma once

#include "ui/dialogs/modal_world.h"

#include <QList>
#include <QObject>

#include <functional>
#include <optional>

class QWidget;

class OutputRequests : public QObject
{
    Q_OBJECT
public:
    // What it needs of the window.
    struct Window
    {
        // Runs a modal call, the focus put back after it.
        std::function<void(const std::function<void()> &call)> modal;
        // What is on screen: the window or the close-up.
        std::function<QWidget *()> shown;
        // Whether the window fills the screen, laid out for it.
        std::function<bool()> fillsScreen;
        // The window's parts that its views-alone picture shows: the four
        // views in their boxes, the arrows, the drawing and the words.
        std::function<QList<QWidget *>()> views;
        // The class's seed, when one is set.
        std::function<std::optional<quint64>()> seed;
        // A user's error, and what a screen reader hears when it is done.
        std::function<void(const QString &message, const QString &detail)> showError;
        std::function<void(const QString &words)> say;
        // The click on show, "Шаг k из N"'s k.
        std::function<int()> shownPosition;
    };
    OutputRequests(ModalWorld &modal, QWidget *window, Window hooks);

    // The name proposed is that of the click on show, of the type saved last;
    // the choice of the views alone is proposed again in the window's layout.
    void savePicture();
    // The variants of the class's seed, so that variant k is the k-th graph
    // «Случайный граф» gives it; else of a fresh one, which the dialog shows
    // to be noted.
    void makeVariants();

private:
    // The window shown in its own layout: neither the close-up nor the filled screen.
    bool inWindowLayout() const;

    ModalWorld &m_modal;
    QWidget *m_window;
    Window m_hooks;
    PictureDialog m_pictureDialog;
    // The last variants asked for: their count, file and printer are proposed again.
    VariantsRequest m_variants;
};
