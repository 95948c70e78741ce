/*
 * Tests the CountBox widget placed between two buttons in a fresh window for each row. Whether it
 * gains the focus by Tab, Shift+Tab or a click, nothing is selected, but a selection made earlier
 * is kept. Its accessible text reports the whole value, one attribute run over every offset, and
 * the whole line. Character rectangles fall inside the box from left to right and map back to
 * their offsets. init() sets "644", which the rectangle test reads.
 */
#include "helpers.h"
#include "widgets/countbox.h"

#include <QAccessible>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

// The count box: nothing selected when Tab brings the focus, and its accessible text whole.
class TestCountBox : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void focusLeavesTheCountUnselected_data();
    void focusLeavesTheCountUnselected();
    void accessibleTextIsOneRun_data();
    void accessibleTextIsOneRun();
    void characterRectsFollowTheDigits();

private:
    // Queries the interface again on each call. textInterface() can return null, so
    // accessibleTextIsOneRun checks it with QVERIFY before use.
    QAccessibleTextInterface *accessibleText() const
    {
        return QAccessible::queryAccessibleInterface(box)->textInterface();
    }

    std::unique_ptr<QWidget> window;
    // These raw pointers are owned by the window through its layout, and they are deleted when
    // cleanup() resets the window.
    QPushButton *before = nullptr;
    CountBox *box = nullptr;
    QPushButton *after = nullptr;
};

void TestCountBox::init()
{
    window = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(window.get());
    layout->addWidget(before = new QPushButton(QStringLiteral("before")));
    layout->addWidget(box = new CountBox);
    layout->addWidget(after = new QPushButton(QStringLiteral("after")));
    // Three digits that characterRectsFollowTheDigits reads at offsets 0 to 2, with none at offset
    // 3.
    box->setText(QStringLiteral("644"));
    window->show();
    // Waiting until the window is active lets focus changes and key clicks reach the widgets.
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
}

void TestCountBox::cleanup()
{
    window.reset();
}

void TestCountBox::focusLeavesTheCountUnselected_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("selected");

    QTest::newRow("Tab") << "Tab" << "";
    QTest::newRow("Shift+Tab") << "Shift+Tab" << "";
    QTest::newRow("a click") << "click" << "";
    // What was selected before stays so: a pupil's own selection is not undone.
    QTest::newRow("Tab back to a selection") << "select, Tab" << "64";
}

void TestCountBox::focusLeavesTheCountUnselected()
{
    QFETCH(QString, how);
    QFETCH(QString, selected);
    QVERIFY(box->isReadOnly());
    // Steps separated by ", " run in order, and an unknown step does nothing.
    for (const QString &step : how.split(QStringLiteral(", "))) {
        if (step == QLatin1String("Tab")) {
            before->setFocus();
            QTest::keyClick(before, Qt::Key_Tab);
        } else if (step == QLatin1String("Shift+Tab")) {
            after->setFocus();
            QTest::keyClick(after, Qt::Key_Tab, Qt::ShiftModifier);
        } else if (step == QLatin1String("click")) {
            QTest::mouseClick(box, Qt::LeftButton, {}, box->rect().center());
        } else if (step == QLatin1String("select")) {
            box->setSelection(0, 2);
        }
    }
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(box));
    QCOMPARE(box->selectedText(), selected);
    // The accessible selection count must match what the widget shows: 0 for none, 1 for "64".
    QCOMPARE(accessibleText()->selectionCount(), selected.isEmpty() ? 0 : 1);
}

void TestCountBox::accessibleTextIsOneRun_data()
{
    QTest::addColumn<QString>("count");

    // With the empty count there are no characters. The offset loop still runs once at offset 0
    // and expects the run [0, 0).
    QTest::newRow("empty, as after Clear") << "";
    QTest::newRow("one digit") << "7";
    QTest::newRow("three digits") << "644";
    QTest::newRow("the longest run") << "3216";
}

void TestCountBox::accessibleTextIsOneRun()
{
    QFETCH(QString, count);
    box->setText(count);
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(box);
    QCOMPARE(iface->role(), QAccessible::EditableText);
    QVERIFY(iface->state().readOnly);
    QCOMPARE(iface->text(QAccessible::Value), count);
    QAccessibleTextInterface *text = iface->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), int(count.size()));
    QCOMPARE(text->text(0, text->characterCount()), count);
    // Screen readers cut the text where the runs end: every offset is in the one run.
    for (int offset = 0; offset <= count.size(); ++offset) {
        int start = -1;
        int end = -1;
        text->attributes(offset, &start, &end);
        QCOMPARE(start, 0);
        QCOMPARE(end, int(count.size()));
    }
    int start = -1;
    int end = -1;
    // A line query at offset 0 must return the whole count as one line.
    QCOMPARE(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), count);
}

void TestCountBox::characterRectsFollowTheDigits()
{
    box->setCursorPosition(1);
    QAccessibleTextInterface *text = accessibleText();
    // characterRect() gives screen coordinates, so the box is mapped to global coordinates before
    // the two are compared.
    const QRect boxOnScreen(box->mapToGlobal(QPoint(0, 0)), box->size());
    int lastRight = boxOnScreen.left();
    for (int offset = 0; offset < 3; ++offset) {
        const QRect digit = text->characterRect(offset);
        QVERIFY2(boxOnScreen.contains(digit), qPrintable(QStringLiteral("digit %1").arg(offset)));
        // A QRect's right() is left + width − 1. The next digit should start after it, and the
        // check allows one pixel of overlap.
        QVERIFY(digit.left() >= lastRight - 1);
        // A point a quarter of the digit's width left of its centre still lies in that digit and
        // must map back to the same offset.
        QCOMPARE(text->offsetAtPoint(digit.center() - QPoint(digit.width() / 4, 0)), offset);
        lastRight = digit.right();
    }
    // There are only three digits, so offset 3 has no rectangle.
    QVERIFY(text->characterRect(3).isNull());
}

MORVADEL_WINDOW_TEST_MAIN(TestCountBox)
#include "tst_countbox.moc"
