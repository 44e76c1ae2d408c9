// Printora as a client that binds late reaches it: created through the component registry
// by its programmatic id, every member called by dispatch identifier or by name.
#include "print_fixture.h"

#include "platform/automation/component_library.h"
#include "platform/automation/creation.h"
#include "platform/automation/dispatch.h"
#include "platform/automation/errors.h"
#include "platform/automation/library_policy.h"
#include "platform/automation/registry.h"
#include "platform/print/picture_surface.h"
#include "printora/dispatch_ids.h"
#include "printora/drawing_surface.h"
#include "printora/frm_status.h"
#include "printora/identity.h"

#include <QFileInfo>
#include <QRectF>

using namespace printora;
using namespace printora_test;
using automation::Dispatch;

namespace {

// Runs f and turns an automation::Error into its code, so a test can compare the outcome of a call
// that is meant to fail. A call that returns normally gives S_OK, and any other exception passes
// through.
template <class F>
automation::HResult codeOf(F&& f)
{
    try {
        f();
    } catch (const automation::Error& e) {
        return e.code();
    }
    return automation::S_OK;
}

// Builds count body lines, each a pupil label, a tab and a mark, ended by a carriage return. The
// mark is i % 20, so pupil 20 gets 0 and pupil 21 gets 1.
QString rows(int count)
{
    QString body;
    for (int i = 1; i <= count; ++i)
        body += QStringLiteral("Pupil number %1 of the class\t%2\r").arg(i).arg(i % 20);
    return body;
}

// A document with every kind of member filled: fonts, rules, margins, a body over several
// pages with a line that wraps.
struct SectionValues {
    QString fontName;
    bool bold;
    bool italic;
    QString fontSize;
    QString text;
    // Widths of the rules above and below the section, set through its Border's Top and Bottom.
    qint32 ruleAbove;
    qint32 ruleBelow;
};

// The header mixes a bare \r with \r\n endings and carries tabs, so every fill must pass the text
// through unchanged, line ends included.
const SectionValues kHeader{QStringLiteral("Times New Roman"),
                            true,
                            true,
                            QStringLiteral("16"),
                            QStringLiteral("Class 3B\rExam\t2\r\nAverage\t12,5\r\n"),
                            0,
                            2};
const SectionValues kFooter{QStringLiteral("Times New Roman"), true, true, QStringLiteral("12"),
                            QStringLiteral("Grade sheet\r\n"), 2,    0};
// Seventy rows, then a 300-character line with no break that has to wrap, then a last line with no
// carriage return. The print test requires all this to fill at least three pages.
const SectionValues kBody{QStringLiteral("Times New Roman"),
                          false,
                          false,
                          QStringLiteral("16"),
                          rows(70) + QString(300, u'w') + QStringLiteral("\rlast"),
                          0,
                          0};
constexpr qint32 kMargins[] = {600, 700, 800, 500}; // top, bottom, left, right

// Fills the document through the C++ members. Its print is the reference that the late-bound fills
// must match. ShowStatus is switched off so the status window never loads.
void fillEarly(Connect& doc)
{
    const auto fill = [](Section& s, const SectionValues& v) {
        s.setFontName(v.fontName);
        s.setFontBold(v.bold);
        s.setFontItalic(v.italic);
        s.setFontSize(v.fontSize);
        // Uses Section::operator=(QString), the default-member assignment, to set the text.
        s = v.text;
        s.Border()->setTop(v.ruleAbove);
        s.Border()->setBottom(v.ruleBelow);
    };
    fill(*doc.Header(), kHeader);
    fill(*doc.Footer(), kFooter);
    fill(*doc.Body(), kBody);
    doc.Page()->setTopMargin(kMargins[0]);
    doc.Page()->setBottomMargin(kMargins[1]);
    doc.Page()->setLeftMargin(kMargins[2]);
    doc.Page()->setRightMargin(kMargins[3]);
    doc.setShowStatus(false);
}

// Fills the same values as fillEarly, but reaches each member by its published dispatch
// identifier. The text goes through DISPID_VALUE instead of the Text identifier.
void fillById(const Dispatch& doc)
{
    namespace id = dispid;
    const auto fill = [](const Dispatch& s, const SectionValues& v) {
        s.put(id::Section::FontName, v.fontName);
        s.put(id::Section::FontBold, v.bold);
        s.put(id::Section::FontItalic, v.italic);
        // Sent as the integer 16. The later print comparison passes only if it is stored as the
        // same "16" that the early fill sets.
        s.put(id::Section::FontSize, v.fontSize.toInt()); // a number is taken as its text
        s.put(automation::DISPID_VALUE, v.text);
        // The Border is read as an object and wrapped in a new Dispatch. Its rule widths are then
        // put on that object, because the section offers no way to replace the Border.
        const Dispatch border(s.get(id::Section::Border));
        border.put(id::Border::Top, v.ruleAbove);
        border.put(id::Border::Bottom, v.ruleBelow);
    };
    fill(Dispatch(doc.get(id::Connect::Header)), kHeader);
    fill(Dispatch(doc.get(id::Connect::Footer)), kFooter);
    fill(Dispatch(doc.get(id::Connect::Body)), kBody);
    const Dispatch page(doc.get(id::Connect::Page));
    page.put(id::Page::TopMargin, kMargins[0]);
    page.put(id::Page::BottomMargin, kMargins[1]);
    page.put(id::Page::LeftMargin, kMargins[2]);
    page.put(id::Page::RightMargin, kMargins[3]);
    doc.put(id::Connect::ShowStatus, false);
}

// As the grade sheets do it, with names in any case and the body built a line at a time.
void fillByName(const Dispatch& doc)
{
    // Text is cleared first. Then each piece from splitting on \r is appended by reading Text and
    // putting it back, with the \r restored on every piece but the last. For example, "a\rb" is
    // rebuilt as "a\r" and then "a\rb". Names arrive in mixed case, so lookup by name must ignore
    // case.
    const auto fill = [](const Dispatch& s, const SectionValues& v) {
        s.put(QStringLiteral("fontname"), v.fontName);
        s.put(QStringLiteral("FontBold"), v.bold);
        s.put(QStringLiteral("FONTITALIC"), v.italic);
        s.put(QStringLiteral("FontSize"), v.fontSize);
        s.put(QStringLiteral("Text"), QString());
        // Splitting the header's "Exam\t2\r\nAverage" leaves the \n at the start of the next
        // piece. Rejoining with \r therefore restores the \r\n exactly.
        const QStringList lines = v.text.split(u'\r');
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const QString end = i + 1 < lines.size() ? QStringLiteral("\r") : QString();
            s.put(QStringLiteral("Text"), s.get(QStringLiteral("text")).toString() + lines[i] + end);
        }
        const Dispatch border(s.get(QStringLiteral("Border")));
        border.put(QStringLiteral("Top"), v.ruleAbove);
        border.put(QStringLiteral("bottom"), v.ruleBelow);
    };
    fill(Dispatch(doc.get(QStringLiteral("Header"))), kHeader);
    fill(Dispatch(doc.get(QStringLiteral("Footer"))), kFooter);
    fill(Dispatch(doc.get(QStringLiteral("body"))), kBody);
    const Dispatch page(doc.get(QStringLiteral("Page")));
    page.put(QStringLiteral("TopMargin"), kMargins[0]);
    page.put(QStringLiteral("BottomMargin"), kMargins[1]);
    page.put(QStringLiteral("LeftMargin"), kMargins[2]);
    page.put(QStringLiteral("rightmargin"), kMargins[3]);
    doc.put(QStringLiteral("ShowStatus"), false);
}

