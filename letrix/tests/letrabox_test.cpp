#include "letrix_fixture.h"

#include "letrix/acerca_de.h"
#include "letrix/identity.h"
#include "platform/automation/creation.h"
#include "platform/automation/errors.h"
#include "platform/automation/hosted_control.h"
#include "platform/automation/library_policy.h"

#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QWidget>

using namespace automation;

namespace {

constexpr DispId kDNI = 0x68030001;
constexpr DispId kCalcular = 0x60030003;
constexpr DispId kNif = 0x68030002;
constexpr DispId kVersion = 0x68030000;

// The binding sequence of a host that converts a number typed in a box: set DNI by its
// dispatch identifier, call Calcular, read Nif. A failing step is skipped, as the host does.
QString bind(const Dispatch& control, qint32 dni)
{
    try {
        control.put(kDNI, dni);
    } catch (const Error&) {
    }
    try {
        control.call(kCalcular);
    } catch (const Error&) {
    }
    try {
        return control.get(kNif).toString();
    } catch (const Error&) {
    }
    return {};
}

// Closes the about box as soon as it shows and tells what it looked like.
struct AboutWatcher {
    QString caption;
    bool wasModal = false;
    void arm()
    {
        QTimer::singleShot(0, [this] {
            if (auto* box = qobject_cast<letrix::AcercaDe*>(QApplication::activeModalWidget())) {
                caption = box->windowTitle();
                wasModal = box->isModal();
                box->cmdOk->click();
            }
        });
    }
};

} // namespace

TEST_F(LetrixTest, HostedThroughTheRegistryAsTheRepairProgramHostsIt)
{
    const auto record = Registry::find("Letrix.Letrabox");
    ASSERT_TRUE(record);
    EXPECT_EQ(record->classId, QUuid::fromString(QLatin1String(letrix::kClassId)));
    EXPECT_TRUE(record->control);
    EXPECT_EQ(record->library, QFileInfo(findComponentLibrary("letrix")).canonicalFilePath());

    QWidget window;
    HostedControl dni1("Letrix.Letrabox", &window, {true, "DNI1"});
    dni1.InitNew();
    dni1.widget()->hide(); // invisible in use
    const Dispatch& control = dni1.object();

    const std::pair<qint32, const char*> table[] = {
        {14, "14-Z"},
        {12, "12-N"},
        {12345678, "12345678-Z"},
        {87654321, "87654321-X"},
        {11111111, "11111111-H"},
        {2147483647, "2147483647-M"},
        {45, "45-E"},
        {73, "73-G"},
    };
    for (const auto& [dni, nif] : table)
        EXPECT_EQ(bind(control, dni), QString::fromLatin1(nif)) << dni;

    // Also creatable by its class id.
    HostedControl byClassId(QLatin1String(letrix::kClassId), &window);
    EXPECT_EQ(bind(byClassId.object(), 1), "1-R");
}

TEST_F(LetrixTest, MembersAndTheirDispatchIdentifiers)
{
    QWidget window;
    HostedControl c("Letrix.Letrabox", &window);
    const Dispatch& d = c.object();
    EXPECT_EQ(d.idOfName("Nif"), letrix::kDispIdNif);
    EXPECT_EQ(d.idOfName("DNI"), letrix::kDispIdDNI);
    EXPECT_EQ(d.idOfName("Calcular"), letrix::kDispIdCalcular);
    EXPECT_EQ(d.idOfName("Version"), letrix::kDispIdVersion);
    EXPECT_EQ(d.idOfName("Acerca"), letrix::kDispIdAcerca);
    EXPECT_EQ(letrix::kDispIdAcerca, -552);

    // By name as well as by identifier; Calcular itself always returns the empty string.
    d.put("dni", 23);
    EXPECT_EQ(d.call("Calcular"), QVariant(QString()));
    EXPECT_EQ(d.get("NIF").toString(), "23-T");
}

