/*
 * Supplies the program's look: fonts built from the design's face names, plus pictures, a cursor
 * and an icon loaded from the compiled-in Qt resource. The resource is registered the first time
 * any path is asked for.
 */
#include "arcanilla/look.h"

#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QPixmap>

// Q_INIT_RESOURCE cannot be used inside a namespace, so it is wrapped in a file-scope function.
static void initArcanillaResources() { Q_INIT_RESOURCE(arcanilla); }

namespace arcanilla {
namespace {

QString resourcePath(const QString& name)
{
    // This function-local static runs the registration exactly once, before the first resource is
    // loaded.
    static const bool ready = [] {
        initArcanillaResources();
        return true;
    }();
    Q_UNUSED(ready);
    return QStringLiteral(":/arcanilla/") + name + QStringLiteral(".png");
}

} // namespace

QFont designFont(const QString& family, double points, bool bold)
{
    QFont font(family);
    // The style hint lets Qt choose a serif or sans serif substitute when the named face is not
    // installed.
    font.setStyleHint(family.contains(QStringLiteral("Times")) ? QFont::Serif : QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QImage storedPicture(const QString& name) { return QImage(resourcePath(name)); }

QCursor programCursor() { return QCursor(QPixmap(resourcePath(QStringLiteral("cursor"))), 1, 1); }

QIcon programIcon() { return QIcon(QPixmap(resourcePath(QStringLiteral("icon")))); }

} // namespace arcanilla
