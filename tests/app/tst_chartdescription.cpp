/*
 * Builds sim::Chart states by choosing a cross and drawing given cells, then checks
 * chartdescription's Bulgarian texts: each bar's name, details, caption and shown share, and the
 * summary after a run. Expected strings use the decimal comma and the non-breaking space of the
 * Bulgarian locale. Bars without a grid class are named by their index plus one, so bar 4 is class
 * 5.
 */
#include "chartdescription.h"

#include <QTest>

namespace {

// A chart after start-up, a reset, cross `cross` (-1: none) and the draws of `cells`,
// the whole list `repeat` times or until the run finishes.
sim::Chart chartAfter(int cross, const QList<int> &cells, int repeat = 1)
{
    // reset and startRun come before any draw, as chartAfter sets every chart up the same way.
    sim::Chart chart(3720);
    chart.reset();
    if (cross >= 0)
        chart.chooseCross(cross);
    chart.startRun();
    for (int r = 0; r < repeat && !chart.finished(); ++r) {
        for (int cell : cells) {
            // A true from take ends the current pass over the list; the repeats stop once the
            // chart reports finished.
            if (chart.take(cell))
                break;
        }
    }
    return chart;
}

const QLocale Bulgarian(QLocale::Bulgarian, QLocale::Bulgaria);

} // namespace

class TestChartDescription : public QObject {
    Q_OBJECT
private slots:
    void bar_data();
    void bar();
    void runSummary_data();
    void runSummary();
};

void TestChartDescription::bar_data()
{
    QTest::addColumn<int>("cross");
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<int>("bar");
    QTest::addColumn<QString>("details"); // its first line is the bar's name
    QTest::addColumn<QString>("caption");

    QTest::newRow("start-up: a number, no share, no grid") << -1 << QList<int>{} << 0
                                                           << "Фенотипен клас 1\n0 от 0 тегления" << "";
    // Details put a space before the percent sign, the caption doesn't: "42,86 %" against
    // "42,86%".
    QTest::newRow("no cross, a run: the share, no grid")
        << -1 << QList<int>{0, 5} << 4 << "Фенотипен клас 5\n2 от 2 тегления\nДял на стълба: 42,86 %" << "42,86%";
    QTest::newRow("cross chosen: the grid's share, no share before a draw")
        << 1 << QList<int>{} << 0 << "Фенотипен клас A_B_\n0 от 0 тегления\nПо решетката: 9/16 = 56,25 %" << "";
    QTest::newRow("cross and draws: hits, share and the grid's")
        << 1 << QList<int>{3, 3, 3, 10} << 0
        << "Фенотипен клас A_B_\n3 от 4 тегления\nДял на стълба: 44,44 %\nПо решетката: 9/16 = 56,25 %" << "44,44%";
    QTest::newRow("a class the cross lacks: a number, no grid")
        << 1 << QList<int>{3} << 4 << "Фенотипен клас 5\n0 от 1 тегления\nДял на стълба: 16,67 %" << "16,67%";
    QTest::newRow("merged classes") << 2 << QList<int>{} << 1
                                    << "Фенотипен клас A_bb и aaB_\n0 от 0 тегления\nПо решетката: 6/16 = 37,50 %" << "";
    QTest::newRow("classes by dominant alleles")
        << 0 << QList<int>{} << 3 << "Фенотипен клас с 1 доминантен алел\n0 от 0 тегления\nПо решетката: 4/16 = 25,00 %"
        << "";
}

void TestChartDescription::bar()
{
    QFETCH(int, cross);
    QFETCH(QList<int>, cells);
    QFETCH(int, bar);
    QFETCH(QString, details);
    QFETCH(QString, caption);
    const sim::Chart chart = chartAfter(cross, cells);
    QCOMPARE(chartdescription::barDetails(chart, bar, Bulgarian), details);
    // The name must be exactly the first line of the details.
    QCOMPARE(chartdescription::barName(chart, bar), details.section(QLatin1Char('\n'), 0, 0));
    QCOMPARE(chartdescription::shownCaption(chart, bar, Bulgarian), caption);
    // A share is shown exactly when the caption is not empty.
    QCOMPARE(chartdescription::shownShare(chart, bar).has_value(), !caption.isEmpty());
}

void TestChartDescription::runSummary_data()
{
    QTest::addColumn<int>("cross");
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<bool>("reset");
    QTest::addColumn<QString>("summary");

    // 643 repeats of two cells make 1286 draws, one short of the 1287 at which the run below
    // finishes, so there is no summary yet.
    QTest::newRow("running") << 1 << QList<int>{0, 9} << 643 << false << "";
    // 644, 643, 0, 0 against 723.9375, 241.3125, 241.3125, 80.4375: chi-square 999.22.
    QTest::newRow("finished far from the grid")
        << 1 << QList<int>{0, 9} << 700 << false
        << "Опитът приключи след 1287 тегления: стълбът на клас A_B_ стигна до върха с 644 попадения. "
           "Разликата от съотношението на решетката е твърде голяма, за да се дължи само на случайността "
           "(ниво на значимост 5\u00a0%; χ² = 999,22; p < 0,001; 3 степени на свобода).";
    // 71 rounds of the grid and cells 0..4 of the 72nd: 644, 213, 213, 71 against
    // 641.8125, 213.9375, 213.9375, 71.3125: chi-square 0.017, p 0.9994.
    QTest::newRow("finished close to the grid")
        << 1 << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15} << 100 << false
        << "Опитът приключи след 1141 тегления: стълбът на клас A_B_ стигна до върха с 644 попадения. "
           "Разликата от съотношението на решетката е в границите на случайността "
           "(ниво на значимост 5\u00a0%; χ² = 0,02; p = 1,00; 3 степени на свобода).";
    // Cell 0 alone, with no cross, ends after 644 draws, all on bar 4.
    QTest::newRow("finished before any cross: a numbered class, no test")
        << -1 << QList<int>{0} << 700 << false
        << "Опитът приключи след 644 тегления: стълбът на клас 5 стигна до върха с 644 попадения. "
           "Без избрано кръстосване решетката не дава съотношение, затова попаденията не се проверяват.";
    // A reset after a finished run clears the summary.
    QTest::newRow("finished, then reset") << 1 << QList<int>{0} << 700 << true << "";
}

void TestChartDescription::runSummary()
{
    QFETCH(int, cross);
    QFETCH(QList<int>, cells);
    QFETCH(int, repeat);
    QFETCH(bool, reset);
    QFETCH(QString, summary);
    // The reset is applied only after the draws, so the row checks that a finished chart loses its
    // summary.
    sim::Chart chart = chartAfter(cross, cells, repeat);
    if (reset)
        chart.reset();
    QCOMPARE(chartdescription::runSummary(chart, Bulgarian), summary);
}

QTEST_GUILESS_MAIN(TestChartDescription)
#include "tst_chartdescription.moc"
