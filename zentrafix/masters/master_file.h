#pragma once
#include "zentrafix/core/commands.h"

#include "platform/db/condition.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>

class QComboBox;
class QFrame;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTableView;

namespace db {
class Error;
struct Bookmark;
} // namespace db
namespace forms {
class DataControl;
}

namespace zentrafix {

class NifBinding;

// What sets the three master files apart.
struct MasterFileConfig {
    QString name; // the window and the name it registers
    QString caption;
    QString table;
    QString controlName;                  // TCLIENTES or ARTICULOS
    QString keyField;                     // the first box of the card
    QString option6Caption, option6Field; // OPTION3D6 (selected when it opens)
    QString option5Caption, option5Field; // option3d5
    QString column1Caption, column1Field, column2Caption, column2Field;
    QString saveMessage;
    QString deleteQuestion;
    QStringList tabs; // empty: the card has none
};

// The family of master-file editors: a locked card bound to the current row, a grid of the
// same rows, a search box that narrows the grid as the user types, two sort options and
// the command buttons that the Opciones menu reaches too.
class MasterFile : public QWidget, public ChildWindow, public BoundCommands {
    Q_OBJECT
public:
    ~MasterFile() override;

    const MasterFileConfig& config() const { return config_; }
    forms::DataControl* data() const { return data_; }
    bool isLocked() const;

    QFrame* Panel = nullptr;    // the card (its enabled state is the lock)
    QTabWidget* tabs = nullptr; // PANEL / PANEL1 on the tabbed cards
    QTableView* DBGrid1 = nullptr;
    QLineEdit* Text8 = nullptr; // "&Dato a buscar...."
    QRadioButton* OPTION3D6 = nullptr;
    QRadioButton* option3d5 = nullptr;
    QPushButton* command3d1 = nullptr; // "Añade F2"
    QPushButton* command3d2 = nullptr; // "Graba F5"
    QPushButton* command3d3 = nullptr; // edit
    QPushButton* command3d4 = nullptr; // delete
    QMap<int, QLineEdit*> Text1;
    QMap<int, QPlainTextEdit*> Text1Lines; // the boxes of Text1 that hold several lines
    QComboBox* Combo1 = nullptr;

public slots:
    void Form_Activate() override;
    void INSERTE();
    void GRABA_ARTICULO();
    void EDITA_ARTICULO();
    void BORRA_ARTICULOS();
    void FILTRO(const db::Condition& filter);
    void ORDENA();

protected:
    explicit MasterFile(MasterFileConfig config, QWidget* parent = nullptr);

    // Building the card (called by the members' constructors).
    QWidget* tabPage(int tab); // the card itself when it has no tabs
    QLineEdit* addText(int index, const QString& field, int limit, const QString& label, int tab = 0,
                       bool sameRow = false);
    QPlainTextEdit* addLines(int index, const QString& field, int limit, const QString& label, int tab = 0);
    void addToGrid(QWidget* page, QWidget* box, const QString& label, bool sameRow);
    template <class Box>
    Box* placeBox(Box* box, QMap<int, Box*>& boxes, int index, const QString& field, const QString& label, int tab,
                  bool sameRow);
    QComboBox* addCombo(const QString& field, const QString& label, int tab = 0);
    void finishCard(QList<QWidget*> enterChain); // binds the boxes and shows the row
    void setNifBox(QLineEdit* box);              // the box of the Letrix step on save
    void addHint(QPushButton* button, const QString& hint, bool tooltip);

    virtual void fillLists() {}    // the list boxes' entries
    virtual void newRowDefaults(); // the list boxes of a new row: the first entry
    virtual void afterDelete() {}
    virtual void beforeStore() {} // the card is complete before its row is written
    void setLocked(bool locked);
    void focusNext(QWidget* from);

    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void BUSCA_DATO();
    QString optionField() const;
    void showRowWithKey(const QString& key);
    // ORDENA on coming back to the window, telling the user when the row the card showed
    // was deleted or changed meanwhile.
    void sortOnComingBack();
    // The key of the row a bookmark reaches, as stored now; nothing when the row is gone.
    std::optional<QString> storedKey(const db::Bookmark& row);
    // The key of the row shown: as read when editing began, or as the locked card shows it.
    QString shownKey() const;
    // Whether the row the card shows, read as stored now (through Edit, left again), still
    // has the key shown. Another tool (the stock sqlite3 shell) may give a new row the
    // number of a row deleted, and another copy may change a key: then the card shows the
    // row as it now stands, locked, and the user is told. A deleted row throws RecordDeleted.
    bool sameRowAsShown(const QString& shown);
    void showRowAsStored(); // locked
    void rowChangedMeanwhile(const QString& shown, const QString& stored);
    // A failure of Edit or Delete on the row shown, told to the user.
    void rowShownFailed(const db::Error& e);

    MasterFileConfig config_;
    forms::DataControl* data_ = nullptr;
    QList<QWidget*> chain_;
    QLineEdit* nifBox_ = nullptr;
    QLineEdit* keyBox_ = nullptr;
    std::unique_ptr<NifBinding> nif_;
    QMap<QObject*, QString> hints_;
    QMap<QObject*, bool> hintTooltips_;
};

} // namespace zentrafix
