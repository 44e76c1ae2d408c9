/*
 * Builds the about box with a fixed size and positions in twips. It holds a picture, two bold
 * centred labels, a sunken separator line and an accept button that closes the dialog.
 */
#include "arcanilla/info_autor.h"

#include "arcanilla/look.h"
#include "platform/forms/twips.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

namespace arcanilla {

// The customise and title hints ask for a title bar without the close, minimise and maximise
// buttons, so the dialog is left through its button.
InfoAutor::InfoAutor(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint)
{
    setWindowTitle(QStringLiteral("Acerca de Arcanilla"));
    setFixedSize(forms::twipsToPixels(5460, 3105));
    // The palette's light grey window colour is painted only because automatic background filling
    // is on.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(224, 224, 224));
    setPalette(pal);

    Image1 = new QLabel(this);
    Image1->setGeometry(forms::twipsRect(120, 120, 2415, 1215));
    Image1->setPixmap(QPixmap::fromImage(storedPicture(QStringLiteral("autor"))));

    const QFont bold = designFont(QStringLiteral("MS Sans Serif"), 8.25, true);
    Label1 = new QLabel(QStringLiteral("Arcanilla Versión 1.9\nTaller Arcanilla\n© 1998-2000"), this);
    Label1->setGeometry(forms::twipsRect(2640, 120, 2640, 1215));
    Label1->setAlignment(Qt::AlignCenter);
    Label1->setFont(bold);
    Label2 = new QLabel(QStringLiteral("Correo: arcanilla@example.com\nTeléfono: 900 000 000"), this);
    Label2->setGeometry(forms::twipsRect(120, 1440, 5160, 855));
    Label2->setAlignment(Qt::AlignCenter);
    Label2->setFont(bold);

    auto* line = new QFrame(this);
    line->setGeometry(forms::twipsRect(120, 2400, 5160, 30));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);

    Command1 = new QPushButton(QStringLiteral("&Aceptar"), this);
    Command1->setGeometry(forms::twipsRect(3600, 2520, 1695, 375));
    Command1->setDefault(true);
    Command1->setCursor(programCursor());
    connect(Command1, &QPushButton::clicked, this, &QDialog::accept);
}

} // namespace arcanilla
