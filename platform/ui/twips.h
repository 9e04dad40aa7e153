#pragma once

class QWidget;

// Window and control geometry is given in twips (1440 to the inch); the
// screen takes 15 twips to the pixel.
namespace ui {

constexpr int twips_per_pixel = 15;

// Twips to whole pixels, rounded to the nearest (halves away from zero).
int to_pixels(double twips);
// Pixels to twips.
inline double to_twips(int pixels) {
    return double(pixels) * twips_per_pixel;
}

// Geometry of a widget in twips: left and top within its parent.
void set_geometry_twips(QWidget* widget, double left, double top, double width, double height);
void move_twips(QWidget* widget, double left, double top);
void resize_twips(QWidget* widget, double width, double height);
double left_twips(const QWidget* widget);
double top_twips(const QWidget* widget);
double width_twips(const QWidget* widget);
double height_twips(const QWidget* widget);

} // namespace ui
