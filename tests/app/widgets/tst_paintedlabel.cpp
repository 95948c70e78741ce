#include "widgets/paintedlabel.h"

#include <QTest>

// How a bar's float twips land on device pixels at the scale factors of school screens.
class TestPaintedLabel : public QObject {
    Q_OBJECT
private slots:
    void growingBarOnDevicePixels_data();
    void growingBarOnDevicePixels();
};

void TestPaintedLabel::growingBarOnDevicePixels_data()
{
    QTest::addColumn<qreal>("ratio");
    QTest::newRow("96 dpi") << 1.0;
    QTest::newRow("125%") << 1.25;
    QTest::newRow("150%") << 1.5;
    QTest::newRow("200%") << 2.0;
    QTest::newRow("4K at 300%") << 3.0;
}

void TestPaintedLabel::growingBarOnDevicePixels()
{
    QFETCH(qreal, ratio);
    PaintedLabel bar;
    bar.left = 1200;
    bar.width = 975;
    sim::BarExtent extent{3715, 5};
    const auto device = [ratio](const QRectF &r) {
        return QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
    };
    const QRectF first = device(bar.pixelRect(extent, ratio));
    // Whole device pixels, the sliver of a flat bar included.
    QCOMPARE(first.height(), 1.0);
    QCOMPARE(first.left(), std::round(80 * ratio));
    QCOMPARE(first.width(), std::round(145 * ratio) - std::round(80 * ratio));
    qreal top = first.top();
    for (int hit = 1; hit <= 644; ++hit) {
        extent.grow();
        const QRectF r = device(bar.pixelRect(extent, ratio));
        QCOMPARE(r.bottom(), first.bottom());           // the base never moves
        QCOMPARE(r.left(), first.left());
        QCOMPARE(r.width(), first.width());
        QCOMPARE(r.top(), std::round(r.top()));          // on the pixel grid
        // Up by at most one device pixel per hit, never down: no jitter.
        QVERIFY2(r.top() <= top && top - r.top() <= 1.0 + 1e-9, qPrintable(QString::number(hit)));
        // Within a pixel of the exact position.
        QVERIFY(qAbs(r.top() - extent.top / 15.0 * ratio) < 1.0);
        top = r.top();
    }
    QCOMPARE(top, std::floor(495 / 15.0 * ratio));
}

QTEST_GUILESS_MAIN(TestPaintedLabel)
#include "tst_paintedlabel.moc"
