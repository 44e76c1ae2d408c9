#include "db_fixture.h"
#include "platform/runtime/program_language.h"

#include <QFile>

using namespace db;

namespace {

// Sets the language for one test and puts Spanish back after it.
struct LanguageScope {
    explicit LanguageScope(runtime::Language language) { runtime::setProgramLanguage(language); }
    ~LanguageScope() { runtime::setProgramLanguage(runtime::Language::Spanish); }
};

} // namespace

TEST(ErrorLanguageTest, EveryNumberHasItsOwnTextInEachLanguage)
{
    const int numbers[] = {TypeMismatch, Overflow, OutOfMemory, UpdateWithoutEdit, NoCurrentRecord, DuplicateValue,
                           FileNotFound, DiskFull, ReadOnly, InvalidPassword, DiskOrNetworkError, InvalidPath,
                           FileInUse, DatabaseDamaged, UnknownField, SyntaxError, TableNotFound, TableExists,
                           FieldExists, InvalidBookmark, FieldTooSmall, FieldNotUpdatable, RecordDeleted,
                           RelatedRecordsExist, RelatedRecordRequired, DatabaseExists, RecordLocked, InvalidOperation,
                           ItemNotFound, RequiredFieldNull, ValidationRule, UnrecognizedFormat, ObjectClosed,
                           CriteriaTypeMismatch, NotAnIndex, InvalidArgument, CompactionFailed};
    LanguageScope scope(runtime::Language::English);
    const QString englishFallback = errorText(EngineError);
    QSet<QString> english;
    for (int n : numbers) {
        runtime::setProgramLanguage(runtime::Language::English);
        const QString text = errorText(n, QStringLiteral("X"));
        runtime::setProgramLanguage(runtime::Language::Spanish);
        const QString spanish = errorText(n, QStringLiteral("X"));
        EXPECT_NE(text, spanish) << n;
        EXPECT_NE(text, englishFallback) << n;
        english.insert(text);
    }
    EXPECT_EQ(english.size(), int(std::size(numbers)));
}

TEST_F(DbTest, ErrorsSpeakTheProgramsLanguage)
{
    QFile text(file("Teacher.mdb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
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
    EXPECT_EQ(errorText(TypeMismatch), "No coinciden los tipos de datos.");
}
