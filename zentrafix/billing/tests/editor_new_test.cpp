#include "editor_fixture.h"

#include <QLineEdit>

using namespace editor_test;

namespace {

QString today() { return QDate::currentDate().toString("dd/MM/yyyy"); }

} // namespace

TEST_F(EditorTest, NewTakesTheClientsTermsAndReservesAKeyEachTime)
{
    auto* e = editor<FACTURAS>("FACTURAS");
    startNew(e, "ANA");
    EXPECT_EQ(e->Text1[14]->text(), "ANA RUIZ");
    EXPECT_EQ(panel(e).discountPercent()->text(), "10");
    EXPECT_EQ(panel(e).surchargePercent()->text(), "5,2"); // the client bears the surcharge
    EXPECT_TRUE(e->esoption3[4]->isChecked());
    EXPECT_EQ(box(e, 4), today());
    EXPECT_EQ(box(e, 5), "3");
    EXPECT_EQ(box(e, 6), "7");
    EXPECT_EQ(panel(e).carriage()->text(), "0");
    EXPECT_EQ(figures(e, &Row::rate), QStringList({"21", "10", "4"}));
    EXPECT_EQ(e->Text11->text(), "41");
    EXPECT_EQ(configField("NUMEROREAL").toInt(), 41); // taken at once, saved or not

    // The next client has no surcharge and tariff 1; the key moves on again.
    setConfig("IVA1", 18.0);
    startNew(e, "LUIS");
    EXPECT_EQ(panel(e).surchargePercent()->text(), "");
    EXPECT_EQ(panel(e).discountPercent()->text(), "0");
    EXPECT_TRUE(e->esoption3[3]->isChecked());
    EXPECT_EQ(figures(e, &Row::rate)[0], "18");
    EXPECT_EQ(e->key(), 42);
    EXPECT_EQ(configField("NUMEROREAL").toInt(), 42);

    // A client whose tariff is none of 1 to 3 is priced at tariff 1.
    client("SIN TARIFA", {{"TARIFA", "7"}});
    startNew(e, "SIN");
    EXPECT_TRUE(e->esoption3[3]->isChecked());
}

TEST_F(EditorTest, ACancelledPickerAtNewLeavesTheDocumentOnScreen)
{
    auto* e = editor<FACTURAS>("FACTURAS");
    startNew(e, "ANA");
    codeLine(e, "MOT-1");
    startNew(e, QString());
    EXPECT_EQ(prompts(), QStringList({"Seleccione primero el cliente"}));
    EXPECT_EQ(e->Text1[14]->text(), "ANA RUIZ");
    EXPECT_EQ(e->key(), 41);
    EXPECT_EQ(e->lineModel()->lineCount(), 1);
    EXPECT_EQ(configField("NUMEROREAL").toInt(), 41);
}

TEST_F(EditorTest, NewBudgetStartsFromAWorkshopTicketAndNewOrderFromASupplier)
{
    auto* b = editor<PRESUPUESTOS>("PRESUPUESTOS");
    startNew(b, "ANA");
    EXPECT_EQ(b->Text1[14]->text(), "ANA RUIZ");
    EXPECT_EQ(b->Text2[0]->text(), "TELEVISOR 501");
    EXPECT_EQ(b->Text2[1]->text(), "S501");
    EXPECT_EQ(b->numerop->text(), "11");
    EXPECT_EQ(panel(b).discountPercent()->text(), "10");
    EXPECT_TRUE(b->esoption3[4]->isChecked());
    EXPECT_EQ(figures(b, &Row::rate), QStringList({"21"})); // one rate only
    EXPECT_EQ(panel(b).surchargePercent(), nullptr);

    auto* o = editor<PEDIDOS>("PEDIDOS");
    startNew(o, "REC");
    EXPECT_EQ(o->Text1[14]->text(), "RECAMBIOS SA");
    EXPECT_EQ(box(o, 6), "20");
    EXPECT_EQ(panel(o).surchargePercent()->text(), "1,4"); // the shop's own surcharge
    EXPECT_EQ(panel(o).discountPercent(), nullptr);
    EXPECT_TRUE(o->esoption3.isEmpty());
    EXPECT_EQ(o->key(), b->key() + 1);
}

