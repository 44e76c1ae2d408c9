/*
 * Builds a throwaway database and checks that the row readers turn its records into TemplateRow,
 * BusinessRow, ListingPrintSettings and DocumentLine values. The database has three tables: TEXTO
 * holds the templates, CONFIGURACION holds one settings row and LINEAS2 holds two document lines.
 * The values read back are then handed to a TemplateEngine whose source is templateSource over the
 * same database. That covers the path from stored rows to a filled invoice page. A null field and
 * a field the table lacks are both expected to come back as empty optionals.
 */
#include "zentrafix/printing/database_rows.h"
#include "zentrafix/printing/listing_settings.h"
#include "zentrafix/printing/shipped_templates.h"
#include "zentrafix/printing/template_engine.h"

#include "platform/db/database.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace zentrafix;

namespace {

// The database file lives inside the caller's temporary directory, so that directory has to stay
// alive as long as the returned database is used. The data is chosen to exercise edge cases. TEXTO
// gets one row per shipped template, CONFIGURACION leaves FAX null and has no NZENTRA column, and
// the second LINEAS2 row sets only CODIGO, so every other field in it is null.
db::Database sampleDatabase(const QTemporaryDir& dir)
{
    db::Database database = db::Database::create(dir.filePath(QStringLiteral("DATOS.MDB")));
    database.createTable({QStringLiteral("TEXTO"),
                          {{QStringLiteral("NOMBRE"), db::FieldType::Text, 50},
                           {QStringLiteral("TEXTO"), db::FieldType::Memo},
                           {QStringLiteral("LETRA"), db::FieldType::Text, 50},
                           {QStringLiteral("PUNTOS"), db::FieldType::Double}},
                          {},
                          {}});
    db::Recordset texto = database.openRecordset(QStringLiteral("TEXTO"));
    for (const TemplateRow& row : shippedTemplates()) {
        texto.addNew();
        texto[QStringLiteral("NOMBRE")] = row.NOMBRE;
        texto[QStringLiteral("TEXTO")] = row.TEXTO;
        texto[QStringLiteral("LETRA")] = row.LETRA;
        // Every row gets a size of 9.5 stored as a Double, unlike the shipped "9". The test later
        // expects PUNTOS as the text "9.5", so the reader turns the number into text.
        texto[QStringLiteral("PUNTOS")] = 9.5;
        texto.update();
    }
    database.createTable({QStringLiteral("CONFIGURACION"),
                          {{QStringLiteral("NOMBRE_COMERCIAL"), db::FieldType::Text, 50},
                           {QStringLiteral("FAX"), db::FieldType::Text, 20},
                           {QStringLiteral("DOBLEMONEDA"), db::FieldType::Boolean},
                           {QStringLiteral("DIVIDE"), db::FieldType::Boolean},
                           {QStringLiteral("EURO"), db::FieldType::Double},
                           {QStringLiteral("LCLIENTE_LETRA"), db::FieldType::Text, 50},
                           {QStringLiteral("LCLIENTE_PUNTOS"), db::FieldType::Text, 5},
                           {QStringLiteral("LCLIENTE_LINEAS"), db::FieldType::Text, 5}},
                          {},
                          {}});
    database.execute(QStringLiteral("INSERT INTO CONFIGURACION (NOMBRE_COMERCIAL, DOBLEMONEDA, DIVIDE, EURO, "
                                    "LCLIENTE_LETRA, LCLIENTE_PUNTOS, LCLIENTE_LINEAS) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                     {QStringLiteral("SERVITEC"), true, false, 166.386, QStringLiteral(" Courier New "),
                      QStringLiteral("8"), QStringLiteral("60")});
    database.createTable({QStringLiteral("LINEAS2"),
                          {{QStringLiteral("CODIGO"), db::FieldType::Text, 18},
                           {QStringLiteral("DESCRIPCION"), db::FieldType::Text, 50},
                           {QStringLiteral("CANTIDAD"), db::FieldType::Double},
                           {QStringLiteral("NETO"), db::FieldType::Currency},
                           {QStringLiteral("PT"), db::FieldType::Currency}},
                          {},
                          {}});
    // NETO and PT are Currency columns given 15000 and 30000. The test compares them with
    // Currency::fromRaw of the same numbers, so the stored figure is read as the raw currency
    // value.
    database.execute(QStringLiteral(
        "INSERT INTO LINEAS2 (CODIGO, DESCRIPCION, CANTIDAD, NETO, PT) VALUES ('A1', 'Cable', 2, 15000, 30000)"));
    database.execute(QStringLiteral("INSERT INTO LINEAS2 (CODIGO) VALUES ('A2')"));
    return database;
}

} // namespace

