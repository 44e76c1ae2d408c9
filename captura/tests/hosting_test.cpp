/*
 * Exercises the capture control as a host meets it: registration, creation by ProgID or class
 * identifier, dispatch by identifier and name, persistence through property bags, and the fixed
 * size. Each test places its control through place(), which aims it at the fixture's FakeDesktop
 * so pictures can be checked pixel by pixel. errorOf turns a thrown automation Error into a value
 * that a test can compare inline.
 */
#include "captura/identity.h"
#include "captura/testing/fake_desktop.h"
#include "captura/wnd_captura.h"
#include "platform/automation/component_library.h"
#include "platform/automation/errors.h"
#include "platform/automation/hosted_control.h"
#include "platform/automation/library_policy.h"
#include "platform/automation/registry.h"
#include "platform/forms/twips.h"

#include <QFileInfo>
#include <QWidget>
#include <gtest/gtest.h>
#include <limits>

using namespace automation;
namespace id = captura::identity;
using captura::testing::FakeDesktop;

namespace {

// A fresh registry with Captura registered in it, as a host finds it on first start, and a
// window to place the control on.
class CapturaHosting : public ::testing::Test {
protected:
    // Runs before each test body, after the fixture members exist, so the registration lands in
    // that test's own fresh registry.
    void SetUp() override { ensureRegistered(QLatin1String(id::kProgId), QStringLiteral("captura")); }

    // Places the control as a host does and points it at the fake desktop.
    std::unique_ptr<HostedControl> place(const QString& progIdOrClassId = QLatin1String(id::kProgId))
    {
        auto site = std::make_unique<HostedControl>(progIdOrClassId, &window, Ambient{true, QStringLiteral("Captura")});
        auto* control = qobject_cast<captura::wndCaptura*>(site->widget());
        // EXPECT, not ASSERT, because an ASSERT cannot be used in a function that returns a value;
        // a failed cast still returns the site.
        EXPECT_NE(control, nullptr);
        if (control)
            control->setDesktop(&desktop);
        return site;
    }

