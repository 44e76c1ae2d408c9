/*
 * Turns RegistroConfiguracion into the bytes of colektra.cfg and back. Escritor and Lector wrap
 * the platform's record writer and reader, which are given codificar or descodificar for the
 * texts. escribirRegistro and leerRegistro walk the fields in one fixed order, and that order is
 * the file layout, so a field added to one must be added at the same place in the other. An
 * optional block follows the record: kMarcaHuella, one length byte, then the password hash.
 */
#include "colektra/core/registro_configuracion.h"

#include "colektra/core/numero_de_dia.h"
#include "colektra/core/version.h"
#include "platform/settings/record_fields.h"

namespace colektra {

namespace {

// Marks the start of the password hash block after the record.
const QByteArray kMarcaHuella("CLKH");

// What the scrambling adds to the byte at a position.
quint8 desplazamiento(qsizetype posicion) { return quint8(0x5B + 0x2F * posicion + (posicion >> 3)); }

// Passed to the platform writer and reader as the text transform; each undoes the other because
// both work modulo 256.
QByteArray codificar(const QByteArray& texto) { return Codificar(texto, -1); }
QByteArray descodificar(const QByteArray& texto) { return Codificar(texto, 0); }

// The record's writer, which names the field a text is refused in.
class Escritor {
public:
    settings::RecordWriter campos{codificar};
    QString error;

    template <int N>
    void fijo(const TextoFijo<N>& valor, const char* campo)
    {
        if (!campos.text(valor, N))
            fallo(campo);
    }
    void variable(const QString& valor, const char* campo)
    {
        if (!campos.countedText(valor))
            fallo(campo);
    }

private:
    // Only the first refused field is reported, and later refusals keep the earlier message. A
    // null refused() means the text was too long, not that it held a character the code page
    // lacks.
    void fallo(const char* campo)
    {
        if (!error.isEmpty())
            return;
        error = campos.refused().isNull()
            ? QStringLiteral("El campo %1 es demasiado largo para el fichero de configuración.")
                  .arg(QLatin1String(campo))
            : QStringLiteral("El campo %1 contiene el carácter «%2», que el fichero de configuración no puede guardar.")
                  .arg(QLatin1String(campo), campos.refused());
    }
};

// The record's reader: each field is left as it was once the bytes end.
class Lector {
public:
    explicit Lector(const QByteArray& b) : campos(b, descodificar) {}
    settings::RecordReader campos;

