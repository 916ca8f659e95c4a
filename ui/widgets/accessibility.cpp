#include "ui/widgets/accessibility.h"

#include "ui/widgets/controls.h"
#include "ui/widgets/graph_view_access.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>
#include <QFontMetrics>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPersistentModelIndex>
#include <QStyle>
#include <QTextDocument>

#include <algorithm>
#include <utility>

namespace {

// Marks kept on widgets. The decoration and the notice are read each time
// the tree is asked, so they hold whenever Qt made the accessible interface.
const char DecorationProperty[] = "accessibleDecoration";
const char NoticeProperty[] = "accessibleNotice";
const char ParkedCellProperty[] = "accessibleParkedCell";
const char FollowedSelectionProperty[] = "accessibleFollowedSelection";

// "&&" for one ampersand, "&" before the mnemonic's letter.
QString withoutMnemonic(const QString &text)
{
    QString plain;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text.at(i) == QLatin1Char('&') && i + 1 < text.size())
            ++i;
        plain.append(text.at(i));
    }
    return plain;
}

// A plain widget: a window is a frame, the announcer's notice a
// notification, and decoration is left out of the children.
class PlainWidget : public QAccessibleWidget
{
public:
    explicit PlainWidget(QWidget *widget) : QAccessibleWidget(widget) {}

    QAccessible::Role role() const override
    {
        if (widget()->isWindow())
            return QAccessible::Window;
        if (widget()->property(NoticeProperty).toBool())
            return QAccessible::Notification;
        return QAccessibleWidget::role();
    }

    int childCount() const override { return int(shownChildren().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QAccessibleInterface *> children = shownChildren();
        return index >= 0 && index < children.size() ? children.at(index) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return int(shownChildren().indexOf(const_cast<QAccessibleInterface *>(child)));
    }

private:
    // Qt's own list of children, in stacking order, less the decoration.
    QList<QAccessibleInterface *> shownChildren() const
    {
        QList<QAccessibleInterface *> shown;
        for (int i = 0; i < QAccessibleWidget::childCount(); ++i) {
            QAccessibleInterface *child = QAccessibleWidget::child(i);
            const auto *w = child ? qobject_cast<const QWidget *>(child->object()) : nullptr;
            if (child && !(w && accessibility::isDecoration(w)))
                shown.append(child);
        }
        return shown;
    }
};

// A label, as Qt presents it (its name is its accessible name, else its
// text; a picture's size and place), and with its text readable line by line
// and word by word: Qt 6.4 gives a label no text interface.
class ReadableLabel : public QAccessibleWidget, public QAccessibleTextInterface, public QAccessibleImageInterface
{
public:
    explicit ReadableLabel(QLabel *label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    QAccessible::Role role() const override
    {
        return label()->text().isEmpty() && !label()->pixmap().isNull() ? QAccessible::Graphic
                                                                         : QAccessible::StaticText;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name) {
            const QString name = widget()->accessibleName();
            return name.isEmpty() ? plainText() : name;
        }
        return QAccessibleWidget::text(t);
    }

    QList<QPair<QAccessibleInterface *, QAccessible::Relation>>
    relations(QAccessible::Relation match) const override
    {
        auto related = QAccessibleWidget::relations(match);
        if (match & QAccessible::Labelled) {
            if (QAccessibleInterface *buddy = QAccessible::queryAccessibleInterface(label()->buddy()))
                related.append({buddy, QAccessible::Labelled});
        }
        return related;
    }

    void *interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        if (t == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface *>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    QString imageDescription() const override { return label()->toolTip(); }
    QSize imageSize() const override { return label()->pixmap().size(); }
    QPoint imagePosition() const override
    {
        return label()->pixmap().isNull() ? QPoint() : label()->mapToGlobal(QPoint(0, 0));
    }

    // The text interface: read only, no caret and no selection.
    void selection(int, int *startOffset, int *endOffset) const override { *startOffset = *endOffset = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = plainText();
        if (endOffset < 0 || endOffset > all.size())
            endOffset = int(all.size());
        startOffset = std::clamp(startOffset, 0, endOffset);
        return all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return int(plainText().size()); }
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint &point) const override;
    void scrollToSubstring(int, int) override {}
    QString attributes(int, int *startOffset, int *endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return QString();
    }

private:
    QLabel *label() const { return static_cast<QLabel *>(widget()); }