// Compares two recordings page by page: whether the document was ended, the page count, each
// page's orientation, every text with its position and font, and every line with its ends, kind,
// width and colour. A size mismatch stops the whole comparison before any index runs past the
// shorter list, because ASSERT returns from the function.
void expectSamePrint(const print::RecordedDocument& got, const print::RecordedDocument& want)
{
    EXPECT_EQ(got.ended, want.ended);
    ASSERT_EQ(got.pages.size(), want.pages.size());
    for (std::size_t p = 0; p < want.pages.size(); ++p) {
        SCOPED_TRACE(testing::Message() << "page " << p + 1);
        const auto& g = got.pages[p];
        const auto& w = want.pages[p];
        EXPECT_EQ(g.orientation, w.orientation);
        ASSERT_EQ(g.texts.size(), w.texts.size());
        for (std::size_t i = 0; i < w.texts.size(); ++i) {
            EXPECT_EQ(g.texts[i].text, w.texts[i].text);
            EXPECT_EQ(g.texts[i].x, w.texts[i].x);
            EXPECT_EQ(g.texts[i].y, w.texts[i].y);
            EXPECT_TRUE(g.texts[i].font == w.texts[i].font) << g.texts[i].text.toStdString();
        }
        ASSERT_EQ(g.lines.size(), w.lines.size());
        for (std::size_t i = 0; i < w.lines.size(); ++i) {
            const auto& a = g.lines[i];
            const auto& b = w.lines[i];
            EXPECT_EQ(a.kind, b.kind);
            // Both ends are compared together as one QRectF, which Qt compares approximately
            // rather than bit for bit. The ends must still come in the same order.
            EXPECT_EQ(QRectF(QPointF(a.x1, a.y1), QPointF(a.x2, a.y2)),
                      QRectF(QPointF(b.x1, b.y1), QPointF(b.x2, b.y2)));
            EXPECT_EQ(a.drawWidth, b.drawWidth);
            EXPECT_EQ(a.color, b.color);
        }
    }
}

