/*
 * Compares paintGroupBoxFrame() pixel by pixel with Fusion's own PE_FrameGroupBox drawing. The
 * rows cover titled, untitled and checkable boxes and a null widget, at several rectangles and
 * device pixel ratios. initTestCase() creates the Fusion style once. Each row paints both drawings
 * into identical transparent images, compares them, and also checks the result differs from an
 * empty image.
 */
#include "content/windowfont.h"
#include "widgets/groupboxframe.h"

#include <QApplication>
#include <QGroupBox>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>

#include <memory>

// The group box's frame drawn from the program's copy of Fusion's picture, against
// Fusion's own drawing from its PNG: the same device pixels at every size and scale.
class TestGroupBoxFrame : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void sameAsFusion_data();
    void sameAsFusion();

private:
    // Owned by the test object, created once in initTestCase() and shared by every row.
    std::unique_ptr<QStyle> fusion;
};

void TestGroupBoxFrame::initTestCase()
{
    fusion.reset(QStyleFactory::create(QStringLiteral("Fusion")));
    QVERIFY(fusion);
}

// None passes a null widget to both drawings. Only Titled rows give the box a title.
enum class Box { Titled, Untitled, Checkable, None };
Q_DECLARE_METATYPE(Box)

void TestGroupBoxFrame::sameAsFusion_data()
{
    QTest::addColumn<Box>("box");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<qreal>("scale");

    // The option frame, as the window lays it out, and sizes round the picture's 98 × 38.
    const QRect frame(0, 0, 92, 120);
    QTest::newRow("window's frame, scale 1") << Box::Titled << frame << 1.0;
    QTest::newRow("window's frame, scale 1.25") << Box::Titled << frame << 1.25;
    QTest::newRow("window's frame, scale 1.5") << Box::Titled << frame << 1.5;
    QTest::newRow("window's frame, scale 2") << Box::Titled << frame << 2.0;
    QTest::newRow("window's frame, scale 2.75") << Box::Titled << frame << 2.75;
    QTest::newRow("untitled box starts higher") << Box::Untitled << frame << 1.0;
    QTest::newRow("checkable box, untitled") << Box::Checkable << frame << 1.5;
    QTest::newRow("no widget") << Box::None << frame << 1.0;
    QTest::newRow("the picture's size") << Box::Untitled << QRect(0, 0, 98, 38) << 1.0;
    QTest::newRow("wide and low, off the origin") << Box::Untitled << QRect(7, 3, 300, 14) << 2.0;
    QTest::newRow("smaller than its corners") << Box::Untitled << QRect(2, 2, 9, 11) << 1.0;
    QTest::newRow("tall, fractional scale") << Box::Titled << QRect(1, 0, 40, 500) << 1.75;
}

void TestGroupBoxFrame::sameAsFusion()
{
    QFETCH(Box, box);
    QFETCH(QRect, rect);
    QFETCH(qreal, scale);

    QGroupBox widget(box == Box::Titled ? QStringLiteral("Варианти") : QString());
    widget.setFont(content::windowFont());
    widget.setCheckable(box == Box::Checkable);
    const QWidget *shown = box == Box::None ? nullptr : &widget;
    QStyleOptionFrame option;
    // The option always takes its state and palette from the widget, even for None. Only the
    // widget pointer passed to the drawing is null.
    option.initFrom(&widget);
    option.rect = rect;

    const auto paint = [&](auto draw) {
        // Covers the rectangle plus a margin: right() is left + width − 1, so +2 reaches one pixel
        // past the edge. For 0,0,92,120 at 1.25, the size is 93 × 121 logical, which gives 116 ×
        // 151 after rounding.
        const QSize pixels = (QSizeF(rect.right() + 2, rect.bottom() + 2) * scale).toSize();
        QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
        // The device pixel ratio lets both drawings use logical coordinates that land on the
        // scaled device pixels.
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        draw(painter);
        return image;
    };
    const QImage ours = paint([&](QPainter &p) { paintGroupBoxFrame(p, option, shown, *fusion); });
    const QImage theirs = paint([&](QPainter &p) { fusion->drawPrimitive(QStyle::PE_FrameGroupBox, &option, &p, shown); });
    QCOMPARE(ours, theirs);
    // Not two empty pictures.
    QVERIFY(ours != paint([](QPainter &) {}));
}

QTEST_MAIN(TestGroupBoxFrame)
#include "tst_groupboxframe.moc"
