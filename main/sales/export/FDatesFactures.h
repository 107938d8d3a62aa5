#pragma once
// "Sélection des factures entre 2 dates": the invoices dated in a period, newest first, with
// their amounts and states, filtered by state and entity; printed on A4 landscape and exported to
// a workbook. The screen owns its data module while it is open.

#include "MDatesFactures.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QWidget;
class TDateSaisie;
class TGrille;
class TNavigation;

class TFrmDatesFactures : public QDialog {
    Q_OBJECT
public:
    explicit TFrmDatesFactures(QWidget* parent = nullptr);
    ~TFrmDatesFactures() override;

    TMdDatesFactures* Module;
    QLabel *LblDateDebut, *LblDateFin;
    TDateSaisie *EdDateDebut, *EdDateFin;
    QCheckBox *CbxToutesLesFactures, *CbxFacturesValidees, *CbxFacturesAnnulees, *CbxFacturesReglees, *CbxFacturesNonReglees;
    QWidget* AdvPanelEntite;
    QLabel* LblEntite;
    QComboBox* EdEntite;
    TGrille* DbgFD;
    TNavigation* Navigation;
    QPushButton *BtnNouveau, *BtnExport, *BtnImprimer, *BtnQuitter;

    // Loads the invoices of the period in the pickers, in the ticked states, for the entity shown.
    void Rechercher();
    void MajBoutonsNavigation();
    // Export and print only while the list holds an invoice.
    void MajBoutonsEdition();
    // The columns sized to the numbering settings and to whether documents carry an object.
    void LargeursColonnes();

    void BtnNouveauClick();
    void BtnExportClick();
    void BtnImprimerClick();
    void CbxToutesLesFacturesClick();
    void CbxFacturesValideesClick();
    void CbxFacturesAnnuleesClick();
    void CbxFacturesRegleesClick();
    void CbxFacturesNonRegleesClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    TEtatsFactures Etats() const;
    // Runs the command with the grid frozen, back on its row afterwards, also on failure.
    void ParcourirListe(const std::function<void()>& Commande);

    bool charge_ = false;
};

// The open screen, if any.
inline TFrmDatesFactures* FrmDatesFactures = nullptr;

// The menu's "Liste des factures sur une période".
void OuvrirDatesFactures();