// A fresh registry in which Printora registers itself, as a client finds it on first start.
class LateBoundTest : public ::testing::Test {
protected:
    // Registers the library under the Connect programmatic id in the temporary registry, then
    // creates the document by that id, as a late-binding client would. The fixture keeps both the
    // Dispatch and the Connect behind it, so a test can cross-check the two paths.
    void SetUp() override
    {
        automation::ensureRegistered(QString::fromLatin1(kConnectProgId), QStringLiteral("printora"));
        doc = automation::createObject(QString::fromLatin1(kConnectProgId));
        ASSERT_TRUE(doc);
        connect = doc.as<Connect>();
        ASSERT_TRUE(connect);
        // Set before any print. printedEarly gives its own document this same clock, so both
        // prints wait on one clock whose onEvents hook a test may set.
        connect->setWaitClock(clock);
    }

    // What the early-bound path prints of the same document.
    print::RecordedDocument printedEarly()
    {
        // A separate early-bound document, filled with fillEarly and printed to a
        // RecordingSurface. Only its first document is returned, since one StartPrint records one.
        Connect early;
        early.setWaitClock(clock);
        fillEarly(early);
        auto rec = std::make_shared<print::RecordingSurface>();
        early.StartPrint(rec);
        return rec->recording().documents().at(0);
    }

    // Declared first, so by C++ member order the registry is built before the document and
    // destroyed after it.
    automation::TemporaryRegistry registry;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    Dispatch doc;
    Connect* connect = nullptr;
};

} // namespace

TEST_F(LateBoundTest, RegistersOnlyConnectWithItsIdentityAndLibrary)
{
    // The textual class id parses to the same QUuid as the constant, so both forms name one class.
    EXPECT_EQ(QUuid::fromString(QLatin1String(kConnectClassIdText)), kConnectClassId);
    const auto classes = automation::Registry::classes();
    ASSERT_EQ(classes.size(), 1);
    const automation::ClassRecord& record = classes.first();
    EXPECT_EQ(record.classId, kConnectClassId);
    EXPECT_EQ(record.progId, QStringLiteral("Printora.Connect"));
    EXPECT_EQ(record.name, QStringLiteral("Connect"));
    EXPECT_FALSE(record.control);
    // canonicalFilePath resolves links and relative parts, so the registered library path can be
    // compared as plain text.
    EXPECT_EQ(record.library,
              QFileInfo(automation::findComponentLibrary(QStringLiteral("printora"))).canonicalFilePath());

    // By class id as well; the data classes are handed out, never created.
    EXPECT_TRUE(automation::createObject(kConnectClassId.toString()).as<Connect>());
    // Section, Page and Border have class ids but no registration, so creating them by id fails
    // with REGDB_E_CLASSNOTREG. An unknown programmatic id fails earlier, with CO_E_CLASSSTRING.
    for (const QUuid& id : {kSectionClassId, kPageClassId, kBorderClassId})
        EXPECT_EQ(codeOf([&] { automation::createObject(id.toString()); }), automation::REGDB_E_CLASSNOTREG);
    EXPECT_EQ(codeOf([] { automation::createObject(QStringLiteral("Printora.Section")); }),
              automation::CO_E_CLASSSTRING);

    // The library cannot go while a document lives; unregistering removes the class.
    const auto& library = automation::ComponentLibrary::load(record.library);
    // S_FALSE means the library reports that it is still in use, because the fixture's doc holds a
    // live Connect.
    EXPECT_EQ(library.DllCanUnloadNow(), automation::S_FALSE);
    automation::unregisterLibrary(record.library);
    EXPECT_FALSE(automation::Registry::find(QStringLiteral("Printora.Connect")));
}

