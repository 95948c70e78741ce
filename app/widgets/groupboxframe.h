#pragma once

class QPainter;
class QStyle;
class QStyleOption;
class QWidget;

// Fusion's frame of a group box (QStyle::PE_FrameGroupBox), pixel for pixel as Fusion
// draws it from the picture in Qt's resources, but from a copy of that picture held in
// the program: Fusion's own drawing decodes the PNG, which loads Qt's image-format
// plugins and their libraries at the first paint. `style` answers the metrics, as
// Fusion's would; `widget` may be null.
void paintGroupBoxFrame(QPainter &painter, const QStyleOption &option, const QWidget *widget, const QStyle &style);