    // The text as it reads: rich text without its markup, a mnemonic's
    // ampersand only where the label has a buddy to give the focus to.
    QString plainText() const
    {
        QString text = label()->text();
        if (label()->textFormat() == Qt::RichText
            || (label()->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
            QTextDocument document;
            document.setHtml(text);
            text = document.toPlainText();
        }
        return label()->buddy() ? withoutMnemonic(text) : text;
    }

    // Lines of a plain label are laid out as the style draws them: one
    // font line apart, placed in the contents rectangle by the alignment.
    QRect lineRect(const QStringList &lines, int line) const
    {
        const QFontMetrics metrics(label()->font());
        const QRect contents = label()->contentsRect();
        const int height = int(lines.size()) * metrics.height();
        const QRect block = QStyle::alignedRect(label()->layoutDirection(), label()->alignment(),
                                                QSize(contents.width(), height), contents);
        const int width = metrics.horizontalAdvance(lines.at(line));
        const QRect placed = QStyle::alignedRect(label()->layoutDirection(), label()->alignment(),
                                                 QSize(width, metrics.height()),
                                                 QRect(block.left(), block.top() + line * metrics.height(),
                                                       block.width(), metrics.height()));
        return placed;
    }
};

QRect ReadableLabel::characterRect(int offset) const
{
    const QString all = plainText();
    if (offset < 0 || offset >= all.size())
        return QRect();
    const QStringList lines = all.split(QLatin1Char('\n'));
    int line = 0;
    int start = 0;
    while (line + 1 < lines.size() && offset > start + lines.at(line).size()) {
        start += int(lines.at(line).size()) + 1;
        ++line;
    }
    const QFontMetrics metrics(label()->font());
    const QRect row = lineRect(lines, line);
    const int column = offset - start;
    const int left = row.left() + metrics.horizontalAdvance(lines.at(line).left(column));
    const int width = column < lines.at(line).size() ? metrics.horizontalAdvance(lines.at(line).at(column)) : 0;
    return QRect(label()->mapToGlobal(QPoint(left, row.top())), QSize(width, row.height()));
}

int ReadableLabel::offsetAtPoint(const QPoint &point) const
{
    const QStringList lines = plainText().split(QLatin1Char('\n'));
    const QPoint local = label()->mapFromGlobal(point);
    const QFontMetrics metrics(label()->font());
    int start = 0;
    for (int line = 0; line < lines.size(); ++line) {
        const QRect row = lineRect(lines, line);
        if (local.y() >= row.top() && local.y() <= row.bottom()) {
            for (int column = 0; column < lines.at(line).size(); ++column) {
                if (local.x() < row.left() + metrics.horizontalAdvance(lines.at(line).left(column + 1)))
                    return local.x() < row.left() ? -1 : start + column;
            }
            return -1;
        }
        start += int(lines.at(line).size()) + 1;
    }
    return -1;
}

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    // Reached for the widgets that have no more particular interface.
    if (className == QLatin1String("QWidget"))
        return new PlainWidget(widget);
    if (className == QLatin1String("QLabel"))
        return new ReadableLabel(static_cast<QLabel *>(widget));
    return nullptr;
}

// An accessible cell of an item view reports the focused state whenever it
// is the view's current cell, with the focus elsewhere too. So the current
// cell of the program's lists and tables is parked while the focus is
// elsewhere: taken away, and given back without scrolling when the focus
// comes back. Selections stay as they are. Qt's own dialogs keep their views
// as Qt made them.
class CurrentCellFollowsFocus : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::FocusIn && type != QEvent::FocusOut && type != QEvent::Show)
            return false;
        auto *view = qobject_cast<QAbstractItemView *>(watched);
        if (!(qobject_cast<TStringGrid *>(view) || qobject_cast<TListBox *>(view)) || !view->selectionModel())
            return false;
        follow(view);
        if (type == QEvent::FocusIn)
            unpark(view);
        else
            park(view);
        return false;
    }

