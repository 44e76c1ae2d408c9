/*
 * Tests leerTablaDbase on dBASE tables that the fixture's tablaDbase builds in memory from field
 * descriptors (CampoPrueba), records given as field texts with an optional deleted mark, and a
 * code-page byte for the header. The tests cover four things. Each field type reads into a
 * db::Value, and deleted records are counted in borrados but left out of registros. Cells written
 * with no value read as Null and are listed in ilegibles. Damaged headers and records are refused
 * with a reason. Random damage yields either a table or a reason. valor finds columns by name over
 * the kept records only.
 */
#include "colektra/importacion/tabla_dbase.h"
#include "colektra/importacion/tests/dbase_fixture.h"

#include <QDate>
#include <gtest/gtest.h>
#include <random>

using namespace colektra;
using namespace colektra_test;

namespace {

// Each descriptor gives a name, a type letter, a length and, for the number, its decimals. The
// deleted flag takes each record's first byte, so CLAVE starts at 1 and VALOR at 1 + 16 = 17, and
// a record is 1 + 16 + 8 + 8 + 1 + 10 = 44 bytes.
const std::vector<CampoPrueba> kCampos
    = {{"CLAVE", 'C', 16}, {"VALOR", 'N', 8, 2}, {"FECHA", 'D', 8}, {"REPETIDO", 'L', 1}, {"NOTAS", 'M', 10}};

// Four records, the second marked deleted. Fields a record leaves out are not given, so the fourth
// has no NOTAS. `idioma` is the header's code-page byte.
QByteArray muestra(char idioma = 0)
{
    return tablaDbase(kCampos,
                      {{{"A-1", "12.50", "19940315", "T", "0000000001"}},
                       {{"borrada", "1", "19940101", "F"}, true},
                       {{"  con blancos ", "-3", "", "?"}},
                       {{"", "", "00000000", "n"}}},
                      idioma);
}

} // namespace

TEST(TablaDbase, ReadsEveryFieldTypeAndLeavesDeletedRecordsOut)
{
    QString error;
    const std::optional<TablaDbase> t = leerTablaDbase(muestra(), &error);
    ASSERT_TRUE(t) << error.toStdString();
    ASSERT_EQ(t->campos.size(), 5);
    EXPECT_EQ(t->campos[1].nombre, "VALOR");
    EXPECT_EQ(t->campos[1].desplazamiento, 17);
    // borrados counts the deleted record. registros and the row index of valor cover only the
    // three kept records, so row 1 below is the third record written.
    EXPECT_EQ(t->borrados, 1);
    ASSERT_EQ(t->registros.size(), 3u);

    // Names are found without regard to case; a missing column reads as Null.
    EXPECT_EQ(t->valor(0, "Clave").toString(), "A-1");
    EXPECT_DOUBLE_EQ(t->valor(0, "valor").toDouble(), 12.5);
    EXPECT_EQ(t->valor(0, "Fecha").toDate(), QDate(1994, 3, 15));
    EXPECT_TRUE(t->valor(0, "Repetido").toBool());
    // The memo column reads as Null from the table bytes, though its cell holds the block number
    // "0000000001".
    EXPECT_TRUE(t->valor(0, "Notas").isNull());
    EXPECT_TRUE(t->valor(0, "Numero_s").isNull());

    // Leading blanks stay, trailing ones go; blank fields and unknown logicals are Null.
    EXPECT_EQ(t->valor(1, "Clave").toString(), "  con blancos");
    EXPECT_DOUBLE_EQ(t->valor(1, "Valor").toDouble(), -3);
    EXPECT_TRUE(t->valor(1, "Fecha").isNull());
    EXPECT_TRUE(t->valor(1, "Repetido").isNull());
    // Row 2 is the fourth record. Its blank text, blank number and date of zeros read as Null,
    // while "n" is a logical false, not Null.
    EXPECT_TRUE(t->valor(2, "Clave").isNull());
    EXPECT_TRUE(t->valor(2, "Valor").isNull());
    EXPECT_TRUE(t->valor(2, "Fecha").isNull());
    EXPECT_EQ(t->valor(2, "Repetido").kind(), db::Value::Bool);
    EXPECT_FALSE(t->valor(2, "Repetido").toBool());
}

