/*
 * Checks that error texts follow the language set by runtime::setProgramLanguage. Each error
 * number must have distinct Spanish and English texts. Opening a file that is no database must
 * report in the current language, and so must the details the layer adds to a description and the
 * system's reason when a file cannot be made. LanguageScope switches the language for a block and
 * then sets Spanish, which every check made outside a scope expects.
 */
#include "db_fixture.h"
#include "platform/runtime/program_language.h"

#include <QFile>
#include <cerrno>
#include <functional>

using namespace db;

namespace {

// Sets the language for one test and puts Spanish back after it.
struct LanguageScope {
    // The destructor sets the language back even when the block is left by an exception or a
    // failed ASSERT, so a later check does not run in English by accident.
    explicit LanguageScope(runtime::Language language) { runtime::setProgramLanguage(language); }
    // This sets Spanish, not whatever language was set before, so a nested scope also ends in
    // Spanish.
    ~LanguageScope() { runtime::setProgramLanguage(runtime::Language::Spanish); }
};

} // namespace

TEST(ErrorLanguageTest, EveryNumberHasItsOwnTextInEachLanguage)
{
    const int numbers[] = {TypeMismatch,
                           Overflow,
                           OutOfMemory,
                           UpdateWithoutEdit,
                           NoCurrentRecord,
                           DuplicateValue,
                           FileNotFound,
                           DiskFull,
                           ReadOnly,
                           InvalidPassword,
                           DiskOrNetworkError,
                           InvalidPath,
                           FileInUse,
                           DatabaseDamaged,
                           UnknownField,
                           SyntaxError,
                           TableNotFound,
                           TableExists,
                           FieldExists,
                           InvalidBookmark,
                           FieldTooSmall,
                           FieldNotUpdatable,
                           RecordDeleted,
                           RelatedRecordsExist,
                           RelatedRecordRequired,
                           DatabaseExists,
                           RecordLocked,
                           InvalidOperation,
                           ItemNotFound,
                           RequiredFieldNull,
                           ValidationRule,
                           UnrecognizedFormat,
                           ObjectClosed,
                           CriteriaTypeMismatch,
                           NotAnIndex,
                           InvalidArgument,
                           CompactionFailed};
    LanguageScope scope(runtime::Language::English);
    // Each number's English text must differ from EngineError's, so no number may share that
    // generic text.
    const QString englishFallback = errorText(EngineError);
    QSet<QString> english;
    for (int n : numbers) {
        // The language is set again on each pass because the previous pass ended in Spanish.
        runtime::setProgramLanguage(runtime::Language::English);
        const QString text = errorText(n, QStringLiteral("X"));
        runtime::setProgramLanguage(runtime::Language::Spanish);
        const QString spanish = errorText(n, QStringLiteral("X"));
        // The same number must read differently in the two languages, which catches a text left
        // untranslated.
        EXPECT_NE(text, spanish) << n;
        EXPECT_NE(text, englishFallback) << n;
        english.insert(text);
    }
    // The set drops duplicates, so its size equals the count of numbers only when no two numbers
    // share an English text.
    EXPECT_EQ(english.size(), int(std::size(numbers)));
}