TEST_F(LetrixTest, EdgeCasesOfTheControl)
{
    QWidget window;
    HostedControl c("Letrix.Letrabox", &window);
    c.InitNew();
    const Dispatch& d = c.object();

    EXPECT_EQ(d.get(kNif).toString(), ""); // nothing before Calcular
    EXPECT_EQ(d.get(kDNI).toInt(), 0);
    EXPECT_EQ(d.get(kVersion).toString(), "1.0.1");
    EXPECT_EQ(bind(d, 0), "0-T"); // a zero DNI still gives a NIF
    EXPECT_EQ(bind(d, 22), "22-E");
    EXPECT_EQ(bind(d, 23), "23-T");
    EXPECT_EQ(bind(d, -23), "-23-T");
    EXPECT_EQ(bind(d, -5), "-5-");

    // Nif cannot be set: whatever is given, it reads back empty.
    d.put(kNif, "99-Q");
    EXPECT_EQ(d.get(kNif).toString(), "");
    // Version cannot be set either: it keeps the text it had.
    d.put(kVersion, "2.0");
    EXPECT_EQ(d.get(kVersion).toString(), "1.0.1");

    // DNI takes any Long unchanged; a value beyond it is the caller's overflow.
    d.put(kDNI, -2147483647 - 1);
    EXPECT_EQ(d.get(kDNI).toInt(), -2147483647 - 1);
    QVariantList tooBig{2147483648.0};
    EXPECT_THROW(d.invoke(kDNI, DISPATCH_PROPERTYPUT, tooBig), Error);
    EXPECT_EQ(d.get(kDNI).toInt(), -2147483647 - 1);
}

TEST_F(LetrixTest, PropertiesPersistUnderTheirNamesAndDefaultsAreLeftOut)
{
    QWidget window;
    PropertyBag saved;
    {
        HostedControl c("Letrix.Letrabox", &window);
        c.InitNew();
        EXPECT_TRUE(c.Save().isEmpty()); // a fresh control stores nothing

        QStringList changed;
        c.onPropertyChanged([&](const QString& name) { changed << name; });
        c.object().put(kDNI, 14);
        c.object().call(kCalcular);
        c.object().put(kVersion, "9.9");
        EXPECT_EQ(changed, QStringList{"DNI"}); // Calcular and Version mark nothing
        saved = c.Save();
        EXPECT_EQ(saved.names(), (QStringList{"NIF", "DNI"}));
        EXPECT_EQ(saved.value("NIF").toString(), "14-Z");
        EXPECT_EQ(saved.value("DNI").toInt(), 14);

        c.object().put(kNif, "x");
        EXPECT_EQ(changed, (QStringList{"DNI", "NIF"}));
    }

    // A new instance loaded from the saved bag reads the NIF last saved, before any Calcular.
    HostedControl again("Letrix.Letrabox", &window);
    again.Load(PropertyBag::fromJson(saved.toJson()));
    EXPECT_EQ(again.object().get(kNif).toString(), "14-Z");
    EXPECT_EQ(again.object().get(kDNI).toInt(), 14);
    EXPECT_EQ(again.object().get(kVersion).toString(), "1.0.1");

    // A version saved by another release is read back as saved.
    PropertyBag other;
    other.WriteProperty("Version", "1.0.2", "1.0.1");
    again.Load(other);
    EXPECT_EQ(again.object().get(kVersion).toString(), "1.0.2");
    EXPECT_EQ(again.object().get(kNif).toString(), "");
    EXPECT_EQ(again.Save().names(), QStringList{"Version"});
}

