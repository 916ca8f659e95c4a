// The kinds of control the main window is built of: labels that size to their
// text, filled rectangles, push buttons and picture buttons with a kind, list
// boxes and string grids showing the graph's models.
#pragma once

#include "ui/widgets/pictures.h"

#include <QColor>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTableView>

#include <vector>

class ListBox;
class StringGrid;

// A label that sizes itself to its text from its left edge. Its text colour is
// the desktop's window-text colour until a colour is set.
class TLabel : public QLabel
{
    Q_OBJECT
public:
    TLabel(const QString &caption, QWidget *parent);
    void setCaption(const QString &caption);
    void setFontColor(const QColor &color);
    // Invalid while the label shows the window-text colour.
    QColor fontColor() const { return m_color; }

private:
    QColor m_color;
};

// A rectangle with a 1-pixel outline (pen) and a fill (brush).
class TShape : public QWidget
{
    Q_OBJECT
public:
    explicit TShape(QWidget *parent);
    void setPenColor(const QColor &color);
    void setBrushColor(const QColor &color);
    QColor penColor() const { return m_pen; }
    QColor brushColor() const { return m_brush; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_pen = Qt::black;
    QColor m_brush = Qt::white;
};

// A push button. The window's Enter key clicks the active button, which is
// drawn with a dark frame. It may show a picture left of its text.
class TButton : public QPushButton
{
    Q_OBJECT
public:
    TButton(const QString &caption, QWidget *parent);
    bool isActive() const { return m_active; }
    void setActive(bool active);
    void setPicture(ButtonPicture picture);
    // Draws the picture and the active frame at this scale (1 at 100 %).
    void setScale(qreal scale);
    bool isDefault() const { return m_defaultFlag; }
    bool isCancel() const { return m_cancelFlag; }
    int modalResult() const { return m_modalResult; }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool m_defaultFlag = false;
    bool m_cancelFlag = false;
    int m_modalResult = 0;

private:
    // The picture's icon at this scale, drawn at its first use. The window
    // goes back and forth between a few scales (its own, the filled
    // screen's), so the icons of the last few drawn are kept.
    QIcon drawnIcon(ButtonPicture picture, qreal scale);

    struct Drawn
    {
        ButtonPicture picture;
        qreal scale;
        QIcon icon;
    };
    bool m_active = false;
    bool m_hasPicture = false;
    ButtonPicture m_picture = ButtonPicture::CheckMark;
    qreal m_scale = 1;
    std::vector<Drawn> m_drawn; // in the order drawn
};

enum class BitBtnKind { bkOK, bkCancel, bkHelp, bkIgnore, bkAll };

// A button with a picture left of its text. Its kind sets the picture, the
// Default and Cancel flags, the modal result, and the text when none is given.
class TBitBtn : public TButton
{
    Q_OBJECT
public:
    TBitBtn(BitBtnKind kind, const QString &caption, QWidget *parent);
    BitBtnKind kind() const { return m_kind; }
    static QString kindText(BitBtnKind kind);

private:
    BitBtnKind m_kind;
};

// A one-line edit box.
class TEdit : public QLineEdit
{
    Q_OBJECT
public:
    TEdit(const QString &text, int maxLength, QWidget *parent);

protected:
    // In a one-character box, a digit typed over a digit replaces it.
    void keyPressEvent(QKeyEvent *event) override;
};

// A list box with lines of a fixed height. Every line has the height and
// width of one, so the view places a line by its row alone: laying the list
// out, scrolling to a line, painting and hit-testing cost the lines on show,
// not the items, where the list view's own layout visits every item. Lines
// stand where the list view puts lines of one size, and the scroll bar moves
// line by line as it does.
class TListBox : public QListView
{
    Q_OBJECT
public:
    TListBox(ListBox *items, int lineHeight, QWidget *parent);
    // The selected item's text, for the clipboard.
    QString selectedText() const;
    // Lines and marks at this scale (1 at 100 %).
    void setScale(qreal scale);
    // Scrolls items first..last into view, as many as fit, first first.
    void reveal(int first, int last);

