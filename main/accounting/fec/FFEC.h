#pragma once
// "Génération du Fichier des Ecritures Comptables (FEC)": a period, chosen by a preset or typed,
// the format of the auxiliary numbers, and "Générer le fichier", which writes both files and shows
// the .csv in the grid. Opening the window writes nothing.

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableView;
class TDateSaisie;
class TMdFEC;
class TModeleFichierFEC;

class TFrmFEC : public QDialog {
    Q_OBJECT
public:
    explicit TFrmFEC(QWidget* parent = nullptr);
    ~TFrmFEC() override;

    TMdFEC* Module;
    QComboBox* EdPeriodeTVA;
    TDateSaisie* EdAcDate;
    TDateSaisie* DBPlannerDatePicker1;
    QCheckBox* CbxCompteAux;
    QComboBox* EdCompteAux;
    QPushButton* BtnNouveau;
    QTableView* AdvStringGrid1;
    QPushButton* BtnFermer;
    TModeleFichierFEC* Fichier;

    // "Générer le fichier": the period checked, both files written, the .csv shown.
    void GenererFichiersFEC();

private:
    // Sets the dates of the preset chosen; another text leaves them.
    void PeriodeChoisie(const QString& Periode);
};

inline TFrmFEC* FrmFEC = nullptr;