// Checks that each published name maps to its dispatch identifier on the object that owns it. It
// then checks that members with only a getter or only a setter reject the missing direction with
// DISP_E_MEMBERNOTFOUND.
TEST_F(LateBoundTest, EveryMemberHasItsPublishedIdentifier)
{
    // Body, Page and Border are fetched first, so each case can point at the object whose names it
    // looks up.
    const Dispatch body(doc.get(dispid::Connect::Body));
    const Dispatch page(doc.get(dispid::Connect::Page));
    const Dispatch border(body.get(dispid::Section::Border));
    struct Case {
        const Dispatch* object;
        const char* name;
        automation::DispId id;
    };
    const Case cases[] = {
        {&doc, "Body", dispid::Connect::Body},
        {&doc, "Header", dispid::Connect::Header},
        {&doc, "Footer", dispid::Connect::Footer},
        {&doc, "Page", dispid::Connect::Page},
        {&doc, "StartPrint", dispid::Connect::StartPrint},
        {&doc, "Destination", dispid::Connect::Destination},
        {&doc, "StopPrint", dispid::Connect::StopPrint},
        {&doc, "AutoNewPage", dispid::Connect::AutoNewPage},
        {&doc, "ShowStatus", dispid::Connect::ShowStatus},
        {&doc, "Pause", dispid::Connect::Pause},
        {&body, "FontName", dispid::Section::FontName},
        {&body, "FontBold", dispid::Section::FontBold},
        {&body, "FontItalic", dispid::Section::FontItalic},
        {&body, "FontSize", dispid::Section::FontSize},
        {&body, "Text", dispid::Section::Text},
        {&body, "Border", dispid::Section::Border},
        {&page, "TopMargin", dispid::Page::TopMargin},
        {&page, "BottomMargin", dispid::Page::BottomMargin},
        {&page, "LeftMargin", dispid::Page::LeftMargin},
        {&page, "RightMargin", dispid::Page::RightMargin},
        {&page, "PageNumbers", dispid::Page::PageNumbers},
        {&page, "Number", dispid::Page::Number},
        {&page, "Orientation", dispid::Page::Orientation},
        {&border, "Top", dispid::Border::Top},
        {&border, "Bottom", dispid::Border::Bottom},
        {&border, "Left", dispid::Border::Left},
        {&border, "Right", dispid::Border::Right},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.object->idOfName(QLatin1String(c.name)), c.id);
    }
    // Text carries DISPID_VALUE, which makes it the default member a client reaches without naming
    // one.
    EXPECT_EQ(automation::DISPID_VALUE, dispid::Section::Text);
    // The section's internal position is not published.
    EXPECT_EQ(codeOf([&] { body.get(0x68030001); }), automation::DISP_E_MEMBERNOTFOUND);

    // The four switches of Connect can be set but not read; its parts can be read but not set.
    for (automation::DispId id : {dispid::Connect::StopPrint, dispid::Connect::AutoNewPage, dispid::Connect::ShowStatus,
                                  dispid::Connect::Pause})
        EXPECT_EQ(codeOf([&] { doc.get(id); }), automation::DISP_E_MEMBERNOTFOUND);
    // putRef is tried with the body itself as the value. The failure comes from the member having
    // no setter, not from the object passed.
    for (automation::DispId id :
         {dispid::Connect::Body, dispid::Connect::Header, dispid::Connect::Footer, dispid::Connect::Page})
        EXPECT_EQ(codeOf([&] { doc.putRef(id, body.object()); }), automation::DISP_E_MEMBERNOTFOUND);
    EXPECT_EQ(codeOf([&] { body.putRef(dispid::Section::Border, border.object()); }),
              automation::DISP_E_MEMBERNOTFOUND);
}

