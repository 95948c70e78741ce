/*
 * Builds the accessibility tree of a LessonView from painted parts. One ViewAccessible creates its
 * PartAccessible children once: TextCount texts, MostCells cells and RowCount rows, whatever cross
 * is shown. Each part reads the view's current layout, texts and chart on every query, so a part
 * the current layout lacks reports no text, no rectangle and an invisible state. Item numbers
 * shared with the view count cells first, then rows; item() maps them to parts, skipping the cell
 * parts the square does not use. announceFocus raises a Focus event for the view's focused item.
 */
#include "lesson/lessonaccessible.h"

#include "lesson/lessonview.h"
#include "reader/paintedparts.h"
#include "words/chartdescription.h"
#include "words/lessonwords.h"

namespace {

constexpr int TextCount = 4; // the three headings and the footer
constexpr int RowCount = sim::ClassCount;
// Every square has at most as many cells as the sixteen draws.
constexpr int MostCells = sim::CellCount;

// A text of the view, a cell of its square or a row of its chart.
class PartAccessible : public PaintedPart<LessonView>, public QAccessibleValueInterface {
public:
    // m_index means a heading 0..2 or the footer 3 for Text, an inner cell in row-major order for
    // Cell, and a position in layout.rows, not a bar number, for Row.
    enum Kind { Text, Cell, Row };

    PartAccessible(LessonView *view, Kind kind, int index) : PaintedPart(view), m_kind(kind), m_index(index) {}

    QString text(QAccessible::Text t) const override
    {
        const sim::Chart &chart = owner()->session().chart();
        const lesson::Layout &layout = owner()->sceneLayout();
        switch (m_kind) {
        case Text:
            return t == QAccessible::Name ? shownText() : QString();
        case Cell: {
            if (!shown())
                return {};
            // Inner cells leave out the header row and column: with squareColumns 3, index 3 is
            // row 2, column 2.
            const int columns = layout.squareColumns - 1;
            const int row = 1 + m_index / columns;
            const int column = 1 + m_index % columns;
            if (t == QAccessible::Name)
                return lessonwords::cellName(layout.cross, row, column);
            if (t == QAccessible::Description) {
                // lastCell is -1 before any draw, so no cell is lit then.
                const bool lit = chart.lastCell() >= 0
                              && lesson::squareCellOfDraw(layout.cross, chart.lastCell()) == m_index;
                return lessonwords::cellDescription(layout.cross, row, column, lit);
            }
            return {};
        }
        case Row: {
            const int bar = this->bar();
            if (bar < 0)
                return {};
            if (t == QAccessible::Name)
                return chartdescription::barName(chart, bar);
            if (t == QAccessible::Description)
                return chartdescription::barDetails(chart, bar, owner()->runLocale());
            return {};
        }
        }
        return {};
    }

    QRect rect() const override
    {
        const lesson::Layout &layout = owner()->sceneLayout();
        if (m_kind == Text)
            return onScreen(m_index < 3 ? layout.heading[m_index] : layout.footer);
        // item() gives the view's item number, which itemRect turns into the cell's or the row's
        // rectangle.
        return shown() ? onScreen(lesson::itemRect(layout, item())) : QRect();
    }

    QAccessible::Role role() const override
    {
        switch (m_kind) {
        case Text:
            return QAccessible::StaticText;
        case Cell:
            return QAccessible::Cell;
        case Row:
            return QAccessible::ProgressBar;
        }
        return QAccessible::NoRole;
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.readOnly = true;
        s.invisible = !shown() || !owner()->isVisible();
        if (m_kind != Text) {
            s.focusable = true;
            // Focused only while the window is active and the view's focus item is this part's
            // item number.
            s.focused = owner()->isActiveWindow() && owner()->focusItem() == item();
        }
        return s;
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Only rows expose a value interface.
        if (type == QAccessible::ValueInterface && m_kind == Row)
            return static_cast<QAccessibleValueInterface *>(this);
        return nullptr;
    }

    // The row's bar as drawn: the observed frequency in per cent.
    QVariant currentValue() const override
    {
        const int bar = this->bar();
        return bar < 0 ? 0.0 : owner()->session().chart().observedFrequency(bar) * 100;
    }
    // Read-only: a value set from outside is ignored.
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override { return 100.0; }
    QVariant minimumValue() const override { return 0.0; }
    QVariant minimumStepSize() const override { return 0.0; }

    // Cells keep their index; rows follow the inner cells, so with four inner cells row 0 is item
    // 4.
    int item() const { return m_kind == Cell ? m_index : owner()->sceneLayout().innerCells() + m_index; }

private:
    int bar() const
    {
        const auto &rows = owner()->sceneLayout().rows;
        // A row position past the layout's rows, as for a cross of fewer classes, has no bar.
        return m_index < rows.size() ? rows[m_index].bar : -1;
    }
    bool shown() const
    {
        switch (m_kind) {
        case Text:
            return !shownText().isEmpty();
        case Cell:
            // A cell exists only while a cross is laid out and its index falls inside that cross's
            // square.
            return owner()->sceneLayout().cross >= 0 && m_index < owner()->sceneLayout().innerCells();
        case Row:
            return bar() >= 0;
        }
        return false;
    }
    QString shownText() const
    {
        const QList<lesson::Text> texts = owner()->texts();
        if (m_index < 3)
            return m_index < texts.size() ? texts[m_index].text : QString();
        return owner()->sceneLayout().footerText;
    }

    Kind m_kind;
    int m_index;
};

class ViewAccessible : public WidgetWithParts {
public:
    explicit ViewAccessible(LessonView *view) : WidgetWithParts(view, QAccessible::Window)
    {
        // The order of adding fixes the part indices that item() relies on: texts, then every cell
        // part, then the rows.
        for (int i = 0; i < TextCount; ++i)
            add(new PartAccessible(view, PartAccessible::Text, i));
        for (int i = 0; i < MostCells; ++i)
            add(new PartAccessible(view, PartAccessible::Cell, i));
        for (int i = 0; i < RowCount; ++i)
            add(new PartAccessible(view, PartAccessible::Row, i));
    }

    QAccessibleInterface *focusChild() const override
    {
        auto *view = static_cast<LessonView *>(widget());
        // No focus child while the window is inactive or the view has no items.
        return view->isActiveWindow() && view->itemCount() > 0 ? item(view->focusItem()) : nullptr;
    }

    // The square's cells come first, as many as the cross's square has of the parts
    // made for the largest, then the rows.
    QAccessibleInterface *item(int item) const
    {
        const int cells = static_cast<LessonView *>(widget())->sceneLayout().innerCells();
        // With four inner cells, item 2 is part TextCount + 2, while item 4, the first row, is
        // part TextCount + MostCells, past every cell part.
        return part(std::size_t(TextCount + (item < cells ? item : MostCells + item - cells)));
    }
};

} // namespace

namespace lessonaccessible {

QAccessibleInterface *create(LessonView *view)
{
    return new ViewAccessible(view);
}

void announceFocus(LessonView &view)
{
    // Null when the view has no interface of this class; nothing is announced then.
    auto *iface = dynamic_cast<ViewAccessible *>(QAccessible::queryAccessibleInterface(&view));
    if (!iface)
        return;
    if (QAccessibleInterface *item = iface->item(view.focusItem())) {
        QAccessibleEvent event(item, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace lessonaccessible
