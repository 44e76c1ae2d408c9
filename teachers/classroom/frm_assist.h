#pragma once
#include "teachers/classroom/seating_plan.h"

#include <QDialog>
#include <map>
#include <utility>
#include <vector>

class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTableWidget;

namespace teachers {
class Picture;
}

namespace teachers::classroom {

class frmClasse;
struct ClassChanges;

// The classroom builder wizard over the class window: step 1 lists the pupils of the class
// on a card and a grid, step 2 seats them on the plan's tables; Finish writes the class.
// A class without pupils opens it in new-class mode.
class frmAssist : public QDialog, public SeatingPlan {
    Q_OBJECT
public:
    explicit frmAssist(frmClasse* classe);
    ~frmAssist() override;

    // Step 1
    QLineEdit* TxtClasse = nullptr;
    QLabel* LblStep2 = nullptr;
    QGroupBox* FrameEleve = nullptr;
    std::map<int, QRadioButton*> OptionSex; // 0 male, 1 female
    QLineEdit* TxtNom = nullptr;
    QLineEdit* TxtPrenom = nullptr;
    QLineEdit* TxtBirth = nullptr;
    QLineEdit* TxtEmail = nullptr;
    QPushButton* CmdAdd = nullptr;
    QPushButton* CmdModif = nullptr;
    QPushButton* CmdSuppr = nullptr;
    QTableWidget* MSFlexGrid1 = nullptr;
    QLabel* LblTot = nullptr;
    QLabel* LblTotal = nullptr;
    std::map<int, Picture*> Image1; // decorations 5 and 6

    // Step 2
    QFrame* FrameCmd = nullptr;
    QPushButton* Command1 = nullptr; // "Your desk"
    QLabel* LblStep3 = nullptr;
    QLabel* LblUnplaced = nullptr;

    QPushButton* cmdBack = nullptr;
    QPushButton* cmdNext = nullptr;
    QPushButton* CmdCancel = nullptr;
    QPushButton* CmdHelp = nullptr;

    // What the save reads: stored pupils changed and deleted, and the unplaced pupils in the
    // order they became unplaced (button tag, button index).
    QStringList ListModif;
    QStringList ListSuppr;
    std::vector<std::pair<QString, int>> ListTables;

    // True for a class that had no pupil when the wizard opened.
    bool NewClass = false;
    int helpContext() const { return helpContext_; }

    void CmdAdd_Click();
    void CmdModif_Click();
    void CmdSuppr_Click();
    void cmdNext_Click();
    void cmdBack_Click();
    void CmdCancel_Click();
    void CmdHelp_Click();
    void Command1_Click();
    void BtnEleve_Click(int index);
    void BtnTable_Click(int index);

    // Writes the class and closes the wizard; after a refusal or a failure the wizard stays
    // open with the message shown.
    void Enregistre();

    // The button of the pupil shown under that display name, or 0.
    int buttonOf(const QString& displayName) const;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildStep1();
    void buildStep2();
    void buildButtons();
    void loadPupils();
    void placeCrosses();
    void copySeats();
    void showStep(int step);

    PlanButton* newPupilButton(int index);
    void park(PlanButton* button);
    void seat(PlanButton* button, double left, double top);

    bool cardAccepted();
    bool duplicateOf(int skipRow) const;
    void appendRow(const QStringList& cells);
    void setRow(int row, const QStringList& cells);
    void fitGridColumns();
    QStringList cardCells() const;
    void clearCard();
    void commonEnding();
    void rewriteCounters();
    void setHighlight(bool on);
    ClassChanges changes() const;

    frmClasse* classe_ = nullptr;
    QLabel* classCaption_ = nullptr;
    int helpContext_ = 0;
};

} // namespace teachers::classroom
