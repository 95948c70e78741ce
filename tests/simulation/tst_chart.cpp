#include "simulation/chart.h"
#include "simulation/percentages.h"

#include <QTest>

namespace {

constexpr float BarTop = 3720; // twips, as the window lays the bars out
constexpr float BaseTop = 3715;

// The chart after start-up, a reset and, unless `cross` is -1, the choice of that cross.
sim::Chart readyChart(int cross)
{
    sim::Chart chart(BarTop);
    chart.reset();
    if (cross >= 0)
        chart.chooseCross(cross);
    return chart;
}

QString visibleBars(const sim::Chart &chart)
{
    QString out;
    for (int i = 0; i < sim::ClassCount; ++i)
        out += chart.visible(i) ? QChar('0' + i) : QChar('-');
    return out;
}

} // namespace

class TestChart : public QObject {
    Q_OBJECT
private slots:
    void startUp();
    void chooseCross_data();
    void chooseCross();
    void resetKeepsCrossAndHitClass();
    void runs_data();
    void runs();
    void captionsCountTheHiddenBars();
};

void TestChart::startUp()
{
    const sim::Chart chart(BarTop);
    QCOMPARE(chart.baseTop(), BaseTop);
    QCOMPARE(chart.draws(), 0);
    QCOMPARE(chart.hitClass(), 0);
    QCOMPARE(chart.cross(), -1);
    QCOMPARE(chart.weights(), sim::Weights{});
    QCOMPARE(chart.finishedClass(), -1);
    for (int i = 0; i < sim::ClassCount; ++i) {
        // Flat, but still at the layout's top: 3720..3725 until the first reset.
        QCOMPARE(chart.extent(i).top, BarTop);
        QCOMPARE(chart.extent(i).height, sim::FlatHeight);
        QVERIFY(chart.visible(i));
        QVERIFY(!chart.hasClass(i));
        QCOMPARE(chart.hits(i), 0);
        QCOMPARE(chart.observedFrequency(i), 0.0);
        QCOMPARE(chart.expectedShare(i), 0.0);
        QCOMPARE(chart.captionShare(i), 20.0f);
    }
}

void TestChart::chooseCross_data()
{
    QTest::addColumn<int>("cross");
    QTest::addColumn<QString>("bars");
    QTest::addColumn<QList<double>>("expected");

    QTest::newRow("1:4:6:4:1") << 0 << "01234" << QList<double>{1 / 16.0, 4 / 16.0, 6 / 16.0, 4 / 16.0, 1 / 16.0};
    QTest::newRow("9:3:3:1") << 1 << "0123-" << QList<double>{9 / 16.0, 3 / 16.0, 3 / 16.0, 1 / 16.0, 0};
    QTest::newRow("9:(3+3):1") << 2 << "012--" << QList<double>{9 / 16.0, 6 / 16.0, 1 / 16.0, 0, 0};
    QTest::newRow("9:3:(3+1)") << 3 << "012--" << QList<double>{9 / 16.0, 3 / 16.0, 4 / 16.0, 0, 0};
    QTest::newRow("(9+3):3:1") << 4 << "012--" << QList<double>{12 / 16.0, 3 / 16.0, 1 / 16.0, 0, 0};
    QTest::newRow("3:1") << 5 << "01---" << QList<double>{3 / 4.0, 1 / 4.0, 0, 0, 0};
    QTest::newRow("1:2:1") << 6 << "012--" << QList<double>{1 / 4.0, 2 / 4.0, 1 / 4.0, 0, 0};
    QTest::newRow("1:1") << 7 << "01---" << QList<double>{1 / 2.0, 1 / 2.0, 0, 0, 0};
    QTest::newRow("1:1:1:1 test cross") << 8 << "0123-" << QList<double>{1 / 4.0, 1 / 4.0, 1 / 4.0, 1 / 4.0, 0};
    QTest::newRow("2:1:1 sex-linked") << 9 << "012--" << QList<double>{2 / 4.0, 1 / 4.0, 1 / 4.0, 0, 0};
    QTest::newRow("1:1:1:1 blood groups") << 10 << "0123-" << QList<double>{1 / 4.0, 1 / 4.0, 1 / 4.0, 1 / 4.0, 0};
    QTest::newRow("9:7") << 11 << "01---" << QList<double>{9 / 16.0, 7 / 16.0, 0, 0, 0};
    QTest::newRow("13:3") << 12 << "01---" << QList<double>{13 / 16.0, 3 / 16.0, 0, 0, 0};
    QTest::newRow("15:1") << 13 << "01---" << QList<double>{15 / 16.0, 1 / 16.0, 0, 0, 0};
}

