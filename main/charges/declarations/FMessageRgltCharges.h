#pragma once
// The start-up reminder of a monthly contribution period falling due within ten days and left
// undeclared: paid already, nothing to declare, or remind later.

#include <QDate>
#include <QDialog>

class QLabel;
class QPushButton;

class TFrmMessageRgltCharges : public QDialog {
    Q_OBJECT
public:
    TFrmMessageRgltCharges(const QDate& Du, const QDate& Au, QWidget* parent = nullptr);

    QLabel* LblMessage;
    QPushButton *BtnRgltEff, *BtnPasDeCharges, *BtnMeRappeler;
    // 0 "Règlement effectué", 1 "Rien à déclarer", 2 "Me le rappeler".
    int Reponse = 2;

protected:
    void reject() override;

private:
    void Repondre(int Valeur);
};

// The box for the period, shown modally; its answer, 0 when it did not close with OK.
int DemanderRgltCharges(const QDate& Du, const QDate& Au);

// At each opening of a monthly fiscal year by the main window: the month to declare, when it has
// no declaration and its deadline is ten days away or less, is asked about and the answer acted
// upon (the payment window, or a declaration without anything paid).
void RappelDeclarationCotisations(QWidget* Principale);
