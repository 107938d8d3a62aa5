#pragma once
// The expense book "Dépenses (achats)" over a period: the expenses and the receipts of an expense
// type (negative), the totals with the opening expenses of the period; an expense created,
// modified (viewed in a closed year), copied, deleted or reconciled, the purchases register
// printed, the purchase statistics. The screen owns its data module while it is open.

#include "FLivrePeriode.h"

class QAction;
class QPushButton;
enum class TActionDocument;
class TGrille;
class TMdAchat;

class TFrmAchat : public TFrmLivrePeriode {
    Q_OBJECT
public:
    // The two dates preset the period fields; the caller shows the book modally.
    TFrmAchat(QWidget* AOwner, const QDate& DateDebut, const QDate& DateFin);
    ~TFrmAchat() override;

    TMdAchat* const MdAchat;

    TGrille* DbgModePaiement;
    QPushButton *BtnNouveau, *BtnModifier, *BtnDupliquer, *BtnSupprimer, *BtnPointe, *BtnImprimer, *BtnStatAchat;
    QPushButton *BtnNumeriser, *BtnAjouterDoc, *BtnVisuDoc, *BtnQuitter;
    QAction *ActCreer, *ActModifier, *ActSupprimer;

    // With its totals and the caption of Modifier.
    void Charger() override;
    // The row actions: on a list with rows, and not on a receipt row for those that write an expense.
    void ActiverBoutons() override;

    void ActCreerExecute();
    void ActModifierExecute();
    void BtnDupliquerClick();
    void ActSupprimerExecute();
    void BtnPointeClick();
    void BtnImprimerClick();
    void BtnStatAchatClick();
    void DbgModePaiementDblClick();

protected:
    void done(int Resultat) override;

private:
    // The entry window on the row the module prepared, then the list read again.
    void Saisir();
    // The documents of the current row, the list read again afterwards.
    void Documents(TActionDocument Action);
    // Once the period carries no opening expenses, their line stays away.
    bool sansInit_ = false;
};

// The open book, if any.
inline TFrmAchat* FrmAchat = nullptr;

// The main window's "Dépenses": the book of the current fiscal year, shown modally.
void AfficherAchats(QWidget* Appelant);
