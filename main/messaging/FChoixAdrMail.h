#pragma once
// The choice of the customer's contacts a sales document is mailed to: the caller fills the
// sales module's CdsClientMail, one row per contact, ticked or not; this window only moves in it
// and ticks.

#include <QDialog>

class QPushButton;
class TGrille;
class TNavigation;

class TFrmChoixAdrMail : public QDialog {
    Q_OBJECT
public:
    explicit TFrmChoixAdrMail(QWidget* parent = nullptr);

    TGrille* DbgModePaiement;
    TNavigation* Navigation;
    QPushButton *BtnSelUn, *BtnTous, *BtnNouveau, *BtnFermer;

    // The current contact ticked or unticked, then "Tous" while one is left unticked.
    void SelectionnerUn();
    // Every contact ticked ("Tous") or unticked ("Aucun").
    void SelectionnerTous();

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void LibelleTous(bool ToutCoche);
};

// On OK, the ticked addresses appended to Adresses, separated by ";", and true, also when none is
// ticked; false on cancel, Adresses unchanged.
bool ChoisirAdressesMail(QString& Adresses);
