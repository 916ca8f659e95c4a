/*
 * Presents a graph drawing to assistive technology as a small tree: the view on top and one button
 * per vertex below it. Once install() has run, Qt calls factory() when it needs an interface for
 * an object, and a GraphView gets a GraphViewAccessible. That object creates its vertex children
 * on demand and keeps their ids, while each child reads its state from the view at the moment of
 * the query. A press travels the other way, from doAction() into the view's pressVertex().
 */
#include "ui/widgets/graph_view_access.h"

#include "ui/widgets/graph_view.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include <array>

namespace {

QString pressName()
{
    return QAccessibleActionInterface::pressAction();
}

// One vertex of the drawing: a button with no widget of its own, its box the
// vertex's target. Inert, with no action, while the view takes no clicks.
class VertexAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    VertexAccessible(GraphView *view, int vertex) : m_view(view), m_vertex(vertex) {}

    bool isValid() const override { return m_view; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return graphviewaccess::vertexName(m_vertex);
        if (t == QAccessible::Description && m_view && m_view->chosenVertex() == m_vertex)
            return QStringLiteral("первая вершина ребра");
        return QString();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QRect rect() const override
    {
        if (!m_view)
            return QRect();
        const QRectF box = m_view->vertexTarget(m_vertex);
        return QRect(m_view->mapToGlobal(box.topLeft().toPoint()), box.size().toSize());
    }
    QAccessible::Role role() const override { return QAccessible::Button; }
    QAccessible::State state() const override
    {
        QAccessible::State s;
        if (!m_view || !m_view->isVisible())
            s.invisible = true;
        if (!m_view || !m_view->takesClicks())
            s.disabled = true;
        s.selectable = m_view && m_view->isEntering();
        s.selected = m_view && m_view->chosenVertex() == m_vertex;
        return s;
    }

    // The class has two bases, so the cast to the action base must come before the conversion to
    // void *: the two base subobjects lie at different addresses.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return nullptr;
    }

    QStringList actionNames() const override
    {
        // The list is worked out on each call, so the press action comes and goes with the view's
        // state.
        if (!m_view || !m_view->takesClicks() || !m_view->isVisible())
            return {};
        return {pressName()};
    }
    void doAction(const QString &name) override
    {
        if (m_view && name == pressName())
            m_view->pressVertex(m_vertex);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    // Turns null when the view is destroyed, which is why the queries above test it before use.
    QPointer<GraphView> m_view;
    int m_vertex;
};

// The view: named and described as before, with the ten vertices as its
// children, made on first use and gone with it.
class GraphViewAccessible : public QAccessibleWidget
{
public:
    explicit GraphViewAccessible(GraphView *view) : QAccessibleWidget(view) {}
    ~GraphViewAccessible() override
    {
        // The vertex interfaces have no QObject whose destruction would remove them from Qt's
        // cache, so they are deleted here. A zero id is a vertex nobody asked for.
        for (QAccessible::Id id : m_ids) {
            if (id)
                QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override { return Vertices; }
    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= Vertices)
            return nullptr;
        // A reference into the array, so the id assigned below is remembered and the next call for
        // this index returns the same object.
        QAccessible::Id &id = m_ids[std::size_t(index)];
        if (!id)
            id = QAccessible::registerAccessibleInterface(new VertexAccessible(view(), index));
        return QAccessible::accessibleInterface(id);
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (int i = 0; i < Vertices; ++i) {
            // Compares without creating: a vertex with a zero id cannot be the one passed in.
            if (m_ids[std::size_t(i)] && QAccessible::accessibleInterface(m_ids[std::size_t(i)]) == child)
                return i;
        }
        return -1;
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Qt passes screen coordinates, while the vertex targets are in the view's own. If targets
        // overlap, the lowest index wins.
        const QPointF local = view()->mapFromGlobal(QPointF(x, y));
        for (int i = 0; i < Vertices; ++i) {
            if (view()->vertexTarget(i).contains(local))
                return child(i);
        }
        return nullptr;
    }

private:
    GraphView *view() const { return static_cast<GraphView *>(widget()); }

    // Zero means not created yet. Mutable because the const child() fills it in.
    mutable std::array<QAccessible::Id, Vertices> m_ids {};
};

QAccessibleInterface *factory(const QString &className, QObject *object)
{
    // Returning null for other classes leaves them to Qt's remaining factories.
    if (className == QLatin1String("GraphView") && qobject_cast<GraphView *>(object))
        return new GraphViewAccessible(static_cast<GraphView *>(object));
    return nullptr;
}

} // namespace

namespace graphviewaccess {

void install()
{
    static bool installed = false;
    if (!installed) {
        QAccessible::installFactory(factory);
        installed = true;
    }
}

QString vertexName(int vertex)
{
    // The index is shown unshifted, so vertex 0 reads "Вершина 0".
    return QStringLiteral("Вершина %1").arg(vertex);
}

} // namespace graphviewaccess
