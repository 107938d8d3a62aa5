#pragma once
// The receipts book "Recettes" over a period: the receipts and the refunds of credit notes, the
// totals with the opening turnover of the period; a receipt entered by hand or modified, a row
// reconciled, the book printed, the receipt statistics. Receipts are never deleted here. The
// screen owns its data module while it is open.

#include "FLivrePeriode.h"

class QAction;
class QPushButton;
enum class TActionDocument;
class TGrille;
class TMdRecette;

class TFrmRecette : public TFrmLivrePeriode {
    Q_OBJECT
public:
    // The two dates preset the period fields; the caller shows the book modally.
    TFrmRecette(QWidget* AOwner, const QDate& DateDebut, const QDate& DateFin);
    ~TFrmRecette() override;

    TMdRecette* const Module;

    TGrille* DbgRecette;
    QPushButton *BtnFirst, *BtnPrec, *BtnSuiv, *BtnLast;
    QPushButton *BtnNouveau, *BtnModifier, *BtnPointe, *BtnImprimer, *BtnStatsRecette;
    QPushButton *BtnNumeriser, *BtnAjouterDoc, *BtnVisuDoc, *BtnFermer;
    QAction *ActCreer, *ActModifier, *ActSupprimer;

    void Charger() override;
    // The row actions, enabled on a list with rows ("Modifier" not on a refund row).
    void ActiverBoutons() override;

    void ActCreerExecute();
    void ActModifierExecute();
    void BtnPointeClick();
    void BtnImprimerClick();
    void BtnStatsRecetteClick();
    void DbgRecetteDblClick();

protected:
    void done(int Resultat) override;

private:
    // The entry form on the row the module put in insert or edit, then the list read again.
    void Saisir();
    // The documents of the current row, the list read again afterwards.
    void Documents(TActionDocument Action);
};

// The open book, if any.
inline TFrmRecette* FrmRecette = nullptr;

// The main window's "Recettes": the book of the current fiscal year, shown modally.
void AfficherRecettes(QWidget* Appelant);
