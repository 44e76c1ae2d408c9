#pragma once
#include "pivola/group_record.h"
#include "pivola/program.h"
#include "platform/forms/messages.h"
#include "platform/shell/recording_shell.h"
#include "platform/testing/temp_home.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace pivola_test {

// A fresh data folder, scripted message boxes and a recording shell for every test.
class PivolaTest : public ::testing::Test {
protected:
    PivolaTest() { pivola::Program::instance().resetEnded(); }
    ~PivolaTest() override { pivola::Program::instance().resetEnded(); }

    QString file(const QString& name) const { return home.file(name); }

    static QByteArray readBytes(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    static void writeBytes(const QString& path, const QByteArray& bytes)
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(bytes), bytes.size());
    }

    // An empty file, made executable, at a path below the data folder.
    QString makeProgram(const QString& relative) const
    {
        const QString path = home.file(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
        return path;
    }

    std::vector<QString> prompts() const
    {
        std::vector<QString> out;
        for (const auto& m : messages.shown())
            out.push_back(m.prompt);
        return out;
    }

    testing_support::TempHome home{"pivola"};
    forms::MessageScript messages;
    shell::RecordingShell desktop;
};

// A group whose entries are given as (entry number from 1, name, path, minimised).
struct Entry {
    int number;
    QString name;
    QString path;
    int minimised = 0;
};

inline pivola::GrupoAplicaciones makeGroup(const QString& name, const std::vector<Entry>& entries = {})
{
    pivola::GrupoAplicaciones g;
    g.setNombre(name);
    for (const Entry& e : entries) {
        auto& a = g.Aplicaciones[e.number - 1];
        a.setNombre(e.name);
        a.setRuta(e.path);
        a.Minimizado = static_cast<quint8>(e.minimised);
    }
    return g;
}

// pivola.dat of three groups, Trabajo, Juegos and Oficina, cut after `size` bytes.
inline QByteArray cutGroupFile(qsizetype size)
{
    const QByteArray whole = *pivola::encodeRecord(makeGroup("Trabajo", {{1, "Agenda", "/opt/agenda"}}))
        + *pivola::encodeRecord(makeGroup("Juegos"))
        + *pivola::encodeRecord(makeGroup("Oficina", {{1, "Notas", "/opt/notas", 1}}));
    return whole.left(size);
}
inline const QStringList kCutFileNames{"Trabajo", "Juegos", "Oficina"};

struct Cut {
    const char* where;
    qsizetype size;
    int records; // whole records before the cut
    qint64 strayBytes() const { return size - qint64(records) * pivola::kRecordSize; }
};
inline constexpr Cut kCuts[] = {
    {"in the middle of a record", 5000, 2},
    {"in the middle of a name", 2 * 1800 + 3, 2},
    {"in the first record", 1000, 0},
    {"at a record boundary", 2 * 1800, 2},
    {"empty", 0, 0},
};

} // namespace pivola_test
