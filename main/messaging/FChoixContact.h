#pragma once
// The recipient picker of the compose window: the customers' contacts, searched by name and by
// address, added to To, Cc or Cci.

#include "Query.h"

#include <QDialog>

class QLineEdit;
class QPushButton;
class TGrille;
class TNavigation;

class TFrmChoixContact : public QDialog {
    Q_OBJECT
public:
    explicit TFrmChoixContact(QWidget* parent = nullptr);

    TQuery TblContactCli;
    QLineEdit *EdRechInter, *EdRechMail, *ToEdit, *ToCc, *ToCci;
    TGrille* DbgModePaiement;
    TNavigation* Navigation;
    QPushButton *BtnAjoutFour, *AdvGlowButton5, *AdvGlowButton6, *BtnNouveau, *BtnFermer;
    bool DoubleClicVersA = false, DoubleClicVersCc = false, DoubleClicVersCci = false;

    void FiltrerContacts();
    // The current contact's address into the field, refused when any field holds it already.
    void AjouterDestinataire(QLineEdit* Champ);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// True when validated, the three texts then the three fields'; unchanged otherwise.
bool ChoisirContacts(QString& A, QString& Cc, QString& Cci, bool DoubleClicVersA, bool DoubleClicVersCc, bool DoubleClicVersCci);