TEST(TablaDbase, DecodesTheCodePageItsHeaderNames)
{
    const struct {
        char idioma;
        QByteArray bytes;
        const char* texto;
    } casos[] = {
        {0x00,
         "Espa\xA4"
         "a \xA0\x82\xA1\xA2\xA3",
         "España áéíóú"}, // MS-DOS 850, the default
        {0x02,
         "\xA5"
         "u\xA4"
         "ez",
         "Ñuñez"},                   // 850 named
        {0x01, "Se\xA4or", "Señor"}, // 437
        {0x57,
         "Espa\xF1"
         "a \xE1",
         "España á"}, // Windows ANSI
        {0x03, "\x80 1", "€ 1"},
    };
    for (const auto& c : casos) {
        QString error;
        const std::optional<TablaDbase> t
            = leerTablaDbase(tablaDbase({{"T", 'C', 20}}, {{{c.bytes}}}, c.idioma), &error);
        ASSERT_TRUE(t) << error.toStdString();
        EXPECT_EQ(t->valor(0, "T").toString(), QString::fromUtf8(c.texto)) << int(c.idioma);
    }
}

// A number of asterisks (too wide for its field) and a date of digits that is no day are
// written by dBASE programs: they read as Null and are listed, where other bytes are damage.
TEST(TablaDbase, CellsThatHoldNoValueReadAsNullAndAreListed)
{
    const std::vector<CampoPrueba> campos
        = {{"CLAVE", 'C', 4}, {"VALOR", 'N', 6, 2}, {"ANO", 'F', 4}, {"FECHA", 'D', 8}};
    QString error;
    const std::optional<TablaDbase> t = leerTablaDbase(
        tablaDbase(campos,
                   {{{"A", "******", "1975"}}, {{"B", "x", "9"}, true}, {{"C", "1.5", " ***"}}, {{"D", "*1", "2"}}}),
        &error);
    // The read fails on the fourth record's "*1". The "x" in the deleted second record does not
    // refuse a table, as the read below shows.
    EXPECT_FALSE(t) << "a number with one asterisk among digits is damage";
    // The same rows with dates added. Rows count kept records only, so deleted B's impossible date
    // is not listed. Each ilegibles entry gives row, column index and the cell text with its
    // blanks trimmed, so " ***" is listed as "***".
    const std::optional<TablaDbase> u = leerTablaDbase(tablaDbase(campos,
                                                                  {{{"A", "******", "1975", "19990231"}},
                                                                   {{"B", "x", "9", "19991301"}, true},
                                                                   {{"C", "1.5", " ***", "19960229"}},
                                                                   {{"E", "2", "3", "00000000"}},
                                                                   {{"F", "2", "3", "00001231"}},
                                                                   {{"G", "2", "3", "19950229"}}}),
                                                       &error);
    ASSERT_TRUE(u) << error.toStdString();
    EXPECT_TRUE(u->valor(0, "Valor").isNull());
    EXPECT_DOUBLE_EQ(u->valor(0, "Ano").toDouble(), 1975);
    EXPECT_TRUE(u->valor(0, "Fecha").isNull());
    EXPECT_TRUE(u->valor(1, "Ano").isNull());
    // Row 1 is record C, where a leap day in a leap year reads as a date. Row 2's date of zeros is
    // Null and not listed, while the zero year of row 3 and 19950229 in row 4 are listed.
    EXPECT_EQ(u->valor(1, "Fecha").toDate(), QDate(1996, 2, 29));
    EXPECT_TRUE(u->valor(2, "Fecha").isNull());
    EXPECT_TRUE(u->valor(3, "Fecha").isNull());
    EXPECT_TRUE(u->valor(4, "Fecha").isNull());
    EXPECT_EQ(u->ilegibles,
              (QList<CeldaIlegible>{
                  {0, 1, "******"}, {0, 3, "19990231"}, {1, 2, "***"}, {3, 3, "00001231"}, {4, 3, "19950229"}}));
}