    TemporaryRegistry registry;
    // Sites are locals of each test body and die before the fixture members, so this desktop
    // outlives every control pointed at it.
    FakeDesktop desktop;
    QWidget window;
};

template <class F>
Error errorOf(F&& f)
{
    try {
        f();
    } catch (const Error& e) {
        return e;
    }
    return Error(S_OK, QString());
}

TEST_F(CapturaHosting, RegistersItsClassWithItsOwnLibraryAndIsCreatedByProgIdOrClassId)
{
    const auto record = Registry::find(QStringLiteral("captura.wndcaptura"));
    ASSERT_TRUE(record);
    EXPECT_EQ(record->classId, QUuid::fromString(QLatin1String(id::kClsId)));
    EXPECT_EQ(record->progId, QLatin1String(id::kProgId));
    EXPECT_EQ(record->name, "wndCaptura");
    EXPECT_TRUE(record->control);
    EXPECT_EQ(record->library, QFileInfo(findComponentLibrary("captura")).canonicalFilePath());

    const ComponentLibrary& library = ComponentLibrary::load(record->library);
    {
        const auto byProgId = place();
        const auto byClassId = place(QLatin1String(id::kClsId));
        EXPECT_EQ(byProgId->widget()->parentWidget(), &window);
        EXPECT_EQ(byClassId->widget()->metaObject(), &captura::wndCaptura::staticMetaObject);
        EXPECT_EQ(library.DllCanUnloadNow(), S_FALSE);
    }
    EXPECT_EQ(library.DllCanUnloadNow(), S_OK);
    EXPECT_TRUE(window.findChildren<QWidget*>().isEmpty()); // the sites took their controls along

    unregisterLibrary(record->library);
    // With the library unregistered, placing by ProgID must throw CO_E_CLASSSTRING, which errorOf
    // catches.
    EXPECT_EQ(errorOf([this] { place(); }).code(), CO_E_CLASSSTRING);
}

TEST_F(CapturaHosting, MembersAnswerToTheirIdentifiersAndNames)
{
    const auto site = place();
    const Dispatch& d = site->object();
    // Area appears twice, as getter and setter with one identifier; each entry must resolve by its
    // exact name and in lowercase, and must answer the call its kind allows.
    for (const id::Member& m : id::kMembers) {
        SCOPED_TRACE(m.name);
        EXPECT_EQ(d.idOfName(QLatin1String(m.name)), m.dispid);
        EXPECT_EQ(d.idOfName(QString::fromLatin1(m.name).toLower()), m.dispid);
        switch (m.kind) {
        case id::MemberKind::PropertyGet: EXPECT_NO_THROW(d.get(m.dispid)); break;
        case id::MemberKind::PropertyPut: EXPECT_NO_THROW(d.put(m.dispid, 1)); break;
        case id::MemberKind::Method: EXPECT_NO_THROW(d.call(m.dispid)); break;
        }
    }
    // Imagen is read-only; Captura is a method; nothing of QWidget is a member.
    EXPECT_EQ(errorOf([&] { d.put(id::kDispidImagen, QImage()); }).code(), DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(errorOf([&] { d.put(id::kDispidCaptura, 1); }).code(), DISP_E_MEMBERNOTFOUND);
    for (const char* name : {"close", "deleteLater", "setDesktop", "InitProperties"})
        EXPECT_EQ(errorOf([&] { d.idOfName(QLatin1String(name)); }).code(), DISP_E_UNKNOWNNAME) << name;
}

TEST_F(CapturaHosting, AreaThenCapturaThenImagenByIdentifier)
{
    const auto site = place();
    const Dispatch& d = site->object();
    EXPECT_EQ(d.get(id::kDispidArea).toInt(), 0);

    // Each area is paired with the rectangle it should be read from, here the fake's default
    // screen, frame and client rectangles.
    const std::pair<qint32, QRect> cases[] = {
        {captura::Pantalla, desktop.screen},
        {captura::Ventana, desktop.window->frame},
        {captura::Interior, desktop.window->client},
    };
    for (const auto& [area, rect] : cases) {
        SCOPED_TRACE(area);
        d.put(id::kDispidArea, area);
        EXPECT_EQ(d.get(id::kDispidArea).toInt(), area);
        EXPECT_EQ(d.call(id::kDispidCaptura), QVariant());
        const QVariant picture = d.get(id::kDispidImagen);
        ASSERT_EQ(picture.metaType(), QMetaType::fromType<QImage>());
        // Every fake pixel encodes its screen position, so equality with pixelsOf(rect) proves
        // which rectangle was grabbed, not just its size.
        EXPECT_EQ(picture.value<QImage>(), FakeDesktop::pixelsOf(rect));
    }

    // The default member is Area, and by name as well; any 32-bit value is kept.
    d.put(DISPID_VALUE, 7);
    EXPECT_EQ(d.get(QStringLiteral("area")).toInt(), 7);
    d.call(QStringLiteral("Captura"));
    EXPECT_TRUE(d.get(QStringLiteral("Imagen")).value<QImage>().size().isNull());
    // 3e10 is beyond the qint32 maximum of 2147483647, so the put fails with DISP_E_OVERFLOW and
    // Area keeps 7.
    QVariantList tooBig{3e10};
    EXPECT_EQ(errorOf([&] { d.invoke(id::kDispidArea, DISPATCH_PROPERTYPUT, tooBig); }).code(), DISP_E_OVERFLOW);
    EXPECT_EQ(d.get(id::kDispidArea).toInt(), 7);
}

TEST_F(CapturaHosting, AFailedCaptureIsAnAutomationErrorWithItsMessage)
{
    const auto site = place();
    const Dispatch& d = site->object();
    d.put(id::kDispidArea, captura::Interior);
    d.call(id::kDispidCaptura);
    const QImage previous = d.get(id::kDispidImagen).value<QImage>();

    desktop.refusal = QStringLiteral("La sesión gráfica es Wayland: no se pueden leer otras ventanas.");
    const Error refused = errorOf([&] { d.call(id::kDispidCaptura); });
    EXPECT_EQ(refused.code(), DISP_E_EXCEPTION);
    EXPECT_EQ(refused.message(), desktop.refusal);
    // A refused capture leaves the last good picture in place.
    EXPECT_EQ(d.get(id::kDispidImagen).value<QImage>(), previous);

    desktop.refusal.clear();
    // The frame starts 5 below the int maximum and is 10 wide, so its right end would pass the int
    // range; the capture must fail with DISP_E_OVERFLOW.
    desktop.window = capture::WindowRects{QRect(std::numeric_limits<int>::max() - 5, 0, 10, 10), QRect()};
    d.put(id::kDispidArea, captura::Ventana);
    const Error overflow = errorOf([&] { d.call(id::kDispidCaptura); });
    EXPECT_EQ(overflow.code(), DISP_E_OVERFLOW);
    EXPECT_EQ(overflow.message(), "Desbordamiento");
}

TEST_F(CapturaHosting, AreaPersistsUnderItsNameAndZeroIsLeftOut)
{
    PropertyBag saved;
    {
        const auto site = place();
        site->InitNew();
        EXPECT_TRUE(site->Save().isEmpty()); // a fresh control stores nothing

        QStringList changed;
        site->onPropertyChanged([&](const QString& name) { changed << name; });
        site->object().put(id::kDispidArea, captura::Pantalla);
        EXPECT_TRUE(changed.isEmpty()); // Area notifies nothing
        saved = site->Save();
        EXPECT_EQ(saved.names(), QStringList{"Area"});
        // Pantalla is stored as its value 2, under the name Area only.
        EXPECT_EQ(saved.value("Area").toInt(), 2);

        site->object().put(id::kDispidArea, 0);
        EXPECT_TRUE(site->Save().isEmpty());
    }

    // Loading sets Area from the stored value converted to 32 bits, or 0 when none is stored.
    const auto site = place();
    // Area is set to 5 first, so the expected 2 can only come from the bag after its round trip
    // through JSON.
    site->object().put(id::kDispidArea, 5);
    site->Load(PropertyBag::fromJson(saved.toJson()));
    EXPECT_EQ(site->object().get(id::kDispidArea).toInt(), 2);

    // A missing value gives 0; 2.0, the string "1" and 2.5 give 2, 1 and 2; 3e10 does not fit in
    // 32 bits and yields 0, not an error.
    const std::pair<QVariant, qint32> stored[] = {
        {QVariant(), 0},    {QVariant(1), 1},   {QVariant(2.0), 2},  {QVariant(QStringLiteral("1")), 1},
        {QVariant(-1), -1}, {QVariant(2.5), 2}, {QVariant(3e10), 0},
    };
    for (const auto& [value, area] : stored) {
        SCOPED_TRACE(value.toString().toStdString());
        PropertyBag bag;
        if (value.isValid())
            bag.WriteProperty(QStringLiteral("Area"), value);
        // Area is reset to 9 before each load, so every expected value, the zeros included, must
        // come from Load.
        site->object().put(id::kDispidArea, 9);
        site->Load(bag);
        EXPECT_EQ(site->object().get(id::kDispidArea).toInt(), area);
    }
}

TEST_F(CapturaHosting, StaysThreeHundredEightyFourTwipsSquare)
{
    const auto site = place();
    const QSize fixed = forms::twipsToPixels(id::kSizeTwips, id::kSizeTwips);
    EXPECT_EQ(site->widget()->size(), fixed);
    for (const QSize twips : {QSize(4000, 200), QSize(15, 15), QSize(384, 4800), QSize(0, 0)}) {
        site->Move(528, 2352, twips.width(), twips.height());
        EXPECT_EQ(site->widget()->size(), fixed) << twips.width() << "x" << twips.height();
    }
    site->widget()->resize(100, 7);
    EXPECT_EQ(site->widget()->size(), fixed);
    EXPECT_EQ(site->widget()->pos(), forms::twipsRect(528, 2352, 0, 0).topLeft()); // the place follows the host
}

} // namespace
