#include "bulgarian.h"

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
    QTest::newRow("thousands grouped as the locale groups them") << 3216
        << QLocale(QLocale::Bulgarian, QLocale::Bulgaria).toString(3216) + " тегления";
}

void TestBulgarian::countWithItsNoun()
{
    QFETCH(int, count);
    QFETCH(QString, expected);
    const QLocale bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);
    QCOMPARE(bulgarianCount(count, bulgarian, QStringLiteral("теглене"), QStringLiteral("тегления")), expected);
}

QTEST_GUILESS_MAIN(TestBulgarian)
#include "tst_bulgarian.moc"
