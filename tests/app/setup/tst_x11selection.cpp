#include "helpers.h"
#include "setup/startup.h"

#include <QApplication>
#include <QClipboard>
#include <QProcess>
#include <QTest>

// The clipboard as another X client sees it while the program owns it: a MULTIPLE
// request with a list of whole atom pairs is answered, one with an odd number of atoms
// (on which Qt 6.4's own handler overflows the heap) is refused. Run under Xvfb; a
// sanitizer build of this test turns an overflow into a failure.
class TestX11Selection : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void multipleRequest_data();
    void multipleRequest();
};

namespace {

const QString Copied = QStringLiteral("9:3:3:1");

} // namespace

void TestX11Selection::initTestCase()
{
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QGuiApplication::clipboard()->setText(Copied);
    QTRY_VERIFY(QGuiApplication::clipboard()->ownsClipboard());
}

void TestX11Selection::multipleRequest_data()
{
    QTest::addColumn<int>("atoms");
    QTest::addColumn<QString>("answer");

    const QString answered = QStringLiteral("answered: ") + Copied;
    QTest::newRow("one pair") << 2 << answered;
    QTest::newRow("two pairs") << 4 << answered;
    QTest::newRow("one atom") << 1 << QStringLiteral("refused");
    QTest::newRow("three atoms") << 3 << QStringLiteral("refused");
    QTest::newRow("five atoms") << 5 << QStringLiteral("refused");
    // The program still serves the clipboard after refusing.
    QTest::newRow("one pair again") << 2 << answered;
}

void TestX11Selection::multipleRequest()
{
    QFETCH(int, atoms);
    QFETCH(QString, answer);

    QProcess client;
    client.start(QStringLiteral(MORVADEL_MULTIPLE_REQUEST), {QString::number(atoms)});
    QVERIFY(client.waitForStarted());
    // The request is answered by this program's event loop, which must keep running.
    QTRY_COMPARE_WITH_TIMEOUT(client.state(), QProcess::NotRunning, 15000);
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QVERIFY2(client.exitCode() == 0, client.readAllStandardError().constData());
    QCOMPARE(QString::fromUtf8(client.readAllStandardOutput()).trimmed(), answer);
    QVERIFY(QGuiApplication::clipboard()->ownsClipboard());
}

MORVADEL_WINDOW_TEST_MAIN(TestX11Selection)
#include "tst_x11selection.moc"
