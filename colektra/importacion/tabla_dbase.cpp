/*
 * Parses the bytes of a dBASE III table file into columns and rows of db::Value. leerTablaDbase
 * checks the 32-byte header, reads 32-byte field descriptors up to the 0x0D mark, and checks the
 * summed field widths and the record count against the header and the file size before it reads
 * any record. Each record is then sliced by the offsets taken from the descriptors: deleted
 * records are only counted, cells that ilegible accepts become Null with an entry in ilegibles,
 * and every other cell goes through leerValor, whose first failure abandons the whole read with
 * its reason in *error. The code page is chosen once from header byte 29 and used for every
 * character cell.
 */
#include "colektra/importacion/tabla_dbase.h"

#include "platform/runtime/cp1252.h"

#include <QDate>
#include <QStringDecoder>
#include <cmath>

namespace colektra {

namespace {

constexpr int kCabecera = 32;
constexpr int kDescriptor = 32;
constexpr char kFinDescriptores = 0x0D;
constexpr char kBorrado = '*';
constexpr char kVigente = ' ';

// Little-endian: the byte at desde + bytes - 1 is the most significant. For example the bytes 0x2C
// 0x01 read as 0x012C, which is 300.
quint32 entero(QByteArrayView b, int desde, int bytes)
{
    quint32 v = 0;
    for (int i = bytes - 1; i >= 0; --i)
        v = (v << 8) | quint8(b[desde + i]);
    return v;
}

enum class Pagina { Windows1252, Dos437, Dos850 };

Pagina paginaDeCodigos(quint8 idioma)
{
    // The four codes listed give Windows-1252 and 0x01 gives code page 437; any other byte, 0
    // included, falls to code page 850.
    switch (idioma) {
    case 0x03:
    case 0x57:
    case 0x58:
    case 0x59: return Pagina::Windows1252;
    case 0x01: return Pagina::Dos437;
    default: return Pagina::Dos850;
    }
}

QString decodificar(QByteArrayView bytes, Pagina pagina)
{
    if (pagina == Pagina::Windows1252)
        return runtime::fromCp1252(bytes);
    // Built once and kept; Stateless means each cell is decoded on its own, with nothing carried
    // over from the cell before.
    static QStringDecoder dos437("IBM437", QStringConverter::Flag::Stateless);
    static QStringDecoder dos850("IBM850", QStringConverter::Flag::Stateless);
    QStringDecoder& dos = pagina == Pagina::Dos437 ? dos437 : dos850;
    // When the Qt build has no converter for that code page, isValid is false and the text is read
    // as Windows-1252 instead.
    return dos.isValid() ? QString(dos(bytes)) : runtime::fromCp1252(bytes);
}

// True only for at least one asterisk among blanks: "  ***" is true, "1**" is false, and an
// all-blank cell is false, since enBlanco handles that case.
bool soloAsteriscos(QByteArrayView b)
{
    bool alguno = false;
    for (char c : b) {
        if (c == '*')
            alguno = true;
        else if (c != ' ')
            return false;
    }
    return alguno;
}

// A date of eight digits that names no day, such as 19990231; "00000000" is an empty date.
bool fechaImposible(QByteArrayView b)
{
    // "00000000" and any cell with a non-digit are not impossible dates, so they reach leerValor,
    // which reads the first as Null and refuses the second.
    if (b.size() != 8 || b == QByteArrayView("00000000"))
        return false;
    int cifras[8];
    for (int i = 0; i < 8; ++i) {
        if (b[i] < '0' || b[i] > '9')
            return false;
        cifras[i] = b[i] - '0';
    }
    const int ano = cifras[0] * 1000 + cifras[1] * 100 + cifras[2] * 10 + cifras[3];
    // For 19990231 this builds QDate(1999, 2, 31), which is invalid, so the cell is impossible;
    // 20011301 fails on month 13 in the same way.
    return !QDate(ano, cifras[4] * 10 + cifras[5], cifras[6] * 10 + cifras[7]).isValid();
}

// A cell that holds no value of its field but is no damage either.
bool ilegible(const CampoDbase& c, QByteArrayView b)
{
    // ilegible is tested before leerValor, so these cells never make the read fail.
    if (c.tipo == 'N' || c.tipo == 'F')
        return soloAsteriscos(b);
    return c.tipo == 'D' && fechaImposible(b);
}

bool enBlanco(QByteArrayView b)
{
    for (char c : b)
        if (c != ' ' && c != '\0')
            return false;
    return true;
}

QString valorNoValido(const CampoDbase& c, int registro, const char* que)
{
    return QStringLiteral("El campo %1 del registro %2 no contiene %3.")
        .arg(c.nombre)
        .arg(registro + 1)
        .arg(QString::fromUtf8(que));
}

// The value of one field; nothing, with the reason, when the bytes are not of its type.
std::optional<db::Value> leerValor(const CampoDbase& c, QByteArrayView b, Pagina pagina, int registro, QString* error)
{
    // Memo cells are never read, and a blank cell of any type is Null; testing blanks first is
    // what keeps a blank number, date or logical from being refused.
    if (c.tipo == 'M' || enBlanco(b))
        return db::Value();
    switch (c.tipo) {
    case 'C': {
        qsizetype fin = b.size();
        // Only trailing blanks and NULs go; leading blanks stay part of the text.
        while (fin > 0 && (b[fin - 1] == ' ' || b[fin - 1] == '\0'))
            --fin;
        return db::Value(decodificar(b.first(fin), pagina));
    }
    case 'N':
    case 'F': {
        bool ok = false;
        const double v = QByteArray(b.data(), b.size()).trimmed().toDouble(&ok);
        if (!ok || !std::isfinite(v)) {
            *error = valorNoValido(c, registro, "un número");
            return std::nullopt;
        }
        return db::Value(v);
    }
    case 'D': {
        // All eight bytes must be digits in yyyyMMdd; digit strings that name no day were already
        // taken by fechaImposible, so an invalid date here is either "00000000" or a cell with
        // other bytes.
        const QDate d = QDate::fromString(QString::fromLatin1(b.data(), b.size()), QStringLiteral("yyyyMMdd"));
        if (!d.isValid()) {
            if (b == QByteArrayView("00000000"))
                return db::Value();
            *error = valorNoValido(c, registro, "una fecha");
            return std::nullopt;
        }
        return db::Value(d);
    }
    case 'L':
        // b[0] exists because a logical field must have length 1 and a blank cell has already
        // returned.
        switch (b[0]) {
        case 'T':
        case 't':
        case 'Y':
        case 'y': return db::Value(true);
        case 'F':
        case 'f':
        case 'N':
        case 'n': return db::Value(false);
        case '?': return db::Value();
        default: *error = valorNoValido(c, registro, "un valor lógico"); return std::nullopt;
        }
    }
    // Every type tipoConocido accepts is handled above, and leerTablaDbase refuses any other type
    // before reading values.
    return db::Value();
}

bool tipoConocido(char tipo)
{
    return tipo == 'C' || tipo == 'N' || tipo == 'F' || tipo == 'D' || tipo == 'L' || tipo == 'M';
}

} // namespace

int TablaDbase::campo(const QString& nombre) const
{
    // The first match wins, so of two names differing only in case the earlier column is used.
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i].nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

db::Value TablaDbase::valor(int registro, const QString& nombre) const
{
    const int i = campo(nombre);
    // registro is not checked; it must be below registros.size().
    return i < 0 ? db::Value() : registros[size_t(registro)][size_t(i)];
}

std::optional<TablaDbase> leerTablaDbase(QByteArrayView b, QString* error)
{
    const auto falla = [error](const QString& motivo) {
        *error = motivo;
        return std::nullopt;
    };
    // The smallest file is the 32-byte header plus the one end-of-descriptors byte.
    if (b.size() < kCabecera + 1)
        return falla(QStringLiteral("El fichero es demasiado corto para ser una tabla dBASE."));
    const qint64 numero = entero(b, 4, 4);
    const int cabecera = int(entero(b, 8, 2));
    const int longitud = int(entero(b, 10, 2));
    const Pagina pagina = paginaDeCodigos(quint8(b[29]));
    if (cabecera < kCabecera + 1 || cabecera > b.size())
        return falla(QStringLiteral("La cabecera del fichero no es la de una tabla dBASE."));

    TablaDbase t;
    // Offsets start at 1 because each record begins with its deleted-record flag.
    int desplazamiento = 1; // the deleted-record flag comes first
    int pos = kCabecera;
    // The loop stops at the 0x0D mark or at the header's end; a descriptor reaching past that end
    // means the list is cut.
    for (; pos < cabecera && b[pos] != kFinDescriptores; pos += kDescriptor) {
        if (pos + kDescriptor > cabecera)
            return falla(QStringLiteral("La lista de campos del fichero está cortada."));
        const QByteArrayView d = b.sliced(pos, kDescriptor);
        CampoDbase c;
        qsizetype largo = 0;
        // A name fills at most 11 bytes and ends at its first NUL when shorter.
        while (largo < 11 && d[largo] != '\0')
            ++largo;
        c.nombre = QString::fromLatin1(d.data(), largo).trimmed();
        c.tipo = d[11];
        c.longitud = quint8(d[16]);
        c.decimales = quint8(d[17]);
        c.desplazamiento = desplazamiento;
        if (c.nombre.isEmpty() || !tipoConocido(c.tipo) || c.longitud == 0)
            return falla(
                QStringLiteral("El campo %1 del fichero no es de un tipo que se pueda leer.").arg(t.campos.size() + 1));
        // Dates must be 8 bytes and logicals 1, which fechaImposible and leerValor's b[0] rely on.
        if ((c.tipo == 'D' && c.longitud != 8) || (c.tipo == 'L' && c.longitud != 1))
            return falla(QStringLiteral("El campo %1 del fichero tiene una longitud no válida.").arg(c.nombre));
        desplazamiento += c.longitud;
        t.campos << c;
    }
    // Reaching the header's end means no 0x0D mark was found inside it.
    if (pos >= cabecera || t.campos.isEmpty())
        return falla(QStringLiteral("La lista de campos del fichero no termina donde indica su cabecera."));
    // For the test fixture's coin fields the widths add to 125, plus the flag byte, so longitud
    // must be 126.
    if (desplazamiento != longitud)
        return falla(QStringLiteral("La longitud de registro del fichero no coincide con la de sus campos."));
    // numero is 64-bit, so numero * longitud cannot overflow even for the largest counts the four
    // header bytes can hold.
    const qint64 datos = b.size() - cabecera;
    if (numero * longitud > datos)
        return falla(
            QStringLiteral("El fichero está cortado: su cabecera indica %1 registros y no los contiene.").arg(numero));
    // Fewer trailing bytes than one record are allowed, such as the 0x1A end byte: 2 records of
    // 126 bytes in 253 data bytes leave 1, which is accepted, while 379 bytes would leave a whole
    // record more and are refused.
    if (datos - numero * longitud >= longitud)
        return falla(QStringLiteral("El fichero contiene más registros de los %1 que indica su cabecera.").arg(numero));

    t.registros.reserve(size_t(numero));
    for (int r = 0; r < numero; ++r) {
        const QByteArrayView registro = b.sliced(cabecera + qsizetype(r) * longitud, longitud);
        if (registro[0] == kBorrado) {
            ++t.borrados;
            continue;
        }
        // A flag that is neither blank nor '*' marks the record as damaged.
        if (registro[0] != kVigente)
            return falla(QStringLiteral("El registro %1 del fichero está dañado.").arg(r + 1));
        db::ValueList fila;
        fila.reserve(size_t(t.campos.size()));
        for (const CampoDbase& c : t.campos) {
            const QByteArrayView celda = registro.sliced(c.desplazamiento, c.longitud);
            if (ilegible(c, celda)) {
                // The row is the index within registros, which skips deleted records, and the
                // column is the cell's place in fila; error messages use r + 1, the record's
                // number in the file.
                t.ilegibles.append({int(t.registros.size()), int(fila.size()),
                                    QString::fromLatin1(celda.data(), celda.size()).trimmed()});
                fila.push_back(db::Value());
                continue;
            }
            std::optional<db::Value> v = leerValor(c, celda, pagina, r, error);
            if (!v)
                return std::nullopt;
            fila.push_back(*v);
        }
        t.registros.push_back(std::move(fila));
    }
    return t;
}

} // namespace colektra
