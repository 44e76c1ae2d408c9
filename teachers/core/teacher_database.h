#pragma once
#include <QString>

namespace db {
class Database;
}

namespace teachers {

// Teacher.mdb: schedules with their lessons and classes, the classes' pupils, exams and
// grades, and the one settings row. Deleting a schedule deletes, through the file's
// relations, its lessons and classes and, below them, pupils, exams and grades.
inline constexpr char kDatabaseName[] = "Teacher.mdb";

// Creates the tables, indexes and relations in an empty database.
void createTeacherSchema(db::Database& database);

// Makes sure the file exists: a missing file is built whole in a temporary file beside it
// and then put in place. An existing file keeps its rows; one from before gets the indexes
// added since (a read-only file is left as it is). Throws db::Error when that fails.
void ensureTeacherDatabase(const QString& path);

} // namespace teachers
