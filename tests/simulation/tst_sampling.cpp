#include "simulation/sampling.h"

#include <QTest>

#include <array>
#include <string>

Q_DECLARE_METATYPE(sim::Weights)

namespace {

// The phenotype class of each cell 0..15 as a string of class digits; '-' keeps the
// previous class.
std::string classesOf(const sim::Weights &w, int previous)
{
    std::string out;
    for (int r = 0; r < sim::CellCount; ++r) {
        const int c = sim::classify(w, r, previous);
        out += c == previous ? '-' : char('0' + c);
    }
    return out;
}

} // namespace

class TestSampling : public QObject {
    Q_OBJECT
private slots:
    void classify_data();
    void classify();
    void drawIsUniform();
    void longRunSharesMatchTheGrid_data();
    void longRunSharesMatchTheGrid();
    void clockSeededDrawsDiffer();
};

void TestSampling::classify_data()
{
    QTest::addColumn<sim::Weights>("weights");
    QTest::addColumn<int>("previous");
    QTest::addColumn<QString>("cells");

    // A previous class no row yields shows that every draw is taken by some class.
    QTest::newRow("1:4:6:4:1") << sim::CrossTable[0].weights << 9 << "0111122222233334";
    QTest::newRow("9:3:3:1") << sim::CrossTable[1].weights << 9 << "0000000001112223";
    QTest::newRow("9:(3+3):1") << sim::CrossTable[2].weights << 9 << "0000000001111112";
    QTest::newRow("9:3:(3+1)") << sim::CrossTable[3].weights << 9 << "0000000001112222";
    QTest::newRow("(9+3):3:1") << sim::CrossTable[4].weights << 9 << "0000000000001112";
    // Before any cross is chosen only cell 0 passes a test, classes 0 and 4 both, and
    // the last success wins; every other draw keeps the class of the draw before.
    QTest::newRow("all weights 0, after class 2") << sim::Weights{} << 2 << "4---------------";
    QTest::newRow("all weights 0, after class 0") << sim::Weights{} << 0 << "4---------------";
}

void TestSampling::classify()
{
    QFETCH(sim::Weights, weights);
    QFETCH(int, previous);
    QFETCH(QString, cells);
    QCOMPARE(QString::fromStdString(classesOf(weights, previous)), cells);
}

void TestSampling::drawIsUniform()
{
    constexpr int Draws = 160'000;
    sim::CellDraw draw(20261213);
    std::array<int, sim::CellCount> counts{};
    for (int i = 0; i < Draws; ++i) {
        const int r = draw();
        QVERIFY2(r >= 0 && r < sim::CellCount, qPrintable(QString::number(r)));
        ++counts[r];
    }
    const double expected = double(Draws) / sim::CellCount;
    double chiSquare = 0;
    for (int c : counts)
        chiSquare += (c - expected) * (c - expected) / expected;
    // 15 degrees of freedom: 37.70 is the 0.999 quantile. A draw of round(100 u) mod 16,
    // with cells at 6 to 7 per cent, gives about 640 here.
    QVERIFY2(chiSquare < 37.70, qPrintable(QString::number(chiSquare)));
}

void TestSampling::longRunSharesMatchTheGrid_data()
{
    QTest::addColumn<int>("cross");
    for (int i = 0; i < sim::CrossCount; ++i)
        QTest::newRow(sim::crossCaption(i).data()) << i;
}

void TestSampling::longRunSharesMatchTheGrid()
{
    QFETCH(int, cross);
    constexpr int Draws = 200'000;
    const sim::Weights &w = sim::crossAt(cross).weights;
    sim::CellDraw draw(7 + cross);
    std::array<int, sim::ClassCount> hits{};
    int hit = 0;
    for (int i = 0; i < Draws; ++i) {
        hit = sim::classify(w, draw(), hit);
        ++hits[hit];
    }
    for (int k = 0; k < sim::ClassCount; ++k) {
        const double expected = sim::crossAt(cross).barHidden[k] ? 0.0 : w[k] / 16.0;
        const double share = double(hits[k]) / Draws;
        // Well within the sampling error for a fixed seed, yet an uneven draw of cells
        // (58 % instead of 56.25 % for 9:3:3:1's class 0) fails it.
        QVERIFY2(qAbs(share - expected) < 0.004,
                 qPrintable(QStringLiteral("class %1: %2 vs %3").arg(k).arg(share).arg(expected)));
    }
}

void TestSampling::clockSeededDrawsDiffer()
{
    // Two seeds taken as the clock moves on.
    const std::uint64_t seed = sim::clockSeed();
    std::uint64_t later = seed;
    while (later == seed)
        later = sim::clockSeed();
    sim::CellDraw first(seed);
    sim::CellDraw second(later);
    int same = 0;
    for (int i = 0; i < 64; ++i)
        same += first() == second();
    QVERIFY2(same < 64, "two clock-seeded generators drew the same sequence");
}

QTEST_GUILESS_MAIN(TestSampling)
#include "tst_sampling.moc"