// Checks that the initial values read through dispatch equal those of the C++ model. It also
// checks that puts made through dispatch land in the same stored values the early-bound getters
// return.
TEST_F(LateBoundTest, StartValuesAndStoredValuesReadTheSameAsEarlyBound)
{
    for (automation::DispId part : {dispid::Connect::Body, dispid::Connect::Header, dispid::Connect::Footer}) {
        const Dispatch section(doc.get(part));
        EXPECT_EQ(section.get(dispid::Section::FontName).toString(), QStringLiteral("Ariel"));
        EXPECT_EQ(section.get(dispid::Section::FontBold), QVariant(false));
        EXPECT_EQ(section.get(dispid::Section::FontItalic), QVariant(false));
        EXPECT_EQ(section.get(dispid::Section::FontSize), QVariant(QStringLiteral("10")));
        EXPECT_EQ(section.get(automation::DISPID_VALUE), QVariant(QString()));
        const Dispatch border(section.get(dispid::Section::Border));
        for (automation::DispId id :
             {dispid::Border::Top, dispid::Border::Bottom, dispid::Border::Left, dispid::Border::Right})
            EXPECT_EQ(border.get(id).toInt(), 0);
    }
    const Dispatch page(doc.get(dispid::Connect::Page));
    for (automation::DispId id :
         {dispid::Page::TopMargin, dispid::Page::BottomMargin, dispid::Page::LeftMargin, dispid::Page::RightMargin})
        EXPECT_EQ(page.get(id).toInt(), 567);
    // Read by dispatch, PageNumbers gives the raw stored -1, not the bool that the early-bound
    // PageNumbers returns.
    EXPECT_EQ(page.get(dispid::Page::PageNumbers).toInt(), -1);
    EXPECT_EQ(page.get(dispid::Page::Number).toInt(), 0);
    EXPECT_EQ(page.get(dispid::Page::Orientation).toInt(), int(PaginexPortrait));
    // No destination has been given yet, so the property yields a null object.
    EXPECT_EQ(doc.get(dispid::Connect::Destination).value<QObject*>(), nullptr);

    // Values go in unchecked and are what the early-bound members see.
    const Dispatch body(doc.get(QStringLiteral("Body")));
    body.put(automation::DISPID_VALUE, QStringLiteral("first\r"));
    body.put(dispid::Section::FontSize, QStringLiteral("big"));
    // -40 and 7 are out of range but are stored without complaint, and the C++ getters see them
    // unchanged.
    page.put(dispid::Page::LeftMargin, -40);
    page.put(dispid::Page::Orientation, 7);
    EXPECT_EQ(connect->Body()->Text(), QStringLiteral("first\r"));
    EXPECT_EQ(connect->Body()->FontSize(), QStringLiteral("big"));
    EXPECT_EQ(connect->Page()->LeftMargin(), -40);
    EXPECT_EQ(connect->Page()->Orientation(), 7);

    // Border is one object however it is reached.
    const Dispatch border(body.get(dispid::Section::Border));
    // Reading Border by identifier and by name gives the same object, and a put through it shows
    // up on the C++ section's Border.
    EXPECT_EQ(border.object(), Dispatch(body.get(QStringLiteral("Border"))).object());
    border.put(dispid::Border::Bottom, 3);
    EXPECT_EQ(connect->Body()->Border()->Bottom(), 3);
}

