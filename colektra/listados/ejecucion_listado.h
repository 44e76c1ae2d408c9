#pragma once
#include <QChar>
#include <QString>
#include <QStringList>
#include <optional>

namespace colektra {

struct RegistroConfiguracion;

// The number of copies a text asks for: the number it begins with, rounded halves to even;
// nothing when it is outside 1 to 9999.
std::optional<int> copiasPedidas(const QString& texto);

// True when the listing file's extension is "MF", "BF" or "SF" (any case): a listing with photos.
bool listadoConFotos(const QString& ruta);

// The question asked before a listing with the photos of `fichas` cards.
QString preguntaFotos(int fichas);

// The named formulas of a listing, in the order the run passes them: TipoListado,
// InfoSoft, InfoSoftInternet, NFichas, MonedaCompra, MonedaMercado, Notas.
QStringList formulasDelListado(QChar letra, int fichas, const QString& notas,
                               const RegistroConfiguracion& configuracion);

} // namespace colektra