TEST_F(EditorTest, EnterInEachColumnDoesWhatItsColumnDoes)
{
    auto* e = editor<FACTURAS>("FACTURAS");
    startNew(e, "ANA"); // tariff 2

    // Code: the article with the price of the tariff; the description column becomes current.
    type(e, 0, "CODIGO", "mot-1");
    EXPECT_EQ(cell(e, 0, "CODIGO"), "MOT-1");
    EXPECT_EQ(cell(e, 0, "DESCRIPCION"), "MOTOR");
    EXPECT_EQ(cell(e, 0, "IVA"), "21");
    EXPECT_EQ(cell(e, 0, "DESCEUNTO"), "0");
    EXPECT_EQ(cell(e, 0, "CANTIDAD"), "1");
    EXPECT_EQ(QStringList({cell(e, 0, "NETO"), cell(e, 0, "PU"), cell(e, 0, "PT")}),
              QStringList({"90,00", "90,00", "90,00"}));
    EXPECT_EQ(e->list3->currentIndex().column(), col(e, "DESCRIPCION"));

    // Discount, quantity, net and price recompute the line; the total column does not.
    type(e, 0, "CANTIDAD", "3");
    EXPECT_EQ(cell(e, 0, "PT"), "270,00");
    type(e, 0, "DESCEUNTO", "12,5");
    EXPECT_EQ(cell(e, 0, "PU"), "78,75");
    EXPECT_EQ(cell(e, 0, "PT"), "236,25");
    type(e, 0, "PT", "1000");
    EXPECT_EQ(cell(e, 0, "PT"), "1.000,00");
    type(e, 0, "DESCRIPCION", "MOTOR NUEVO");
    EXPECT_EQ(cell(e, 0, "PT"), "1.000,00");
    type(e, 0, "NETO", "100");
    EXPECT_EQ(cell(e, 0, "PT"), "262,50");

    // A code no article has changes nothing in its row.
    type(e, 1, "DESCRIPCION", "PORTE ESPECIAL", false);
    type(e, 1, "CODIGO", "NO-EXISTE");
    EXPECT_EQ(cell(e, 1, "DESCRIPCION"), "PORTE ESPECIAL");
    EXPECT_EQ(cell(e, 1, "PT"), "");

    // What the grid shows is what LINEAS2 holds under the editor's key.
    db::Recordset rows = datos().openRecordset("LINEAS2", db::eq("NUMEROREAL", e->key()));
    ASSERT_EQ(rows.recordCount(), 2);
    EXPECT_EQ(scaled(rows.value("PT")), scaled("262.5"));
    EXPECT_EQ(rows.value("DESCEUNTO").toDouble(), 12.5);
}

TEST_F(EditorTest, ABudgetLineHasNoVatAndAnOrderLineIsPricedAtCost)
{
    auto* b = editor<PRESUPUESTOS>("PRESUPUESTOS");
    startNew(b, "ANA");
    EXPECT_EQ(col(b, "IVA"), -1);
    EXPECT_EQ(col(b, "DESCEUNTO"), 2);
    codeLine(b, "MOT-1", "2");
    EXPECT_EQ(cell(b, 0, "PT"), "180,00");
    EXPECT_TRUE(datos().openRecordset("LINEAS2", db::eq("NUMEROREAL", b->key())).value("IVA").isNull());

    auto* o = editor<PEDIDOS>("PEDIDOS");
    startNew(o, "REC");
    codeLine(o, "MOT-1", "4");
    EXPECT_EQ(cell(o, 0, "NETO"), "60,00");
    EXPECT_EQ(cell(o, 0, "IVA"), "21");
    EXPECT_EQ(cell(o, 0, "PT"), "240,00");
}

TEST_F(EditorTest, AnUnreadableAmountIsRefusedAndTheCellKeepsItsValue)
{
    auto* e = editor<FACTURAS>("FACTURAS");
    startNew(e, "ANA");
    codeLine(e, "MOT-1");
    type(e, 0, "CANTIDAD", "dos");
    type(e, 0, "NETO", "12,3,4");
    settle();
    EXPECT_EQ(prompts(),
              QStringList({"«dos» no es un número válido en UND.", "«12,3,4» no es un importe válido en NETO"}));
    EXPECT_EQ(cell(e, 0, "CANTIDAD"), "1");
    EXPECT_EQ(cell(e, 0, "NETO"), "90,00");

    // Nothing typed into the blank row adds no line.
    e->lineModel()->setData(e->lineModel()->index(1, 0), QString());
    EXPECT_EQ(e->lineModel()->lineCount(), 1);

    // The carriage box refuses what is no amount and keeps the carriage in force.
    carriage(e, "12,5");
    EXPECT_EQ(e->carriageInForce(), runtime::Currency::fromInvariantText(u"12.5"));
    EXPECT_EQ(panel(e).carriage()->text(), "12,5");
    messages.clear();
    carriage(e, "doce");
    EXPECT_EQ(prompts(), QStringList({"«doce» no es un importe válido para los portes"}));
    EXPECT_EQ(panel(e).carriage()->text(), "12,5");
    EXPECT_EQ(e->carriageInForce(), runtime::Currency::fromInvariantText(u"12.5"));
}