void TestChart::chooseCross()
{
    QFETCH(int, cross);
    QFETCH(QString, bars);
    QFETCH(QList<double>, expected);
    // From a cross that hides bars, so that the choice is seen to hide only its own.
    sim::Chart chart = readyChart(cross == 3 ? 2 : 3);
    chart.reset();
    chart.chooseCross(cross);

    QCOMPARE(chart.cross(), cross);
    QCOMPARE(chart.weights(), sim::crossAt(cross).weights);
    QCOMPARE(visibleBars(chart), bars);
    for (int i = 0; i < sim::ClassCount; ++i) {
        QCOMPARE(chart.hasClass(i), chart.visible(i));
        QCOMPARE(chart.expectedShare(i), expected[i]);
    }
}

void TestChart::resetKeepsCrossAndHitClass()
{
    sim::Chart chart = readyChart(1);
    QCOMPARE(chart.lastCell(), -1);
    chart.take(12);
    QCOMPARE(chart.hitClass(), 2);
    QCOMPARE(chart.lastCell(), 12);
    chart.reset();
    // The cell lit by the last draw goes out with the run's draws.
    QCOMPARE(chart.lastCell(), -1);
    // Clear shows every bar, but the cross and its classes stay chosen.
    QCOMPARE(visibleBars(chart), QStringLiteral("01234"));
    QCOMPARE(chart.cross(), 1);
    QCOMPARE(chart.weights(), sim::CrossTable[1].weights);
    QVERIFY(!chart.hasClass(4));
    QCOMPARE(chart.hitClass(), 2);
    QCOMPARE(chart.draws(), 0);
    for (int i = 0; i < sim::ClassCount; ++i) {
        QCOMPARE(chart.extent(i).top, BaseTop);
        QCOMPARE(chart.extent(i).height, sim::FlatHeight);
    }
}

// A run: `cells` drawn in turn, the whole list `repeat` times, until the run finishes.
void TestChart::runs_data()
{
    QTest::addColumn<int>("cross"); // -1: Clear before any cross, all weights 0
    QTest::addColumn<QList<int>>("cells");
    QTest::addColumn<int>("repeat");
    QTest::addColumn<int>("draws");
    QTest::addColumn<QList<int>>("hits");
    QTest::addColumn<int>("hitClass");
    QTest::addColumn<int>("finished");

    QList<int> everyCell;
    for (int cell = 0; cell < sim::CellCount; ++cell)
        everyCell << cell;
    // Each cell once: the classes take as many cells as their weights.
    QTest::newRow("1:4:6:4:1, every cell") << 0 << everyCell << 1 << 16 << QList<int>{1, 4, 6, 4, 1} << 4 << -1;
    QTest::newRow("9:3:3:1, every cell") << 1 << everyCell << 1 << 16 << QList<int>{9, 3, 3, 1, 0} << 3 << -1;
    QTest::newRow("9:(3+3):1, every cell") << 2 << everyCell << 1 << 16 << QList<int>{9, 6, 1, 0, 0} << 2 << -1;
    QTest::newRow("9:3:(3+1), every cell") << 3 << everyCell << 1 << 16 << QList<int>{9, 3, 4, 0, 0} << 2 << -1;
    QTest::newRow("(9+3):3:1, every cell") << 4 << everyCell << 1 << 16 << QList<int>{12, 3, 1, 0, 0} << 2 << -1;

    // Class 0 includes its upper end W0, but class 1 takes that draw after it.
    QTest::newRow("1:4:6:4:1, draw W0 = 1 is class 1") << 0 << QList<int>{0, 1} << 1 << 2
                                                       << QList<int>{1, 1, 0, 0, 0} << 1 << -1;
    QTest::newRow("9:3:3:1, draw W0 = 9 is class 1") << 1 << QList<int>{8, 9} << 1 << 2
                                                     << QList<int>{1, 1, 0, 0, 0} << 1 << -1;
    QTest::newRow("(9+3):3:1, draw W0 = 12 is class 1") << 4 << QList<int>{11, 12} << 1 << 2
                                                        << QList<int>{1, 1, 0, 0, 0} << 1 << -1;

    // All weights 0: only cell 0 passes a test, of class 0 and then of class 4, which
    // wins; any other draw keeps the class before it, 0 from start-up.
    QTest::newRow("no cross, bar 0 until cell 0, bar 4 after it")
        << -1 << QList<int>{3, 8, 0, 7, 12} << 1 << 5 << QList<int>{2, 0, 0, 0, 3} << 4 << -1;
    QTest::newRow("no cross, cell 0 first") << -1 << QList<int>{0, 5, 15} << 1 << 3 << QList<int>{0, 0, 0, 0, 3}
                                            << 4 << -1;
    QTest::newRow("no cross, bar 4 ends the run") << -1 << QList<int>{0} << 700 << 644
                                                  << QList<int>{0, 0, 0, 0, 644} << 4 << 4;

    // The run ends on the tick of a class's 644th hit, however close another is.
    QTest::newRow("9:3:3:1, one class alone") << 1 << QList<int>{0} << 700 << 644 << QList<int>{644, 0, 0, 0, 0}
                                              << 0 << 0;
    QTest::newRow("1:4:6:4:1, a close second") << 0 << QList<int>{5, 11} << 700 << 1287
                                               << QList<int>{0, 0, 644, 643, 0} << 2 << 2;
    QTest::newRow("9:3:3:1, the hidden bar never grows") << 1 << QList<int>{15, 0, 9, 12} << 700 << 2573
                                                         << QList<int>{643, 643, 643, 644, 0} << 3 << 3;
    // Every class at 643 before one gets its 644th: 5 x 643 + 1 draws.
    QTest::newRow("1:4:6:4:1, the longest run") << 0 << QList<int>{0, 1, 5, 11, 15} << 700 << 3216
                                                << QList<int>{644, 643, 643, 643, 643} << 0 << 0;
}

