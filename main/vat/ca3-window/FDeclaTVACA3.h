#pragma once
// The CA3 return under preparation, box by box in its three columns: the period, the declaration
// date, the periodicity and the refund asked are the only entries; everything else is the boxes
// row the CA3 module computed. It generates the return, prints it, and on "Retour" writes the
// balance into the header of the VAT returns window.

#include "VueDeclaTVACA3.h"

#include "ClientDataSet.h"
#include "DataSource.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;
class TFieldBinder;
class TMdDeclaTVA;
class TSDBLookupComboBox;
class TSDBText;
struct TLigneCA3;

class TFrmDeclaTVACA3 : public QDialog, public TVueDeclaTVACA3 {
    Q_OBJECT
public:
    // Module holds the return being prepared: its list row, its boxes row and its payment rows.
    explicit TFrmDeclaTVACA3(TMdDeclaTVA& Module, QWidget* parent = nullptr);
    ~TFrmDeclaTVACA3() override;

    TMdDeclaTVA& Module;
    TDataSource DsDeclaTVA;
    TDataSource DsPeriodeTVA;
    // The lines behind the amount last clicked.
    TClientDataSet CdsDetailRubrique;

    QLineEdit* EdDateDebut;
    TSDBText* LblDateDebut;
    QLineEdit* EdDateFin;
    QLineEdit* EdDateDeclaration;
    TSDBLookupComboBox* EdPeriodicite;
    QLineEdit* EdCase26;
    QLabel* LblTVA;
    QLabel* LblTVADue;
    QLabel* LblEntreprise;
    QLabel* LblRegimeTVA;
    QPushButton* BtnRetour;
    QPushButton* BtnGenerer;
    QPushButton* BtnImprimer;

    void FormShow();
    void BtnRetourClick();
    void BtnGenererClick();
    void BtnImprimerClick();

    void EcrireSolde(const QString& Libelle, const QString& Montant) override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* ConstruireEntete();
    QWidget* ConstruireCases();
    void CliquerMontant(const TLigneCA3& Ligne, const QString& Colonne);
    // The generation: checks, confirmation, posting and saving; a failed check ends it silently.
    void Generer();
    void Terminer();

    TFieldBinder* liaison_;
};

// The window over the return the module prepared, modal over Appelant, until it closes.
void PreparerDeclaTVACA3(QWidget* Appelant, TMdDeclaTVA& Module);
