#pragma once
// "Ventes annuelles": the quantities, amounts or average prices of every article month by month,
// with the year's total and the monthly average, and their export.

#include "MArticles.h"

#include <QDialog>

class DataSetModel;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class TGrille;
class TNavigation;

class TFrmArtVentesAnn : public QDialog {
    Q_OBJECT
public:
    explicit TFrmArtVentesAnn(QWidget* Parent);
    ~TFrmArtVentesAnn() override;

    QLabel* LblLibelle;
    QGroupBox* RgAffichage;
    QButtonGroup* ChoixAffichage;
    TGrille* DbgVentes;
    TNavigation* Navigation;
    QPushButton* BtnExport;
    QPushButton* BtnFermer;

    void MajBoutonsNavigation();
    void ExporterVentes();

private:
    // Columns 2 to 15 and the caption follow the measure chosen.
    void Afficher(TMdArticles::TMesureVentes Mesure);
    DataSetModel* modele_;
};

inline TFrmArtVentesAnn* FrmArtVentesAnn = nullptr;

// The statistics of the year the current fiscal year starts in, computed behind a wait window,
// then the window over the caller; a fiscal year starting after this year gives its message.
void StatistiquesMensuelles(QWidget* Appelant);
