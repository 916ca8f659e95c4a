// The words of the lesson, on screen and for a screen reader: the strip's two
// lines under the views fitted to it (the last click and the next one, a
// verdict, a refusal until the next key or click, the cycle's results of
// «Построй сам»), the words in full on «Шаг >>»'s tooltip, and what a learner
// who cannot see the window hears of each click and of the place in the cycle.
#pragma once

#include <QObject>
#include <QString>

class Lesson;
class QAbstractButton;
class QLabel;
class QWidget;

class Narrator : public QObject
{
    Q_OBJECT
public:
    // The labels it writes: the strip of words, and «Шаг >>» for its tooltip.
    struct Labels
    {
        QLabel *strip;
        QAbstractButton *step;
    };
    Narrator(Lesson &lesson, QWidget *window, const Labels &labels);

    // Speaks at once, without moving the focus; "" says nothing.
    void say(const QString &text) const;
    // The strip and the tooltip from the lesson, at the strip's font and width.
    void refresh();
    // The words shown of the strip.
    QString text() const;

    // A refusal: its words stand in the first line until the next key or
    // click (or the next change of the lesson), and are spoken.
    void refuse(const QString &words);
    void dropNotice();

    // The cycle's «Построй сам» results: the second line and its tooltip,
    // and heard with the click that ended the cycle, until the next click.
    void setBuildSummary(const QString &summary);
    const QString &buildSummary() const { return m_buildSummary; }

    // What is heard of the click on show: its words, at a stage's end the
    // stage, after going back or a jump the place, at a cycle's end the
    // self-check's tally and the build's results; buildEnded: the click
    // ended a table being built.
    void clickShown(bool buildEnded);
    // "Шаг 12 из 35": the click on show, N after the last click of a cycle, 0 before the first.
    QString positionWords() const;
    // What is heard as a cycle starts: the edges, the words, the main keys.
    QString cycleStartWords() const;
    // F3: "Шаг 12 из 35, Матрица смежности → Списки смежности, верно 3 из
    // 4" (the tally in the self-check), then the additions.
    QString whereWeAre(const QStringList &more) const;

private:
    Lesson &m_lesson;
    QWidget *m_window;
    Labels m_labels;
    QString m_notice;
    QString m_buildSummary;
    QLabel *m_whole = nullptr; // the strip's words whole, over it, while it cuts them
};
