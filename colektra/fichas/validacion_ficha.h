#pragma once
#include "colektra/core/ficha/coleccion_ficha.h"

#include <QString>
#include <functional>

namespace colektra {

class EstadoFicha;

// The text a control of the card holds (Codigos and the photos by index).
using TextoDeControl = std::function<QString(Control control, int indice)>;
// The declared size of a text field of the collection's table (0: no limit).
using TamanoDeCampo = std::function<int(const QString& campo)>;

// The largest purchase or market value a card takes, either sign: the whole part of the
// largest amount of money the program keeps, so that every value is also a Currency.
inline constexpr double kImporteMaximo = 922337203685477.0;

// The message of the first rule the card breaks, or "" when it may be stored: the
// reference, the lookup codes, the face value, the collection's free texts, then the
// other numbers and every other text that has a declared size.
QString reglaIncumplida(const Coleccion& coleccion, const TextoDeControl& texto, const TamanoDeCampo& tamano);
QString reglaIncumplida(const EstadoFicha& ficha, const TamanoDeCampo& tamano);

// Checks the card against the sizes its table declares now; shows the message of a broken
// rule and answers false. Throws db::Error when the table cannot be read.
bool ValidarFicha(const EstadoFicha& ficha);

} // namespace colektra
