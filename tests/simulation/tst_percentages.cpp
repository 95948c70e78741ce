/*
 * Checks that sim::shares turns five bar heights into percentages of their total, and that
 * shareCaption, formatDecimal and formatCount write numbers with two decimals, the digits 0-9 and
 * only the locale's decimal mark. The captions rows feed heights through shares and then
 * shareCaption; the latinDigits rows format fixed numbers directly under several locales.
 */
#include "simulation/percentages.h"

#include <QTest>

using Heights = std::array<float, sim::ClassCount>;
// Heights must be a declared metatype to serve as a QTest column type.
Q_DECLARE_METATYPE(Heights)

class TestPercentages : public QObject {
    Q_OBJECT
private slots:
    void captions_data();
    void captions();
    void latinDigits_data();
    void latinDigits();
};

void TestPercentages::captions_data()
{
    QTest::addColumn<Heights>("heights");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("expected");

    const QLocale point(QLocale::English, QLocale::UnitedStates);
    const QLocale comma(QLocale::Bulgarian, QLocale::Bulgaria);
    // The total is 30 twips: 10/30 gives 33.33% and each 5/30 gives 16.67%.
    const Heights firstHitOnClass0{10, 5, 5, 5, 5};
    QTest::newRow("first hit, point") << firstHitOnClass0 << point
                                      << QStringList{"33.33%", "16.67%", "16.67%", "16.67%", "16.67%"};
    QTest::newRow("first hit, comma") << firstHitOnClass0 << comma
                                      << QStringList{"33,33%", "16,67%", "16,67%", "16,67%", "16,67%"};
    // The total is 1000: each 5 is 0.50%, written with its leading zero, and 980 is 98.00%.
    const Heights oneTallBar{5, 5, 5, 5, 980};
    QTest::newRow("below one keeps its zero, point")
        << oneTallBar << point << QStringList{"0.50%", "0.50%", "0.50%", "0.50%", "98.00%"};
    QTest::newRow("below one keeps its zero, comma")
        << oneTallBar << comma << QStringList{"0,50%", "0,50%", "0,50%", "0,50%", "98,00%"};
    // Equal heights give an equal fifth each, whatever their size.
    QTest::newRow("flat chart") << Heights{5, 5, 5, 5, 5} << point
                                << QStringList{"20.00%", "20.00%", "20.00%", "20.00%", "20.00%"};
    // A finished 9:3:3:1 run: the hidden bar's 5 twips still count in the total.
    QTest::newRow("finished run") << Heights{3225, 1005, 1000, 335, 5} << point
                                  << QStringList{"57.90%", "18.04%", "17.95%", "6.01%", "0.09%"};
}

void TestPercentages::captions()
{
    QFETCH(Heights, heights);
    QFETCH(QLocale, locale);
    QFETCH(QStringList, expected);
    const auto percent = sim::shares(heights);
    QStringList captions;
    for (float p : percent)
        captions << sim::shareCaption(p, locale);
    QCOMPARE(captions, expected);
}

void TestPercentages::latinDigits_data()
{
    QTest::addColumn<QLocale>("locale");
    // With two decimals, 1234567.125 is expected to end in 13.
    QTest::addColumn<QString>("decimal"); // 1234567.125 to two decimals
    QTest::addColumn<QString>("caption"); // 33.333 per cent
    QTest::newRow("en_US") << QLocale(QLocale::English, QLocale::UnitedStates) << "1234567.13" << "33.33%";
    QTest::newRow("bg_BG") << QLocale(QLocale::Bulgarian, QLocale::Bulgaria) << "1234567,13" << "33,33%";
    // Arabic-Indic digits and the Arabic decimal separator: the separator stays.
    QTest::newRow("ar_EG") << QLocale(QLocale::Arabic, QLocale::Egypt) << QString("1234567\u066B13")
                           << QString("33\u066B33%");
    // Persian is expected to use the same decimal separator as Arabic, still with the digits 0-9.
    QTest::newRow("fa_IR") << QLocale(QLocale::Persian, QLocale::Iran) << QString("1234567\u066B13")
                           << QString("33\u066B33%");
    QTest::newRow("bn_BD") << QLocale(QLocale::Bengali, QLocale::Bangladesh) << "1234567.13" << "33.33%";
    // Swiss German keeps a point as its decimal mark and, like every row, writes no grouping.
    QTest::newRow("de_CH") << QLocale(QLocale::German, QLocale::Switzerland) << "1234567.13" << "33.33%";
}

// Every number the window writes has the digits 0-9 and no group separator, whatever
// digits the locale has; only its decimal mark is the locale's.
void TestPercentages::latinDigits()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, decimal);
    QFETCH(QString, caption);
    QCOMPARE(sim::formatDecimal(1234567.125, 2, locale), decimal);
    QCOMPARE(sim::shareCaption(100.0 / 3, locale), caption);
    // formatCount takes no locale and writes the bare digits.
    QCOMPARE(sim::formatCount(1234567), QStringLiteral("1234567"));
}

QTEST_GUILESS_MAIN(TestPercentages)
#include "tst_percentages.moc"
