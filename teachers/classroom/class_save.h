#pragma once
// Writing what the classroom wizard did to Teacher.mdb.
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace db {
class Database;
}

namespace teachers::classroom {

// A row of the wizard's pupil list.
struct ListedPupil {
    QString lastName;
    QString firstName;
    QString birth; // mm-dd-yyyy or empty
    QString email;
};

// A pupil button of the wizard.
struct SeatedPupil {
    QString tag;     // the IDPupil of a stored pupil; any other text for one added now
    double left = 0; // the seat on the plan at rest
    double top = 0;
    QString displayName; // last name & " " & first name
    QString lastName;
    std::optional<int> sex;         // unknown from an unusual colour: left unwritten
    std::optional<ListedPupil> row; // the list row of the same display name
};

struct ClassChanges {
    qint64 classId = 0;
    qint64 schedule = 0;
    QString oldName;
    QString newName;
    bool newClass = false;
    std::vector<SeatedPupil> pupils;
    QStringList deleted;  // IDPupil of stored pupils taken off the list
    QStringList modified; // IDPupil of stored pupils whose card or seat changed
};

// The IDPupil a tag names, or nullopt for a pupil added in the wizard.
std::optional<qint64> storedPupilId(const QString& tag);

enum class SaveOutcome { Saved, Renamed, NameTaken };

// Writes the class in one transaction: a new name (refused when another class of the
// schedule has it, whatever the case and surrounding blanks; its lessons follow it), the
// deleted, changed and added pupils, and a "NEW" grade for every exam of the class that a
// pupil of the class has no grade for. A failure throws db::Error and writes nothing.
SaveOutcome saveClass(db::Database& database, const ClassChanges& changes);

} // namespace teachers::classroom
