// The window before a class: the whole window at a larger scale, filling the
// screen, the close-up of the running conversion, and the help on the keys;
// and where the window stands on the screen.
#include "ui/close_up.h"
#include "ui/graph_view.h"
#include "ui/main_form.h"
#include "ui/window_frame.h"

#include <QAction>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace {

constexpr int BaseWidth = 785;
constexpr int BaseHeight = 654;

} // namespace

const QList<int> &TfrmMain::scaleSteps()
{
    static const QList<int> steps {100, 125, 150, 175, 200, 250, 300};
    return steps;
}

int TfrmMain::largestFittingStep() const
{
    const QScreen *screen = this->screen();
    if (!screen)
        return 100;
    const QRect area = screen->availableGeometry();
    // The window manager's frame, as far as it is known, counts too.
    const QMargins sides = isVisible() ? frameSides() : QMargins();
    const QSize frame(sides.left() + sides.right(), sides.top() + sides.bottom());
    int best = 100;
    for (int step : scaleSteps()) {
        if (LayoutTable::scaled(BaseWidth, step / 100.0) + frame.width() <= area.width()
            && LayoutTable::scaled(BaseHeight, step / 100.0) + frame.height() <= area.height())
            best = step;
    }
    return best;
}

void TfrmMain::setScalePercent(int percent)
{
    const QList<int> &steps = scaleSteps();
    // The nearest step at or below the one asked for, no larger than what fits.
    int chosen = steps.first();
    for (int step : steps) {
        if (step <= percent)
            chosen = step;
    }
    chosen = std::min(chosen, largestFittingStep());
    if (chosen == m_scalePercent)
        return;
    m_scalePercent = chosen;
    if (!m_fillScreen)
        applyScale();
}

void TfrmMain::zoomIn()
{
    const QList<int> &steps = scaleSteps();
    const auto next = std::upper_bound(steps.begin(), steps.end(), m_scalePercent);
    if (next != steps.end() && *next <= largestFittingStep())
        setScalePercent(*next);
}

void TfrmMain::zoomOut()
{
    const QList<int> &steps = scaleSteps();
    const auto at = std::lower_bound(steps.begin(), steps.end(), m_scalePercent);
    if (at != steps.begin())
        setScalePercent(*std::prev(at));
}

qreal TfrmMain::fillingScale() const
{
    const QScreen *screen = this->screen();
    if (!screen)
        return 1;
    const QSize area = screen->geometry().size();
    return std::min(qreal(area.width()) / BaseWidth, qreal(area.height()) / BaseHeight);
}

void TfrmMain::applyScale()
{
    m_scale = m_fillScreen ? fillingScale() : m_scalePercent / 100.0;
    QPoint offset;
    if (m_fillScreen && screen()) {
        // Centred on the screen, on the window's face.
        const QSize area = screen()->geometry().size();
        offset = QPoint((area.width() - LayoutTable::scaled(BaseWidth, m_scale)) / 2,
                        (area.height() - LayoutTable::scaled(BaseHeight, m_scale)) / 2);
    } else {
        setFixedSize(LayoutTable::scaled(BaseWidth, m_scale), LayoutTable::scaled(BaseHeight, m_scale));
    }
    m_layout.apply(this, m_scale, offset);
    graphView->setScale(m_scale);
    refreshSummary();
    if (!m_fillScreen && m_shown)
        centreOnScreen();
    updateLectureControls();
}

void TfrmMain::setFillScreen(bool on)
{
    if (on == m_fillScreen)
        return;
    m_fillScreen = on;
    if (on) {
        setMinimumSize(0, 0);
        setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        if (screen())
            resize(screen()->geometry().size());
        setWindowState(windowState() | Qt::WindowFullScreen);
    } else {
        setWindowState(windowState() & ~Qt::WindowFullScreen);
    }
    applyScale();
}

void TfrmMain::setCloseUp(bool on)
{
    if (on == isCloseUp())
        return;
    if (on && m_editingMode)
        return;
    if (on) {
        if (!m_closeUp) {
            m_closeUp = new CloseUp(m_state, this);
            m_closeUp->setPalette(palette());
            // Its drawing takes the learner's answers too.
            connect(m_closeUp->drawing(), &GraphView::vertexClicked, this, [this](int vertex) { toggleAnswer(vertex); });
        }
        m_closeUp->drawing()->setAnswering(m_selfCheck);
        if (m_selfCheck && m_answer.any())
            m_closeUp->drawing()->setAnswer(m_answer);
        m_closeUpShown = true;
        // The close-up fills the screen; leaving it gives the window back as it was.
        m_closeUpWasFilling = m_fillScreen;
        setFillScreen(true);
        m_closeUp->setGeometry(rect());
        m_closeUp->setStage(m_state.StepStage, lblCurView->text(), lblNextView->text());
        m_closeUp->showClick(m_lastReport);
        m_closeUp->raise();
        m_closeUp->show();
        // The keys work on; no control under the close-up keeps the focus.
        m_focusBeforeCloseUp = focusWidget();
        setFocus(Qt::OtherFocusReason);
        refreshSummary();
    } else {
        m_closeUpShown = false;
        m_closeUp->hide();
        if (!m_closeUpWasFilling)
            setFillScreen(false);
        if (m_focusBeforeCloseUp && m_focusBeforeCloseUp->isVisible() && m_focusBeforeCloseUp->isEnabled())
            m_focusBeforeCloseUp->setFocus(Qt::OtherFocusReason);
    }
    updateLectureControls();
}