void TestChart::runs()
{
    QFETCH(int, cross);
    QFETCH(QList<int>, cells);
    QFETCH(int, repeat);
    QFETCH(int, draws);
    QFETCH(QList<int>, hits);
    QFETCH(int, hitClass);
    QFETCH(int, finished);

    sim::Chart chart = readyChart(cross);
    bool ended = false;
    for (int r = 0; r < repeat && !ended; ++r) {
        for (int cell : cells) {
            ended = chart.take(cell);
            QCOMPARE(ended, chart.finished());
            if (ended)
                break;
        }
    }

    QCOMPARE(chart.draws(), draws);
    QVERIFY(draws <= sim::maxDraws(BarTop));
    QCOMPARE(chart.hitClass(), hitClass);
    QCOMPARE(chart.finishedClass(), finished);
    QCOMPARE(ended, finished >= 0);
    for (int i = 0; i < sim::ClassCount; ++i) {
        const sim::BarExtent &bar = chart.extent(i);
        QCOMPARE(chart.hits(i), hits[i]);
        // Grown upwards in 5-twip steps from the reset line; the bottom never moves.
        QCOMPARE(bar.top, BaseTop - 5.0f * float(hits[i]));
        QCOMPARE(bar.height, 5.0f + 5.0f * float(hits[i]));
        QCOMPARE(bar.bottom(), BarTop);
        QCOMPARE(chart.observedFrequency(i), double(hits[i]) / draws);
        // Each bar counts one hit more than it has.
        const float caption = float(1 + hits[i]) * 100.0f / float(5 + draws);
        QVERIFY2(qAbs(chart.captionShare(i) - caption) < 1e-4f, qPrintable(QString::number(chart.captionShare(i))));
    }
    if (finished >= 0)
        QCOMPARE(chart.extent(finished).top, 495.0f);
}

void TestChart::captionsCountTheHiddenBars()
{
    sim::Chart chart = readyChart(1);
    chart.take(3);
    QStringList captions;
    for (float share : chart.captionShares())
        captions << sim::shareCaption(share, QLocale::c());
    QCOMPARE(captions, QStringList({"33.33%", "16.67%", "16.67%", "16.67%", "16.67%"}));
    QCOMPARE(chart.captionShare(0), chart.captionShares()[0]);
}

QTEST_GUILESS_MAIN(TestChart)
#include "tst_chart.moc"
