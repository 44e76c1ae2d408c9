#pragma once
#include <QByteArray>
#include <vector>

namespace colektra_test {

// A dBASE III table built byte by byte: the header, one descriptor per field, the end mark
// 0x0D, the records (a flag byte, then each value padded to its field: character values
// on the right, the others on the left) and the end-of-file byte 0x1A.
struct CampoPrueba {
    const char* nombre;
    char tipo;
    int longitud;
    int decimales = 0;
};

struct RegistroPrueba {
    std::vector<QByteArray> valores;
    bool borrado = false;
};

inline QByteArray tablaDbase(const std::vector<CampoPrueba>& campos, const std::vector<RegistroPrueba>& registros,
                             char idioma = 0)
{
    int longitud = 1;
    for (const CampoPrueba& c : campos)
        longitud += c.longitud;
    const int cabecera = 32 + 32 * int(campos.size()) + 1;
    QByteArray b(32, '\0');
    b[0] = 0x03;
    b[1] = 95;
    b[2] = 6;
    b[3] = 30;
    const auto poner = [&b](int desde, quint32 valor, int bytes) {
        for (int i = 0; i < bytes; ++i)
            b[desde + i] = char((valor >> (8 * i)) & 0xFF);
    };
    poner(4, quint32(registros.size()), 4);
    poner(8, quint32(cabecera), 2);
    poner(10, quint32(longitud), 2);
    b[29] = idioma;
    for (const CampoPrueba& c : campos) {
        QByteArray d(32, '\0');
        const QByteArray nombre(c.nombre);
        d.replace(0, nombre.size(), nombre);
        d[11] = c.tipo;
        d[16] = char(c.longitud);
        d[17] = char(c.decimales);
        b += d;
    }
    b += char(0x0D);
    for (const RegistroPrueba& r : registros) {
        b += r.borrado ? '*' : ' ';
        for (size_t i = 0; i < campos.size(); ++i) {
            const QByteArray v = i < r.valores.size() ? r.valores[i] : QByteArray();
            const int relleno = campos[i].longitud - int(v.size());
            if (campos[i].tipo == 'C')
                b += v + QByteArray(relleno, ' ');
            else
                b += QByteArray(relleno, ' ') + v;
        }
    }
    b += char(0x1A);
    return b;
}

} // namespace colektra_test
