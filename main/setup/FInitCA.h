#pragma once
// The initial turnover (TFrmInitCA) and expenses (TFrmInitCADep) of a company without entities:
// the one INIT_CA row of the company, created at the first opening for the start year of the
// first fiscal year, edited month by month and written by "Enregistrer".

#include "GrilleInitCA.h"
#include "QrSigma.h"
#include "VclDeriv.h"

#include <QDialog>

class QLabel;
class QPushButton;
class TFieldBinder;

class TFrmInitCA : public QDialog {
    Q_OBJECT
public:
    explicit TFrmInitCA(QWidget* parent = nullptr)
        : TFrmInitCA(TFiguresInit::Recettes, parent)
    {
    }
    ~TFrmInitCA() override;

    TSQuery QrInitCA, QrExercice;
    TSDataSource DsInitCA;
    QLabel* LblAnnee;
    QWidget* Grille;
    QPushButton *BtnEnregistrer, *BtnAnnuler, *BtnFermer;

protected:
    TFrmInitCA(TFiguresInit Figures, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void Enregistrer();
    void Abandonner();

    TFiguresInit figures_;
    TFieldBinder* binder_;
    int annee_ = 0;
    bool ecrit_ = false;
};

class TFrmInitCADep : public TFrmInitCA {
    Q_OBJECT
public:
    explicit TFrmInitCADep(QWidget* parent = nullptr)
        : TFrmInitCA(TFiguresInit::Depenses, parent)
    {
    }
};
