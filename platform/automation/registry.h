#pragma once
#include <QList>
#include <QString>
#include <QUuid>
#include <memory>
#include <optional>

class QTemporaryDir;

namespace automation {

// One registered class: what the old registry kept under its class and programmatic ids.
struct ClassRecord {
    QUuid classId;
    QString progId;
    QString name;    // the class's own name, e.g. "Letrabox"
    QString library; // absolute path of the component library that serves it
    bool control = false;

    bool operator==(const ClassRecord&) const = default;
};

// The component registry: a JSON file in the user's configuration folder
// (<config>/suite/components.json). The variable SUITE_COMPONENT_REGISTRY names another file;
// setFilePath() overrides both for this process. Reads of a damaged file and failed writes
// throw Error with the file's name; writes replace the file whole, under a lock.
class Registry {
public:
    static QString filePath();
    static void setFilePath(const QString& path); // empty: back to the variable or the default

    // By programmatic id (without regard to case) or by class id in braces.
    static std::optional<ClassRecord> find(const QString& progIdOrClassId);
    static std::optional<ClassRecord> findClass(const QUuid& classId);
    static QList<ClassRecord> classes();

    // Adds or replaces the classes; a programmatic id moves to the class that claims it last.
    static void add(const QList<ClassRecord>& records);
    // Removes the classes and their programmatic ids; unknown ids are no error.
    static void remove(const QList<QUuid>& classIds);
};

// Points the registry at a file in a fresh temporary folder for the object's lifetime.
class TemporaryRegistry {
public:
    TemporaryRegistry();
    ~TemporaryRegistry();
    TemporaryRegistry(const TemporaryRegistry&) = delete;
    TemporaryRegistry& operator=(const TemporaryRegistry&) = delete;

    QString filePath() const;
    QString folder() const;

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString previous_;
};

} // namespace automation