TEST(TablaDbase, RefusesDamagedFilesWithAReason)
{
    const QByteArray bien = muestra();
    // A copy of the valid table with the byte at `pos` replaced.
    const auto cambiado = [&](int pos, char byte) {
        QByteArray b = bien;
        b[pos] = byte;
        return b;
    };
    // A 32-byte header, one 32-byte descriptor per field and one end byte, so the first record's
    // deleted flag sits at 193.
    const int cabecera = 32 + 32 * 5 + 1;
    // Offsets follow the dBASE layout. The record count starts at byte 4 (this table holds 4, the
    // deleted one included), the header length at 8 and the record length (44 here) at 10. Within
    // a descriptor the type is at 11 and the length at 16, and the third descriptor (FECHA) starts
    // at 32 + 64. Record offsets add the field's start: 17 for VALOR, 25 for FECHA, 33 for
    // REPETIDO.
    const struct {
        const char* que;
        QByteArray bytes;
    } casos[] = {
        {"empty", QByteArray()},
        {"header only", bien.left(32)},
        {"cut in the records", bien.left(bien.size() - 20)},
        {"more records counted than held", cambiado(4, 9)},
        {"fewer records counted than held", cambiado(4, 2)},
        {"header length too small", cambiado(8, 20)},
        {"header length past the end", cambiado(9, char(0x7F))},
        {"record length not the fields'", cambiado(10, 40)},
        {"unknown field type", cambiado(32 + 11, 'X')},
        {"date of the wrong length", cambiado(32 * 3 + 16, 6)},
        {"no end of the field list", cambiado(cabecera - 1, 'Z')},
        {"bad deleted flag", cambiado(cabecera, 'x')},
        {"letters in a number", cambiado(cabecera + 17 + 2, 'k')},
        {"letters in a date", cambiado(cabecera + 25 + 4, 'x')},
        {"blanks inside a date", cambiado(cabecera + 25 + 6, ' ')},
        {"bad logical", cambiado(cabecera + 33, 'Q')},
    };
    for (const auto& c : casos) {
        QString error;
        // Each refusal must also come with a reason.
        EXPECT_FALSE(leerTablaDbase(c.bytes, &error)) << c.que;
        EXPECT_FALSE(error.isEmpty()) << c.que;
    }
}

// Random damage to a valid table: every outcome is a table or a reason, never a crash or a
// table with more records than the file holds.
TEST(TablaDbase, SurvivesRandomDamage)
{
    const QByteArray bien = muestra();
    // A fixed seed, so every run makes the same damage.
    std::mt19937 azar(20261214);
    int leidas = 0;
    for (int vuelta = 0; vuelta < 1000000; ++vuelta) {
        QByteArray b = bien;
        // One to six changes a round. Each change is a random byte anywhere, a cut to any length
        // (empty included), up to 63 bytes appended, or a byte in the header's first 12.
        const int cambios = 1 + int(azar() % 6);
        for (int i = 0; i < cambios; ++i) {
            switch (azar() % 4) {
            case 0: b[int(azar() % b.size())] = char(azar()); break;
            case 1: b.truncate(int(azar() % (b.size() + 1))); break;
            case 2: b += QByteArray(int(azar() % 64), char(azar())); break;
            default: b[int(azar() % 12)] = char(azar()); break; // the counts and lengths
            }
            // An empty array would make `azar() % b.size()` divide by zero on the next change.
            if (b.isEmpty())
                break;
        }
        QString error;
        const std::optional<TablaDbase> t = leerTablaDbase(b, &error);
        if (t) {
            ++leidas;
            // A table read from damaged bytes may hold at most one record per two bytes of input,
            // and each row has one value per field.
            EXPECT_LE(qsizetype(t->registros.size()) * 2, b.size());
            for (const db::ValueList& fila : t->registros)
                ASSERT_EQ(qsizetype(fila.size()), t->campos.size());
        } else {
            ASSERT_FALSE(error.isEmpty());
        }
    }
    // Some damaged inputs must still read, so the loop exercises the reading path and not only the
    // refusals.
    EXPECT_GT(leidas, 0);
}
