// The two layouts of a card window: browsing and editing.
#include "colektra/fichas/ficha.h"

#include "platform/forms/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace colektra {

namespace {

// Ninguna covers any code that is neither a browsing nor an editing layout.
enum class Disposicion { Ninguna, Consulta, Edicion };

// A code is a collection letter M, B or S followed by "N" or "AM". For example, "BN" gives
// Consulta, "SAM" gives Edicion, and "0" or "XN" gives Ninguna.
Disposicion disposicionDe(const QString& codigo)
{
    if (codigo.isEmpty() || !QStringLiteral("MBS").contains(codigo.front()))
        return Disposicion::Ninguna;
    if (codigo.mid(1) == QLatin1String("N"))
        return Disposicion::Consulta;
    if (codigo.mid(1) == QLatin1String("AM"))
        return Disposicion::Edicion;
    return Disposicion::Ninguna;
}

constexpr int kAnchoBoton = 700; // twips, every button of the bar

} // namespace

// With "0", buttons are packed from the right edge. For a frame 9000 twips wide, x starts at 8900,
// the last enabled button goes to 8200, and the next one to 7475 (700 wide plus a 25 gap). Hidden
// or disabled buttons take no room.
void Ficha::ColocarBotones(const QString& disposicion)
{
    if (disposicion == QLatin1String("0")) {
        int x = forms::pixelsToTwips(frameGeometry().width()) - 100;
        for (int i = int(Botones.size()) - 1; i >= 0; --i) {
            QToolButton* b = Botones[std::size_t(i)];
            if (!b->isEnabled())
                continue;
            x -= kAnchoBoton;
            b->move(forms::twipsToPixels(x), b->y());
            x -= 25;
        }
        return;
    }
    // Any other code first shows every button, then hides some by layout. Browsing hides 8 and 9,
    // editing keeps only 7 to 9, and Ninguna hides none.
    for (QToolButton* b : Botones) {
        b->setEnabled(true);
        b->setVisible(true);
    }
    const Disposicion d = disposicionDe(disposicion);
    for (int i = 0; i < int(Botones.size()); ++i) {
        const bool fuera
            = (d == Disposicion::Consulta && (i == 8 || i == 9)) || (d == Disposicion::Edicion && (i < 7 || i > 9));
        if (fuera) {
            Botones[std::size_t(i)]->setEnabled(false);
            Botones[std::size_t(i)]->setVisible(false);
        }
    }
}

void Ficha::HabilitarFicha(const QString& disposicion)
{
    // An unknown code leaves every control as it is.
    const Disposicion d = disposicionDe(disposicion);
    if (d == Disposicion::Ninguna)
        return;
    const bool bloqueo = d == Disposicion::Consulta;
    for (QLineEdit* caja : {Referencia, Emision, Valor, ValorCompra, ValorMercado, Peso, Diametro, NumeroSerie,
                            TiradaPrevista, TiradaReal, Cantidad, CodEdifil, CodYvert, Localizacion})
        if (caja)
            caja->setReadOnly(bloqueo);
    for (QLineEdit* codigo : Codigos)
        codigo->setReadOnly(bloqueo);
    for (QPlainTextEdit* texto : {Observaciones, Historia})
        texto->setReadOnly(bloqueo);
    for (QPlainTextEdit* texto : Descripcion)
        texto->setReadOnly(bloqueo);
    // The dates are typed only through the calendar: editing leaves them read-only.
    if (bloqueo) {
        for (QLineEdit* fecha : {FechaEmision, FechaAdquisicion})
            if (fecha)
                fecha->setReadOnly(true);
        // Editing leaves ProxRef alone, so the add and modify commands decide whether it is
        // enabled.
        ProxRef->setEnabled(false);
    }
    // The combo, the option pair and the picker, delete, search, program and calendar buttons are
    // enabled exactly when the boxes are editable.
    CODMonFra->setEnabled(!bloqueo);
    OpcionSi->setEnabled(!bloqueo);
    OpcionNo->setEnabled(!bloqueo);
    for (const auto* lista : {&Tabla, &Borrar, &Buscar, &Programa, &AccesoCal})
        for (QPushButton* b : *lista)
            b->setEnabled(!bloqueo);
}

} // namespace colektra
