#pragma once
// The receipts book "Recettes" over a period: the receipts and the refunds of credit notes, the
// totals with the opening turnover of the period; a receipt entered by hand or modified, a row
// reconciled, the book printed, the receipt statistics. Receipts are never deleted here. The
// screen owns its data module while it is open.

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
class TMdRecette;
class TNavigation;
struct TFiltresRecette;

class TFrmRecette : public QDialog, public TVueListeReference {
    Q_OBJECT
public:
    // The two dates preset the period fields; the caller shows the book modally.
    TFrmRecette(QWidget* AOwner, const QDate& DateDebut, const QDate& DateFin);
    ~TFrmRecette() override;

    TMdRecette* const Module;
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
    TGrille* DbgRecette;
    TNavigation* Navigation;
    QPushButton *BtnFirst, *BtnPrec, *BtnSuiv, *BtnLast;
    QPushButton *BtnNouveau, *BtnModifier, *BtnPointe, *BtnImprimer, *BtnStatsRecette;
    QPushButton *BtnNumeriser, *BtnAjouterDoc, *BtnVisuDoc, *BtnFermer;
    QAction *ActCreer, *ActModifier, *ActSupprimer;
    QLabel *LblMontantHT, *LblMontantTVA, *LblMontantTTC;
    QLabel *LblMontantInit, *LblMntInitHT, *LblMntInitTVA, *LblMntInitTTC;

    // Reads the list again on the fields as they stand, with its totals.
    void ChargerRecettes();
    // The row actions, enabled on a list with rows ("Modifier" not on a refund row).
    void ActiverBoutons();
    void MajBoutonsNavigation();
    void MajBoutons() override;

    void BtnRechercherClick();
    void ActCreerExecute();
    void ActModifierExecute();
    void BtnPointeClick();
    void BtnImprimerClick();
    void BtnStatsRecetteClick();
    void DbgRecetteDblClick();

protected:
    void showEvent(QShowEvent* event) override;
    void done(int Resultat) override;

private:
    TFiltresRecette Filtres() const;
    // The entry form on the row the module put in insert or edit, then the list read again.
    void Saisir();
    void AfficherTotaux();
    bool charge_ = false;
};

// The open book, if any.
inline TFrmRecette* FrmRecette = nullptr;

// The main window's "Recettes": the book of the current fiscal year, shown modally.
void AfficherRecettes(QWidget* Appelant);
