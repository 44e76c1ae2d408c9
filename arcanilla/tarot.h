#pragma once
#include "arcanilla/card_draw.h"
#include "arcanilla/spreads.h"

#include <QWidget>
#include <array>
#include <map>
#include <optional>

class QGroupBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace arcanilla {

class PictureBox;
struct PrintSource;

// The main window: the spreads, the deck, the reading and its buttons.
class Tarot : public QWidget {
    Q_OBJECT
public:
    explicit Tarot(const QString& programFolder, QWidget* parent = nullptr);
    ~Tarot() override;

    std::array<PictureBox*, kCardBoxes + 1> Picture1{};
    std::array<QLabel*, kCaptions> Label1{};
    QGroupBox* Frame1 = nullptr;
    std::array<QRadioButton*, 3> Option1{};
    std::map<int, QPushButton*> Command6; // (1) "&Mostrar"
    QPushButton* Command1 = nullptr;      // "Im&primir"
    std::map<int, QPushButton*> Command2; // (0) "&Terminar", (1) the about box
    QPlainTextEdit* Text1 = nullptr;

    void Option1_Click(int index);
    void Picture1_Click(int index);
    void Command6_Click(int index);
    void Command1_Click();
    void Command2_Click(int index);

    Spread chosenSpread() const;
    const CardDraw& cards() const { return draw_; }
    // What the print dialog prints: the chosen spread, the text and the card pictures.
    PrintSource printSource() const;

    // Where the draws take their random numbers; each draw asks for a fresh source.
    std::function<UniformSource()> randomSource = clockSeededSource;
    // Pause between two frames of the shuffle, in milliseconds.
    int shufflePauseMs = 70;

protected:
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool shuffle(QString* error);
    bool loadInto(int box, const QString& fileName, QString* error);
    void fail(const QString& error);
    void updatePrintButton();

    QString folder_;
    CardDraw draw_;
    std::optional<Spread> readingSpread_; // the spread whose reading Text1 shows
    bool drawing_ = false;
};

} // namespace arcanilla
