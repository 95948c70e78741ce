#include "widgets/gridbox.h"

#include "content/gridimages.h"

#include <QAccessible>
#include <QPainter>
#include <QStyleOptionFocusRect>

namespace {
constexpr int Border = 2;
}

GridBox::GridBox(int picture, QWidget *parent) : QFrame(parent)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // At fractional scale factors the border and the picture can leave a sliver of
    // device pixels between them: let it be the picture's white ground.
    QPalette ground = palette();
    ground.setColor(QPalette::Window, Qt::white);
    setPalette(ground);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::TabFocus);
    showPicture(picture);
}

void GridBox::showPicture(int picture)
{
    m_picture = picture;
    resize(content::gridImageSize(picture) + QSize(2 * Border, 2 * Border));
    update();
    // The texts are worded only when a screen reader reads them (accessibility.cpp).
    for (const QAccessible::Event change : {QAccessible::NameChanged, QAccessible::DescriptionChanged}) {
        QAccessibleEvent event(this, change);
        QAccessible::updateAccessibility(&event);
    }
}

void GridBox::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.translate(Border, Border);
    content::paintGridImage(painter, m_picture);
    if (hasFocus()) {
        QStyleOptionFocusRect option;
        option.initFrom(this);
        option.rect = QRect(QPoint(0, 0), content::gridImageSize(m_picture));
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
    }
}
