/*
 * A Fusion proxy style for the colour-filled buttons. It paints a button's panel as a rounded
 * rectangle filled with the palette's Button colour, draws its own dotted focus rectangle, keeps
 * only the outer line of a group box frame, and gives a disabled caption a grey picked by contrast
 * against that face. install() makes one instance, owned by the application, and applyTo() finds
 * it among the application's direct children and sets it on each widget given, so install() has to
 * run first.
 */
#include "widgets/colourfacestyle.h"

#include "widgets/groupboxframe.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPointer>
#include <QStyleOption>

#include <cmath>

namespace {

// Each 0-255 sRGB channel is linearised and then weighted: white gives 1.0, black 0.0.
double relativeLuminance(const QColor &colour)
{
    const auto linear = [](int component) {
        const double c = component / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.red()) + 0.7152 * linear(colour.green()) + 0.0722 * linear(colour.blue());
}

// The ratio runs from 1 for equal luminance to 21 for black on white, (1 + 0.05) / (0 + 0.05); the
// order of the arguments does not matter.
double contrast(const QColor &a, const QColor &b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Every element not overridden below is drawn by Fusion.
ColourFaceStyle::ColourFaceStyle() : QProxyStyle(QStringLiteral("Fusion")) {}

void ColourFaceStyle::install(QCoreApplication &app)
{
    (new ColourFaceStyle)->setParent(&app);
}

void ColourFaceStyle::applyTo(std::initializer_list<QWidget *> widgets)
{
    // A null name matches any object name, so the search goes by type alone.
    auto *shared = QCoreApplication::instance()->findChild<ColourFaceStyle *>(QString(), Qt::FindDirectChildrenOnly);
    Q_ASSERT_X(shared, "ColourFaceStyle::applyTo", "setUpQt() makes the style first");
    for (QWidget *widget : widgets)
        widget->setStyle(shared);
}

QColor ColourFaceStyle::disabledCaption(const QColor &face)
{
    // From white towards black on a light face (the other way on a dark one): the first
    // grey that reads is the palest that does.
    const bool darkText = relativeLuminance(face) > 0.18;
    // The walk stops at the first grey that both reaches DisabledCaptionContrast and lies on the
    // text side of the face, which is the one nearest the face's end of the scale.
    for (int step = 0; step < 256; ++step) {
        const int level = darkText ? 255 - step : step;
        const QColor grey(level, level, level);
        if (contrast(grey, face) >= DisabledCaptionContrast
            && (darkText ? relativeLuminance(grey) < relativeLuminance(face)
                         : relativeLuminance(grey) > relativeLuminance(face)))
            return grey;
    }
    // If no grey qualifies, the caption is black or white, whichever contrasts more with the face.
    return contrast(Qt::black, face) >= contrast(Qt::white, face) ? QColor(Qt::black) : QColor(Qt::white);
}

void ColourFaceStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                                    const QWidget *widget) const
{
    switch (element) {
    case PE_PanelButtonCommand: {
        // The fill comes from each button's own palette; darker(140) divides the Window colour's
        // value by 1.4 to make the outline.
        const QColor face = option->palette.color(QPalette::Button);
        const QColor outline = option->palette.color(QPalette::Window).darker(140);
        // The half-pixel inset centres the 1-pixel antialiased pen on pixels, so the outline stays
        // inside option->rect and sharp.
        const QRectF edge = QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5);
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, true);
        painter->setPen(QPen(outline, 1));
        painter->setBrush(face);
        painter->drawRoundedRect(edge, 2, 2);
        // State_On covers checked buttons, so a checked button is drawn as pressed.
        if (option->state & (State_Sunken | State_On)) {
            // Pressed: a shadow inside the top and left edges; the face stays as it is.
            painter->setRenderHint(QPainter::Antialiasing, false);
            painter->setPen(QPen(face.darker(170), 1));
            const QRect inner = option->rect.adjusted(1, 1, -2, -2);
            // Neither line starts at the inner corner, so that pixel is left unshaded.
            painter->drawLine(inner.topLeft() + QPoint(1, 0), inner.topRight());
            painter->drawLine(inner.topLeft() + QPoint(0, 1), inner.bottomLeft());
        }
        painter->restore();
        return;
    }
    case PE_FrameFocusRect:
        // A dotted line in the caption's colour, leaving the face alone; like Fusion,
        // only once the keyboard has moved the focus.
        if (option->state & State_KeyboardFocusChange) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing, false);
            // The Active colour group is used even when the window is inactive, so the dots keep
            // their colour.
            QPen dots(option->palette.color(QPalette::Active, QPalette::ButtonText), 1);
            dots.setCosmetic(true);
            dots.setDashPattern({1, 1}); // every other device pixel
            painter->setPen(dots);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(option->rect.adjusted(1, 1, -2, -2));
            painter->restore();
        }
        return;
    case PE_FrameGroupBox: {
        // Fusion lays a faint shade over the whole inside; keep only its line at the edge.
        painter->save();
        // A 3-pixel ring along the edge: Fusion's line falls inside it and its shade beyond is
        // clipped away; IntersectClip keeps any clip the caller already set.
        QRegion edge(option->rect);
        edge -= QRegion(option->rect.adjusted(3, 3, -3, -3));
        painter->setClipRegion(edge, Qt::IntersectClip);
        paintGroupBoxFrame(*painter, *option, widget, *this);
        painter->restore();
        return;
    }
    default:
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        return;
    }
}

void ColourFaceStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    // Only a disabled push button's caption changes: a copy of the option gets a Disabled
    // ButtonText worked out from its face, so Fusion paints the caption in that grey.
    if (element == CE_PushButtonLabel && !(option->state & State_Enabled)) {
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option)) {
            QStyleOptionButton legible(*button);
            legible.palette.setColor(QPalette::Disabled, QPalette::ButtonText,
                                     disabledCaption(button->palette.color(QPalette::Button)));
            QProxyStyle::drawControl(element, &legible, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
    // Fusion shows a button's focus by tinting the face it paints, not with a focus
    // rectangle, so this face draws its own.
    if (element == CE_PushButton && (option->state & State_HasFocus)) {
        QStyleOptionFocusRect focus;
        // The base QStyleOption part (state, palette, rect) is copied across, then rect is
        // replaced by the focus sub-rectangle.
        focus.QStyleOption::operator=(*option);
        focus.rect = subElementRect(SE_PushButtonFocusRect, option, widget);
        // Calling through proxy() lets a style that wraps this one draw the focus rectangle too.
        proxy()->drawPrimitive(PE_FrameFocusRect, &focus, painter, widget);
    }
}

int ColourFaceStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    switch (metric) {
    // A pressed button's contents shift one pixel right and down.
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
        return 1;
    default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
}
