#include "db_fixture.h"

#include <QFile>
#include <sys/stat.h>

using namespace db;

TEST_F(DbTest, CompactionAndAChangeOfKeyKeepTheFilesMode)
{
    createClients("colektra.dat", "clave").close();
    const QByteArray path = QFile::encodeName(file("colektra.dat"));
    const auto modeOf = [&] {
        struct stat st;
        return ::stat(path.constData(), &st) == 0 ? unsigned(st.st_mode & 07777) : 0u;
    };
    for (const unsigned mode : {0600u, 0640u}) {
        ASSERT_EQ(::chmod(path.constData(), mode), 0);
        Database::compact(file("colektra.dat"), "clave");
        EXPECT_EQ(modeOf(), mode);
        Database::changeKey(file("colektra.dat"), "clave", "clave");
        EXPECT_EQ(modeOf(), mode);
    }
}