TEST_F(DbTest, ErrorsSpeakTheProgramsLanguage)
{
    // The file holds 4096 'x' bytes and is not a database, so opening it must throw.
    QFile text(file("Teacher.mdb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    // Returns the thrown message, "Error:n" prefix included, or an empty string when opening
    // succeeds. An unexpected success then shows as a mismatch.
    auto openingError = [&] {
        try {
            Database::open(file("Teacher.mdb"));
        } catch (const Error& e) {
            return e.message();
        }
        return QString();
    };
    EXPECT_EQ(openingError(), QString::fromUtf8("Error:3343 Formato de base de datos 'Teacher.mdb' no reconocido."));
    {
        LanguageScope scope(runtime::Language::English);
        EXPECT_EQ(openingError(), "Error:3343 Unrecognized database format 'Teacher.mdb'.");
        EXPECT_EQ(errorText(RecordLocked), "Could not update; currently locked by another session.");
        EXPECT_EQ(errorText(TypeMismatch, "Birth date"), "Type mismatch (Birth date).");
    }
    // Here the scope has ended, and this check relies on Spanish being back.
    EXPECT_EQ(errorText(TypeMismatch), "No coinciden los tipos de datos.");
}

// The details the layer adds to a description (a schema refused, a wrong call) follow the
// language too.
TEST_F(DbTest, ErrorDetailsSpeakTheProgramsLanguage)
{
    Database db = createClients();
    // This returns description(), which has no "Error:n" prefix, so only the text and the added
    // detail are compared.
    const auto messageOf = [&](const std::function<void()>& call) {
        try {
            call();
        } catch (const Error& e) {
            return e.description();
        }
        return QString();
    };
    const struct {
        const char* what;
        std::function<void()> call;
        QString spanish;
        QString english;
    } cases[] = {
        {"schema",
         [&] {
             // A table with no fields is refused, and the layer's detail appears inside the
             // parentheses.
             db.createTable(TableDef{QStringLiteral("VACIA"), {}, {}, {}});
         },
         QString::fromUtf8("Argumento no válido (tabla sin campos: 'VACIA')."),
         "Invalid argument (table without fields: 'VACIA')."},
        {"argument check", [&] { db.execute("SELECT 1 WHERE ? = ?", {1}); },
         QString::fromUtf8("Error de sintaxis en la consulta: el número de parámetros no coincide con la consulta"),
         "Syntax error in query: the number of parameters does not match the query"},
        {"record set", [&] { db.openRecordset("CLIENTES", RecordsetType::Table).seek("=", {Value("x")}); },
         QString::fromUtf8("La operación no es válida para este tipo de objeto (Seek sin índice activo)."),
         "Operation is not supported for this type of object (Seek without a current index)."},
    };
    // Each call runs twice. The scope is declared after the Spanish check and ends with the loop
    // body, so the next case starts in Spanish again.
    for (const auto& c : cases) {
        EXPECT_EQ(messageOf(c.call), c.spanish) << c.what;
        LanguageScope scope(runtime::Language::English);
        EXPECT_EQ(messageOf(c.call), c.english) << c.what;
    }
}

// A file that cannot be made is named with the system's reason, as one clause.
TEST_F(DbTest, AFileThatCannotBeMadeIsNamedWithTheSystemsReason)
{
    // The path gets a 300-character name, for which the system's expected reason is that the name
    // is too long.
    const QString tooLong = file(QString(300, QLatin1Char('X')));
    // This folder is never created. raiseNotMade is handed EISDIR directly, so that case checks
    // only how the layer words the reason.
    const QString folder = file(QStringLiteral("CARPETA"));
    // Returns the whole message, or "made" when nothing is thrown, so an unexpected success fails
    // the comparison.
    const auto messageOf = [](const std::function<void()>& call) {
        try {
            call();
        } catch (const Error& e) {
            return e.message().toStdString();
        }
        return std::string("made");
    };
    const struct {
        const char* what;
        std::function<void()> call;
        QString spanish;
        QString english;
    } cases[] = {
        {"a name too long", [&] { Database::create(tooLong); },
         QStringLiteral("Error:3043 Error de disco o de red (%1: El nombre es demasiado largo).").arg(tooLong),
         QStringLiteral("Error:3043 Disk or network error (%1: File name too long).").arg(tooLong)},
        {"a folder where the file goes", [&] { raiseNotMade(EISDIR, folder); },
         QStringLiteral("Error:3043 Error de disco o de red (%1: Es una carpeta).").arg(folder),
         QStringLiteral("Error:3043 Disk or network error (%1: Is a directory).").arg(folder)},
    };
    for (const auto& c : cases) {
        // The texts are compared as std::string so that gtest prints both on a mismatch.
        EXPECT_EQ(messageOf(c.call), c.spanish.toStdString()) << c.what;
        LanguageScope scope(runtime::Language::English);
        EXPECT_EQ(messageOf(c.call), c.english.toStdString()) << c.what;
    }
}
