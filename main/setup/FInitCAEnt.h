#pragma once
// The initial turnover and expenses of a company with entities: a list of the INIT_CA rows by
// year and entity (TFrmInitCAEnt for the turnover, TFrmInitCADepEnt for the expenses), whose
// "Créer" and "Modifier" open the entry window of one row.

#include "GrilleInitCA.h"
#include "ListeReference.h"

class QLabel;
class QLineEdit;
class TFieldBinder;
class TMdInitCAEnt;

class TFrmInitCAEnt : public TFrmListeReference {
    Q_OBJECT
public:
    explicit TFrmInitCAEnt(QWidget* parent = nullptr)
        : TFrmInitCAEnt(TFiguresInit::Recettes, parent)
    {
    }

    TMdInitCAEnt* Module() const { return md_; }

protected:
    TFrmInitCAEnt(TFiguresInit Figures, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    void Creer() override;
    void Modifier() override;
    void Supprimer() override;

private:
    TFrmInitCAEnt(TFiguresInit Figures, TMdInitCAEnt* Module, QWidget* parent);
    void Saisir(bool Creation);
    void MajBoutonsActions();

    TMdInitCAEnt* md_;
    TFiguresInit figures_;
};

class TFrmInitCADepEnt : public TFrmInitCAEnt {
    Q_OBJECT
public:
    explicit TFrmInitCADepEnt(QWidget* parent = nullptr)
        : TFrmInitCAEnt(TFiguresInit::Depenses, parent)
    {
    }
};

// The entry of one row of the list's data module, already in insert or edit mode.
class TFrmAjoutModInitCAEnt : public QDialog {
    Q_OBJECT
public:
    TFrmAjoutModInitCAEnt(int Creation, QWidget* parent = nullptr)
        : TFrmAjoutModInitCAEnt(TFiguresInit::Recettes, Creation, parent)
    {
    }
    TFrmAjoutModInitCAEnt(TFiguresInit Figures, int Creation, QWidget* parent);

    QLabel* LblAnnee;
    QLineEdit* EdAideEntite;
    QPushButton *BtnAideEntite, *BtnEnregistrer, *BtnAnnuler, *BtnFermer;
    QWidget* Grille;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void Enregistrer();
    void Abandonner();
    void ChoisirEntite();

    TFiguresInit figures_;
    bool creation_;
    TFieldBinder* binder_;
};

class TFrmAjoutModInitCADepEnt : public TFrmAjoutModInitCAEnt {
    Q_OBJECT
public:
    TFrmAjoutModInitCADepEnt(int Creation, QWidget* parent = nullptr)
        : TFrmAjoutModInitCAEnt(TFiguresInit::Depenses, Creation, parent)
    {
    }
};