// Prints one document three ways and compares them. First comes the early-bound reference. Then a
// fill by identifier with the destination passed to StartPrint. Last, a fresh document filled by
// name, with the destination set by reference before StartPrint is called with no argument.
TEST_F(LateBoundTest, DocumentFilledByIdentifierOrByNamePrintsAsEarlyBound)
{
    const print::RecordedDocument want = printedEarly();
    // At least three pages and an ended document ensure the reference crosses page breaks before
    // the comparison can mean anything.
    ASSERT_GE(want.pages.size(), 3u);
    ASSERT_TRUE(want.ended);

    {
        SCOPED_TRACE("by identifier");
        fillById(doc);
        auto rec = std::make_shared<print::RecordingSurface>();
        // DrawingSurface wraps the recording surface in a QObject that a dispatch call can carry,
        // and Dispatch::toVariant packs its pointer.
        DrawingSurface target(rec);
        doc.call(dispid::Connect::StartPrint, {Dispatch::toVariant(&target)});
        ASSERT_EQ(rec->recording().documents().size(), 1u);
        expectSamePrint(rec->recording().documents().front(), want);
        // The object passed to StartPrint stays as Destination afterwards, and Page.Number is left
        // at the number of pages printed.
        EXPECT_EQ(doc.get(dispid::Connect::Destination).value<QObject*>(), &target);
        EXPECT_EQ(Dispatch(doc.get(dispid::Connect::Page)).get(dispid::Page::Number).toInt(), int(want.pages.size()));
    }
    {
        SCOPED_TRACE("by name");
        // The lowercase programmatic id still finds the class, so creation by that id ignores
        // case.
        const Dispatch other = automation::createObject(QStringLiteral("printora.connect"));
        fillByName(other);
        auto rec = std::make_shared<print::RecordingSurface>();
        DrawingSurface target(rec);
        other.putRef(QStringLiteral("Destination"), &target);
        other.call(QStringLiteral("startprint"));
        ASSERT_EQ(rec->recording().documents().size(), 1u);
        expectSamePrint(rec->recording().documents().front(), want);
    }
    // Both fills turned ShowStatus off, so neither print loaded the status window.
    EXPECT_FALSE(frmStatus::loaded());
}

