#include "widgets/countbox.h"

#include "reader/accessibility.h"

#include <QAccessibleWidget>
#include <QFocusEvent>

namespace {

// What Qt's own line edit tells a screen reader, less the editing, with the whole text in
// one run of attributes.
class CountBoxAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit CountBoxAccessible(CountBox *box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        s.selectableText = true;
        return s;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return box()->text();
        return QAccessibleWidget::text(t);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        if (index == 0 && box()->hasSelectedText()) {
            *start = box()->selectionStart();
            *end = *start + int(box()->selectedText().size());
        }
    }
    int selectionCount() const override { return box()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            box()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index == 0)
            box()->setSelection(start, end - start);
    }

    int cursorPosition() const override { return box()->cursorPosition(); }
    void setCursorPosition(int position) override { box()->setCursorPosition(position); }

    QString text(int start, int end) const override
    {
        const QString all = box()->text();
        start = qBound(0, start, int(all.size()));
        end = qBound(start, end < 0 ? int(all.size()) : end, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(box()->text().size()); }

    QRect characterRect(int offset) const override
    {
        const QString all = box()->text();
        if (offset < 0 || offset >= all.size())
            return {};
        // The caret's rectangle is the one place in the text that Qt makes public; the
        // characters before and after it are measured from there.
        const QFontMetrics metrics(box()->font());
        const QRect caret = box()->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const int x = caret.center().x() - metrics.horizontalAdvance(all.left(box()->cursorPosition()))
                    + metrics.horizontalAdvance(all.left(offset));
        const QRect local(x, caret.top(), metrics.horizontalAdvance(all.at(offset)), caret.height());
        return QRect(box()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        return box()->cursorPositionAt(box()->mapFromGlobal(point));
    }
    void scrollToSubstring(int, int) override {} // a count always fits its box

    QString attributes(int, int *start, int *end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    CountBox *box() const { return static_cast<CountBox *>(widget()); }
};

bool isTextChange(QAccessible::Event type)
{
    return type == QAccessible::TextInserted || type == QAccessible::TextRemoved
        || type == QAccessible::TextUpdated;
}

QAccessible::UpdateHandler nextHandler = nullptr;

// Qt lets one handler see every accessibility event instead of the platform; this one
// drops the text changes of count boxes and hands everything else on, to whichever
// handler it replaced or, with none, to the platform. The caret's moves go on while the
// box has the focus: a pupil may walk the digits with the arrow keys.
void holdBackCounts(QAccessibleEvent *event)
{
    const auto *box = qobject_cast<const CountBox *>(event->object());
    const bool quiet = isTextChange(event->type())
                    || (event->type() == QAccessible::TextCaretMoved && box && !box->hasFocus());
    if (box && quiet)
        return;
    // Other widgets that follow the ticks, such as the chart's tip, the same way.
    const bool follows = event->object() && event->object()->property(CountBox::FollowsTheTicks).toBool();
    if (follows && (quiet || event->type() == QAccessible::NameChanged))
        return;
    const QAccessible::UpdateHandler self = QAccessible::installUpdateHandler(nextHandler);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(self);
}

} // namespace

void CountBox::installAccessibility()
{
    accessibility::registerInterface<CountBox, CountBoxAccessible>();
    nextHandler = QAccessible::installUpdateHandler(holdBackCounts);
}

CountBox::CountBox(QWidget *parent) : QLineEdit(parent)
{
    setReadOnly(true);
}

void CountBox::focusInEvent(QFocusEvent *event)
{
    // Qt selects the whole text when Tab brings the focus; any other reason leaves it be.
    if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
        QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
        QLineEdit::focusInEvent(&plain);
        return;
    }
    QLineEdit::focusInEvent(event);
}