TEST(DatabaseRows, TemplatesSettingsAndLinesComeFromTheirTables)
{
    QTemporaryDir dir;
    db::Database database = sampleDatabase(dir);

    // The lookup uses "facturas" in lower case while the stored NOMBRE is "FACTURAS", so
    // readTemplateRow is expected to match names without regard to case. A name that matches no
    // row gives an empty optional.
    const std::optional<TemplateRow> row = readTemplateRow(database, QStringLiteral("facturas"));
    ASSERT_TRUE(row);
    EXPECT_EQ(row->NOMBRE, QStringLiteral("FACTURAS"));
    EXPECT_TRUE(row->TEXTO.contains(QStringLiteral("/LX/\r\n")));
    EXPECT_EQ(row->LETRA, QStringLiteral("Courier New"));
    EXPECT_EQ(row->PUNTOS, QStringLiteral("9.5"));
    EXPECT_FALSE(readTemplateRow(database, QStringLiteral("NO EXISTE")));

    db::Recordset config = database.openRecordset(QStringLiteral("CONFIGURACION"));
    const BusinessRow business = businessFromRecord(config);
    EXPECT_EQ(business.NOMBRE_COMERCIAL, QStringLiteral("SERVITEC"));
    EXPECT_FALSE(business.FAX);     // Null
    EXPECT_FALSE(business.NZENTRA); // no such field
    EXPECT_TRUE(business.DOBLEMONEDA);
    EXPECT_FALSE(business.DIVIDE);
    EXPECT_EQ(business.EURO, 166.386);
    // The "lcliente" prefix selects the LCLIENTE_LETRA, LCLIENTE_PUNTOS and LCLIENTE_LINEAS
    // columns of the same record.
    const ListingPrintSettings listing = listingSettingsFromRecord(config, QStringLiteral("lcliente"));
    EXPECT_EQ(listing.LETRA, QStringLiteral(" Courier New "));
    EXPECT_EQ(listing.PUNTOS, QStringLiteral("8"));
    EXPECT_EQ(listing.LINEAS, QStringLiteral("60"));

    db::Recordset lines = database.openRecordset(QStringLiteral("LINEAS2"));
    const std::vector<DocumentLine> read = linesFromRecordset(lines);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[0].CODIGO, QStringLiteral("A1"));
    EXPECT_EQ(read[0].CANTIDAD, 2.0);
    EXPECT_EQ(read[0].NETO, runtime::Currency::fromRaw(15000));
    EXPECT_EQ(read[0].PT, runtime::Currency::fromRaw(30000));
    // Only CODIGO was set on the second row, so its description and total are expected as empty
    // optionals rather than as blank text or zero.
    EXPECT_FALSE(read[1].DESCRIPCION);
    EXPECT_FALSE(read[1].PT);

    // The engine reads its template from TEXTO page by page.
    TemplateDocument doc;
    doc.kind = DocumentKind::Invoice;
    doc.lines = read;
    doc.business = business;
    // The engine reads its template from TEXTO, so the page size is the 9.5 stored there rather
    // than the shipped "9". The business name reaches the page through the shipped invoice
    // template's tokens.
    TemplateEngine engine(templateSource(database));
    const TemplateFill fill = engine.fill(doc);
    ASSERT_TRUE(fill.ok()) << fill.message.toStdString();
    EXPECT_EQ(fill.pages.at(0).fontSize, QStringLiteral("9.5"));
    EXPECT_TRUE(fill.pages.at(0).text.contains(QStringLiteral("SERVITEC")));
}
