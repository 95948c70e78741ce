#pragma once

#include <QProxyStyle>

#include <initializer_list>

class QCoreApplication;

// Fusion for the colour-filled buttons and the option frame, set on those widgets
// alone. A push button's face is its palette's Button colour, one flat fill in every
// state (enabled, disabled, hovered, pressed, focused): pressing shows as a shadow
// along the top and left edges and a caption moved down and right by a pixel,
// keyboard focus as a dotted rectangle inside the face, and a disabled caption is a
// grey that keeps at least DisabledCaptionContrast against the face. A group box keeps
// Fusion's frame line but leaves its inside to the box's own background.
class ColourFaceStyle : public QProxyStyle {
    Q_OBJECT
public:
    // Above the 4.5 : 1 that small text needs, so that anti-aliased strokes stay above it too.
    static constexpr double DisabledCaptionContrast = 5.0;

    ColourFaceStyle();

    // Makes the one instance, which lives as long as the application: widgets do not own
    // the style they are given. Once, before applyTo (setUpQt).
    static void install(QCoreApplication &app);
    // Gives `widgets` that instance.
    static void applyTo(std::initializer_list<QWidget *> widgets);

    // The palest grey whose contrast ratio against `face` (WCAG 2.x, 1 to 21) is at
    // least DisabledCaptionContrast; black or white, whichever contrasts more, on a
    // face where no grey reaches it.
    static QColor disabledCaption(const QColor &face);

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
};
