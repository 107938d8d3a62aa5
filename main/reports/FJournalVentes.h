#pragma once
// "Générer le journal des ventes pour une période": the period (last month at opening), the
// subsidiary accounts and their prefix, "Générer le fichier", which writes the file in the data
// folder and shows it in the grid, and "Options". Opening the form writes last month's file.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableView;
class TDateSaisie;
class TMdJournalVentes;
class TModeleFichierFEC;

class TFrmJournalVentes : public QDialog {
    Q_OBJECT
public:
    explicit TFrmJournalVentes(QWidget* parent = nullptr);
    ~TFrmJournalVentes() override;

    TMdJournalVentes* const Module;
    QComboBox* EdPeriodeTVA;
    TDateSaisie* EdDateDebut;
    TDateSaisie* EdDateFin;
    QCheckBox* CbxCompteAux;
    QComboBox* EdCompteAux;
    QPushButton* BtnNouveau;
    QPushButton* BtnOptions;
    QPushButton* BtnFermer;
    QTableView* AdvStringGrid1;
    TModeleFichierFEC* Fichier;

    // "Générer le fichier": the file written and shown, then the box naming its folder.
    void BtnNouveauClick();
    void BtnOptionsClick();

protected:
    void showEvent(QShowEvent* event) override;

private:
    // Writes the file of the dates shown; false after its error box.
    bool Generer();
    void PeriodeChoisie(const QString& Periode);

    bool ouvert_ = false;
};

inline TFrmJournalVentes* FrmJournalVentes = nullptr;

// The form, modal, from the main window.
void AfficherJournalVentes(QWidget* parent);
