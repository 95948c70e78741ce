#include "percentages.h"

#include <QTest>

using Heights = std::array<float, sim::ClassCount>;
Q_DECLARE_METATYPE(Heights)

class TestPercentages : public QObject {
    Q_OBJECT
private slots:
    void captions_data();
    void captions();
};

void TestPercentages::captions_data()
{
    QTest::addColumn<Heights>("heights");
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QStringList>("expected");

    const QLocale point(QLocale::English, QLocale::UnitedStates);
    const QLocale comma(QLocale::Bulgarian, QLocale::Bulgaria);
    const Heights firstHitOnClass0{10, 5, 5, 5, 5};
    QTest::newRow("first hit, point") << firstHitOnClass0 << point
                                      << QStringList{"33.33%", "16.67%", "16.67%", "16.67%", "16.67%"};
    QTest::newRow("first hit, comma") << firstHitOnClass0 << comma
                                      << QStringList{"33,33%", "16,67%", "16,67%", "16,67%", "16,67%"};
    const Heights oneTallBar{5, 5, 5, 5, 980};
    QTest::newRow("below one keeps its zero, point")
        << oneTallBar << point << QStringList{"0.50%", "0.50%", "0.50%", "0.50%", "98.00%"};
    QTest::newRow("below one keeps its zero, comma")
        << oneTallBar << comma << QStringList{"0,50%", "0,50%", "0,50%", "0,50%", "98,00%"};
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

QTEST_GUILESS_MAIN(TestPercentages)
#include "tst_percentages.moc"
