/*
 * Checks that a PDF export which runs out of disk space keeps the file already at its path and
 * reports why through lastError.
 */
#include "platform/print/pdf_surface.h"
#include "platform/testing/full_disk.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(FullDisk, APdfDocumentKeepsTheOldFileAndSaysWhy)
{
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath("listado.pdf");
    testing_support::expectFullDiskKeepsFile(path, "%PDF anterior", [&] {
        print::PdfSurface pdf(path);
        for (int i = 0; i < 200; ++i)
            pdf.print(QStringLiteral("Linea %1").arg(i));
        return pdf.endDoc() ? QStringLiteral("impreso") : pdf.lastError();
    });
}
