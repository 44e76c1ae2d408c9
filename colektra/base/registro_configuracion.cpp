/*
 * Turns the configuration record into bytes and back. Fields go in a fixed order: fixed texts with
 * no length, variable texts after a little-endian 16-bit length, then integers, money and doubles
 * in little-endian form. Every text is scrambled by an offset that depends on its byte position,
 * and an optional tail marked by kMarcaHuella carries the password fingerprint. Escritor gathers
 * bytes and keeps the first failure, Lector reads the same order and flags input that ends early,
 * and leerRegistro then requires that a password and its fingerprint are present together.
 */
#include "colektra/base/registro_configuracion.h"

#include "colektra/base/numero_de_dia.h"
#include "colektra/base/version.h"
#include "platform/runtime/cp1252.h"

#include <QtEndian>
#include <cstring>

namespace colektra {

namespace {

// The tail is these marker bytes, one length byte, and then that many fingerprint bytes.
const QByteArray kMarcaHuella("CLKH");

// What the scrambling adds to the byte at a position.
quint8 desplazamiento(qsizetype posicion) { return quint8(0x5B + 0x2F * posicion + (posicion >> 3)); }

class Escritor {
public:
    bool ok = true;
    QString error;
    QByteArray bytes;

    // The text must encode in CP1252; otherwise the error names the field and the first character
    // that failed. After any failure, later fields add nothing.
    void texto(const QString& valor, const char* campo, bool variable)
    {
        if (!ok)
            return;
        QChar malo;
        const std::optional<QByteArray> codificado = runtime::toCp1252(valor, &malo);
        if (!codificado) {
            fallo(QStringLiteral("El campo %1 contiene el carácter «%2», que el fichero de configuración no puede guardar.")
                      .arg(QLatin1String(campo), malo));
            return;
        }
        if (variable) {
            // A variable text's length must fit its 16-bit prefix, so at most 65535 encoded bytes.
            if (codificado->size() > 0xFFFF) {
                fallo(QStringLiteral("El campo %1 es demasiado largo para el fichero de configuración.").arg(QLatin1String(campo)));
                return;
            }
            entero16(quint16(codificado->size()));
        }
        // Direction -1 adds the offsets; the reader passes 0, which subtracts them.
        bytes += Codificar(*codificado, -1);
    }
    void entero16(quint16 v)
    {
        char b[2];
        qToLittleEndian(v, b);
        bytes.append(b, 2);
    }
    void entero64(qint64 v)
    {
        char b[8];
        qToLittleEndian(v, b);
        bytes.append(b, 8);
    }
    void doble(double v)
    {
        quint64 bits;
        // A double is stored as its bit pattern, copied into an integer and written like any
        // 64-bit value.
        std::memcpy(&bits, &v, 8);
        entero64(qint64(bits));
    }

private:
    void fallo(const QString& motivo)
    {
        ok = false;
        error = motivo;
    }
};

class Lector {
public:
    explicit Lector(const QByteArray& b) : bytes_(b) {}
    bool corto = false;

    // Each reader leaves its field as it was once the bytes end.
    template <int N>
    void fijo(TextoFijo<N>* destino)
    {
        QByteArray b;
        if (toma(N, &b))
            *destino = runtime::fromCp1252(Codificar(b, 0));
    }
    void variable(QString* destino)
    {
        quint16 longitud = 0;
        if (!entero16(&longitud))
            return;
        QByteArray b;
        if (toma(longitud, &b))
            *destino = runtime::fromCp1252(Codificar(b, 0));
    }
    bool entero16(quint16* destino)
    {
        QByteArray b;
        if (!toma(2, &b))
            return false;
        *destino = qFromLittleEndian<quint16>(b.constData());
        return true;
    }
    void entero16(qint16* destino)
    {
        quint16 v;
        if (entero16(&v))
            *destino = qint16(v);
    }
    bool entero64(qint64* destino)
    {
        QByteArray b;
        if (!toma(8, &b))
            return false;
        *destino = qFromLittleEndian<qint64>(b.constData());
        return true;
    }
    void moneda(runtime::Currency* destino)
    {
        qint64 v;
        if (entero64(&v))
            *destino = runtime::Currency::fromRaw(v);
    }
    void doble(double* destino)
    {
        qint64 v;
        if (entero64(&v))
            std::memcpy(destino, &v, 8);
    }
    QByteArray resto() const { return bytes_.mid(posicion_); }

private:
    bool toma(qsizetype n, QByteArray* destino)
    {
        // A short read sets `corto` for good and consumes nothing.
        if (corto || posicion_ + n > bytes_.size()) {
            corto = true;
            return false;
        }
        *destino = bytes_.mid(posicion_, n);
        posicion_ += n;
        return true;
    }