TEST_F(EditorTest, ArticleHelpFillsTheCurrentRowFromThePickedArticle)
{
    auto* e = editor<FACTURAS>("FACTURAS");
    e->AYUDAARTICULOS();
    EXPECT_EQ(prompts(), QStringList({"Cree primero una nueva factura pulsando F2"}));

    startNew(e, "LUIS"); // tariff 1
    pickNext("MANO");
    e->AYUDAARTICULOS();
    ASSERT_EQ(e->lineModel()->lineCount(), 1);
    EXPECT_EQ(cell(e, 0, "CODIGO"), "MO");
    EXPECT_EQ(cell(e, 0, "IVA"), "10");
    EXPECT_EQ(cell(e, 0, "PT"), "30,00");
    EXPECT_EQ(e->list3->currentIndex(), e->lineModel()->index(0, col(e, "DESCRIPCION")));

    // A cancelled picker leaves the row as it was.
    pickNext(QString());
    e->AYUDAARTICULOS();
    EXPECT_EQ(e->lineModel()->lineCount(), 1);
    EXPECT_EQ(cell(e, 0, "CODIGO"), "MO");
}

// An article with no price for the line still fills it without one, and says so at once:
// which article and which price.
TEST_F(EditorTest, AnArticleWithoutAPriceAtTheTariffSaysSoWhenEntered)
{
    client("TALLER NORTE", {{"TARIFA", "3"}});
    const QString noPvp3
        = "El artículo MO (MANO DE OBRA) no tiene precio en la tarifa 3; escriba el precio de la línea";
    auto* f = editor<FACTURAS>("FACTURAS");
    startNew(f, "TALLER");
    codeLine(f, "MOT-1"); // priced at tariff 3
    EXPECT_EQ(prompts(), QStringList());
    codeLine(f, "MO");
    EXPECT_EQ(prompts(), QStringList({noPvp3}));
    EXPECT_EQ(cell(f, 1, "DESCRIPCION"), "MANO DE OBRA");
    EXPECT_EQ(cell(f, 1, "PT"), "");
    messages.clear();
    pickNext("MANO");
    f->AYUDAARTICULOS();
    EXPECT_EQ(prompts(), QStringList({noPvp3}));

    // Supplier orders price at cost.
    messages.clear();
    auto* o = editor<PEDIDOS>("PEDIDOS");
    startNew(o, "REC");
    codeLine(o, "MO");
    EXPECT_EQ(prompts(),
              QStringList({"El artículo MO (MANO DE OBRA) no tiene precio de costo; escriba el precio de la línea"}));
}

TEST_F(EditorTest, TypingInTheGridAsAUserDoesTheSame)
{
    auto* e = editor<FACTURAS>("FACTURAS");
    startNew(e, "LUIS");
    QTest::qWait(0);
    e->list3->setCurrentIndex(e->lineModel()->index(0, 0));
    QTest::keyClick(e->list3, Qt::Key_M); // any key starts editing the cell
    auto* box = e->list3->viewport()->findChild<QLineEdit*>();
    ASSERT_NE(box, nullptr);
    QTest::keyClicks(box, "o");
    EXPECT_EQ(box->text(), "mo");
    QTest::keyClick(box, Qt::Key_Return);
    QTRY_COMPARE(e->lineModel()->lineCount(), 1);
    QTRY_COMPARE(cell(e, 0, "DESCRIPCION"), QString("MANO DE OBRA"));
    EXPECT_EQ(cell(e, 0, "CODIGO"), "MO");
    EXPECT_EQ(e->list3->currentIndex().column(), col(e, "DESCRIPCION"));

    // The cell button of the code column opens the article picker.
    const QModelIndex code = e->lineModel()->index(1, 0);
    e->list3->setCurrentIndex(code);
    const QRect button = zentrafix::LineGridDelegate::buttonRect(e->list3->visualRect(code));
    pickNext("MOTOR");
    QTest::mouseClick(e->list3->viewport(), Qt::LeftButton, {}, button.center());
    ASSERT_EQ(e->lineModel()->lineCount(), 2);
    EXPECT_EQ(cell(e, 1, "CODIGO"), "MOT-1");
    EXPECT_EQ(cell(e, 1, "PT"), "100,00");
}

