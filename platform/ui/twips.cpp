/*
 * Converts widget geometry between twips and pixels at the fixed ratio twips_per_pixel. Twips are
 * rounded to the nearest whole pixel, so 1440 twips give 96 pixels, 7.5 gives 1 and -7.5 gives -1.
 * Pixels convert back exactly, so a round trip can shift a value by up to 7 twips.
 */
#include "platform/ui/twips.h"

#include <QWidget>
#include <cmath>

namespace ui {

int to_pixels(double twips) {
    return int(std::lround(twips / twips_per_pixel));
}

void set_geometry_twips(QWidget* widget, double left, double top, double width, double height) {
    widget->setGeometry(to_pixels(left), to_pixels(top), to_pixels(width), to_pixels(height));
}

void move_twips(QWidget* widget, double left, double top) {
    widget->move(to_pixels(left), to_pixels(top));
}

void resize_twips(QWidget* widget, double width, double height) {
    widget->resize(to_pixels(width), to_pixels(height));
}

double left_twips(const QWidget* widget) {
    return to_twips(widget->x());
}
double top_twips(const QWidget* widget) {
    return to_twips(widget->y());
}
double width_twips(const QWidget* widget) {
    return to_twips(widget->width());
}
double height_twips(const QWidget* widget) {
    return to_twips(widget->height());
}

} // namespace ui
