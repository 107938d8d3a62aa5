#pragma once
// The add-on's date fields and the colours of its buttons and switches. A date field filters its
// keys as the main program's do (separators typed for the user, a key that makes no date
// dropped); left with a text, the text is completed and rewritten as a date, or refused with the
// error mark beside the field ("Date saisie incorrecte"), the focus back in it and a silent abort:
// never a message box.

#include <QLineEdit>
#include <QString>

class QAbstractButton;
class QFocusEvent;
class QKeyEvent;
class QLabel;
class QMouseEvent;
class QPushButton;

// The one error mark of the date fields, created on first use; hidden until a check refuses.
QLabel* ErrorToolTip();
// Hides the mark (a click in the field clears it).
void CacherErrorToolTip();

// The check on leaving a date field holding Chaine: accepted, the field shows the date in the
// short date format and the mark hides; refused, the mark shows beside the field, which takes
// the focus back, and EAbort is raised.
void ControleDate2(const QString& Chaine, QLineEdit* Composant);

// A date field of the add-on's screens.
class TChampDate : public QLineEdit {
    Q_OBJECT
public:
    explicit TChampDate(QWidget* parent = nullptr);

    // The check of a non-empty text; false when refused.
    bool Controler();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
};

// Glass buttons: white faces, a grey border that darkens under the mouse (Hot).
void ColorGlassButton(QPushButton* Btn, int Color, bool Hot);
// The hover and pressed colours of a list screen's glow button: the list blue when Color is that
// blue (16748574), white for any other colour.
void ColorGlassBtnListe(QPushButton* Btn, int Color);
// Sets a switch on or off (its change handler runs) and colours it: accent when on, grey when off.
void ColorSwitch(QAbstractButton* Switch, bool State);

// The add-on's colours (Windows colour values, 0x00BBGGRR).
inline constexpr int CouleurAccent = 7697867;
inline constexpr int CouleurGris = 10921638;
inline constexpr int CouleurGrisClair = 14737632;
inline constexpr int CouleurBleuListe = 16748574;
