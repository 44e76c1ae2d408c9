#pragma once
#include "zentrafix/billing/document_state.h"
#include "zentrafix/billing/document_store.h"
#include "zentrafix/billing/editor_profile.h"
#include "zentrafix/core/commands.h"

#include <QHash>
#include <QMap>
#include <QStyle>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QBoxLayout;
class QFrame;
class QLineEdit;
class QRadioButton;
class QTimer;
class QToolButton;

namespace db {
class KeyLock;
}

namespace zentrafix {

class LineGrid;
class LineGridModel;
class TotalsPanel;
struct TemplateDocument;

// The document editors' one design, a view of the DocumentState it holds: a header, the lines grid over the editor's own rows of
// LINEAS2, a totals panel that a 2-second timer keeps up to date, and the procedures the
// buttons and the main window's router run. FACTURAS, PRESUPUESTOS and PEDIDOS are thin
// windows over it.
//
// The editor holds one document at a time: none, a new one (its key reserved at New) or a
// stored one (saved, or loaded by Find). Save stores only a new document, Edit-save and
// Delete only a stored one; anything else is refused with a message. Every failure of the
// store is shown and the editor keeps its lines.
class DocumentEditor : public QWidget, public ChildWindow, public BoundCommands {
    Q_OBJECT
public:
    ~DocumentEditor() override;

    const EditorProfile& profile() const { return profile_; }

    // Controls, by their names; the indexed ones by their index.
    QMap<int, QLineEdit*> Text1;        // (14) the client or the supplier
    QMap<int, QLineEdit*> numero;       // date 4, note number 5, number 6, carriage typed 100
    QLineEdit* numerop = nullptr;       // the budget number
    QMap<int, QLineEdit*> Text2;        // (0) appliance, (1) serial number
    QLineEdit* Text11 = nullptr;        // hidden: the document's key
    QLineEdit* Text3 = nullptr;         // hidden: the workshop ticket taken into an invoice
    QRadioButton* option3d4 = nullptr;  // "Factura"
    QRadioButton* option3d7 = nullptr;  // "Albaran"
    QMap<int, QRadioButton*> esoption3; // tariffs "1", "2", "3" at 3, 4, 5
    QToolButton* pg = nullptr;          // the invoice is outstanding
    LineGrid* list3 = nullptr;
    QToolButton* command3d6 = nullptr; // New
    QToolButton* Command3D8 = nullptr; // Save
    QToolButton* Command3d9 = nullptr; // Edit-save
    QToolButton* Command3d7 = nullptr; // Print
    QToolButton* Command1 = nullptr;   // Find
    QTimer* Timer1 = nullptr;

    LineGridModel* lineModel() const { return model_; }
    const TotalsPanel& totalsPanel() const { return *totals_; }
    const DocumentState& state() const { return state_; }
    qint64 key() const { return state_.key(); }
    runtime::Currency carriageInForce() const { return state_.carriage; }
    const std::array<runtime::Currency, 3>& ratesInForce() const { return state_.rates; }
    const DocumentTotals& lastTotals() const { return state_.totals(); }
    bool holdsNewDocument() const { return state_.holdsNew(); }
    bool holdsStoredDocument() const { return state_.holdsStored(); }

    // The document as the print templates take it, from the document held. Throws db::Error
    // when the counterparty's row cannot be read.
    TemplateDocument printout() const { return printout(state_); }

    // The keys every open editor has its lines in LINEAS2 under (they stay there).
    static std::vector<qint64> heldKeys();

    // The commands of the main window run as the buttons would: only while enabled.
    bool canRun(Command command) const override;

public slots:
    void Form_Activate() override;
    void nueva_factura();
    void GRABA_FACTURA();
    void edita_factura();
    void ANULA_FACTURA();
    void BORRA_FACTURA();
    void busca();
    void IMPRIME();
    void Timer1_Timer();
    void AYUDAARTICULOS();
    void list3_KeyPress(int key);
    void list3_KeyDown(int key); // Delete: deletes the current line, after asking
    void NUMERO_KeyPress(int index, int key);

protected:
    DocumentEditor(EditorKind kind, QWidget* parent);

    // The counterparty picker of New and the rows behind it; nullopt when nothing was chosen.
    // Throws db::Error when those rows cannot be read.
    virtual std::optional<NewCounterparty> chooseCounterparty() = 0;

    // For the conversions of the invoice editor.
    QToolButton* commandButton(const char* name, const QString& text, QStyle::StandardPixmap picture);
    void addCommandButton(QToolButton* button);
    void setHint(QWidget* control, const QString& hint, bool alsoToolTip = true);
    bool takeLines(const std::vector<EditedLine>& lines); // adds lines under the key
    // Writes the header boxes from the document held.
    void showHeader();
    void showCarriage();
    // The carriage box read into the document. False, after saying why, when it holds no
    // amount, or is blank for a carriage in force that no amount holds.
    bool takeCarriage();
    void showRates();
    void focusLastLine();
    QString clientName() const;

    DocumentState state_;

    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void build();
    void followEdits();
    QFrame* buildHeader();
    QLineEdit* box(QMap<int, QLineEdit*>& boxes, int index, const QString& name);
    void setButtons(std::optional<bool> newEnabled, std::optional<bool> saveEnabled, std::optional<bool> editEnabled);
    void showCounters();
    void clearAfterCancel();
    void fillFound(qint64 key, const FoundDocument& found);
    // Runs a write of the store; shows its refusal or failure. True when it was stored.
    bool stored(const std::function<QString()>& store);
    void enterInCode(int row);
    // Fills the row from the article of that code, as Enter in the code column does.
    void takeArticle(int row, const QString& code);
    void enterInAmounts(int row);
    // Takes what is still being typed, as Enter would: the open grid cell and the carriage
    // box. False, after saying why, when a cell typed is refused (its message may still be
    // on its way) or the carriage typed is no amount.
    bool commitTyping();
    TemplateDocument printout(const DocumentState& doc) const;

    const EditorProfile& profile_;
    LineGridModel* model_ = nullptr;
    TotalsPanel* totals_ = nullptr;
    QLineEdit* carriageTyped_ = nullptr; // the header's carriage box, fixed with Enter
    QBoxLayout* commands_ = nullptr;
    QHash<QObject*, QPair<QString, bool>> hints_;

    int refusalsPending_ = 0; // cells refused whose message is still to be shown
    bool closing_ = false;    // closed: a refusal still queued goes unsaid
    bool started_ = false;
    bool showing_ = false; // the boxes are being written from the document
    // Holds the key of its lines in LINEAS2, lineModel()->key(), against other editors.
    std::unique_ptr<db::KeyLock> scratchHold_;
};

} // namespace zentrafix