    template <int N>
    void fijo(TextoFijo<N>* destino)
    {
        poner(destino, campos.text(N));
    }
    void variable(QString* destino) { poner(destino, campos.countedText()); }
    void entero16(qint16* destino) { poner(destino, campos.int16()); }
    void moneda(runtime::Currency* destino) { poner(destino, runtime::Currency::fromRaw(campos.int64())); }
    void doble(double* destino) { poner(destino, campos.real()); }

private:
    // The reader is checked after each read, so the field whose bytes ran out keeps its previous
    // value instead of a partial one.
    template <class T, class V>
    void poner(T* destino, const V& valor)
    {
        if (!campos.isShort())
            *destino = valor;
    }
};

} // namespace

RegistroConfiguracion configuracionPorDefecto(const QString& rutaPrograma, const QDate& hoy)
{
    RegistroConfiguracion r;
    r.ClaveAccesoPrograma = QString();
    // rutaPrograma is expected to end in "/", as RutaPrograma() gives it, so the folder becomes
    // that path plus "Fotos/".
    r.CarpetaFotos = rutaPrograma + QStringLiteral("Fotos") + QStringLiteral("/");
    r.C1MonedaCompra = QStringLiteral("Euro");
    r.C1MonedaMercado = QStringLiteral("Euro");
    r.C2MonedaCompra = QStringLiteral("Pts");
    r.C2MonedaMercado = QStringLiteral("Pts");
    r.CFactorVC = runtime::Currency::fromRaw(1663860);
    r.CFactorVM = runtime::Currency::fromRaw(1663860);
    r.CDiasCopiaSeguridad = 15;
    r.CDiasSinCompactar = 30;
    // Both dates start at today's number, so the reminders fall due once more than 15 and 30 days
    // have passed since the first start.
    r.FechaUltimaCopia = numeroDeDia(hoy);
    r.FechaUltimaCompactacion = numeroDeDia(hoy);
    r.ProgramaEscaneo = QString(); // none until the user chooses one
    r.ProgramaBackup = QString();  // no backup program is part of the system
    r.VersionDatos = QString::fromLatin1(kVersion);
    return r;
}

QByteArray Codificar(const QByteArray& texto, int sentido)
{
    QByteArray salida(texto.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const quint8 b = quint8(texto[i]);
        const quint8 d = desplazamiento(i);
        // Any sentido other than -1 unscrambles. quint8 arithmetic wraps modulo 256, so scrambling
        // and then unscrambling gives back every byte.
        salida[i] = char(sentido == -1 ? quint8(b + d) : quint8(b - d));
    }
    return salida;
}

std::optional<QByteArray> escribirRegistro(const RegistroConfiguracion& r, QString* error)
{
    Escritor e;
    e.fijo(r.ClaveAccesoPrograma, "ClaveAccesoPrograma");
    e.variable(r.CarpetaFotos, "CarpetaFotos");
    e.fijo(r.C1MonedaCompra, "C1MonedaCompra");
    e.fijo(r.C1MonedaMercado, "C1MonedaMercado");
    e.fijo(r.C2MonedaCompra, "C2MonedaCompra");
    e.fijo(r.C2MonedaMercado, "C2MonedaMercado");
    e.campos.int64(r.CFactorVC.raw());
    e.campos.int64(r.CFactorVM.raw());
    e.campos.int16(r.CDiasCopiaSeguridad);
    e.campos.int16(r.CDiasSinCompactar);
    e.campos.real(r.FechaUltimaCopia);
    e.campos.real(r.FechaUltimaCompactacion);
    e.variable(r.ProgramaEscaneo, "ProgramaEscaneo");
    e.variable(r.ProgramaBackup, "ProgramaBackup");
    e.variable(r.VersionDatos, "VersionDatos");
    // ok() is checked once, after every field was written; the reason given is the one Escritor
    // saved for the first failing field.
    if (!e.campos.ok()) {
        if (error)
            *error = e.error;
        return std::nullopt;
    }
    if (!r.HuellaClave.isEmpty()) {
        // The hash length is stored in a single byte, so a hash longer than 255 bytes cannot be
        // recorded. Example: a 32-byte hash adds 4 + 1 + 32 = 37 bytes.
        if (r.HuellaClave.size() > 0xFF) {
            if (error)
                *error = QStringLiteral("La huella de la clave de acceso no es válida.");
            return std::nullopt;
        }
        e.campos.bytes() += kMarcaHuella;
        e.campos.bytes() += char(quint8(r.HuellaClave.size()));
        e.campos.bytes() += r.HuellaClave;
    }
    return e.campos.bytes();
}

LecturaRegistro leerRegistro(const QByteArray& bytes, RegistroConfiguracion* r)
{
    Lector l(bytes);
    l.fijo(&r->ClaveAccesoPrograma);
    l.variable(&r->CarpetaFotos);
    l.fijo(&r->C1MonedaCompra);
    l.fijo(&r->C1MonedaMercado);
    l.fijo(&r->C2MonedaCompra);
    l.fijo(&r->C2MonedaMercado);
    l.moneda(&r->CFactorVC);
    l.moneda(&r->CFactorVM);
    l.entero16(&r->CDiasCopiaSeguridad);
    l.entero16(&r->CDiasSinCompactar);
    l.doble(&r->FechaUltimaCopia);
    l.doble(&r->FechaUltimaCompactacion);
    l.variable(&r->ProgramaEscaneo);
    l.variable(&r->ProgramaBackup);
    l.variable(&r->VersionDatos);
    // A password never starts with a blank.
    r->ClaveAccesoPrograma = r->ClaveAccesoPrograma.recortado();
    // A short record returns before the trailing block is parsed, so HuellaClave keeps whatever
    // value it had.
    if (l.campos.isShort())
        return LecturaRegistro::Corta;

    r->HuellaClave.clear();
    const QByteArray resto = l.campos.rest().toByteArray();
    // A block whose length byte is 0, or whose length runs past the end, is ignored and leaves no
    // hash; other trailing bytes are ignored as well.
    if (resto.startsWith(kMarcaHuella) && resto.size() > kMarcaHuella.size()) {
        const int longitud = quint8(resto[kMarcaHuella.size()]);
        if (longitud > 0 && resto.size() >= kMarcaHuella.size() + 1 + longitud)
            r->HuellaClave = resto.mid(kMarcaHuella.size() + 1, longitud);
    }
    const bool hayClave = !r->ClaveAccesoPrograma.recortado().isEmpty();
    // A set password and a hash must come together; either one alone is Incoherente.
    if (hayClave != !r->HuellaClave.isEmpty())
        return LecturaRegistro::Incoherente;
    return LecturaRegistro::Completa;
}

} // namespace colektra
