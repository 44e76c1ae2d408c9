/*
 * Tests the binary colektra.cfg record and the day numbers it stores. The `Fixture` builder writes
 * the bytes field by field. Fixed texts and the contents of variable texts are scrambled with
 * `Codificar(…, -1)`, each field on its own. Each variable text starts with an unscrambled 16-bit
 * length, and numbers are little-endian. `cargarConfiguracion` reports Creada, Leida, Danada,
 * Ilegible or NoCreada. On damage it keeps the fields that could be read and leaves the file
 * untouched. `guardarConfiguracion` refuses any text the code page cannot hold and leaves the old
 * file in place.
 */
#include "colektra/core/fichero_configuracion.h"
#include "colektra/core/numero_de_dia.h"
#include "colektra/core/registro_configuracion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtEndian>
#include <cstring>
#include <gtest/gtest.h>

using namespace colektra;

namespace {

// colektra.cfg laid out by hand, field by field as the record goes.
class Fixture {
public:
    Fixture& fijo(const QByteArray& cp1252, int ancho)
    {
        // The width must match exactly, so a fixture with a wrong field length is caught here, not
        // as a confusing offset later.
        EXPECT_EQ(cp1252.size(), ancho);
        bytes += Codificar(cp1252, -1);
        return *this;
    }
    Fixture& variable(const QByteArray& cp1252)
    {
        // The length counts Windows-1252 bytes. It is written before the text and is not
        // scrambled.
        entero16(quint16(cp1252.size()));
        bytes += Codificar(cp1252, -1);
        return *this;
    }
    Fixture& entero16(quint16 v)
    {
        // Low byte first: 15 is written as 0F 00.
        bytes.append(char(v & 0xFF)).append(char(v >> 8));
        return *this;
    }
    Fixture& entero64(qint64 v)
    {
        // Negative values are written as their 64-bit two's-complement pattern, so -12345 fills
        // all eight bytes.
        for (int i = 0; i < 8; ++i)
            bytes.append(char((quint64(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    Fixture& doble(double d)
    {
        qint64 v;
        // The double's bit pattern is copied into an integer and written like any other 64-bit
        // value.
        std::memcpy(&v, &d, 8);
        return entero64(v);
    }
    QByteArray bytes;
};

// The record of a first start in folder /datos/ on 1 March 2024 (day 45352); files of
// earlier installations name a scanner program.
QByteArray defaultsFixture(const char* escaner = "")
{
    // The fixed part is 10 + 2 + 4·5 + 2·8 + 2·2 + 2·8 + 3·2 = 74 bytes. The cfg file sits in a
    // temporary folder, not in /datos/, and the photo folder is stored whole, as 13 bytes.
    return Fixture()
        .fijo("          ", 10)
        .variable("/datos/Fotos/")
        .fijo("Euro ", 5)
        .fijo("Euro ", 5)
        .fijo("Pts  ", 5)
        .fijo("Pts  ", 5)
        .entero64(1663860)
        .entero64(1663860)
        .entero16(15)
        .entero16(30)
        .doble(45352)
        .doble(45352)
        .variable(escaner)
        .variable("")
        .variable("1.2")
        .bytes;
}

class ConfiguracionTest : public ::testing::Test {
protected:
    QString cfg() const { return dir.filePath("colektra.cfg"); }
    QByteArray contents() const
    {
        QFile f(cfg());
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return f.readAll();
    }
    void write(const QByteArray& bytes)
    {
        QFile f(cfg());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
    }
    CargaConfiguracion load(RegistroConfiguracion* r)
    {
        // Every load uses /datos/ as the data folder and 1 March 2024 as today.
        return cargarConfiguracion(cfg(), QStringLiteral("/datos/"), kToday, r);
    }

    const QDate kToday{2024, 3, 1};
    QTemporaryDir dir;
};

} // namespace

TEST(NumeroDeDia, CountsFromTheThirtiethOfDecember1899)
{
    // Day 0 is 30 December 1899. The fractional part is dropped when going back to a date, and
    // negative numbers give earlier days.
    EXPECT_EQ(numeroDeDia(QDate(1899, 12, 30)), 0);
    EXPECT_EQ(numeroDeDia(QDate(1900, 1, 1)), 2);
    EXPECT_EQ(numeroDeDia(QDate(2024, 3, 1)), 45352);
    EXPECT_EQ(fechaDeNumero(45352.75), QDate(2024, 3, 1));
    EXPECT_EQ(fechaDeNumero(-1), QDate(1899, 12, 29));
}

TEST(Codificar, KeepsTheLengthChangesEachPositionAndComesBack)
{
    QByteArray all;
    for (int i = 0; i < 256; ++i)
        all.append(char(i));
    // Passing -1 scrambles and passing 0 unscrambles; the length is always kept.
    const QByteArray scrambled = Codificar(all, -1);
    EXPECT_EQ(scrambled.size(), all.size());
    EXPECT_EQ(Codificar(scrambled, 0), all);
    EXPECT_NE(scrambled, all);
    // The same letter is written differently at different places.
    const QByteArray aaa = Codificar("aaaa", -1);
    EXPECT_NE(aaa[0], aaa[1]);
    EXPECT_NE(aaa[1], aaa[2]);
    EXPECT_EQ(Codificar(QByteArray(), -1), QByteArray());
}

TEST_F(ConfiguracionTest, AMissingFileGetsTheDefaultsWrittenByteForByte)
{
    RegistroConfiguracion r;
    ASSERT_EQ(load(&r), CargaConfiguracion::Creada);
    EXPECT_EQ(contents(), defaultsFixture());
    // 74 fixed bytes plus the variable texts: 13 for the folder, 0 for each program, and 3 for
    // "1.2".
    EXPECT_EQ(contents().size(), 74 + 13 + 0 + 0 + 3);
    EXPECT_EQ(r.ClaveAccesoPrograma.texto(), QString(10, ' '));
    EXPECT_EQ(r.CarpetaFotos, "/datos/Fotos/");
    EXPECT_EQ(r.C1MonedaCompra.texto(), "Euro ");
    EXPECT_EQ(r.C2MonedaMercado.texto(), "Pts  ");
    EXPECT_EQ(r.CFactorVC.raw(), 1663860);
    EXPECT_EQ(r.CDiasCopiaSeguridad, 15);
    EXPECT_EQ(r.CDiasSinCompactar, 30);
    EXPECT_EQ(r.FechaUltimaCopia, 45352);
    EXPECT_EQ(r.FechaUltimaCompactacion, 45352);
    EXPECT_EQ(r.VersionDatos, "1.2");
    // The new file must not be readable by group or others.
    EXPECT_EQ(QFileInfo(cfg()).permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), 0);

    RegistroConfiguracion again;
    ASSERT_EQ(load(&again), CargaConfiguracion::Leida);
    EXPECT_EQ(again.ProgramaBackup, "");
    EXPECT_EQ(again.ProgramaEscaneo, "");
    EXPECT_EQ(again.CFactorVM.raw(), 1663860);
}

TEST_F(ConfiguracionTest, ReadsEveryFieldAtItsOffset)
{
    const QByteArray bytes = Fixture()
                                 .fijo("          ", 10)
                                 .variable("/home/ana/Fotos de monedas/")
                                 .fijo("D\xF3lar", 5)
                                 .fijo("Libra", 5)
                                 .fijo("Pts  ", 5)
                                 .fijo("Yen  ", 5)
                                 .entero64(-12345)
                                 .entero64(1)
                                 .entero16(0)
                                 .entero16(quint16(-7))
                                 .doble(36526.5)
                                 .doble(-3)
                                 .variable("")
                                 .variable("/usr/bin/copia \x80")
                                 .variable("1.1")
                                 .bytes;
    write(bytes);
    RegistroConfiguracion r;
    ASSERT_EQ(load(&r), CargaConfiguracion::Leida);
    EXPECT_EQ(r.CarpetaFotos, "/home/ana/Fotos de monedas/");
    // Byte F3 is read as ó and 80 as €, so texts are decoded as Windows-1252.
    EXPECT_EQ(r.C1MonedaCompra.texto(), QString::fromUtf8("Dólar"));
    EXPECT_EQ(r.C1MonedaMercado.texto(), "Libra");
    EXPECT_EQ(r.C2MonedaMercado.recortado(), "Yen");
    EXPECT_EQ(r.CFactorVC.raw(), -12345);
    EXPECT_EQ(r.CFactorVM.raw(), 1);
    EXPECT_EQ(r.CDiasCopiaSeguridad, 0);
    // The 16-bit day fields are signed: the stored value 0xFFF9 reads back as -7.
    EXPECT_EQ(r.CDiasSinCompactar, -7);
    EXPECT_EQ(r.FechaUltimaCopia, 36526.5);
    EXPECT_EQ(r.FechaUltimaCompactacion, -3);
    EXPECT_EQ(r.ProgramaEscaneo, "");
    EXPECT_EQ(r.ProgramaBackup, QString::fromUtf8("/usr/bin/copia €"));
    EXPECT_EQ(r.VersionDatos, "1.1");

    // Written back, the same bytes.
    ASSERT_TRUE(guardarConfiguracion(cfg(), r));
    // Writing back the record just read must give exactly the same bytes, including the negative
    // values and fractional dates.
    EXPECT_EQ(contents(), bytes);
}

TEST_F(ConfiguracionTest, AZeroByteFileIsDamagedAndNotReplaced)
{
    write(QByteArray());
    RegistroConfiguracion r;
    QString error;
    // An empty file is damaged, not missing. It is neither replaced nor filled with defaults, and
    // every field stays empty or zero.
    EXPECT_EQ(cargarConfiguracion(cfg(), "/datos/", kToday, &r, &error), CargaConfiguracion::Danada);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(QFileInfo(cfg()).size(), 0);
    EXPECT_EQ(r.ClaveAccesoPrograma.recortado(), "");
    EXPECT_EQ(r.VersionDatos, "");
    EXPECT_EQ(r.CDiasCopiaSeguridad, 0);
    EXPECT_EQ(r.FechaUltimaCopia, 0);
}

TEST_F(ConfiguracionTest, AShortRecordKeepsTheFieldsItHoldsAndIsDamaged)
{
    QByteArray bytes = defaultsFixture();
    // Cut in the middle of CFactorVM (offset 40 + L1 = 53, 8 bytes).
    bytes.truncate(53 + 4);
    write(bytes);
    RegistroConfiguracion r;
    EXPECT_EQ(load(&r), CargaConfiguracion::Danada);
    EXPECT_EQ(r.CarpetaFotos, "/datos/Fotos/");
    EXPECT_EQ(r.C2MonedaMercado.texto(), "Pts  ");
    EXPECT_EQ(r.CFactorVC.raw(), 1663860);
    EXPECT_EQ(r.CFactorVM.raw(), 0);
    EXPECT_EQ(r.CDiasCopiaSeguridad, 0);
    EXPECT_EQ(r.VersionDatos, "");
    // Fields before the cut are kept and those after it stay zero or empty; the damaged file is
    // not rewritten.
    EXPECT_EQ(contents(), bytes);

    // A record cut one byte short is damaged too.
    bytes = defaultsFixture("C:\\Windows\\Wangimg.exe");
    // Cutting only the last byte of VersionDatos is still damage, though the scanner path before
    // it is read in full.
    bytes.chop(1);
    write(bytes);
    RegistroConfiguracion r2;
    EXPECT_EQ(load(&r2), CargaConfiguracion::Danada);
    EXPECT_EQ(r2.ProgramaEscaneo, "C:\\Windows\\Wangimg.exe");
}

TEST_F(ConfiguracionTest, FixedTextsArePaddedOrCut)
{
    RegistroConfiguracion r = configuracionPorDefecto("/datos/", kToday);
    r.C1MonedaCompra = QString::fromUtf8("Dólar"); // five characters: fills the field
    r.C1MonedaMercado = QStringLiteral("Libras");  // six: cut to five
    r.C2MonedaCompra = QStringLiteral("$");
    EXPECT_EQ(r.C1MonedaMercado.texto(), "Libra");
    ASSERT_TRUE(guardarConfiguracion(cfg(), r));
    const QByteArray bytes = contents();
    const int l1 = 13;
    // The currency texts start at 12 + L1, then every 5 bytes. The third is C2MonedaCompra, so "$"
    // is padded with four spaces.
    EXPECT_EQ(Codificar(bytes.mid(12 + l1, 5), 0), QByteArray("D\xF3lar"));
    EXPECT_EQ(Codificar(bytes.mid(17 + l1, 5), 0), QByteArray("Libra"));
    EXPECT_EQ(Codificar(bytes.mid(22 + l1, 5), 0), QByteArray("$    "));
    EXPECT_EQ(bytes.size(), defaultsFixture().size());
}

TEST_F(ConfiguracionTest, AShorterRecordAfterALongerOneReadsBack)
{
    RegistroConfiguracion r = configuracionPorDefecto("/datos/", kToday);
    r.CarpetaFotos = "/" + QString(39, 'x');
    ASSERT_TRUE(guardarConfiguracion(cfg(), r));
    const QByteArray longer = contents();
    r.CarpetaFotos = "/" + QString(9, 'y');
    ASSERT_TRUE(guardarConfiguracion(cfg(), r));
    // Whether or not the file keeps the older record's last bytes, the new record reads back.
    QByteArray withTail = contents() + longer.right(30);
    write(withTail);
    RegistroConfiguracion back;
    ASSERT_EQ(load(&back), CargaConfiguracion::Leida);
    EXPECT_EQ(back.CarpetaFotos, "/" + QString(9, 'y'));
    EXPECT_EQ(back.VersionDatos, "1.2");
}

TEST_F(ConfiguracionTest, APasswordNeedsItsHashAndAHashItsPassword)
{
    RegistroConfiguracion r = configuracionPorDefecto("/datos/", kToday);
    r.ClaveAccesoPrograma = QStringLiteral("**********");
    // A password mark with a 52-byte hash adds a 4 + 1 + 52 byte section after the record.
    r.HuellaClave = QByteArray(52, '\x11');
    ASSERT_TRUE(guardarConfiguracion(cfg(), r));
    const QByteArray withHash = contents();
    EXPECT_EQ(withHash.size(), defaultsFixture().size() + 4 + 1 + 52);
    RegistroConfiguracion back;
    ASSERT_EQ(load(&back), CargaConfiguracion::Leida);
    EXPECT_EQ(back.HuellaClave, r.HuellaClave);
    EXPECT_EQ(back.ClaveAccesoPrograma.texto(), "**********");

    // The hash cut off: a password without its hash.
    write(withHash.left(defaultsFixture().size()));
    RegistroConfiguracion cut;
    EXPECT_EQ(load(&cut), CargaConfiguracion::Danada);

    // The password mark blanked: a hash without a password.
    QByteArray blanked = withHash;
    // The first ten bytes are the scrambled password field; blanking it while the hash stays is
    // damage too.
    blanked.replace(0, 10, Codificar(QByteArray(10, ' '), -1));
    write(blanked);
    RegistroConfiguracion blank;
    EXPECT_EQ(load(&blank), CargaConfiguracion::Danada);
}

TEST_F(ConfiguracionTest, AnUnreadableFileIsReportedAndLeftAlone)
{
    // A folder in place of the file cannot be read. It is reported as Ilegible and left as it is.
    ASSERT_TRUE(QDir(dir.path()).mkdir("colektra.cfg"));
    RegistroConfiguracion r;
    QString error;
    EXPECT_EQ(cargarConfiguracion(cfg(), "/datos/", kToday, &r, &error), CargaConfiguracion::Ilegible);
    EXPECT_TRUE(QFileInfo(cfg()).isDir());
}

TEST_F(ConfiguracionTest, AFailedWriteIsReportedAndKeepsTheOldFile)
{
    RegistroConfiguracion r = configuracionPorDefecto("/datos/", kToday);
    ASSERT_TRUE(guardarConfiguracion(cfg(), r));
    const QByteArray before = contents();

    // A text the file's code page cannot hold.
    r.CarpetaFotos = QString::fromUtf8("/datos/Фото/");
    QString error;
    EXPECT_FALSE(guardarConfiguracion(cfg(), r, &error));
    EXPECT_TRUE(error.contains("CarpetaFotos")) << error.toStdString();
    EXPECT_EQ(contents(), before);

    // A folder where the file cannot be written.
    error.clear();
    EXPECT_FALSE(
        guardarConfiguracion(dir.filePath("no/existe/colektra.cfg"), configuracionPorDefecto("/", kToday), &error));
    EXPECT_FALSE(error.isEmpty());

    // Without a file, the defaults that cannot be written are still set, and said.
    RegistroConfiguracion fresh;
    // When the file cannot be created, the record still gets the defaults, and the result says the
    // file was not written.
    EXPECT_EQ(cargarConfiguracion(dir.filePath("no/existe/colektra.cfg"), "/datos/", kToday, &fresh),
              CargaConfiguracion::NoCreada);
    EXPECT_EQ(fresh.VersionDatos, "1.2");
}

TEST_F(ConfiguracionTest, APhotoFolderInsideTheDataFolderIsStoredRelativeWhateverTheFolderIsCalled)
{
    // A name with letters outside Windows-1252.
    const QString folder = dir.filePath(QString::fromUtf8("łódź"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString file = folder + "/colektra.cfg";
    RegistroConfiguracion r;
    QString error;
    ASSERT_EQ(cargarConfiguracion(file, folder + "/", kToday, &r, &error), CargaConfiguracion::Creada)
        << error.toStdString();
    EXPECT_EQ(r.CarpetaFotos, folder + "/Fotos/");
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // The photo folder is inside the folder of the file, so only "Fotos/" is stored: a 2-byte
    // length of 6 plus 6 scrambled bytes, 8 bytes at offset 10.
    EXPECT_EQ(bytes.mid(10, 8), Fixture().variable("Fotos/").bytes);

    RegistroConfiguracion back;
    ASSERT_EQ(cargarConfiguracion(file, folder + "/", kToday, &back), CargaConfiguracion::Leida);
    EXPECT_EQ(back.CarpetaFotos, folder + "/Fotos/");

    // The same folder outside the data folder cannot be stored: refused, the file kept.
    back.CarpetaFotos = dir.filePath(QString::fromUtf8("otra/łódź/Fotos/"));
    EXPECT_FALSE(guardarConfiguracion(file, back, &error));
    EXPECT_TRUE(error.contains("CarpetaFotos")) << error.toStdString();
    QFile again(file);
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    EXPECT_EQ(again.readAll(), bytes);
}

TEST_F(ConfiguracionTest, AStoredPhotoFolderIsTakenAgainstTheFolderOfTheFileOnlyWhenRelative)
{
    const QString base = dir.path() + "/";
    const struct {
        QByteArray stored;
        QString read;
    } cases[] = {
        {"Fotos/", base + "Fotos/"},
        {"mis fotos/monedas/", base + "mis fotos/monedas/"},
        {"./", base},
        {"/home/ana/Fotos/", "/home/ana/Fotos/"},
        {"C:\\Colektra\\Fotos\\", "C:\\Colektra\\Fotos\\"},
        {"\\\\servidor\\fotos\\", "\\\\servidor\\fotos\\"},
        {"", ""},
    };
    for (const auto& c : cases) {
        QByteArray bytes = defaultsFixture();
        // This replaces the default folder field (2 length bytes + 13 text bytes at offset 10)
        // with the stored text.
        bytes.replace(10, 2 + 13, Fixture().variable(c.stored).bytes);
        write(bytes);
        RegistroConfiguracion r;
        ASSERT_EQ(load(&r), CargaConfiguracion::Leida) << c.stored.constData();
        // Relative texts are joined to the file's folder. "./" gives the folder itself. Unix,
        // drive-letter and network paths are kept as they are, and an empty text stays empty.
        EXPECT_EQ(r.CarpetaFotos, c.read) << c.stored.constData();
        // Written back, the same bytes.
        ASSERT_TRUE(guardarConfiguracion(cfg(), r));
        // Saving again stores the same text, so a folder read as relative is written back
        // relative.
        EXPECT_EQ(contents(), bytes) << c.stored.constData();
    }
}
