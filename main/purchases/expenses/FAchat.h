#pragma once
// The expense book "Dépenses (achats)" over a period: the expenses and the receipts of an expense
// type (negative), the totals with the opening expenses of the period; an expense created,
// modified (viewed in a closed year), copied, deleted or reconciled, the purchases register
// printed, the purchase statistics. The screen owns its data module while it is open.

#include "VueReference.h"

#include <QDate>
#include <QDialog>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TDateSaisie;
class TGrille;
class TMdAchat;
class TNavigation;
struct TFiltresAchat;

class TFrmAchat : public QDialog, public TVueListeReference {
    Q_OBJECT
public:
    // The two dates preset the period fields; the caller shows the book modally.
    TFrmAchat(QWidget* AOwner, const QDate& DateDebut, const QDate& DateFin);
    ~TFrmAchat() override;

    TMdAchat* const MdAchat;
    const QDate DateDebut;
    const QDate DateFin;

    TDateSaisie* EdDateDebut;
    TDateSaisie* EdDateFin;
    QWidget* AdvPanelEntite;
    QLabel* LblEntite;
    QComboBox* EdEntite;
    QLineEdit* EdRechRef;
    QCheckBox* CbxHorsDebours;
    QPushButton* BtnRechercher;
    TGrille* DbgModePaiement;
    TNavigation* Navigation;
    QPushButton *BtnNouveau, *BtnModifier, *BtnDupliquer, *BtnSupprimer, *BtnPointe, *BtnImprimer, *BtnStatAchat;
    QPushButton *BtnNumeriser, *BtnAjouterDoc, *BtnVisuDoc, *BtnQuitter;
    QAction *ActCreer, *ActModifier, *ActSupprimer;
    QLabel *LblMontantHT, *LblMontantTVA, *LblMontantTTC;
    QLabel *LabelMntInit, *LblMntInitHT, *LblMntInitTVA, *LblMntInitTTC;

    // Reads the list again on the fields as they stand, with its totals and the caption of Modifier.
    void ChargerAchats();
    // The row actions: on a list with rows, and not on a receipt row for those that write an expense.
    void ActiverBoutons();
    void MajBoutonsNavigation();
    void MajBoutons() override;

    void BtnRechercherClick();
    void ActCreerExecute();
    void ActModifierExecute();
    void BtnDupliquerClick();
    void ActSupprimerExecute();
    void BtnPointeClick();
    void BtnImprimerClick();
    void BtnStatAchatClick();
    void DbgModePaiementDblClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int Resultat) override;

private:
    TFiltresAchat Filtres() const;
    // The entry window on the row the module prepared, then the list read again.
    void Saisir();
    void AfficherTotaux();
    bool charge_ = false;
    // Once the period carries no opening expenses, their line stays away.
    bool sansInit_ = false;
};

// The open book, if any.
inline TFrmAchat* FrmAchat = nullptr;

// The main window's "Dépenses": the book of the current fiscal year, shown modally.
void AfficherAchats(QWidget* Appelant);
