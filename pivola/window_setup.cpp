#include "pivola/window_setup.h"

#include "platform/forms/twips.h"

#include <QApplication>
#include <QFocusEvent>
#include <QFontMetrics>
#include <QScreen>
#include <QWidget>

namespace pivola {
namespace {

// The windows were laid out for a small, narrow system font. With today's desktop fonts the
// same geometry would cut captions short, so every measure grows by as much as the tightest
// captions need in the font in force (never shrinking).
double layoutScale()
{
    static const double scale = [] {
        const struct {
            const char* caption;
            int twips;
        } tightest[] = {
            {"Aplicación 10", 975},         {"Nombre del grupo de aplicaciones", 2535}, {"Grupos de programas:", 1695},
            {"Programas asociados:", 1575}, {"¿Qué grupo desea por defecto?", 2415},    {"Grupo a lanzar", 1215}};
        const QFontMetrics metrics(QApplication::font());
        double needed = 1.0;
        for (const auto& t : tightest) {
            const int width = metrics.horizontalAdvance(QString::fromUtf8(t.caption)) + 6;
            needed = std::max(needed, width / (t.twips / double(forms::kTwipsPerPixel)));
        }
        return needed;
    }();
    return scale;
}

int scaled(int twips)
{
    return forms::twipsToPixels(static_cast<int>(twips * layoutScale() + (twips >= 0 ? 0.5 : -0.5)));
}

} // namespace

void place(QWidget* control, int left, int top, int width, int height)
{
    control->setGeometry(scaled(left), scaled(top), scaled(width), scaled(height));
}

void fixAndCentre(QWidget* window, int width, int height)
{
    window->setFixedSize(scaled(width), scaled(height));
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        window->move(area.left() + (area.width() - window->width()) / 2,
                     area.top() + (area.height() - window->height()) / 2);
    }
}

bool movedByUser(const QFocusEvent* event)
{
    return event->reason() != Qt::PopupFocusReason && event->reason() != Qt::ActiveWindowFocusReason;
}

} // namespace pivola
