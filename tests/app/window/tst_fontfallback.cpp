/*
 * Checks that, with no Liberation Serif installed, the compute button's font falls back to DejaVu
 * Serif and covers every letter of a Cyrillic sample.
 */
#include "helpers.h"
#include "window/mainwindow.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPushButton>
#include <QTest>

// Runs with a font configuration that lacks Times New Roman and its metric twins.
class TestFontFallback : public QObject {
    Q_OBJECT
private slots:
    void cyrillicInASerifFace();
};

void TestFontFallback::cyrillicInASerifFace()
{
    QVERIFY2(!QFontDatabase::families().contains(QStringLiteral("Liberation Serif")),
             "the test's font configuration should hide Liberation Serif");
    MainWindow window;
    const QFontInfo used(window.computeButton()->font());
    QCOMPARE(used.family(), QStringLiteral("DejaVu Serif"));
    const QFontMetrics metrics(window.computeButton()->font());
    // Iterating the UTF-32 literal includes its closing zero, which the test skips; a miss reports
    // the code point in hexadecimal.
    for (char32_t c : U"ИзчислиБроя:Варианти")
        if (c)
            QVERIFY2(metrics.inFontUcs4(c), qPrintable(QString::number(uint(c), 16)));
}

MORVADEL_WINDOW_TEST_MAIN(TestFontFallback)
#include "tst_fontfallback.moc"
