/*
 * Keeps the access password as a salted PBKDF2-SHA256 hash in the configuration record, with only
 * a row of asterisks in the password field. crearHuella packs the format, rounds, salt and derived
 * key into one byte array. huellaCorresponde unpacks it, refuses rounds far from the current
 * setting and compares every byte.
 */
#include "colektra/core/clave_acceso.h"

#include "colektra/core/registro_configuracion.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <QtEndian>

namespace colektra {

namespace {

// The hash as colektra.cfg keeps it: format 1, rounds (32 bits), salt, derived key.
constexpr char kFormato = 1;
constexpr int kSal = 16;
constexpr int kDerivada = 32;
// 1 + 4 + 16 + 32 = 53 bytes; huellaCorresponde rejects any other length.
constexpr int kLongitud = 1 + 4 + kSal + kDerivada;

// A mark that a password is set; never compared with what is typed.
const QString kMarca(kAnchoClaveAcceso, QLatin1Char('*'));

// The rounds for new hashes, and the centre of the accepted range; establecerIteracionesClave
// changes it for the whole program.
int g_iteraciones = 210'000;

QByteArray derivar(const QString& clave, const QByteArray& sal, quint32 iteraciones)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, recortarClave(clave).toUtf8(), sal,
                                              int(iteraciones), kDerivada);
}

// The rounds a stored hash may ask for: near those the program writes. Far more would
// freeze every check (the file sets them); far fewer would make a weak hash.
bool iteracionesAceptables(quint32 iteraciones)
{
    // Widened to 64 bits so doubling cannot overflow. At 210000 rounds the accepted range is 52500
    // to 420000.
    const quint64 escritas = quint64(g_iteraciones);
    return iteraciones >= escritas / 4 && iteraciones <= escritas * 2;
}

bool iguales(const QByteArray& a, const QByteArray& b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diferencia = 0;
    // Every byte difference is ORed in instead of returning at the first one, so the time taken
    // does not depend on where the hashes differ.
    for (qsizetype i = 0; i < a.size(); ++i)
        diferencia |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diferencia == 0;
}

} // namespace

QString recortarClave(const QString& clave)
{
    qsizetype inicio = 0;
    qsizetype fin = clave.size();
    // Only the space character is trimmed, not tabs, so "  ab c " gives "ab c".
    while (inicio < fin && clave[inicio] == QLatin1Char(' '))
        ++inicio;
    while (fin > inicio && clave[fin - 1] == QLatin1Char(' '))
        --fin;
    return clave.mid(inicio, fin - inicio);
}

bool hayClaveAcceso(const RegistroConfiguracion& registro)
{
    return !recortarClave(registro.ClaveAccesoPrograma).isEmpty();
}

bool claveAccesoCorrecta(const RegistroConfiguracion& registro, const QString& tecleada)
{
    // With no password set, only blank text is accepted.
    if (!hayClaveAcceso(registro))
        return recortarClave(tecleada).isEmpty();
    return huellaCorresponde(registro.HuellaClave, tecleada);
}

void establecerClaveAcceso(RegistroConfiguracion& registro, const QString& nueva)
{
    if (recortarClave(nueva).isEmpty()) {
        registro.ClaveAccesoPrograma = QString();
        registro.HuellaClave.clear();
    } else {
        registro.ClaveAccesoPrograma = kMarca;
        registro.HuellaClave = crearHuella(nueva);
    }
}

QByteArray crearHuella(const QString& clave)
{
    QByteArray sal(kSal, Qt::Uninitialized);
    // The salt comes fresh from the system generator, so the same password gives a different hash
    // each time.
    QRandomGenerator::system()->generate(sal.begin(), sal.end());
    const quint32 iteraciones = quint32(g_iteraciones);
    QByteArray huella;
    huella.reserve(kLongitud);
    huella.append(kFormato);
    char n[4];
    qToLittleEndian(iteraciones, n);
    huella.append(n, 4);
    huella.append(sal);
    huella.append(derivar(clave, sal, iteraciones));
    return huella;
}

bool huellaCorresponde(const QByteArray& huella, const QString& tecleada)
{
    if (huella.size() != kLongitud || huella[0] != kFormato)
        return false;
    const quint32 iteraciones = qFromLittleEndian<quint32>(huella.constData() + 1);
    // Zero is rejected on its own. With 1 to 3 rounds set, the quarter bound is 0, so the range
    // check alone would let zero through.
    if (iteraciones == 0 || !iteracionesAceptables(iteraciones))
        return false;
    // The salt sits at bytes 5 to 20, and the derived key runs from byte 21 to the end.
    const QByteArray sal = huella.mid(5, kSal);
    return iguales(derivar(tecleada, sal, iteraciones), huella.mid(5 + kSal));
}

int iteracionesClave() { return g_iteraciones; }

// Clamped to at least 1.
void establecerIteracionesClave(int iteraciones) { g_iteraciones = qMax(1, iteraciones); }

} // namespace colektra
