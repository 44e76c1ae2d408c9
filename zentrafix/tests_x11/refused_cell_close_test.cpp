// An editor closed, or the program left, while a cell holds a value it refuses and that was
// not taken with Return. The close takes the focus from the cell, which refuses the value
// then; under a real window manager the window's deletion, posted by the close, would run
// inside any box shown over it afterwards.
#include "zentrafix/tests_x11/frame_fixture.h"

#include "zentrafix/billing/document_editor.h"
#include "zentrafix/billing/line_grid.h"
#include "zentrafix/masters/picker.h"

#include "platform/db/database.h"
#include "platform/db/recordset.h"

#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QStyleOptionComplex>
#include <QToolButton>

namespace {

using zentrafix::DocumentEditor;
using zentrafix::Program;
using zentrafix_x11::waitUntil;

// Records the text of every message box shown, and closes it a moment later: a box that
// nothing answers would stop the test.
class BoxWatch : public QObject {
public:
    BoxWatch() { qApp->installEventFilter(this); }
    ~BoxWatch() override { qApp->removeEventFilter(this); }
    QStringList shown;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override
    {
        if (e->type() == QEvent::Show)
            if (auto* box = qobject_cast<QMessageBox*>(watched)) {
                shown << box->text();
                QTimer::singleShot(200, box, [box] { box->reject(); });
            }
        return false;
    }
};

class RefusedCellCloseTest : public zentrafix_x11::FrameTest {
protected:
    RefusedCellCloseTest()
    {
        addRow("CLIENTES", {{"CLIENTE", "ANA RUIZ"}});
        // a budget is for a workshop ticket
        addRow("ENTRADAS",
               {{"CLIENTE", "ANA RUIZ"},
                {"NUMERO", 501},
                {"NUMEROREAL", 30},
                {"FECHA", QDate(2026, 2, 2)},
                {"FECHAREAL", 20260202},
                {"SALIDA", false},
                {"APARATO", "TELEVISOR"}});
        addRow("PROVEEDORES", {{"NOMBRE_COMERCIAL", "RECAMBIOS SA"}});
        addRow("ARTICULOS",
               {{"CODIGO", "MOT-1"},
                {"DESCRIPCION", "MOTOR"},
                {"IVA", 21.0},
                {"PVP1", 100.0},
                {"PVP2", 90.0},
                {"PVP3", 80.0},
                {"COSTO1", 60.0},
                {"EXISTENCIAS", 10.0}});
    }

    static void addRow(const QString& table, const std::vector<std::pair<QString, db::Value>>& fields)
    {
        db::Recordset rs = Program::instance().datos().openRecordset(table);
        rs.addNew();
        for (const auto& [name, value] : fields)
            rs.setValue(name, value);
        rs.update();
    }

    static int count(const QString& table) { return Program::instance().datos().openRecordset(table).recordCount(); }

    static double stock()
    {
        return Program::instance()
            .datos()
            .openRecordset(QStringLiteral("ARTICULOS"), db::eq(QStringLiteral("CODIGO"), QStringLiteral("MOT-1")))
            .value(QStringLiteral("EXISTENCIAS"))
            .toDouble();
    }

    static int col(DocumentEditor* e, const char* field) { return e->profile().columnOf(QString::fromLatin1(field)); }

