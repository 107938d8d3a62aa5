#pragma once
// "Sélection de l'exercice et de la date de contrepassation": the fiscal year that takes the
// reversal of an entry (the entry's own or the one after it) and the date of the reversal, inside
// that year, which must be open.

#include "QrSigma.h"

#include <QDate>
#include <QDialog>

class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class TDateSaisie;

class TFrmSelContrePassation : public QDialog {
    Q_OBJECT
public:
    explicit TFrmSelContrePassation(QWidget* parent = nullptr);

    QLabel* LblTitre;
    QGroupBox* RgExercice;
    QRadioButton* RbExerciceEcriture;
    QRadioButton* RbExerciceSuivant;
    TDateSaisie* EdDateContrePass;
    QPushButton* BtnAnnuler;
    QPushButton* BtnValider;

    // Every fiscal year; the year whose ID is the parameter.
    TSQuery QrRechExercice;
    TSQuery QrRechExercice2;

    // The fiscal year of the entry being reversed.
    int IdExercice = 0;
    // Once closed with OK: the year that takes the reversal, and its date.
    int IdExerciceCP = 0;
    QDate DateCP;

    // The item chosen in RgExercice: 0 the entry's year, 1 the next one, -1 none.
    int ItemIndex() const;

    void BtnValiderClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // The year starting the day after the entry's year ends; 0 when there is none.
    int ExerciceSuivant();
    [[noreturn]] void Refuser(const QString& Message, QWidget* Controle);

    QButtonGroup* items_;
};

// Asks for the year and the date of the reversal of an entry of year IdExercice; true, with both,
// when the user confirmed.
bool SelectionContrePassation(QWidget* Proprietaire, int IdExercice, int& IdExerciceCP, QDate& DateCP);
