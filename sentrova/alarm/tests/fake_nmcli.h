#pragma once
#include "platform/testing/files.h"

#include <QDir>
#include <QFile>

namespace sentrova::testing {

// A connection tool in the folder that answers as NetworkManager's does: it keeps each
// command line in "args" and what came on its standard input in "stdin"; a file "refuse"
// makes the dial fail, "active" lists the connections up. Returns its path.
inline QString writeFakeNmcli(const QString& folder)
{
    const QString tool = QDir(folder).filePath(QStringLiteral("nmcli"));
    const QByteArray d = folder.toUtf8();
    testing_support::writeFile(
        tool,
        "#!/bin/sh\n"
        "D='"
            + d
            + "'\n"
              "printf '%s|' \"$@\" >> \"$D/args\"; echo >> \"$D/args\"\n"
              "case \"$*\" in\n"
              "  *'show --active'*) cat \"$D/active\" 2>/dev/null ;;\n"
              "  *'NAME,TYPE connection show') printf 'Home\\\\:ISP:gsm\\nOffice LAN:802-3-ethernet\\nDSL:pppoe\\n' "
              ";;\n"
              "  *'connection up'*) cat > \"$D/stdin\"; sleep 0.3; [ -f \"$D/refuse\" ] && exit 4;"
              " echo activated > \"$D/state\" ;;\n"
              "  *GENERAL.STATE*) [ -f \"$D/state\" ] && echo \"GENERAL.STATE:$(cat \"$D/state\")\" ;;\n"
              "  *'connection down'*) rm -f \"$D/state\" ;;\n"
              "esac\n"
              "exit 0\n");
    QFile::setPermissions(tool, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return tool;
}

} // namespace sentrova::testing
