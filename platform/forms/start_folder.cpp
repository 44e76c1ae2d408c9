/*
 * Returns the program's data folder; when it cannot be made, a critical box names the folder and
 * reason, and the result is empty.
 */
#include "platform/forms/start_folder.h"

#include "platform/forms/data_folder.h"
#include "platform/forms/messages.h"

namespace forms {

QString startDataFolder(const QString& program, const QString& title)
{
    QString reason;
    const QString folder = dataFolder(program, &reason);
    if (folder.isEmpty())
        MsgBox(folderNotMadeText(dataFolderLocation(program), reason), vbCritical, title);
    return folder;
}

} // namespace forms
