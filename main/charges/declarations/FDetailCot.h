#pragma once
// "Détail du calcul des cotisations": the turnover of one period, each rate in force, the amount
// it gives, the total and the company's ACRE periods, in one design for the two ACRE schemes. The
// caller gives the rows it moves through: the period list in modes 1 and 2, the free-period rows
// in mode 0; mode 2 shows no period button.

#include "DetailCotisations.h"

#include <QDate>
#include <QDialog>

#include <vector>

class QLabel;
class QPushButton;
class TDataSet;

class TFrmDetailCot : public QDialog {
    Q_OBJECT
public:
    TFrmDetailCot(QWidget* owner, const QDate& Du, const QDate& Au, double Biens, double Services, int Mode, TDataSet* Source);
    ~TFrmDetailCot() override;

    QLabel *LblPeriodeDu, *LblPeriodeAu, *LblBiens, *LblServices;
    QLabel *LblCotBiens, *LblMntCotBiens, *LblCotServices, *LblMntCotServices;
    QLabel *LblImpBiens, *LblMntImpBiens, *LblImpServices, *LblMntImpServices;
    QLabel *LblFCBiens, *LblMntFCBiens, *LblFCServices, *LblMntFCServices;
    QLabel *LblCFP, *LblMntCFP, *LblMntTotal;
    // One line per ACRE period of the scheme.
    std::vector<QLabel*> LblPeriodesAccre;
    QPushButton *BtnPrecedent, *BtnSuivant, *BtnFermer;

    void AfficherDetailPeriode(double Services, double Biens, const QDate& Fin, const QDate& Debut);

protected:
    TFrmDetailCot(
        const TVarianteDetail& Variante, QWidget* owner, const QDate& Du, const QDate& Au, double Biens, double Services, int Mode, TDataSet* Source);
    void showEvent(QShowEvent* event) override;

private:
    void AfficherAccre();
    void AppliquerActivite(int Activite);
    void Deplacer(bool Suivant);

    const TVarianteDetail& variante_;
    QDate du_, au_;
    double biens_, services_;
    int mode_;
    TDataSet* source_;
    // The caption of each rate line, with its rate and amount, for greying.
    std::vector<std::vector<QLabel*>> lignes_;
};

// ACRE in one period, for an activity started from 01/04/2020.
class TFrmDetailCot_2020 : public TFrmDetailCot {
    Q_OBJECT
public:
    TFrmDetailCot_2020(QWidget* owner, const QDate& Du, const QDate& Au, double Biens, double Services, int Mode, TDataSet* Source);
};

inline TFrmDetailCot* FrmDetailCot = nullptr;

// The variant of the company's activity start, shown modally.
void AfficherDetailCot(QWidget* Owner, const QDate& Du, const QDate& Au, double Biens, double Services, int Mode, TDataSet* Source);
