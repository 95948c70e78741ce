#include "laidoutlook.h"

#include "colourfacestyle.h"
#include "morvadel.h"

#include <QCoreApplication>
#include <QGroupBox>
#include <QPointer>
#include <QPushButton>

void keepLaidOutLook(Morvadel &window)
{
    window.setLayoutDirection(Qt::LeftToRight);

    // Widgets do not own the style they are given: one for every window, living as
    // long as the application.
    static QPointer<ColourFaceStyle> style;
    if (!style) {
        style = new ColourFaceStyle;
        style->setParent(QCoreApplication::instance());
    }
    for (QWidget *widget : {static_cast<QWidget *>(window.Command1(0)), static_cast<QWidget *>(window.Command1(1)),
                            static_cast<QWidget *>(window.Frame1())})
        widget->setStyle(style);
}
