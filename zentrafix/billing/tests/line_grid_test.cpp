#include "zentrafix/testing/fixture.h"

#include "zentrafix/billing/editor_profile.h"
#include "zentrafix/billing/line_grid.h"

#include "platform/runtime/currency.h"

#include <QCoreApplication>

using namespace zentrafix_test;

namespace {

using LineGridModelTest = ZentrafixTest;

} // namespace

TEST_F(LineGridModelTest, ARefusedCellIsReportedForTheWindowNotShown)
{
    const zentrafix::EditorProfile& profile = zentrafix::editorProfile(zentrafix::EditorKind::Invoice);
    zentrafix::LineGridModel model(profile, nullptr);
    QStringList reported;
    QObject::connect(&model, &zentrafix::LineGridModel::refused, [&reported](const QString& m) { reported << m; });
    model.open(4242); // a key without lines
    model.setAddingRows(true);
    ASSERT_EQ(model.rowCount(), 1);

    EXPECT_FALSE(model.setData(model.index(0, profile.columnOf("CANTIDAD")), QStringLiteral("dos")));
    EXPECT_FALSE(model.setData(model.index(0, profile.columnOf("NETO")), QStringLiteral("12,3,4")));
    QCoreApplication::processEvents();
    EXPECT_EQ(reported,
              QStringList({"«dos» no es un número válido en UND.", "«12,3,4» no es un importe válido en NETO"}));
    EXPECT_TRUE(messages.shown().empty());
    EXPECT_EQ(model.lineCount(), 0);
}

// "10.5" typed under Spanish settings was stored as 105.
TEST_F(LineGridModelTest, AKeypadDotInACellIsTheDecimalSeparator)
{
    const zentrafix::EditorProfile& profile = zentrafix::editorProfile(zentrafix::EditorKind::Invoice);
    zentrafix::LineGridModel model(profile, nullptr);
    model.open(4242);
    model.setAddingRows(true);
    ASSERT_TRUE(model.setData(model.index(0, profile.columnOf("CANTIDAD")), QStringLiteral("2.5")));
    ASSERT_TRUE(model.setData(model.index(0, profile.columnOf("NETO")), QStringLiteral("10.5")));
    ASSERT_EQ(model.lineCount(), 1);
    EXPECT_EQ(model.lines()[0].CANTIDAD, 2.5);
    EXPECT_EQ(model.lines()[0].NETO, runtime::Currency::fromText(u"10,5"));
    ASSERT_TRUE(model.setData(model.index(0, profile.columnOf("NETO")), QStringLiteral("1.234,5")));
    EXPECT_EQ(model.lines()[0].NETO, runtime::Currency::fromText(u"1234,5"));
}