    QRect visualRect(const QModelIndex &index) const override;
    QModelIndex indexAt(const QPoint &point) const override;
    void scrollTo(const QModelIndex &index, ScrollHint hint = EnsureVisible) override;
    void doItemsLayout() override;

protected:
    void updateGeometries() override;
    void paintEvent(QPaintEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;
    bool viewportEvent(QEvent *event) override;
    void setSelection(const QRect &rect, QItemSelectionModel::SelectionFlags command) override;
    QModelIndex moveCursor(CursorAction cursorAction, Qt::KeyboardModifiers modifiers) override;
    int horizontalOffset() const override;
    int verticalOffset() const override;

    // Lines of one height: a changed item (a mark, the outline) moves no
    // other, so only it is painted again. The list view's own handling lays
    // every item out anew, which at a million items costs tens of
    // milliseconds a click.
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;

signals:
    // Delete was pressed (without Shift, Ctrl or Alt).
    void deletePressed();

protected:
    // Ctrl+C copies the selected item; Delete is told to the window.
    void keyPressEvent(QKeyEvent *event) override;

private:
    int rowCount() const;
    // The rows whose lines meet contents lines top..bottom, as the list view
    // finds them; false when none does.
    bool rowsMeeting(int top, int bottom, int &first, int &last) const;

    QSize m_lineSize; // of every line, from the last item as the list view takes it
    QPersistentModelIndex m_hover;
};

// The font a header cell draws text in within width pixels: the header's own
// font where the text fits, else condensed and then smaller until it does
// ("E100" and longer in a 22-pixel cell), so the whole number shows.
QFont headerFont(const QFont &base, const QString &text, int width);
// Whether headerFont keeps the header's own pixel size for text in width
// pixels, condensed or not; it measures only that size.
bool headerFitsWhole(const QFont &base, const QString &text, int width);

// A string grid: fixed-size cells, header column and row as header sections
// that never scroll away, no typing into cells, range selection.
class TStringGrid : public QTableView
{
    Q_OBJECT
public:
    static constexpr int DefaultColWidth = 22;
    static constexpr int DefaultRowHeight = 20;
    TStringGrid(StringGrid *cells, QWidget *parent);
    // The grid's look over another table: its headers shown or not.
    TStringGrid(QAbstractItemModel *cells, bool columnHeaders, bool rowHeaders, QWidget *parent);
    // The selected rectangle of data cells as tab-separated lines, one line a
    // row, as worksheets and spreadsheets paste it.
    QString selectedText() const;
    // Cells, headers and marks at this scale (1 at 100 %): every cell and
    // header is the whole pixels its size times the scale holds, so the
    // cells never outgrow a table scaled by the same factor.
    void setScale(qreal scale);
    // The same, the data columns ownColumnWidth pixels wide (as
    // setOwnColumnWidth gives them) unless it is 0: the headers sized once.
    void setScale(qreal scale, int ownColumnWidth);
    qreal scale() const { return m_scale; }
    // Room for a mark's frame around large text: the data cells wider by
    // the frame's width on either side and their text clear of it. Off in
    // the window, whose text leaves that room in cells of the usual width.
    void setFrameRoom(bool on);
    // A data column's width at 100 %, its grid line included.
    int baseColumnWidth() const;
    // The data columns this many pixels wide, grid line included, instead of
    // what the scale gives them, until the next setScale.
    void setOwnColumnWidth(int pixels);
    // That width; 0 while the scale gives the columns theirs.
    int ownColumnWidth() const { return m_ownColumnWidth; }
    // Scrolls the cells (columns and rows of the table, headers counted)
    // into view, as many as fit, the top left one first.
    void reveal(const QRect &cells);

protected:
    // Ctrl+C copies the selected cells.
    void keyPressEvent(QKeyEvent *event) override;
    // The header sections take the grid's font, however it was given.
    void changeEvent(QEvent *event) override;

private:
    // The sections' sizes; whether any changed.
    bool sizeSections(int column, int row);

    qreal m_scale = 1;
    bool m_frameRoom = false;
    int m_ownColumnWidth = 0;
};
