#pragma once
#include "platform/settings/record_fields.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <array>
#include <optional>

namespace pivola {

// Widths of the fields of a group record, in characters in memory and bytes on disk.
inline constexpr int kGroupNameWidth = 40;
inline constexpr int kEntryNameWidth = 25;
inline constexpr int kPathWidth = 150;
inline constexpr int kEntryCount = 10;
inline constexpr int kEntrySize = kEntryNameWidth + kPathWidth + 1;            // 176
inline constexpr int kRecordSize = kGroupNameWidth + kEntryCount * kEntrySize; // 1800

using settings::fitText;

// The text without blanks (code 32 only) at either end; tabs and the rest stay.
QString trimBlanks(const QString& text);

// One program of a group.
struct AplicacionGrupo {
    QString Nombre = QString(kEntryNameWidth, QLatin1Char(' '));
    QString Ruta = QString(kPathWidth, QLatin1Char(' '));
    quint8 Minimizado = 0; // 1: start minimised

    void setNombre(const QString& text) { Nombre = fitText(text, kEntryNameWidth); }
    void setRuta(const QString& text) { Ruta = fitText(text, kPathWidth); }
    bool unused() const { return trimBlanks(Ruta).isEmpty(); }
};

// One named group of up to ten programs, as stored in one record of pivola.dat.
struct GrupoAplicaciones {
    QString Nombre = QString(kGroupNameWidth, QLatin1Char(' '));
    std::array<AplicacionGrupo, kEntryCount> Aplicaciones;

    void setNombre(const QString& text) { Nombre = fitText(text, kGroupNameWidth); }
    // True when no group was found (the name is blank).
    bool isBlank() const { return trimBlanks(Nombre).isEmpty(); }
};

// The 1800 bytes of a record: Windows-1252, every text field blank-padded to its width.
// Refuses text the code page cannot hold: nullopt, and *error says which text and character.
std::optional<QByteArray> encodeRecord(const GrupoAplicaciones& record, QString* error = nullptr);

// Reads a record from its bytes; a short buffer reads as if padded with blanks.
GrupoAplicaciones decodeRecord(QByteArrayView bytes);

// The group name held by a record's bytes, trimmed.
QString decodeTrimmedName(QByteArrayView bytes);

} // namespace pivola