void TfrmMain::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_closeUp && m_closeUpShown)
        m_closeUp->setGeometry(rect());
    // Filling a screen of another size than expected: centred anew.
    if (m_fillScreen)
        m_layout.apply(this, m_scale,
                       QPoint((width() - LayoutTable::scaled(BaseWidth, m_scale)) / 2,
                              (height() - LayoutTable::scaled(BaseHeight, m_scale)) / 2));
}

QString TfrmMain::keysHelpText()
{
    return QStringLiteral(
        "<h3>Клавиши</h3>"
        "<table cellspacing='0' cellpadding='3'>"
        "<tr><td><b>PgDn</b>, Enter на «Шаг&nbsp;&gt;&gt;»</td><td>шаг вперёд</td></tr>"
        "<tr><td><b>PgUp</b>, «Шаг&nbsp;&lt;&lt;»</td><td>шаг назад</td></tr>"
        "<tr><td><b>Home</b> / <b>End</b></td><td>к началу цикла / к последнему шагу цикла</td></tr>"
        "<tr><td><b>F7</b>, «Авто»</td><td>шагать самому; <b>+</b> быстрее, <b>−</b> медленнее; "
        "любая другая клавиша или щелчок останавливает</td></tr>"
        "<tr><td><b>F5</b> или <b>F11</b></td><td>во весь экран</td></tr>"
        "<tr><td><b>F6</b></td><td>крупно: только текущее преобразование</td></tr>"
        "<tr><td><b>Esc</b></td><td>выйти из показа во весь экран или крупно; иначе — выход из программы</td></tr>"
        "<tr><td><b>Ctrl</b>+<b>+</b> / <b>Ctrl</b>+<b>−</b> / <b>Ctrl</b>+<b>0</b></td>"
        "<td>крупнее / мельче / обычный размер окна</td></tr>"
        "<tr><td><b>F8</b>, «Проверь себя»</td><td>отвечать перед каждым шагом: цифры <b>0</b>–<b>9</b> "
        "или щелчки по вершинам рисунка; повторное нажатие убирает вершину из ответа</td></tr>"
        "<tr><td><b>F9</b></td><td>при редактировании: случайный граф</td></tr>"
        "<tr><td><b>Ctrl</b>+<b>V</b></td><td>при редактировании: добавить рёбра из буфера обмена "
        "(«0 2» в строке)</td></tr>"
        "<tr><td><b>F1</b></td><td>эта справка</td></tr>"
        "</table>"
        "<p>Пульт для презентаций работает сразу: его кнопки посылают PgDn и PgUp.</p>"
        "<h3>Пометки</h3>"
        "<p><b>Голубая заливка с пунктирной рамкой</b> — что прочитал последний шаг; "
        "<b>жёлтая заливка со сплошной рамкой</b> — что он записал; "
        "<b>штрихпунктирный контур</b> — что прочитает следующий шаг. "
        "Те же пометки стоят на рисунке графа.</p>"
        "<h3>Слова под таблицами</h3>"
        "<p>Первая строка говорит, что сделал последний шаг и почему; вторая, после «Далее:», — что будет "
        "дальше. В режиме «Проверь себя» вторая строка задаёт вопрос о следующем шаге, а первая "
        "после шага говорит, верен ли ответ.</p>");
}

void TfrmMain::showKeysHelp()
{
    modal([&] { m_modal.showHelp(this, QStringLiteral("Как пользоваться"), keysHelpText()); });
}

void TfrmMain::lookForFrame()
{
    if (!m_frameUnknown) {
        m_frameWatch.stop();
        return;
    }
    if (!frameSides().isNull()) {
        m_frameUnknown = false;
        m_frameWatch.stop();
        // Unless the user has moved it meanwhile.
        if (geometry().topLeft() == m_firstPlace)
            centreOnScreen();
    } else if (++m_frameLooks >= 30) {
        m_frameUnknown = false;
        m_frameWatch.stop();
    }
}

QMargins TfrmMain::frameSides() const
{
    const QMargins stated = statedFrame(this);
    if (!stated.isNull())
        return stated;
    // Qt's own idea of the frame, which may be stale or, taken from a frame
    // still being built, smaller than the window.
    const QRect outer = frameGeometry();
    const QRect inner = geometry();
    return QMargins(std::max(0, inner.left() - outer.left()), std::max(0, inner.top() - outer.top()),
                    std::max(0, outer.right() - inner.right()), std::max(0, outer.bottom() - inner.bottom()));
}

void TfrmMain::centreOnScreen()
{
    // Centred on the screen, frame included; an edge that would go off the
    // screen goes to 0. Placed by the window's own corner, which does not
    // depend on what Qt believes the frame to be.
    QScreen *screen = this->screen();
    if (!screen)
        return;
    const QRect area = screen->geometry();
    const QMargins sides = frameSides();
    const QSize outer = size().grownBy(sides);
    const QPoint corner(area.left() + std::max(0, (area.width() - outer.width()) / 2) + sides.left(),
                        area.top() + std::max(0, (area.height() - outer.height()) / 2) + sides.top());
    setGeometry(QRect(corner, size()));
}