// Prints an empty body once for each stored PageNumbers value. Only -1, as bool true, the integer
// -1 or the string "-1", gives the "Page 1" text. The values 1, -2 and false do not.
TEST_F(LateBoundTest, PageNumbersIsOnOnlyForTrueItself)
{
    const Dispatch page(doc.get(dispid::Connect::Page));
    doc.put(dispid::Connect::ShowStatus, false);
    struct Case {
        QVariant value;
        bool numbered;
    };
    const Case cases[] = {
        {true, true}, {-1, true}, {false, false}, {1, false}, {-2, false}, {QStringLiteral("-1"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.toString().toStdString());
        page.put(dispid::Page::PageNumbers, c.value);
        auto rec = std::make_shared<print::RecordingSurface>();
        DrawingSurface target(rec);
        doc.call(dispid::Connect::StartPrint, {Dispatch::toVariant(&target)});
        EXPECT_EQ(rec->recording().documents().at(0).textLines(),
                  QStringList{c.numbered ? QStringLiteral("Page 1") : QString()});
    }
    page.put(QStringLiteral("PageNumbers"), 1);
    // Whatever it does to printing, a put of 1 reads back as 1.
    EXPECT_EQ(page.get(QStringLiteral("PageNumbers")).toInt(), 1); // kept as it came
}

// With AutoNewPage off, each page break raises NewPage with the number of the page just finished,
// and the print waits until the host clears Pause. The handler here clears it at once.
TEST_F(LateBoundTest, NewPageReachesTheHostWithThePageJustFinished)
{
    fillById(doc);
    doc.put(dispid::Connect::AutoNewPage, false);
    std::vector<int> pages;
    doc.onEvent(QStringLiteral("NewPage"), [&](QVariantList& args) {
        ASSERT_EQ(args.size(), 1);
        pages.push_back(args[0].toInt());
        // Clearing Pause inside the handler lets the print go on without entering the wait loop.
        // eventRuns staying at 0 below confirms that the clock's hook never ran.
        doc.put(dispid::Connect::Pause, false); // lets the print go on
    });
    std::vector<automation::DispId> ids;
    doc.advise([&](automation::DispId id, const QString& name, QVariantList&) {
        EXPECT_EQ(name, QStringLiteral("NewPage"));
        ids.push_back(id);
    });
    // Should the pause never be released, cancel instead of waiting for ever.
    clock->onEvents = [&] { doc.put(dispid::Connect::StopPrint, false); };

    auto rec = std::make_shared<print::RecordingSurface>();
    DrawingSurface target(rec);
    doc.call(QStringLiteral("StartPrint"), {Dispatch::toVariant(&target)});

    const auto& printed = rec->recording().documents().at(0);
    EXPECT_TRUE(printed.ended);
    ASSERT_GE(printed.pages.size(), 3u);
    // For n pages, NewPage fires after pages 1 to n-1 and not after the last. For example, three
    // pages give {1, 2}.
    std::vector<int> expected;
    for (std::size_t n = 1; n < printed.pages.size(); ++n)
        expected.push_back(int(n));
    EXPECT_EQ(pages, expected);
    // The advise sink receives the same events by identifier and name, one for each NewPage the
    // handler saw.
    EXPECT_EQ(ids, std::vector<automation::DispId>(expected.size(), dispid::ConnectEvents::NewPage));
    EXPECT_EQ(clock->eventRuns, 0);
}

// Tries each kind of destination a host can pass: a picture, an object set by reference, an empty
// optional argument, a surface set through the C++ members, an object with no surface, and null.
TEST_F(LateBoundTest, DestinationsAHostCanPass)
{
    doc.put(dispid::Connect::ShowStatus, false);
    Dispatch(doc.get(dispid::Connect::Body)).put(automation::DISPID_VALUE, QStringLiteral("one\rtwo\r"));

    // A picture: drawn on, and kept as Destination.
    auto picture = std::make_shared<print::PictureSurface>(QSize(600, 800));
    // The blank image is copied before printing, so any drawing shows as a difference.
    const QImage blank = picture->image();
    DrawingSurface pictureTarget(picture);
    doc.call(dispid::Connect::StartPrint, {Dispatch::toVariant(&pictureTarget)});
    EXPECT_NE(picture->image(), blank);
    EXPECT_EQ(doc.get(dispid::Connect::Destination).value<QObject*>(), &pictureTarget);
    // The early-bound Destination gives the surface inside the wrapper, not the wrapper object
    // itself.
    EXPECT_EQ(connect->Destination(), picture);

    // Set by reference, then StartPrint without an argument.
    auto rec = std::make_shared<print::RecordingSurface>();
    DrawingSurface recTarget(rec);
    doc.putRef(dispid::Connect::Destination, &recTarget);
    doc.call(dispid::Connect::StartPrint);
    ASSERT_EQ(rec->recording().documents().size(), 1u);
    EXPECT_EQ(rec->recording().documents()[0].textLines(),
              (QStringList{QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("Page 1")}));

    // Empty for the optional argument: the Destination set.
    doc.call(dispid::Connect::StartPrint, {QVariant()});
    EXPECT_EQ(rec->recording().documents().size(), 2u);

    // Set through the early-bound members, read as an object that prints on the same surface.
    auto other = std::make_shared<print::RecordingSurface>();
    // A bare surface set through setDestination comes back over dispatch as a DrawingSurface
    // wrapping that surface. Two reads give the same wrapper object.
    connect->setDestination(other);
    const Dispatch destination(doc.get(dispid::Connect::Destination));
    ASSERT_TRUE(destination.as<DrawingSurface>());
    EXPECT_EQ(destination.as<DrawingSurface>()->surface(), other);
    EXPECT_EQ(doc.get(dispid::Connect::Destination).value<QObject*>(), destination.object());

    // An object with nothing to draw on becomes Destination and fails quietly, now and later.
    QObject stranger;
    // StartPrint still returns S_OK with an object that has nothing to draw on. The object is kept
    // as Destination, while the early-bound surface becomes empty.
    EXPECT_EQ(codeOf([&] { doc.call(dispid::Connect::StartPrint, {Dispatch::toVariant(&stranger)}); }),
              automation::S_OK);
    EXPECT_EQ(doc.get(dispid::Connect::Destination).value<QObject*>(), &stranger);
    EXPECT_FALSE(connect->Destination());
    EXPECT_EQ(codeOf([&] { doc.call(dispid::Connect::StartPrint); }), automation::S_OK);
    // The surface set before receives nothing, even from the later StartPrint without an argument,
    // because the stranger replaced it as Destination.
    EXPECT_TRUE(other->recording().documents().empty());
    EXPECT_FALSE(frmStatus::loaded());

    // Nothing clears it.
    doc.putRef(dispid::Connect::Destination, nullptr);
    // After the null put, the dispatch property and the early-bound surface both read as empty.
    EXPECT_EQ(doc.get(dispid::Connect::Destination).value<QObject*>(), nullptr);
    EXPECT_FALSE(connect->Destination());
}