    // Only a reference is kept, so the byte array must outlive the Lector.
    const QByteArray& bytes_;
    qsizetype posicion_ = 0;
};

} // namespace

RegistroConfiguracion configuracionPorDefecto(const QString& rutaPrograma, const QDate& hoy)
{
    RegistroConfiguracion r;
    r.ClaveAccesoPrograma = QString();
    // The photo folder sits under the program folder and ends with a slash.
    r.CarpetaFotos = rutaPrograma + QStringLiteral("Fotos") + QStringLiteral("/");
    r.C1MonedaCompra = QStringLiteral("Euro");
    r.C1MonedaMercado = QStringLiteral("Euro");
    r.C2MonedaCompra = QStringLiteral("Pts");
    r.C2MonedaMercado = QStringLiteral("Pts");
    r.CFactorVC = runtime::Currency::fromRaw(1663860);
    r.CFactorVM = runtime::Currency::fromRaw(1663860);
    r.CDiasCopiaSeguridad = 15;
    r.CDiasSinCompactar = 30;
    r.FechaUltimaCopia = numeroDeDia(hoy);
    r.FechaUltimaCompactacion = numeroDeDia(hoy);
    r.ProgramaEscaneo = QStringLiteral("C:\\Windows\\Wangimg.exe");
    r.ProgramaBackup = QStringLiteral("C:\\Archivos de programa\\Accesorios\\Backup.exe");
    r.VersionDatos = QString::fromLatin1(kVersion);
    return r;
}

QByteArray Codificar(const QByteArray& texto, int sentido)
{
    // No initial fill is needed, because the loop writes every byte.
    QByteArray salida(texto.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const quint8 b = quint8(texto[i]);
        const quint8 d = desplazamiento(i);
        salida[i] = char(sentido == -1 ? quint8(b + d) : quint8(b - d));
    }
    return salida;
}

std::optional<QByteArray> escribirRegistro(const RegistroConfiguracion& r, QString* error)
{
    Escritor e;
    e.texto(r.ClaveAccesoPrograma, "ClaveAccesoPrograma", false);
    e.texto(r.CarpetaFotos, "CarpetaFotos", true);
    e.texto(r.C1MonedaCompra, "C1MonedaCompra", false);
    e.texto(r.C1MonedaMercado, "C1MonedaMercado", false);
    e.texto(r.C2MonedaCompra, "C2MonedaCompra", false);
    e.texto(r.C2MonedaMercado, "C2MonedaMercado", false);
    e.entero64(r.CFactorVC.raw());
    e.entero64(r.CFactorVM.raw());
    // The day counts are stored as 16 bits, so only values 0 to 65535 round-trip.
    e.entero16(quint16(r.CDiasCopiaSeguridad));
    e.entero16(quint16(r.CDiasSinCompactar));
    e.doble(r.FechaUltimaCopia);
    e.doble(r.FechaUltimaCompactacion);
    e.texto(r.ProgramaEscaneo, "ProgramaEscaneo", true);
    e.texto(r.ProgramaBackup, "ProgramaBackup", true);
    e.texto(r.VersionDatos, "VersionDatos", true);
    if (!e.ok) {
        if (error)
            *error = e.error;
        return std::nullopt;
    }
    // The tail is written only when there is a fingerprint. One longer than 255 bytes fails,
    // because its length is a single byte.
    if (!r.HuellaClave.isEmpty()) {
        if (r.HuellaClave.size() > 0xFF) {
            if (error)
                *error = QStringLiteral("La huella de la clave de acceso no es válida.");
            return std::nullopt;
        }
        e.bytes += kMarcaHuella;
        e.bytes += char(quint8(r.HuellaClave.size()));
        e.bytes += r.HuellaClave;
    }
    return e.bytes;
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
    // A short record is reported before the tail is examined, and HuellaClave then keeps its
    // previous value.
    if (l.corto)
        return LecturaRegistro::Corta;

    // Cleared first, so a record without a valid tail has no fingerprint.
    r->HuellaClave.clear();
    const QByteArray resto = l.resto();
    if (resto.startsWith(kMarcaHuella) && resto.size() > kMarcaHuella.size()) {
        const int longitud = quint8(resto[kMarcaHuella.size()]);
        // A zero length or a truncated fingerprint is ignored. For example, a length of 32 needs
        // at least 4 + 1 + 32 = 37 remaining bytes.
        if (longitud > 0 && resto.size() >= kMarcaHuella.size() + 1 + longitud)
            r->HuellaClave = resto.mid(kMarcaHuella.size() + 1, longitud);
    }
    const bool hayClave = !r->ClaveAccesoPrograma.recortado().isEmpty();
    // A password without a fingerprint, or a fingerprint without a password, makes the record
    // Incoherente.
    if (hayClave != !r->HuellaClave.isEmpty())
        return LecturaRegistro::Incoherente;
    return LecturaRegistro::Completa;
}

} // namespace colektra
