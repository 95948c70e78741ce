#include "content/explanation.h"
#include "helpers.h"
#include "window/mainwindow.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTestEventList>
#include <QTextBlock>

#include <memory>

namespace {

// The stored text as the box holds it: Qt's line breaks in place of CR LF.
QString shownText()
{
    return content::explanationText().replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// Whether the caret rectangle at `position` lies wholly inside the box's viewport.
bool positionVisible(const QPlainTextEdit *box, int position)
{
    QTextCursor cursor(box->document());
    cursor.setPosition(position);
    return box->viewport()->rect().contains(box->cursorRect(cursor));
}

} // namespace

class TestTeachingText : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void holdsTheStoredLines();
    void startsAtTheTop();
    void refusesEdits_data();
    void refusesEdits();
    void refusesCyrillicInput();
    void copiesSelection();
    void endsWithLine27AndAnEmptyLine();

private:
    std::unique_ptr<MainWindow> m_window;
    QPlainTextEdit *m_box = nullptr;
};

void TestTeachingText::init()
{
    m_window = std::make_unique<MainWindow>();
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    m_box = m_window->teachingText();
}

void TestTeachingText::cleanup()
{
    m_window.reset();
    m_box = nullptr;
    QApplication::clipboard()->clear();
}

// One paragraph per stored line, lines 7 and 8 as two empty ones, then the empty line after CR LF.
void TestTeachingText::holdsTheStoredLines()
{
    const QStringList lines = content::explanationText().split(QStringLiteral("\r\n"));
    QCOMPARE(lines.size(), 28);
    const QTextDocument *document = m_box->document();
    QCOMPARE(document->blockCount(), 28);
    for (int i = 0; i < 28; ++i)
        QCOMPARE(document->findBlockByNumber(i).text(), lines.at(i));
    QVERIFY(document->findBlockByNumber(6).text().isEmpty());
    QVERIFY(document->findBlockByNumber(7).text().isEmpty());
    QVERIFY(document->lastBlock().text().isEmpty());
}

void TestTeachingText::startsAtTheTop()
{
    const QScrollBar *bar = m_box->verticalScrollBar();
    QVERIFY(bar->isVisible());
    QVERIFY2(bar->maximum() > 0, "the text fits without scrolling");
    QCOMPARE(bar->value(), bar->minimum());

    // Line 1 opens the view: its first character sits in the top text row.
    QVERIFY(positionVisible(m_box, 0));
    const QRect first = m_box->cursorRect(QTextCursor(m_box->document()));
    QVERIFY2(first.top() < m_box->fontMetrics().height(), "line 1 is not at the top");
    QCOMPARE(m_box->cursorForPosition(QPoint(4, 4)).blockNumber(), 0);
}

// Every row is a way of trying to change the text; the clipboard holds text ready to paste.
void TestTeachingText::refusesEdits_data()
{
    QTest::addColumn<QTestEventList>("events");

    QTestEventList typing;
    typing.addKeyClicks(QStringLiteral("Abc xyz 123."));
    QTest::newRow("typing letters") << typing;

    QTestEventList enter;
    enter.addKeyClick(Qt::Key_Return);
    enter.addKeyClick(Qt::Key_Enter, Qt::KeypadModifier);
    QTest::newRow("Enter") << enter;

    QTestEventList backspace;
    backspace.addKeyClick(Qt::Key_End, Qt::ControlModifier);
    backspace.addKeyClick(Qt::Key_Backspace);
    backspace.addKeyClick(Qt::Key_Backspace);
    QTest::newRow("Backspace at the end") << backspace;

    QTestEventList del;
    del.addKeyClick(Qt::Key_Home, Qt::ControlModifier);
    del.addKeyClick(Qt::Key_Delete);
    QTest::newRow("Delete at the start") << del;

    QTestEventList overwrite;
    overwrite.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    overwrite.addKeyClicks(QStringLiteral("x"));
    QTest::newRow("typing over everything selected") << overwrite;

    QTestEventList cut;
    cut.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    cut.addKeyClick(Qt::Key_X, Qt::ControlModifier);
    cut.addKeyClick(Qt::Key_Delete, Qt::ShiftModifier);
    QTest::newRow("cutting everything selected") << cut;

    QTestEventList paste;
    paste.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    paste.addKeyClick(Qt::Key_Insert, Qt::ShiftModifier);
    QTest::newRow("pasting at the caret") << paste;

    QTestEventList pasteOver;
    pasteOver.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    pasteOver.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    QTest::newRow("pasting over everything selected") << pasteOver;
}

void TestTeachingText::refusesEdits()
{
    QFETCH(QTestEventList, events);

    const QString pasted = QStringLiteral("вмъкнат текст");
    QApplication::clipboard()->setText(pasted);
    QCOMPARE(QApplication::clipboard()->text(), pasted);

    m_box->setFocus();
    events.simulate(m_box);

    QCOMPARE(m_box->toPlainText(), shownText());
    QVERIFY(!m_box->document()->isModified());
}

// Bulgarian letters arrive as key events carrying text, or from an input method.
void TestTeachingText::refusesCyrillicInput()
{
    m_box->setFocus();
    QTest::sendKeyEvent(QTest::Click, m_box, Qt::Key_A, QStringLiteral("а"), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Click, m_box, Qt::Key_Z, QStringLiteral("ж"), Qt::ShiftModifier);
    QCOMPARE(m_box->toPlainText(), shownText());
    QVERIFY(!m_box->document()->isModified());
    // No input method may commit text into the box either.
    QVERIFY(!m_box->testAttribute(Qt::WA_InputMethodEnabled));
}

// The pupil may copy what the box shows.
void TestTeachingText::copiesSelection()
{
    m_box->setFocus();
    QTest::keyClick(m_box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_box, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), shownText());
}

void TestTeachingText::endsWithLine27AndAnEmptyLine()
{
    QScrollBar *bar = m_box->verticalScrollBar();
    bar->setValue(bar->maximum());
    QCOMPARE(bar->value(), bar->maximum());

    const QTextDocument *document = m_box->document();
    const QTextBlock line27 = document->findBlockByNumber(26);
    QVERIFY2(positionVisible(m_box, line27.position()), "start of line 27 is not in view");
    QVERIFY2(positionVisible(m_box, line27.position() + line27.length() - 1), "end of line 27 is not in view");

    const QTextBlock after = line27.next();
    QVERIFY(after.isValid());
    QVERIFY(after.text().isEmpty());
    QVERIFY2(positionVisible(m_box, after.position()), "the empty line after line 27 is not in view");
    QCOMPARE(after, document->lastBlock());

    // The bottom row of the view falls on that empty line.
    const QPoint bottom(4, m_box->viewport()->height() - 2);
    QCOMPARE(m_box->cursorForPosition(bottom).blockNumber(), after.blockNumber());
}

MORVADEL_WINDOW_TEST_MAIN(TestTeachingText)
#include "tst_teachingtext.moc"