private:
    // A cell made current while the view has no focus is parked at once.
    static void follow(QAbstractItemView *view)
    {
        QItemSelectionModel *selection = view->selectionModel();
        const QVariant followed = QVariant::fromValue(quintptr(selection));
        if (view->property(FollowedSelectionProperty) == followed)
            return;
        view->setProperty(FollowedSelectionProperty, followed);
        QObject::connect(selection, &QItemSelectionModel::currentChanged, view,
                         [view](const QModelIndex &current) {
                             if (current.isValid() && view->selectionModel())
                                 park(view);
                         });
    }

    // Where a selection is shared, the current cell is the focused view's.
    static bool hasFocus(QItemSelectionModel *selection)
    {
        const auto *focused = qobject_cast<QAbstractItemView *>(QApplication::focusWidget());
        return focused && focused->selectionModel() == selection;
    }

    static void park(QAbstractItemView *view)
    {
        QItemSelectionModel *selection = view->selectionModel();
        const QModelIndex current = selection->currentIndex();
        if (hasFocus(selection) || !current.isValid())
            return;
        view->setProperty(ParkedCellProperty, QVariant::fromValue(QPersistentModelIndex(current)));
        selection->setCurrentIndex(QModelIndex(), QItemSelectionModel::NoUpdate);
    }

    static void unpark(QAbstractItemView *view)
    {
        const auto parked = view->property(ParkedCellProperty).value<QPersistentModelIndex>();
        view->setProperty(ParkedCellProperty, QVariant());
        QItemSelectionModel *selection = view->selectionModel();
        if (!parked.isValid() || parked.model() != selection->model() || selection->currentIndex().isValid())
            return;
        const bool autoScroll = view->hasAutoScroll();
        view->setAutoScroll(false);
        selection->setCurrentIndex(parked, QItemSelectionModel::NoUpdate);
        view->setAutoScroll(autoScroll);
    }
};

} // namespace

namespace accessibility {

void install()
{
    // Installed after the application's own factory, so asked before it.
    QAccessible::installFactory(factory);
    graphviewaccess::install();
    static QPointer<CurrentCellFollowsFocus> follower;
    if (qApp && !follower) {
        follower = new CurrentCellFollowsFocus(qApp);
        qApp->installEventFilter(follower);
    }
}

void setDecoration(QWidget *widget)
{
    widget->setProperty(DecorationProperty, true);
    if (QWidget *parent = widget->parentWidget()) {
        QAccessibleEvent reorder(parent, QAccessible::ObjectReorder);
        QAccessible::updateAccessibility(&reorder);
    }
}

bool isDecoration(const QWidget *widget)
{
    return widget->property(DecorationProperty).toBool();
}

} // namespace accessibility

Announcer::Announcer(QWidget *window) : QObject(window)
{
    setObjectName(QStringLiteral("announcer"));
    m_notice = new QWidget(window);
    m_notice->setObjectName(QStringLiteral("announcement"));
    m_notice->setProperty(NoticeProperty, true);
    m_notice->setFocusPolicy(Qt::NoFocus);
    m_notice->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Nothing to see and nothing to review on the screen: no size at all.
    m_notice->setGeometry(0, 0, 0, 0);
    m_notice->lower();
    m_notice->hide();

    m_present.setSingleShot(true);
    m_present.setInterval(0);
    connect(&m_present, &QTimer::timeout, this, &Announcer::present);
}

Announcer *Announcer::of(QWidget *widget)
{
    QWidget *window = widget->window();
    if (auto *announcer = window->findChild<Announcer *>(QString(), Qt::FindDirectChildrenOnly))
        return announcer;
    return new Announcer(window);
}

void Announcer::say(const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    m_onceActive.clear();
    m_pending = text;
    m_present.start();
}

void Announcer::sayOnceActive(const QString &text)
{
    auto *window = static_cast<QWidget *>(parent());
    if (window->isActiveWindow()) {
        say(text);
        return;
    }
    m_onceActive = text;
    window->installEventFilter(this);
}

bool Announcer::eventFilter(QObject *watched, QEvent *event)
{
    // Presented from the event loop, after the activation has moved the focus
    // and the screen reader has been told of both.
    if (event->type() == QEvent::WindowActivate && watched == parent()) {
        watched->removeEventFilter(this);
        say(std::exchange(m_onceActive, QString()));
    }
    return false;
}

void Announcer::present()
{
    QStringList lines;
    for (const QString &line : std::exchange(m_pending, QString()).split(QLatin1Char('\n'))) {
        if (!line.trimmed().isEmpty())
            lines.append(line.trimmed());
    }
    if (!m_notice || lines.isEmpty())
        return;
    // Shown anew each time: a screen reader presents a notification as it
    // appears, also one that says what the one before said.
    m_notice->hide();
    m_notice->setAccessibleName(lines.takeFirst());
    // Every line a sentence, so that speech pauses between them.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        if (!QStringLiteral(".!?:;…").contains(lines.at(i).back()))
            lines[i].append(QLatin1Char('.'));
    }
    m_notice->setAccessibleDescription(lines.join(QLatin1Char(' ')));
    m_notice->show();
}
