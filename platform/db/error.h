#pragma once
#include <QString>
#include <QByteArray>
#include <exception>

namespace db {

// Error numbers of the database layer. They keep the numbers the old engine gave for the
// same failure, so messages that show "Error:" with the number read as users knew them.
enum ErrorCode : int {
    TypeMismatch = 13,
    Overflow = 6,
    OutOfMemory = 7,
    UpdateWithoutEdit = 3020,
    NoCurrentRecord = 3021,
    DuplicateValue = 3022,
    FileNotFound = 3024,
    DiskFull = 3026,
    ReadOnly = 3027,
    InvalidPassword = 3031,
    DiskOrNetworkError = 3043,
    InvalidPath = 3044,
    FileInUse = 3045,
    DatabaseDamaged = 3049,
    UnknownField = 3070,
    SyntaxError = 3075,
    TableNotFound = 3078,
    TableExists = 3010,
    FieldExists = 3191,
    InvalidBookmark = 3159,
    FieldTooSmall = 3163,
    FieldNotUpdatable = 3164,
    RecordDeleted = 3167,
    RelatedRecordsExist = 3200,
    RelatedRecordRequired = 3201,
    DatabaseExists = 3204,
    RecordLocked = 3218,
    InvalidOperation = 3251,
    ItemNotFound = 3265,
    RequiredFieldNull = 3314,
    ValidationRule = 3317,
    UnrecognizedFormat = 3343,
    ObjectClosed = 3420,
    CriteriaTypeMismatch = 3464,
    NotAnIndex = 3800,
    InvalidArgument = 3001,
    CompactionFailed = 3356,
    EngineError = 3000,
};

// A failure of a database operation: a number (never 0) and a description that a window
// can show as it stands. The database is left as it was before the failing operation.
class Error : public std::exception {
public:
    Error(int number, QString description);

    int number() const noexcept { return number_; }
    const QString& description() const noexcept { return description_; }
    // "Error:" & number & " " & description, the way the windows report it.
    QString message() const;
    const char* what() const noexcept override { return what_.constData(); }

private:
    int number_;
    QString description_;
    QByteArray what_;
};

// The standard description of an error number in the program's language; %1 in it is
// replaced by the argument.
QString errorText(int number, const QString& argument = {});

// One of the layer's own texts (an error's detail) in the program's language.
QString inProgramLanguage(const char* spanish, const char* english);

// Throws Error(number, errorText(number, argument)).
[[noreturn]] void raise(int number, const QString& argument = {});

// Throws the error for a file that could not be made (errno): DiskFull, ReadOnly, or
// DiskOrNetworkError with the path and the system's reason. ReadOnly names the folder when
// the file is not there and its folder cannot be written.
[[noreturn]] void raiseNotMade(int errorNumber, const QString& path);

// Throws ReadOnly naming the folder of path when that folder cannot be written.
void raiseIfFolderReadOnly(const QString& path);

// Throws DiskOrNetworkError naming the file and why it failed: "... (<path>: <reason>)."
[[noreturn]] void raiseFileFailure(const QString& path, const QString& reason);

} // namespace db
