/*
 * Checks that bulgarianCount puts the noun after the count, in the singular only for one and in
 * the plural for zero, 21 and every other row, with the digits never grouped. Each data row runs
 * through the one test slot with a Bulgarian locale.
 */
#include "words/bulgarian.h"

#include <QTest>

class TestBulgarian : public QObject {
    Q_OBJECT
private slots:
    void countWithItsNoun_data();
    void countWithItsNoun();
};

void TestBulgarian::countWithItsNoun_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");

    QTest::newRow("none") << 0 << "0 тегления";
    QTest::newRow("one") << 1 << "1 теглене";
    QTest::newRow("two") << 2 << "2 тегления";
    QTest::newRow("eleven") << 11 << "11 тегления";
    QTest::newRow("twenty-one: not singular as in Russian") << 21 << "21 тегления";
    QTest::newRow("the hits that end a run") << 644 << "644 тегления";
    // Written as the count box writes it, never grouped, whatever the locale would do.
    QTest::newRow("thousands") << 3216 << "3216 тегления";
    QTest::newRow("tens of thousands, which the locale would group") << 12345 << "12345 тегления";
}

void TestBulgarian::countWithItsNoun()
{
    QFETCH(int, count);
    QFETCH(QString, expected);
    // The locale is fixed here, so the rows for 3216 and 12345 show that its digit grouping never
    // reaches the output.
    const QLocale bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);
    QCOMPARE(bulgarianCount(count, bulgarian, QStringLiteral("теглене"), QStringLiteral("тегления")), expected);
}

QTEST_GUILESS_MAIN(TestBulgarian)
#include "tst_bulgarian.moc"
