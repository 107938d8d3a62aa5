#pragma once
// The choice of what a new credit note refunds of its invoice: the invoice's lines, as the work set
// MdBaseFactDev->CdsLigFact holds them, ticked one by one or all at once with the total of those
// ticked, and its shipping and file fees with the amounts to refund, at most the invoice's. The
// ticks stay in the work set (SELECTED "T"); "Valider" refuses a choice of nothing.

#include "EvenementsCoupes.h"

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TGrille;
class TNavigation;

class TFrmAideLigFact : public QDialog {
    Q_OBJECT
public:
    // TypeRemise and MntRemise: the invoice's document discount, only shown; the invoice's fees.
    TFrmAideLigFact(const QString& TypeRemise, double MntRemise, double FraisPortFacture, double FraisDossierFacture, QWidget* parent = nullptr);

    TGrille* DbgLigFact;
    TNavigation* Navigation;
    QPushButton *BtnSelUn, *BtnTous, *BtnEnregistrer, *BtnAnnuler;
    QCheckBox *CbxFraisDePort, *CbxFraisDeDossier;
    QLineEdit *EdFraisDePort, *EdFraisDeDossier;
    QLabel *LblUTRemise, *LblRemise, *LblTotal;

    // What was chosen: the fees refunded and their amounts, the total of the lines ticked.
    bool FraisPort = false;
    bool FraisDossier = false;
    double MntFraisPort = 0;
    double MntFraisDossier = 0;
    double Total = 0;

    // The current line ticked, or unticked.
    void SelectionnerLigne();
    // Every line ticked, or none when every one is.
    void SelectionnerTout();
    void Valider();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void CocherFrais(QCheckBox* Case, QLineEdit* Montant, bool& Drapeau);
    void AfficherTotal();
    // The amount of a fee ticked: refused above the invoice's, or at 0.
    bool MontantFrais(QLineEdit* Montant, double Facture, const QString& TropEleve, const QString& Obligatoire, double& Resultat);

    double fraisPortFacture_, fraisDossierFacture_;
    // The lines keep the amounts of the invoice while they are ticked.
    TEvenementCoupe<TDataSet::Event> regle_;
};
