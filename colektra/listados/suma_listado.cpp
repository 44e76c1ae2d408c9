#include "colektra/listados/suma_listado.h"

#include "platform/db/value.h"
#include "platform/runtime/currency.h"
#include "platform/runtime/format_number.h"

#include <cmath>

namespace colektra {

namespace {

// Whole amounts up to here are added exactly; the sum stays far from the 128-bit limit.
constexpr long double kExacto = 1e33L;

QString agrupado(const QString& cifras, const QString& centimos, bool negativo)
{
    // the separators of the regional settings, as the runtime prints them
    const QString muestra = runtime::Format(runtime::Currency::fromRaw(12345000), u"#,##0.00");
    const QChar miles = muestra.at(1);
    const QChar decimal = muestra.at(5);
    QString texto;
    for (qsizetype i = 0; i < cifras.size(); ++i) {
        if (i > 0 && (cifras.size() - i) % 3 == 0)
            texto += miles;
        texto += cifras.at(i);
    }
    return (negativo ? QStringLiteral("-") : QString()) + texto + decimal + centimos;
}

} // namespace

void SumaListado::sumar(const db::Value& valor)
{
    if (valor.isNull())
        return;
    bool ok = false;
    if (valor.kind() != db::Value::Double) {
        const qint64 escalado = valor.toCurrencyScaled(&ok);
        if (ok) {
            diezmilesimas_ += escalado;
            return;
        }
    }
    // a double scaled in double arithmetic loses its last digits past 9 * 10^11
    const double d = valor.toDouble(&ok);
    if (!ok || !std::isfinite(d))
        return;
    const long double l = d;
    if (std::fabs(l) < kExacto)
        // a double has 53 bits, 10000 needs 14: the product is exact in a long double
        diezmilesimas_ += static_cast<__int128>(std::nearbyintl(l * 10000.0L));
    else
        grande_ += l;
}

QString SumaListado::texto() const
{
    constexpr __int128 kMaximo = std::numeric_limits<qint64>::max();
    if (grande_ == 0 && diezmilesimas_ <= kMaximo && diezmilesimas_ >= -kMaximo)
        return runtime::Format(runtime::Currency::fromRaw(qint64(diezmilesimas_)), u"#,##0.00");
    if (grande_ != 0) {
        const long double total = grande_ + static_cast<long double>(diezmilesimas_) / 10000.0L;
        const QString cifras = QString::asprintf("%.2Lf", std::fabs(total));
        return agrupado(cifras.chopped(3), cifras.right(2), total < 0);
    }
    const bool negativo = diezmilesimas_ < 0;
    __int128 resto = negativo ? -diezmilesimas_ : diezmilesimas_;
    // to hundredths, an exact half to the even neighbour
    __int128 centimos = resto / 100;
    const int cola = int(resto % 100);
    if (cola > 50 || (cola == 50 && centimos % 2 != 0))
        ++centimos;
    QString cifras;
    for (__int128 n = centimos / 100; n > 0 || cifras.isEmpty(); n /= 10)
        cifras.prepend(QChar(u'0' + int(n % 10)));
    return agrupado(cifras, QStringLiteral("%1").arg(int(centimos % 100), 2, 10, QLatin1Char('0')), negativo);
}

} // namespace colektra