TEST_F(LetrixTest, AlwaysFourHundredEightyTwipsSquare)
{
    QWidget window;
    HostedControl c("Letrix.Letrabox", &window);
    EXPECT_EQ(c.sizeTwips(), QSize(480, 480));
    for (const QSize twips : {QSize(4000, 200), QSize(15, 15), QSize(480, 4800), QSize(0, 0)}) {
        c.Move(120, 240, twips.width(), twips.height());
        EXPECT_EQ(c.sizeTwips(), QSize(480, 480)) << twips.width() << "x" << twips.height();
    }
    c.widget()->resize(100, 7);
    EXPECT_EQ(c.sizeTwips(), QSize(480, 480));
    EXPECT_EQ(c.widget()->pos(), QPoint(8, 16)); // the place follows the host

    // It draws its picture over the whole of it.
    const QImage image = c.widget()->grab().toImage();
    EXPECT_EQ(image.size(), QSize(32, 32));
    EXPECT_NE(image.pixelColor(16, 7), image.pixelColor(16, 16)); // band and card differ
}

TEST_F(LetrixTest, AcercaShowsTheAboutBoxModallyUntilOk)
{
    QWidget window;
    HostedControl c("Letrix.Letrabox", &window);
    AboutWatcher watcher;
    watcher.arm();
    c.object().call(letrix::kDispIdAcerca); // returns once the box is closed
    EXPECT_EQ(watcher.caption, "Acerca de Letrabox");
    EXPECT_TRUE(watcher.wasModal);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST(AcercaDe, LaidOutAsTheFixedBox)
{
    letrix::AcercaDe box;
    EXPECT_EQ(box.windowTitle(), "Acerca de Letrabox");
    EXPECT_EQ(box.size(), QSize(312, 187)); // 4680 by 2805 twips
    EXPECT_EQ(box.minimumSize(), box.maximumSize());
    const Qt::WindowFlags flags = box.windowFlags();
    EXPECT_FALSE(flags & Qt::WindowSystemMenuHint);
    EXPECT_FALSE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);

    EXPECT_EQ(box.lblTitulo->text(), "Letrabox Release 1.0.1");
    EXPECT_EQ(box.lblTitulo->font().family(), "Arial");
    EXPECT_DOUBLE_EQ(box.lblTitulo->font().pointSizeF(), 14.25);
    EXPECT_TRUE(box.lblTitulo->font().bold());
    EXPECT_TRUE(box.lblTitulo->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(box.lblTitulo->width(), box.width());
    EXPECT_EQ(box.lblTitulo->palette().color(QPalette::Window), box.palette().color(QPalette::ButtonText));
    EXPECT_EQ(box.lblTitulo->palette().color(QPalette::WindowText), box.palette().color(QPalette::Base));
    EXPECT_EQ(box.lblLinea->text(), "");

    // Top to bottom: title, empty line, rule, three credit lines, rule, bottom line; Ok lower right.
    const QList<QWidget*> order{box.lblTitulo,   box.lblLinea,    box.linea1, box.lblCredito1,
                                box.lblCredito2, box.lblCredito3, box.linea2, box.lblPie};
    for (qsizetype i = 1; i < order.size(); ++i)
        EXPECT_GT(order[i]->y(), order[i - 1]->y()) << i;
    for (QLabel* credit : {box.lblCredito1, box.lblCredito2, box.lblCredito3})
        EXPECT_FALSE(credit->text().isEmpty());
    EXPECT_FALSE(box.lblPie->text().isEmpty());
    EXPECT_EQ(box.cmdOk->text(), "&Ok");
    EXPECT_GT(box.cmdOk->x(), box.width() / 2);
    EXPECT_GT(box.cmdOk->y(), box.linea2->y());
    EXPECT_LE(box.cmdOk->geometry().bottom(), box.height());
}

TEST(AcercaDe, CentresItselfInTwips)
{
    // 1024 x 768 pixels = 15360 x 11520 twips: left (15360 - 4680) \ 2 = 5340, top 4357.
    EXPECT_EQ(letrix::AcercaDe::centredOn(QRect(0, 0, 1024, 768)), QPoint(356, 290));
    EXPECT_EQ(letrix::AcercaDe::centredOn(QRect(1920, 0, 800, 600)), QPoint(1920 + 244, 206)); // 3660 and 3097 twips
}