    // A double click on a cell of the first line, then `text` typed over what it holds.
    static QLineEdit* typeInto(DocumentEditor* e, const char* field, const QString& text)
    {
        const QModelIndex cell = e->lineModel()->index(0, col(e, field));
        const QPoint at = e->list3->visualRect(cell).center();
        QTest::mouseClick(e->list3->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(e->list3->viewport(), Qt::LeftButton, {}, at);
        auto* box = qobject_cast<QLineEdit*>(e->list3->indexWidget(cell));
        if (box) {
            box->selectAll();
            QTest::keyClicks(box, text);
        }
        return box;
    }

    // Nueva, the counterparty picked by typing `who`, and a motor on the first line.
    bool startDocumentWithAMotor(DocumentEditor* e, const QString& who)
    {
        bool picked = false;
        whenModalInFront([&](QWidget* w) {
            auto* picker = qobject_cast<zentrafix::Picker*>(w);
            if (!picker)
                return;
            QTest::keyClicks(picker->Text1, who);
            QTest::keyClick(picker->Text1, Qt::Key_Return);
            picker->Aceptar->click();
            picked = true;
        });
        QTest::mouseClick(e->command3d6, Qt::LeftButton);
        if (!picked || !waitUntil([e] { return e->list3->isEnabled(); }))
            return false;
        QLineEdit* code = typeInto(e, "CODIGO", QStringLiteral("MOT-1"));
        if (!code)
            return false;
        QTest::keyClick(code, Qt::Key_Return);
        return waitUntil([e] { return e->lineModel()->lineCount() == 1; });
    }

    // The close control of the maximised child window, in the frame's menu bar.
    QWidget* closeControl(QPoint& at) const
    {
        QWidget* controls = main->menuBar() ? main->menuBar()->cornerWidget(Qt::TopRightCorner) : nullptr;
        if (!controls || !controls->isVisible())
            return nullptr;
        QStyleOptionComplex option;
        option.initFrom(controls);
        option.subControls = QStyle::SC_MdiMinButton | QStyle::SC_MdiNormalButton | QStyle::SC_MdiCloseButton;
        at = controls->style()
                 ->subControlRect(QStyle::CC_MdiControls, &option, QStyle::SC_MdiCloseButton, controls)
                 .center();
        return controls;
    }
};

// Each editor, with a quantity too large or not a number left in UND.; its window closed with
// its close control, or the program left by the tool bar's exit. No box is left over a window
// that went, the program goes on, and nothing is stored.
TEST_F(RefusedCellCloseTest, ClosingOverARefusedCellStoresNothingAndShowsNoBox)
{
    ASSERT_TRUE(frameActive);
    enum class Close { Control, Exit };
    const struct {
        const char* opener; // the frame's button that opens the editor
        const char* who;
        const char* headers;
        const char* lines;
    } editors[] = {
        {"Facturas/Albaranes", "ANA", "CABECERA", "LINEA"},
        {"Presupuestos", "ANA", "CABECERAPRESUPUESTO", "LINEAPRESUPUESTO"},
        {"Pedidos a proveedores", "REC", "CABECERAPEDIDO", "LINEAPEDIDO"},
    };
    for (const auto& editor : editors)
        for (const char* typed : {"999999999999999", "abc"})
            for (const Close how : {Close::Control, Close::Exit}) {
                SCOPED_TRACE(std::string(editor.opener) + ", " + typed + (how == Close::Exit ? ", exit" : ", close"));
                if (!main->isVisible()) {
                    restartFrame();
                    ASSERT_TRUE(frameActive);
                }
                QAbstractButton* opener = main->columnButton(QString::fromLatin1(editor.opener));
                if (!opener)
                    opener = main->toolButton(QString::fromLatin1(editor.opener));
                ASSERT_NE(opener, nullptr);
                QTest::mouseClick(opener, Qt::LeftButton);
                ASSERT_TRUE(waitUntil([this] { return qobject_cast<DocumentEditor*>(front()); }));
                QPointer<DocumentEditor> e = qobject_cast<DocumentEditor*>(front());
                ASSERT_TRUE(startDocumentWithAMotor(e, QString::fromLatin1(editor.who)));
                const double before = stock();
                ASSERT_NE(typeInto(e, "CANTIDAD", QString::fromLatin1(typed)), nullptr);
                QStringList refused; // by the cell as the close takes its focus
                QObject::connect(e->lineModel(), &zentrafix::LineGridModel::refused,
                                 [&refused](const QString& why) { refused << why; });

                BoxWatch boxes;
                if (how == Close::Control) {
                    QPoint at;
                    QWidget* control = closeControl(at);
                    ASSERT_NE(control, nullptr);
                    QTest::mouseClick(control, Qt::LeftButton, {}, at);
                } else {
                    QTest::mouseClick(main->toolButton(QString()), Qt::LeftButton);
                }
                EXPECT_TRUE(waitUntil([&e] { return e.isNull(); }));
                waitUntil([] { return false; }, 300);

                ASSERT_EQ(refused.size(), 1);
                EXPECT_TRUE(refused[0].contains(QString::fromLatin1(typed))) << refused[0].toStdString();
                EXPECT_EQ(boxes.shown, QStringList());
                EXPECT_EQ(main->isVisible(), how == Close::Control);
                EXPECT_EQ(count(QString::fromLatin1(editor.headers)), 0);
                EXPECT_EQ(count(QString::fromLatin1(editor.lines)), 0);
                EXPECT_EQ(stock(), before);
                EXPECT_EQ(Program::instance()
                              .datos()
                              .openRecordset(QStringLiteral("LINEAS2"), db::gt(QStringLiteral("CANTIDAD"), 1.0))
                              .recordCount(),
                          0);
            }
}

} // namespace
