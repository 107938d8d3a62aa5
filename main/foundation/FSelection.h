#pragma once
// The base of the period windows of the reports: a start and an end date, preset to the current
// fiscal year, checked as typed and on "Valider". Descendants set the heading, add their own
// fields and read the two dates once the window closed with OK.

#include "BoutonVerre.h"

#include <QDate>
#include <QDialog>
#include <QLineEdit>

#include <functional>

class QKeyEvent;
class QLabel;
class QPushButton;

// A date field of the selection windows: each typed character goes through the date-key filter,
// and the text is checked when the field is left with one.
class TDateSaisie : public QLineEdit {
    Q_OBJECT
public:
    // The check gives the text to show; it refuses by showing its message, calling RemettreFocus
    // and raising EAbort (ControleDate is one).
    using TControle = std::function<QString(const QString& Texte, const std::function<void()>& RemettreFocus)>;

    TDateSaisie(TControle Controle, QWidget* parent = nullptr);

    // Runs the check on a non-empty text; false when refused (the field then has the focus).
    bool Controler();
    // The text was refused and has not changed since: its message was shown already.
    bool Refuse() const { return refuse_; }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    TControle controle_;
    bool refuse_ = false;
};

// Day/month[/year] through the program's date format: a missing year is this year, two digits a
// year of the century window. EConvertError for a text that is no date.
QDate LireDateSaisie(const QString& Texte);
// The date as the date fields show it; empty for a null date.
QString TexteDate(const QDate& D);
// The check of an end date: its text is read as a date first, so that a text which is none gets
// the conversion error.
QString ControleDateFin(const QString& Texte, const std::function<void()>& RemettreFocus);

// Both bounds of a period typed: false, after the error box naming the one missing and with the
// focus on it, otherwise.
bool BornesPeriodeSaisies(TDateSaisie* Debut, TDateSaisie* Fin);
// The period of a list's search: both bounds typed, each a date, the end not before the start;
// false after the error box otherwise, with the focus on the field at fault.
bool LirePeriodeSaisie(TDateSaisie* Debut, TDateSaisie* Fin, QDate& DateDebut, QDate& DateFin);

// The keys of the period windows: Enter checks the date field being typed in, as if it were left,
// then runs Valider; Escape rejects the window. False for any other key, left to the window.
bool TouchePeriode(QDialog& Fenetre, const QKeyEvent& Touche, const std::function<void()>& Valider);

// Colours the "Valider" and "Annuler" buttons of the selection windows, at rest and while the
// mouse is over them.
void CouleursBoutonsSelection(QWidget* BtnValider, QWidget* BtnAnnuler);

class TFrmSelection : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelection(QWidget* parent = nullptr);

    QLabel* LblTitre;
    TDateSaisie* EdDateDebut;
    TDateSaisie* EdDateFin;
    QPushButton* BtnOui;
    QPushButton* BtnNon;

    // The two dates as typed, read day first through the program's date format (no year: this
    // year); null for an empty text, EConvertError for a text that is no date.
    QDate DateDebut() const;
    QDate DateFin() const;

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // The checks of "Valider", in order: false at the first rule broken, after its error box and
    // with the focus on the date to correct.
    bool PeriodeValide();
    // "Valider" and Enter: the checks, then OK. A descendant that does more overrides it.
    virtual void BtnOuiClick();
};
