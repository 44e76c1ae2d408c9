#pragma once
#include "platform/settings/record_fields.h"

#include <QString>

namespace colektra {

// A text of exactly N characters, as the fixed-length fields of the configuration record:
// a shorter value is padded with blanks on the right, a longer one is cut.
template <int N>
class TextoFijo {
public:
    static constexpr int kAncho = N;

    TextoFijo() : texto_(N, QLatin1Char(' ')) {}
    TextoFijo(const QString& texto) { *this = texto; }
    TextoFijo& operator=(const QString& texto)
    {
        texto_ = settings::fitText(texto, N);
        return *this;
    }

    const QString& texto() const { return texto_; }
    operator const QString&() const { return texto_; }
    // Without blanks at either end, as windows show it.
    QString recortado() const { return texto_.trimmed(); }

    bool operator==(const TextoFijo&) const = default;

private:
    QString texto_;
};

} // namespace colektra
