// Draws Arcanilla's card pictures and writes its meaning texts:
//   arcanilla_make_data <arcanilla source folder>
// fills <folder>/data (what ships) and <folder>/resources (pictures built into the program).
#include "card_faces.h"
#include "meaning_texts.h"

#include "arcanilla/card_draw.h"
#include "arcanilla/reading.h"
#include "platform/runtime/cp1252.h"
#include "platform/settings/file_writer.h"
#include "platform/settings/whole_file.h"

#include <QDir>
#include <QGuiApplication>
#include <cstdio>

using namespace arcanilla;
using namespace arcanilla::tools;

namespace {

bool save(const QImage& image, const QString& path, const char* format)
{
    settings::FileWriter file(path);
    if (file.open() && image.save(&file, format) && file.commit())
        return true;
    std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(file.errorString()));
    return false;
}

bool saveText(const QString& text, const QString& path)
{
    const auto bytes = runtime::toCp1252(text);
    QString reason = QStringLiteral("text outside Windows-1252");
    if (bytes && settings::writeWholeFile(path, *bytes, &reason))
        return true;
    std::fprintf(stderr, "cannot write %s: %s\n", qPrintable(path), qPrintable(reason));
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: arcanilla_make_data <arcanilla source folder>\n");
        return 2;
    }
    const QDir root(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(root.filePath(QStringLiteral("data")));
    QDir().mkpath(root.filePath(QStringLiteral("resources")));
    const QDir data(root.filePath(QStringLiteral("data")));
    const QDir resources(root.filePath(QStringLiteral("resources")));

    bool ok = true;
    for (int value = 1; value <= kCardValues; ++value)
        ok &= save(cardFace(value), data.filePath(cardPictureName(value)), "BMP");
    ok &= save(cardBack(), data.filePath(QStringLiteral("carta.bmp")), "BMP");
    ok &= save(deckPicture(1), data.filePath(QStringLiteral("carta2.bmp")), "BMP");
    ok &= save(deckPicture(2), data.filePath(QStringLiteral("baraja2.bmp")), "BMP");

    for (Spread spread : {Spread::Herradura, Spread::Cruz, Spread::Deseo})
        for (int card = 0; card < cardCount(spread); ++card)
            for (int value = 1; value <= kCardValues; ++value)
                ok &= saveText(meaningText(spread, card, value), data.filePath(meaningFileName(spread, card, value)));

    ok &= save(emptyPlace(), resources.filePath(QStringLiteral("box.png")), "PNG");
    ok &= save(deckPicture(0), resources.filePath(QStringLiteral("deck.png")), "PNG");
    ok &= save(printerPicture(), resources.filePath(QStringLiteral("printer.png")), "PNG");
    ok &= save(makerPicture(), resources.filePath(QStringLiteral("autor.png")), "PNG");
    ok &= save(programIcon(), resources.filePath(QStringLiteral("icon.png")), "PNG");
    ok &= save(pointerPicture(), resources.filePath(QStringLiteral("cursor.png")), "PNG");
    return ok ? 0 : 1;
}