// A counterparty row that cannot be read at New is a failure, not "nothing chosen": the
// error is shown, no key is taken and the editor stays as it was.
TEST_F(EditorTest, ACounterpartyThatCannotBeReadAtNewIsShownAsTheError)
{
    const struct {
        const char* window;
        const char* typed;
        const char* table; // moved away once the picker has answered
    } cases[] = {
        {"FACTURAS", "ANA", "CLIENTES"},
        {"PRESUPUESTOS", "ANA", "ENTRADAS"},
        {"PRESUPUESTOS", "ANA", "CLIENTES"},
        {"PEDIDOS", "REC", "PROVEEDORES"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.window) + " " + c.table);
        auto* e = editor<DocumentEditor>(c.window);
        ASSERT_NE(e, nullptr);
        const QString table = QString::fromLatin1(c.table);
        zentrafix_test::whenModal([&](QWidget* w) {
            auto* picker = qobject_cast<zentrafix::Picker*>(w);
            ASSERT_NE(picker, nullptr);
            picker->Text1->setText(QString::fromLatin1(c.typed));
            QTest::keyClick(picker->Text1, Qt::Key_Return);
            datos().execute(QStringLiteral("ALTER TABLE %1 RENAME TO APARTE").arg(table));
            picker->Aceptar->click();
        });
        messages.clear();
        e->nueva_factura();
        datos().execute(QStringLiteral("ALTER TABLE APARTE RENAME TO %1").arg(table));
        ASSERT_EQ(prompts().size(), 1) << prompts().join(" | ").toStdString();
        EXPECT_TRUE(prompts()[0].contains(table)) << prompts()[0].toStdString();
        EXPECT_EQ(e->key(), 0);
        EXPECT_EQ(configField("NUMEROREAL").toInt(), 40);
        EXPECT_TRUE(e->command3d6->isEnabled());
        EXPECT_FALSE(e->list3->isEnabled());
    }
}

// An article that cannot be read, by its code or from the article help once its picker has
// answered, is shown as the error, not taken for a code no article has.
TEST_F(EditorTest, AnArticleThatCannotBeReadIsShownAsTheError)
{
    auto* e = editor<FACTURAS>("FACTURAS");
    startNew(e, "LUIS");
    type(e, 0, "DESCRIPCION", "A MANO", false);
    const auto moveAway = [] { datos().execute("ALTER TABLE ARTICULOS RENAME TO APARTE"); };
    const std::function<void()> reads[] = {
        [&] {
            moveAway();
            type(e, 0, "CODIGO", "MO");
        },
        [&] {
            zentrafix_test::whenModal([&](QWidget* w) {
                auto* picker = qobject_cast<zentrafix::Picker*>(w);
                ASSERT_NE(picker, nullptr);
                picker->Text1->setText("MANO");
                QTest::keyClick(picker->Text1, Qt::Key_Return);
                moveAway();
                picker->Aceptar->click();
            });
            e->list3->setCurrentIndex(e->lineModel()->index(0, 0));
            e->AYUDAARTICULOS();
        },
    };
    for (const auto& read : reads) {
        messages.clear();
        read();
        datos().execute("ALTER TABLE APARTE RENAME TO ARTICULOS");
        ASSERT_EQ(prompts().size(), 1) << prompts().join(" | ").toStdString();
        EXPECT_TRUE(prompts()[0].contains("ARTICULOS")) << prompts()[0].toStdString();
        EXPECT_EQ(cell(e, 0, "DESCRIPCION"), "A MANO");
        EXPECT_EQ(cell(e, 0, "PT"), "");
    }
}

// A client made from a workshop ticket has no tariff. After a client of tariff 2 the editor
// prices that client's lines at tariff 1, never at the last client's: an article with no
// tier-2 price is not priced at nothing and the invoice not stored at 0,00.
TEST_F(EditorTest, AClientWithoutATariffIsPricedAtTariffOne)
{
    client("CLIENTE DEL TALLER"); // as the workshop intake makes it: no TARIFA
    article("CAB-HDMI", "CABLE HDMI", {{"IVA", 21.0}, {"PVP1", money("2.5")}});
    auto* f = editor<FACTURAS>("FACTURAS");
    startNew(f, "ANA"); // tariff 2
    ASSERT_TRUE(f->esoption3[4]->isChecked());
    f->ANULA_FACTURA();

    startNew(f, "CLIENTE DEL");
    EXPECT_TRUE(f->esoption3[3]->isChecked());
    codeLine(f, "CAB-HDMI", "3");
    ASSERT_EQ(f->lineModel()->lineCount(), 1);
    EXPECT_EQ(f->lineModel()->lines()[0].PT, runtime::Currency::fromInvariantText(QStringLiteral("7.5")));
    f->GRABA_FACTURA();
    ASSERT_EQ(prompts(), QStringList());
    // 7,50 at 21 %, no discount or surcharge
    EXPECT_EQ(scaled(field("CABECERA", db::eq("FRAREAL", f->key()), "TOTAL")), scaled("9.08"));

    // The budget editor, whose client comes with the ticket, does the same.
    ticket("CLIENTE DEL TALLER", 502, 31, QDate(2026, 2, 3));
    auto* b = editor<PRESUPUESTOS>("PRESUPUESTOS");
    startNew(b, "ANA");
    ASSERT_TRUE(b->esoption3[4]->isChecked());
    b->ANULA_FACTURA();
    startNew(b, "CLIENTE DEL");
    EXPECT_TRUE(b->esoption3[3]->isChecked());
}
